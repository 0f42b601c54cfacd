/*
 * Drives StorePhraseRepository against the stores of RepositoryTestStores and checks what it
 * leaves in them. Most tests seed a phrase with store(), call the repository and read the record
 * back with stored(), so seeding and checking go past the repository. Tags live in one of two
 * stores: the labels store, or in legacy mode the tags store, and tests that depend on this run
 * once per mode. Write offsets and changed signals show whether a call wrote at all and how often.
 * Times are compared exactly with the test clock, which tests move with advance().
 */
#include "core/features/labels/RepositoryTestStores.h"
#include "core/features/phrases/data/StorePhraseRepository.h"
#include "core/storage/views/StoreRecords.h"

#include <QSignalSpy>
#include <QTest>

#include <numeric>

using namespace quorvel;
using quorvel::test::RepositoryTestStores;
using quorvel::test::idsOf;

namespace {

// Gives 10:00 local time on a day in June 2023. Seeded records are created on day 1 and updated on
// day 2, so a test can tell a time that was kept from one that was rewritten.
QDateTime at(int day)
{
    return QDateTime(QDate(2023, 6, day), QTime(10, 0));
}

// Gives consecutive values, so each history entry is distinct and a wrongly trimmed end shows up:
// a first value of 1 with a count of 3 gives 1, 2, 3.
QList<qint64> countingFrom(qint64 first, qsizetype count)
{
    QList<qint64> values(count);
    std::iota(values.begin(), values.end(), first);
    return values;
}

// The total is always 10 above the current count, so mixing up the two counters fails a test: a
// usage of 4 gives a total of 14. The history is independent of both and need not match them in
// length.
Phrase phrase(const QString &id, qint64 usage = 0, QList<qint64> history = {}, QStringList tagIds = {})
{
    return Phrase(id, QStringLiteral("text ") + id, usage, usage + 10, std::move(history), std::move(tagIds), at(1),
                  at(2));
}

// The default name must not be blank, since putTag() in labels mode drops tags with blank names.
Tag tag(const QString &id, const QString &name = QStringLiteral("name"))
{
    return Tag(id, name, 0xFF445566, at(1), at(2));
}

} // namespace

// QTest calls init() before and cleanup() after each test function, and again for each data row,
// so no row sees records left by another.
class TestPhraseRepository : public QObject
{
    Q_OBJECT

    std::unique_ptr<RepositoryTestStores> m_stores;
    // The same store the repository writes to. A test that reopens the stores has to let go of
    // this handle first.
    std::shared_ptr<RecordStore> m_phrases;
    std::unique_ptr<StorePhraseRepository> m_repository;

    // A null label repository is what selects legacy mode. The old repository is destroyed first,
    // because a plain assignment would build the new one while the old one still existed on the
    // same stores. Records already stored stay.
    void makeRepository(bool legacy)
    {
        m_repository.reset();
        m_repository = std::make_unique<StorePhraseRepository>(
            m_phrases, m_stores->tags(), legacy ? nullptr : m_stores->labelRepository(), m_stores->clock);
    }

    // Writes past the repository, so counters and times land exactly as given and no clock time is
    // stamped on them.
    void store(const Phrase &each) { m_phrases->put(each.id(), RecordValue::fromRecord(each)); }
    // The phrase must exist, since the result is unwrapped without a check.
    Phrase stored(const QString &id) const { return recordIn<Phrase>(*m_phrases, id).value(); }

    // The store that holds the tags in the repository's mode.
    std::shared_ptr<RecordStore> tagStore(bool legacy) { return legacy ? m_stores->tags() : m_stores->labels(); }

private Q_SLOTS:
    // Starts in labels mode. Tests with a legacy column call makeRepository() themselves before
    // touching any tags.
    void init()
    {
        m_stores = std::make_unique<RepositoryTestStores>();
        m_phrases = m_stores->phrases();
        makeRepository(false);
    }

    // Releases users before what they use: the repository, then the store handle, then the object
    // that supplied the stores.
    void cleanup()
    {
        m_repository.reset();
        m_phrases.reset();
        m_stores.reset();
    }

    void addPhraseStartsWithNoUses()
    {
        m_repository->addPhrase(QStringLiteral("Добрый день"), {QStringLiteral("t1")});
        // Ids come from the clock in microseconds, so without this step both phrases would get the
        // same id and the second would replace the first.
        m_stores->clock->advance(1);
        m_repository->addPhrase(QStringLiteral("second"), {});

        const QList<Phrase> all = m_repository->getAll();
        QCOMPARE(all.size(), 2);
        const Phrase &first = all[0];
        // The clock moved on by one microsecond after this phrase was added, hence the
        // subtraction.
        QCOMPARE(first.id(), QString::number(m_stores->clock->nowMicroseconds() - 1));
        QCOMPARE(first.text(), QStringLiteral("Добрый день"));
        QCOMPARE(first.usageCount(), 0);
        QCOMPARE(first.totalUsageCount(), 0);
        QVERIFY(first.usageHistory().isEmpty());
        QCOMPARE(first.tagIds(), QStringList({QStringLiteral("t1")}));
        // The extra microsecond does not show here, because QDateTime holds whole milliseconds.
        QCOMPARE(first.createdAt(), m_stores->clock->nowLocal());
        QCOMPARE(first.updatedAt(), first.createdAt());
        QCOMPARE(all[1].text(), QStringLiteral("second"));
    }

    // The caller passes an outdated copy with one use while the store already holds four. Text and
    // tags must come from the arguments, but counters and history from the store: the total has to
    // be 14, where the stale copy would give 11.
    void updatePhraseKeepsTheStoredCounters()
    {
        const Phrase stale = phrase(QStringLiteral("p"), 1, {5});
        store(phrase(QStringLiteral("p"), 4, {5, 6, 7}));
        m_stores->clock->advance(1000);

        m_repository->updatePhrase(stale, QStringLiteral("new text"), {QStringLiteral("t")});

        const Phrase after = stored(QStringLiteral("p"));
        QCOMPARE(after.text(), QStringLiteral("new text"));
        QCOMPARE(after.tagIds(), QStringList({QStringLiteral("t")}));
        QCOMPARE(after.usageCount(), 4);
        QCOMPARE(after.totalUsageCount(), 14);
        QCOMPARE(after.usageHistory(), QList<qint64>({5, 6, 7}));
        QCOMPARE(after.createdAt(), at(1));
        QCOMPARE(after.updatedAt(), m_stores->clock->nowLocal());
    }

    // One entry is added before trimming. With 200 entries and a limit of 200 there are briefly
    // 201, so one is dropped; with 300 and a limit of 50, 251 are dropped at once. A limit of 0
    // still keeps the use just recorded.
    void incrementUsageTrimsTheHistory_data()
    {
        QTest::addColumn<qsizetype>("entries");
        QTest::addColumn<int>("limit");
        QTest::addColumn<qsizetype>("kept");
        QTest::newRow("below the limit") << qsizetype(3) << 200 << qsizetype(4);
        QTest::newRow("at the limit") << qsizetype(200) << 200 << qsizetype(200);
        QTest::newRow("limit lowered from 500 to 50") << qsizetype(300) << 50 << qsizetype(50);
        QTest::newRow("limit 0 counts as 1") << qsizetype(2) << 0 << qsizetype(1);
    }

    void incrementUsageTrimsTheHistory()
    {
        QFETCH(qsizetype, entries);
        QFETCH(int, limit);
        QFETCH(qsizetype, kept);
        const Phrase before = phrase(QStringLiteral("p"), 7, countingFrom(1, entries));
        store(before);

        m_repository->incrementUsage(before, limit);

        const Phrase after = stored(QStringLiteral("p"));
        // Both counters rise by one, from 7 and 17, whatever the history loses: they are not
        // derived from its length.
        QCOMPARE(after.usageCount(), 8);
        QCOMPARE(after.totalUsageCount(), 18);
        QCOMPARE(after.updatedAt(), m_stores->clock->nowLocal());
        // The newest entries stay, oldest first, with now at the end.
        QList<qint64> expected = countingFrom(1, entries);
        expected.append(m_stores->clock->nowMilliseconds());
        // Cuts from the front. For 300 entries and 50 kept, the list has 301 values and starts
        // again at index 251, leaving 252 to 300 and the current time.
        expected = expected.mid(expected.size() - kept);
        QCOMPARE(after.usageHistory(), expected);
    }

    // The phrase passed in may be older than the stored one. Counting from the stored 5 gives 6;
    // counting from the copy would give 2 and lose uses.
    void incrementUsageCountsFromTheStoredPhrase()
    {
        const Phrase shown = phrase(QStringLiteral("p"), 1);
        store(phrase(QStringLiteral("p"), 5));
        m_repository->incrementUsage(shown, 200);
        QCOMPARE(stored(QStringLiteral("p")).usageCount(), 6);
    }

    // With no stored record to count from, the phrase passed in becomes the base and is written
    // back whole: its 2 uses become 3 and the current time joins its history.
    void incrementUsageRestoresAPhraseDeletedMeanwhile()
    {
        const Phrase shown = phrase(QStringLiteral("p"), 2, {1});
        store(shown);
        m_repository->deletePhrase(QStringLiteral("p"));
        QVERIFY(!m_phrases->containsKey(QStringLiteral("p")));

        m_repository->incrementUsage(shown, 200);

        const Phrase after = stored(QStringLiteral("p"));
        QCOMPARE(after.usageCount(), 3);
        QCOMPARE(after.usageHistory(), QList<qint64>({1, m_stores->clock->nowMilliseconds()}));
        QCOMPARE(after.text(), shown.text());
    }

    // Only the current count goes to zero; total, history and update time stay. Phrase b already
    // stands at zero and must not be written, so three phrases give two change events.
    void resetUsageTouchesOnlyCountedPhrases()
    {
        store(phrase(QStringLiteral("a"), 3, {1, 2}));
        store(phrase(QStringLiteral("b"), 0));
        store(phrase(QStringLiteral("c"), 1));
        const Phrase untouched = stored(QStringLiteral("b"));
        // Created after the seeding, so the three writes above are not counted.
        QSignalSpy events(m_phrases.get(), &RecordStore::changed);

        m_repository->resetUsage();

        QCOMPARE(events.size(), 2);
        const Phrase a = stored(QStringLiteral("a"));
        QCOMPARE(a.usageCount(), 0);
        QCOMPARE(a.totalUsageCount(), 13);
        QCOMPARE(a.usageHistory(), QList<qint64>({1, 2}));
        QCOMPARE(a.updatedAt(), at(2));
        QCOMPARE(stored(QStringLiteral("b")), untouched);

        // By now every count is zero, so a second reset has nothing to write and the offset must
        // not move.
        const qint64 written = m_phrases->writeOffset();
        m_repository->resetUsage();
        QCOMPARE(m_phrases->writeOffset(), written);
    }

    // Unlike resetUsage(), this also clears the total and the history and stamps a new update
    // time. The text must survive.
    void resetTotalUsageClearsEverything()
    {
        const Phrase before = phrase(QStringLiteral("a"), 3, {1, 2});
        store(before);
        m_repository->resetTotalUsage(before);
        const Phrase after = stored(QStringLiteral("a"));
        QCOMPARE(after.usageCount(), 0);
        QCOMPARE(after.totalUsageCount(), 0);
        QVERIFY(after.usageHistory().isEmpty());
        QCOMPARE(after.updatedAt(), m_stores->clock->nowLocal());
        QCOMPARE(after.text(), before.text());
    }

    void addTagRefusesBlankNames_data()
    {
        QTest::addColumn<bool>("legacy");
        QTest::addColumn<QString>("name");
        // Each kind of blank name is tried in both modes, which gives six rows.
        for (const bool legacy : {false, true}) {
            const char *mode = legacy ? "legacy" : "labels";
            QTest::addRow("%s, empty", mode) << legacy << QString();
            QTest::addRow("%s, blanks", mode) << legacy << QStringLiteral("    ");
            QTest::addRow("%s, line breaks", mode) << legacy << QStringLiteral("\r\n\t");
        }
    }

    // The first pass tries addTag() and the second updateTag(); both must refuse with the same
    // message. No tag with id t is stored, yet the name error is what has to come out.
    void addTagRefusesBlankNames()
    {
        QFETCH(bool, legacy);
        QFETCH(QString, name);
        makeRepository(legacy);
        const qint64 written = tagStore(legacy)->writeOffset();
        for (int attempt = 0; attempt < 2; ++attempt) {
            try {
                if (attempt == 0)
                    m_repository->addTag(name, 1);
                else
                    m_repository->updateTag(tag(QStringLiteral("t")), name, 1);
                // Reached only when the call above did not throw.
                QFAIL("no error");
            } catch (const ArgumentError &error) {
                QCOMPARE(error.message(), QStringLiteral("Tag name cannot be empty."));
            }
        }
        // The check has to come before any write, so the offset is the same after both attempts.
        QCOMPARE(tagStore(legacy)->writeOffset(), written);
    }

    void tagsLiveInTheStoreOfTheMode_data() { test::addModeRows(); }

    // The tag must appear in the store of the current mode while the other store stays empty.
    // Blanks around the name are trimmed both on adding and on updating.
    void tagsLiveInTheStoreOfTheMode()
    {
        QFETCH(bool, legacy);
        makeRepository(legacy);
        QCOMPARE(m_repository->isLegacyMode(), legacy);

        const Tag added = m_repository->addTag(QStringLiteral("  Work  "), 0xFF00AA00);
        QCOMPARE(added.name(), QStringLiteral("Work"));
        QCOMPARE(added.id(), QString::number(m_stores->clock->nowMicroseconds()));
        QCOMPARE(m_repository->getTags(), QList<Tag>({added}));
        QCOMPARE(tagStore(legacy)->size(), 1);
        QCOMPARE(tagStore(!legacy)->size(), 0);

        // Two milliseconds, enough for the update time to differ from the creation time in a
        // QDateTime.
        m_stores->clock->advance(2000);
        m_repository->updateTag(added, QStringLiteral(" Home "), 0xFF0000AA);
        // An empty list yields the old tag as the fallback, so the name comparison below fails
        // instead of an index running out of range.
        const Tag updated = m_repository->getTags().value(0, added);
        QCOMPARE(updated.name(), QStringLiteral("Home"));
        QCOMPARE(updated.colorValue(), 0xFF0000AAu);
        QCOMPARE(updated.createdAt(), added.createdAt());
        QCOMPARE(updated.updatedAt(), m_stores->clock->nowLocal());
    }

    // The repository is in labels mode after init(), so closing the labels store takes away the
    // place where the tag would go. The caller gets a StateError with a fixed message.
    void addTagOnAClosedLabelsStoreIsAStateError()
    {
        m_stores->labels()->close();
        try {
            m_repository->addTag(QStringLiteral("x"), 1);
            QFAIL("no error");
        } catch (const StateError &error) {
            QCOMPARE(error.message(), QStringLiteral("Labels storage unavailable."));
        }
    }

    void deleteTagCascadesWithOneTime_data() { test::addModeRows(); }

    // Deleting a tag also takes its id out of every phrase that carries it. Three phrases do, so
    // there are three change events, all with the same update time; the fourth carries only the
    // other tag and must stay unwritten.
    void deleteTagCascadesWithOneTime()
    {
        QFETCH(bool, legacy);
        makeRepository(legacy);
        const Tag gone = m_repository->addTag(QStringLiteral("gone"), 1);
        // Keeps the two tag ids apart, as they are made from the clock's microseconds.
        m_stores->clock->advance(1);
        const Tag kept = m_repository->addTag(QStringLiteral("kept"), 1);
        for (const QString &id : {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")})
            store(phrase(id, 0, {}, {kept.id(), gone.id()}));
        store(phrase(QStringLiteral("4"), 0, {}, {kept.id()}));
        const Phrase untouched = stored(QStringLiteral("4"));
        // Three seconds later, so the time of the deletion cannot be confused with the time the
        // tags were added.
        m_stores->clock->advance(3'000'000);
        QSignalSpy events(m_phrases.get(), &RecordStore::changed);

        m_repository->deleteTag(gone.id());

        QCOMPARE(events.size(), 3);
        for (const QString &id : {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}) {
            QCOMPARE(stored(id).tagIds(), QStringList({kept.id()}));
            QCOMPARE(stored(id).updatedAt(), m_stores->clock->nowLocal());
        }
        QCOMPARE(stored(QStringLiteral("4")), untouched);
        QCOMPARE(idsOf(m_repository->getTags()), QStringList({kept.id()}));
    }

    // A blank name is dropped silently here, where addTag() would throw. Other names are stored
    // trimmed.
    void putTagInLabelsModeSkipsBlankNames()
    {
        m_repository->putTag(tag(QStringLiteral("a"), QStringLiteral("  ")));
        m_repository->putTag(tag(QStringLiteral("b"), QStringLiteral(" B ")));
        QCOMPARE(idsOf(m_repository->getTags()), QStringList({QStringLiteral("b")}));
        QCOMPARE(m_repository->getTags()[0].name(), QStringLiteral("B"));
    }

    // An empty list must not write at all, so the offset of the fresh store stays 0. Of the two
    // phrases with id x the later one, with 3 uses, is kept, leaving two records.
    void putPhrasesWritesOneBatchWhereTheLastDuplicateWins()
    {
        m_repository->putPhrases({});
        QCOMPARE(m_phrases->writeOffset(), 0);
        m_repository->putPhrases({phrase(QStringLiteral("x"), 1), phrase(QStringLiteral("y"), 2), phrase(QStringLiteral("x"), 3)});
        QCOMPARE(stored(QStringLiteral("x")).usageCount(), 3);
        QCOMPARE(m_phrases->size(), 2);
    }

    void replaceAllReplacesPhrasesAndTags_data() { test::addModeRows(); }

    // The id "kept" is in both the old and the new set and must take the new value, 9 uses instead
    // of 1. Old phrases and tags that are not in the new lists disappear.
    void replaceAllReplacesPhrasesAndTags()
    {
        QFETCH(bool, legacy);
        makeRepository(legacy);
        store(phrase(QStringLiteral("old")));
        store(phrase(QStringLiteral("kept"), 1));
        m_repository->putTag(tag(QStringLiteral("oldTag")));

        m_repository->replaceAll({phrase(QStringLiteral("kept"), 9), phrase(QStringLiteral("new"))},
                                 {tag(QStringLiteral("t1")), tag(QStringLiteral("t2"))});

        QCOMPARE(idsOf(m_repository->getAll()), QStringList({QStringLiteral("kept"), QStringLiteral("new")}));
        QCOMPARE(stored(QStringLiteral("kept")).usageCount(), 9);
        QCOMPARE(idsOf(m_repository->getTags()), QStringList({QStringLiteral("t1"), QStringLiteral("t2")}));
    }

    // An empty list here means an empty store, whereas putPhrases() with an empty list changes
    // nothing.
    void replaceAllWithNoPhrasesEmptiesTheStore()
    {
        store(phrase(QStringLiteral("a")));
        store(phrase(QStringLiteral("b")));
        m_repository->replaceAll({}, {});
        QCOMPARE(m_phrases->size(), 0);
    }

    // Each message ends with the rejected id itself. Phrase and tag ids are both covered, with
    // modes mixed across the rows.
    void replaceAllChecksEveryIdFirst_data()
    {
        QTest::addColumn<bool>("legacy");
        QTest::addColumn<bool>("inPhrases");
        QTest::addColumn<QString>("badId");
        QTest::addColumn<QString>("message");
        const QString tooLong(256, u'7');
        QTest::newRow("phrase id of 256 characters") << false << true << tooLong << QStringLiteral("Invalid id: ") + tooLong;
        QTest::newRow("non-ASCII phrase id") << true << true << QStringLiteral("фраза") << QStringLiteral("Invalid id: фраза");
        QTest::newRow("empty phrase id") << false << true << QString() << QStringLiteral("Invalid id: ");
        QTest::newRow("tag id of 256 characters") << true << false << tooLong << QStringLiteral("Invalid id: ") + tooLong;
        QTest::newRow("non-ASCII tag id") << false << false << QStringLiteral("é") << QStringLiteral("Invalid id: é");
        // Valid as an id, too long as a label key: caught before the phrases are replaced.
        const QString longTag(250, u't');
        // The key is the tag id behind an 8-character prefix, so 250 characters become 258. The
        // row uses labels mode, where such keys are made.
        QTest::newRow("tag whose label key is too long")
            << false << false << longTag << QStringLiteral("Invalid label id: phrases:") + longTag;
    }

    // The bad record follows a good one, so checking each record just before writing it would
    // already have stored the good one. Neither store's offset may move, whichever list holds the
    // bad id.
    void replaceAllChecksEveryIdFirst()
    {
        QFETCH(bool, legacy);
        QFETCH(bool, inPhrases);
        QFETCH(QString, badId);
        QFETCH(QString, message);
        makeRepository(legacy);
        store(phrase(QStringLiteral("old")));
        m_repository->putTag(tag(QStringLiteral("oldTag")));
        const qint64 phrasesWritten = m_phrases->writeOffset();
        const qint64 tagsWritten = tagStore(legacy)->writeOffset();

        QList<Phrase> phrases{phrase(QStringLiteral("fine"))};
        QList<Tag> tags{tag(QStringLiteral("fineTag"))};
        if (inPhrases)
            phrases.append(phrase(badId));
        else
            tags.append(tag(badId));
        try {
            m_repository->replaceAll(phrases, tags);
            QFAIL("no error");
        } catch (const FormatError &error) {
            QCOMPARE(error.message(), message);
        }
        QCOMPARE(m_phrases->writeOffset(), phrasesWritten);
        QCOMPARE(tagStore(legacy)->writeOffset(), tagsWritten);
        QCOMPARE(idsOf(m_repository->getAll()), QStringList({QStringLiteral("old")}));
    }

    void viewsHandOutNewListsAfterChanges_data() { test::addModeRows(); }

    // The views hand out pointers, so comparing them tells whether a list was replaced or is still
    // the same one. A phrase change must leave the tag view alone, and each change signals once.
    void viewsHandOutNewListsAfterChanges()
    {
        QFETCH(bool, legacy);
        makeRepository(legacy);
        // Taken after makeRepository(), which destroys the previous repository.
        const ListListenable<Phrase> &phrases = m_repository->phrasesListenable();
        const ListListenable<Tag> &tags = m_repository->tagsListenable();
        QSignalSpy phraseSpy(&phrases, &ListListenableBase::changed);
        QSignalSpy tagSpy(&tags, &ListListenableBase::changed);
        const auto phrasesBefore = phrases.value();
        const auto tagsBefore = tags.value();

        m_repository->addPhrase(QStringLiteral("x"), {});
        QCOMPARE(phraseSpy.size(), 1);
        QCOMPARE(tagSpy.size(), 0);
        QVERIFY(phrases.value() != phrasesBefore);
        QCOMPARE(tags.value(), tagsBefore);

        m_repository->addTag(QStringLiteral("t"), 1);
        QCOMPARE(tagSpy.size(), 1);
        QCOMPARE(tags.value()->size(), 1);
        QVERIFY(tags.value() != tagsBefore);
    }

    // The write error has to reach the caller, and afterwards neither the store nor the
    // repository's own list may show the increased count.
    void failedWriteLeavesThePhraseAsItWas()
    {
        const Phrase before = phrase(QStringLiteral("p"), 2, {1});
        store(before);
        m_stores->failWrites(QStringLiteral("phrasesBox"));
        QVERIFY_THROWS_EXCEPTION(FileSystemError, m_repository->incrementUsage(before, 200));
        QCOMPARE(stored(QStringLiteral("p")), before);
        QCOMPARE(m_repository->getAll(), QList<Phrase>({before}));
    }

    void changesSurviveAReopen()
    {
        m_repository->addPhrase(QStringLiteral("kept"), {});
        const Phrase added = m_repository->getAll().at(0);
        m_repository->incrementUsage(added, 200);
        const Phrase counted = stored(added.id());
        // The repository and the store handle are dropped before reopening, so nothing holds on to
        // the old store. The check below asks for the store anew.
        m_repository.reset();
        m_phrases.reset();
        m_stores->reopen();
        QCOMPARE(recordIn<Phrase>(*m_stores->phrases(), added.id()), counted);
    }
};

// Runs on a QCoreApplication, so the tests need no display. The moc include after it supplies the
// meta-object code for a Q_OBJECT class defined in a source file.
QTEST_GUILESS_MAIN(TestPhraseRepository)
#include "tst_phrase_repository.moc"
