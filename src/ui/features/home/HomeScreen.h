#pragma once

#include "core/features/home/FilterChipRow.h"
#include "core/features/home/HomeListState.h"
#include "core/features/home/HomeSettings.h"
#include "ui/features/home/HomeScreenActions.h"

#include <QCoro/QCoroTask>
#include <QImage>
#include <QPointer>
#include <QVariantAnimation>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

class QLabel;
class QStackedWidget;
class QGraphicsOpacityEffect;

namespace quorvel {
class ActiveOverlayId;
class DialogOpenFlag;
class ImageRepository;
class PhraseRepository;
class RecordStore;
class SearchTextBuffer;
class StoreListenable;
} // namespace quorvel

namespace quorvel::ui {

class CardAnimations;
class CardGridView;
class FloatingActionButton;
class HomeChipRow;
class ImageCardDelegate;
class ImageGridModel;
class PhraseCardDelegate;
class PhraseCardUsageOverlay;
class PhraseGridModel;

// What the main screen is built from; everything here outlives it.
struct HomeScreenInputs
{
    std::shared_ptr<PhraseRepository> phraseRepository;
    // May be null: the image mode then shows an empty collection.
    std::shared_ptr<ImageRepository> imageRepository;
    std::shared_ptr<RecordStore> settingsBox;
    SearchTextBuffer *searchText = nullptr;
    DialogOpenFlag *dialogOpen = nullptr;
    // The card that shows the usage overlay; the screen keeps its own when none is given.
    ActiveOverlayId *activeOverlay = nullptr;
    HomeScreenActions actions;
};

// What the image cards need from the image services: decoded previews, the copy of an image onto the clipboard
// (true when it got there; it reports to the user itself) and the large preview. Unset members do nothing.
struct HomeImageServices
{
    std::function<std::optional<QImage>(const QString &path, const QSize &physicalSize)> preview;
    // Repaints the cards of `path` once its preview has been decoded; the screen calls it with its repaint.
    std::function<void(std::function<void(const QString &path)> repaint)> onPreviewReady;
    // Copies the file and reports to the user; calls `onCopied` once the clipboard holds it.
    std::function<void(const QString &path, std::function<void()> onCopied)> copyImage;
    // Drops the decoded previews of a file that a card no longer shows.
    std::function<void(const QString &path)> evict;
    std::function<QCoro::Task<void>(ImageCard image)> showPreview;
};

// The one screen of the program: the chips above a grid of phrase or image cards, the text that replaces an empty
// grid, and the floating buttons at the lower right. It rebuilds from HomeListState whenever a list, a setting, the
// search text, the selection or the paging changes; several changes in one turn of the event loop rebuild once.
class HomeScreen final : public QWidget
{
    Q_OBJECT

public:
    static constexpr int entranceMs = 320;
    static constexpr qreal entranceSlide = 0.02;
    static constexpr int emptySwitchMs = 220;
    static constexpr qreal emptySwitchStartScale = 0.98;
    static constexpr int scrollToTopMs = 280;

    explicit HomeScreen(HomeScreenInputs inputs, QWidget *parent = nullptr);
    ~HomeScreen() override;

    void setActions(HomeScreenActions actions);
    void setImageServices(HomeImageServices services);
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
    [[nodiscard]] HomeChipRow *chipRow() const { return m_chipRow; }
    [[nodiscard]] FloatingActionButton *addButton() const { return m_addButton; }
    [[nodiscard]] FloatingActionButton *scrollTopButton() const { return m_scrollTopButton; }
    [[nodiscard]] QLabel *emptyLabel() const { return m_emptyLabel; }

    // Runs a rebuild now instead of on the next turn of the event loop.
    void rebuildNow();
    // The copy button of a phrase's card.
    void copyPhrase(const Phrase &phrase);
    void scrollToTop();

Q_SIGNALS:
    // A rebuild has been applied to the widgets.
    void rebuilt();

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

    HomeScreenInputs m_inputs;
    HomeImageServices m_images;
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
    HomeChipRow *m_chipRow;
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
