/*
 * Checks the text rules behind label editing as pure functions, with no store or widget involved.
 * Two tables feed the colour-field formatters: addEditColumns lays out the columns, addEdit fills
 * a row in the same order, and verifyEdit fetches it by name and compares the text and caret that
 * come back. The remaining tests cover name normalisation and the duplicate check, which must
 * agree on case and spacing.
 */
#include "core/features/images/domain/ImageFilter.h"
#include "core/features/labels/color/HexColorFormatter.h"
#include "core/features/labels/color/RgbValueFormatter.h"
#include "core/features/labels/domain/DuplicateLabelName.h"
#include "core/features/labels/domain/LabelNames.h"

#include <QTest>

using namespace quorvel;

// Lets a test table hold a column of this type. The macro specialises a Qt template, so it has to
// stay at global scope, ahead of the first use.
Q_DECLARE_METATYPE(std::optional<QString>)

namespace {

ImageFilter filter(const QString &id, const QString &name)
{
    // A fixed instant, so the records are the same on every run.
    const QDateTime at = QDateTime::fromMSecsSinceEpoch(1'700'000'000'000);
    return {id, name, 0xFF3B82F6, at, at};
}

// Columns shared by the two formatter tables: the field before the edit, the edit the keyboard
// or a paste proposes, and what the field shows afterwards.
void addEditColumns()
{
    QTest::addColumn<QString>("previousText");
    QTest::addColumn<int>("previousCaret");
    QTest::addColumn<QString>("proposedText");
    QTest::addColumn<int>("proposedCaret");
    QTest::addColumn<QString>("expectedText");
    QTest::addColumn<int>("expectedCaret");
}

// Runs one row of an edit table through the rule.
void verifyEdit(TextEditState (*apply)(const TextEditState &, const TextEditState &))
{
    QFETCH(QString, previousText);
    QFETCH(int, previousCaret);
    QFETCH(QString, proposedText);
    QFETCH(int, proposedCaret);
    QFETCH(QString, expectedText);
    QFETCH(int, expectedCaret);
    const TextEditState result = apply({previousText, previousCaret}, {proposedText, proposedCaret});
    // QCOMPARE returns from this function on a mismatch, so the caret is compared only once the
    // text is right.
    QCOMPARE(result.text, expectedText);
    QCOMPARE(result.caret, expectedCaret);
}

void addEdit(const char *name, const QString &previous, int previousCaret, const QString &proposed,
             int proposedCaret, const QString &expected, int expectedCaret)
{
    // The values must be streamed in the order addEditColumns declares them, since QTest checks
    // each one against the type of its column.
    QTest::newRow(name) << previous << previousCaret << proposed << proposedCaret << expected << expectedCaret;
}

} // namespace

class LabelEditingRulesTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void hexFieldFilter_data()
    {
        addEditColumns();
        const auto s = [](const char *text) { return QString::fromUtf8(text); };
        // In this table the expected caret is 1 for the # plus the number of kept digits left of
        // the proposed caret, at most six. Here one digit gives 2.
        addEdit("lower-case letter becomes a capital", s("#"), 1, s("#a"), 2, s("#A"), 2);
        addEdit("pasted after the #", s("#"), 1, s("##aabbcc"), 8, s("#AABBCC"), 7);
        addEdit("pasted over everything", s("#123456"), 7, s("#aabbcc"), 7, s("#AABBCC"), 7);
        addEdit("seventh digit dropped", s("#AABBCC"), 7, s("#AABBCCD"), 8, s("#AABBCC"), 7);
        // The inserted F stays and the last C is pushed out; three digits precede the caret, hence
        // 4.
        addEdit("digit inserted into a full field", s("#AABBCC"), 3, s("#AAFBBCC"), 4, s("#AAFBBC"), 4);
        addEdit("non-hex letter refused", s("#AB"), 3, s("#ABG"), 4, s("#AB"), 3);
        addEdit("space refused", s("#AB"), 2, s("#A B"), 3, s("#AB"), 2);
        // The last letter is a Cyrillic А that only looks like the hex digit; retyped in Latin it
        // would be kept and the row would fail.
        addEdit("Cyrillic refused", s("#AB"), 3, s("#ABА"), 4, s("#AB"), 3);
        addEdit("deleted # comes back", s("#AB"), 1, s("AB"), 0, s("#AB"), 1);
        addEdit("emptied field shows #", s("#AB"), 3, s(""), 0, s("#"), 1);
        addEdit("# typed inside is dropped", s("#AB"), 2, s("#A#B"), 3, s("#AB"), 2);
        addEdit("caret past the end is clamped", s("#A"), 2, s("#ab"), 99, s("#AB"), 3);
        addEdit("negative caret", s("#A"), 2, s("#ab"), -4, s("#AB"), 1);
        addEdit("caret before the kept digits", s("#"), 1, s("12345678"), 2, s("#123456"), 3);
    }
    void hexFieldFilter() { verifyEdit(&HexColorFormatter::apply); }

    void channelFieldFilter_data()
    {
        addEditColumns();
        const auto s = [](const char *text) { return QString::fromUtf8(text); };
        addEdit("emptied", s("25"), 2, s(""), 0, s(""), 0);
        addEdit("25 then 5 gives 255", s("25"), 2, s("255"), 3, s("255"), 3);
        // Unlike the hex field, a bad edit is refused whole: both the previous text and the
        // previous caret return.
        addEdit("256 impossible", s("25"), 2, s("256"), 3, s("25"), 2);
        addEdit("999 impossible", s("99"), 2, s("999"), 3, s("99"), 2);
        addEdit("leading zeros allowed", s("00"), 2, s("007"), 3, s("007"), 3);
        // The value would be 70, so it is the limit of three characters that refuses this, not the
        // limit of 255.
        addEdit("fourth digit refused", s("007"), 3, s("0070"), 4, s("007"), 3);
        addEdit("minus refused", s(""), 0, s("-"), 1, s(""), 0);
        addEdit("letter refused", s("1"), 1, s("1a"), 2, s("1"), 1);
        addEdit("space refused", s("12"), 0, s(" 12"), 1, s("12"), 0);
        // An Arabic-Indic digit, which QChar::isDigit would accept.
        addEdit("non-ASCII digit refused", s("1"), 1, s("1٣"), 2, s("1"), 1);
        addEdit("edit inside kept as proposed", s("15"), 1, s("125"), 2, s("125"), 2);
    }
    void channelFieldFilter() { verifyEdit(&RgbValueFormatter::apply); }

    void normalisesNames()
    {
        QCOMPARE(normalizeLabelName(u"  Work \t Mail\n"), QStringLiteral("work mail"));
        QCOMPARE(normalizeLabelName(u"ПРИВЕТ  Мир"), QStringLiteral("привет мир"));
        QCOMPARE(normalizeLabelName(u"   "), QString());
    }

    void duplicateImageTagNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<std::optional<QString>>("excludedId");
        QTest::addColumn<bool>("duplicate");
        const std::optional<QString> none;
        const auto id = [](const char *value) { return std::optional<QString>(QString::fromUtf8(value)); };
        const auto s = [](const char *text) { return QString::fromUtf8(text); };
        QTest::newRow("other case") << s("work mail") << none << true;
        QTest::newRow("other spacing") << s("  WORK \t MAIL ") << none << true;
        QTest::newRow("own name in lower case") << s("work mail") << id("1") << false;
        QTest::newRow("Cyrillic case folds") << s("ОТПУСК") << none << true;
        QTest::newRow("own Cyrillic name") << s("ОТПУСК") << id("2") << false;
        // Excluding record 2 does not hide the match with record 3.
        QTest::newRow("another tag's name while editing") << s("Travel") << id("2") << true;
        QTest::newRow("prefix only") << s("work") << none << false;
        QTest::newRow("inner spaces matter") << s("workmail") << none << false;
        QTest::newRow("empty") << s("") << none << false;
        QTest::newRow("blank") << s("   ") << none << false;
    }
    void duplicateImageTagNames()
    {
        QFETCH(QString, name);
        QFETCH(std::optional<QString>, excludedId);
        QFETCH(bool, duplicate);
        // The stored names carry capitals and stray spaces on purpose: "work mail" matches the
        // first only if stored names are normalised too.
        const QList<ImageFilter> filters{filter(QStringLiteral("1"), QStringLiteral("Work  Mail")),
                                         filter(QStringLiteral("2"), QStringLiteral("Отпуск")),
                                         filter(QStringLiteral("3"), QStringLiteral(" travel"))};
        QCOMPARE(hasDuplicateName(name, filters, excludedId), duplicate);
    }
};

QTEST_GUILESS_MAIN(LabelEditingRulesTest)
#include "tst_label_editing_rules.moc"
