/*
 * Checks the list views laid over a record store: one that decodes the store's values into typed
 * lists, and one that maps such a list through a function. A store change travels as a signal from
 * the store to the first view and on to the second, and the next value() then gives a new list.
 * Between changes value() keeps returning the same list, so identity comparisons are used to tell
 * caching from rebuilding.
 */
#include "RepositoryTestStores.h"
#include "core/storage/views/BoxValuesListenable.h"
#include "core/storage/views/MappedValuesListenable.h"

#include <QSignalSpy>
#include <QTest>

using namespace quorvel;
using quorvel::test::RepositoryTestStores;

namespace {

// The dates are fixed, so two calls with the same arguments give equal records, which the test of
// an equal put relies on.
RecordValue tag(const QString &id, const QString &name)
{
    const QDateTime time(QDate(2024, 1, 1), QTime(0, 0));
    return RecordValue::fromRecord(Tag(id, name, 1, time, time));
}

QStringList names(const QList<Tag> &tags)
{
    QStringList result;
    for (const Tag &each : tags)
        result.append(each.name());
    return result;
}

} // namespace

class TestListViews : public QObject
{
    Q_OBJECT

    std::unique_ptr<RepositoryTestStores> m_stores;
    // Views in the tests are locals built on this store, so they are gone before cleanup releases
    // it.
    std::shared_ptr<RecordStore> m_store;

private Q_SLOTS:
    void init()
    {
        m_stores = std::make_unique<RepositoryTestStores>();
        m_store = m_stores->tags();
    }

    void cleanup()
    {
        m_store.reset();
        m_stores.reset();
    }

    void boxViewListsRecordsInKeyOrder()
    {
        // The keys go in out of order, and "junk" holds an integer instead of a tag. The view must
        // sort by key and pass over the value it cannot read as a Tag.
        m_store->putAll({{QStringLiteral("b"), tag(QStringLiteral("b"), QStringLiteral("B"))},
                         {QStringLiteral("a"), tag(QStringLiteral("a"), QStringLiteral("A"))},
                         {QStringLiteral("junk"), RecordValue::fromInt(5)}});
        const BoxValuesListenable<Tag> view(*m_store);
        QCOMPARE(names(*view.value()), QStringList({QStringLiteral("A"), QStringLiteral("B")}));
    }

    void boxViewHandsOutANewListOnlyAfterAChange()
    {
        const BoxValuesListenable<Tag> view(*m_store);
        QSignalSpy spy(&view, &ListListenableBase::changed);
        const auto empty = view.value();
        QCOMPARE(view.value(), empty);

        m_store->put(QStringLiteral("a"), tag(QStringLiteral("a"), QStringLiteral("A")));
        QCOMPARE(spy.size(), 1);
        const auto one = view.value();
        // Compares the shared lists by identity, not content: the change must produce another list
        // object.
        QVERIFY(one != empty);
        QCOMPARE(view.value(), one);
        QVERIFY(empty->isEmpty()); // a list handed out never changes
        QCOMPARE(one->size(), 1);

        // Even a put of an equal value is a change event, hence a new list.
        m_store->put(QStringLiteral("a"), tag(QStringLiteral("a"), QStringLiteral("A")));
        QVERIFY(view.value() != one);

        m_store->deleteKey(QStringLiteral("a"));
        // The three signals are the first put, the equal put and the delete.
        QCOMPARE(spy.size(), 3);
        QVERIFY(view.value()->isEmpty());
    }

    void boxViewNotifiesOncePerChangedKey()
    {
        const BoxValuesListenable<Tag> view(*m_store);
        QSignalSpy spy(&view, &ListListenableBase::changed);
        m_store->putAll({{QStringLiteral("a"), tag(QStringLiteral("a"), QStringLiteral("A"))},
                         {QStringLiteral("b"), tag(QStringLiteral("b"), QStringLiteral("B"))},
                         {QStringLiteral("c"), tag(QStringLiteral("c"), QStringLiteral("C"))}});
        // A batch is not folded into one signal: three keys give three.
        QCOMPARE(spy.size(), 3);
        // Neither key exists, so nothing changes and the count stays at three.
        m_store->deleteAll({QStringLiteral("x"), QStringLiteral("y")});
        QCOMPARE(spy.size(), 3);
    }

    void boxViewKeepsItsListWhenAWriteFails()
    {
        const BoxValuesListenable<Tag> view(*m_store);
        m_store->put(QStringLiteral("a"), tag(QStringLiteral("a"), QStringLiteral("A")));
        const auto before = view.value();
        // Writes are made to fail only after "a" is stored, so the view has a good list to keep.
        m_stores->failWrites(QStringLiteral("tagsBox"));
        QVERIFY_THROWS_EXCEPTION(FileSystemError, m_store->put(QStringLiteral("b"), tag(QStringLiteral("b"), QStringLiteral("B"))));
        // The failed put of "b" must not show up in the view, even though the call reached the
        // store.
        QCOMPARE(names(*view.value()), QStringList({QStringLiteral("A")}));
    }

    void mappedViewFollowsItsSource()
    {
        const BoxValuesListenable<Tag> source(*m_store);
        // The mapped view is declared after its source and is therefore destroyed before it.
        const MappedValuesListenable<Tag, QString> mapped(source, [](const Tag &each) { return each.name().toLower(); });
        QSignalSpy spy(&mapped, &ListListenableBase::changed);
        QVERIFY(mapped.value()->isEmpty());

        m_store->putAll({{QStringLiteral("2"), tag(QStringLiteral("2"), QStringLiteral("Two"))},
                         {QStringLiteral("1"), tag(QStringLiteral("1"), QStringLiteral("One"))}});
        QCOMPARE(spy.size(), 2);
        const auto mappedList = mapped.value();
        // Key order decides the result: "1" comes before "2" although it was given second in the
        // batch.
        QCOMPARE(*mappedList, QStringList({QStringLiteral("one"), QStringLiteral("two")}));
        // The mapped list is kept as well, so the function's results are not gathered into a new
        // list on each read.
        QCOMPARE(mapped.value(), mappedList);

        m_store->deleteKey(QStringLiteral("1"));
        QCOMPARE(spy.size(), 3);
        QCOMPARE(*mapped.value(), QStringList({QStringLiteral("two")}));
    }
};

QTEST_GUILESS_MAIN(TestListViews)
#include "tst_list_views.moc"
