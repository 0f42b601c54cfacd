/*
 * Checks the flow layout and the label chip through measured geometry, shown text and simulated
 * clicks. Each slot builds its own widgets, so the slots share no state and can run in any order.
 * The expected numbers follow from the sizes and gaps a slot sets itself, so changing a box or a
 * gap means working them out again.
 */
#include "ui/widgets/FlowLayout.h"
#include "ui/widgets/LabelChip.h"

#include <QApplication>
#include <QSignalSpy>
#include <QTest>

using namespace quorvel::ui;

class ChipWidgetsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void flowWrapsOntoNewLines()
    {
        QWidget host;
        auto *flow = new FlowLayout(&host, 8, 6);
        QList<QWidget *> boxes;
        for (int i = 0; i < 3; ++i) {
            auto *box = new QWidget;
            box->setFixedSize(50, 20);
            flow->addWidget(box);
            boxes.append(box);
        }
        // 50 + 8 + 50 = 108 fits into 120, the third box wraps.
        QCOMPARE(flow->heightForWidth(120), 20 + 6 + 20);
        // All three need 3 * 50 + 2 * 8 = 166, so 200 holds them in one row.
        QCOMPARE(flow->heightForWidth(200), 20);
        flow->setGeometry(QRect(0, 0, 120, 46));
        QCOMPARE(boxes[1]->geometry().topLeft(), QPoint(58, 0));
        QCOMPARE(boxes[2]->geometry().topLeft(), QPoint(0, 26));
        // A box wider than the row gets a line of its own instead of vanishing.
        QCOMPARE(flow->heightForWidth(40), 3 * 20 + 2 * 6);
    }

    void clearDeletesTheWidgets()
    {
        QWidget host;
        auto *flow = new FlowLayout(&host);
        // The guarded pointer turns null once the chip is destroyed. No event loop runs before the
        // check, so clear() has to delete at once; a deleteLater() would fail here.
        QPointer<LabelChip> chip = new LabelChip(QStringLiteral("a"));
        flow->addWidget(chip);
        flow->clear();
        QCOMPARE(flow->count(), 0);
        QVERIFY(chip.isNull());
    }

    void longLabelsEndInAnEllipsis()
    {
        LabelChip chip(QStringLiteral("очень длинное название тега"));
        chip.setMaximumTextWidth(60);
        QVERIFY(chip.shownText().endsWith(QChar(0x2026)));
        QVERIFY(chip.sizeHint().width() <= 60 + 20);
        // Zero lifts the limit, so the full label is shown again.
        chip.setMaximumTextWidth(0);
        QCOMPARE(chip.shownText(), chip.text());
    }

    void onlyTheChipItselfTakesClicks()
    {
        LabelChip chip(QStringLiteral("тег"));
        chip.setCheckable(true);
        chip.setHoverEffect(HoverScale::chipSpec(Qt::black));
        chip.resize(chip.sizeHint());
        chip.show();
        QSignalSpy toggled(&chip, &QAbstractButton::toggled);
        // The room kept for the shadow is not part of the chip.
        QTest::mouseClick(&chip, Qt::LeftButton, {}, QPoint(1, 1));
        QCOMPARE(toggled.count(), 0);
        QTest::mouseClick(&chip, Qt::LeftButton, {}, chip.rect().center());
        QCOMPARE(toggled.count(), 1);
        QVERIFY(chip.isChecked());
    }
};

QTEST_MAIN(ChipWidgetsTest)
#include "tst_chip_widgets.moc"
