// The small vocabulary of a data view: the text of an integer pair, the focus order of the
// panels, the splitter that reports its resizes and the size entries of its sections.

#include "plot/dataview/dataviewsplitter.h"
#include "plot/dataview/dataviewvieworder.h"
#include "plot/dataview/intpairtotext.h"
#include "plot/dataview/splittersizeentry.h"
#include "plot/dataview/splittersizehost.h"

#include <QLabel>
#include <QSignalSpy>
#include <QTest>

#include <map>

using namespace Zv::Plot;
using View = Types::DataViewViewId;

namespace {

// A data view as far as the size entries see it: saved sizes per list, the node maps of the
// layout (102 to 109 the panels in view order, 110 to 113 the panes) and the splitter each
// size setter reached, with the sizes it got.
class FakeDataView : public SplitterSizeHost
{
public:
    // Looks the list up by its address, not by its contents, so two equal lists have separate
    // saved sizes. The returned pointer refers into the map and stays valid while that entry
    // exists; a list without an entry gives null.
    const QList<int> *savedSizes(const QList<int> *lastSizes) const override
    {
        const auto found = saved.find(lastSizes);
        return found == saved.end() ? nullptr : &found->second;
    }
    // The cast counts from the first panel node, so node 104 becomes View(2). A node outside the
    // range gives nullopt, and the pane nodes are answered by paneOfSizeNode instead, so no node
    // matches both lookups.
    std::optional<View> viewOfSizeNode(Types::ProjectNodeID node) const override
    {
        if (node >= 102 && node <= 109)
            return View(node - 102);
        return std::nullopt;
    }
    std::optional<int> paneOfSizeNode(Types::ProjectNodeID node) const override
    {
        if (node >= 110 && node <= 113)
            return node - 110;
        return std::nullopt;
    }
    void applyLeftSizes(const QList<int> &sizes) override { record("Left", sizes); }
    void applyMiddleSizes(const QList<int> &sizes) override { record("Middle", sizes); }
    void applyRightSizes(const QList<int> &sizes) override { record("Right", sizes); }
    void applyMiddleBottomSizes(const QList<int> &sizes) override { record("MiddleBottom", sizes); }
    void applyRootSizes(const QList<int> &sizes) override { record("Root", sizes); }

    // Turns a setter call into one line of text, so "Left" with 44, 20 and 30 is stored as "Left
    // 44,20,30". The expected strings in the data functions rely on this exact format, with no
    // space after the commas.
    void record(const QString &splitter, const QList<int> &sizes)
    {
        QStringList numbers;
        for (int size : sizes)
            numbers << QString::number(size);
        applied << splitter + QLatin1Char(' ') + numbers.join(QLatin1Char(','));
    }

    // Keyed by the address of the current list, as savedSizes receives it. The key is not owned
    // and is never dereferenced here.
    std::map<const QList<int> *, QList<int>> saved;
    QStringList applied;
};

} // namespace

// Qt Test pairs a slot with the slot of the same name plus "_data" and runs it once per row, so
// renaming one of a pair without the other leaves the test without its rows.
class TestDataViewVocabulary : public QObject
{
    Q_OBJECT

private slots:
    void intPairText_data()
    {
        QTest::addColumn<int>("a");
        QTest::addColumn<int>("b");
        QTest::addColumn<QString>("text");
        QTest::newRow("two numbers") << 3 << 7 << "3.7";
        // A -1 on either side becomes a dash while the other number stays, so -1 and 2 give "-.2".
        // The row with zeros makes sure that 0 still counts as a number.
        QTest::newRow("no dataset") << -1 << 2 << "-.2";
        QTest::newRow("zeros") << 0 << 0 << "0.0";
        QTest::newRow("no tag") << 12 << -1 << "12.-";
    }
    void intPairText()
    {
        QFETCH(int, a);
        QFETCH(int, b);
        QFETCH(QString, text);
        QCOMPARE(intPairToText(a, b), text);
    }

    void focusCyclesThroughThePanelsInViewOrder()
    {
        const std::vector<View> expected = {View::Datasets, View::Tags,  View::Data,
                                            View::View,     View::Plots, View::Axes,
                                            View::Markers,  View::Statistics};
        QVERIFY(dataViewViewOrder() == expected);
        // Compares addresses: two calls have to return a reference to the same vector, not a fresh
        // copy.
        QCOMPARE(&dataViewViewOrder(), &dataViewViewOrder());
    }

    void rememberedSize_data()
    {
        QTest::addColumn<bool>("withList");
        QTest::addColumn<int>("index");
        QTest::addColumn<bool>("withDataView");
        QTest::addColumn<QList<int>>("saved");
        QTest::addColumn<int>("expected");
        const QList<int> none;
        QTest::newRow("saved size") << true << 1 << true << QList<int>{120, 340, 90} << 340;
        QTest::newRow("no list") << false << 1 << true << QList<int>{120, 340, 90} << 200;
        // Index 3 exists in the saved list of four but not in the current list of three. The
        // expected 200 shows that the current list bounds the index too.
        QTest::newRow("index past the list") << true << 3 << true << QList<int>{1, 2, 3, 4} << 200;
        QTest::newRow("no data view") << true << 1 << false << QList<int>{120, 340, 90} << 200;
        QTest::newRow("never snapshotted") << true << 1 << true << none << 200;
        // The reverse case: index 2 fits the current list of three, but the saved list ends at
        // index 1, so the default 200 is expected.
        QTest::newRow("saved list too short") << true << 2 << true << QList<int>{120, 340} << 200;
    }
    void rememberedSize()
    {
        QFETCH(bool, withList);
        QFETCH(int, index);
        QFETCH(bool, withDataView);
        QFETCH(QList<int>, saved);
        QFETCH(int, expected);
        FakeDataView view;
        QList<int> current{10, 20, 30};
        // An empty column value means that no entry is made at all, so savedSizes answers null
        // rather than a pointer to an empty list.
        if (!saved.isEmpty())
            view.saved[&current] = saved;
        SplitterSizeEntry entry;
        entry.dataView = withDataView ? &view : nullptr;
        entry.lastSizes = withList ? &current : nullptr;
        entry.index = index;
        QCOMPARE(entry.rememberedSize(), expected);
    }

    void defaultEntryHasNoSplitterSection()
    {
        const SplitterSizeEntry entry;
        QCOMPARE(entry.dataView, nullptr);
        QCOMPARE(entry.splitterCode, int(SplitterSizeEntry::Left));
        QCOMPARE(entry.sizeNode, -1);
        QCOMPARE(entry.lastSizes, nullptr);
        QCOMPARE(entry.index, 0);
        QVERIFY(entry.companions.isEmpty());
        QCOMPARE(entry.rememberedSize(), 200);
        // Nothing is compared afterwards: with neither a data view nor a list, the call merely has
        // to return without touching either pointer.
        entry.applySize(5);
    }

    void applySizeReachesTheSplitterOfTheSection_data()
    {
        QTest::addColumn<int>("node");
        QTest::addColumn<int>("index");
        QTest::addColumn<bool>("withList");
        QTest::addColumn<QString>("applied");
        QTest::newRow("Datasets") << 102 << 0 << true << "Left 44,20,30";
        QTest::newRow("Tags") << 103 << 1 << true << "Left 10,44,30";
        QTest::newRow("Data") << 104 << 2 << true << "Middle 10,20,44";
        QTest::newRow("View") << 105 << 0 << true << "Middle 44,20,30";
        QTest::newRow("Plots") << 106 << 0 << true << "Right 44,20,30";
        QTest::newRow("Axes") << 107 << 1 << true << "Right 10,44,30";
        QTest::newRow("Markers") << 108 << 0 << true << "MiddleBottom 44,20,30";
        QTest::newRow("Statistics") << 109 << 1 << true << "MiddleBottom 10,44,30";
        QTest::newRow("pane 0") << 110 << 0 << true << "Root 44,20,30";
        QTest::newRow("pane 1") << 111 << 1 << true << "Root 10,44,30";
        QTest::newRow("pane 2") << 112 << 2 << true << "Root 10,20,44";
        // Pane 3 goes to the middle splitter at index 1, unlike panes 0 to 2, which are sections
        // of the root splitter.
        QTest::newRow("pane 3") << 113 << 1 << true << "Middle 10,44,30";
        QTest::newRow("no list") << 102 << 0 << false << "";
        QTest::newRow("index past the list") << 102 << 3 << true << "";
        // Node 114 lies just past both node ranges of the fake, so both lookups give nullopt and
        // no setter may be called.
        QTest::newRow("node of no section") << 114 << 0 << true << "";
    }
    void applySizeReachesTheSplitterOfTheSection()
    {
        QFETCH(int, node);
        QFETCH(int, index);
        QFETCH(bool, withList);
        QFETCH(QString, applied);
        FakeDataView view;
        QList<int> current{10, 20, 30};
        SplitterSizeEntry entry;
        entry.dataView = &view;
        entry.sizeNode = node;
        entry.lastSizes = withList ? &current : nullptr;
        entry.index = index;
        // The entry keeps its default splitter code, Left, in every row, so the rows that expect
        // another splitter pass only if the node decides. 44 is below the list's total of 60, so
        // no bound changes it.
        entry.applySize(44);
        // An empty expected string means that no setter ran; a second call would show up behind a
        // "|".
        QCOMPARE(view.applied.join(QLatin1Char('|')), applied);
        // The entry hands over a copy; the list itself is the data view's to change.
        QCOMPARE(current, (QList<int>{10, 20, 30}));
    }

    void applySizeIsBoundedByTheSplitter_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<QString>("applied");
        QTest::newRow("within the splitter") << 40 << "Left 40,20,30";
        // The bound is the sum of the current list: 10 + 20 + 30 = 60, so 500 becomes 60. The
        // other sections keep their numbers, and the list handed over may therefore add up to more
        // than 60.
        QTest::newRow("beyond the splitter") << 500 << "Left 60,20,30";
        // A negative size stands for no stored size and is replaced by the remembered one, here 15
        // at index 0 of the saved list. Zero is a real size and passes unchanged.
        QTest::newRow("negative: none stored") << -5 << "Left 15,20,30";
        QTest::newRow("zero") << 0 << "Left 0,20,30";
    }
    void applySizeIsBoundedByTheSplitter()
    {
        QFETCH(int, size);
        QFETCH(QString, applied);
        FakeDataView view;
        QList<int> current{10, 20, 30};
        // The saved sizes differ from the current ones, so that a result of 15 can be told apart
        // from a section left at 10.
        view.saved[&current] = QList<int>{15, 25, 35};
        SplitterSizeEntry entry;
        entry.dataView = &view;
        entry.sizeNode = 102;
        entry.lastSizes = &current;
        entry.index = 0;
        entry.applySize(size);
        QCOMPARE(view.applied.join(QLatin1Char('|')), applied);
    }

    void splitterResizedByItsParentReportsOnce()
    {
        QSplitter parent(Qt::Horizontal);
        // A QSplitter takes in a widget created as its child, so the inner splitter is the first
        // pane and the first number given to setSizes is its width.
        auto *inner = new DataViewSplitter(Qt::Vertical, &parent);
        inner->addWidget(new QLabel(QStringLiteral("top")));
        inner->addWidget(new QLabel(QStringLiteral("bottom")));
        parent.addWidget(new QLabel(QStringLiteral("left")));
        parent.resize(600, 400);
        parent.show();
        QVERIFY(QTest::qWaitForWindowExposed(&parent));
        // The spy starts after the window is exposed, so the resizes of the first layout are not
        // counted.
        QSignalSpy changed(inner, &DataViewSplitter::sizeChanged);
        // No handle of the inner splitter moves: its parent gives it another width.
        parent.setSizes({200, 400});
        QCOMPARE(changed.count(), 1);
        parent.setSizes({350, 250});
        QCOMPARE(changed.count(), 2);
        // The same sizes again resize nothing.
        parent.setSizes({350, 250});
        QCOMPARE(changed.count(), 2);
    }

    void splitterCastsAsItselfThenAsSplitter()
    {
        DataViewSplitter splitter;
        QVERIFY(splitter.inherits("Zv::Plot::DataViewSplitter"));
        QVERIFY(splitter.inherits("QSplitter"));
        // Checks the direct base: a class inserted between the two would still pass the inherits
        // checks above but fail here.
        QCOMPARE(DataViewSplitter::staticMetaObject.superClass(), &QSplitter::staticMetaObject);
    }
};

QTEST_MAIN(TestDataViewVocabulary)
#include "tst_dataviewvocabulary.moc"
