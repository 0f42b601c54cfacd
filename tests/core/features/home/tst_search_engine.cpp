/*
 * Checks the home search from typed text to ranked results. Raw text is normalised and split into
 * words, then matched or graded against the query words with edit distances kept in a
 * LevenshteinCache, and the ranking orders phrases by that grade and by use. Other tests cover the
 * query as typed in the other keyboard layout, the cache keys built from query, version and
 * selection, and the memo that returns a stored list while its key stays the same. The normaliser
 * is also compared with a reference implementation.
 */
#include "SearchReference.h"
#include "core/features/home/search/KeyboardLayout.h"
#include "core/features/home/search/LevenshteinCache.h"
#include "core/features/home/search/SearchCacheKeys.h"
#include "core/features/home/search/SearchMatcher.h"
#include "core/features/home/search/SearchRanking.h"
#include "core/features/home/search/SearchResultMemo.h"
#include "core/features/home/search/SearchText.h"

#include <QDateTime>
#include <QRandomGenerator>
#include <QTest>
#include <QTimeZone>
#include <stdexcept>

// The macro specialises a template of Qt's meta-type system, so it stands at global scope with the
// full type name, ahead of the test column that holds a SearchRelevance.
Q_DECLARE_METATYPE(quorvel::SearchRelevance)

using namespace quorvel;
namespace reference = quorvel::test::search_reference;

namespace {

// Reads up to the first null byte, so a literal cannot carry U+0000 through here; the cache key
// tests add that character as a QChar.
QString u(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

// "text|uses|last use" per phrase, 0 for never used; the ids are the positions.
QList<Phrase> rankingLibrary(const QStringList &rows)
{
    QList<Phrase> phrases;
    for (const QString &row : rows) {
        const QStringList fields = row.split(u'|');
        const qint64 lastUse = fields.at(2).toLongLong();
        // The id is the list size before the append, so the first row gets "0". The use count
        // fills two constructor arguments. A last use of 10 becomes the history {5, 10}, and 0
        // gives an empty history even when the count is not zero, as in "Счёт-фактура|3|0". Both
        // dates are the same for every phrase, so they cannot decide an order.
        phrases.append(Phrase(
            QString::number(phrases.size()), fields.at(0), fields.at(1).toLongLong(), fields.at(1).toLongLong(),
            lastUse > 0 ? QList<qint64>{lastUse / 2, lastUse} : QList<qint64>{}, {},
            QDateTime::fromMSecsSinceEpoch(0, QTimeZone::utc()), QDateTime::fromMSecsSinceEpoch(0, QTimeZone::utc())));
    }
    return phrases;
}

QStringList idsOf(const QList<Phrase> &phrases)
{
    QStringList ids;
    for (const Phrase &phrase : phrases) {
        ids.append(phrase.id());
    }
    return ids;
}

} // namespace

// The class has no fields: each test builds its own cache, memo or library, so no test depends on
// what another one left behind.
class TestSearchEngine : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void normalizeSearchText_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("expected");
        // What survives is a-z, 0-9 and а-я after lowering, with ё folded to е. Any run of other
        // characters becomes one space, and none is left at either end.
        QTest::newRow("capitals, yo and punctuation") << u("  Ёлка, ПРИВЕТ!! ") << u("елка привет");
        QTest::newRow("underscore and colon separate") << u("e-mail:x_y") << u("e mail x y");
        QTest::newRow("only an ellipsis") << u("…") << QString();
        QTest::newRow("empty") << QString() << QString();
        QTest::newRow("only separators") << u("!!!") << QString();
        QTest::newRow("line breaks and tabs") << u("раз\nдва\r\n\tтри") << u("раз два три");
        QTest::newRow("digits kept") << u("Room 101, этаж 2") << u("room 101 этаж 2");
        QTest::newRow("emoji between words") << u("кот😀пёс 🐈") << u("кот пес");
        QTest::newRow("only emoji") << u("😀🐈") << QString();
        // Half of a surrogate pair is malformed UTF-16, yet it must act as a plain separator. The
        // random test below cannot cover this, because it builds its texts from whole code points.
        QTest::newRow("lone surrogate separates") << (u("a") + QChar(0xD83D) + u("b")) << u("a b");
        QTest::newRow("accented latin separates") << u("Café crème") << u("caf cr me");
        QTest::newRow("ukrainian letters separate") << u("їжак і ґанок") << u("жак анок");
        QTest::newRow("kelvin sign lowers to k") << u("\u212A") << u("k");
        // U+0130 lowers to two characters, "i" and a combining dot (U+0307). The dot is outside
        // the kept ranges, so it splits the word.
        QTest::newRow("dotted capital I keeps its dot apart") << u("İstanbul") << u("i stanbul");
        QTest::newRow("cyrillic edges of the range") << u("АЯая") << u("аяая");
        // ѐ (U+0450) comes right after the basic lowercase letters, yet it is not ё (U+0451) and
        // has no folding, so it separates.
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
        // A fixed seed gives the same 3000 texts on every run, so a failure can be repeated.
        QRandomGenerator random(20240611);
        for (int round = 0; round < 3000; ++round) {
            QList<uint> codePoints;
            // The upper bound is exclusive: lengths run from 0 to 23, and the empty text is among
            // the cases.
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
            // The unit appears twice, between two letters and at the end, so one text checks both
            // an inner and a trailing separator: "!" must give "я z". The capital Я makes sure
            // that lowering has work to do even when the unit itself has no case.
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
        // Repeated words stay, so the list follows the text word for word and is not a set.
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
        // Distances count UTF-16 units, not characters. These two emoji share the high surrogate
        // D83D and differ only in the low one, which makes one substitution; against a one-unit
        // letter the pair costs a substitution and a deletion.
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
        // The swapped pair is a separate cache entry, so this value is computed afresh and checks
        // that the distance is symmetric.
        QCOMPARE(cache.distance(b, a), expected);
    }

    void levenshteinCacheKeepsOrderedPairs()
    {
        LevenshteinCache cache;
        cache.distance(u("кот"), u("кит"));
        QVERIFY(cache.contains(u("кот"), u("кит")));
        // The order of the arguments is part of the key. A caller that swaps the query word and
        // the item word gets the right distance but misses the entries already stored.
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
        // Every number is a new first word, so each call adds one entry and the loop ends with the
        // cache exactly full.
        for (int i = 0; i < LevenshteinCache::maxEntries; ++i) {
            cache.distance(QString::number(i), u("x"));
        }
        QCOMPARE(cache.size(), LevenshteinCache::maxEntries);

        // This pair is already stored. A hit must not empty the cache, even when it is full.
        cache.distance(u("0"), u("x"));
        QCOMPARE(cache.size(), LevenshteinCache::maxEntries);

        // A new pair in a full cache drops all the old entries before it is stored, so the size
        // falls to 1 rather than staying at the limit.
        QCOMPARE(cache.distance(u("превет"), u("привет")), 1);
        QCOMPARE(cache.size(), 1);
        QVERIFY(cache.contains(u("превет"), u("привет")));
        // The size going up to 2 shows that this pair was computed again and not found. "123" to
        // "x" is one substitution and two deletions.
        QCOMPARE(cache.distance(u("123"), u("x")), 3);
        QCOMPARE(cache.size(), 2);
    }

    void matchesSearch_data()
    {
        QTest::addColumn<QString>("itemText");
        QTest::addColumn<QString>("query");
        QTest::addColumn<bool>("expected");
        // A query that is empty after normalising matches every item, even one with no text. That
        // also holds for "!!!" or a lone emoji.
        QTest::newRow("empty query, any item") << u("кот") << QString() << true;
        QTest::newRow("empty query, empty item") << QString() << QString() << true;
        QTest::newRow("separators only query") << u("кот") << u("!!!") << true;
        QTest::newRow("capital yo query") << u("ежик, привет") << u("ЁЖИК") << true;
        QTest::newRow("yo in the item") << u("Ёжик") << u("Ежик") << true;
        QTest::newRow("two-letter prefix") << u("привет") << u("пр") << true;
        // The allowed distance depends on the length of the query word: none for two letters, 1
        // for three or four, 2 for five to seven, 3 for eight. The rows below stand on both sides
        // of these steps.
        QTest::newRow("two letters never fuzzy") << u("пр") << u("пв") << false;
        QTest::newRow("substring anywhere in a word") << u("привет") << u("ивет") << true;
        QTest::newRow("three letters, distance 1") << u("абг") << u("абв") << true;
        QTest::newRow("three letters, distance 2") << u("агд") << u("абв") << false;
        // The length of the query word counts, not that of the item word: "кот" allows one edit,
        // so the two-letter "ко" still matches, though a two-letter query would get no allowance.
        QTest::newRow("three letters against a shorter word") << u("ко") << u("кот") << true;
        QTest::newRow("length gap beyond allowance") << u("ab") << u("abcd") << false;
        QTest::newRow("four letters, distance 2") << u("abxy") << u("abcd") << false;
        QTest::newRow("five letters, distance 2") << u("abxye") << u("abcde") << true;
        QTest::newRow("seven letters, distance 3") << u("abcxyzg") << u("abcdefg") << false;
        QTest::newRow("eight letters, distance 3") << u("abxyzfgh") << u("abcdefgh") << true;
        QTest::newRow("typo within allowance") << u("привет") << u("превет") << true;
        QTest::newRow("word order free") << u("собака и кот") << u("кот собака") << true;
        QTest::newRow("every query word must match") << u("кот") << u("кот собака") << false;
        // Query words do not use up item words; both "при" and "прив" may be found in the same
        // "привет".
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
        // The word lists must come from the same normalised strings that are passed beside them,
        // since the matcher takes both forms and is not given the raw text.
        QCOMPARE(quorvel::matchesSearch(text, quorvel::splitWords(text), normalizedQuery,
                                        quorvel::splitWords(normalizedQuery), cache),
                 expected);
    }

    void lengthGapSkipsTheDistance()
    {
        LevenshteinCache cache;
        // The query "abcd" allows one edit, but these words differ from it in length by 2 and 4.
        // The distance is at least the length gap, so both can be refused without computing it,
        // and the cache stays empty.
        const QStringList words{u("ab"), u("xbcdefgh")};
        QVERIFY(!quorvel::matchesSearch(u("ab xbcdefgh"), words, u("abcd"), {u("abcd")}, cache));
        QCOMPARE(cache.size(), 0);
        QVERIFY(quorvel::matchesSearch(u("abxd"), {u("abxd")}, u("abcd"), {u("abcd")}, cache));
        // The query word comes first in the stored pair. Since the cache keeps ordered pairs,
        // asking for them the other way round would find nothing.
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
        // "превета" is two edits from "привет", just within the allowance for seven letters. It is
        // a new query word, so it adds to the cache, while deleting the last letter goes back to a
        // pair already stored.
        QVERIFY(search(u("превета")));
        QVERIFY(search(u("превет")));
        QVERIFY(cache.size() > afterFirst);
        const qsizetype afterRetype = cache.size();
        // Typing the letter again adds no entry, because the longer word was stored the first
        // time.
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
        // With no selection its field stays empty but keeps its separators, hence two nulls in a
        // row. The fields keep their places, so a selected id cannot be mistaken for the query.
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
        // The set loses the order of the row, so the expected key can only come out if the builder
        // sorts the ids itself.
        const QSet<QString> selection(selected.cbegin(), selected.cend());
        QCOMPARE(buildPhraseSearchCacheKey(autoResort, query, version, selection), expected);
    }

    void imageSearchCacheKey()
    {
        const QChar nul(u'\0');
        const QSet<QString> selection{u("f2"), u("__unfiltered_image__"), u("f1")};
        // The image key starts with "i" and has no auto-resort field, so it cannot equal a phrase
        // key with the same version, selection and query. The arguments also differ in order: here
        // the version comes before the query.
        QCOMPARE(buildImageSearchCacheKey(3, u("кот"), selection),
                 u("i") + nul + u("3") + nul + u("__unfiltered_image__") + QChar(u'\u0001') + u("f1") +
                     QChar(u'\u0001') + u("f2") + nul + u("кот"));
        QCOMPARE(buildImageSearchCacheKey(0, QString(), {}), u("i") + nul + u("0") + nul + nul);
    }

    void switchKeyboardLayout_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("latin to cyrillic") << u("ghbdtn") << u("привет");
        QTest::newRow("cyrillic to latin") << u("руддщ") << u("hello");
        QTest::newRow("every letter key") << u("qwertyuiopasdfghjklzxcvbnm") << u("йцукенгшщзфывапролдячсмить");
        QTest::newRow("punctuation keys carry letters") << u("[];',.`") << u("хъжэбюё");
        QTest::newRow("letters back to punctuation keys") << u("хъжэбюё") << u("[];',.`");
        QTest::newRow("punctuation inside a word") << u("[jhjij") << u("хорошо");
        QTest::newRow("shifted punctuation keys") << u("{}:\"<>~") << u("ХЪЖЭБЮЁ");
        QTest::newRow("capitals like Shift and the key") << u("Ghbdtn VBH") << u("Привет МИР");
        QTest::newRow("cyrillic capitals") << u("Руддщ") << u("Hello");
        // Each character is switched by its own alphabet, not by a layout guessed for the whole
        // text, so a mixed text changes in both directions at once.
        QTest::newRow("mixed layouts swap each key") << u("ghbdtn мир") << u("привет vbh");
        QTest::newRow("digits and other characters stay") << u("123 - 45!?/") << u("123 - 45!?/");
        QTest::newRow("letters of other alphabets stay") << u("éі") << u("éі");
        QTest::newRow("empty") << QString() << QString();
    }
    void switchKeyboardLayout()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(quorvel::switchKeyboardLayout(text), expected);
        // Switching twice gives the text back.
        QCOMPARE(quorvel::switchKeyboardLayout(expected), text);
    }

    void otherLayoutSearchQuery_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("expected");
        QTest::newRow("wrong layout for russian") << u("Ghbdtn") << u("привет");
        QTest::newRow("wrong layout for english") << u("РУДДЩ") << u("hello");
        // Normalisation would drop "[" and ",", so the conversion starts from the raw text.
        QTest::newRow("punctuation keys before normalising") << u("[kt,") << u("хлеб");
        // The comma is typed with the key for б, so it becomes a letter stuck to the word before
        // it. The result "приветб" is still one edit away from "привет", which the fuzzy matching
        // can accept.
        QTest::newRow("comma key between words") << u("ghbdtn, vbh") << u("приветб мир");
        QTest::newRow("yo key folds like the letter") << u("`krf") << u("елка");
        // An empty result means that there is no second form to search. Here switching changes
        // nothing, and a second search would only repeat the first.
        QTest::newRow("digits convert to themselves") << u("2024") << QString();
        QTest::newRow("digits kept beside letters") << u("pfrfp 42") << u("заказ 42");
        // The keys do carry letters (";;" switches to "жж" and "[" to "х"), but as typed both
        // texts normalise to nothing. Such a query already matches every item, so no second form
        // is returned.
        QTest::newRow("converts to nothing") << u(";;") << QString();
        QTest::newRow("typed form is empty") << u("[") << QString();
        QTest::newRow("separators only") << u("!!!") << QString();
        QTest::newRow("empty") << QString() << QString();
    }
    void otherLayoutSearchQuery()
    {
        QFETCH(QString, typed);
        QFETCH(QString, expected);
        QCOMPARE(quorvel::otherLayoutSearchQuery(typed), expected);
    }

    // With layout search on, the key carries the second form, so that two texts that normalise alike but switch
    // differently ("j" and "j[") do not share a remembered result, and a change of the setting misses the memo.
    void searchCacheKeysFollowTheLayoutSetting()
    {
        const QChar nul(u'\0');
        const QSet<QString> tags{u("t1")};
        const QString off = buildPhraseSearchCacheKey(true, u("j"), 4, tags);
        QCOMPARE(off, u("p") + nul + u("4") + nul + u("true") + nul + u("t1") + nul + u("j"));
        QCOMPARE(buildPhraseSearchCacheKey(true, u("j"), 4, tags, std::nullopt), off);
        // An empty second form is not the same as none: std::nullopt means that the setting is
        // off, an empty string that it is on but the query has no other form. The key gets its
        // "layout" field in the second case only.
        const QString onWithoutSecondForm = buildPhraseSearchCacheKey(true, u("j"), 4, tags, QString());
        QCOMPARE(onWithoutSecondForm, off + nul + u("layout") + nul);
        const QString onO = buildPhraseSearchCacheKey(true, u("j"), 4, tags, u("о"));
        const QString onOx = buildPhraseSearchCacheKey(true, u("j"), 4, tags, u("ох"));
        QCOMPARE(onO, off + nul + u("layout") + nul + u("о"));
        QVERIFY(onO != onOx);

        const QString imageOff = buildImageSearchCacheKey(2, u("ghbdtn"), {});
        QCOMPARE(imageOff, u("i") + nul + u("2") + nul + nul + u("ghbdtn"));
        QCOMPARE(buildImageSearchCacheKey(2, u("ghbdtn"), {}, u("привет")),
                 imageOff + nul + u("layout") + nul + u("привет"));
    }

    void searchRelevance_data()
    {
        QTest::addColumn<QString>("itemText");
        QTest::addColumn<QString>("query");
        QTest::addColumn<SearchRelevance>("expected");
        // The grades run from best to worst: whole phrase, word prefixes, substring, typo, none.
        // Both texts are normalised first, so the comma and the capital do not stop an exact
        // match.
        QTest::newRow("whole phrase") << u("Привет, мир!") << u("привет мир") << SearchRelevance::wholePhrase;
        QTest::newRow("word prefixes in any order") << u("привет мир") << u("ми при") << SearchRelevance::wordPrefixes;
        QTest::newRow("whole word is a prefix") << u("привет мир") << u("мир") << SearchRelevance::wordPrefixes;
        // The weakest query word sets the grade. "при" starts a word, but "ир" is only found
        // inside "мир", so the whole query counts as a substring; in the same way "мор" pulls "при
        // мор" down to a typo.
        QTest::newRow("one word only inside") << u("привет мир") << u("при ир") << SearchRelevance::substring;
        QTest::newRow("query across words") << u("привет мир") << u("вет ми") << SearchRelevance::substring;
        QTest::newRow("typo") << u("привет мир") << u("превет") << SearchRelevance::typo;
        QTest::newRow("prefix and typo") << u("привет мир") << u("при мор") << SearchRelevance::typo;
        QTest::newRow("no match") << u("привет мир") << u("пока") << SearchRelevance::none;
        // An empty query gets the same grade for every item, which leaves the order to use alone
        // when phrases are ranked.
        QTest::newRow("empty query") << u("привет") << QString() << SearchRelevance::substring;
    }
    void searchRelevance()
    {
        QFETCH(QString, itemText);
        QFETCH(QString, query);
        QFETCH(SearchRelevance, expected);
        const QString text = quorvel::normalizeSearchText(itemText);
        const QString normalizedQuery = quorvel::normalizeSearchText(query);
        LevenshteinCache distances;
        QCOMPARE(quorvel::searchRelevance(text, quorvel::splitWords(text), normalizedQuery,
                                          quorvel::splitWords(normalizedQuery), distances),
                 expected);
    }

    void rankPhrasesBySearch_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QString>("otherLayout");
        QTest::addColumn<QStringList>("expected");
        // Ids of rankingPhrases() below.
        QTest::newRow("whole phrase beats more used prefixes")
            << u("Счет") << QString() << QStringList{u("0"), u("2"), u("1"), u("5"), u("3")};
        QTest::newRow("prefixes of every word") << u("опл сч") << QString() << QStringList{u("1"), u("3")};
        // "Чат поддержки" has 100 uses, the most of all, but matches "чет" only as a typo, so it
        // comes after "Счёт" with its single use.
        QTest::newRow("substrings before a more used typo")
            << u("чет") << QString() << QStringList{u("4"), u("2"), u("1"), u("5"), u("3"), u("0"), u("8")};
        QTest::newRow("latest use breaks a tie in uses")
            << u("доставка") << QString() << QStringList{u("9"), u("7"), u("6")};
        // All three are two edits away. "доставка" was the whole phrase in the row above and came
        // first; as a typo it gets no such lead and comes last with 0 uses.
        QTest::newRow("typos ordered by use, not by closeness")
            << u("дастафка") << QString() << QStringList{u("7"), u("6"), u("9")};
        // The typed form finds nothing here, and a match on the other layout's form gets its full
        // grade: the order is the same as for "счет" typed directly.
        QTest::newRow("typed in the other layout")
            << u("cxtn") << u("счет") << QStringList{u("0"), u("2"), u("1"), u("5"), u("3")};
        QTest::newRow("empty query orders everything by use")
            << QString() << QString()
            << QStringList{u("8"), u("4"), u("2"), u("1"), u("7"), u("6"), u("5"), u("3"), u("0"), u("9")};
        QTest::newRow("nothing matches") << u("зонтик") << QString() << QStringList{};
    }
    void rankPhrasesBySearch()
    {
        QFETCH(QString, query);
        QFETCH(QString, otherLayout);
        QFETCH(QStringList, expected);
        // The ids in the expected lists are positions in this list, so a phrase added in the
        // middle shifts them; a new one at the end leaves the old ids as they are.
        const QList<Phrase> library = rankingLibrary({
            u("Счёт|1|10"),
            u("Счет на оплату|9|90"),
            u("Пересчет счета|20|20"),
            u("Оплата счета|2|5"),
            u("Сочетание цветов|50|50"),
            u("Счёт-фактура|3|0"),
            u("Доставка сегодня|3|20"),
            u("Доставка завтра|3|30"),
            u("Чат поддержки|100|100"),
            u("доставка|0|0"),
        });
        QCOMPARE(idsOf(quorvel::rankPhrasesBySearch(library, quorvel::normalizeSearchText(query),
                                                    quorvel::normalizeSearchText(otherLayout))),
                 expected);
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
        // Compares addresses, not contents: the same key must give back the very same list object,
        // without a copy.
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
        // The lambda only throws, so its return type has to be written out; otherwise it would be
        // deduced as void.
        QVERIFY_THROWS_EXCEPTION(
            std::runtime_error, memo.resolve(u("k2"), []() -> SharedList<int> { throw std::runtime_error("failed"); }));
        // The key and the list may only be replaced once the computation has succeeded. If the key
        // were stored first, a failed search would leave "k2" paired with the list of "k1".
        QCOMPARE(memo.lastKey(), u("k1"));
        QCOMPARE(memo.resolve(u("k1"), [] { return std::make_shared<const QList<int>>(); }).get(), kept.get());
    }
};

// Runs the tests with a QCoreApplication, so no display is needed. The moc output is included
// below because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestSearchEngine)
#include "tst_search_engine.moc"
