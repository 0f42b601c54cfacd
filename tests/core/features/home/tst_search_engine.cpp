#include "SearchReference.h"
#include "core/features/home/search/LevenshteinCache.h"
#include "core/features/home/search/SearchCacheKeys.h"
#include "core/features/home/search/SearchMatcher.h"
#include "core/features/home/search/SearchResultMemo.h"
#include "core/features/home/search/SearchText.h"

#include <QRandomGenerator>
#include <QTest>
#include <stdexcept>

using namespace quorvel;
namespace reference = quorvel::test::search_reference;

namespace {

QString u(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

} // namespace

class TestSearchEngine : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void normalizeSearchText_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("expected");
        QTest::newRow("capitals, yo and punctuation") << u("  Ёлка, ПРИВЕТ!! ") << u("елка привет");
        QTest::newRow("underscore and colon separate") << u("e-mail:x_y") << u("e mail x y");
        QTest::newRow("only an ellipsis") << u("…") << QString();
        QTest::newRow("empty") << QString() << QString();
        QTest::newRow("only separators") << u("!!!") << QString();
        QTest::newRow("line breaks and tabs") << u("раз\nдва\r\n\tтри") << u("раз два три");
        QTest::newRow("digits kept") << u("Room 101, этаж 2") << u("room 101 этаж 2");
        QTest::newRow("emoji between words") << u("кот😀пёс 🐈") << u("кот пес");
        QTest::newRow("only emoji") << u("😀🐈") << QString();
        QTest::newRow("lone surrogate separates") << (u("a") + QChar(0xD83D) + u("b")) << u("a b");
        QTest::newRow("accented latin separates") << u("Café crème") << u("caf cr me");
        QTest::newRow("ukrainian letters separate") << u("їжак і ґанок") << u("жак анок");
        QTest::newRow("kelvin sign lowers to k") << u("\u212A") << u("k");
        QTest::newRow("dotted capital I keeps its dot apart") << u("İstanbul") << u("i stanbul");
        QTest::newRow("cyrillic edges of the range") << u("АЯая") << u("аяая");
        QTest::newRow("cyrillic outside the range separates") << u("кѐт ђ") << u("к т");
    }
    void normalizeSearchText()
    {
        QFETCH(QString, input);
        QFETCH(QString, expected);
        QCOMPARE(quorvel::normalizeSearchText(input), expected);
    }

    // The scanner must keep exactly what the clean-up regular expression keeps, for any mix of characters.
    void normalizeSearchTextAgreesWithCleanupPattern()
    {
        // Whole code points: the regular expression engine refuses malformed UTF-16 altogether.
        const QList<uint> alphabet =
            u("aZz09 _-.,!\n\tАаЯяЁёЖжІіЇїéÉß\u0130\u212A\u0400\u0450\u042F\u044F\u0452😀🐈\u00A0\u2028").toUcs4();
        QRandomGenerator random(20240611);
        for (int round = 0; round < 3000; ++round) {
            QList<uint> codePoints;
            const int length = random.bounded(0, 24);
            for (int i = 0; i < length; ++i) {
                codePoints.append(alphabet.at(random.bounded(alphabet.size())));
            }
            const QString text =
                QString::fromUcs4(reinterpret_cast<const char32_t *>(codePoints.constData()), codePoints.size());
            QCOMPARE(quorvel::normalizeSearchText(text), reference::normalize(text));
        }
    }

    // Texts made only of ASCII and Cyrillic units take a shortcut past the general case mapping; every unit of
    // those blocks, alone and between letters, must come out as the general path has it.
    void normalizeSearchTextAgreesOnEveryAsciiAndCyrillicUnit()
    {
        QList<char16_t> units;
        for (char16_t unit = 0; unit < 0x80; ++unit) {
            units.append(unit);
        }
        for (char16_t unit = 0x0400; unit <= 0x04ff; ++unit) {
            units.append(unit);
        }
        for (const char16_t unit : units) {
            const QString text = u("Я") + QChar(unit) + u("z") + QChar(unit);
            QCOMPARE(quorvel::normalizeSearchText(text), reference::normalize(text));
        }
    }

    void splitWords_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("empty") << QString() << QStringList();
        QTest::newRow("one word") << u("кот") << QStringList{u("кот")};
        QTest::newRow("duplicates kept in order") << u("a b a") << QStringList{u("a"), u("b"), u("a")};
        QTest::newRow("empty pieces dropped") << u(" a  b ") << QStringList{u("a"), u("b")};
    }
    void splitWords()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, expected);
        QCOMPARE(quorvel::splitWords(text), expected);
    }

    void levenshteinDistance_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<int>("expected");
        QTest::newRow("one substitution") << u("превет") << u("привет") << 1;
        QTest::newRow("equal") << u("same") << u("same") << 0;
        QTest::newRow("empty first") << QString() << u("abc") << 3;
        QTest::newRow("empty second") << u("abc") << QString() << 3;
        QTest::newRow("classic") << u("kitten") << u("sitting") << 3;
        QTest::newRow("transposition costs two") << u("ab") << u("ba") << 2;
        QTest::newRow("insertion") << u("кот") << u("кошт") << 1;
        QTest::newRow("surrogate pairs differ in one unit") << u("😀") << u("😁") << 1;
        QTest::newRow("emoji against a letter counts two units") << u("😀") << u("a") << 2;
    }
    void levenshteinDistance()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(int, expected);
        LevenshteinCache cache;
        QCOMPARE(cache.distance(a, b), expected);
        // The remembered value, not only the computed one, must be right.
        QCOMPARE(cache.distance(a, b), expected);
        QCOMPARE(cache.distance(b, a), expected);
    }

    void levenshteinCacheKeepsOrderedPairs()
    {
        LevenshteinCache cache;
        cache.distance(u("кот"), u("кит"));
        QVERIFY(cache.contains(u("кот"), u("кит")));
        QVERIFY(!cache.contains(u("кит"), u("кот")));
        QCOMPARE(cache.size(), 1);

        // Re-typing the same pair is a hit.
        cache.distance(u("кот"), u("кит"));
        QCOMPARE(cache.size(), 1);
        cache.distance(u("кит"), u("кот"));
        QCOMPARE(cache.size(), 2);

        // The separator keeps ("ab", "c") apart from ("a", "bc").
        cache.distance(u("ab"), u("c"));
        QVERIFY(!cache.contains(u("a"), u("bc")));
    }

    void levenshteinCacheEmptiesWhenFull()
    {
        LevenshteinCache cache;
        for (int i = 0; i < LevenshteinCache::maxEntries; ++i) {
            cache.distance(QString::number(i), u("x"));
        }
        QCOMPARE(cache.size(), LevenshteinCache::maxEntries);

        cache.distance(u("0"), u("x"));
        QCOMPARE(cache.size(), LevenshteinCache::maxEntries);

        QCOMPARE(cache.distance(u("превет"), u("привет")), 1);
        QCOMPARE(cache.size(), 1);
        QVERIFY(cache.contains(u("превет"), u("привет")));
        QCOMPARE(cache.distance(u("123"), u("x")), 3);
        QCOMPARE(cache.size(), 2);
    }

    void matchesSearch_data()
    {
        QTest::addColumn<QString>("itemText");
        QTest::addColumn<QString>("query");
        QTest::addColumn<bool>("expected");
        QTest::newRow("empty query, any item") << u("кот") << QString() << true;
        QTest::newRow("empty query, empty item") << QString() << QString() << true;
        QTest::newRow("separators only query") << u("кот") << u("!!!") << true;
        QTest::newRow("capital yo query") << u("ежик, привет") << u("ЁЖИК") << true;
        QTest::newRow("yo in the item") << u("Ёжик") << u("Ежик") << true;
        QTest::newRow("two-letter prefix") << u("привет") << u("пр") << true;
        QTest::newRow("two letters never fuzzy") << u("пр") << u("пв") << false;
        QTest::newRow("substring anywhere in a word") << u("привет") << u("ивет") << true;
        QTest::newRow("three letters, distance 1") << u("абг") << u("абв") << true;
        QTest::newRow("three letters, distance 2") << u("агд") << u("абв") << false;
        QTest::newRow("three letters against a shorter word") << u("ко") << u("кот") << true;
        QTest::newRow("length gap beyond allowance") << u("ab") << u("abcd") << false;
        QTest::newRow("four letters, distance 2") << u("abxy") << u("abcd") << false;
        QTest::newRow("five letters, distance 2") << u("abxye") << u("abcde") << true;
        QTest::newRow("seven letters, distance 3") << u("abcxyzg") << u("abcdefg") << false;
        QTest::newRow("eight letters, distance 3") << u("abxyzfgh") << u("abcdefgh") << true;
        QTest::newRow("typo within allowance") << u("привет") << u("превет") << true;
        QTest::newRow("word order free") << u("собака и кот") << u("кот собака") << true;
        QTest::newRow("every query word must match") << u("кот") << u("кот собака") << false;
        QTest::newRow("two query words on one item word") << u("привет") << u("при прив") << true;
        QTest::newRow("whole query across a word boundary") << u("привет мир") << u("вет ми") << true;
        QTest::newRow("emoji-only item, real query") << u("😀🐈") << u("кот") << false;
        QTest::newRow("emoji-only item, empty query") << u("😀🐈") << u("😀") << true;
    }
    void matchesSearch()
    {
        QFETCH(QString, itemText);
        QFETCH(QString, query);
        QFETCH(bool, expected);
        const QString text = quorvel::normalizeSearchText(itemText);
        const QString normalizedQuery = quorvel::normalizeSearchText(query);
        LevenshteinCache cache;
        QCOMPARE(quorvel::matchesSearch(text, quorvel::splitWords(text), normalizedQuery,
                                        quorvel::splitWords(normalizedQuery), cache),
                 expected);
    }

    void lengthGapSkipsTheDistance()
    {
        LevenshteinCache cache;
        const QStringList words{u("ab"), u("xbcdefgh")};
        QVERIFY(!quorvel::matchesSearch(u("ab xbcdefgh"), words, u("abcd"), {u("abcd")}, cache));
        QCOMPARE(cache.size(), 0);
        QVERIFY(quorvel::matchesSearch(u("abxd"), {u("abxd")}, u("abcd"), {u("abcd")}, cache));
        QVERIFY(cache.contains(u("abcd"), u("abxd")));
    }

    void typingAndDeletingHitsTheDistanceCache()
    {
        LevenshteinCache cache;
        const QString text = u("привет мир");
        const QStringList words = quorvel::splitWords(text);
        const auto search = [&](const QString &query) {
            return quorvel::matchesSearch(text, words, query, quorvel::splitWords(query), cache);
        };
        QVERIFY(search(u("превет")));
        const qsizetype afterFirst = cache.size();
        QVERIFY(afterFirst > 0);
        QVERIFY(search(u("превета")));
        QVERIFY(search(u("превет")));
        QVERIFY(cache.size() > afterFirst);
        const qsizetype afterRetype = cache.size();
        QVERIFY(search(u("превета")));
        QCOMPARE(cache.size(), afterRetype);
    }

    void phraseSearchCacheKey_data()
    {
        QTest::addColumn<bool>("autoResort");
        QTest::addColumn<qint64>("version");
        QTest::addColumn<QStringList>("selected");
        QTest::addColumn<QString>("query");
        QTest::addColumn<QString>("expected");
        const QChar nul(u'\0');
        const QChar one(u'\u0001');
        QTest::newRow("nothing selected") << true << qint64(0) << QStringList() << u("кот")
                                          << (u("p") + nul + u("0") + nul + u("true") + nul + nul + u("кот"));
        QTest::newRow("selection sorted by code unit")
            << false << qint64(12) << QStringList{u("b"), u("__untagged__"), u("B"), u("a")} << u("x y")
            << (u("p") + nul + u("12") + nul + u("false") + nul + u("B") + one + u("__untagged__") + one + u("a") +
                one + u("b") + nul + u("x y"));
    }
    void phraseSearchCacheKey()
    {
        QFETCH(bool, autoResort);
        QFETCH(qint64, version);
        QFETCH(QStringList, selected);
        QFETCH(QString, query);
        QFETCH(QString, expected);
        const QSet<QString> selection(selected.cbegin(), selected.cend());
        QCOMPARE(buildPhraseSearchCacheKey(autoResort, query, version, selection), expected);
    }

    void imageSearchCacheKey()
    {
        const QChar nul(u'\0');
        const QSet<QString> selection{u("f2"), u("__unfiltered_image__"), u("f1")};
        QCOMPARE(buildImageSearchCacheKey(3, u("кот"), selection),
                 u("i") + nul + u("3") + nul + u("__unfiltered_image__") + QChar(u'\u0001') + u("f1") +
                     QChar(u'\u0001') + u("f2") + nul + u("кот"));
        QCOMPARE(buildImageSearchCacheKey(0, QString(), {}), u("i") + nul + u("0") + nul + nul);
    }

    void memoReturnsTheSameListForTheSameKey()
    {
        SearchResultMemo<int> memo;
        QVERIFY(!memo.hasResult());
        int computations = 0;
        const auto compute = [&] {
            ++computations;
            return std::make_shared<const QList<int>>(QList<int>{computations});
        };
        const SharedList<int> first = memo.resolve(u("k1"), compute);
        QCOMPARE(memo.resolve(u("k1"), compute).get(), first.get());
        QCOMPARE(computations, 1);

        const SharedList<int> second = memo.resolve(u("k2"), compute);
        QVERIFY(second.get() != first.get());
        QCOMPARE(*second, QList<int>{2});
        QCOMPARE(memo.lastKey(), u("k2"));

        // Going back to an older key recomputes: the memo holds one entry only.
        QVERIFY(memo.resolve(u("k1"), compute).get() != first.get());
        QCOMPARE(computations, 3);
    }

    void memoKeepsItsEntryWhenTheComputationFails()
    {
        SearchResultMemo<int> memo;
        const SharedList<int> kept = memo.resolve(u("k1"), [] { return std::make_shared<const QList<int>>(); });
        QVERIFY_THROWS_EXCEPTION(
            std::runtime_error, memo.resolve(u("k2"), []() -> SharedList<int> { throw std::runtime_error("failed"); }));
        QCOMPARE(memo.lastKey(), u("k1"));
        QCOMPARE(memo.resolve(u("k1"), [] { return std::make_shared<const QList<int>>(); }).get(), kept.get());
    }
};

QTEST_GUILESS_MAIN(TestSearchEngine)
#include "tst_search_engine.moc"
