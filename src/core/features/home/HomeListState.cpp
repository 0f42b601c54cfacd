/*
 * Turns the raw library lists, the settings, the typed query and the chip selections into one
 * frame of cards. rebuild() runs the stages in a fixed order: sync the caches, narrow by
 * selection, narrow by search, then derive the list key that drives paging. Input handlers change
 * state and emit rebuildRequested(); they build no frame themselves. Changes discovered during a
 * rebuild, such as stale selections or a scroll reset, wait for runAfterFrame() and then ask for
 * another rebuild. Search indexes are prepared on a worker after the first frame.
 */
#include "core/features/home/HomeListState.h"

#include "core/common/GuardedTask.h"
#include "core/features/home/HomeCountText.h"
#include "core/features/home/HomeEmptyState.h"
#include "core/features/home/HomeSorting.h"
#include "core/features/home/search/KeyboardLayout.h"
#include "core/features/home/search/SearchCacheKeys.h"
#include "core/features/home/search/SearchFilter.h"
#include "core/features/home/search/SearchText.h"

#include <QPointer>
#include <QTimer>
#include <algorithm>

namespace quorvel {

namespace {

// Builds the cache's index on the worker when it would have to be built from nothing, and hands it over. False when
// the state went away in the meantime, and with it the cache.
template <typename T, typename Access>
QCoro::Task<bool> prepareIndex(const BackgroundWorker &worker, const QPointer<HomeListState> &state,
                               SortedListCache<T, Access> &cache)
{
    if (!cache.needsFreshIndex()) {
        co_return true;
    }
    // Holding the shared pointer keeps this exact list alive while the worker reads it, even if
    // the cache is synced to another list meanwhile. The same pointer goes to adoptIndex(), so the
    // index arrives together with the list it was built from.
    const SharedList<T> list = cache.sorted();
    auto job = [list] { return SortedListCache<T, Access>::buildIndex(list); };
    std::shared_ptr<SearchIndex> index = co_await worker.run(std::move(job));
    // The cache is a member of the state, so its reference dangles once the state is destroyed.
    // This check has to come after the await and before the cache is touched.
    if (!state) {
        co_return false;
    }
    cache.adoptIndex(list, std::move(index));
    co_return true;
}

// The query part of the list key. The other layout's form usually follows from the normalised query, and the key is
// then the query alone. Only the keys that normalisation drops make it differ ("j" and "j[" are "о" and "ох"); the
// found list then changes while the query stays, and the key names the second form too, so that the grid starts on
// its first page as for any other new query.
QString listKeyQuery(const QString &query, const std::optional<QString> &otherLayoutQuery)
{
    // With the setting off there is no second form and the key is the query. With it on, "j" with
    // "о" still gives "j", while "j" with "ох" gives "j::ох". Switching the setting therefore
    // leaves the key of an ordinary query unchanged, and paging does not restart.
    if (!otherLayoutQuery || *otherLayoutQuery == otherLayoutSearchQuery(query)) {
        return query;
    }
    return query % QStringLiteral("::") % *otherLayoutQuery;
}

template <typename T> const SharedList<T> &emptyList()
{
    // One non-null list per type is shared by all frames, so readers can dereference it without a
    // null check.
    static const SharedList<T> empty = std::make_shared<const QList<T>>();
    return empty;
}

} // namespace

HomeListState::HomeListState(const QString &searchText, QObject *parent)
    : HomeListState(searchText, AfterFrameScheduler(), parent)
{
}

// An empty scheduler selects the zero timer below.
HomeListState::HomeListState(const QString &searchText, AfterFrameScheduler afterFrame, QObject *parent)
    : QObject(parent), m_afterFrame(std::move(afterFrame)), m_searchQuery(normalizeSearchText(searchText)),
      m_otherLayoutQuery(otherLayoutSearchQuery(searchText))
{
    if (!m_afterFrame) {
        // A zero timer fires once the events queued before it, the paint of the current frame among them, are done.
        m_afterFrame = [this](std::function<void()> callback) { QTimer::singleShot(0, this, std::move(callback)); };
    }
    // The flag is set before the signal so that a directly connected slot already sees
    // hasEntered() as true. Index preparation comes last, leaving the first frame free of that
    // work.
    runAfterFrame([this] {
        m_hasEntered = true;
        Q_EMIT rebuildRequested();
        runGuarded(prepareSearchIndexes(), QStringLiteral("search index preparation"));
    });
}

HomeListState::~HomeListState() = default;

// Callbacks capture a raw this, and a custom scheduler may hold them longer than the state lives.
// The QPointer check is what keeps a late call from reaching a destroyed object.
void HomeListState::runAfterFrame(std::function<void()> callback)
{
    // A screen closed before its frame was shown has nothing left to change.
    m_afterFrame([self = QPointer<HomeListState>(this), callback = std::move(callback)] {
        if (self) {
            callback();
        }
    });
}

HomeFrame HomeListState::rebuild(const HomeSettings &settings, const HomeLists &lists)
{
    // Syncing comes first because the later steps read the caches, not the lists passed in. The
    // clean-up of the tag selection in particular checks against the labels just synced.
    syncPhraseCache(lists.phrases, settings.autoResort);
    syncTagCache(lists.tags);
    pruneSelectionAfterFrame(m_tagSelection, m_tags, m_tagPruneScheduled);

    // The second form is kept current even while the setting is off, so switching it on takes
    // effect at the next rebuild without retyping.
    const std::optional<QString> otherLayout =
        settings.keyboardLayoutSearch ? std::optional<QString>(m_otherLayoutQuery) : std::nullopt;
    const QString keyQuery = listKeyQuery(m_searchQuery, otherLayout);

    HomeFrame frame;
    frame.viewMode = settings.viewMode;
    frame.phrases = emptyList<Phrase>();
    frame.images = emptyList<ImageCard>();
    if (settings.viewMode == HomeViewMode::phrases) {
        // The search receives the list already narrowed by tags, which is why its memo key has to
        // name the selected tags too.
        frame.phrases = filterBySearch(filterByTags(sortedPhrases()), m_searchQuery, otherLayout);
        frame.listKey = HomePaging::phraseListKey(m_tagSelection.ids(), keyQuery);
        // Needs the final filtered size, and may schedule a scroll reset when the key is new.
        frame.visibleCount = resolveVisibleCount(frame.listKey, frame.phrases->size());
        if (frame.phrases->isEmpty()) {
            frame.emptyText = HomeEmptyState::phrasesText(!sortedPhrases()->isEmpty(), !m_searchQuery.isEmpty());
        }
        // With 500 phrases of which 20 match a query, this passes 500, 20 and true.
        frame.countText = HomeCountText::text(HomeViewMode::phrases, sortedPhrases()->size(), frame.phrases->size(),
                                              !m_searchQuery.isEmpty() || !m_tagSelection.isEmpty());
        return frame;
    }

    // The image caches and the image filter selection are brought up to date only from here on, so
    // a rebuild in phrase mode leaves them as they were.
    syncImageFilterCache(lists.imageFilters);
    pruneSelectionAfterFrame(m_imageFilterSelection, m_imageFilters, m_imageFilterPruneScheduled);
    syncImageCache(lists.images);
    frame.images = filterImagesBySearch(filterImagesByFilters(sortedImages()), m_searchQuery, otherLayout);
    frame.listKey = HomePaging::imageListKey(m_imageFilterSelection.ids(), keyQuery);
    frame.visibleCount = resolveVisibleCount(frame.listKey, frame.images->size());
    if (frame.images->isEmpty()) {
        frame.emptyText = HomeEmptyState::imagesText(!sortedImages()->isEmpty(), !m_searchQuery.isEmpty(),
                                                     !m_imageFilterSelection.isEmpty());
    }
    frame.countText = HomeCountText::text(HomeViewMode::images, sortedImages()->size(), frame.images->size(),
                                          !m_searchQuery.isEmpty() || !m_imageFilterSelection.isEmpty());
    return frame;
}

QCoro::Task<void> HomeListState::prepareSearchIndexes()
{
    const QPointer<HomeListState> self(this);
    QCoro::Task<bool> phrases = prepareIndex(m_worker, self, m_phrases);
    // The phrase index is finished before the image job starts. A false result means this object
    // is gone, so m_worker and m_images must not be touched.
    if (co_await std::move(phrases)) {
        QCoro::Task<bool> images = prepareIndex(m_worker, self, m_images);
        co_await std::move(images);
    }
}

void HomeListState::handleSearchChanged(const QString &text)
{
    QString query = normalizeSearchText(text);
    QString otherLayout = otherLayoutSearchQuery(text);
    // "j" and "j[" normalise alike but are "о" and "ох" in the other layout.
    const bool queryChanged = query != m_searchQuery;
    if (!queryChanged && otherLayout == m_otherLayoutQuery) {
        return;
    }
    // Both forms are stored before either signal, so a slot that rebuilds at once sees a matching
    // pair.
    m_searchQuery = std::move(query);
    m_otherLayoutQuery = std::move(otherLayout);
    // Going from "j" to "j[" leaves the query at "j": searchQueryChanged stays silent, but a
    // rebuild is still requested because the other layout may now find different cards.
    if (queryChanged) {
        Q_EMIT searchQueryChanged(m_searchQuery);
    }
    Q_EMIT rebuildRequested();
}

void HomeListState::toggleIn(TagSelection &selection, const QString &id)
{
    selection.toggle(id);
    Q_EMIT rebuildRequested();
}

void HomeListState::clearIn(TagSelection &selection)
{
    // Clearing an empty selection changes nothing and costs no frame.
    if (selection.isEmpty()) {
        return;
    }
    selection.clear();
    Q_EMIT rebuildRequested();
}

void HomeListState::syncPhraseCache(const SharedList<Phrase> &phrases, bool autoResort)
{
    // The bounds depend on the phrases alone, so they are recomputed only when sync() reports a
    // change.
    if (m_phrases.sync(phrases, autoResort, &HomeSorting::sortedPhrases)) {
        updateUsageBounds();
    }
}

// Starts from zero so that the bounds can also shrink. In the minimum, 0 doubles as "none found
// yet": counts 0, 5, 2 leave it at 0, then 5, then 2, with a maximum of 5.
void HomeListState::updateUsageBounds()
{
    m_maxUsageCount = 0;
    m_minPositiveUsageCount = 0;
    for (const Phrase &phrase : *sortedPhrases()) {
        const qint64 count = phrase.usageCount();
        m_maxUsageCount = std::max(m_maxUsageCount, count);
        if (count >= 1 && (m_minPositiveUsageCount == 0 || count < m_minPositiveUsageCount)) {
            m_minPositiveUsageCount = count;
        }
    }
}

void HomeListState::syncTagCache(const SharedList<Tag> &tags)
{
    m_tags.sync(tags);
}

void HomeListState::syncImageCache(const SharedList<ImageCard> &images)
{
    // Images have one order only.
    m_images.sync(images, false, [](const QList<ImageCard> &list, bool) { return HomeSorting::sortedImages(list); });
}

void HomeListState::syncImageFilterCache(const SharedList<ImageFilter> &filters)
{
    m_imageFilters.sync(filters);
}

// Drops selected ids whose label no longer exists, without disturbing the frame under
// construction. The flag allows one pending check per selection, however many rebuilds run before
// it fires. The three references are captured for later use, so they must refer to members of this
// object.
template <typename Label>
void HomeListState::pruneSelectionAfterFrame(TagSelection &selection, const LabelListCache<Label> &labels,
                                             bool &scheduled)
{
    const auto exists = [&labels](const QString &id) { return labels.contains(id); };
    if (scheduled || selection.retainedWhere(exists).size() == selection.size()) {
        return;
    }
    scheduled = true;
    // The frame being built filters with the selection as it is. Once it is shown, the selection is checked again
    // against the labels then known, so that a chip toggled or a label restored in between is not overwritten.
    runAfterFrame([this, &selection, &labels, &scheduled] {
        // Cleared before the signal, so that a rebuild run directly from it can schedule a new
        // check.
        scheduled = false;
        TagSelection kept = selection.retainedWhere([&labels](const QString &id) { return labels.contains(id); });
        // If {a, b} lost b, one id is kept out of two and the selection is replaced. If b came
        // back in time, the sizes match and no frame is requested.
        if (kept.size() < selection.size()) {
            selection = std::move(kept);
            Q_EMIT rebuildRequested();
        }
    });
}

SharedList<Phrase> HomeListState::filterByTags(const SharedList<Phrase> &phrases)
{
    // The explicit reference return type matters: a lambda otherwise returns by value and would
    // copy the id list for each phrase.
    return m_phrasesByTags.filter(phrases, m_tagSelection,
                                  [](const Phrase &phrase) -> const QStringList & { return phrase.tagIds(); });
}

SharedList<ImageCard> HomeListState::filterImagesByFilters(const SharedList<ImageCard> &images)
{
    return m_imagesByFilters.filter(images, m_imageFilterSelection,
                                    [](const ImageCard &image) -> const QStringList & { return image.filterIds(); });
}

SharedList<Phrase> HomeListState::filterBySearch(const SharedList<Phrase> &phrases, const QString &query,
                                                 const std::optional<QString> &otherLayoutQuery)
{
    if (query.isEmpty()) {
        return phrases;
    }
    // The key must name everything the result depends on, or the memo could return a list for
    // other inputs. It takes the optional itself, since value_or() below makes an absent form and
    // an empty one look alike.
    const QString key = buildPhraseSearchCacheKey(m_phrases.order(), query, m_phrases.version(), m_tagSelection.ids(),
                                                  otherLayoutQuery);
    // The namespace is spelled out because the member of the same name hides the free function.
    return quorvel::filterBySearch(phrases, query, otherLayoutQuery.value_or(QString()), key, m_phraseSearchMemo,
                                   m_phrases.index(), m_distances, PhraseSearchAccess{});
}

SharedList<ImageCard> HomeListState::filterImagesBySearch(const SharedList<ImageCard> &images, const QString &query,
                                                          const std::optional<QString> &otherLayoutQuery)
{
    if (query.isEmpty()) {
        return images;
    }
    const QString key =
        buildImageSearchCacheKey(m_images.version(), query, m_imageFilterSelection.ids(), otherLayoutQuery);
    // The distance cache is shared with the phrase search, while the result memo and the index are
    // separate.
    return quorvel::filterBySearch(images, query, otherLayoutQuery.value_or(QString()), key, m_imageSearchMemo,
                                   m_images.index(), m_distances, ImageCardSearchAccess{});
}

qsizetype HomeListState::resolveVisibleCount(const QString &key, qsizetype total)
{
    const HomePaging::Resolution resolution = m_paging.resolveVisibleCount(key, total);
    if (resolution.keyChanged) {
        scheduleScrollTopReset();
    }
    return resolution.visibleCount;
}

QList<Tag> HomeListState::tagsOf(const Phrase &phrase) const
{
    QList<Tag> tags;
    for (const QString &id : phrase.tagIds()) {
        // Ids can outlive their tag, in which case find() gives null.
        if (const Tag *tag = m_tags.find(id)) {
            tags.append(*tag);
        }
    }
    return tags;
}

QString HomeListState::normalizedPhraseText(const Phrase &phrase) const
{
    // Reads through the same index and accessor that the phrase search is given.
    return m_phrases.index().normalizedTextOf(phrase, PhraseSearchAccess{});
}

QStringList HomeListState::normalizedPhraseTokens(const Phrase &phrase) const
{
    return m_phrases.index().wordsOf(phrase, PhraseSearchAccess{});
}

QString HomeListState::normalizedImageText(const ImageCard &image) const
{
    return m_images.index().normalizedTextOf(image, ImageCardSearchAccess{});
}

QStringList HomeListState::normalizedImageTokens(const ImageCard &image) const
{
    return m_images.index().wordsOf(image, ImageCardSearchAccess{});
}

bool HomeListState::handleScrollNotification(const HomeScrollEvent &event, HomeViewMode storedMode)
{
    const bool imageMode = storedMode == HomeViewMode::images;
    // Drops nested and horizontal scrolls, and those of the grid not in use: an image grid event
    // arriving in phrase mode would otherwise grow the wrong list.
    if (event.depth != 0 || event.orientation != Qt::Vertical || event.fromImageGrid != imageMode) {
        return false;
    }
    m_scrollTop.rememberScrolledGrid(storedMode);
    const bool buttonChanged =
        m_scrollTop.updateVisibility(event.offset, ScrollTopState::thresholdFor(event.fromImageGrid));
    // Evaluated before the condition, because a short-circuited || would skip the growth whenever
    // the button changed. Both changes share one rebuild.
    const bool grown = m_paging.growNearEnd(event.extentAfter);
    if (buttonChanged || grown) {
        Q_EMIT rebuildRequested();
    }
    return false;
}

void HomeListState::updateScrollToTopVisibility(double offset, double threshold)
{
    if (m_scrollTop.updateVisibility(offset, threshold)) {
        Q_EMIT rebuildRequested();
    }
}

void HomeListState::scheduleScrollTopReset()
{
    if (!m_scrollTop.scheduleReset()) {
        return;
    }
    // The rebuild requested here resolves an unchanged key, so it does not schedule another reset
    // by itself.
    runAfterFrame([this] {
        if (m_scrollTop.runReset()) {
            Q_EMIT rebuildRequested();
        }
    });
}

} // namespace quorvel
