/*
 * Checks the label repository through the records it leaves behind, using the stores and the
 * movable clock that RepositoryTestStores supplies. A test usually seeds the stores directly,
 * calls a repository method and reads the outcome back with recordIn or ids. Comparing a store's
 * write offset before and after a call shows that a refused or needless operation wrote nothing.
 * Both scopes share one label store and differ by key prefix, so several tests also check that the
 * other scope is left alone. The fixture is rebuilt around each test, so no record carries over.
 */
#include "RepositoryTestStores.h"
#include "core/features/images/domain/ImageCard.h"
#include "core/features/phrases/domain/Phrase.h"
#include "core/storage/views/StoreRecords.h"

#include <QSignalSpy>
#include <QTest>

using namespace quorvel;
using quorvel::test::RepositoryTestStores;

namespace {

// Gives a local time in May 2024 that grows with the day, so at(4) is before at(10) and tests can
// build dates in right or wrong order at will.
QDateTime at(int day, int hour = 12)
{
    return QDateTime(QDate(2024, 5, day), QTime(hour, 0));
}

// The creation time at(1) lies before the change time at(2), so the date rule that put applies has
// nothing to correct in these labels.
Label label(const QString &id, const QString &name, LabelScope scope, quint32 color = 0xFF112233)
{
    return Label(id, name, color, at(1), at(2), scope);
}

// Both dates are at(1), so a later updatedAt read back from the store shows that the phrase was
// rewritten.
Phrase phrase(const QString &id, const QStringList &tagIds)
{
    return Phrase(id, QStringLiteral("text ") + id, 1, 1, {}, tagIds, at(1), at(1));
}

// The title and path are derived from the id, which lets the cascade test notice if a rewritten
// card loses or swaps one of its other fields.
ImageCard card(const QString &id, const QStringList &filterIds)
{
    return ImageCard(id, QStringLiteral("title ") + id, QStringLiteral("about"), QStringLiteral("/img/") + id, filterIds,
                     at(1), at(1));
}

} // namespace

class TestLabelRepository : public QObject
{
    Q_OBJECT

    std::unique_ptr<RepositoryTestStores> m_stores;
    // Taken from m_stores in init and released before it in cleanup.
    std::shared_ptr<StoreLabelRepository> m_repository;

    // Writes past the repository, so no trimming, blank-name check or date rule touches the seed
    // data. The key holds scope and id, hence two labels may share an id as long as their scopes
    // differ.
    void putLabels(const QList<Label> &labels)
    {
        for (const Label &each : labels)
            m_stores->labels()->put(LabelRepository::storageKey(each.scope(), each.id()), RecordValue::fromRecord(each));
    }

    // Keeps the order that listByScope returns, so comparing against a list checks the order as
    // well as the members.
    QStringList ids(LabelScope scope) const
    {
        QStringList result;
        for (const Label &each : m_repository->listByScope(scope))
            result.append(each.id());
        return result;
    }

private Q_SLOTS:
    // Qt Test calls this before each test function and again before each data row, so every row
    // starts with new stores.
    void init()
    {
        m_stores = std::make_unique<RepositoryTestStores>();
        m_repository = m_stores->labelRepository();
    }

    void cleanup()
    {
        // The repository goes first so that this reference to it does not outlive the fixture that
        // supplied it.
        m_repository.reset();
        m_stores.reset();
    }

    void listsOneScopeInKeyOrder()
    {
        // Id 2 is stored before id 1, so a listing in insertion order would fail the check below.
        putLabels({label(QStringLiteral("2"), QStringLiteral("b"), LabelScope::phrases),
                   label(QStringLiteral("1"), QStringLiteral("a"), LabelScope::phrases),
                   label(QStringLiteral("9"), QStringLiteral("i"), LabelScope::images)});
        QCOMPARE(ids(LabelScope::phrases), QStringList({QStringLiteral("1"), QStringLiteral("2")}));
        QCOMPARE(ids(LabelScope::images), QStringList({QStringLiteral("9")}));
        QCOMPARE(LabelRepository::storageKey(LabelScope::images, QStringLiteral("17")), QStringLiteral("images:17"));
    }

    void addTrimsAndStampsWithTheClock()
    {
        const std::optional<Label> added = m_repository->add(LabelScope::images, QStringLiteral("  Sky "), 0xFF00FF00);
        QVERIFY(added);
        // The id is the clock's microsecond reading in decimal. The comparison works because the
        // fixture clock stands still between the add and this line.
        const QString expectedId = QString::number(m_stores->clock->nowMicroseconds());
        QCOMPARE(added->id(), expectedId);
        QCOMPARE(added->name(), QStringLiteral("Sky"));
        QCOMPARE(added->colorValue(), 0xFF00FF00u);
        QCOMPARE(added->createdAt(), m_stores->clock->nowLocal());
        QCOMPARE(added->updatedAt(), m_stores->clock->nowLocal());
        // Compares optionals, so a record missing under the scoped key fails just as a differing
        // one does.
        QCOMPARE(recordIn<Label>(*m_stores->labels(), QString(QStringLiteral("images:") + expectedId)), added);
    }

    // With the clock at rest, both adds see the same microsecond. The second id must step on by
    // one, for example from 1000 to 1001, or its record would replace the first under the same
    // key.
    void addWithinOneMicrosecondGivesDistinctIds()
    {
        const auto first = m_repository->add(LabelScope::phrases, QStringLiteral("a"), 1);
        const auto second = m_repository->add(LabelScope::phrases, QStringLiteral("b"), 2);
        QVERIFY(first && second);
        // Ids are strings, so they are turned into numbers before the step of one is checked.
        QCOMPARE(second->id().toLongLong(), first->id().toLongLong() + 1);
        QCOMPARE(m_repository->listByScope(LabelScope::phrases).size(), 2);
    }

    void blankNamesAreRefused_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("empty") << QString();
        QTest::newRow("blanks") << QStringLiteral("   ");
        QTest::newRow("tab and newline") << QStringLiteral("\t\n");
    }

    // All three rows trim to nothing. add and update must throw on such a name, while put must
    // return quietly, and none of them may write.
    void blankNamesAreRefused()
    {
        QFETCH(QString, name);
        const Label existing = label(QStringLiteral("1"), QStringLiteral("old"), LabelScope::phrases);
        putLabels({existing});
        // Taken after the seeding, so that movement of the offset can come only from the calls
        // under test.
        const qint64 written = m_stores->labels()->writeOffset();

        QVERIFY_THROWS_EXCEPTION(ArgumentError, m_repository->add(LabelScope::phrases, name, 1));
        QVERIFY_THROWS_EXCEPTION(ArgumentError, m_repository->update(existing.copyWith({.name = name})));
        // The macro checks only the exception type, so the call is made once more to read the
        // message. A call that does not throw has already failed the first check above.
        try {
            m_repository->add(LabelScope::phrases, name, 1);
        } catch (const ArgumentError &error) {
            QCOMPARE(error.message(), QStringLiteral("Label name cannot be empty."));
        }
        // put is the import path: a blank name is skipped without an error.
        m_repository->put(label(QStringLiteral("2"), name, LabelScope::phrases));
        // One comparison covers the refused adds, the refused update and the skipped put.
        QCOMPARE(m_stores->labels()->writeOffset(), written);
    }

    void addOnAClosedStoreYieldsNone()
    {
        // A closed store is reported through an empty optional, not an exception, so callers of
        // add have to test the result.
        m_stores->labels()->close();
        QVERIFY(!m_repository->add(LabelScope::phrases, QStringLiteral("a"), 1));
    }

    // The two rows place the creation time on either side of the fixture clock, because the
    // expected change time is the later of the two.
    void updateKeepsTheChangeTimeAfterTheCreationTime_data()
    {
        QTest::addColumn<QDateTime>("createdAt");
        QTest::addColumn<bool>("inFuture");
        QTest::newRow("created in the past") << QDateTime(QDate(2020, 3, 1), QTime(8, 0)) << false;
        QTest::newRow("created in the future") << QDateTime(QDate(2099, 1, 1), QTime(8, 0)) << true;
    }

    void updateKeepsTheChangeTimeAfterTheCreationTime()
    {
        QFETCH(QDateTime, createdAt);
        QFETCH(bool, inFuture);
        // This label is never stored beforehand, so the test also shows that update writes a
        // record when none exists under the key.
        const Label original(QStringLiteral("5"), QStringLiteral("x"), 0xFFABCDEF, createdAt, createdAt,
                             LabelScope::images);
        m_repository->update(original.copyWith({.name = QStringLiteral(" renamed ")}));

        const auto stored = recordIn<Label>(*m_stores->labels(), QStringLiteral("images:5"));
        QVERIFY(stored);
        QCOMPARE(stored->name(), QStringLiteral("renamed"));
        QCOMPARE(stored->colorValue(), 0xFFABCDEFu);
        QCOMPARE(stored->createdAt(), createdAt);
        // For the 2099 row the clock is behind the creation time, so updatedAt is raised to
        // createdAt. For the 2020 row the clock's own time is used.
        QCOMPARE(stored->updatedAt(), inFuture ? createdAt : m_stores->clock->nowLocal());
    }

    void putNormalisesTheDates()
    {
        // The change time at(4) precedes the creation time at(10). put keeps the creation time and
        // lifts the change time to at(10), and it trims the name to "n".
        const Label backwards(QStringLiteral("3"), QStringLiteral(" n "), 7, at(10), at(4), LabelScope::phrases);
        m_repository->put(backwards);
        const auto stored = recordIn<Label>(*m_stores->labels(), QStringLiteral("phrases:3"));
        QVERIFY(stored);
        QCOMPARE(stored->name(), QStringLiteral("n"));
        QCOMPARE(stored->updatedAt(), at(10));
    }

    // Removing a phrase label must also strip its id from the phrases that carry it, stamp those
    // phrases and leave the rest unwritten.
    void removeOfAPhraseTagCascadesInOneBatch()
    {
        const QString gone = QStringLiteral("t1");
        const QString kept = QStringLiteral("t2");
        putLabels({label(gone, QStringLiteral("gone"), LabelScope::phrases),
                   label(kept, QStringLiteral("kept"), LabelScope::phrases)});
        auto phrases = m_stores->phrases();
        // The removed tag stands last in p1, alone in p2, first in p3 and is absent from p4, which
        // covers each position it can hold in these short lists.
        phrases->putAll({{QStringLiteral("p1"), RecordValue::fromRecord(phrase(QStringLiteral("p1"), {kept, gone}))},
                         {QStringLiteral("p2"), RecordValue::fromRecord(phrase(QStringLiteral("p2"), {gone}))},
                         {QStringLiteral("p3"), RecordValue::fromRecord(phrase(QStringLiteral("p3"), {gone, kept}))},
                         {QStringLiteral("p4"), RecordValue::fromRecord(phrase(QStringLiteral("p4"), {kept}))}});
        // Copied before the removal, so the later comparison covers the whole phrase and not just
        // its tags.
        const Phrase untouched = *recordIn<Phrase>(*phrases, QStringLiteral("p4"));
        // Moves the clock on so that the stamp expected below is the time of the removal, not the
        // fixture's starting time.
        m_stores->clock->advance(5'000'000);

        QSignalSpy phraseEvents(phrases.get(), &RecordStore::changed);
        m_repository->remove(gone, LabelScope::phrases);

        // The store signals once per changed key. Three signals therefore mean that p1, p2 and p3
        // were each written once and p4 not at all.
        QCOMPARE(phraseEvents.size(), 3);
        const QDateTime now = m_stores->clock->nowLocal();
        QCOMPARE(recordIn<Phrase>(*phrases, QStringLiteral("p1"))->tagIds(), QStringList({kept}));
        QCOMPARE(recordIn<Phrase>(*phrases, QStringLiteral("p2"))->tagIds(), QStringList());
        QCOMPARE(recordIn<Phrase>(*phrases, QStringLiteral("p3"))->tagIds(), QStringList({kept}));
        for (const QString &id : {QStringLiteral("p1"), QStringLiteral("p2"), QStringLiteral("p3")})
            QCOMPARE(recordIn<Phrase>(*phrases, id)->updatedAt(), now);
        QCOMPARE(*recordIn<Phrase>(*phrases, QStringLiteral("p4")), untouched);
        QCOMPARE(ids(LabelScope::phrases), QStringList({kept}));
    }

    void removeOfAnUnusedTagWritesNoPhrase()
    {
        putLabels({label(QStringLiteral("t1"), QStringLiteral("a"), LabelScope::phrases)});
        auto phrases = m_stores->phrases();
        phrases->put(QStringLiteral("p1"), RecordValue::fromRecord(phrase(QStringLiteral("p1"), {})));
        // The phrase carries no tags, so the removal has nothing to strip and the phrase store's
        // offset must stay put while the label itself disappears.
        const qint64 written = phrases->writeOffset();
        m_repository->remove(QStringLiteral("t1"), LabelScope::phrases);
        QCOMPARE(phrases->writeOffset(), written);
        QVERIFY(ids(LabelScope::phrases).isEmpty());
    }

    void removeOfAnImageFilterCascadesIntoCards()
    {
        // Both scopes hold a label with id "f". Removing the image one must not take the phrase
        // one with it, which holds only if the full scoped key is used.
        putLabels({label(QStringLiteral("f"), QStringLiteral("f"), LabelScope::images),
                   label(QStringLiteral("f"), QStringLiteral("same id, other scope"), LabelScope::phrases)});
        auto images = m_stores->images();
        images->putAll({{QStringLiteral("c1"), RecordValue::fromRecord(card(QStringLiteral("c1"), {QStringLiteral("f")}))},
                        {QStringLiteral("c2"), RecordValue::fromRecord(card(QStringLiteral("c2"), {QStringLiteral("g")}))}});
        m_stores->clock->advance(1000);

        m_repository->remove(QStringLiteral("f"), LabelScope::images);

        const auto changed = recordIn<ImageCard>(*images, QStringLiteral("c1"));
        QCOMPARE(changed->filterIds(), QStringList());
        QCOMPARE(changed->updatedAt(), m_stores->clock->nowLocal());
        QCOMPARE(changed->title(), QStringLiteral("title c1"));
        // A lost description would read as an empty string here and fail the comparison, without
        // dereferencing an empty optional.
        QCOMPARE(changed->description().value_or(QString()), QStringLiteral("about"));
        QCOMPARE(changed->imagePath(), QStringLiteral("/img/c1"));
        // This card uses filter "g" only, so its old date proves that it was not restamped.
        QCOMPARE(recordIn<ImageCard>(*images, QStringLiteral("c2"))->updatedAt(), at(1));
        QVERIFY(ids(LabelScope::images).isEmpty());
        QCOMPARE(ids(LabelScope::phrases), QStringList({QStringLiteral("f")}));
    }

    void replaceScopeTouchesOnlyItsScope()
    {
        putLabels({label(QStringLiteral("1"), QStringLiteral("a"), LabelScope::images),
                   label(QStringLiteral("2"), QStringLiteral("b"), LabelScope::images),
                   label(QStringLiteral("3"), QStringLiteral("c"), LabelScope::phrases)});
        // An empty list is valid input and clears the scope, while keys with the other scope's
        // prefix stay.
        m_repository->replaceScope(LabelScope::images, {});
        QVERIFY(ids(LabelScope::images).isEmpty());
        QCOMPARE(ids(LabelScope::phrases), QStringList({QStringLiteral("3")}));
    }

    void replaceScopeStoresUnderTheGivenScope()
    {
        putLabels({label(QStringLiteral("old"), QStringLiteral("old"), LabelScope::phrases)});
        // Breaks three rules at once: it names the other scope, its name has outer blanks, and its
        // change time at(3) precedes its creation time at(5).
        const Label foreign(QStringLiteral("7"), QStringLiteral(" seven "), 9, at(5), at(3), LabelScope::images);
        m_repository->replaceScope(LabelScope::phrases,
                                   {foreign, label(QStringLiteral("8"), QStringLiteral("  "), LabelScope::phrases),
                                    label(QStringLiteral("9"), QStringLiteral("first"), LabelScope::phrases),
                                    label(QStringLiteral("9"), QStringLiteral("second"), LabelScope::phrases)});

        // Of the four labels given, the blank-named 8 is dropped and the second 9 replaces the
        // first, which leaves 7 and 9. The earlier label "old" is gone because the scope is
        // replaced, not merged.
        const QList<Label> stored = m_repository->listByScope(LabelScope::phrases);
        QCOMPARE(stored.size(), 2);
        QCOMPARE(stored[0].id(), QStringLiteral("7"));
        QCOMPARE(stored[0].scope(), LabelScope::phrases);
        QCOMPARE(stored[0].name(), QStringLiteral("seven"));
        QCOMPARE(stored[0].updatedAt(), at(5));
        QCOMPARE(stored[1].name(), QStringLiteral("second"));
        // The scope argument decides the key, so nothing may appear under the scope that the label
        // itself named.
        QVERIFY(!m_stores->labels()->containsKey(QStringLiteral("images:7")));
    }

    void replaceScopeChecksEveryKeyFirst_data()
    {
        QTest::addColumn<QString>("badId");
        // The limit applies to the whole key: 250 characters alone would fit, but "phrases:" adds
        // 8 and makes 258.
        QTest::newRow("key over 255 characters") << QString(250, u'x');
        QTest::newRow("non-ASCII") << QStringLiteral("ярлык");
    }

    void replaceScopeChecksEveryKeyFirst()
    {
        QFETCH(QString, badId);
        putLabels({label(QStringLiteral("old"), QStringLiteral("old"), LabelScope::phrases)});
        const qint64 written = m_stores->labels()->writeOffset();
        try {
            // The valid label comes first on purpose. If keys were checked while writing, "ok"
            // would already be stored, or "old" already deleted, when the bad one throws.
            m_repository->replaceScope(LabelScope::phrases, {label(QStringLiteral("ok"), QStringLiteral("ok"), LabelScope::phrases),
                                                              label(badId, QStringLiteral("bad"), LabelScope::phrases)});
            QFAIL("no error");
        } catch (const FormatError &error) {
            QCOMPARE(error.message(), QStringLiteral("Invalid label id: phrases:") + badId);
        }
        // The unchanged offset and the surviving "old" together show that the failed call had no
        // partial effect.
        QCOMPARE(m_stores->labels()->writeOffset(), written);
        QCOMPARE(ids(LabelScope::phrases), QStringList({QStringLiteral("old")}));
    }

    void scopedViewFollowsItsStores()
    {
        const ListListenable<Label> &view = m_repository->listByScopeListenable(LabelScope::phrases);
        // Compares addresses: asking twice for a scope yields the same view object, and the other
        // scope has its own.
        QCOMPARE(&m_repository->listByScopeListenable(LabelScope::phrases), &view);
        QVERIFY(&m_repository->listByScopeListenable(LabelScope::images) != &view);

        QSignalSpy spy(&view, &ListListenableBase::changed);
        const auto before = view.value();
        // value() hands out a shared list, so this compares identity. Without a change in between,
        // the same list comes back.
        QCOMPARE(view.value(), before);
        QVERIFY(before->isEmpty());

        m_repository->add(LabelScope::phrases, QStringLiteral("a"), 1);
        QCOMPARE(spy.size(), 1);
        const auto afterAdd = view.value();
        QVERIFY(afterAdd != before);
        QCOMPARE(afterAdd->size(), 1);

        m_repository->add(LabelScope::images, QStringLiteral("b"), 1);
        // Both scopes live in one store, so an image label also signals the phrase view although
        // its content stays at one entry. Listeners must cope with signals that bring no visible
        // change.
        QCOMPARE(spy.size(), 2);
        QCOMPARE(view.value()->size(), 1);

        // The legacy store is followed too.
        m_stores->tags()->put(QStringLiteral("x"), RecordValue::fromRecord(Tag(QStringLiteral("x"), QStringLiteral("x"), 1, at(1), at(1))));
        QCOMPARE(spy.size(), 3);
    }
};

// The tests need no window system, so only a core application is created. The moc file is included
// below because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestLabelRepository)
#include "tst_label_repository.moc"
