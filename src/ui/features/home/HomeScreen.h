#pragma once

#include "core/features/home/FilterChipRow.h"
#include "core/features/home/HomeListState.h"
#include "core/features/home/HomeSettings.h"
#include "core/features/images/domain/ImageCard.h"
#include "core/features/phrases/domain/Phrase.h"

#include <QVariantAnimation>
#include <QWidget>

class QLabel;
class QStackedWidget;
class QGraphicsOpacityEffect;

namespace quorvel {
class ActiveOverlayId;
class AppServices;
class StoreListenable;
} // namespace quorvel

namespace quorvel::ui {

class CardAnimations;
class CardGridView;
class FloatingActionButton;
class HomeChipArea;
class HomeChipRow;
class ImagePreviewCache;
class ImageCardDelegate;
class ImageGridModel;
class PhraseCardDelegate;
class PhraseCardUsageOverlay;
class PhraseGridModel;

// The one screen of the program: the chips above a grid of phrase or image cards, the text that replaces an empty
// grid, and the floating buttons at the lower right. It rebuilds from HomeListState whenever a list, a setting, the
// search text, the selection or the paging changes; several changes in one turn of the event loop rebuild once.
// What its buttons start leaves it as a signal (connectHomeScreen hands them to HomeActions); copying a phrase and
// the usage overlay are its own.
class HomeScreen final : public QWidget
{
    Q_OBJECT

public:
    static constexpr int entranceMs = 320;
    static constexpr qreal entranceSlide = 0.02;
    static constexpr int emptySwitchMs = 220;
    static constexpr qreal emptySwitchStartScale = 0.98;
    static constexpr int scrollToTopMs = 280;
    // The chips never take more of the screen's height than this; more of them scroll.
    static constexpr double chipAreaShare = 1.0 / 3.0;

    // `services` and `previews` outlive the screen.
    HomeScreen(AppServices &services, ImagePreviewCache &previews, QWidget *parent = nullptr);
    ~HomeScreen() override;

    [[nodiscard]] HomeListState &listState() { return *m_state; }
    [[nodiscard]] const HomeSettings &settings() const { return m_settings; }
    [[nodiscard]] ActiveOverlayId &activeOverlay() const { return *m_activeOverlay; }
    [[nodiscard]] const HomeFrame &frame() const { return m_frame; }

    [[nodiscard]] CardGridView *phraseGrid() const { return m_phraseGrid; }
    [[nodiscard]] PhraseGridModel *phraseModel() const { return m_phraseModel; }
    [[nodiscard]] PhraseCardUsageOverlay *usageOverlay() const { return m_overlay; }
    [[nodiscard]] CardGridView *imageGrid() const { return m_imageGrid; }
    [[nodiscard]] ImageGridModel *imageModel() const { return m_imageModel; }
    [[nodiscard]] ImageCardDelegate *imageDelegate() const { return m_imageDelegate; }
    [[nodiscard]] HomeChipArea *chipArea() const { return m_chipArea; }
    [[nodiscard]] HomeChipRow *chipRow() const;
    [[nodiscard]] QLabel *countLabel() const { return m_countLabel; }
    [[nodiscard]] FloatingActionButton *addButton() const { return m_addButton; }
    [[nodiscard]] FloatingActionButton *scrollTopButton() const { return m_scrollTopButton; }
    [[nodiscard]] QLabel *emptyLabel() const { return m_emptyLabel; }

    // What a card's buttons start, for the keyboard: the card at `index` of either grid.
    enum class CardAction { copy, edit, remove };
    void runCardAction(const QModelIndex &index, CardAction action);
    // The add button, in the mode shown.
    void requestAdd();

    // Runs a rebuild now instead of on the next turn of the event loop.
    void rebuildNow();
    // The copy button of a phrase's card.
    void copyPhrase(const Phrase &phrase);
    void scrollToTop();

Q_SIGNALS:
    // A rebuild has been applied to the widgets.
    void rebuilt();

    // The floating add button, in the mode shown.
    void addPhraseRequested();
    void addImageRequested();
    // The buttons of a phrase's card.
    void editPhraseRequested(const quorvel::Phrase &phrase);
    void deletePhraseRequested(const quorvel::Phrase &phrase);
    // "Учесть" on a card's usage overlay, after the phrase was copied.
    void usageConfirmed(const quorvel::Phrase &phrase);
    // A click on an image card's picture, and a press held on it.
    void imageCopyRequested(const quorvel::ImageCard &image);
    void imagePreviewRequested(const quorvel::ImageCard &image);
    // The buttons of an image's card.
    void editImageRequested(const quorvel::ImageCard &image);
    void deleteImageRequested(const quorvel::ImageCard &image);

protected:
    void changeEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void requestRebuild();
    void applyFrame();
    void applyPhraseFrame();
    void applyImageFrame();
    void handleImageClick(const QModelIndex &index, const QPoint &pointInTile);
    void handleImageHold(const QModelIndex &index, const QPoint &pointInTile);
    void applyLayout();
    void placeFloatingButtons();
    void placeContent();
    void syncOverlay();
    void handlePhraseClick(const QModelIndex &index, const QPoint &pointInTile);
    void handleScroll(bool fromImageGrid);
    void handleChip(const FilterChip &chip);
    void countUsage(const QString &id);
    void dismissOverlay(const QString &id);
    void startEntrance();
    [[nodiscard]] HomeLists currentLists() const;
    [[nodiscard]] HomeViewMode storedViewMode() const;

    AppServices &m_services;
    ImagePreviewCache &m_previews;
    // The file each image card showed at the last rebuild, to notice replaced files.
    QHash<QString, QString> m_imagePaths;
    HomeListState *m_state;
    ActiveOverlayId *m_activeOverlay;
    HomeSettings m_settings;
    HomeFrame m_frame;
    bool m_rebuildPending = false;
    bool m_applying = false;
    bool m_entranceStarted = false;

    StoreListenable *m_layoutSettings = nullptr;
    StoreListenable *m_viewModeSettings = nullptr;

    QWidget *m_content;
    HomeChipArea *m_chipArea;
    QLabel *m_countLabel;
    QStackedWidget *m_pages;
    CardGridView *m_phraseGrid;
    PhraseGridModel *m_phraseModel;
    CardAnimations *m_phraseAnimations;
    PhraseCardDelegate *m_phraseDelegate;
    PhraseCardUsageOverlay *m_overlay;
    CardGridView *m_imageGrid;
    ImageGridModel *m_imageModel;
    CardAnimations *m_imageAnimations;
    ImageCardDelegate *m_imageDelegate;
    QLabel *m_emptyLabel;
    QGraphicsOpacityEffect *m_emptyFade = nullptr;
    QVariantAnimation m_emptySwitch;
    FloatingActionButton *m_scrollTopButton;
    FloatingActionButton *m_addButton;
    QGraphicsOpacityEffect *m_contentFade = nullptr;
    QVariantAnimation m_entrance;
};

} // namespace quorvel::ui
