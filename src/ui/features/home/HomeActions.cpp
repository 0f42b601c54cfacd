/*
 * Runs the home screen's actions on phrases, images and their labels: editing actions ask through
 * m_dialogs, write through a repository and report a failed write as a notice. The request
 * functions start the coroutines and do not wait for them. Top-level dialogs go through the dialog
 * lock, whereas creating a tag from inside an editor does not, because that editor's session
 * already runs under it. This object can be destroyed while a dialog is open, so the functions
 * handed to the lock carry a QPointer and go through static functions that test it first.
 */
#include "ui/features/home/HomeActions.h"

#include "core/common/GuardedTask.h"
#include "core/bootstrap/AppServices.h"
#include "core/features/home/HomeListState.h"
#include "core/features/images/domain/ImageRepository.h"
#include "core/features/labels/domain/LabelNames.h"
#include "core/features/phrases/domain/PhraseRepository.h"
#include "core/logging/AppLogger.h"
#include "core/settings/SettingsReader.h"
#include "core/storage/RecordStore.h"
#include "core/ui_state/DialogOpenFlag.h"
#include "core/ui_state/ReportedWrite.h"
#include "core/ui_state/SearchTextBuffer.h"
#include "core/ui_state/SnackBarCenter.h"
#include "ui/features/images/presentation/card/ImageCardCopy.h"

#include <QSet>
#include <algorithm>
#include <limits>

namespace quorvel::ui {

namespace {

// The save texts serve adding and changing alike, and the tag text serves phrase tags and image
// tags; the failure string passed along with them tells the cases apart.
const QString titleTakenText = QStringLiteral("Такое название уже есть.");
const QString phraseSaveFailedText = QStringLiteral("Не удалось сохранить фразу.");
const QString imageSaveFailedText = QStringLiteral("Не удалось сохранить изображение.");
const QString tagSaveFailedText = QStringLiteral("Не удалось сохранить тег.");

QString boolText(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

// Same length, and every id of `current` among `returned`.
bool setEquals(const QStringList &current, const QStringList &returned)
{
    if (current.size() != returned.size()) {
        return false;
    }
    // Equal length plus inclusion means equal sets only while the ids in `current` do not repeat.
    // Order does not matter: [a, b] matches [b, a].
    const QSet<QString> lookup(returned.cbegin(), returned.cend());
    return std::all_of(current.cbegin(), current.cend(), [&lookup](const QString &id) { return lookup.contains(id); });
}

// A missing description and one made of blanks both become empty text, so swapping one for the
// other does not count as an edit.
QString trimmedDescription(const std::optional<QString> &description)
{
    return description.value_or(QString()).trimmed();
}

// The sort is stable, so labels with equal names keep the order they came in.
template <typename Label> void sortByName(QList<Label> &labels)
{
    // QString's ordering compares UTF-16 code units.
    std::stable_sort(labels.begin(), labels.end(), [](const Label &a, const Label &b) { return a.name() < b.name(); });
}

ConfirmRequest deleteRequest(const QString &name, const QString &title, const QString &text)
{
    ConfirmRequest request;
    request.name = name;
    request.title = title;
    request.text = text;
    request.confirmText = QStringLiteral("Удалить");
    return request;
}

} // namespace

// The dialogs belong to this object and go away with it, so a coroutine that resumes after a wait
// has to check its QPointer before it uses m_dialogs again.
HomeActions::HomeActions(AppServices &services, std::unique_ptr<HomeDialogs> dialogs, QWidget *dialogHost,
                         QObject *parent)
    : QObject(parent), m_services(services), m_dialogs(std::move(dialogs)), m_host(dialogHost)
{
}

HomeActions::~HomeActions() = default;

QList<Tag> HomeActions::sortedTags() const
{
    QList<Tag> tags = m_services.phrases()->getTags();
    sortByName(tags);
    return tags;
}

QList<ImageFilter> HomeActions::sortedFilters() const
{
    QList<ImageFilter> filters = m_services.images()->getFilters();
    sortByName(filters);
    return filters;
}

QCoro::Task<void> HomeActions::addPhrase()
{
    if (m_host == nullptr) {
        co_return;
    }
    PhraseEditorRequest request;
    request.title = QStringLiteral("Новая фраза");
    request.availableTags = sortedTags();
    request.onCreateTag = createTagAction();
    // The lambda has its own copy of the request and only a weak pointer to this object, so
    // calling it does not require the object to be alive.
    auto session = [self = QPointer<HomeActions>(this), request] {
        return phraseSessionVia(self, request, std::nullopt);
    };
    // `session` is a local of this coroutine and therefore outlives the locked run that is awaited
    // here.
    QCoro::Task<bool> locked = m_services.dialogLock().runLocked(session);
    co_await std::move(locked);
}

// The phrase is taken by value so that the coroutine frame holds its own copy; a reference from
// the caller could be dangling once the coroutine has been suspended.
QCoro::Task<void> HomeActions::editPhrase(Phrase phrase)
{
    const std::shared_ptr<PhraseRepository> phrases = m_services.phrases();
    if (m_host == nullptr) {
        co_return;
    }
    PhraseEditorRequest request;
    request.title = QStringLiteral("Редактировать фразу");
    request.availableTags = sortedTags();
    request.initialTagIds = phrase.tagIds();
    request.initialText = phrase.text();
    request.meta = PhraseEditorMeta{phrase.usageCount(), phrase.totalUsageCount(), phrase.usageHistory(),
                                    phrase.createdAt(), phrase.updatedAt()};
    // The reset holds the repository by shared pointer and does not need this object, so it works
    // even if the actions are gone while the editor is open. The notification centre is held by a
    // bare pointer and must outlive the editor.
    request.onResetTotalUsage = [phrases, phrase, notices = &m_services.notifications()] {
        return resetTotalUsageOf(phrases, phrase, *notices);
    };
    request.onCreateTag = createTagAction();
    auto session = [self = QPointer<HomeActions>(this), request, phrase] {
        return phraseSessionVia(self, request, phrase);
    };
    QCoro::Task<bool> locked = m_services.dialogLock().runLocked(session);
    co_await std::move(locked);
}

// Asks, stores, and asks again after a failed write. An empty `stored` means a new phrase,
// otherwise it is the phrase being changed. The session ends when the user cancels, nothing was
// changed, the write succeeds, the host is null or this object is gone.
QCoro::Task<void> HomeActions::phraseSession(PhraseEditorRequest request, std::optional<Phrase> stored)
{
    const std::shared_ptr<PhraseRepository> phrases = m_services.phrases();
    const QPointer<HomeActions> self(this);
    // The editor comes back with what the user entered for as long as storing it fails.
    while (m_host != nullptr) {
        QCoro::Task<std::optional<PhraseEditorResult>> editing = m_dialogs->editPhrase(m_host, request);
        const std::optional<PhraseEditorResult> result = co_await std::move(editing);
        // The object may have been destroyed while the editor was open, so this test must come
        // before any member is used again, the loop condition included.
        if (!result || self == nullptr) {
            co_return;
        }
        // Text is compared exactly, so one more space is a change, whereas the same tags in
        // another order are not. An unchanged phrase is not written at all.
        if (stored && result->text == stored->text() && setEquals(stored->tagIds(), result->tagIds)) {
            co_return;
        }
        const QString failure = stored ? QStringLiteral("update phrase failed id=") + stored->id()
                                       : QStringLiteral("add phrase failed");
        const bool saved = writeOrReport(m_services.notifications(), failure, phraseSaveFailedText, [&] {
            if (stored) {
                phrases->updatePhrase(*stored, result->text, result->tagIds);
            } else {
                phrases->addPhrase(result->text, result->tagIds);
            }
        });
        if (saved) {
            co_return;
        }
        // Only the draft takes the entered values. The initial values and `stored` stay as they
        // were, so the next round is again compared with the stored phrase.
        request.draft = *result;
        // Tags made in the editor before the failed save are stored; the editor offers them again.
        request.availableTags = sortedTags();
    }
}

// The lambda given to the lock is not a coroutine itself; it calls this static one, whose
// parameters are taken by value and so live in the coroutine frame. Nothing used after a
// suspension then depends on the lambda's captures. If the object is already gone, the session
// ends without a dialog.
QCoro::Task<void> HomeActions::phraseSessionVia(QPointer<HomeActions> self, PhraseEditorRequest request,
                                                std::optional<Phrase> stored)
{
    if (self == nullptr) {
        co_return;
    }
    QCoro::Task<void> session = self->phraseSession(std::move(request), std::move(stored));
    co_await std::move(session);
}

// Only the question runs under the dialog lock; the delete follows once the locked task has ended.
QCoro::Task<void> HomeActions::deletePhrase(Phrase phrase)
{
    const std::shared_ptr<PhraseRepository> phrases = m_services.phrases();
    if (m_host == nullptr) {
        co_return;
    }
    const ConfirmRequest request = deleteRequest(QStringLiteral("deletePhrase"), QStringLiteral("Удалить фразу?"),
                                                 QStringLiteral("Фраза будет удалена без возможности восстановления."));
    QCoro::Task<bool> asking = confirmLocked(request);
    if (!co_await std::move(asking)) {
        co_return;
    }
    writeOrReport(m_services.notifications(), QStringLiteral("delete phrase failed id=") + phrase.id(),
                  QStringLiteral("Не удалось удалить фразу."), [&] { phrases->deletePhrase(phrase.id()); });
}

// Stores one use of the phrase and then, if asked, clears the search and the tag selection. When
// the use could not be stored, the filters stay as they are.
void HomeActions::handleUsageCount(const Phrase &phrase, int historyLimit, bool clearFiltersOnUsage)
{
    AppLogger::info(LogChannel::ui, QStringLiteral("count usage id=") + phrase.id() + QStringLiteral(" clearFilters=") +
                                        boolText(clearFiltersOnUsage));
    const bool counted =
        writeOrReport(m_services.notifications(), QStringLiteral("count usage failed id=") + phrase.id(),
                      QStringLiteral("Не удалось учесть использование."),
                      [&] { m_services.phrases()->incrementUsage(phrase, historyLimit); });
    if (!counted || !clearFiltersOnUsage) {
        return;
    }
    clearFilters(m_services.listState().selectedTags().size(), QStringLiteral("clear filters after usage search="),
                 QStringLiteral(" tags="), &HomeListState::clearTagSelection);
}

void HomeActions::handleUsageCount(const Phrase &phrase)
{
    const SettingsReader settings(*m_services.settings());
    // Clamped as a 64-bit value before the narrowing cast: 0 becomes 1, and 5000000000 becomes
    // 2147483647, where the cast alone would yield an unrelated number.
    const qint64 limit = std::clamp<qint64>(settings.historyLimit(), 1, std::numeric_limits<int>::max());
    handleUsageCount(phrase, int(limit), settings.clearFiltersOnUsage());
}

QCoro::Task<void> HomeActions::addImage()
{
    if (m_host == nullptr) {
        co_return;
    }
    ImageEditorRequest request;
    request.filters = sortedFilters();
    request.onCreateFilter = createImageFilterAction();
    auto session = [self = QPointer<HomeActions>(this), request] { return imageSessionVia(self, request); };
    QCoro::Task<bool> locked = m_services.dialogLock().runLocked(session);
    co_await std::move(locked);
}

QCoro::Task<void> HomeActions::editImage(ImageCard card)
{
    if (m_host == nullptr) {
        co_return;
    }
    ImageEditorRequest request;
    request.filters = sortedFilters();
    request.onCreateFilter = createImageFilterAction();
    // A set image makes imageSession update that card; addImage leaves it empty, and a new card is
    // added.
    request.image = card;
    auto session = [self = QPointer<HomeActions>(this), request] { return imageSessionVia(self, request); };
    QCoro::Task<bool> locked = m_services.dialogLock().runLocked(session);
    co_await std::move(locked);
}

// Works like phraseSession, with two more checks before the write: a new card needs an attachment,
// and the title must be unique. Failing either one ends the session with a notice; only a failed
// write opens the editor again.
QCoro::Task<void> HomeActions::imageSession(ImageEditorRequest request)
{
    const std::shared_ptr<ImageRepository> images = m_services.images();
    const QPointer<HomeActions> self(this);
    // Kept apart from the request, so that each round compares against the card as it was when the
    // session began.
    const std::optional<ImageCard> card = request.image;
    // The editor comes back with what the user entered for as long as storing it fails.
    while (m_host != nullptr) {
        QCoro::Task<std::optional<ImageEditorResult>> editing = m_dialogs->editImage(m_host, request);
        const std::optional<ImageEditorResult> result = co_await std::move(editing);
        if (!result || self == nullptr) {
            co_return;
        }
        if (card) {
            // A chosen attachment counts as a change whatever it contains, as pictures are not
            // compared. Descriptions are compared without surrounding blanks, titles exactly.
            const bool unchanged = result->title == card->title() &&
                                   trimmedDescription(card->description()) == trimmedDescription(result->description) &&
                                   !result->attachment && setEquals(card->filterIds(), result->filterIds);
            if (unchanged) {
                co_return;
            }
        } else if (!result->attachment) {
            m_services.notifications().showAuto(QStringLiteral("Нужно выбрать изображение."));
            co_return;
        }
        // The card's own id is passed along, so that keeping the title while changing something
        // else is not taken for a clash. A new card has no id to leave out.
        if (!isUniqueImageTitle(result->title, card ? std::optional<QString>(card->id()) : std::nullopt)) {
            m_services.notifications().showAuto(titleTakenText);
            co_return;
        }
        const QString failure =
            card ? QStringLiteral("update image failed id=") + card->id() : QStringLiteral("add image failed");
        const bool saved = writeOrReport(m_services.notifications(), failure, imageSaveFailedText, [&] {
            if (card) {
                images->updateImage(*card, result->attachment, result->title, result->description, result->filterIds);
            } else {
                // The attachment is present here, because a new card without one has already ended
                // the session above.
                images->addImage(*result->attachment, result->title, result->description, result->filterIds);
            }
        });
        if (saved) {
            co_return;
        }
        request.draft = *result;
        // Image tags made in the editor before the failed save are stored; the editor offers them again.
        request.filters = sortedFilters();
    }
}

// Guards imageSession as phraseSessionVia guards the phrase session: by-value parameters, and an
// immediate end when the object is gone.
QCoro::Task<void> HomeActions::imageSessionVia(QPointer<HomeActions> self, ImageEditorRequest request)
{
    if (self == nullptr) {
        co_return;
    }
    QCoro::Task<void> session = self->imageSession(std::move(request));
    co_await std::move(session);
}

QCoro::Task<void> HomeActions::deleteImage(ImageCard card)
{
    const std::shared_ptr<ImageRepository> images = m_services.images();
    if (m_host == nullptr) {
        co_return;
    }
    const ConfirmRequest request = deleteRequest(QStringLiteral("deleteImage"), QStringLiteral("Удалить изображение?"),
                                                 QStringLiteral("Карточка и файл будут удалены."));
    QCoro::Task<bool> asking = confirmLocked(request);
    if (!co_await std::move(asking)) {
        co_return;
    }
    writeOrReport(m_services.notifications(), QStringLiteral("delete image failed id=") + card.id(),
                  QStringLiteral("Не удалось удалить изображение."), [&] { images->deleteImage(card.id()); });
}

// Takes no dialog lock. The filters are touched only after the copy reports success and while this
// object still exists, since copying may outlast it.
QCoro::Task<void> HomeActions::copyImage(ImageCard card)
{
    QPointer<HomeActions> self(this);
    QCoro::Task<bool> copying = ImageCardCopy::copyImageToClipboard(card.imagePath(), m_services.notifications());
    const bool copied = co_await std::move(copying);
    if (copied && self != nullptr) {
        handleImageCopy();
    }
}

QCoro::Task<void> HomeActions::showImage(ImageCard card)
{
    // The large preview is a dialog like any other: it does not open while another one is shown.
    auto show = [self = QPointer<HomeActions>(this), path = card.imagePath()] { return showImageVia(self, path); };
    QCoro::Task<bool> locked = m_services.dialogLock().runLocked(show);
    co_await std::move(locked);
}

// Tests the host as well as the object, because showImage goes to the lock without looking at the
// host. The path was copied from the card beforehand, so the card is not needed here.
QCoro::Task<void> HomeActions::showImageVia(QPointer<HomeActions> self, QString path)
{
    if (self == nullptr || self->m_host == nullptr) {
        co_return;
    }
    QCoro::Task<void> showing = self->m_dialogs->showImage(self->m_host, std::move(path));
    co_await std::move(showing);
}

void HomeActions::handleImageCopy(bool clearFiltersOnUsage)
{
    if (!clearFiltersOnUsage) {
        return;
    }
    clearFilters(m_services.listState().selectedImageFilters().size(), QStringLiteral("clear image filters after copy search="),
                 QStringLiteral(" filters="), &HomeListState::clearImageFilterSelection);
}

// Shared by phrase use and image copy, which differ in the selection size, the log words and the
// clearing method, passed as a pointer to member. A search made only of blanks counts as no
// search: it is left in the buffer, even when a selection is cleared.
void HomeActions::clearFilters(qsizetype selected, const QString &logStart, const QString &countLabel,
                               void (HomeListState::*clearSelection)())
{
    SearchTextBuffer &searchText = m_services.searchText();
    const bool hasSearch = !searchText.text().trimmed().isEmpty();
    const bool hasSelection = selected > 0;
    if (!hasSearch && !hasSelection) {
        return;
    }
    // With a search and two tags selected after a phrase was used, the line reads "clear filters
    // after usage search=true tags=2". It is written before clearing, while it still describes
    // what was set.
    AppLogger::debug(LogChannel::ui, logStart + boolText(hasSearch) + countLabel + QString::number(selected));
    if (hasSearch) {
        searchText.clear();
    }
    if (hasSelection) {
        (m_services.listState().*clearSelection)();
    }
}

void HomeActions::handleImageCopy()
{
    handleImageCopy(SettingsReader(*m_services.settings()).clearFiltersOnUsage());
}

// Called from an open image editor, whose session already runs under the dialog lock, so the
// dialog here opens without asking for the lock again.
QCoro::Task<std::optional<ImageFilter>> HomeActions::createImageFilter()
{
    const std::shared_ptr<ImageRepository> images = m_services.images();
    if (m_host == nullptr) {
        co_return std::nullopt;
    }
    QCoro::Task<std::optional<ImageFilterEditorResult>> editing = m_dialogs->createImageFilter(m_host, sortedFilters());
    const std::optional<ImageFilterEditorResult> result = co_await std::move(editing);
    if (!result) {
        co_return std::nullopt;
    }
    // Stays empty when the write fails, so the editor receives no image tag and the user sees the
    // notice.
    std::optional<ImageFilter> created;
    writeOrReport(m_services.notifications(), QStringLiteral("add image tag failed"), tagSaveFailedText,
                  [&] { created = images->addFilter(result->name, result->colorValue); });
    co_return created;
}

QCoro::Task<std::optional<Tag>> HomeActions::createTag()
{
    const std::shared_ptr<PhraseRepository> phrases = m_services.phrases();
    if (m_host == nullptr) {
        co_return std::nullopt;
    }
    // The dialog gets the tags in the repository's order, unlike the phrase editor, which gets
    // them sorted by name.
    QCoro::Task<std::optional<TagEditorResult>> editing = m_dialogs->createTag(m_host, phrases->getTags());
    const std::optional<TagEditorResult> result = co_await std::move(editing);
    if (!result) {
        co_return std::nullopt;
    }
    std::optional<Tag> created;
    writeOrReport(m_services.notifications(), QStringLiteral("add tag failed"), tagSaveFailedText,
                  [&] { created = phrases->addTag(result->name, result->colorValue); });
    co_return created;
}

CreateTagAction HomeActions::createTagAction()
{
    // The editor may call it after the actions are gone; it then creates nothing.
    return [self = QPointer<HomeActions>(this)] { return createTagVia(self); };
}

// The weak pointer lets an editor call this late without reaching a destroyed object, as with
// createTagAction.
CreateImageFilterAction HomeActions::createImageFilterAction()
{
    return [self = QPointer<HomeActions>(this)] { return createImageFilterVia(self); };
}

// Asks under the dialog lock and reduces the result to yes or no. The optional is empty when the
// lock gave no answer, and that counts as a no, so a question that was not put to the user cannot
// lead to a delete.
QCoro::Task<bool> HomeActions::confirmLocked(ConfirmRequest request)
{
    auto ask = [self = QPointer<HomeActions>(this), request = std::move(request)] { return confirmVia(self, request); };
    QCoro::Task<std::optional<bool>> locked = m_services.dialogLock().runLocked(ask);
    const std::optional<bool> confirmed = co_await std::move(locked);
    co_return confirmed.value_or(false);
}

QCoro::Task<bool> HomeActions::confirmVia(QPointer<HomeActions> self, ConfirmRequest request)
{
    if (self == nullptr) {
        co_return false;
    }
    QCoro::Task<bool> asking = self->confirm(std::move(request));
    const bool answer = co_await std::move(asking);
    co_return answer;
}

// For the editor an empty result has one meaning, no new tag, whether the object was gone, the
// dialog was cancelled or the write failed.
QCoro::Task<std::optional<Tag>> HomeActions::createTagVia(QPointer<HomeActions> self)
{
    if (self == nullptr) {
        co_return std::nullopt;
    }
    QCoro::Task<std::optional<Tag>> creating = self->createTag();
    std::optional<Tag> tag = co_await std::move(creating);
    co_return tag;
}

QCoro::Task<std::optional<ImageFilter>> HomeActions::createImageFilterVia(QPointer<HomeActions> self)
{
    if (self == nullptr) {
        co_return std::nullopt;
    }
    QCoro::Task<std::optional<ImageFilter>> creating = self->createImageFilter();
    std::optional<ImageFilter> filter = co_await std::move(creating);
    co_return filter;
}

// Static, so that the editor can reset the total without a living HomeActions. `notices` stays a
// reference inside the coroutine frame and must be valid until the task ends. The result tells the
// editor whether the reset was stored.
QCoro::Task<bool> HomeActions::resetTotalUsageOf(std::shared_ptr<PhraseRepository> phrases, Phrase phrase,
                                                 SnackBarCenter &notices)
{
    co_return writeOrReport(notices, QStringLiteral("reset total usage failed id=") + phrase.id(),
                            QStringLiteral("Не удалось сбросить статистику."),
                            [&] { phrases->resetTotalUsage(phrase); });
}

// Without a host there is nothing to show the question on, and the answer is no.
QCoro::Task<bool> HomeActions::confirm(ConfirmRequest request)
{
    if (m_host == nullptr) {
        co_return false;
    }
    QCoro::Task<bool> asking = m_dialogs->confirm(m_host, std::move(request));
    const bool answer = co_await std::move(asking);
    co_return answer;
}

// Reads the cards afresh on each call and compares normalised titles, so titles that differ only
// in what normalising removes count as the same.
bool HomeActions::isUniqueImageTitle(const QString &title, const std::optional<QString> &excludeId) const
{
    const QString key = normalizeNameValue(title);
    const QList<ImageCard> cards = m_services.images()->getAll();
    return std::none_of(cards.cbegin(), cards.cend(), [&](const ImageCard &card) {
        // An empty excludeId differs from each card's id, so a new title is checked against all
        // cards; with an id set, the card that has it is skipped.
        return card.id() != excludeId && normalizeNameValue(card.title()) == key;
    });
}

// Image titles follow the same normalising rule as label names, so a change to that rule also
// changes which titles clash.
QString HomeActions::normalizeNameValue(const QString &value)
{
    return normalizeLabelName(value);
}

// This and the request functions below turn a coroutine into a plain call: the task goes to
// runGuarded together with a name for the action, and nothing is awaited or returned.
void HomeActions::requestAddPhrase()
{
    runGuarded(addPhrase(), QStringLiteral("add phrase"));
}

// The reference has to be valid only during this call, because editPhrase copies the phrase into
// its own frame. The other request functions that take a phrase or a card rely on the same.
void HomeActions::requestEditPhrase(const Phrase &phrase)
{
    runGuarded(editPhrase(phrase), QStringLiteral("edit phrase"));
}

void HomeActions::requestDeletePhrase(const Phrase &phrase)
{
    runGuarded(deletePhrase(phrase), QStringLiteral("delete phrase"));
}

void HomeActions::requestAddImage()
{
    runGuarded(addImage(), QStringLiteral("add image"));
}

void HomeActions::requestEditImage(const ImageCard &card)
{
    runGuarded(editImage(card), QStringLiteral("edit image"));
}

void HomeActions::requestDeleteImage(const ImageCard &card)
{
    runGuarded(deleteImage(card), QStringLiteral("delete image"));
}

void HomeActions::requestCopyImage(const ImageCard &card)
{
    runGuarded(copyImage(card), QStringLiteral("image copy"));
}

void HomeActions::requestShowImage(const ImageCard &card)
{
    runGuarded(showImage(card), QStringLiteral("image preview"));
}

} // namespace quorvel::ui
