#pragma once

#include "core/features/images/domain/ImageCard.h"
#include "core/features/images/domain/ImageFilter.h"
#include "core/features/phrases/domain/Phrase.h"
#include "core/features/phrases/domain/Tag.h"
#include "ui/features/home/HomeDialogs.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <memory>
#include <optional>

namespace quorvel {
class AppServices;
class HomeListState;
class PhraseRepository;
class SnackBarCenter;
} // namespace quorvel

namespace quorvel::ui {

// What the main screen does for its add button and for the buttons of its cards: add, edit and delete phrases and
// images, count a use, copy an image and show it large, and clear the filters after a use or an image copy when the
// settings ask for it. Every operation that opens a dialog holds the dialog lock meanwhile, so that a second request
// while a dialog is shown is dropped. Writes go through the repositories only; the grid learns of them from the
// stores' notifications. A write that fails is logged and said, and an editor whose result could not be stored
// opens again with it, so that nothing the user entered is lost.
//
// Operations that wait are coroutines; the request*() forms start them from a click and log what they throw.
class HomeActions final : public QObject
{
    Q_OBJECT

public:
    // Dialogs open over `dialogHost`; `services` outlives the actions.
    HomeActions(AppServices &services, std::unique_ptr<HomeDialogs> dialogs, QWidget *dialogHost,
                QObject *parent = nullptr);
    ~HomeActions() override;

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
    // Puts the card's file on the clipboard; once it is there, clears the filters as handleImageCopy() does.
    QCoro::Task<void> copyImage(ImageCard card);
    // The large preview of the card's picture, inside the dialog lock.
    QCoro::Task<void> showImage(ImageCard card);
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
    void requestCopyImage(const ImageCard &card);
    void requestShowImage(const ImageCard &card);

private:
    [[nodiscard]] QList<Tag> sortedTags() const;
    [[nodiscard]] QList<ImageFilter> sortedFilters() const;
    [[nodiscard]] CreateTagAction createTagAction();
    [[nodiscard]] CreateImageFilterAction createImageFilterAction();
    [[nodiscard]] QWidget *host() const { return m_host; }
    // Empties the search field and the given chip selection after a use, when either holds something.
    void clearFilters(qsizetype selected, const QString &logStart, const QString &countLabel,
                      void (HomeListState::*clearSelection)());
    // An editor session inside the dialog lock: the editor, then the write of its result; a write that fails is
    // said and the editor opens again with what the user entered. `stored` is the edited phrase, none for a new one.
    QCoro::Task<void> phraseSession(PhraseEditorRequest request, std::optional<Phrase> stored);
    QCoro::Task<void> imageSession(ImageEditorRequest request);
    QCoro::Task<bool> confirm(ConfirmRequest request);
    // Asks inside the dialog lock; false when declined or when another dialog holds the lock.
    QCoro::Task<bool> confirmLocked(ConfirmRequest request);
    // Coroutines that own their arguments, for callables that may outlive the call that made them.
    static QCoro::Task<bool> confirmVia(QPointer<HomeActions> self, ConfirmRequest request);
    static QCoro::Task<void> phraseSessionVia(QPointer<HomeActions> self, PhraseEditorRequest request,
                                              std::optional<Phrase> stored);
    static QCoro::Task<void> imageSessionVia(QPointer<HomeActions> self, ImageEditorRequest request);
    static QCoro::Task<std::optional<Tag>> createTagVia(QPointer<HomeActions> self);
    static QCoro::Task<std::optional<ImageFilter>> createImageFilterVia(QPointer<HomeActions> self);
    static QCoro::Task<bool> resetTotalUsageOf(std::shared_ptr<PhraseRepository> phrases, Phrase phrase,
                                               SnackBarCenter &notices);
    static QCoro::Task<void> showImageVia(QPointer<HomeActions> self, QString path);

    AppServices &m_services;
    std::unique_ptr<HomeDialogs> m_dialogs;
    QPointer<QWidget> m_host;
};

} // namespace quorvel::ui
