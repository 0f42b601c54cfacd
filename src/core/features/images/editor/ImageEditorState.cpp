/*
 * Keeps the editor's tags, selection and chosen picture, and signals changes to them. The
 * selection holds each id once, in order of entry. A single counter orders all picture choices, so
 * a slowly prepared picture cannot displace a later one. Saving only reads this state and can be
 * repeated after a problem.
 */
#include "core/features/images/editor/ImageEditorState.h"

#include <algorithm>

namespace quorvel {

namespace {

// The sort is stable, so filters with equal names keep their relative order.
void sortByName(QList<ImageFilter> &filters)
{
    // QString's operator< compares UTF-16 code units, which is the order names are listed in.
    std::stable_sort(filters.begin(), filters.end(),
                     [](const ImageFilter &a, const ImageFilter &b) { return a.name() < b.name(); });
}

} // namespace

const QString &ImageEditorState::missingTitleMessage()
{
    static const QString message = QStringLiteral("Введите название.");
    return message;
}

const QString &ImageEditorState::missingImageMessage()
{
    static const QString message = QStringLiteral("Нужно выбрать изображение.");
    return message;
}

ImageEditorState::ImageEditorState(QList<ImageFilter> filters, std::optional<ImageCard> image, QObject *parent)
    : QObject(parent), m_filters(std::move(filters)), m_image(std::move(image))
{
    sortByName(m_filters);
    if (m_image) {
        for (const QString &id : m_image->filterIds()) {
            // Repeated ids on the card are dropped here, since setFilterSelected relies on each id
            // being present at most once.
            if (!m_selection.contains(id)) {
                m_selection.append(id);
            }
        }
    }
}

void ImageEditorState::setFilterSelected(const QString &filterId, bool selected)
{
    // Selecting a selected id, or clearing an absent one, changes nothing and emits nothing; this
    // also keeps duplicates out.
    if (selected == m_selection.contains(filterId)) {
        return;
    }
    if (selected) {
        m_selection.append(filterId);
    } else {
        m_selection.removeAll(filterId);
    }
    Q_EMIT selectionChanged();
}

void ImageEditorState::addCreatedFilter(const ImageFilter &filter)
{
    m_filters.append(filter);
    sortByName(m_filters);
    Q_EMIT filtersChanged();
    // The selection follows filtersChanged, so a directly connected listener sees the new filter
    // in the list before it becomes selected.
    setFilterSelected(filter.id(), true);
}

void ImageEditorState::setPendingImage(ImageAttachment attachment)
{
    // Advancing the counter overtakes every ticket handed out so far. If ticket 4 is still being
    // prepared, the counter moves to 5 and fulfilling 4 returns false.
    ++m_pictureTicket;
    m_pending = std::move(attachment);
    Q_EMIT pendingImageChanged();
}

quint64 ImageEditorState::reservePendingImage()
{
    // The picture already pending stays in place until the ticket is fulfilled, so a reservation
    // that comes to nothing loses no picture.
    return ++m_pictureTicket;
}

bool ImageEditorState::fulfilPendingImage(quint64 ticket, ImageAttachment attachment)
{
    if (ticket != m_pictureTicket)
        return false;
    m_pending = std::move(attachment);
    Q_EMIT pendingImageChanged();
    return true;
}

bool ImageEditorState::hasExistingImage() const
{
    return m_image && !m_image->imagePath().isEmpty();
}

ImageEditorState::SaveOutcome ImageEditorState::save(const QString &title, const QString &description) const
{
    // The title is checked before the picture, so when both are missing the user is told about the
    // title.
    const QString trimmedTitle = title.trimmed();
    if (trimmedTitle.isEmpty()) {
        return SaveProblem{missingTitleMessage()};
    }
    if (!hasImage()) {
        return SaveProblem{missingImageMessage()};
    }
    const QString trimmedDescription = description.trimmed();
    ImageEditorResult result;
    result.title = trimmedTitle;
    result.description = trimmedDescription.isEmpty() ? std::nullopt : std::optional<QString>(trimmedDescription);
    // Stays none when a stored picture alone satisfied hasImage.
    result.attachment = m_pending;
    result.filterIds = m_selection;
    return result;
}

} // namespace quorvel
