#pragma once

#include "../../DialogHostFixture.h"
#include "support/FixedClock.h"
#include "ui/dialogs/BlurDialog.h"
#include "ui/features/phrases/presentation/editor/PhraseEditorContent.h"
#include "ui/features/phrases/presentation/editor/PhraseEditorDialog.h"

#include <QAbstractButton>
#include <memory>

namespace quorvel::test {

inline Tag makeTag(const QString &id, const QString &name, quint32 color = 0xFF3B82F6)
{
    const QDateTime created(QDate(2024, 1, 5), QTime(9, 0));
    return Tag(id, name, color, created, created);
}

// A themed window that plays the root's page host, and the phrase editor opened over it.
class PhraseEditorFixture : public DialogHostFixture<PhraseEditorResult>
{
public:
    explicit PhraseEditorFixture(QSize windowSize = QSize(1200, 900), ThemeMode mode = ThemeMode::light)
        : DialogHostFixture(windowSize, mode)
    {
        clock->setLocal(QDateTime(QDate(2025, 3, 18), QTime(14, 35)));
    }

    // Opens the editor; the result arrives later in `result`, with `closed` set. Null when the
    // window never showed or the editor did not open.
    ui::PhraseEditorContent *open(ui::PhraseEditorRequest request)
    {
        if (!isExposed()) {
            return nullptr;
        }
        keepAnswer(ui::showPhraseEditorDialog(&window, std::move(request), clock));
        return window.findChild<ui::PhraseEditorContent *>();
    }

    [[nodiscard]] ui::BlurDialog *topDialog() const
    {
        const QList<ui::BlurDialog *> dialogs =
            window.findChildren<ui::BlurDialog *>(QString(), Qt::FindDirectChildrenOnly);
        return dialogs.isEmpty() ? nullptr : dialogs.last();
    }

    template <typename T> T *waitFor(const QString &name = {}) const
    {
        T *found = nullptr;
        [&] { QTRY_VERIFY((found = window.findChild<T *>(name)) != nullptr && found->isVisible()); }();
        return found;
    }

    // Clicks a button inside the newest dialog once it has faded in.
    bool click(const QString &name) const
    {
        ui::BlurDialog *dialog = topDialog();
        if (dialog == nullptr) {
            return false;
        }
        auto *button = dialog->findChild<QAbstractButton *>(name);
        if (button == nullptr) {
            return false;
        }
        QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
        return true;
    }

    std::shared_ptr<FixedClock> clock = std::make_shared<FixedClock>();
};

} // namespace quorvel::test
