#pragma once

#include "core/common/BackgroundWorker.h"
#include "core/features/home/HomePaging.h"
#include "core/features/home/HomeSettings.h"
#include "core/features/home/LabelListCache.h"
#include "core/features/home/ScrollTopState.h"
#include "core/features/home/SelectionFilterMemo.h"
#include "core/features/home/SortedListCache.h"
#include "core/features/home/TagSelection.h"
#include "core/features/home/search/HomeSearchAccess.h"
#include "core/features/home/search/LevenshteinCache.h"
#include "core/features/home/search/SearchResultMemo.h"
#include "core/features/images/domain/ImageCard.h"
#include "core/features/images/domain/ImageFilter.h"
#include "core/features/phrases/domain/Phrase.h"
#include "core/features/phrases/domain/Tag.h"

#include <QObject>
#include <functional>
#include <optional>

namespace quorvel {

// The lists the repositories' views hand over; each list object is one state of its store.
struct HomeLists
{
    SharedList<Phrase> phrases;
    SharedList<Tag> tags;
    // Read only in the image mode.
    SharedList<ImageCard> images;
    SharedList<ImageFilter> imageFilters;
};

// What one rebuild shows. Only the list of the mode shown is filled; the other is empty.
struct HomeFrame
{
    HomeViewMode viewMode = HomeViewMode::phrases;
    // The whole filtered list; the grid builds its first visibleCount items.
    SharedList<Phrase> phrases;
    SharedList<ImageCard> images;
    QString listKey;
    qsizetype visibleCount = 0;
    // Shown instead of the grid when the filtered list is empty; empty otherwise.
    QString emptyText;
    // The size of the library shown and, while a query or a selection narrows it, of the filtered list.
    QString countText;
};

// A scroll of one of the grids, as the screen passes it on.
struct HomeScrollEvent
{
    bool fromImageGrid = false;
    // 0 for the grid itself; nested scrollables report more.
    int depth = 0;
    Qt::Orientation orientation = Qt::Vertical;
    double offset = 0;
    // Pixels of content below the viewport.
    double extentAfter = 0;
};

// The state behind the main screen, free of widgets: it turns the lists of the repositories, the settings, the
// query and the chip selection into the cards to show. Sorting and normalising happen only when a list object or
// the order changes, the search result is remembered, and at most one more page of cards is built per scroll step.
//
// Changes that need a new frame (query, selection, paging, the scroll-to-top button) are announced through
// rebuildRequested(). Some of them happen "after the frame": the frame being built still shows the old state, and
// the change follows once it is on screen; the scheduler for that is a seam, a zero timer by default.
class HomeListState : public QObject
{
    Q_OBJECT

public:
    // Runs the callback once the frame being built has been shown.
    using AfterFrameScheduler = std::function<void(std::function<void()>)>;

    explicit HomeListState(const QString &searchText, QObject *parent = nullptr);
    HomeListState(const QString &searchText, AfterFrameScheduler afterFrame, QObject *parent = nullptr);
    ~HomeListState() override;

    HomeListState(const HomeListState &) = delete;
    HomeListState &operator=(const HomeListState &) = delete;

    // The whole pipeline of one frame, in order: the phrase and tag caches and the tag selection's clean-up in both
    // modes; then, for the mode shown, the selection filter, the search, the list key and the paging.
    HomeFrame rebuild(const HomeSettings &settings, const HomeLists &lists);

    // The search text arrives raw and is kept normalised, together with its form in the other keyboard layout,
    // which has to be made from the raw text; an edit that leaves both normalised forms as they were changes
    // nothing.
    void handleSearchChanged(const QString &text);
    const QString &searchQuery() const { return m_searchQuery; }
    // Empty when the other layout adds nothing (see otherLayoutSearchQuery).
    const QString &otherLayoutQuery() const { return m_otherLayoutQuery; }

    const TagSelection &selectedTags() const { return m_tagSelection; }
    const TagSelection &selectedImageFilters() const { return m_imageFilterSelection; }
    // Ids and the marker alike.
    void toggleTag(const QString &id) { toggleIn(m_tagSelection, id); }
    void clearTagSelection() { clearIn(m_tagSelection); }
    void toggleImageFilter(const QString &id) { toggleIn(m_imageFilterSelection, id); }
    void clearImageFilterSelection() { clearIn(m_imageFilterSelection); }

    // The steps of rebuild().
    void syncPhraseCache(const SharedList<Phrase> &phrases, bool autoResort);
    void syncTagCache(const SharedList<Tag> &tags);
    void syncImageCache(const SharedList<ImageCard> &images);
    void syncImageFilterCache(const SharedList<ImageFilter> &filters);
    SharedList<Phrase> filterByTags(const SharedList<Phrase> &phrases);
    SharedList<ImageCard> filterImagesByFilters(const SharedList<ImageCard> &images);
    // otherLayoutQuery is absent when the search takes the layout as typed; otherwise it is the second form tried
    // (empty for none). It enters the memo key either way.
    SharedList<Phrase> filterBySearch(const SharedList<Phrase> &phrases, const QString &query,
                                      const std::optional<QString> &otherLayoutQuery = std::nullopt);
    SharedList<ImageCard> filterImagesBySearch(const SharedList<ImageCard> &images, const QString &query,
                                               const std::optional<QString> &otherLayoutQuery = std::nullopt);
    // How many cards of the list under `key` to build; a new key starts at the first page and resets the scroll.
    qsizetype resolveVisibleCount(const QString &key, qsizetype total);

    const SharedList<Phrase> &sortedPhrases() const { return m_phrases.sorted(); }
    qint64 phraseCacheVersion() const { return m_phrases.version(); }
    // The largest use count, 0 without phrases; the smallest count of at least 1, 0 when nothing was used.
    qint64 maxUsageCount() const { return m_maxUsageCount; }
    qint64 minPositiveUsageCount() const { return m_minPositiveUsageCount; }
    const SharedList<Tag> &sortedTags() const { return m_tags.sorted(); }
    const QHash<QString, Tag> &tagsById() const { return m_tags.byId(); }
    // The phrase's tags in the phrase's own order; ids that name no tag are left out.
    QList<Tag> tagsOf(const Phrase &phrase) const;
    const SharedList<ImageCard> &sortedImages() const { return m_images.sorted(); }
    qint64 imageCacheVersion() const { return m_images.version(); }
    const SharedList<ImageFilter> &sortedImageFilters() const { return m_imageFilters.sorted(); }
    const QHash<QString, ImageFilter> &imageFiltersById() const { return m_imageFilters.byId(); }

    QString normalizedPhraseText(const Phrase &phrase) const;
    QStringList normalizedPhraseTokens(const Phrase &phrase) const;
    QString normalizedImageText(const ImageCard &image) const;
    QStringList normalizedImageTokens(const ImageCard &image) const;

    const HomePaging &paging() const { return m_paging; }
    const ScrollTopState &scrollTop() const { return m_scrollTop; }
    // Follows the grid of the mode now stored: remembers it, shows or hides the scroll-to-top button and
    // builds the next page near the end. Always false, so that the notification travels on.
    bool handleScrollNotification(const HomeScrollEvent &event, HomeViewMode storedMode);
    void updateScrollToTopVisibility(double offset, double threshold);
    // After the frame, hides the button and forgets the grid; several calls before then reset once.
    void scheduleScrollTopReset();

    // False until the first frame has been shown.
    bool hasEntered() const { return m_hasEntered; }

Q_SIGNALS:
    void rebuildRequested();
    void searchQueryChanged(const QString &query);

private:
    void toggleIn(TagSelection &selection, const QString &id);
    void clearIn(TagSelection &selection);
    void runAfterFrame(std::function<void()> callback);
    template <typename Label>
    void pruneSelectionAfterFrame(TagSelection &selection, const LabelListCache<Label> &labels, bool &scheduled);
    void updateUsageBounds();
    // Builds, on a worker, the search indexes that the first query would otherwise build on the UI thread.
    QCoro::Task<void> prepareSearchIndexes();

    AfterFrameScheduler m_afterFrame;
    BackgroundWorker m_worker;
    QString m_searchQuery;
    QString m_otherLayoutQuery;
    bool m_hasEntered = false;

    TagSelection m_tagSelection = TagSelection::forTags();
    TagSelection m_imageFilterSelection = TagSelection::forImageFilters();
    bool m_tagPruneScheduled = false;
    bool m_imageFilterPruneScheduled = false;

    SortedListCache<Phrase, PhraseSearchAccess> m_phrases{true};
    SortedListCache<ImageCard, ImageCardSearchAccess> m_images{false};
    LabelListCache<Tag> m_tags;
    LabelListCache<ImageFilter> m_imageFilters;
    qint64 m_maxUsageCount = 0;
    qint64 m_minPositiveUsageCount = 0;

    SelectionFilterMemo<Phrase> m_phrasesByTags;
    SelectionFilterMemo<ImageCard> m_imagesByFilters;
    SearchResultMemo<Phrase> m_phraseSearchMemo;
    SearchResultMemo<ImageCard> m_imageSearchMemo;
    LevenshteinCache m_distances;

    HomePaging m_paging;
    ScrollTopState m_scrollTop;
};

} // namespace quorvel
