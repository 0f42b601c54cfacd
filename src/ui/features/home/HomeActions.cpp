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
#include "core/ui_state/SearchTextBuffer.h"
#include "core/ui_state/SnackBarCenter.h"
#include "ui/features/images/presentation/card/ImageCardCopy.h"

#include <QSet>
#include <algorithm>
#include <limits>

namespace quorvel::ui {

namespace {

const QString titleTakenText = QStringLiteral("Такое название уже есть.");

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
    const QSet<QString> lookup(returned.cbegin(), returned.cend());
    return std::all_of(current.cbegin(), current.cend(), [&lookup](const QString &id) { return lookup.contains(id); });
}

QString trimmedDescription(const std::optional<QString> &description)
{
    return description.value_or(QString()).trimmed();
}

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
    const std::shared_ptr<PhraseRepository> phrases = m_services.phrases();
    if (m_host == nullptr) {
        co_return;
    }
    PhraseEditorRequest request;
    request.title = QStringLiteral("Новая фраза");
    request.availableTags = sortedTags();
    request.onCreateTag = createTagAction();
    auto open = [dialogs = m_dialogs.get(), host = m_host, request] { return dialogs->editPhrase(host, request); };
    QCoro::Task<std::optional<PhraseEditorResult>> locked = m_services.dialogLock().runLocked(open);
    const std::optional<PhraseEditorResult> result = co_await std::move(locked);
    if (!result) {
        co_return;
    }
    phrases->addPhrase(result->text, result->tagIds);
}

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
    request.onResetTotalUsage = [phrases, phrase] { return resetTotalUsageOf(phrases, phrase); };
    request.onCreateTag = createTagAction();
    auto open = [dialogs = m_dialogs.get(), host = m_host, request] { return dialogs->editPhrase(host, request); };
    QCoro::Task<std::optional<PhraseEditorResult>> locked = m_services.dialogLock().runLocked(open);
    const std::optional<PhraseEditorResult> result = co_await std::move(locked);
    if (!result) {
        co_return;
    }
    if (result->text == phrase.text() && setEquals(phrase.tagIds(), result->tagIds)) {
        co_return;
    }
    phrases->updatePhrase(phrase, result->text, result->tagIds);
}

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
    phrases->deletePhrase(phrase.id());
}

void HomeActions::handleUsageCount(const Phrase &phrase, int historyLimit, bool clearFiltersOnUsage)
{
    AppLogger::info(LogChannel::ui, QStringLiteral("count usage id=") + phrase.id() + QStringLiteral(" clearFilters=") +
                                        boolText(clearFiltersOnUsage));
    m_services.phrases()->incrementUsage(phrase, historyLimit);
    if (!clearFiltersOnUsage) {
        return;
    }
    clearFilters(m_services.listState().selectedTags().size(), QStringLiteral("clear filters after usage search="),
                 QStringLiteral(" tags="), &HomeListState::clearTagSelection);
}

void HomeActions::handleUsageCount(const Phrase &phrase)
{
    const SettingsReader settings(*m_services.settings());
    const qint64 limit = std::clamp<qint64>(settings.historyLimit(), 1, std::numeric_limits<int>::max());
    handleUsageCount(phrase, int(limit), settings.clearFiltersOnUsage());
}

QCoro::Task<std::optional<ImageEditorResult>> HomeActions::openImageEditor(ImageEditorRequest request)
{
    QCoro::Task<std::optional<ImageEditorResult>> editing = m_dialogs->editImage(m_host, std::move(request));
    std::optional<ImageEditorResult> result = co_await std::move(editing);
    co_return result;
}

QCoro::Task<void> HomeActions::addImage()
{
    const std::shared_ptr<ImageRepository> images = m_services.images();
    if (m_host == nullptr) {
        co_return;
    }
    ImageEditorRequest request;
    request.filters = sortedFilters();
    request.onCreateFilter = createImageFilterAction();
    QPointer<HomeActions> self(this);
    auto open = [self, request] { return imageEditorVia(self, request); };
    QCoro::Task<std::optional<ImageEditorResult>> locked = m_services.dialogLock().runLocked(open);
    const std::optional<ImageEditorResult> result = co_await std::move(locked);
    if (!result || self == nullptr) {
        co_return;
    }
    if (!result->attachment) {
        m_services.notifications().showAuto(QStringLiteral("Нужно выбрать изображение."));
        co_return;
    }
    if (!isUniqueImageTitle(result->title)) {
        m_services.notifications().showAuto(titleTakenText);
        co_return;
    }
    images->addImage(*result->attachment, result->title, result->description, result->filterIds);
}

QCoro::Task<void> HomeActions::editImage(ImageCard card)
{
    const std::shared_ptr<ImageRepository> images = m_services.images();
    if (m_host == nullptr) {
        co_return;
    }
    ImageEditorRequest request;
    request.filters = sortedFilters();
    request.onCreateFilter = createImageFilterAction();
    request.image = card;
    QPointer<HomeActions> self(this);
    auto open = [self, request] { return imageEditorVia(self, request); };
    QCoro::Task<std::optional<ImageEditorResult>> locked = m_services.dialogLock().runLocked(open);
    const std::optional<ImageEditorResult> result = co_await std::move(locked);
    if (!result) {
        co_return;
    }
    const bool unchanged = result->title == card.title() &&
                           trimmedDescription(card.description()) == trimmedDescription(result->description) &&
                           !result->attachment && setEquals(card.filterIds(), result->filterIds);
    if (unchanged || self == nullptr) {
        co_return;
    }
    if (!isUniqueImageTitle(result->title, card.id())) {
        m_services.notifications().showAuto(titleTakenText);
        co_return;
    }
    images->updateImage(card, result->attachment, result->title, result->description, result->filterIds);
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
    images->deleteImage(card.id());
}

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

void HomeActions::clearFilters(qsizetype selected, const QString &logStart, const QString &countLabel,
                               void (HomeListState::*clearSelection)())
{
    SearchTextBuffer &searchText = m_services.searchText();
    const bool hasSearch = !searchText.text().trimmed().isEmpty();
    const bool hasSelection = selected > 0;
    if (!hasSearch && !hasSelection) {
        return;
    }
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
    std::optional<ImageFilter> created = images->addFilter(result->name, result->colorValue);
    co_return created;
}

QCoro::Task<std::optional<Tag>> HomeActions::createTag()
{
    const std::shared_ptr<PhraseRepository> phrases = m_services.phrases();
    if (m_host == nullptr) {
        co_return std::nullopt;
    }
    QCoro::Task<std::optional<TagEditorResult>> editing = m_dialogs->createTag(m_host);
    const std::optional<TagEditorResult> result = co_await std::move(editing);
    if (!result) {
        co_return std::nullopt;
    }
    std::optional<Tag> created = phrases->addTag(result->name, result->colorValue);
    co_return created;
}

CreateTagAction HomeActions::createTagAction()
{
    // The editor may call it after the actions are gone; it then creates nothing.
    return [self = QPointer<HomeActions>(this)] { return createTagVia(self); };
}

CreateImageFilterAction HomeActions::createImageFilterAction()
{
    return [self = QPointer<HomeActions>(this)] { return createImageFilterVia(self); };
}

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

QCoro::Task<std::optional<ImageEditorResult>> HomeActions::imageEditorVia(QPointer<HomeActions> self,
                                                                          ImageEditorRequest request)
{
    if (self == nullptr) {
        co_return std::nullopt;
    }
    QCoro::Task<std::optional<ImageEditorResult>> editing = self->openImageEditor(std::move(request));
    std::optional<ImageEditorResult> result = co_await std::move(editing);
    co_return result;
}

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

QCoro::Task<void> HomeActions::resetTotalUsageOf(std::shared_ptr<PhraseRepository> phrases, Phrase phrase)
{
    phrases->resetTotalUsage(phrase);
    co_return;
}

QCoro::Task<bool> HomeActions::confirm(ConfirmRequest request)
{
    if (m_host == nullptr) {
        co_return false;
    }
    QCoro::Task<bool> asking = m_dialogs->confirm(m_host, std::move(request));
    const bool answer = co_await std::move(asking);
    co_return answer;
}

bool HomeActions::isUniqueImageTitle(const QString &title, const std::optional<QString> &excludeId) const
{
    const QString key = normalizeNameValue(title);
    const QList<ImageCard> cards = m_services.images()->getAll();
    return std::none_of(cards.cbegin(), cards.cend(), [&](const ImageCard &card) {
        return card.id() != excludeId && normalizeNameValue(card.title()) == key;
    });
}

QString HomeActions::normalizeNameValue(const QString &value)
{
    return normalizeLabelName(value);
}

void HomeActions::requestAddPhrase()
{
    runGuarded(addPhrase(), QStringLiteral("add phrase"));
}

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
