#include "SearchReference.h"
#include "core/features/home/SortedListCache.h"
#include "core/features/home/search/HomeSearchAccess.h"
#include "core/features/home/search/KeyboardLayout.h"
#include "core/features/home/search/SearchFilter.h"

#include <QRandomGenerator>
#include <QTest>

using namespace quorvel;
namespace reference = quorvel::test::search_reference;

namespace {

QString u(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

struct Item
{
    QString id;
    QString text;
};

struct ItemAccess
{
    const QString &id(const Item &item) const { return item.id; }
    const QString &text(const Item &item) const { return item.text; }
};

SharedList<Item> makeList(QList<Item> items)
{
    return std::make_shared<const QList<Item>>(std::move(items));
}

SharedList<Item> makeList(const QStringList &texts)
{
    QList<Item> items;
    for (const QString &text : texts) {
        items.append({QString::number(items.size()), text});
    }
    return makeList(std::move(items));
}

// The pieces the main screen owns for one kind of item.
struct SearchFixture
{
    SearchIndex index;
    SearchResultMemo<Item> memo;
    LevenshteinCache distances;

    void rebuild(const SharedList<Item> &items) { index.rebuild(items, ItemAccess{}); }
    SharedList<Item> filter(const SharedList<Item> &items, const QString &query, const QString &key)
    {
        return filterBySearch(items, query, key, memo, index, distances, ItemAccess{});
    }
};

QStringList idsOf(const SharedList<Item> &items)
{
    QStringList ids;
    for (const Item &item : *items) {
        ids.append(item.id);
    }
    return ids;
}

QStringList normalizedTexts(const QList<Item> &items)
{
    QStringList texts;
    for (const Item &item : items) {
        texts.append(reference::normalize(item.text));
    }
    return texts;
}

QStringList referenceIds(const QList<Item> &items, const QStringList &texts, const QString &query)
{
    QStringList ids;
    for (qsizetype i = 0; i < items.size(); ++i) {
        if (reference::matches(texts.at(i), query)) {
            ids.append(items.at(i).id);
        }
    }
    return ids;
}

QStringList referenceIds(const QList<Item> &items, const QString &query)
{
    return referenceIds(items, normalizedTexts(items), query);
}

// Words of mixed lengths, with shared stems and near neighbours so that containment and typo matches overlap.
const QStringList &vocabulary()
{
    static const QStringList words = u("я и в на по кот кит код ком дом дым мир мор привет превед приветик "
                                       "спасибо спасибочки пожалуйста здравствуйте документ документы отправить "
                                       "отправка ответ ответить встреча встречу завтра сегодня вчера номер "
                                       "телефон телефона адрес адреса почта почту заказ заказа оплата оплату "
                                       "ёлка ёжик ежевика ok hi an cat cut cart card code coder mail email e "
                                       "hello help helper thanks thank please meeting meet tomorrow today order "
                                       "orders payment invoice address phone number send sent sender 42 2024 "
                                       "a1b2 x")
                                         .split(QLatin1Char(' '));
    return words;
}

class CorpusMaker
{
public:
    explicit CorpusMaker(quint32 seed) : m_random(seed) {}

    QString word()
    {
        const QStringList &words = vocabulary();
        QString word = words.at(m_random.bounded(words.size()));
        if (m_random.bounded(4) == 0) {
            word = typo(word);
        }
        if (m_random.bounded(5) == 0) {
            word = word.toUpper();
        }
        return word;
    }

    QString typo(const QString &word)
    {
        static const QString letters = u("абвгдеёжзийклмнопрстуфхцчшщъыьэюяabcdefghijklmnopqrstuvwxyz0");
        QString result = word;
        const int edits = m_random.bounded(1, 4);
        for (int e = 0; e < edits; ++e) {
            const QChar letter = letters.at(m_random.bounded(letters.size()));
            const auto at = qsizetype(m_random.bounded(int(result.size()) + 1));
            switch (m_random.bounded(3)) {
            case 0:
                result.insert(at, letter);
                break;
            case 1:
                if (at < result.size()) {
                    result.remove(at, 1);
                }
                break;
            default:
                if (at < result.size()) {
                    result[at] = letter;
                }
            }
        }
        return result;
    }

    QString text()
    {
        static const QStringList separators{u(" "), u(" "), u(" "), u(", "), u("! "), u("\n"), u(" 😀 "), u("-")};
        const int count = m_random.bounded(0, 9);
        QString text;
        for (int i = 0; i < count; ++i) {
            if (i > 0) {
                text += separators.at(m_random.bounded(separators.size()));
            }
            text += word();
        }
        if (count == 0 && m_random.bounded(2) == 0) {
            text = u("🐈‍⬛!");
        }
        return text;
    }

    // Queries as a user types them: word starts, whole words, typos, pairs of words, and pieces of real texts
    // that cross word boundaries.
    QString query(const QList<Item> &items)
    {
        switch (m_random.bounded(5)) {
        case 0: {
            const QString full = word();
            // A typo can leave nothing of a one-letter word.
            return full.isEmpty() ? full : full.left(m_random.bounded(1, int(full.size()) + 1));
        }
        case 1:
            return typo(vocabulary().at(m_random.bounded(vocabulary().size())));
        case 2:
            return word() + u(" ") + word().left(m_random.bounded(1, 6));
        case 3: {
            const QString text = reference::normalize(items.at(m_random.bounded(items.size())).text);
            const auto from = qsizetype(m_random.bounded(int(text.size()) + 1));
            return text.mid(from, m_random.bounded(1, 9));
        }
        default:
            return word() + u(" ") + typo(word());
        }
    }

    QList<Item> items(int count)
    {
        QList<Item> items;
        for (int i = 0; i < count; ++i) {
            items.append({QString::number(i), text()});
        }
        return items;
    }

    QRandomGenerator &random() { return m_random; }

private:
    QRandomGenerator m_random;
};

} // namespace

class TestSearchFilter : public QObject
{
    Q_OBJECT

    void checkAgainstReference(const QList<Item> &items, SearchIndex &index, LevenshteinCache &distances,
                               CorpusMaker &maker)
    {
        const SharedList<Item> all = makeList(items);
        QList<Item> narrowed;
        for (const Item &item : items) {
            if (maker.random().bounded(3) != 0) {
                narrowed.append(item);
            }
            if (maker.random().bounded(20) == 0) {
                narrowed.append({u("new-") + item.id, maker.text()});
            }
        }
        const SharedList<Item> narrowedList = makeList(narrowed);

        SearchResultMemo<Item> memoAll;
        SearchResultMemo<Item> memoNarrowed;
        const QStringList texts = normalizedTexts(items);
        const QStringList narrowedTexts = normalizedTexts(narrowed);
        int fuzzyOnlyMatches = 0;
        int emptyResults = 0;
        for (int round = 0; round < 400; ++round) {
            const QString query = normalizeSearchText(maker.query(items));
            if (query.isEmpty()) {
                continue;
            }
            const QString key = QString::number(round);
            const QStringList expected = referenceIds(items, texts, query);
            const QStringList actual = idsOf(filterBySearch(all, query, key, memoAll, index, distances, ItemAccess{}));
            QVERIFY2(actual == expected, qPrintable(u("query «") + query + u("»")));

            const QStringList expectedNarrowed = referenceIds(narrowed, narrowedTexts, query);
            const QStringList actualNarrowed =
                idsOf(filterBySearch(narrowedList, query, key, memoNarrowed, index, distances, ItemAccess{}));
            QVERIFY2(actualNarrowed == expectedNarrowed, qPrintable(u("narrowed, query «") + query + u("»")));

            emptyResults += expected.isEmpty() ? 1 : 0;
            fuzzyOnlyMatches += countFuzzyOnlyMatches(texts, query);
        }
        // The corpus must exercise the edit distance and queries that match nothing, or agreement proves little.
        QVERIFY(fuzzyOnlyMatches > 100);
        QVERIFY(emptyResults > 10);
    }

    static int countFuzzyOnlyMatches(const QStringList &texts, const QString &query)
    {
        const QStringList tokens = reference::split(query);
        int count = 0;
        for (const QString &text : texts) {
            const QStringList words = reference::split(text);
            const bool byContainment = std::all_of(tokens.cbegin(), tokens.cend(), [&](const QString &token) {
                return std::any_of(words.cbegin(), words.cend(), [&](const QString &w) { return w.contains(token); });
            });
            count += !byContainment && reference::matches(text, query) ? 1 : 0;
        }
        return count;
    }

private Q_SLOTS:
    // The fast path must give exactly the plain rule's answer: on the list the index was built from, on a
    // narrowed copy holding items the index has never seen, with query-word flags remembered from earlier queries
    // (more queries than the vocabulary remembers, so its bound is crossed too), and after a rebuild that reuses
    // the unchanged items of an edited library.
    void filterAgreesWithThePlainRule()
    {
        CorpusMaker maker(7331);
        const QList<Item> items = maker.items(400);
        SearchIndex index;
        LevenshteinCache distances;
        index.rebuild(makeList(items), ItemAccess{});
        checkAgainstReference(items, index, distances, maker);

        QList<Item> edited;
        for (const Item &item : items) {
            switch (maker.random().bounded(10)) {
            case 0:
                break;
            case 1:
                edited.append({item.id, maker.text()});
                break;
            case 2:
                edited.append({u("added-") + item.id, maker.text()});
                edited.append(item);
                break;
            default:
                edited.append(item);
            }
        }
        index.rebuild(makeList(edited), ItemAccess{});
        checkAgainstReference(edited, index, distances, maker);
    }

    // With a second form the filter keeps exactly the items that either form matches under the plain rule. Half
    // of the queries are typed in the wrong layout, so that the second form is often the one that finds.
    void filterWithTheOtherLayoutKeepsWhatEitherFormMatches()
    {
        CorpusMaker maker(2718);
        const QList<Item> items = maker.items(300);
        const SharedList<Item> list = makeList(items);
        const QStringList texts = normalizedTexts(items);
        SearchFixture search;
        search.rebuild(list);
        int foundByTheOtherFormOnly = 0;
        for (int round = 0; round < 300; ++round) {
            QString typed = maker.query(items);
            if (maker.random().bounded(2) == 0) {
                typed = switchKeyboardLayout(typed);
            }
            const QString query = normalizeSearchText(typed);
            const QString other = otherLayoutSearchQuery(typed);
            if (query.isEmpty()) {
                continue;
            }
            QStringList expected;
            for (qsizetype i = 0; i < items.size(); ++i) {
                const bool byTyped = reference::matches(texts.at(i), query);
                const bool byOther = !other.isEmpty() && reference::matches(texts.at(i), other);
                foundByTheOtherFormOnly += byOther && !byTyped ? 1 : 0;
                if (byTyped || byOther) {
                    expected.append(items.at(i).id);
                }
            }
            const SharedList<Item> actual = filterBySearch(list, query, other, QString::number(round), search.memo,
                                                           search.index, search.distances, ItemAccess{});
            QVERIFY2(idsOf(actual) == expected, qPrintable(u("query «") + typed + u("»")));
        }
        QVERIFY(foundByTheOtherFormOnly > 100);
    }

    // The plain rule itself, item by item, against the reference on the same kind of corpus.
    void matchesSearchAgreesWithThePlainRule()
    {
        CorpusMaker maker(4242);
        const QList<Item> items = maker.items(150);
        LevenshteinCache distances;
        for (int round = 0; round < 200; ++round) {
            const QString query = normalizeSearchText(maker.query(items));
            const QStringList queryWords = splitWords(query);
            for (const Item &item : items) {
                const QString text = normalizeSearchText(item.text);
                QCOMPARE(matchesSearch(text, splitWords(text), query, queryWords, distances),
                         reference::matches(text, query));
            }
        }
    }

    void emptyQueryReturnsTheInputWithoutTouchingTheMemo()
    {
        const SharedList<Item> items = makeList({u("кот"), u("пёс")});
        SearchFixture search;
        search.rebuild(items);
        const SharedList<Item> result = search.filter(items, QString(), u("k"));
        QCOMPARE(result.get(), items.get());
        QVERIFY(!search.memo.hasResult());
    }

    void sameKeyReturnsTheSameListObject()
    {
        const SharedList<Item> items = makeList({u("привет мир"), u("пока"), u("Превед")});
        SearchFixture search;
        search.rebuild(items);
        const SharedList<Item> first = search.filter(items, u("привет"), u("k1"));
        QCOMPARE(idsOf(first), (QStringList{u("0"), u("2")}));
        const SharedList<Item> again = search.filter(items, u("привет"), u("k1"));
        QCOMPARE(again.get(), first.get());

        // A new list comes with a new cache version and so a new key; the memo must not answer for it.
        const SharedList<Item> changed = makeList({u("пока"), u("привет")});
        search.rebuild(changed);
        const SharedList<Item> fresh = search.filter(changed, u("привет"), u("k2"));
        QCOMPARE(idsOf(fresh), QStringList{u("1")});
    }

    // Remembered query-word flags belong to the vocabulary they were computed for.
    void rebuildForgetsQueryWordFlags()
    {
        SearchFixture search;
        const SharedList<Item> first = makeList({u("дом")});
        search.rebuild(first);
        QCOMPARE(search.filter(first, u("кот"), u("k1"))->size(), 0);

        const SharedList<Item> second = makeList({u("дом"), u("кит"), u("код")});
        search.rebuild(second);
        QCOMPARE(idsOf(search.filter(second, u("кот"), u("k2"))), (QStringList{u("1"), u("2")}));
    }

    void normalisedTextsComeFromTheIndexOrOnTheSpot()
    {
        const SharedList<Item> items = makeList({u("Ёлка, ПРИВЕТ!!")});
        SearchFixture search;
        search.rebuild(items);
        QCOMPARE(search.index.itemCount(), 1);
        QCOMPARE(search.index.normalizedTextOf(items->at(0), ItemAccess{}), u("елка привет"));
        QCOMPARE(search.index.wordsOf(items->at(0), ItemAccess{}), (QStringList{u("елка"), u("привет")}));

        // The index answers by id, as a cache filled when the list arrived; an unknown id is computed fresh.
        const Item edited{u("0"), u("другой текст")};
        QCOMPARE(search.index.normalizedTextOf(edited, ItemAccess{}), u("елка привет"));
        const Item unknown{u("9"), u("Ёжик")};
        QCOMPARE(search.index.normalizedTextOf(unknown, ItemAccess{}), u("ежик"));
        QCOMPARE(search.index.wordsOf(unknown, ItemAccess{}), QStringList{u("ежик")});
        QCOMPARE(search.index.slotOf(u("9")), SearchIndex::noSlot);
        QCOMPARE(search.index.itemCount(), 1);
    }

    void repeatedIdTakesTheLastText()
    {
        const SharedList<Item> items = makeList(QList<Item>{{u("1"), u("кот")}, {u("1"), u("собака")}});
        SearchFixture search;
        search.rebuild(items);
        QCOMPARE(search.filter(items, u("кот"), u("k1"))->size(), 0);
        QCOMPARE(search.filter(items, u("собака"), u("k2"))->size(), 2);

        // The same strings in the other order: a rebuild must not keep the text of the first slot.
        const SharedList<Item> reversed = makeList(QList<Item>{items->at(1), items->at(0)});
        search.rebuild(reversed);
        QCOMPARE(search.filter(reversed, u("кот"), u("k3"))->size(), 2);
        QCOMPARE(search.filter(reversed, u("собака"), u("k4"))->size(), 0);

        const SharedList<Item> single = makeList(QList<Item>{items->at(1)});
        search.rebuild(single);
        QCOMPARE(search.filter(single, u("собака"), u("k5"))->size(), 1);
    }

    // Typing a character and deleting it again decides the query word from memory, not against the vocabulary.
    void typingAndDeletingReusesQueryWordFlags()
    {
        const SharedList<Item> items = makeList({u("привет мир"), u("превед")});
        SearchFixture search;
        search.rebuild(items);
        QCOMPARE(search.filter(items, u("привет"), u("k1"))->size(), 2);
        const SearchVocabulary::WordMatches typed = search.index.vocabulary().matchesFor(u("привет"));
        QCOMPARE(search.filter(items, u("привет м"), u("k2"))->size(), 1);
        QCOMPARE(search.filter(items, u("привет"), u("k3"))->size(), 2);
        QCOMPARE(search.index.vocabulary().matchesFor(u("привет")).get(), typed.get());

        // A rebuild that brings no new word keeps them too.
        search.rebuild(makeList({u("мир"), u("привет")}));
        QCOMPARE(search.index.vocabulary().matchesFor(u("привет")).get(), typed.get());
    }

    // Flags remembered for a query word stay valid when a rebuild brings no new word, even though texts moved.
    void rebuildWithoutNewWordsKeepsAnswersRight()
    {
        SearchFixture search;
        const SharedList<Item> first = makeList(QList<Item>{{u("a"), u("кот")}, {u("b"), u("дом")}});
        search.rebuild(first);
        QCOMPARE(idsOf(search.filter(first, u("кот"), u("k1"))), QStringList{u("a")});

        const SharedList<Item> swapped = makeList(QList<Item>{{u("a"), u("Дом!")}, {u("b"), u("кот")}});
        search.rebuild(swapped);
        QCOMPARE(search.index.normalizedText(search.index.slotOf(u("a"))), u("дом"));
        QCOMPARE(idsOf(search.filter(swapped, u("кот"), u("k2"))), QStringList{u("b")});
    }

    // Words of replaced texts must not pile up in the vocabulary for the life of the screen.
    void editedTextsDoNotGrowTheVocabularyWithoutBound()
    {
        SearchFixture search;
        SharedList<Item> items;
        for (int round = 0; round < 20; ++round) {
            QList<Item> list;
            for (int i = 0; i < 1000; ++i) {
                list.append({QString::number(i), u("слово") + QString::number(round * 1000 + i)});
            }
            items = makeList(list);
            search.rebuild(items);
        }
        QVERIFY2(search.index.vocabulary().size() < 6000,
                 qPrintable(QString::number(search.index.vocabulary().size())));
        for (const QString &query : {u("слово19999"), u("слово18999"), u("19")}) {
            QCOMPARE(idsOf(search.filter(items, query, query)), referenceIds(*items, query));
        }
    }

    void itemsWithoutWordsMatchNothing()
    {
        const SharedList<Item> items = makeList({u("😀🐈"), QString(), u("кот")});
        SearchFixture search;
        search.rebuild(items);
        QCOMPARE(idsOf(search.filter(items, u("к"), u("k1"))), QStringList{u("2")});
    }

    // The list cache leaves its index stale until it is read, and an index built elsewhere is taken only for the
    // list it was built from: a late index of an older list must not answer for the new one.
    void listCacheIndexAlwaysDescribesTheCurrentList()
    {
        using Cache = SortedListCache<Item, ItemAccess>;
        const auto keepOrder = [](const QList<Item> &list, bool) { return list; };
        Cache cache(false);
        const SharedList<Item> cats = makeList({u("кот"), u("кошка")});
        QVERIFY(cache.sync(cats, false, keepOrder));
        QVERIFY(cache.needsFreshIndex());
        const std::shared_ptr<SearchIndex> builtForCats = Cache::buildIndex(cache.sorted());

        const SharedList<Item> dogs = makeList({u("пёс")});
        QVERIFY(cache.sync(dogs, false, keepOrder));
        cache.adoptIndex(cats, builtForCats);
        QVERIFY(cache.needsFreshIndex());
        QCOMPARE(cache.index().normalizedText(cache.index().slotOf(u("0"))), u("пес"));
        QVERIFY(!cache.needsFreshIndex());

        // Once up to date, an index handed over later changes nothing.
        const std::shared_ptr<SearchIndex> builtForDogs = Cache::buildIndex(cache.sorted());
        cache.adoptIndex(cache.sorted(), builtForDogs);
        QVERIFY(&cache.index() != builtForDogs.get());

        // A stale index that holds items is refreshed in place instead of from nothing.
        QVERIFY(cache.sync(cats, false, keepOrder));
        QVERIFY(!cache.needsFreshIndex());
        QCOMPARE(cache.index().itemCount(), 2);
        QCOMPARE(cache.index().normalizedText(cache.index().slotOf(u("1"))), u("кошка"));

        const SharedList<Item> owls = makeList({u("сова")});
        QVERIFY(cache.sync(owls, false, keepOrder));
        const std::shared_ptr<SearchIndex> builtForOwls = Cache::buildIndex(owls);
        cache.adoptIndex(cache.sorted(), builtForOwls);
        QCOMPARE(&cache.index(), builtForOwls.get());
    }
};

QTEST_GUILESS_MAIN(TestSearchFilter)
#include "tst_search_filter.moc"
