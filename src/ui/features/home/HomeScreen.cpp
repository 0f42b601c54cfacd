/*
 * Builds the home screen's widgets, fills them from the stored lists and settings, and turns
 * clicks on cards and buttons into signals or clipboard copies. Changes pass through
 * requestRebuild to rebuildNow, which reads the settings, asks HomeListState for a HomeFrame and
 * has applyFrame push it into the chips, labels, layout and the grid of that mode. m_settings and
 * m_frame describe the last rebuild, while the floating buttons, adding and scroll reports read
 * the view mode straight from the store. m_applying is set while a frame is applied, so that
 * scroll and palette events caused by it are not handled as new input. The usage overlay follows
 * its own id: whatever sets or clears that id, or moves the tiles, ends in syncOverlay.
 */
#include "ui/features/home/HomeScreen.h"

#include "core/bootstrap/AppServices.h"
#include "core/features/home/HomeLayoutMetrics.h"
#include "core/features/images/domain/ImageRepository.h"
#include "core/features/phrases/card/PhraseCardRules.h"
#include "core/features/phrases/domain/PhraseRepository.h"
#include "core/logging/AppLogger.h"
#include "core/settings/SettingsReader.h"
#include "core/storage/RecordStore.h"
#include "core/storage/StoreListenable.h"
#include "core/ui_state/ActiveOverlayId.h"
#include "core/ui_state/SnackBarCenter.h"
#include "ui/effects/FadeScaleEffect.h"
#include "ui/features/home/FloatingActionButton.h"
#include "ui/features/home/HomeChipArea.h"
#include "ui/features/home/HomeChipRow.h"
#include "ui/features/images/presentation/card/ImageCardDelegate.h"
#include "ui/features/images/presentation/card/ImageGridModel.h"
#include "ui/features/images/presentation/card/ImagePreviewCache.h"
#include "ui/features/phrases/presentation/card/PhraseCardDelegate.h"
#include "ui/features/phrases/presentation/card/PhraseCardUsageOverlay.h"
#include "ui/features/phrases/presentation/card/PhraseGridModel.h"
#include "ui/platform/ClipboardWriter.h"
#include "ui/theme/AppTypography.h"
#include "ui/theme/MaterialIcons.h"
#include "ui/theme/ThemeScope.h"
#include "ui/widgets/grid/CardAnimations.h"
#include "ui/widgets/grid/CardGridView.h"

#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QPainter>
#include <QPropertyAnimation>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace quorvel::ui {

namespace {

// These are positions in m_pages, so the constructor has to add the phrase grid, the image grid
// and the empty text in just this order.
constexpr int phrasePage = 0;
constexpr int imagePage = 1;
constexpr int emptyPage = 2;
constexpr int floatingMargin = 16;
constexpr int floatingGap = 12;

// The shadow colour is the one part taken from the theme, so the look must be made again on a
// palette change; changeEvent does that. The fields of lift are filled by position, so their order
// here matters.
CardAnimations::HoverLook cardHoverLook(const ColorScheme &scheme)
{
    CardAnimations::HoverLook look;
    look.lift = {1.005,        1.5, AppTheme::color(scheme.shadow, 0.18), 12, 0, QPointF(0, 6),
                 std::chrono::milliseconds(200), QEasingCurve(QEasingCurve::OutCubic)};
    look.tintDuration = std::chrono::milliseconds(160);
    return look;
}

// A phrase card enters again in another list or at another place in it; an image card enters once each time it
// comes into the filtered list.
constexpr CardAnimations::EntranceRule phraseEntrance{.replayOnMove = true};
constexpr CardAnimations::EntranceRule imageEntrance{.oncePerAppearance = true};

} // namespace

// Members are initialised in the order the header declares them, not the order written here. The
// declarations must keep each grid before its animations, the grid, model and animations before
// the delegate, and m_pages before the widgets created inside it. m_state and m_activeOverlay
// point at objects reached through the services and are not deleted here.
HomeScreen::HomeScreen(AppServices &services, ImagePreviewCache &previews, QWidget *parent)
    : QWidget(parent), m_services(services), m_previews(previews), m_state(&services.listState()),
      m_activeOverlay(&services.activeOverlay()),
      m_content(new QWidget(this)), m_chipArea(new HomeChipArea(m_content)), m_countLabel(new QLabel(m_content)),
      m_pages(new QStackedWidget(m_content)),
      m_phraseGrid(new CardGridView(m_pages)), m_phraseModel(new PhraseGridModel(this)),
      m_phraseAnimations(new CardAnimations(m_phraseGrid, cardHoverLook(ThemeScope::of(this).scheme), phraseEntrance)),
      m_phraseDelegate(new PhraseCardDelegate(m_phraseGrid, m_phraseModel, m_phraseAnimations, this)),
      m_overlay(new PhraseCardUsageOverlay(m_phraseGrid->viewport())), m_imageGrid(new CardGridView(m_pages)),
      m_imageModel(new ImageGridModel(this)),
      m_imageAnimations(new CardAnimations(m_imageGrid, cardHoverLook(ThemeScope::of(this).scheme), imageEntrance)),
      m_imageDelegate(new ImageCardDelegate(m_imageGrid, m_imageModel, m_imageAnimations, this)),
      m_emptyLabel(new QLabel(m_pages)),
      m_scrollTopButton(new FloatingActionButton(MaterialIcons::arrowUpward, true, this)),
      m_addButton(new FloatingActionButton(MaterialIcons::add, false, this))
{
    setObjectName(QStringLiteral("homeScreen"));
    m_content->setObjectName(QStringLiteral("homeContent"));
    auto *layout = new QVBoxLayout(m_content);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_chipArea);
    layout->addWidget(m_countLabel);
    // The stretch of 1 hands the pages all the height that the chips and the count leave.
    layout->addWidget(m_pages, 1);
    m_countLabel->setObjectName(QStringLiteral("homeCountText"));
    m_countLabel->setFont(AppTypography::font(AppTypography::Style::bodySmall));

    m_phraseGrid->setObjectName(QStringLiteral("phraseGrid"));
    m_phraseGrid->setModel(m_phraseModel);
    m_phraseGrid->setItemDelegate(m_phraseDelegate);
    m_imageGrid->setObjectName(QStringLiteral("imageGrid"));
    m_imageGrid->setModel(m_imageModel);
    m_imageGrid->setItemDelegate(m_imageDelegate);
    // The provider has three answers: a picture, a null QImage once loading has failed, and
    // nullopt while neither is known. Path, size and fit must be the same in both questions to the
    // cache, or the failure of one preview would be looked up under another.
    m_imageDelegate->setPreviewProvider([this](const QString &path, const QSize &size) -> std::optional<QImage> {
        QImage picture = m_previews.preview(path, QSizeF(size), ImageFit::cover);
        if (!picture.isNull()) {
            return picture;
        }
        if (m_previews.hasFailed(path, QSizeF(size), ImageFit::cover)) {
            return QImage();
        }
        return std::nullopt;
    });
    // A finished preview repaints the whole viewport, and the provider is then asked again for the
    // cards in view. Several arriving together are merged by QWidget::update into one paint.
    connect(&m_previews, &ImagePreviewCache::previewReady, m_imageGrid->viewport(), qOverload<>(&QWidget::update));
    m_emptyLabel->setObjectName(QStringLiteral("homeEmptyText"));
    m_emptyLabel->setAlignment(Qt::AlignCenter);
    m_emptyLabel->setWordWrap(true);
    m_emptyLabel->setFont(AppTypography::font(AppTypography::Style::bodyLarge));
    m_pages->addWidget(m_phraseGrid);
    m_pages->addWidget(m_imageGrid);
    m_pages->addWidget(m_emptyLabel);

    m_scrollTopButton->setObjectName(QStringLiteral("homeScrollTopButton"));
    m_scrollTopButton->setToolTip(QStringLiteral("Наверх"));
    m_scrollTopButton->setPresent(false, false);
    m_addButton->setObjectName(QStringLiteral("homeAddButton"));

    connect(m_phraseGrid, &CardGridView::tileClicked, this, &HomeScreen::handlePhraseClick);
    connect(m_imageGrid, &CardGridView::tileClicked, this, &HomeScreen::handleImageClick);
    connect(m_imageGrid, &CardGridView::tilePressHeld, this, &HomeScreen::handleImageHold);
    // The overlay lies on the viewport at the tile's place, so a scroll has to move it too. That
    // also happens while a frame is applied, when handleScroll itself returns at once.
    connect(m_phraseGrid, &CardGridView::scrolled, this, [this] {
        handleScroll(false);
        syncOverlay();
    });
    connect(m_phraseGrid, &CardGridView::layoutChanged, this, &HomeScreen::syncOverlay);
    connect(m_imageGrid, &CardGridView::scrolled, this, [this] { handleScroll(true); });

    // This connection is what shows the overlay after copyPhrase and removes it after countUsage
    // or dismissOverlay; those methods change the id and leave the widget alone.
    connect(m_activeOverlay, &ActiveOverlayId::changed, this, &HomeScreen::syncOverlay);
    connect(m_overlay, &PhraseCardUsageOverlay::countRequested, this, &HomeScreen::countUsage);
    connect(m_overlay, &PhraseCardUsageOverlay::dismissRequested, this, &HomeScreen::dismissOverlay);
    connect(m_overlay, &PhraseCardUsageOverlay::pressedOutside, this, &HomeScreen::dismissOverlay);

    connect(m_chipArea->row(), &HomeChipRow::chipClicked, this, &HomeScreen::handleChip);
    connect(m_scrollTopButton, &QAbstractButton::clicked, this, &HomeScreen::scrollToTop);
    connect(m_addButton, &QAbstractButton::clicked, this, &HomeScreen::requestAdd);

    connect(m_state, &HomeListState::rebuildRequested, this, &HomeScreen::requestRebuild);
    // Both repositories and the settings store are dereferenced here without a check, so the
    // services must already hold them when the screen is built.
    PhraseRepository &phrases = *m_services.phrases();
    connect(&phrases.phrasesListenable(), &ListListenableBase::changed, this, &HomeScreen::requestRebuild);
    connect(&phrases.tagsListenable(), &ListListenableBase::changed, this, &HomeScreen::requestRebuild);
    ImageRepository &images = *m_services.images();
    connect(&images.imagesListenable(), &ListListenableBase::changed, this, &HomeScreen::requestRebuild);
    connect(&images.filtersListenable(), &ListListenableBase::changed, this, &HomeScreen::requestRebuild);
    QSet<RecordKey> keys;
    for (const QString &key : HomeSettings::layoutKeys()) {
        keys.insert(RecordKey(key));
    }
    m_layoutSettings = new StoreListenable(*m_services.settings(), keys, this);
    connect(m_layoutSettings, &StoreListenable::changed, this, &HomeScreen::requestRebuild);
    // A stored change of the mode updates the floating buttons directly, without waiting for a
    // queued rebuild.
    m_viewModeSettings =
        new StoreListenable(*m_services.settings(), QSet<RecordKey>{RecordKey(settings::homeViewModeKey())}, this);
    connect(m_viewModeSettings, &StoreListenable::changed, this, &HomeScreen::placeFloatingButtons);

    // Until the first frame is on screen the content is transparent and a little lower; it then eases in.
    m_contentFade = new QGraphicsOpacityEffect(m_content);
    m_contentFade->setOpacity(0.0);
    m_content->setGraphicsEffect(m_contentFade);
    m_entrance.setDuration(entranceMs);
    m_entrance.setEasingCurve(QEasingCurve::OutCubic);
    m_entrance.setStartValue(0.0);
    m_entrance.setEndValue(1.0);
    // One value from 0 to 1 drives both the opacity here and the upward slide in placeContent, so
    // the two stay in step.
    connect(&m_entrance, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        if (m_contentFade != nullptr) {
            m_contentFade->setOpacity(value.toReal());
        }
        placeContent();
    });
    connect(&m_entrance, &QVariantAnimation::finished, this, [this] {
        // The effect renders the whole content off screen; it goes once it is no longer needed.
        m_content->setGraphicsEffect(nullptr);
        // setGraphicsEffect has just deleted the old effect, so the pointer must be cleared before
        // anything tests it again. The animation is stopped by now, and placeContent therefore
        // puts the content at offset 0.
        m_contentFade = nullptr;
        placeContent();
    });

    m_emptySwitch.setDuration(emptySwitchMs);
    m_emptySwitch.setEasingCurve(QEasingCurve::OutCubic);
    m_emptySwitch.setStartValue(0.0);
    m_emptySwitch.setEndValue(1.0);

    // The first rebuild comes last because it touches the widgets and connections made above. It
    // runs inside the constructor, so code that connects to rebuilt afterwards does not hear this
    // one.
    rebuildNow();
}

HomeScreen::~HomeScreen() = default;

HomeChipRow *HomeScreen::chipRow() const
{
    return m_chipArea->row();
}

// Merges a burst of changes into one rebuild: the first call sets the flag and posts a zero timer,
// and later calls return. The timer is bound to this and does not fire once the screen is gone.
void HomeScreen::requestRebuild()
{
    if (m_rebuildPending) {
        return;
    }
    m_rebuildPending = true;
    QTimer::singleShot(0, this, [this] {
        // rebuildNow may have been called directly in the meantime; it clears the flag, and the
        // posted call then has nothing left to do.
        if (m_rebuildPending) {
            rebuildNow();
        }
    });
}

// Chooses by m_settings.viewMode, so m_settings has to be read before this is called. In phrase
// mode the image lists are replaced by two empty ones that are created once and shared by later
// calls, which means the state gets a list and not a null pointer.
HomeLists HomeScreen::currentLists() const
{
    HomeLists lists;
    lists.phrases = m_services.phrases()->phrasesListenable().value();
    lists.tags = m_services.phrases()->tagsListenable().value();
    if (m_settings.viewMode == HomeViewMode::images) {
        lists.images = m_services.images()->imagesListenable().value();
        lists.imageFilters = m_services.images()->filtersListenable().value();
    } else {
        static const SharedList<ImageCard> noImages = std::make_shared<const QList<ImageCard>>();
        static const SharedList<ImageFilter> noFilters = std::make_shared<const QList<ImageFilter>>();
        lists.images = noImages;
        lists.imageFilters = noFilters;
    }
    return lists;
}

void HomeScreen::rebuildNow()
{
    // Cleared first, so that a change arriving during the rebuild can queue another one.
    m_rebuildPending = false;
    m_settings = HomeSettings::read(SettingsReader(*m_services.settings()));
    // The old key and mode are kept because the next assignment to m_frame overwrites them, and
    // the comparison below needs both.
    const QString previousKey = m_frame.listKey;
    const HomeViewMode previousMode = m_frame.viewMode;
    m_frame = m_state->rebuild(m_settings, currentLists());
    if (m_frame.listKey != previousKey || m_frame.viewMode != previousMode) {
        // Another list starts at its top.
        CardGridView *grid = m_frame.viewMode == HomeViewMode::images ? m_imageGrid : m_phraseGrid;
        // This runs before applyFrame sets m_applying, so a scroll it causes is still reported to
        // HomeListState by handleScroll.
        grid->verticalScrollBar()->setValue(0);
    }
    applyFrame();
    // The entrance waits for the state to say it has entered and then plays once for this screen.
    // It starts after applyFrame, so the content that fades in is already filled.
    if (m_state->hasEntered() && !m_entranceStarted) {
        startEntrance();
    }
    Q_EMIT rebuilt();
}

void HomeScreen::applyLayout()
{
    // Column count, margins and spacing all come from one density. applyFrame must set the
    // visibility of the chip area before calling this, because the count's top margin depends on
    // it.
    const HomeLayoutMetrics metrics(m_settings.density);
    // The density scales the margin but not the floating buttons: at a small density, or once the scroll-to-top
    // button stands above "+", the margin alone would leave the last row's buttons under them.
    const int floatingStack =
        floatingMargin + m_addButton->height() + floatingGap + m_scrollTopButton->height() + floatingGap;
    // The larger of the two wins. With buttons of, say, 56 and 40 pixels the stack is 16 + 56 + 12
    // + 40 + 12 = 136, so a metric of 96 is raised to 136 and one of 160 stays.
    const double bottom = std::max(metrics.gridBottomMargin(0), double(floatingStack));
    const qint64 columns = m_settings.columns;
    const double cardHeight = m_settings.cardHeight;
    // The rules capture their values by copy, because metrics, columns and cardHeight are gone
    // when this method returns while the grid may ask for columns at a later width.
    m_phraseGrid->setColumnRule(
        [metrics, columns, cardHeight](double width) { return metrics.phraseColumns(width, columns, cardHeight); },
        metrics.gridMargin(), metrics.spacing(), bottom);
    m_imageGrid->setColumnRule([metrics, columns](double width) { return metrics.imageColumns(width, columns); },
                               metrics.gridMargin(), metrics.spacing(), bottom);
    // Rounded once and shared by the chips and the count, so their left edges line up. A margin of
    // 16 gives the count 4 above it under visible chips and 16 when it stands alone. isVisibleTo
    // answers for the chip area's own setting even before the screen is shown.
    const int margin = int(std::round(metrics.gridMargin()));
    chipRow()->setChipMargins(QMargins(margin, margin, margin, 0));
    // Below the chips it keeps clear of a row cut by the scrolling frame; alone it keeps the grid's distance from the
    // top.
    m_countLabel->setContentsMargins(margin, m_chipArea->isVisibleTo(this) ? margin / 4 : margin, margin, 0);
}

// Puts m_frame on screen without reading the lists or the settings again, so changeEvent can call
// it for a new theme alone. The order matters: chips before layout, the model before the page
// switch, and the page before syncOverlay, which reads the current page.
void HomeScreen::applyFrame()
{
    m_applying = true;
    const AppTheme &theme = ThemeScope::of(this);
    const bool images = m_frame.viewMode == HomeViewMode::images;
    const QList<FilterChip> chips =
        images ? FilterChipRow::forImageFilters(*m_state->sortedImageFilters(), m_state->selectedImageFilters())
               : FilterChipRow::forTags(*m_state->sortedTags(), m_state->selectedTags());
    m_chipArea->setChips(chips);
    m_chipArea->setVisible(!chips.isEmpty());
    applyLayout();
    // The model of the other mode is left with its last frame; syncOverlay therefore checks the
    // mode and the page before it trusts a row of the phrase model.
    if (images) {
        applyImageFrame();
    } else {
        applyPhraseFrame();
    }

    // A non-empty text wins over the mode: with text the page is 2 in both modes, without it 0 for
    // phrases or 1 for images.
    const int page = !m_frame.emptyText.isEmpty() ? emptyPage : (images ? imagePage : phrasePage);
    QPalette palette = m_emptyLabel->palette();
    palette.setColor(QPalette::WindowText, AppTheme::color(theme.scheme.onSurfaceVariant));
    m_emptyLabel->setPalette(palette);
    m_emptyLabel->setText(m_frame.emptyText);
    m_countLabel->setPalette(palette);
    m_countLabel->setText(m_frame.countText);
    if (page != m_pages->currentIndex()) {
        // True when exactly one side is the empty page. Going from 0 to 2 gives false != true and
        // fades; going from 0 to 1 gives false != false and switches at once.
        const bool crossFade = (page == emptyPage) != (m_pages->currentIndex() == emptyPage);
        m_pages->setCurrentIndex(page);
        if (crossFade && m_state->hasEntered()) {
            // Between the grid and the text: the new one fades in over the screen's background, growing from 0.98.
            auto *fade = new FadeScaleEffect(emptySwitchStartScale, m_pages->currentWidget());
            m_pages->currentWidget()->setGraphicsEffect(fade);
            // The handlers of an earlier switch captured that switch's effect and page. They are
            // dropped before the restart, so that the animation drives the new effect and does not
            // reach a deleted one.
            m_emptySwitch.disconnect(this);
            QWidget *target = m_pages->currentWidget();
            connect(&m_emptySwitch, &QVariantAnimation::valueChanged, this, [fade](const QVariant &value) {
                fade->setProgress(value.toReal());
            });
            // Removing the effect deletes it, and the page then paints directly again instead of
            // through an off-screen picture.
            connect(&m_emptySwitch, &QVariantAnimation::finished, this, [target] { target->setGraphicsEffect(nullptr); });
            m_emptySwitch.stop();
            m_emptySwitch.start();
        }
    }
    placeFloatingButtons();
    syncOverlay();
    m_applying = false;
}

// Joins three sources for the model: the list and paging from m_frame, the usage bounds and tags
// from m_state, and the text scale and padding from m_settings. rebuildNow must have brought all
// three up to date.
void HomeScreen::applyPhraseFrame()
{
    PhraseGridModel::Frame frame;
    frame.phrases = m_frame.phrases;
    frame.visibleCount = m_frame.visibleCount;
    frame.listKey = m_frame.listKey;
    frame.maxUsageCount = m_state->maxUsageCount();
    frame.minPositiveUsageCount = m_state->minPositiveUsageCount();
    frame.tagsById = m_state->tagsById();
    frame.textScale = m_settings.cardTextScale;
    frame.padding = HomeLayoutMetrics(m_settings.density).cardPadding();
    m_phraseModel->setFrame(std::move(frame));
}

// Both comparisons below are against the frame the model still holds, so setFrame has to stay at
// the end. They compare the shared lists as pointers: a new list object counts as a change even if
// its cards are equal.
void HomeScreen::applyImageFrame()
{
    ImageGridModel::Frame frame;
    frame.images = m_frame.images;
    frame.visibleCount = m_frame.visibleCount;
    frame.listKey = m_frame.listKey;
    frame.filtersById = m_state->imageFiltersById();
    // A replaced file gets a new name; the previews of the old one are of no use any more.
    if (frame.images != m_imageModel->frame().images) {
        // The map is built anew, so images no longer listed drop out of it. If an id had one.png
        // and now has two.png, the previews of one.png are evicted and two.png is remembered.
        QHash<QString, QString> paths;
        paths.reserve(m_state->sortedImages()->size());
        for (const ImageCard &image : *m_state->sortedImages()) {
            // An id seen for the first time gives an empty string here, and nothing is evicted for
            // it.
            const QString before = m_imagePaths.value(image.id());
            if (!before.isEmpty() && before != image.imagePath()) {
                m_previews.evict(before);
            }
            paths.insert(image.id(), image.imagePath());
        }
        m_imagePaths = std::move(paths);
    }
    // A card that has left the filtered list enters again when it comes back.
    if (frame.images && frame.images != m_imageModel->frame().images && m_imageAnimations->hasAppeared()) {
        // The ids come from the whole filtered list and not just its first visibleCount cards, so
        // a card that paging has cut off still counts as listed.
        QSet<QString> listed;
        listed.reserve(frame.images->size());
        for (const ImageCard &image : *frame.images) {
            listed.insert(image.id());
        }
        m_imageAnimations->keepAppeared(listed);
    }
    m_imageModel->setFrame(std::move(frame));
}

// Called on resize, on show, after a frame and on a stored change of the mode, because the two
// buttons lie outside any layout and must be placed by hand.
void HomeScreen::placeFloatingButtons()
{
    const HomeViewMode mode = storedViewMode();
    m_addButton->setToolTip(mode == HomeViewMode::images ? QStringLiteral("Добавить изображение (Ctrl+N)")
                                                         : QStringLiteral("Добавить фразу (Ctrl+N)"));
    m_scrollTopButton->setPresent(m_state->scrollTop().showScrollToTop(), m_state->hasEntered());
    // In a screen 1000 wide and 700 high, with buttons of 56 and 40, "+" goes to x 928 and y 628.
    // The smaller one goes to x 984 - 28 - 20 = 936, which centres both on 956, and to y 628 - 12
    // - 40 = 576. "+" has to move first, since the second position uses its y.
    const int right = width() - floatingMargin;
    const int bottom = height() - floatingMargin;
    m_addButton->move(right - m_addButton->width(), bottom - m_addButton->height());
    m_scrollTopButton->move(right - m_addButton->width() / 2 - m_scrollTopButton->width() / 2,
                            m_addButton->y() - floatingGap - m_scrollTopButton->height());
    // The buttons are siblings of m_content and would be covered by it if they stood lower in the
    // stacking order.
    m_addButton->raise();
    m_scrollTopButton->raise();
}

HomeViewMode HomeScreen::storedViewMode() const
{
    // The floating buttons and the scroll handling follow the store at once, not the last rebuild.
    return SettingsReader(*m_services.settings()).homeViewMode();
}

// Places the content at full size, shifted down while the entrance has not ended. At a height of
// 800 the shift starts at 800 * 0.02 = 16, is 8 at progress 0.5 and ends at 0.
void HomeScreen::placeContent()
{
    qreal offset = 0;
    if (!m_state->hasEntered() || m_entrance.state() == QAbstractAnimation::Running) {
        // An animation without a current value counts as progress 0, which keeps the content at
        // its lowest place.
        const qreal progress = m_entrance.currentValue().isValid() ? m_entrance.currentValue().toReal() : 0.0;
        offset = height() * entranceSlide * (1.0 - progress);
    }
    m_content->setGeometry(0, int(std::round(offset)), width(), height());
}

void HomeScreen::startEntrance()
{
    m_entranceStarted = true;
    m_entrance.start();
}

void HomeScreen::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // A new theme arrives as a new palette; the shadow colour of the hover and the texts follow it.
    if (event->type() == QEvent::PaletteChange) {
        m_phraseAnimations->setHoverLook(cardHoverLook(ThemeScope::of(this).scheme));
        m_imageAnimations->setHoverLook(cardHoverLook(ThemeScope::of(this).scheme));
        // A palette change that arrives while a frame is being applied must not start applyFrame a
        // second time inside itself.
        if (!m_applying) {
            applyFrame();
        }
    }
}

void HomeScreen::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The limit follows the height and is cut to whole pixels: 900 gives 300, 800 gives 266.
    m_chipArea->setHeightLimit(int(height() * chipAreaShare));
    placeContent();
    placeFloatingButtons();
}

void HomeScreen::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    placeContent();
    placeFloatingButtons();
}

// The chips on screen were built for the last applied frame, so its mode decides which selection
// changes; the stored mode may already be the other one, and an id would then go to the wrong kind
// of filter.
void HomeScreen::handleChip(const FilterChip &chip)
{
    const bool images = m_frame.viewMode == HomeViewMode::images;
    if (chip.kind == FilterChip::Kind::all) {
        images ? m_state->clearImageFilterSelection() : m_state->clearTagSelection();
    } else {
        images ? m_state->toggleImageFilter(chip.id) : m_state->toggleTag(chip.id);
    }
}

// Reports a grid's position and the extent left after it to the state. Scrolls made by applyFrame
// are dropped, because new content can move the bar without anyone scrolling.
void HomeScreen::handleScroll(bool fromImageGrid)
{
    if (m_applying) {
        return;
    }
    CardGridView *grid = fromImageGrid ? m_imageGrid : m_phraseGrid;
    HomeScrollEvent event;
    event.fromImageGrid = fromImageGrid;
    event.offset = grid->verticalScrollBar()->value();
    event.extentAfter = grid->extentAfter();
    m_state->handleScrollNotification(event, storedViewMode());
}

// Does nothing when the state names no scrolled grid or the bar is already at the top.
void HomeScreen::scrollToTop()
{
    const std::optional<HomeViewMode> scrolled = m_state->scrollTop().scrolledGrid();
    if (!scrolled) {
        return;
    }
    QScrollBar *bar = (*scrolled == HomeViewMode::images ? m_imageGrid : m_phraseGrid)->scrollPosition();
    if (bar->value() <= 0) {
        return;
    }
    // The animation belongs to the bar and deletes itself when it stops, so no member has to keep
    // it.
    auto *animation = new QPropertyAnimation(bar, "value", bar);
    animation->setDuration(scrollToTopMs);
    animation->setEasingCurve(QEasingCurve::OutCubic);
    animation->setStartValue(bar->value());
    animation->setEndValue(0);
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

void HomeScreen::handlePhraseClick(const QModelIndex &index, const QPoint &pointInTile)
{
    if (!index.isValid()) {
        return;
    }
    // The phrase is held as a local value, so it stays valid if a receiver of the signals below
    // causes the model's frame to be replaced.
    const Phrase phrase = m_phraseModel->phraseAt(index.row());
    switch (m_phraseDelegate->buttonAt(index, pointInTile)) {
    case PhraseCardDelegate::Button::copy: copyPhrase(phrase); break;
    case PhraseCardDelegate::Button::edit: Q_EMIT editPhraseRequested(phrase); break;
    case PhraseCardDelegate::Button::remove: Q_EMIT deletePhraseRequested(phrase); break;
    case PhraseCardDelegate::Button::none: break;
    }
}

// Uses the stored mode, as the tooltip of the button does, so the two agree even before a queued
// rebuild has run.
void HomeScreen::requestAdd()
{
    if (storedViewMode() == HomeViewMode::images) {
        Q_EMIT addImageRequested();
    } else {
        Q_EMIT addPhraseRequested();
    }
}

// The index's own model tells which grid the card is in; an index of another model is ignored.
// Copying a phrase is done here, whereas the other actions leave as signals.
void HomeScreen::runCardAction(const QModelIndex &index, CardAction action)
{
    if (!index.isValid()) {
        return;
    }
    if (index.model() == m_phraseModel) {
        const Phrase phrase = m_phraseModel->phraseAt(index.row());
        switch (action) {
        case CardAction::copy: copyPhrase(phrase); break;
        case CardAction::edit: Q_EMIT editPhraseRequested(phrase); break;
        case CardAction::remove: Q_EMIT deletePhraseRequested(phrase); break;
        }
    } else if (index.model() == m_imageModel) {
        const ImageCard image = m_imageModel->imageAt(index.row());
        switch (action) {
        case CardAction::copy: Q_EMIT imageCopyRequested(image); break;
        case CardAction::edit: Q_EMIT editImageRequested(image); break;
        case CardAction::remove: Q_EMIT deleteImageRequested(image); break;
        }
    }
}

// The usage question is asked only after a successful copy: a failure shows its message and
// returns before the overlay id is set. The log gets the phrase's id and length, not its text.
void HomeScreen::copyPhrase(const Phrase &phrase)
{
    if (!ClipboardWriter::writeText(phrase.text())) {
        AppLogger::warn(LogChannel::ui, QStringLiteral("copy phrase failed id=") + phrase.id(),
                        QStringLiteral("the clipboard did not take the text"));
        m_services.notifications().showAuto(PhraseCardRules::copyFailedMessage());
        return;
    }
    m_services.notifications().showAuto(PhraseCardRules::copySnackMessage(phrase.text()));
    AppLogger::info(LogChannel::ui, QStringLiteral("copy phrase id=") + phrase.id() + QStringLiteral(" length=") +
                                        QString::number(phrase.text().size()));
    // Setting the id is enough to bring up the overlay, since its change signal runs syncOverlay.
    m_activeOverlay->set(phrase.id());
}

// The phrase is looked up and copied before the overlay closes. If it is no longer in the model
// the row is negative: the overlay still closes, but no use is reported.
void HomeScreen::countUsage(const QString &id)
{
    AppLogger::debug(LogChannel::ui, QStringLiteral("usage overlay confirmed id=") + id);
    const int row = m_phraseModel->rowOf(id);
    const std::optional<Phrase> phrase = row >= 0 ? std::optional<Phrase>(m_phraseModel->phraseAt(row)) : std::nullopt;
    // Closed before the use is handed on, so that it closes however the count goes.
    m_activeOverlay->clearIf(id);
    if (phrase) {
        Q_EMIT usageConfirmed(*phrase);
    }
}

void HomeScreen::dismissOverlay(const QString &id)
{
    // An id that is no longer the active one is ignored, so a late or repeated dismissal neither
    // logs nor closes the question of another card.
    if (!m_activeOverlay->isActive(id)) {
        return;
    }
    AppLogger::debug(LogChannel::ui, QStringLiteral("usage overlay dismissed id=") + id);
    m_activeOverlay->clearIf(id);
}

// Brings the overlay in line with the active id, the shown page and the tile's place. It may be
// called at any time after a change: no active id closes the overlay, an active card that is not
// in view hides it, and a card in view gets it placed over its tile.
void HomeScreen::syncOverlay()
{
    const std::optional<QString> &active = m_activeOverlay->id();
    const bool phrasesShown = m_frame.viewMode == HomeViewMode::phrases && m_pages->currentIndex() == phrasePage;
    const int row = active && phrasesShown ? m_phraseModel->rowOf(*active) : -1;
    if (row < 0) {
        // A card paged or filtered out keeps its overlay for when it returns.
        if (!active) {
            m_overlay->close();
        } else {
            m_overlay->hide();
        }
        return;
    }
    const QModelIndex index = m_phraseModel->index(row);
    const QRect tile = m_phraseGrid->visualRect(index);
    // The card is in the list but scrolled out of the viewport. The id stays active, so scrolling
    // back shows the overlay again.
    if (!tile.intersects(m_phraseGrid->viewport()->rect())) {
        m_overlay->hide();
        return;
    }
    QImage picture;
    // The card is drawn again only if the overlay is hidden, belongs to another phrase or has
    // another size. In a plain scroll none of these holds, the picture stays null, and the overlay
    // is just moved.
    if (!m_overlay->isVisible() || m_overlay->phraseId() != *active || m_overlay->size() != tile.size()) {
        const qreal ratio = devicePixelRatioF();
        // The image is made in device pixels: a tile of 300 by 160 at a ratio of 1.5 needs 450 by
        // 240. With the ratio set on the image, the painter still works in the tile's own
        // coordinates.
        picture = QImage(tile.size() * ratio, QImage::Format_ARGB32_Premultiplied);
        picture.setDevicePixelRatio(ratio);
        // A new QImage starts with undefined pixels, so it must be cleared before a card that may
        // not cover its corners is drawn on it.
        picture.fill(Qt::transparent);
        // The painter lives just to the end of this block, so it has finished with the picture
        // before open receives it.
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::Antialiasing);
        m_phraseDelegate->paintAtRest(&painter, QRectF(QPointF(0, 0), tile.size()), index);
    }
    if (picture.isNull()) {
        m_overlay->setGeometry(tile);
        return;
    }
    m_overlay->open(*active, tile, picture);
}

void HomeScreen::handleImageClick(const QModelIndex &index, const QPoint &pointInTile)
{
    if (!index.isValid()) {
        return;
    }
    const ImageCard image = m_imageModel->imageAt(index.row());
    // The delegate maps the point to a part of the card; a click that hits none of them does
    // nothing.
    switch (m_imageDelegate->partAt(index, pointInTile)) {
    case ImageCardDelegate::Part::preview: Q_EMIT imageCopyRequested(image); break;
    case ImageCardDelegate::Part::edit: Q_EMIT editImageRequested(image); break;
    case ImageCardDelegate::Part::remove: Q_EMIT deleteImageRequested(image); break;
    case ImageCardDelegate::Part::none: break;
    }
}

void HomeScreen::handleImageHold(const QModelIndex &index, const QPoint &pointInTile)
{
    // A hold counts on the picture alone, so holding one of the card's buttons does not open the
    // preview. The validity test comes first so that partAt is not asked about an invalid index.
    if (!index.isValid() || m_imageDelegate->partAt(index, pointInTile) != ImageCardDelegate::Part::preview) {
        return;
    }
    Q_EMIT imagePreviewRequested(m_imageModel->imageAt(index.row()));
}

} // namespace quorvel::ui
