#pragma once

#include "core/features/images/domain/ImageAttachment.h"
#include "core/features/images/domain/ImageCard.h"
#include "core/features/images/domain/ImageEditorResult.h"
#include "core/features/images/domain/ImageFilter.h"

#include <QList>
#include <QObject>
#include <QStringList>
#include <optional>
#include <variant>

namespace quorvel {

// What the image editor edits besides its text fields: its own sorted copy of the image tags with
// the selection, and the picture waiting to replace the stored one. It stores nothing; saving
// hands back a result or the reason there is none.
class ImageEditorState final : public QObject
{
    Q_OBJECT

public:
    // Why saving stays in the dialog; the text is what the user is told.
    struct SaveProblem
    {
        QString message;
    };
    using SaveOutcome = std::variant<ImageEditorResult, SaveProblem>;

    static const QString &missingTitleMessage();
    static const QString &missingImageMessage();

    ImageEditorState(QList<ImageFilter> filters, std::optional<ImageCard> image, QObject *parent = nullptr);

    [[nodiscard]] bool isEditMode() const { return m_image.has_value(); }
    [[nodiscard]] const std::optional<ImageCard> &image() const { return m_image; }

    // Sorted by name, ordinal over UTF-16 code units.
    [[nodiscard]] const QList<ImageFilter> &filters() const { return m_filters; }
    // In the order the ids entered the selection.
    [[nodiscard]] const QStringList &selectedFilterIds() const { return m_selection; }
    [[nodiscard]] bool isSelected(const QString &filterId) const { return m_selection.contains(filterId); }
    void setFilterSelected(const QString &filterId, bool selected);
    // A tag made from inside the editor joins the list in name order, already selected.
    void addCreatedFilter(const ImageFilter &filter);

    [[nodiscard]] const std::optional<ImageAttachment> &pendingImage() const { return m_pending; }
    // A later picture replaces an earlier one.
    void setPendingImage(ImageAttachment attachment);
    // A picture that takes a while to prepare (a pasted bitmap being encoded) first takes a ticket, at the moment it
    // was chosen; it becomes the pending picture only when no other picture was chosen or reserved after that.
    [[nodiscard]] quint64 reservePendingImage();
    // False, and nothing changes, when the ticket has been overtaken.
    bool fulfilPendingImage(quint64 ticket, ImageAttachment attachment);
    // The edited card has a stored picture.
    [[nodiscard]] bool hasExistingImage() const;
    [[nodiscard]] bool hasImage() const { return m_pending.has_value() || hasExistingImage(); }

    // Title and description are trimmed; the description is none when nothing is left of it.
    [[nodiscard]] SaveOutcome save(const QString &title, const QString &description) const;

Q_SIGNALS:
    void filtersChanged();
    void selectionChanged();
    void pendingImageChanged();

private:
    QList<ImageFilter> m_filters;
    std::optional<ImageCard> m_image;
    QStringList m_selection;
    std::optional<ImageAttachment> m_pending;
    quint64 m_pictureTicket = 0;
};

} // namespace quorvel
