#pragma once

#include "core/features/images/domain/ImageFilter.h"
#include "core/features/phrases/domain/Tag.h"

#include <QList>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>

class QLabel;
class QPushButton;
class QStackedLayout;
class QVBoxLayout;

namespace quorvel {
class ImageRepository;
class PhraseRepository;
class RecordStore;
class SnackBarCenter;
} // namespace quorvel

namespace quorvel::ui {

class LabelListRow;
class SegmentedControl;

// The content of the tag manager: the phrase tags or the image tags, chosen by a selector, as a
// live list sorted by name, each with the number of items that carry it, editable and deletable,
// and "Добавить тег". It writes only through the repositories; the list follows their change
// notifications. A write that fails is logged and said.
class LabelManagerView final : public QWidget
{
    Q_OBJECT

public:
    enum class Scope { phrases, images };

    struct Inputs
    {
        // Where the editors and the delete question open.
        QPointer<QWidget> host;
        std::shared_ptr<ImageRepository> images;
        std::shared_ptr<PhraseRepository> phrases;
        std::shared_ptr<RecordStore> settings;
        // Where failed writes are said; outlives the manager.
        SnackBarCenter &notices;
    };

    static constexpr QSize listSize{520, 460};

    LabelManagerView(Inputs inputs, Scope initial, std::function<void()> onClose, QWidget *parent = nullptr);

    [[nodiscard]] Scope scope() const { return m_scope; }
    void setScope(Scope scope);

    [[nodiscard]] SegmentedControl *scopeSelector() const { return m_selector; }
    [[nodiscard]] QLabel *emptyLabel() const { return m_empty; }
    [[nodiscard]] QList<LabelListRow *> rows() const;
    [[nodiscard]] QPushButton *addButton() const { return m_add; }

    // The texts of an empty list.
    [[nodiscard]] static QString emptyText(Scope scope);

private:
    [[nodiscard]] QWidget *buildList();
    void applyThemeColors();
    void scheduleRefresh();
    void refresh();
    void showTags();
    void showFilters();
    void clearRows();
    void addRow(const QString &name, quint32 color, const QString &usage, std::function<void()> onEdit,
                std::function<void()> onDelete);

    Inputs m_inputs;
    Scope m_scope;
    SegmentedControl *m_selector;
    QStackedLayout *m_pages = nullptr;
    QVBoxLayout *m_rows = nullptr;
    QLabel *m_empty = nullptr;
    QPushButton *m_add = nullptr;
    QTimer m_refresh;
    // What the list shows, sorted by name.
    QList<Tag> m_tags;
    QList<ImageFilter> m_filters;
};

} // namespace quorvel::ui
