#include "ui/features/phrases/presentation/card/PhraseCardDelegate.h"
#include "ui/theme/BundledFonts.h"

#include <QImage>
#include <QPainter>
#include <QTest>

using namespace quorvel::ui;

namespace {

constexpr qreal lineHeight = 24;
const QRectF textArea(0, 0, 260, 3 * lineHeight);

QImage painted(const QString &text, int maxLines)
{
    QImage picture(textArea.size().toSize(), QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.setPen(Qt::black);
    QFont font;
    font.setPixelSize(16);
    paintPhraseCardText(painter, textArea, text, font, lineHeight, maxLines);
    return picture;
}

QImage band(const QImage &picture, int line)
{
    return picture.copy(0, int(line * lineHeight), picture.width(), int(lineHeight));
}

bool isBlank(const QImage &picture)
{
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            if (picture.pixel(x, y) != qRgb(255, 255, 255)) {
                return false;
            }
        }
    }
    return true;
}

} // namespace

// A long text shows the lines that fit, each in its own band, and the rest cut on the last one: nothing of a later
// line is painted over an earlier one.
class TestPhraseCardText : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { loadBundledFonts(); }

    void cutTextKeepsEveryLineInItsBand_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<int>("maxLines");
        QTest::newRow("two lines") << QStringLiteral("Добрый день!") << 2;
        QTest::newRow("three lines") << QStringLiteral("Здравствуйте.") << 3;
    }
    void cutTextKeepsEveryLineInItsBand()
    {
        QFETCH(QString, first);
        QFETCH(int, maxLines);
        const QString rest = QStringLiteral("Спасибо за обращение, мы ответим вам в течение двух рабочих дней, "
                                            "а пока посмотрите ответы на частые вопросы в разделе помощи.");
        const QImage cut = painted(first + u'\n' + rest + u'\n' + rest, maxLines);
        const QImage alone = painted(first, maxLines);
        // The first line looks exactly as it does on its own.
        QCOMPARE(band(cut, 0), band(alone, 0));
        // Every band up to the last shown line holds text; below it nothing.
        for (int line = 1; line < maxLines; ++line) {
            QVERIFY2(!isBlank(band(cut, line)), qPrintable(QString::number(line)));
        }
        for (int line = maxLines; line < 3; ++line) {
            QVERIFY(isBlank(band(cut, line)));
        }
    }
};

QTEST_MAIN(TestPhraseCardText)
#include "tst_phrase_card_text.moc"
