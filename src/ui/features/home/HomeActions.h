#pragma once

#include "core/features/images/domain/ImageCard.h"
#include "core/features/images/domain/ImageFilter.h"
#include "core/features/phrases/domain/Phrase.h"
#include "core/features/phrases/domain/Tag.h"
#include "ui/features/home/HomeEditorOpeners.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <memory>
#include <optional>

namespace quorvel {
class DialogOpenFlag;
class HomeListState;
class ImageRepository;
class PhraseRepository;
class RecordStore;
class SearchTextBuffer;
} // namespace quorvel

namespace quorvel::ui {

// What the main screen does for its add button and for the buttons of its cards: add, edit and delete phrases and
// images, count a use, and clear the filters after a use or an image copy when the settings ask for it. Every
// operation that opens a dialog holds the dialog lock meanwhile, so that a second request while a dialog is shown
// is dropped. Writes go through the repositories only; the grid learns of them from the stores' notifications.
//
// Operations that wait are coroutines; the request*() forms start them from a click and log what they throw.
class HomeActions final : public QObject
{
    Q_OBJECT

public:
    struct Dependencies
    {
        std::shared_ptr<PhraseRepository> phrases;
        std::shared_ptr<ImageRepository> images;
        std::shared_ptr<RecordStore> settings;
        // Owned by the window, which outlives the screen and its actions.
        DialogOpenFlag *dialogFlag = nullptr;
        SearchTextBuffer *searchText = nullptr;
        // The screen's state; when it is gone the screen is no longer shown.
        HomeListState *listState = nullptr;
    };

    // Dialogs open over `dialogHost`.
    HomeActions(Dependencies dependencies, HomeEditorOpeners openers, QWidget *dialogHost, QObject *parent = nullptr);

    QCoro::Task<void> addPhrase();
    QCoro::Task<void> editPhrase(Phrase phrase);
    QCoro::Task<void> deletePhrase(Phrase phrase);
    // Counts one use, then clears the search and the tag selection when `clearFiltersOnUsage` is on.
    void handleUsageCount(const Phrase &phrase, int historyLimit, bool clearFiltersOnUsage);
    // The same with both settings read now.
    void handleUsageCount(const Phrase &phrase);

    QCoro::Task<void> addImage();
    QCoro::Task<void> editImage(ImageCard card);
    QCoro::Task<void> deleteImage(ImageCard card);
    // After a successful image copy: clears the search and the image-tag selection when the setting is on.
    void handleImageCopy(bool clearFiltersOnUsage);
    void handleImageCopy();

    // Called from inside the open editors, which hold the dialog lock; they take no lock of their own.
    QCoro::Task<std::optional<ImageFilter>> createImageFilter();
    QCoro::Task<std::optional<Tag>> createTag();

    // No other stored image (but the one with `excludeId`) has a title of the same normalised form.
    [[nodiscard]] bool isUniqueImageTitle(const QString &title, const std::optional<QString> &excludeId = {}) const;
    // Trimmed, lower case, each run of whitespace one space: «Кот  Рыжий» and « кот рыжий» are one title.
    [[nodiscard]] static QString normalizeNameValue(const QString &value);

    // The same operations started from a click.
    void requestAddPhrase();
    void requestEditPhrase(const Phrase &phrase);
    void requestDeletePhrase(const Phrase &phrase);
    void requestAddImage();
    void requestEditImage(const ImageCard &card);
    void requestDeleteImage(const ImageCard &card);

private:
    [[nodiscard]] QList<Tag> sortedTags() const;
    [[nodiscard]] QList<ImageFilter> sortedFilters() const;
    [[nodiscard]] CreateTagAction createTagAction();
    [[nodiscard]] CreateImageFilterAction createImageFilterAction();
    [[nodiscard]] QWidget *host() const { return m_host; }
    [[nodiscard]] bool isScreenShown() const;
    // Empties the search field and the given chip selection after a use, when either holds something.
    void clearFilters(qsizetype selected, const QString &logStart, const QString &countLabel,
                      void (HomeListState::*clearSelection)());
    QCoro::Task<std::optional<ImageEditorResult>> openImageEditor(ImageEditorRequest request);
    QCoro::Task<bool> confirm(ConfirmRequest request);
    // Asks inside the dialog lock; false when declined or when another dialog holds the lock.
    QCoro::Task<bool> confirmLocked(ConfirmRequest request);
    // Coroutines that own their arguments, for callables that may outlive the call that made them.
    static QCoro::Task<bool> confirmVia(QPointer<HomeActions> self, ConfirmRequest request);
    static QCoro::Task<std::optional<ImageEditorResult>> imageEditorVia(QPointer<HomeActions> self,
                                                                        ImageEditorRequest request);
    static QCoro::Task<std::optional<Tag>> createTagVia(QPointer<HomeActions> self);
    static QCoro::Task<std::optional<ImageFilter>> createImageFilterVia(QPointer<HomeActions> self);
    static QCoro::Task<void> resetTotalUsageOf(std::shared_ptr<PhraseRepository> phrases, Phrase phrase);

    Dependencies m_deps;
    HomeEditorOpeners m_openers;
    QPointer<QWidget> m_host;
    QPointer<DialogOpenFlag> m_dialogFlag;
    QPointer<SearchTextBuffer> m_searchText;
    QPointer<HomeListState> m_listState;
};

} // namespace quorvel::ui
