/*
 * Checks the state behind the image editor and the sizes of its dialog, without showing a window.
 * ImageEditorState is built from a list of filters and, when editing, an existing card; the tests
 * then change its picture and selection and read the outcome of save(), which is either a result
 * or a problem with a message. Pictures that arrive late are tried out by small scripts of
 * reserve, fulfil and set steps, with a signal spy counting the changes. The layout tests feed
 * window and content sizes to ImageEditorLayout on both sides of its limits.
 */
#include "core/features/images/editor/ImageEditorLayout.h"
#include "core/features/images/editor/ImageEditorState.h"

#include <QSignalSpy>
#include <QTest>

using namespace quorvel;
using namespace Qt::StringLiterals;

namespace {

const QDateTime created(QDate(2025, 1, 5), QTime(9, 0));

// Colour and times are the same for all filters made here, so only id and name can make a
// difference in the tests.
ImageFilter filter(const QString &id, const QString &name)
{
    return ImageFilter(id, name, ImageFilter::defaultColorValue, created, created);
}

ImageCard card(const QString &imagePath, const QStringList &filterIds = {})
{
    // The description carries spaces on both sides, as raw stored text might, so a test can tell
    // whether saving trims it.
    return ImageCard(u"card"_s, u"Кот"_s, u"  старое описание "_s, imagePath, filterIds, created, created);
}

} // namespace

class TestImageEditorState : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs saveRules() once for each row that saveRules_data() adds. The other pairs work
    // the same way, tied together by the _data suffix.
    void saveRules_data();
    void saveRules();
    void savedResultCarriesTrimmedFieldsAndSelection();
    void editingKeepsTheStoredPictureUnlessReplaced();
    void latePictureIsTakenOnlyWhenNothingCameAfterIt_data();
    void latePictureIsTakenOnlyWhenNothingCameAfterIt();
    void filtersAreSortedAndCreatedOnesJoinSelected();
    void dialogHeight_data();
    void dialogHeight();
    void dropAreaHeight_data();
    void dropAreaHeight();
};

void TestImageEditorState::saveRules_data()
{
    QTest::addColumn<bool>("editing");
    QTest::addColumn<QString>("storedPath");
    QTest::addColumn<bool>("pending");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("problem");

    // Taken from the class itself, so the rows check which problem is reported and stay valid when
    // its wording changes.
    const QString noTitle = ImageEditorState::missingTitleMessage();
    const QString noImage = ImageEditorState::missingImageMessage();
    QTest::newRow("new without picture") << false << QString() << false << u"Кот"_s << noImage;
    QTest::newRow("new with picture") << false << QString() << true << u"Кот"_s << QString();
    QTest::newRow("spaces only, picture present") << false << QString() << true << u"   "_s << noTitle;
    // Both fields are missing here, and save() reports one problem at a time: the title comes
    // before the picture.
    QTest::newRow("no title and no picture: title first") << false << QString() << false << QString() << noTitle;
    QTest::newRow("stored picture is enough") << true << u"/images/cat.png"_s << false << u"Кот"_s << QString();
    // Edit mode alone does not lift the need for a picture. A card with an empty stored path is
    // refused like a new one.
    QTest::newRow("card without stored picture") << true << QString() << false << u"Кот"_s << noImage;
}

void TestImageEditorState::saveRules()
{
    QFETCH(bool, editing);
    QFETCH(QString, storedPath);
    QFETCH(bool, pending);
    QFETCH(QString, title);
    QFETCH(QString, problem);

    ImageEditorState state({}, editing ? std::optional<ImageCard>(card(storedPath)) : std::nullopt);
    if (pending) {
        state.setPendingImage(ImageAttachment::fromBytes("bytes", u"image.png"_s));
    }
    const ImageEditorState::SaveOutcome outcome = state.save(title, {});
    // An empty problem in the row stands for a successful save, so the outcome must then hold the
    // result and not the problem.
    if (problem.isEmpty()) {
        QVERIFY(std::holds_alternative<ImageEditorResult>(outcome));
    } else {
        QVERIFY(std::holds_alternative<ImageEditorState::SaveProblem>(outcome));
        QCOMPARE(std::get<ImageEditorState::SaveProblem>(outcome).message, problem);
    }
}

void TestImageEditorState::savedResultCarriesTrimmedFieldsAndSelection()
{
    ImageEditorState state({filter(u"a"_s, u"Альфа"_s), filter(u"b"_s, u"Бета"_s), filter(u"c"_s, u"Вега"_s)},
                           std::nullopt);
    state.setPendingImage(ImageAttachment::fromPath(u"C:\\pics\\cat.png"_s));
    // Selected in the order c, a, b; taking a out again leaves c, b. The result keeps this order
    // of selection instead of the order of the filter list.
    state.setFilterSelected(u"c"_s, true);
    state.setFilterSelected(u"a"_s, true);
    state.setFilterSelected(u"b"_s, true);
    state.setFilterSelected(u"a"_s, false);

    const auto outcome = state.save(u"  Кот на окне \n"_s, u"   "_s);
    const auto *result = std::get_if<ImageEditorResult>(&outcome);
    QVERIFY(result);
    QCOMPARE(result->title, u"Кот на окне"_s);
    // A description of spaces only becomes no description at all, not an empty string.
    QCOMPARE(result->description, std::nullopt);
    QCOMPARE(result->filterIds, (QStringList{u"c"_s, u"b"_s}));
    QVERIFY(result->attachment);
    QCOMPARE(result->attachment->fileName(), u"cat.png"_s);

    // Saving leaves the state as it was, so a second save() with other texts still finds the
    // picture and succeeds.
    const auto described = state.save(u"Кот"_s, u"  на окне  "_s);
    QCOMPARE(std::get<ImageEditorResult>(described).description, std::optional<QString>(u"на окне"_s));
}

void TestImageEditorState::editingKeepsTheStoredPictureUnlessReplaced()
{
    // The id "gone" belongs to no filter in the list. It has to stay in the selection all the
    // same, so editing does not silently drop ids from the card.
    ImageEditorState state({filter(u"a"_s, u"Альфа"_s)}, card(u"/images/cat.png"_s, {u"gone"_s, u"a"_s}));
    QVERIFY(state.isEditMode());
    QVERIFY(state.hasExistingImage());
    QCOMPARE(state.selectedFilterIds(), (QStringList{u"gone"_s, u"a"_s}));

    const auto untouched = state.save(u"Кот"_s, u"  старое описание "_s);
    // No attachment in the result means that the stored picture stays. The state does not hand the
    // old path back as if it were a new picture.
    QCOMPARE(std::get<ImageEditorResult>(untouched).attachment, std::nullopt);
    QCOMPARE(std::get<ImageEditorResult>(untouched).description, std::optional<QString>(u"старое описание"_s));

    QSignalSpy pendingChanged(&state, &ImageEditorState::pendingImageChanged);
    state.setPendingImage(ImageAttachment::fromBytes("first", u"image.png"_s));
    state.setPendingImage(ImageAttachment::fromBytes("second", u"image.jpg"_s));
    // Each set picture is announced, also when it replaces one that was still pending. The save
    // below then carries the second one only.
    QCOMPARE(pendingChanged.size(), 2);
    const auto replaced = state.save(u"Кот"_s, {});
    QCOMPARE(std::get<ImageEditorResult>(replaced).attachment,
             std::optional<ImageAttachment>(ImageAttachment::fromBytes("second", u"image.jpg"_s)));
}

void TestImageEditorState::latePictureIsTakenOnlyWhenNothingCameAfterIt_data()
{
    // Steps: "r<n>" reserves ticket n, "f<n>" fulfils it with picture n, "s" sets a picture at once ("set").
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("pending");

    QTest::newRow("alone") << QStringList{u"r1"_s, u"f1"_s} << u"1"_s;
    // Ticket 1 is older than the picture set in between, so its fulfilment comes too late and is
    // refused.
    QTest::newRow("a picture set meanwhile wins") << QStringList{u"r1"_s, u"s"_s, u"f1"_s} << u"set"_s;
    QTest::newRow("a picture set before it is replaced") << QStringList{u"s"_s, u"r1"_s, u"f1"_s} << u"1"_s;
    // Reserving ticket 2 already overtakes ticket 1. f2 is taken, and the late f1 must not replace
    // it.
    QTest::newRow("the later of two wins, finishing first")
        << QStringList{u"r1"_s, u"r2"_s, u"f2"_s, u"f1"_s} << u"2"_s;
    QTest::newRow("the later of two wins, finishing last") << QStringList{u"r1"_s, u"r2"_s, u"f1"_s, u"f2"_s} << u"2"_s;
    // f1 is refused because ticket 2 was reserved after it, even though picture 2 never arrives.
    // The pending picture therefore stays empty.
    QTest::newRow("an overtaken one that never finishes leaves nothing")
        << QStringList{u"r1"_s, u"r2"_s, u"f1"_s} << QString();
}

void TestImageEditorState::latePictureIsTakenOnlyWhenNothingCameAfterIt()
{
    QFETCH(QStringList, steps);
    QFETCH(QString, pending);
    ImageEditorState state({}, std::nullopt);
    QSignalSpy pendingChanged(&state, &ImageEditorState::pendingImageChanged);
    QMap<QString, quint64> tickets;
    int changes = 0;
    for (const QString &step : steps) {
        // "r2" gives "2", which is the key of the ticket and also the bytes of its picture. For
        // the step "s" nothing is left, and the number is not used.
        const QString number = step.mid(1);
        if (step.startsWith(u'r')) {
            tickets.insert(number, state.reservePendingImage());
        } else if (step.startsWith(u'f')) {
            // The return value tells whether the picture was taken. Only then may the signal have
            // been sent, so refused pictures do not count as changes.
            changes += state.fulfilPendingImage(tickets.value(number),
                                                ImageAttachment::fromBytes(number.toUtf8(), u"image.png"_s))
                           ? 1
                           : 0;
        } else {
            state.setPendingImage(ImageAttachment::fromBytes("set", u"image.png"_s));
            ++changes;
        }
    }
    // Holds only if reserving a ticket and refusing a picture are both silent.
    QCOMPARE(pendingChanged.size(), changes);
    if (pending.isEmpty()) {
        QVERIFY(!state.pendingImage());
        QVERIFY(!state.hasImage());
    } else {
        QVERIFY(state.pendingImage());
        QCOMPARE(state.pendingImage()->bytes(), std::optional<QByteArray>(pending.toUtf8()));
    }
}

void TestImageEditorState::filtersAreSortedAndCreatedOnesJoinSelected()
{
    // Ordinal order of UTF-16 code units: upper-case Latin, lower-case Latin, then Cyrillic.
    ImageEditorState state({filter(u"1"_s, u"яблоко"_s), filter(u"2"_s, u"apple"_s), filter(u"3"_s, u"Zebra"_s)},
                           std::nullopt);
    // Reads the filters anew at each call, so the same helper shows the list before and after a
    // filter is added.
    const auto names = [&state] {
        QStringList result;
        for (const ImageFilter &each : state.filters()) {
            result.append(each.name());
        }
        return result;
    };
    QCOMPARE(names(), (QStringList{u"Zebra"_s, u"apple"_s, u"яблоко"_s}));

    state.setFilterSelected(u"1"_s, true);
    QSignalSpy filtersChanged(&state, &ImageEditorState::filtersChanged);
    state.addCreatedFilter(filter(u"4"_s, u"banana"_s));
    QCOMPARE(filtersChanged.size(), 1);
    QCOMPARE(names(), (QStringList{u"Zebra"_s, u"apple"_s, u"banana"_s, u"яблоко"_s}));
    // The new filter is selected without a call to setFilterSelected(), and its id goes to the
    // end: the selection is 1, 4 although banana sorts before яблоко.
    QCOMPARE(state.selectedFilterIds(), (QStringList{u"1"_s, u"4"_s}));
}

void TestImageEditorState::dialogHeight_data()
{
    QTest::addColumn<int>("windowHeight");
    QTest::addColumn<int>("expected");
    // 0.86 of 400 is 344, which the lower limit raises to 360. For 1200 the share is 1032, cut to
    // 820.
    QTest::newRow("low window keeps 360") << 400 << 360;
    QTest::newRow("0.86 of the window") << 800 << 688;
    QTest::newRow("tall window stops at 820") << 1200 << 820;
}

void TestImageEditorState::dialogHeight()
{
    QFETCH(int, windowHeight);
    QFETCH(int, expected);
    QCOMPARE(ImageEditorLayout::maximumDialogHeight(windowHeight), expected);
}

void TestImageEditorState::dropAreaHeight_data()
{
    QTest::addColumn<int>("contentWidth");
    QTest::addColumn<int>("contentHeight");
    QTest::addColumn<bool>("stacked");
    QTest::addColumn<bool>("isShort");
    QTest::addColumn<int>("dropHeight"); // -1: fills its column

    QTest::newRow("719 wide is stacked") << 719 << 600 << true << false << 280;
    QTest::newRow("720 wide stands side by side") << 720 << 600 << false << false << -1;
    // 0.55 of 559 would be about 307, so the upper limit of 280 applies. At 400 the share of 220
    // stands, and at 300 the 165 is raised to 200.
    QTest::newRow("stacked, just short") << 600 << 559 << true << true << 280;
    QTest::newRow("stacked, 0.55 of the height") << 600 << 400 << true << true << 220;
    QTest::newRow("stacked, at least 200") << 600 << 300 << true << true << 200;
    // What counts as short depends on the arrangement: 480 is enough side by side, while 559 is
    // already short when stacked.
    QTest::newRow("side by side, 480 is not short") << 800 << 480 << false << false << -1;
    // 0.7 of 479 is 335.3, given as the whole number 335. In the next row 0.7 of 250 is 175, so
    // the minimum of 200 applies.
    QTest::newRow("side by side, short: 0.7 of the height") << 800 << 479 << false << true << 335;
    QTest::newRow("side by side, short and low: 200") << 800 << 250 << false << true << 200;
}

void TestImageEditorState::dropAreaHeight()
{
    QFETCH(int, contentWidth);
    QFETCH(int, contentHeight);
    QFETCH(bool, stacked);
    QFETCH(bool, isShort);
    QFETCH(int, dropHeight);

    QCOMPARE(ImageEditorLayout::isStacked(contentWidth), stacked);
    QCOMPARE(ImageEditorLayout::isShort(contentHeight, stacked), isShort);
    const std::optional<int> height = ImageEditorLayout::dropAreaHeight(contentHeight, stacked);
    // An empty optional means that the area fills its column. No real height is negative, so -1
    // can stand for it in the table.
    QCOMPARE(height.value_or(-1), dropHeight);
}

QTEST_GUILESS_MAIN(TestImageEditorState)
#include "tst_image_editor_state.moc"
