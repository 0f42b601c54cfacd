/*
 * Old tags and image filters are seeded into temporary stores, migrated into the labels store, and
 * the resulting labels, done flag and return value are checked. Tags become labels in the phrases
 * scope and filters become labels in the images scope. The migration returns true when it runs and
 * false once the flag is set, so each test depends on the order of seeding and calling.
 */
#include "core/features/images/domain/ImageFilter.h"
#include "core/features/labels/RepositoryTestStores.h"
#include "core/features/labels/data/LabelsOfScope.h"
#include "core/features/phrases/domain/Tag.h"
#include "core/logging/LoggerFixture.h"
#include "core/migration/LegacyLabelMigration.h"
#include "core/storage/views/StoreRecords.h"

#include <QTest>

using namespace quorvel;
using quorvel::test::RepositoryTestStores;

namespace {

// Builds a local time in May 2024, so tests can tell dates apart by day alone; at(3) is 3 May at
// 12:00.
QDateTime at(int day, int hour = 12)
{
    return QDateTime(QDate(2024, 5, day), QTime(hour, 0));
}

} // namespace

class TestLegacyLabelMigration : public QObject
{
    Q_OBJECT

    std::unique_ptr<RepositoryTestStores> m_stores;

    // Writes straight to the store under the scoped key, which lets a test plant a label that
    // exists before the migration runs.
    void putLabel(const Label &label)
    {
        m_stores->labels()->put(LabelRepository::storageKey(label.scope(), label.id()), RecordValue::fromRecord(label));
    }

    QList<Label> labelsIn(LabelScope scope) const { return labelsOfScope(*m_stores->labels(), scope); }

    QStringList ids(LabelScope scope) const { return test::idsOf(labelsIn(scope)); }

private Q_SLOTS:
    void init() { m_stores = std::make_unique<RepositoryTestStores>(); }
    void cleanup() { m_stores.reset(); }

    void copiesTagsAndFiltersOnce()
    {
        test::LoggerFixture logger;
        AppLogger::init();
        auto tags = m_stores->tags();
        auto filters = m_stores->imageFilters();
        // The two tags cover the clean-up cases: t1 has padding around its name and a second date
        // earlier than its first, and t2 has a name made only of spaces.
        tags->putAll({{QStringLiteral("t1"), RecordValue::fromRecord(Tag(QStringLiteral("t1"), QStringLiteral(" Work "),
                                                                         0xFF010203, at(3), at(2)))},
                      {QStringLiteral("t2"),
                       RecordValue::fromRecord(Tag(QStringLiteral("t2"), QStringLiteral("   "), 1, at(1), at(1)))}});
        filters->put(QStringLiteral("f1"),
                     RecordValue::fromRecord(
                         ImageFilter(QStringLiteral("f1"), QStringLiteral("Cats"), 0xFF0000FF, at(1), at(4))));
        // Taken after seeding, so any later write to the tags store would move the offset and fail
        // the comparison below.
        const qint64 tagsWritten = tags->writeOffset();

        QVERIFY(migrateLegacyLabelsIfNeeded(*filters, *m_stores->labels(), *m_stores->migrationMeta(), *tags));

        const QList<Label> phraseLabels = labelsIn(LabelScope::phrases);
        // Only t1 arrives, since the blank name of t2 gives no label.
        QCOMPARE(phraseLabels.size(), 1);
        // " Work " is trimmed to "Work", and the second date is raised from day 2 to day 3 to
        // match the first. The filter below has its dates in order, 1 and 4, and keeps both.
        QCOMPARE(phraseLabels[0],
                 Label(QStringLiteral("t1"), QStringLiteral("Work"), 0xFF010203, at(3), at(3), LabelScope::phrases));
        QCOMPARE(labelsIn(LabelScope::images), QList<Label>({Label(QStringLiteral("f1"), QStringLiteral("Cats"),
                                                                   0xFF0000FF, at(1), at(4), LabelScope::images)}));
        // A missing flag falls back to a default record, so the comparison fails instead of
        // dereferencing an empty optional.
        QCOMPARE(m_stores->migrationMeta()->get(QStringLiteral("labelsMigrationDone")).value_or(RecordValue()),
                 RecordValue::fromBool(true));
        QCOMPARE(tags->writeOffset(), tagsWritten);
        // The blank tag stays in the old store too: migration copies and doesn't move or delete.
        QCOMPARE(tags->size(), 2);

        // An unchanged offset shows that the second call wrote nothing, which comparing labels
        // alone would miss if identical records were written again.
        const qint64 labelsWritten = m_stores->labels()->writeOffset();
        QVERIFY(!migrateLegacyLabelsIfNeeded(*filters, *m_stores->labels(), *m_stores->migrationMeta(), *tags));
        QCOMPARE(m_stores->labels()->writeOffset(), labelsWritten);

        // Flushing first ensures that the log lines have reached the file before it is read. The
        // count of 2 is one tag plus one filter, without the skipped t2.
        AppLogger::flush();
        const QString log = test::LoggerFixture::readText(*AppLogger::logFilePath());
        QVERIFY(log.contains(QStringLiteral("[INFO] [storage] labels migration completed items=2 done=true")));
        QVERIFY(log.contains(QStringLiteral("[INFO] [storage] labels migration skipped: done flag already set")));
    }

    void neverOverwritesALabel()
    {
        // This label shares its scope and id with the old tag t1 but differs in name and colour,
        // so an overwrite would show in either field.
        putLabel(Label(QStringLiteral("t1"), QStringLiteral("Renamed later"), 0xFF999999, at(1), at(2),
                       LabelScope::phrases));
        auto tags = m_stores->tags();
        tags->put(QStringLiteral("t1"),
                  RecordValue::fromRecord(Tag(QStringLiteral("t1"), QStringLiteral("Original"), 1, at(1), at(1))));
        tags->put(QStringLiteral("t2"),
                  RecordValue::fromRecord(Tag(QStringLiteral("t2"), QStringLiteral("New"), 2, at(1), at(1))));

        QVERIFY(migrateLegacyLabelsIfNeeded(*m_stores->imageFilters(), *m_stores->labels(), *m_stores->migrationMeta(),
                                            *tags));

        const auto kept = recordIn<Label>(*m_stores->labels(), QStringLiteral("phrases:t1"));
        QCOMPARE(kept->name(), QStringLiteral("Renamed later"));
        QCOMPARE(kept->colorValue(), 0xFF999999u);
        // The clash on t1 doesn't stop the run: t2 is still copied.
        QCOMPARE(ids(LabelScope::phrases), QStringList({QStringLiteral("t1"), QStringLiteral("t2")}));
    }

    void markerSurvivesARestart()
    {
        auto tags = m_stores->tags();
        // With nothing to copy, the migration still returns true and sets the flag.
        QVERIFY(migrateLegacyLabelsIfNeeded(*m_stores->imageFilters(), *m_stores->labels(), *m_stores->migrationMeta(),
                                            *tags));
        m_stores->reopen();
        // The tags handle is fetched again because the earlier one was obtained before the stores
        // were reopened.
        tags = m_stores->tags();
        tags->put(QStringLiteral("late"),
                  RecordValue::fromRecord(Tag(QStringLiteral("late"), QStringLiteral("late"), 1, at(1), at(1))));
        QVERIFY(!migrateLegacyLabelsIfNeeded(*m_stores->imageFilters(), *m_stores->labels(), *m_stores->migrationMeta(),
                                             *tags));
        // The late tag would have become a label had the flag been lost on reopening, so zero
        // labels confirms that it was persisted.
        QCOMPARE(m_stores->labels()->size(), 0);
    }
};

QTEST_GUILESS_MAIN(TestLegacyLabelMigration)
#include "tst_legacy_label_migration.moc"
