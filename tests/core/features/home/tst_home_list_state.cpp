/*
 * Drives HomeListState from the library lists to the frame that the home grid shows: the lists are
 * cached sorted and normalised, a tag or image filter selection narrows them, the search narrows
 * the rest, and paging limits how many cards are built. rebuild() takes this whole path and
 * returns a HomeFrame. Phrase and image lists are compared as objects, not by content, so a test
 * must reuse a list to mean "unchanged". Work that waits for a shown frame goes to the scheduler
 * given to the constructor: FrameQueue holds it until finishFrame(), while [](auto) {} drops it.
 */
#include "HomeFixtures.h"
#include "core/common/QuantityText.h"
#include "core/features/home/FilterChipRow.h"
#include "core/features/home/HomeCountText.h"
#include "core/features/home/HomeListState.h"
#include "core/features/home/HomeSorting.h"

#include <QSignalSpy>
#include <QTest>

using namespace quorvel;
using namespace quorvel::test::home;

namespace {

// Leaves keyboardLayoutSearch at the default of HomeSettings. punctuationKeyNarrowsTheOtherLayout
// relies on that default being on: it rebuilds with plain phraseMode(false) and expects "j" to
// find texts with "о".
HomeSettings phraseMode(bool autoResort = true)
{
    HomeSettings settings;
    settings.autoResort = autoResort;
    settings.viewMode = HomeViewMode::phrases;
    return settings;
}

// Takes no autoResort, since syncImageCache knows a single order for images.
HomeSettings imageMode()
{
    HomeSettings settings;
    settings.viewMode = HomeViewMode::images;
    return settings;
}

// Works on its own copy of the settings, so it can wrap either mode:
// withLayoutSearch(phraseMode(false), true).
HomeSettings withLayoutSearch(HomeSettings settings, bool on)
{
    settings.keyboardLayoutSearch = on;
    return settings;
}

// Phrases in both languages, for searches typed in the wrong layout; the ids name the texts.
const SharedList<Phrase> &bilingualPhrases()
{
    // Built once and shared by the calls, so two rebuilds get the same list object and a
    // remembered search result could be reused; layoutSettingChangesTheResult depends on that. The
    // uses are 0 and the dates fall from 6 to 1, so both sort orders keep the order written here.
    static const SharedList<Phrase> list = phrases({{"privet", 0, 6, 6, {}, "Привет, мир!"},
                                                    {"hello", 0, 5, 5, {}, "Hello world"},
                                                    {"khleb", 0, 4, 4, {}, "Купить хлеб"},
                                                    {"okhota", 0, 3, 3, {}, "Охота на уток"},
                                                    {"zakaz", 0, 2, 2, {}, "Заказ 42 готов"},
                                                    {"utro", 0, 1, 1, {}, "Доброе утро"}});
    return list;
}

// "usage/updated/created" per phrase; the ids are the positions.
SharedList<Phrase> phrasesFromRows(const QStringList &rows)
{
    QList<Phrase> list;
    for (const QString &row : rows) {
        // The fields are read by position and at() needs three of them, so a row must have both
        // slashes. The constructor takes the creation time before the update time, hence field 2
        // before field 1: "1/9/0" is one use, updated at 9, created at 0. The size is read before
        // the append, so the ids start at 0.
        const QStringList fields = row.split(u'/');
        list.append(Phrase(QString::number(list.size()), QString(), fields.at(0).toLongLong(), 0, {}, {},
                           at(fields.at(2).toLongLong()), at(fields.at(1).toLongLong())));
    }
    return shared(std::move(list));
}

// "id/name/colour" per tag.
SharedList<Tag> tagsFromRows(const QStringList &rows)
{
    QList<Tag> list;
    for (const QString &row : rows) {
        const QStringList fields = row.split(u'/');
        // The colour is parsed as a decimal number. Both dates stay at 0, so two rows can differ
        // just in id, name and colour, the parts that tagSignature varies.
        list.append(Tag(fields.at(0), fields.at(1), fields.at(2).toUInt(), at(0), at(0)));
    }
    return shared(std::move(list));
}

SharedList<Phrase> numberedPhrases(int count, const char *text)
{
    QList<Phrase> list;
    for (int i = 0; i < count; ++i) {
        // Both dates rise with i, so no two phrases tie and either sort order runs from the
        // highest number down to 0.
        list.append(Phrase(QString::number(i), u(text) + QString::number(i), 0, 0, {}, {}, at(i), at(i)));
    }
    return shared(std::move(list));
}

// Phrases and tags that the selection tests share: every combination of no tag, one tag, two tags, and a tag id
// that names no tag.
struct TaggedLibrary
{
    // The dates fall from 5 to 1 and nothing is used, so either sort order gives none, one, two,
    // both, unknown; an expected result is this list with entries left out. The texts cross the
    // tags: "кот" and "пес" both occur with t1 and with t2, so a test can tell the selection's
    // work from the search's.
    SharedList<Tag> tags = shared<Tag>({makeTag("t1", "one"), makeTag("t2", "two")});
    SharedList<Phrase> list = phrases({
        {"none", 0, 5, 5, {}, "кот"},
        {"one", 0, 4, 4, {u("t1")}, "кот и пес"},
        {"two", 0, 3, 3, {u("t2")}, "пес"},
        {"both", 0, 2, 2, {u("t2"), u("t1")}, "кот"},
        {"unknown", 0, 1, 1, {u("gone")}, "кот"},
    });
    // Hands out the same list objects on repeated calls, so a second rebuild counts as unchanged
    // input. The image lists stay null, which rebuild() has to accept.
    HomeLists lists() const { return {list, tags, {}, {}}; }
};

} // namespace

class TestHomeListState : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void phraseOrder_data()
    {
        QTest::addColumn<bool>("autoResort");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QStringList>("expected");
        // The uses are 3, 0 and 1 for the ids "0", "1" and "2", so ascending by use gives 1, 2, 0.
        // The count sorts upwards, while the dates sort downwards.
        QTest::newRow("least used first") << true << strings({"3/0/0", "0/0/0", "1/0/0"}) << strings({"1", "2", "0"});
        QTest::newRow("equal counts: newest update first")
            << true << strings({"1/5/0", "1/9/0", "1/7/0"}) << strings({"1", "2", "0"});
        QTest::newRow("equal count and update: newest creation first")
            << true << strings({"1/5/1", "1/5/3", "1/5/2"}) << strings({"1", "2", "0"});
        QTest::newRow("the count outranks the dates") << true << strings({"2/9/9", "1/0/0"}) << strings({"1", "0"});
        // Needs a stable sort: an unstable one could swap phrases that tie on all three keys, and
        // their cards would change places for no visible reason.
        QTest::newRow("fully equal keep their order")
            << true << strings({"1/5/5", "1/5/5", "1/5/5"}) << strings({"0", "1", "2"});
        QTest::newRow("manual: newest creation first, uses ignored")
            << false << strings({"9/0/1", "0/0/3", "5/0/2"}) << strings({"1", "2", "0"});
        QTest::newRow("manual: equal creation, newest update first")
            << false << strings({"0/1/5", "0/3/5", "0/2/5"}) << strings({"1", "2", "0"});
        QTest::newRow("manual: creation outranks update")
            << false << strings({"0/9/1", "0/0/2"}) << strings({"1", "0"});
        // Times before the epoch are negative and must compare as signed numbers: -1 is newer than
        // -5, and -5 is newer than -9.
        QTest::newRow("dates before the epoch")
            << false << strings({"0/0/-5", "0/0/-1", "0/0/-9"}) << strings({"1", "0", "2"});
    }
    void phraseOrder()
    {
        QFETCH(bool, autoResort);
        QFETCH(QStringList, rows);
        QFETCH(QStringList, expected);
        const SharedList<Phrase> list = phrasesFromRows(rows);
        // The sorter is checked alone, then the same rows go through the cache, so a failure shows
        // which of the two steps has changed.
        QCOMPARE(idsOf(shared(HomeSorting::sortedPhrases(*list, autoResort))), expected);

        HomeListState state(QString(), [](auto) {});
        state.syncPhraseCache(list, autoResort);
        QCOMPARE(idsOf(state.sortedPhrases()), expected);
    }

    void usedPhraseMovesBehindLessUsed()
    {
        HomeListState state(QString(), [](auto) {});
        state.syncPhraseCache(phrases({{"a", 0, 3, 3}, {"b", 0, 2, 2}, {"c", 1, 1, 1}}), true);
        QCOMPARE(idsOf(state.sortedPhrases()), (strings({"a", "b", "c"})));
        // One use of "a": its count rises and its update time becomes the newest.
        state.syncPhraseCache(phrases({{"a", 1, 10, 3}, {"b", 0, 2, 2}, {"c", 1, 1, 1}}), true);
        // "a" now ties with "c" at one use and goes ahead by its newer update, 10 against 1, while
        // "b" without a use moves to the front.
        QCOMPARE(idsOf(state.sortedPhrases()), (strings({"b", "a", "c"})));
    }

    void imageOrder_data()
    {
        QTest::addColumn<QStringList>("ids");
        QTest::addColumn<QList<qint64>>("updated");
        QTest::addColumn<QList<qint64>>("created");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("newest update first")
            << strings({"a", "b", "c"}) << QList<qint64>{1, 3, 2} << QList<qint64>{9, 0, 5} << strings({"b", "c", "a"});
        QTest::newRow("equal updates: newest creation first")
            << strings({"a", "b", "c"}) << QList<qint64>{4, 4, 4} << QList<qint64>{1, 3, 2} << strings({"b", "c", "a"});
    }
    void imageOrder()
    {
        QFETCH(QStringList, ids);
        QFETCH(QList<qint64>, updated);
        QFETCH(QList<qint64>, created);
        QFETCH(QStringList, expected);
        QList<ImageCard> list;
        for (qsizetype i = 0; i < ids.size(); ++i) {
            // The creation time goes in before the update time, as for Phrase. Swapping them would
            // turn the first row's result into a, c, b, since the creation times are 9, 0 and 5.
            list.append(
                ImageCard(ids.at(i), QString(), std::nullopt, QString(), {}, at(created.at(i)), at(updated.at(i))));
        }
        HomeListState state(QString(), [](auto) {});
        state.syncImageCache(shared(list));
        QCOMPARE(idsOf(state.sortedImages()), expected);
    }

    // Sorting and normalising happen only for a new list object or a new order.
    void phraseCacheFollowsListIdentity()
    {
        HomeListState state(QString(), [](auto) {});
        // "b" comes first under both orders: by use with 0 against 2, by creation with 2 against
        // 1. The version therefore has to rise with the changed setting even though the ids come
        // out the same.
        const SharedList<Phrase> first = phrases({{"a", 2, 1, 1}, {"b", 0, 2, 2}});
        state.syncPhraseCache(first, true);
        const SharedList<Phrase> sorted = state.sortedPhrases();
        const qint64 version = state.phraseCacheVersion();

        state.syncPhraseCache(first, true);
        // Compares the pointers, so an equal list that was sorted anew would fail here.
        QCOMPARE(state.sortedPhrases(), sorted);
        QCOMPARE(state.phraseCacheVersion(), version);

        state.syncPhraseCache(first, false);
        QCOMPARE(state.phraseCacheVersion(), version + 1);
        QCOMPARE(idsOf(state.sortedPhrases()), (strings({"b", "a"})));

        // Equal content in a new list object is a new state of the store.
        state.syncPhraseCache(phrases({{"a", 2, 1, 1}, {"b", 0, 2, 2}}), false);
        QCOMPARE(state.phraseCacheVersion(), version + 2);
        QVERIFY(state.sortedPhrases() != sorted);

        state.syncImageCache(images({{"x"}}));
        const qint64 imageVersion = state.imageCacheVersion();
        const SharedList<ImageCard> sortedImages = state.sortedImages();
        // The first null replaces the cached images by an empty list and raises the version by
        // one; the second is the same input and must not raise it again. sortedImages() still
        // points to a list, so it can be dereferenced.
        state.syncImageCache(nullptr);
        state.syncImageCache(nullptr);
        QCOMPARE(state.imageCacheVersion(), imageVersion + 1);
        QVERIFY(state.sortedImages()->isEmpty());
        QVERIFY(state.sortedImages() != sortedImages);
    }

    void usageBounds_data()
    {
        QTest::addColumn<QList<qint64>>("counts");
        QTest::addColumn<qint64>("max");
        QTest::addColumn<qint64>("minPositive");
        QTest::newRow("no phrases") << QList<qint64>{} << qint64(0) << qint64(0);
        QTest::newRow("nothing used") << QList<qint64>{0, 0} << qint64(0) << qint64(0);
        QTest::newRow("mixed") << QList<qint64>{0, 3, 1, 5} << qint64(5) << qint64(1);
        QTest::newRow("smallest use above one") << QList<qint64>{4, 2, 0, 7} << qint64(7) << qint64(2);
        // A count below zero must neither pass for the smallest positive use nor pull the maximum
        // under 0.
        QTest::newRow("negative counts count as unused") << QList<qint64>{-2, 0} << qint64(0) << qint64(0);
    }
    void usageBounds()
    {
        QFETCH(QList<qint64>, counts);
        QFETCH(qint64, max);
        QFETCH(qint64, minPositive);
        QList<Phrase> list;
        for (const qint64 count : counts) {
            // The phrases share one id, so the bounds must come from walking the list. A map by id
            // would keep a single count and lose the 1 in {0, 3, 1, 5}.
            list.append(makePhrase({"p", count}));
        }
        HomeListState state(QString(), [](auto) {});
        // Puts 99 uses into the cache first: bounds that are not reset by the next sync would show
        // up as a maximum of 99, even in the row without phrases.
        state.syncPhraseCache(phrases({{"old", 99}}), true);
        state.syncPhraseCache(shared(list), true);
        QCOMPARE(state.maxUsageCount(), max);
        QCOMPARE(state.minPositiveUsageCount(), minPositive);
    }

    // Base tags: 1 "b", 2 "a". A new list object whose chips look the same keeps the sorted list object.
    void tagSignature_data()
    {
        QTest::addColumn<QStringList>("next");
        QTest::addColumn<bool>("rebuilt");
        QTest::newRow("same tags") << strings({"1/b/1", "2/a/2"}) << false;
        QTest::newRow("renamed") << strings({"1/c/1", "2/a/2"}) << true;
        QTest::newRow("recoloured") << strings({"1/b/1", "2/a/3"}) << true;
        QTest::newRow("other id") << strings({"1/b/1", "3/a/2"}) << true;
        // Sorting gives a, b for either input, yet the comparison also covers the incoming order,
        // so a mere reorder makes a new sorted list.
        QTest::newRow("reordered") << strings({"2/a/2", "1/b/1"}) << true;
        QTest::newRow("one more") << strings({"1/b/1", "2/a/2", "3/c/3"}) << true;
        QTest::newRow("one less") << strings({"1/b/1"}) << true;
        QTest::newRow("none") << QStringList{} << true;
        // Fields that only move between id, name and colour must not cancel out.
        QTest::newRow("name and id swapped") << strings({"b/1/1", "2/a/2"}) << true;
    }
    void tagSignature()
    {
        QFETCH(QStringList, next);
        QFETCH(bool, rebuilt);
        HomeListState state(QString(), [](auto) {});
        state.syncTagCache(tagsFromRows(strings({"1/b/1", "2/a/2"})));
        const SharedList<Tag> sorted = state.sortedTags();
        QCOMPARE(namesOf(sorted), (strings({"a", "b"})));

        state.syncTagCache(tagsFromRows(next));
        // Different pointers mean that the list was built anew. The map by id has to follow the
        // same decision: "one less" leaves one entry in it, "same tags" keeps the two of the base.
        QCOMPARE(state.sortedTags() != sorted, rebuilt);
        QCOMPARE(state.tagsById().size(), rebuilt ? next.size() : 2);
    }

    // Names compare by UTF-16 code units: capitals before small letters, Latin before Cyrillic, no locale.
    void labelsSortByCodeUnits()
    {
        HomeListState state(QString(), [](auto) {});
        state.syncTagCache(shared<Tag>({makeTag("1", "b"), makeTag("2", "а"), makeTag("3", "B"), makeTag("4", "Я"),
                                        makeTag("5", "a"), makeTag("6", "ab")}));
        // The code units are B U+0042, a U+0061, b U+0062, Я U+042F and Cyrillic а U+0430, so the
        // last entry is not the Latin "a" that it looks like. "ab" follows "a" as the longer of
        // two names with the same start. The outer parentheses keep the commas between the braces
        // from splitting the macro's arguments.
        QCOMPARE(namesOf(state.sortedTags()), (QStringList{u("B"), u("a"), u("ab"), u("b"), u("Я"), u("а")}));

        state.syncImageFilterCache(shared<ImageFilter>({makeFilter("1", "z"), makeFilter("2", "Z")}));
        QCOMPARE(namesOf(state.sortedImageFilters()), (strings({"Z", "z"})));
        QVERIFY(state.imageFiltersById().contains(QStringLiteral("1")));
    }

    void tagSelection_data()
    {
        QTest::addColumn<QStringList>("selected");
        QTest::addColumn<QStringList>("expected");
        const QString untagged = TagSelection::untaggedMarker();
        // Without a selection nothing is filtered, and this is the one row that shows "unknown":
        // its id "gone" is not selected in the others, and since it carries an id at all, it does
        // not count as untagged.
        QTest::newRow("nothing selected") << QStringList{} << strings({"none", "one", "two", "both", "unknown"});
        QTest::newRow("untagged only") << QStringList{untagged} << strings({"none"});
        QTest::newRow("one tag") << strings({"t1"}) << strings({"one", "both"});
        QTest::newRow("two tags combine with or") << strings({"t1", "t2"}) << strings({"one", "two", "both"});
        QTest::newRow("untagged and a tag") << QStringList{untagged, u("t2")} << strings({"none", "two", "both"});
        QTest::newRow("the image marker is an ordinary id here")
            << QStringList{TagSelection::unfilteredImageMarker()} << QStringList{};
        QTest::newRow("a tag no phrase carries") << strings({"t3"}) << QStringList{};
    }
    void tagSelection()
    {
        QFETCH(QStringList, selected);
        QFETCH(QStringList, expected);
        const TaggedLibrary library;
        HomeListState state(QString(), [](auto) {});
        for (const QString &id : selected) {
            // The selection is made before a phrase is cached, and the tag cache stays unfilled in
            // this test: filterByTags works on ids and needs no Tag objects.
            state.toggleTag(id);
        }
        state.syncPhraseCache(library.list, false);
        QCOMPARE(idsOf(state.filterByTags(state.sortedPhrases())), expected);
    }

    void imageFilterSelection()
    {
        const SharedList<ImageCard> list =
            images({{"plain", 3, 3}, {"red", 2, 2, {u("f1")}}, {"blue", 1, 1, {u("f2")}}});
        HomeListState state(QString(), [](auto) {});
        state.syncImageCache(list);
        state.toggleImageFilter(TagSelection::unfilteredImageMarker());
        QCOMPARE(idsOf(state.filterImagesByFilters(state.sortedImages())), (strings({"plain"})));
        // A second entry widens the result: the marker lets through images without a filter, "f2"
        // those that carry it.
        state.toggleImageFilter(QStringLiteral("f2"));
        QCOMPARE(idsOf(state.filterImagesByFilters(state.sortedImages())), (strings({"plain", "blue"})));
        // Toggling again removes.
        state.toggleImageFilter(TagSelection::unfilteredImageMarker());
        QCOMPARE(idsOf(state.filterImagesByFilters(state.sortedImages())), (strings({"blue"})));
        // Tags and image filters are two separate selections, so a change of the tags must leave
        // the images as they are.
        state.toggleTag(TagSelection::untaggedMarker());
        QCOMPARE(idsOf(state.filterImagesByFilters(state.sortedImages())), (strings({"blue"})));
        state.clearImageFilterSelection();
        // Compares pointers again: with an empty selection the filter returns the list it was
        // given, not a copy.
        QCOMPARE(state.filterImagesByFilters(state.sortedImages()), state.sortedImages());
    }

    // The grid tells "nothing changed" by comparing list objects, so unchanged inputs must give the same objects.
    void unchangedInputsGiveTheSameLists()
    {
        const TaggedLibrary library;
        HomeListState state(QStringLiteral("кот"), [](auto) {});
        state.toggleTag(QStringLiteral("t1"));
        state.toggleTag(TagSelection::untaggedMarker());

        // t1 brings in one and both, the marker brings in none, and the query "кот" occurs in all
        // three. "unknown" contains it as well but is held back by the selection.
        const HomeFrame first = state.rebuild(phraseMode(), library.lists());
        QCOMPARE(idsOf(first.phrases), (strings({"none", "one", "both"})));
        const qint64 version = state.phraseCacheVersion();

        const HomeFrame second = state.rebuild(phraseMode(), library.lists());
        QCOMPARE(second.phrases, first.phrases);
        QCOMPARE(state.phraseCacheVersion(), version);
        // Two calls with the same list and selection must return one object, so the filter has to
        // remember its result instead of building an equal list.
        QCOMPARE(state.filterByTags(state.sortedPhrases()), state.filterByTags(state.sortedPhrases()));

        // A new list under the same selection and query is filtered anew.
        QList<Phrase> grown = *library.list;
        // An update at 9 sorts the new phrase ahead of the others, which are dated 5 to 1.
        grown.append(makePhrase({"new", 0, 9, 9, {u("t1")}, "кот"}));
        const HomeFrame third = state.rebuild(phraseMode(), {shared(grown), library.tags, {}, {}});
        QCOMPARE(idsOf(third.phrases), strings({"new", "none", "one", "both"}));

        // Without a selection and a query, the grid shows the sorted list itself.
        state.clearTagSelection();
        state.handleSearchChanged(QString());
        QCOMPARE(state.rebuild(phraseMode(), library.lists()).phrases, state.sortedPhrases());
    }

    // The remembered search result belongs to one list: a new list with one more match must show it.
    void searchResultNeverOutlivesItsList()
    {
        HomeListState state(QStringLiteral("кот"), [](auto) {});
        const SharedList<Tag> tags = shared<Tag>({});
        // "b" has the newer update and "a" the newer creation, so the two orders arrange them
        // differently. The last check uses this: the order setting alone must make the remembered
        // result stale.
        const HomeFrame before = state.rebuild(
            phraseMode(), {phrases({{"a", 0, 1, 2, {}, "кот"}, {"b", 0, 2, 1, {}, "пес"}}), tags, {}, {}});
        QCOMPARE(idsOf(before.phrases), (strings({"a"})));

        // Only the text of "b" differs; ids, dates, query and selection stay. The new list object
        // is the sole sign that the search has to run again.
        const SharedList<Phrase> edited = phrases({{"a", 0, 1, 2, {}, "кот"}, {"b", 0, 2, 1, {}, "котик"}});
        QCOMPARE(idsOf(state.rebuild(phraseMode(), {edited, tags, {}, {}}).phrases), (strings({"b", "a"})));
        // The order is part of the result.
        QCOMPARE(idsOf(state.rebuild(phraseMode(false), {edited, tags, {}, {}}).phrases), (strings({"a", "b"})));
    }

    void selectionNarrowsBeforeTheSearch()
    {
        const TaggedLibrary library;
        HomeListState state(QStringLiteral("Кот"), [](auto) {});
        state.toggleTag(QStringLiteral("t2"));
        // t2 leaves two and both, and the query, normalised to "кот", drops two with its "пес".
        // Selecting t1 as well must then bring in one, so the search cannot continue from its
        // former result, which lacks it.
        QCOMPARE(idsOf(state.rebuild(phraseMode(), library.lists()).phrases), (strings({"both"})));
        state.toggleTag(QStringLiteral("t1"));
        QCOMPARE(idsOf(state.rebuild(phraseMode(), library.lists()).phrases), (strings({"one", "both"})));
    }

    void deletedTagLeavesTheSelectionAfterTheFrame()
    {
        const TaggedLibrary library;
        FrameQueue frames;
        HomeListState state(QString(), frames.scheduler());
        // Clears the work queued so far, so the spy further down starts from a settled state.
        state.rebuild(phraseMode(), library.lists());
        frames.finishFrame();
        state.toggleTag(QStringLiteral("t1"));
        state.toggleTag(TagSelection::untaggedMarker());
        state.rebuild(phraseMode(), library.lists());
        frames.finishFrame();

        // "t1" is deleted; its phrases still carry the id until the repository rewrites them.
        const SharedList<Tag> remaining = shared<Tag>({makeTag("t2", "two")});
        QSignalSpy rebuilds(&state, &HomeListState::rebuildRequested);
        // t1 is no longer among the tags, but this frame is still built with the selection as it
        // stands, so one and both appear.
        const HomeFrame during = state.rebuild(phraseMode(), {library.list, remaining, {}, {}});
        QCOMPARE(idsOf(during.phrases), (strings({"none", "one", "both"})));
        QVERIFY(state.selectedTags().contains(QStringLiteral("t1")));
        // A second rebuild of the same frame schedules no second clean-up.
        state.rebuild(phraseMode(), {library.list, remaining, {}, {}});
        QCOMPARE(rebuilds.count(), 0);

        // The queued clean-up drops t1, asks for one rebuild and keeps the marker. The marker
        // names no tag either, so removing whatever id has no tag would wrongly take it along. The
        // frame after that finds nothing to remove, hence the count stays at 1.
        frames.finishFrame();
        QCOMPARE(rebuilds.count(), 1);
        QCOMPARE(state.selectedTags().ids(), QSet<QString>{TagSelection::untaggedMarker()});
        QCOMPARE(idsOf(state.rebuild(phraseMode(), {library.list, remaining, {}, {}}).phrases), (strings({"none"})));
        frames.finishFrame();
        QCOMPARE(rebuilds.count(), 1);

        // With only the deleted tag selected, the selection empties and every phrase shows ("Все" is selected).
        state.toggleTag(TagSelection::untaggedMarker());
        state.toggleTag(QStringLiteral("t1"));
        state.rebuild(phraseMode(), {library.list, remaining, {}, {}});
        frames.finishFrame();
        QVERIFY(state.selectedTags().isEmpty());
        // This is the key of a phrase view with neither a selection nor a query, so the removed id
        // has left no trace in it.
        QCOMPARE(state.rebuild(phraseMode(), {library.list, remaining, {}, {}}).listKey, QStringLiteral("phrases:::"));
    }

    // The clean-up looks at the selection and the tags as they are when it runs, not as they were in the frame.
    void cleanUpKeepsChangesMadeAfterTheFrame()
    {
        const TaggedLibrary library;
        FrameQueue frames;
        HomeListState state(QString(), frames.scheduler());
        // "gone" is not in the library's tags, so the rebuild queues a clean-up, and t2 is
        // selected while that waits. Writing back a selection computed during the rebuild would
        // lose t2.
        state.toggleTag(QStringLiteral("t1"));
        state.toggleTag(QStringLiteral("gone"));
        state.rebuild(phraseMode(), library.lists());
        state.toggleTag(QStringLiteral("t2"));
        frames.finishFrame();
        QCOMPARE(state.selectedTags().ids(), (QSet<QString>{QStringLiteral("t1"), QStringLiteral("t2")}));

        // A tag that is back by the time the frame is shown stays selected.
        state.toggleTag(QStringLiteral("t3"));
        state.rebuild(phraseMode(), library.lists());
        state.syncTagCache(shared<Tag>({makeTag("t1", "one"), makeTag("t2", "two"), makeTag("t3", "three")}));
        frames.finishFrame();
        QVERIFY(state.selectedTags().contains(QStringLiteral("t3")));
    }

    // Filters are followed only in the image mode; the tags in both.
    void imageFilterSelectionIsCleanedInImageModeOnly()
    {
        const TaggedLibrary library;
        FrameQueue frames;
        HomeListState state(QString(), frames.scheduler());
        // Runs whatever the constructor has queued, so the later calls deal with the two rebuilds
        // alone.
        frames.finishFrame();
        state.toggleImageFilter(QStringLiteral("f1"));
        state.toggleTag(QStringLiteral("t1"));
        // Neither t1 nor f1 exists in these lists, so both selections are stale from the start and
        // the mode decides which one is cleaned.
        const HomeLists lists{library.list, shared<Tag>({}), images({{"a", 1, 1, {u("f1")}}}), shared<ImageFilter>({})};

        state.rebuild(phraseMode(), lists);
        frames.finishFrame();
        QVERIFY(state.selectedTags().isEmpty());
        QVERIFY(state.selectedImageFilters().contains(QStringLiteral("f1")));

        const HomeFrame imageFrame = state.rebuild(imageMode(), lists);
        // The image still carries f1, and the selection is cleaned only after the frame, so the
        // image passes here. The phrases of an image frame are an empty list, not null.
        QCOMPARE(idsOf(imageFrame.images), (strings({"a"})));
        QVERIFY(imageFrame.phrases->isEmpty());
        frames.finishFrame();
        QVERIFY(state.selectedImageFilters().isEmpty());
    }

    void emptyStates_data()
    {
        QTest::addColumn<bool>("imagesShown");
        QTest::addColumn<bool>("libraryEmpty");
        QTest::addColumn<QString>("query");
        QTest::addColumn<QString>("selected");
        QTest::addColumn<QString>("text");
        QTest::newRow("no phrases") << false << true << QString() << QString()
                                    << u("Пока нет фраз. Нажмите + чтобы добавить.");
        // The text follows a precedence: an empty library first, then a query without matches,
        // then the selection. A query in an empty library thus still gets the hint to add
        // something, and a query together with a tag is answered with the query's text.
        QTest::newRow("no phrases, with a query")
            << false << true << u("кот") << QString() << u("Пока нет фраз. Нажмите + чтобы добавить.");
        QTest::newRow("phrases, query finds none")
            << false << false << u("жираф") << QString() << u("Нет фраз по запросу.");
        QTest::newRow("phrases, query and tag find none")
            << false << false << u("жираф") << u("t1") << u("Нет фраз по запросу.");
        // The id t9 belongs to no tag, yet it narrows the frame being built, which is what empties
        // the list here.
        QTest::newRow("phrases, tag finds none")
            << false << false << QString() << u("t9") << u("Нет фраз с выбранными тегами.");
        QTest::newRow("no images") << true << true << QString() << QString()
                                   << u("Пока нет изображений. Нажмите + чтобы добавить.");
        QTest::newRow("no images, with a filter")
            << true << true << QString() << u("f1") << u("Пока нет изображений. Нажмите + чтобы добавить.");
        QTest::newRow("images, query finds none")
            << true << false << u("жираф") << u("f1") << u("Нет изображений по запросу.");
        QTest::newRow("images, filter finds none")
            << true << false << QString() << u("f9") << u("Нет изображений для выбранных фильтров.");
        QTest::newRow("images, marker finds none")
            << true << false << QString() << TagSelection::unfilteredImageMarker()
            << u("Нет изображений для выбранных фильтров.");
        QTest::newRow("phrases shown") << false << false << u("кот") << QString() << QString();
        QTest::newRow("images shown") << true << false << QString() << QString() << QString();
    }
    void emptyStates()
    {
        QFETCH(bool, imagesShown);
        QFETCH(bool, libraryEmpty);
        QFETCH(QString, query);
        QFETCH(QString, selected);
        QFETCH(QString, text);
        HomeListState state(query, [](auto) {});
        if (!selected.isEmpty()) {
            // The one column serves both modes: the id goes to the image filters or to the tags,
            // and an empty string selects nothing.
            imagesShown ? state.toggleImageFilter(selected) : state.toggleTag(selected);
        }
        HomeLists lists{shared<Phrase>({}), shared<Tag>({}), shared<ImageCard>({}), shared<ImageFilter>({})};
        if (!libraryEmpty) {
            lists.phrases = phrases({{"p", 0, 1, 1, {u("t1")}, "кот"}});
            lists.images = images({{"i", 1, 1, {u("f1")}, "кот"}});
        }
        const HomeFrame frame = state.rebuild(imagesShown ? imageMode() : phraseMode(), lists);
        QCOMPARE(frame.emptyText, text);
        // The library holds at most one item per mode, so the expected count follows from the
        // text: no text means that the one card shows.
        QCOMPARE(frame.visibleCount, text.isEmpty() ? 1 : 0);
    }

    void quantities_data()
    {
        QTest::addColumn<qint64>("count");
        QTest::addColumn<QString>("phrases");
        QTest::addColumn<QString>("images");
        // Russian chooses the noun by the end of the number: 1 takes the singular, 2 to 4 the
        // second form, and the rest, 0 included, the general one. Both nouns are checked because
        // their endings differ.
        QTest::newRow("0") << qint64(0) << u("0 фраз") << u("0 изображений");
        QTest::newRow("1") << qint64(1) << u("1 фраза") << u("1 изображение");
        QTest::newRow("2") << qint64(2) << u("2 фразы") << u("2 изображения");
        QTest::newRow("4") << qint64(4) << u("4 фразы") << u("4 изображения");
        QTest::newRow("5") << qint64(5) << u("5 фраз") << u("5 изображений");
        // 11 to 14 end in 1 to 4 but take the general form, also inside larger numbers.
        QTest::newRow("11") << qint64(11) << u("11 фраз") << u("11 изображений");
        QTest::newRow("12") << qint64(12) << u("12 фраз") << u("12 изображений");
        QTest::newRow("14") << qint64(14) << u("14 фраз") << u("14 изображений");
        QTest::newRow("21") << qint64(21) << u("21 фраза") << u("21 изображение");
        QTest::newRow("22") << qint64(22) << u("22 фразы") << u("22 изображения");
        QTest::newRow("100") << qint64(100) << u("100 фраз") << u("100 изображений");
        QTest::newRow("101") << qint64(101) << u("101 фраза") << u("101 изображение");
        QTest::newRow("111") << qint64(111) << u("111 фраз") << u("111 изображений");
        QTest::newRow("999") << qint64(999) << u("999 фраз") << u("999 изображений");
        // From four digits on the number is grouped in threes, while the noun still goes by its
        // end: 1001 ends in 1 and takes the singular, 13006 ends in 6 and takes the general form.
        QTest::newRow("1000") << qint64(1000) << u("1 000 фраз") << u("1 000 изображений");
        QTest::newRow("1001") << qint64(1001) << u("1 001 фраза") << u("1 001 изображение");
        QTest::newRow("13006") << qint64(13006) << u("13 006 фраз") << u("13 006 изображений");
        QTest::newRow("20000") << qint64(20000) << u("20 000 фраз") << u("20 000 изображений");
        // Ends in 12 and so takes the general form; 1234563 ends in 63 and takes the form of 3.
        QTest::newRow("100012") << qint64(100012) << u("100 012 фраз") << u("100 012 изображений");
        QTest::newRow("1234563") << qint64(1234563) << u("1 234 563 фразы") << u("1 234 563 изображения");
    }
    void quantities()
    {
        QFETCH(qint64, count);
        // This local and the next hide the fixture helpers of the same names, so phrases(...) and
        // images(...) cannot be called as helpers in this slot.
        QFETCH(QString, phrases);
        QFETCH(QString, images);
        QCOMPARE(QuantityText::phrases(count), phrases);
        QCOMPARE(QuantityText::images(count), images);
    }

    void countTexts_data()
    {
        QTest::addColumn<bool>("imagesShown");
        QTest::addColumn<int>("total");
        QTest::addColumn<int>("found");
        QTest::addColumn<bool>("narrowed");
        QTest::addColumn<QString>("text");
        // An unnarrowed view shows the total alone, without "Найдено".
        QTest::newRow("whole library") << false << 13006 << 13006 << false << u("13 006 фраз");
        QTest::newRow("empty library") << false << 0 << 0 << false << u("0 фраз");
        QTest::newRow("found some") << false << 13006 << 42 << true << u("Найдено: 42 · 13 006 фраз");
        // The noun agrees with the total and not with the number found: 0 found of 21 gives "21
        // фраза".
        QTest::newRow("found none") << false << 21 << 0 << true << u("Найдено: 0 · 21 фраза");
        // A selection that leaves everything is still a narrowed view.
        QTest::newRow("found all") << false << 2 << 2 << true << u("Найдено: 2 · 2 фразы");
        QTest::newRow("found thousands") << false << 20000 << 1500 << true << u("Найдено: 1 500 · 20 000 фраз");
        QTest::newRow("images") << true << 1 << 1 << false << u("1 изображение");
        QTest::newRow("images found") << true << 5 << 1 << true << u("Найдено: 1 · 5 изображений");
    }
    void countTexts()
    {
        QFETCH(bool, imagesShown);
        QFETCH(int, total);
        QFETCH(int, found);
        QFETCH(bool, narrowed);
        QFETCH(QString, text);
        QCOMPARE(HomeCountText::text(imagesShown ? HomeViewMode::images : HomeViewMode::phrases, total, found, narrowed),
                 text);
    }

    // The count follows the list of every rebuild: the query, the selection, the mode and the library itself.
    void countTextFollowsTheFilteredList()
    {
        const TaggedLibrary library;
        HomeListState state(QString(), [](auto) {});
        QCOMPARE(state.rebuild(phraseMode(), library.lists()).countText, u("5 фраз"));

        state.toggleTag(QStringLiteral("t1"));
        // t1 is on one and both, hence 2. "пес" then leaves one alone, and without the selection
        // the query finds one and two. The total stays 5 in these steps because it counts the
        // library, not the result.
        QCOMPARE(state.rebuild(phraseMode(), library.lists()).countText, u("Найдено: 2 · 5 фраз"));
        state.handleSearchChanged(u("пес"));
        QCOMPARE(state.rebuild(phraseMode(), library.lists()).countText, u("Найдено: 1 · 5 фраз"));
        state.clearTagSelection();
        QCOMPARE(state.rebuild(phraseMode(), library.lists()).countText, u("Найдено: 2 · 5 фраз"));
        state.handleSearchChanged(QString());
        HomeLists grown = library.lists();
        QList<Phrase> more = *library.list;
        more.append(makePhrase({"new", 0, 6, 6, {}, "новая"}));
        grown.phrases = shared(std::move(more));
        QCOMPARE(state.rebuild(phraseMode(), grown).countText, u("6 фраз"));

        // The image mode counts images, narrowed by its own selection only.
        state.toggleTag(QStringLiteral("t1"));
        HomeLists withImages = grown;
        withImages.images = images({{"a", 2, 2, {u("f1")}, "кот"}, {"b", 1, 1, {}, "пес"}});
        withImages.imageFilters = shared<ImageFilter>({makeFilter("f1", "one")});
        // The selected t1 applies to phrases only, so both images remain and the text has no
        // "Найдено". The marker then keeps "b", the image without a filter.
        QCOMPARE(state.rebuild(imageMode(), withImages).countText, u("2 изображения"));
        state.toggleImageFilter(TagSelection::unfilteredImageMarker());
        QCOMPARE(state.rebuild(imageMode(), withImages).countText, u("Найдено: 1 · 2 изображения"));
    }

    void chipRows()
    {
        HomeListState state(QString(), [](auto) {});
        // Before the first sync the sorted tags must already be an empty list and not null, as
        // they are dereferenced here. Without tags the row has no chips, not even the two fixed
        // ones.
        QVERIFY(FilterChipRow::forTags(*state.sortedTags(), state.selectedTags()).isEmpty());

        state.syncTagCache(shared<Tag>({makeTag("t2", "b", 0xFF0000FF), makeTag("t1", "a", 0xFF00FF00)}));
        state.toggleTag(QStringLiteral("t1"));
        state.toggleTag(TagSelection::untaggedMarker());
        const QList<FilterChip> tagChips = FilterChipRow::forTags(*state.sortedTags(), state.selectedTags());
        // Two fixed chips, then one per tag in name order: t1 "a" stands before t2 "b" although it
        // was passed second.
        QCOMPARE(tagChips.size(), 4);
        QCOMPARE(tagChips.at(0).kind, FilterChip::Kind::all);
        QCOMPARE(tagChips.at(0).text, u("Все"));
        QCOMPARE(tagChips.at(0).tooltip, u("Показать все фразы"));
        // The "all" chip is selected while the selection is empty; here it holds t1 and the
        // marker.
        QVERIFY(!tagChips.at(0).selected);
        QCOMPARE(tagChips.at(1).kind, FilterChip::Kind::unlabelled);
        QCOMPARE(tagChips.at(1).text, u("Без тега"));
        QCOMPARE(tagChips.at(1).tooltip, u("Показать фразы без тегов"));
        QCOMPARE(tagChips.at(1).id, TagSelection::untaggedMarker());
        QVERIFY(tagChips.at(1).selected);
        QCOMPARE(tagChips.at(2).id, QStringLiteral("t1"));
        QCOMPARE(tagChips.at(2).text, u("a"));
        QCOMPARE(tagChips.at(2).colorValue, 0xFF00FF00u);
        QVERIFY(tagChips.at(2).tooltip.isEmpty());
        QVERIFY(tagChips.at(2).selected);
        QCOMPARE(tagChips.at(3).id, QStringLiteral("t2"));
        QVERIFY(!tagChips.at(3).selected);

        // The image row shows without any filter, with "all" selected while nothing is.
        const QList<FilterChip> imageChips =
            FilterChipRow::forImageFilters(*state.sortedImageFilters(), state.selectedImageFilters());
        QCOMPARE(imageChips.size(), 2);
        QVERIFY(imageChips.at(0).selected);
        QCOMPARE(imageChips.at(0).tooltip, u("Показать все изображения"));
        QCOMPARE(imageChips.at(1).tooltip, u("Показать изображения без тега"));
        QCOMPARE(imageChips.at(1).id, TagSelection::unfilteredImageMarker());
        QVERIFY(!imageChips.at(1).selected);
    }

    void searchTextIsKeptNormalised()
    {
        HomeListState state(u("  Ёжик!! "), [](auto) {});
        // Normalising trims the ends, lowers the case, turns "ё" into "е" and drops punctuation.
        // It has to cover the constructor's text as well as later edits.
        QCOMPARE(state.searchQuery(), u("ежик"));
        // "Ё" and "Е" normalise alike but lie on different keys, so this edit changes the other layout's form.
        state.handleSearchChanged(u("Ежик"));
        // The spies are attached after that edit, so its signals are not counted. The two edits
        // that follow change case, punctuation and spaces alone; both forms of the query stay the
        // same and no signal may come.
        QSignalSpy queries(&state, &HomeListState::searchQueryChanged);
        QSignalSpy rebuilds(&state, &HomeListState::rebuildRequested);
        state.handleSearchChanged(u("ЕЖИК"));
        state.handleSearchChanged(u("ежик! "));
        QCOMPARE(queries.count(), 0);
        QCOMPARE(rebuilds.count(), 0);
        state.handleSearchChanged(u("ежик к"));
        QCOMPARE(queries.count(), 1);
        QCOMPARE(queries.at(0).at(0).toString(), u("ежик к"));
        QCOMPARE(rebuilds.count(), 1);
        // The comma is the key of "б": the query stays, its other form grows.
        state.handleSearchChanged(u("ежик к,"));
        QCOMPARE(queries.count(), 1);
        QCOMPARE(rebuilds.count(), 2);
        // Punctuation alone leaves an empty query, the same as no search text.
        state.handleSearchChanged(u("!!!"));
        QCOMPARE(state.searchQuery(), QString());
    }

    void layoutSearch_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("layoutSearch");
        QTest::addColumn<QStringList>("expected");
        // A key is read as the letter at its place in the other layout: g h b d t n give п р и в е
        // т. With the setting off the same text matches no phrase.
        QTest::newRow("russian in the english layout") << u("ghbdtn") << true << strings({"privet"});
        QTest::newRow("russian in the english layout, setting off") << u("ghbdtn") << false << QStringList();
        QTest::newRow("english in the russian layout") << u("руддщ") << true << strings({"hello"});
        QTest::newRow("english in the russian layout, setting off") << u("руддщ") << false << QStringList();
        QTest::newRow("capitals") << u("Ghbdtn VBH") << true << strings({"privet"});
        // "[" is the key of "х" and the comma that of "б", so the four keys give "хлеб". With the
        // setting off only "kt" is left of the text, and no phrase contains it.
        QTest::newRow("punctuation keys that carry letters") << u("[kt,") << true << strings({"khleb"});
        QTest::newRow("punctuation keys, setting off") << u("[kt,") << false << QStringList();
        // Converts to "превет", one letter away from "привет", so the tolerance for typos has to
        // cover the converted text too.
        QTest::newRow("typo in the wrong layout") << u("ghtdtn") << true << strings({"privet"});
        QTest::newRow("digits stay digits") << u("pfrfp 42") << true << strings({"zakaz"});
        QTest::newRow("right layout, setting on") << u("привет") << true << strings({"privet"});
        QTest::newRow("right layout, setting off") << u("привет") << false << strings({"privet"});
        QTest::newRow("english, setting on") << u("wor") << true << strings({"hello"});
        QTest::newRow("english, setting off") << u("wor") << false << strings({"hello"});
        // "[" alone normalises to nothing, which shows everything; its other form "х" cannot narrow that.
        QTest::newRow("only a punctuation key")
            << u("[") << true << strings({"privet", "hello", "khleb", "okhota", "zakaz", "utro"});
    }
    void layoutSearch()
    {
        QFETCH(QString, typed);
        QFETCH(bool, layoutSearch);
        QFETCH(QStringList, expected);
        HomeListState state(typed, [](auto) {});
        const HomeFrame frame = state.rebuild(withLayoutSearch(phraseMode(false), layoutSearch),
                                              {bilingualPhrases(), shared<Tag>({}), {}, {}});
        QCOMPARE(idsOf(frame.phrases), expected);
    }

    // The same query with the setting switched: the remembered result of one setting must not answer the other.
    void layoutSettingChangesTheResult()
    {
        HomeListState state(u("ghbdtn"), [](auto) {});
        const HomeLists lists{bilingualPhrases(), shared<Tag>({}), {}, {}};
        QCOMPARE(idsOf(state.rebuild(withLayoutSearch(phraseMode(), true), lists).phrases), strings({"privet"}));
        // List object, query and order are those of the call before; only the setting differs, so
        // a remembered result has to be checked against it as well. The third call makes the same
        // switch backwards.
        QCOMPARE(idsOf(state.rebuild(withLayoutSearch(phraseMode(), false), lists).phrases), QStringList());
        QCOMPARE(idsOf(state.rebuild(withLayoutSearch(phraseMode(), true), lists).phrases), strings({"privet"}));

        // The same switch for images: "ghbdtn" reaches "Привет" through the other layout alone.
        const HomeLists imageLists{bilingualPhrases(), shared<Tag>({}),
                                   images({{"i1", 1, 1, {}, "Привет"}, {"i2", 2, 2, {}, "Hello"}}),
                                   shared<ImageFilter>({})};
        QCOMPARE(idsOf(state.rebuild(withLayoutSearch(imageMode(), true), imageLists).images), strings({"i1"}));
        QCOMPARE(idsOf(state.rebuild(withLayoutSearch(imageMode(), false), imageLists).images), QStringList());
    }

    // "j" and "j[" normalise alike, but in the other layout they are "о" and "ох": the second keystroke must still
    // narrow the list and start it on its first page. With the setting off it changes nothing.
    void punctuationKeyNarrowsTheOtherLayout()
    {
        FrameQueue frames;
        HomeListState state(u("j"), frames.scheduler());
        const HomeLists lists{bilingualPhrases(), shared<Tag>({}), {}, {}};
        const HomeFrame before = state.rebuild(phraseMode(false), lists);
        // None of the texts contains "j", so the three hits come from its other form "о" alone.
        QCOMPARE(idsOf(before.phrases), strings({"okhota", "zakaz", "utro"}));
        QCOMPARE(before.listKey, u("phrases:::j"));

        QSignalSpy rebuilds(&state, &HomeListState::rebuildRequested);
        QSignalSpy queries(&state, &HomeListState::searchQueryChanged);
        state.handleSearchChanged(u("j["));
        QCOMPARE(rebuilds.count(), 1);
        QCOMPARE(queries.count(), 0);
        QCOMPARE(state.searchQuery(), u("j"));
        // The conversion has to start from the raw text: normalising first would drop "[" and
        // leave just "о".
        QCOMPARE(state.otherLayoutQuery(), u("ох"));
        const HomeFrame after = state.rebuild(phraseMode(false), lists);
        QCOMPARE(idsOf(after.phrases), strings({"okhota"}));
        // searchQuery() is still "j", so a key made from it alone would equal the one before. The
        // other form has to take part in the key.
        QVERIFY(after.listKey != before.listKey);

        // With the setting off the key is the first frame's again, although the other form is
        // still "ох": a form that is not searched must not change the key.
        const HomeFrame off = state.rebuild(withLayoutSearch(phraseMode(false), false), lists);
        QCOMPARE(idsOf(off.phrases), QStringList());
        QCOMPARE(off.listKey, u("phrases:::j"));
    }

    void scrollingBuildsMoreCards()
    {
        FrameQueue frames;
        HomeListState state(QString(), frames.scheduler());
        // 300 phrases make two full pages of 120 and a rest of 60, so the third page meets the end
        // of the list.
        const HomeLists lists{numberedPhrases(300, "фраза "), shared<Tag>({}), {}, {}};
        QCOMPARE(state.rebuild(phraseMode(), lists).visibleCount, 120);

        QSignalSpy rebuilds(&state, &HomeListState::rebuildRequested);
        HomeScrollEvent scroll;
        scroll.offset = 100;
        scroll.extentAfter = 801;
        QVERIFY(!state.handleScrollNotification(scroll, HomeViewMode::phrases));
        QCOMPARE(rebuilds.count(), 0);
        // 800 left below the view is the limit and counts as near enough; 801 above did not. The
        // handler returns false both times, so its result does not tell whether a page was added.
        scroll.extentAfter = 800;
        QVERIFY(!state.handleScrollNotification(scroll, HomeViewMode::phrases));
        QCOMPARE(rebuilds.count(), 1);
        QCOMPARE(state.rebuild(phraseMode(), lists).visibleCount, 240);
        // Another page would make 360, but the count stops at the 300 phrases there are.
        state.handleScrollNotification(scroll, HomeViewMode::phrases);
        QCOMPARE(state.rebuild(phraseMode(), lists).visibleCount, 300);
    }

    void typingStartsAtTheTopAgain()
    {
        FrameQueue frames;
        HomeListState state(QString(), frames.scheduler());
        const HomeLists lists{numberedPhrases(300, "фраза "), shared<Tag>({}), {}, {}};
        // Lets the first frame's queued work run before the scrolling, so that the last
        // finishFrame() concerns the new query.
        state.rebuild(phraseMode(), lists);
        frames.finishFrame();

        HomeScrollEvent scroll;
        scroll.offset = 5000;
        scroll.extentAfter = 100;
        // One notification has two effects: the offset of 5000 brings up the button, and just 100
        // left below loads the second page.
        state.handleScrollNotification(scroll, HomeViewMode::phrases);
        QCOMPARE(state.rebuild(phraseMode(), lists).visibleCount, 240);
        QVERIFY(state.scrollTop().showScrollToTop());
        QCOMPARE(state.scrollTop().scrolledGrid(), std::optional(HomeViewMode::phrases));

        state.handleSearchChanged(u("фраза"));
        // The query occurs in all 300 texts, so the fall from 240 to 120 cards comes from the new
        // search and not from a shorter list.
        const HomeFrame typed = state.rebuild(phraseMode(), lists);
        QCOMPARE(typed.visibleCount, 120);
        QCOMPARE(typed.phrases->size(), 300);
        QCOMPARE(typed.listKey, u("phrases:::фраза"));
        // The frame still shows the button; it goes once the frame is on screen.
        QVERIFY(state.scrollTop().showScrollToTop());
        QSignalSpy rebuilds(&state, &HomeListState::rebuildRequested);
        // The queued work hides the button and forgets the scrolled grid, which takes one more
        // rebuild to show. The spy was attached after the typing, so the count leaves out the
        // rebuild that the edit itself asked for.
        frames.finishFrame();
        QCOMPARE(rebuilds.count(), 1);
        QVERIFY(!state.scrollTop().showScrollToTop());
        QCOMPARE(state.scrollTop().scrolledGrid(), std::nullopt);
    }

    void ignoredScrolls_data()
    {
        QTest::addColumn<int>("depth");
        QTest::addColumn<bool>("horizontal");
        QTest::addColumn<bool>("fromImageGrid");
        QTest::addColumn<bool>("followed");
        // The event lies well past both limits, with offset 1000 and nothing left below. A row
        // that expects no effect therefore tests that the event is ignored, not that it fell short
        // of a limit.
        QTest::newRow("the phrase grid") << 0 << false << false << true;
        QTest::newRow("a nested scrollable") << 1 << false << false << false;
        QTest::newRow("horizontal") << 0 << true << false << false;
        QTest::newRow("the image grid in the phrase mode") << 0 << false << true << false;
    }
    void ignoredScrolls()
    {
        QFETCH(int, depth);
        QFETCH(bool, horizontal);
        QFETCH(bool, fromImageGrid);
        QFETCH(bool, followed);
        HomeListState state(QString(), [](auto) {});
        state.rebuild(phraseMode(), {numberedPhrases(300, "x"), shared<Tag>({}), {}, {}});
        // Filled by position: source grid, nesting depth, orientation, offset, extent after.
        // Reordering the struct's fields would change what these values mean.
        HomeScrollEvent scroll{fromImageGrid, depth, horizontal ? Qt::Horizontal : Qt::Vertical, 1000, 0};
        QVERIFY(!state.handleScrollNotification(scroll, HomeViewMode::phrases));
        QCOMPARE(state.scrollTop().showScrollToTop(), followed);
        QCOMPARE(state.scrollTop().scrolledGrid().has_value(), followed);
        // Read without another rebuild, so the page has to grow while the notification is being
        // handled.
        QCOMPARE(state.paging().visibleCount(), followed ? 240 : 120);
    }

    void tagsOfAPhraseKeepItsOrder()
    {
        HomeListState state(QString(), [](auto) {});
        state.syncTagCache(shared<Tag>({makeTag("t1", "a"), makeTag("t2", "b")}));
        // The phrase lists t2 before t1, while the cache sorts t1 "a" first, so the result has to
        // follow the phrase's ids. "gone" has no tag and is skipped instead of leaving an empty
        // entry.
        const QList<Tag> tags = state.tagsOf(makePhrase({"p", 0, 0, 0, {u("t2"), u("gone"), u("t1")}}));
        QCOMPARE(tags.size(), 2);
        QCOMPARE(tags.at(0).id(), QStringLiteral("t2"));
        QCOMPARE(tags.at(1).id(), QStringLiteral("t1"));
    }

    void normalisedTextsComeFromTheCache()
    {
        HomeListState state(QString(), [](auto) {});
        const Phrase known = makePhrase({"p", 0, 0, 0, {}, "Привет, Мир"});
        state.syncPhraseCache(shared<Phrase>({known}), true);
        // The comma disappears and the case is lowered; the tokens are the words of that
        // normalised text.
        QCOMPARE(state.normalizedPhraseText(known), u("привет мир"));
        QCOMPARE(state.normalizedPhraseTokens(known), (QStringList{u("привет"), u("мир")}));
        // An item the cache does not hold is normalised on the spot.
        const ImageCard unknown = makeImage({"i", 0, 0, {}, "Ёлка-2"});
        // No image list has been synced in this test, so the text must be computed from the card
        // itself. The hyphen separates words: "Ёлка-2" gives "елка 2" with two tokens, not
        // "елка2".
        QCOMPARE(state.normalizedImageText(unknown), u("елка 2"));
        QCOMPARE(state.normalizedImageTokens(unknown), (QStringList{u("елка"), u("2")}));
    }

    void entersAfterTheFirstFrame()
    {
        // The braces are needed: with round ones the line would declare a function instead of an
        // object. Leaving out the scheduler selects the default one, which the other tests
        // replace.
        HomeListState state{QString()};
        // The state has not entered right after construction, so the default scheduler must not
        // call back at once. QTRY_VERIFY then keeps the event loop running until the value turns
        // true or its time is up.
        QVERIFY(!state.hasEntered());
        QTRY_VERIFY(state.hasEntered());
    }
};

// Creates the QCoreApplication whose event loop entersAfterTheFirstFrame waits on; a GUI
// application is not needed.
QTEST_GUILESS_MAIN(TestHomeListState)
#include "tst_home_list_state.moc"
