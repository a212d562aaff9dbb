// A marker selection iterates its members in marker order and remembers the order in which
// they were selected: inserting a member again keeps its place, removing one takes it out of
// both, and two selections with the same members are equal whatever their order.

#include "plot/types/markerselection.h"

#include <QTest>

#include <iterator>
#include <vector>

using namespace Zv::Plot;

namespace {

UniqueMarkerID marker(quint32 group, Types::MarkerID number)
{
    UniqueMarkerID id;
    id.plottable.group = Types::PlottableGroupID(group);
    id.markerId = number;
    return id;
}

std::vector<Types::MarkerID> numbers(const std::vector<UniqueMarkerID> &ids)
{
    std::vector<Types::MarkerID> result;
    for (const UniqueMarkerID &id : ids)
        result.push_back(id.markerId);
    return result;
}

std::vector<Types::MarkerID> iterated(const MarkerSelection &selection)
{
    return numbers(std::vector<UniqueMarkerID>(selection.begin(), selection.end()));
}

} // namespace

class TestMarkerSelection : public QObject
{
    Q_OBJECT

private slots:
    void keepsTheSelectionOrder()
    {
        MarkerSelection selection{marker(1, 7), marker(1, 2), marker(0, 5)};
        QCOMPARE(iterated(selection), (std::vector<Types::MarkerID>{5, 2, 7}));
        QCOMPARE(numbers(selection.selectionOrder()), (std::vector<Types::MarkerID>{7, 2, 5}));

        // Selected again: no second entry, the first place kept.
        QVERIFY(!selection.insert(marker(1, 7)).second);
        QCOMPARE(selection.size(), std::size_t(3));
        QCOMPARE(numbers(selection.selectionOrder()), (std::vector<Types::MarkerID>{7, 2, 5}));

        // Deselected and selected again: now the last.
        QCOMPARE(selection.erase(marker(1, 7)), std::size_t(1));
        QCOMPARE(selection.erase(marker(1, 7)), std::size_t(0));
        selection.insert(marker(1, 7));
        QCOMPARE(numbers(selection.selectionOrder()), (std::vector<Types::MarkerID>{2, 5, 7}));
        selection.erase(selection.find(marker(0, 5)));
        QCOMPARE(numbers(selection.selectionOrder()), (std::vector<Types::MarkerID>{2, 7}));
        QCOMPARE(iterated(selection), (std::vector<Types::MarkerID>{2, 7}));

        // Filled through an inserter, in the order given.
        MarkerSelection copied;
        const std::vector<UniqueMarkerID> given{marker(2, 9), marker(0, 1)};
        std::copy(given.begin(), given.end(), std::inserter(copied, copied.end()));
        QCOMPARE(numbers(copied.selectionOrder()), (std::vector<Types::MarkerID>{9, 1}));

        selection.clear();
        QVERIFY(selection.empty());
        QVERIFY(selection.selectionOrder().empty());
    }

    void erasesManyAtOnce_data()
    {
        QTest::addColumn<std::vector<Types::MarkerID>>("gone");
        QTest::addColumn<int>("erased");
        QTest::addColumn<std::vector<Types::MarkerID>>("order");
        QTest::addColumn<std::vector<Types::MarkerID>>("members");

        // The selection is 7, 2, 5, 3 in the order they were selected.
        QTest::newRow("none") << std::vector<Types::MarkerID>{} << 0
                              << std::vector<Types::MarkerID>{7, 2, 5, 3}
                              << std::vector<Types::MarkerID>{2, 3, 5, 7};
        QTest::newRow("only strangers") << std::vector<Types::MarkerID>{1, 9} << 0
                                        << std::vector<Types::MarkerID>{7, 2, 5, 3}
                                        << std::vector<Types::MarkerID>{2, 3, 5, 7};
        QTest::newRow("first and last selected, a stranger")
                << std::vector<Types::MarkerID>{3, 7, 9} << 2
                << std::vector<Types::MarkerID>{2, 5} << std::vector<Types::MarkerID>{2, 5};
        QTest::newRow("the middle") << std::vector<Types::MarkerID>{2, 5} << 2
                                    << std::vector<Types::MarkerID>{7, 3}
                                    << std::vector<Types::MarkerID>{3, 7};
        QTest::newRow("all") << std::vector<Types::MarkerID>{2, 3, 5, 7} << 4
                             << std::vector<Types::MarkerID>{} << std::vector<Types::MarkerID>{};
    }

    void erasesManyAtOnce()
    {
        QFETCH(std::vector<Types::MarkerID>, gone);
        QFETCH(int, erased);
        QFETCH(std::vector<Types::MarkerID>, order);
        QFETCH(std::vector<Types::MarkerID>, members);

        MarkerSelection selection{marker(0, 7), marker(0, 2), marker(0, 5), marker(0, 3)};
        MarkerSelection goneSelection;
        for (const Types::MarkerID number : gone)
            goneSelection.insert(marker(0, number));
        QCOMPARE(int(selection.erase(goneSelection)), erased);
        QCOMPARE(numbers(selection.selectionOrder()), order);
        QCOMPARE(iterated(selection), members);
        // What is left is found, and what went is not.
        for (const Types::MarkerID number : gone)
            QVERIFY(!selection.contains(marker(0, number)));
        QCOMPARE(selection.size(), members.size());
    }

    void equalityIgnoresTheOrder()
    {
        const MarkerSelection a{marker(0, 1), marker(0, 2)};
        const MarkerSelection b{marker(0, 2), marker(0, 1)};
        const MarkerSelection c{marker(0, 2)};
        QVERIFY(a == b);
        QVERIFY(a != c);
        // A selection passes through a queued signal whole, order included.
        const QVariant carried = QVariant::fromValue(b);
        QCOMPARE(numbers(carried.value<MarkerSelection>().selectionOrder()),
                 (std::vector<Types::MarkerID>{2, 1}));
    }
};

QTEST_GUILESS_MAIN(TestMarkerSelection)
#include "tst_markerselection.moc"
