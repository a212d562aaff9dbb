// The statistics model of a data view: rows follow the marker table's plottables, columns start
// from the default statistics or the data view's statistic elements, keep those elements in
// step in both directions, resolve their markers against the markers that exist, show the
// column results as cell texts and fill the statistics of the plot's report rows.

#include "statisticsmodelfixture.h"

#include "plot/statistics/statistic.h"
#include "plot/statistics/statisticalgorithm.h"
#include "plot/types/settingenums.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

using namespace Zv::Plot;
using Type = Types::StatisticAlgorithmType;
namespace Ids = Types::NodeIds;

// Lets a list of types travel through QTest's data table, which stores each cell as a QVariant.
// The macro has to stand outside every namespace and ahead of the first addColumn or QFETCH that
// uses the type.
Q_DECLARE_METATYPE(std::vector<Zv::Plot::Types::StatisticAlgorithmType>)

namespace {

// The times are milliseconds while markers are placed in seconds, so a marker at 4.0 sits on the
// sample at 4000. The samples line up by index: at 4 s graph A has 40 and graph B has 4. Graph A
// falls to 25 at 5 s and only then reaches 60, so a range that ends too late shows in a maximum or
// a difference.
const std::vector<quint64> modelTimes = {1000, 2000, 3000, 4000, 5000, 6000};
const std::vector<float> valuesA = {10, 20, 35, 40, 25, 60};
const std::vector<float> valuesB = {1, 2, 3, 4, 5, 6};

// Turns the types into their enum names, the text form in which both the default statistics
// setting and the statistic elements hold an algorithm.
QVariantList typeList(const std::vector<Type> &types)
{
    QVariantList list;
    for (const Type type : types)
        list << Types::statisticAlgorithmEnumName(type);
    return list;
}

// Has to run before the first marker is added, because that is when the model builds its default
// columns; a later change of the setting would miss them. An empty list is written like any other.
// The result is false when the node is not found or does not take the value.
bool setDefaultStatistics(ProjectFixture &project, const std::vector<Type> &types)
{
    ProjectNode *node = project.config.options().rootNode()->findNode(Ids::DefaultStatistics, true);
    return node && node->setValue(QVariant(typeList(types)));
}

// Adds an element to the data view's statistics group as a project file would hold it.
bool addElement(StatisticsModelFixture &f, const QString &algorithm, int start, int stop,
                bool visualizations)
{
    ProjectNodeStatistics *group = f.group();
    if (!group)
        return false;
    // The unique id is the number of elements already there, so ids run "0", "1", "2" in step with
    // positions, the numbering the tests expect of the model as well. This holds only while
    // elements are appended and none is missing in between.
    const QString uid = QString::number(group->childCount());
    ProjectNode *element = group->addChild(
            group->makeElement(uid, Types::ProjectNodeApplyState::ApplyNotRequired));
    // The chain stops at the first value that is refused, so a caller's QVERIFY fails instead of
    // going on with a half-filled element. A start or stop of -1 stands for no marker and shows as
    // "M?" in the column text.
    return element && element->setValue(Ids::StatisticAlgorithm, algorithm)
            && element->setValue(Ids::StatisticStartMarker, start)
            && element->setValue(Ids::StatisticStopMarker, stop)
            && element->setValue(Ids::StatisticVisualizationsEnabled, visualizations);
}

// Reads the cell through the model's default role, the display text, so the tests see what a table
// view would show rather than the column's inner value.
QString cell(const StatisticsModel &model, int row, int column)
{
    return model.data(model.index(row, column)).toString();
}

// Tells a finished calculation from one under way by its text. Errors such as "range_error: no
// markers" count as final, and so does an empty text, so a test still has to compare the value
// after waiting.
bool isFinal(const QString &text)
{
    return text != QLatin1String("pending...") && text != QLatin1String("busy...");
}

} // namespace

// Each test builds its own fixture, so no columns, markers or settings carry over. Calculations
// finish only while the event loop runs: a plain QCOMPARE right after a change sees the state the
// change left at once, and the QTRY_ macros run the loop until the cells are final.
class TestStatisticsModel : public QObject
{
    Q_OBJECT

private slots:
    // The signal spies record arguments as QVariants, so the model's own argument types must be
    // known to Qt's meta-type system before the first spy is made.
    void initTestCase() { registerStatisticsModelMetaTypes(); }

    // Checks the table of prototypes in both directions, from type to identifier and back, and
    // then pins single identifiers to titles. The literal numbers matter: a type inserted in the
    // middle would shift the identifiers after it and fail here.
    void holdsOnePrototypePerSelectableAlgorithm()
    {
        StatisticsModelFixture f(modelTimes, valuesA, valuesB);
        const StatisticsModel::Algorithms &algorithms = f.model->algorithms();
        // Every selectable type.
        QCOMPARE(algorithms.size(), Types::statisticAlgorithmIds().size());
        for (const auto &[id, prototype] : algorithms) {
            QVERIFY(prototype);
            QCOMPARE(Types::statisticAlgorithmIds().at(prototype->type()), id);
            QVERIFY(f.model->algorithmType(id) == std::optional<Type>(prototype->type()));
        }
        QCOMPARE(algorithms.at(0)->title(), QStringLiteral("Off"));
        QCOMPARE(algorithms.at(1)->title(), QString::fromUtf8("Average (µ)"));
        QCOMPARE(algorithms.at(7)->title(), QStringLiteral("Rate Y (dy/dx)"));
        QCOMPARE(algorithms.at(29)->title(), QString::fromUtf8("Sample Δt Avg"));
        QVERIFY(algorithms.at(4)->features() & StatisticAlgorithm::canVisualize);
        QVERIFY(!(algorithms.at(17)->features() & StatisticAlgorithm::canVisualize));

        // A second prototype of a held type is refused (and deleted).
        QSignalSpy added(f.model.get(), &StatisticsModel::algorithmAdded);
        // The clone has the type of the prototype with identifier 5, which the model already
        // holds, so no identifier comes back and no signal is sent. The checks on 15 show that the
        // existing entries stay as they were.
        QCOMPARE(f.model->addAlgorithm(algorithms.at(5)->clone()), std::nullopt);
        QCOMPARE(added.count(), 0);
        QVERIFY(f.model->algorithmType(15) == std::optional<Type>(Type::MedianAbsDev));
        QCOMPARE(algorithms.at(15)->title(), QStringLiteral("Median Abs. Dev."));
        const std::set<Type> separators = f.model->separatorAlgorithmTypes();
        QVERIFY(separators == (std::set<Type>{Type::Average, Type::DeltaY, Type::Minimum,
                                             Type::Median, Type::CountSamples, Type::Variance,
                                             Type::Skewness, Type::MedianSampleRate}));
    }

    // An untouched setting and an empty one both lead to the three standard columns. Duplicates in
    // the list are kept, so Median may appear twice. A type without prototype still takes up its
    // column, shown as "None", so the types after it keep their positions.
    void defaultColumns_data()
    {
        QTest::addColumn<bool>("setList");
        QTest::addColumn<std::vector<Type>>("list");
        QTest::addColumn<QStringList>("expected");
        const QStringList standard = {"RateY(M0->M1)", "Average(M0->M1)", "DeltaY(M0->M1)"};
        QTest::newRow("setting as installed") << false << std::vector<Type>{} << standard;
        QTest::newRow("empty setting") << true << std::vector<Type>{} << standard;
        QTest::newRow("listed types")
                << true << std::vector<Type>{Type::Median, Type::Trend, Type::Median}
                << QStringList{"Median(M0->M1)", "Trend(M0->M1)", "Median(M0->M1)"};
        QTest::newRow("type without prototype")
                << true << std::vector<Type>{Type::RateY_S, Type::Maximum}
                << QStringList{"None(M0->M1)", "Maximum(M0->M1)"};
    }

    void defaultColumns()
    {
        QFETCH(bool, setList);
        QFETCH(std::vector<Type>, list);
        QFETCH(QStringList, expected);
        StatisticsModelFixture f(modelTimes, valuesA, valuesB);
        if (setList)
            QVERIFY(setDefaultStatistics(f.project, list));
        // The first marker makes the model create its columns, before there is any row. That is
        // why the texts are compared once with no rows and again after two rows are shown: the
        // rows must not build the columns a second time.
        QVERIFY(f.addMarker(0, 0, 1.0));
        QVERIFY(f.addMarker(0, 1, 4.0));
        // From here on the tester checks after each model signal that counts, indexes and parents
        // agree, and reports a mismatch as a failure of the running test.
        QAbstractItemModelTester tester(f.model.get(),
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCOMPARE(f.columnTexts(), expected);
        QCOMPARE(f.model->rowCount(), 0);
        f.showRows(2);
        QCOMPARE(f.model->rowCount(), 2);
        QCOMPARE(f.columnTexts(), expected);
        QCOMPARE(f.group()->childCount(), expected.size());
    }

    // With the setting empty the model starts with RateY, Average and DeltaY. The five added
    // columns go on with DeltaX, Maximum, Minimum and StdDev, the types not in use yet; by the
    // fifth all seven are taken, and the choice starts again at RateY.
    void newColumnsTakeTheFirstUnusedDefaultType()
    {
        StatisticsModelFixture f(modelTimes, valuesA, valuesB);
        QVERIFY(setDefaultStatistics(f.project, {}));
        QVERIFY(f.addMarker(0, 0, 1.0));
        QVERIFY(f.addMarker(0, 1, 4.0));
        f.showRows(1);
        for (int i = 0; i < 5; ++i)
            f.model->addStatistic();
        QCOMPARE(f.columnTexts(),
                 (QStringList{"RateY(M0->M1)", "Average(M0->M1)", "DeltaY(M0->M1)",
                              "DeltaX(M0->M1)", "Maximum(M0->M1)", "Minimum(M0->M1)",
                              "StdDev(M0->M1)", "RateY(M0->M1)"}));
        QCOMPARE(f.model->rowCount(), 1);
        // The stored form reads algorithm, start marker, stop marker, visualisations. Index 7 is
        // the eighth column, the last one added.
        QCOMPARE(f.storedColumn(7), QStringLiteral("RateY 0 1 false"));
    }

    void headerAndCellTexts()
    {
        StatisticsModelFixture f(modelTimes, valuesA, valuesB);
        // This type has no prototype, so the column exists without an algorithm. That gives the
        // "None" and "no algorithm chosen" texts checked below.
        f.model->addStatistic(Type::DeltaX_S);
        QCOMPARE(f.model->columnCount(), 1);
        // No algorithm, no markers.
        QCOMPARE(f.columnText(0), QStringLiteral("None(M?->M?)"));
        QCOMPARE(f.model->headerData(0, Qt::Horizontal, Qt::DisplayRole), QVariant(QString()));
        // Only column 0 exists, so section 1 is past the end and answers "error" instead of an
        // invalid value. Vertical headers behave differently: section 3 answers with its own
        // number although there are no rows, and only a negative section is invalid.
        QCOMPARE(f.model->headerData(1, Qt::Horizontal, StatisticsModel::columnTextRole),
                 QVariant(QStringLiteral("error")));
        QCOMPARE(f.model->headerData(3, Qt::Vertical, Qt::DisplayRole), QVariant(3));
        QVERIFY(!f.model->headerData(-1, Qt::Vertical, Qt::DisplayRole).isValid());
        QVERIFY(!f.model->headerData(0, Qt::Horizontal, Qt::ToolTipRole).isValid());

        f.showRows(1);
        QCOMPARE(f.model->rowCount(), 1);
        // The error is the outcome of a calculation, so it has to be waited for. The cell joins
        // the kind and the reason with a colon, while the tooltip gives the reason alone.
        QTRY_COMPARE(cell(*f.model, 0, 0), QStringLiteral("error: no algorithm chosen"));
        QVERIFY(!f.model->data(f.model->index(0, 0), Qt::EditRole).isValid());
        QCOMPARE(f.model->data(f.model->index(0, 0), Qt::ToolTipRole),
                 QVariant(QStringLiteral("no algorithm chosen")));
        const Qt::ItemFlags flags = f.model->flags(f.model->index(0, 0));
        // The mask limits the comparison to three flags: the cell can be selected and is enabled
        // but cannot be edited. Other flags the model may set do not matter here.
        QCOMPARE(flags & (Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsEditable),
                 Qt::ItemIsSelectable | Qt::ItemIsEnabled);

        // The texts of results without a reason. isFinal() compares with the first two letter by
        // letter, so a change of their wording has to be made there too.
        const std::vector<std::pair<StatisticValue::Kind, QString>> texts
                = {{StatisticValue::Pending, "pending..."}, {StatisticValue::Busy, "busy..."},
                   {StatisticValue::NoValue, "no_value"}, {StatisticValue::RangeError, "range_error"},
                   {StatisticValue::DataError, "data_error"}, {StatisticValue::Error, "error"}};
        for (const auto &[kind, text] : texts)
            QCOMPARE(StatisticsModel::cellText(StatisticValue(kind)).toString(), text);
        QCOMPARE(StatisticsModel::cellText(StatisticValue(StatisticValue::Value, "4.5")).toString(),
                 QStringLiteral("4.5"));
        // A kind outside the known ones gives an invalid QVariant, an empty cell, rather than a
        // misleading text.
        QVERIFY(!StatisticsModel::cellText(StatisticValue(StatisticValue::Kind(7))).isValid());
    }

    void cellsShowValuesBetweenTheMarkers()
    {
        StatisticsModelFixture f(modelTimes, valuesA, valuesB);
        QVERIFY(setDefaultStatistics(f.project, {Type::DeltaY, Type::CountSamples}));
        QVERIFY(f.addMarker(0, 0, 1.0));
        QVERIFY(f.addMarker(0, 1, 4.0));
        QSignalSpy changed(f.model.get(), &QAbstractItemModel::dataChanged);
        f.showRows(2);
        QTRY_VERIFY(isFinal(cell(*f.model, 0, 0)) && isFinal(cell(*f.model, 0, 1)));
        // Graph A from 1 s to 4 s: 10 to 40, four samples.
        QCOMPARE(cell(*f.model, 0, 0).toDouble(), 30.0);
        // Both ends of the range count: the samples at 1, 2, 3 and 4 s make four.
        QCOMPARE(cell(*f.model, 0, 1).toDouble(), 4.0);
        // Graph B has no markers.
        QTRY_VERIFY(isFinal(cell(*f.model, 1, 0)));
        QVERIFY(cell(*f.model, 1, 0) != cell(*f.model, 0, 0));
        QVERIFY(!changed.isEmpty());
        // The two arguments are the top left and bottom right index of the change. They must be
        // equal, so each report covers a single cell and a view repaints no more than that.
        for (const QList<QVariant> &signal : changed)
            QCOMPARE(signal.at(0).toModelIndex(), signal.at(1).toModelIndex());

        // The second graph gets marker 0 and 1 too: no new identifier, but its cells go again.
        QSignalSpy markerAdded(f.model.get(), &StatisticsModel::markerAdded);
        QVERIFY(f.addMarker(1, 0, 2.0));
        QVERIFY(f.addMarker(1, 1, 5.0));
        QCOMPARE(markerAdded.count(), 0);
        // Read before the event loop runs again, since only then is the cell still waiting. The
        // new range runs from 2 s to 5 s, where graph B goes from 2 to 5, which gives the 3 below.
        QCOMPARE(cell(*f.model, 1, 0), QStringLiteral("pending..."));
        QTRY_VERIFY(isFinal(cell(*f.model, 1, 0)));
        QCOMPARE(cell(*f.model, 1, 0).toDouble(), 3.0);
    }

    // A column keeps two things apart: the marker it was asked to use, held in its element, and
    // the marker it uses now. A missing marker is replaced by the largest existing one without
    // touching the element, so the column can go back when the marker returns.
    void markersResolveAgainstTheExistingOnes()
    {
        StatisticsModelFixture f(modelTimes, valuesA, valuesB);
        // The element is there before the first marker, so the model builds its one column from it
        // and not from the defaults. The start number 3 does not exist yet.
        QVERIFY(addElement(f, "Maximum", 3, 1, false));
        QSignalSpy added(f.model.get(), &StatisticsModel::markerAdded);
        QSignalSpy removed(f.model.get(), &StatisticsModel::markerRemoved);
        QVERIFY(f.addMarker(0, 0, 1.0));
        QVERIFY(f.addMarker(0, 1, 2.0));
        QVERIFY(f.addMarker(0, 5, 5.0));
        QCOMPARE(added.count(), 3);
        QCOMPARE(f.model->markerIds(), (std::vector<Types::MarkerID>{0, 1, 5}));
        f.showRows(1);
        // Start 3 is missing: the largest marker stands in; the element keeps 3.
        QCOMPARE(f.columnText(0), QStringLiteral("Maximum(M5->M1)"));
        // The three cases of the lookup: a missing number gives the largest existing one, here 5
        // out of 0, 1 and 5; an existing number gives itself; no number stays no number.
        QCOMPARE(f.model->resolveMarkerId(3), std::optional<quint32>(5));
        QCOMPARE(f.model->resolveMarkerId(1), std::optional<quint32>(1));
        QCOMPARE(f.model->resolveMarkerId(std::nullopt), std::nullopt);
        QCOMPARE(f.storedColumn(0), QStringLiteral("Maximum 3 1 false"));

        // Marker 3 appears: the column returns to it.
        QVERIFY(f.addMarker(0, 3, 4.0));
        QCOMPARE(f.columnText(0), QStringLiteral("Maximum(M3->M1)"));
        QTRY_VERIFY(isFinal(cell(*f.model, 0, 0)));
        // Marker 3 lies at 4 s and marker 1 at 2 s, so the start comes after the stop. The samples
        // between them are 20, 35 and 40, and the maximum is found in this direction too.
        QCOMPARE(cell(*f.model, 0, 0).toDouble(), 40.0);

        // The last marker 1 goes: the stop falls to the largest identifier, the element stays.
        f.removeMarker(0, 1);
        QCOMPARE(removed.count(), 1);
        QCOMPARE(removed.at(0).at(0).toUInt(), 1u);
        QCOMPARE(f.columnText(0), QStringLiteral("Maximum(M3->M5)"));
        QCOMPARE(f.storedColumn(0), QStringLiteral("Maximum 3 1 false"));

        // No markers at all: no range.
        for (const Types::MarkerID marker : {0u, 3u, 5u})
            f.removeMarker(0, marker);
        QCOMPARE(f.model->markerIds(), std::vector<Types::MarkerID>{});
        QCOMPARE(f.columnText(0), QStringLiteral("Maximum(M?->M?)"));
        QTRY_COMPARE(cell(*f.model, 0, 0), QStringLiteral("range_error: no markers"));
        QCOMPARE(f.storedColumn(0), QStringLiteral("Maximum 3 1 false"));
    }

    void markersGoingTogetherAreReportedAsTheirNumbersEmpty()
    {
        // Many markers in one report, as when a view's plots go together: a number is reported
        // gone once its last member is met, and only then.
        StatisticsModelFixture f(modelTimes, valuesA, valuesB);
        // Numbers 0 and 1 each get a marker on both graphs, while number 5 gets one on the first
        // graph only. The steps below depend on this difference.
        for (const Types::MarkerID number : {0u, 1u})
            for (const std::size_t graph : {std::size_t(0), std::size_t(1)})
                QVERIFY(f.addMarker(graph, number, 1.0 + number));
        QVERIFY(f.addMarker(0, 5, 3.0));
        QCOMPARE(f.model->markerIds(), (std::vector<Types::MarkerID>{0, 1, 5}));
        QSignalSpy removed(f.model.get(), &StatisticsModel::markerRemoved);
        const auto marker = [&f](std::size_t graph, Types::MarkerID number) {
            return f.graphs[graph]->uniqueMarkerId(number);
        };
        // One call to the model: the markers that go, the numbers it must report in the order of
        // the signals, and the numbers it must still hold afterwards.
        struct Step
        {
            MarkerSelection going;
            std::vector<Types::MarkerID> reported;
            std::vector<Types::MarkerID> left;
        };
        // The steps share one model, so each starts from what the one before left and their order
        // matters. In the second step number 5 loses its single member before number 1 has lost
        // both, so the report is 5, 1 and not in numeric order; number 0 keeps its marker on the
        // first graph until the last step.
        const Step steps[] = {
                // A number that never was is passed over.
                {{marker(1, 7)}, {}, {0, 1, 5}},
                // Members in several numbers; 1 loses its last member after 5 does.
                {{marker(1, 1), marker(0, 5), marker(0, 1), marker(1, 0)}, {5, 1}, {0}},
                // Gone already: nothing more to report.
                {{marker(0, 1), marker(1, 0)}, {}, {0}},
                {{marker(0, 0)}, {0}, {}},
        };
        for (const Step &step : steps) {
            removed.clear();
            // Hands the model the report directly; the markers themselves stay on the graphs. Only
            // the middle argument, the markers that go, is filled.
            f.model->changeMarkers({}, step.going, {});
            std::vector<Types::MarkerID> reported;
            for (const QList<QVariant> &signal : removed)
                reported.push_back(signal.at(0).value<Types::MarkerID>());
            QCOMPARE(reported, step.reported);
            QCOMPARE(f.model->markerIds(), step.left);
        }
    }

    // Elements that exist before the first marker decide the number of columns and their settings.
    // The second one names a type without prototype, so its column keeps Average, the standard
    // type at that position, while the element goes on saying DeltaX_S.
    void columnsAreRestoredFromTheElements()
    {
        StatisticsModelFixture f(modelTimes, valuesA, valuesB);
        QVERIFY(addElement(f, "Trend", 1, 0, true));
        QVERIFY(addElement(f, "DeltaX_S", 0, 1, false));
        QVERIFY(addElement(f, "CountSteps", -1, 1, false));
        QVERIFY(f.addMarker(0, 0, 1.0));
        QVERIFY(f.addMarker(0, 1, 4.0));
        f.showRows(2);
        QCOMPARE(f.columnTexts(),
                 (QStringList{"Trend(M1->M0)", "Average(M0->M1)", "CountSteps(M?->M1)"}));
        // The flag comes from the first element, the only one stored with visualisations on. It
        // has to reach the algorithm itself and not only the column.
        QVERIFY(f.model->statistic(0)->algorithm()->visualizationsEnabled());
        QCOMPARE(f.model->rowCount(), 2);
        QCOMPARE(f.group()->childCount(), 3);
        // A stored type without prototype leaves the column as it came; restoring wrote nothing
        // back.
        QCOMPARE(f.storedColumn(1), QStringLiteral("DeltaX_S 0 1 false"));
    }

    // Changes made through the model's setters go into the column and into its element. The
    // setters take algorithm identifiers, not types, so the tests look the identifier up first.
    void userChangesAreWrittenToTheElements()
    {
        StatisticsModelFixture f(modelTimes, valuesA, valuesB);
        QVERIFY(f.addMarker(0, 0, 1.0));
        QVERIFY(f.addMarker(0, 1, 4.0));
        QVERIFY(f.addMarker(0, 2, 5.0));
        f.showRows(1);
        QCOMPARE(f.storedColumn(0), QStringLiteral("RateY 0 1 false"));

        QSignalSpy algorithmChanged(f.model.get(), &StatisticsModel::algorithmChanged);
        QSignalSpy startChanged(f.model.get(), &StatisticsModel::rangeStartChanged);
        QSignalSpy visualizations(f.model.get(), &StatisticsModel::visualizationEnabledChanged);
        const Types::StatisticAlgorithmID median = Types::statisticAlgorithmIds().at(Type::Median);
        f.model->setAlgorithm(1, median);
        f.model->setRangeStart(1, 2);
        f.model->setVisualizationsEnabled(1, true);
        QCOMPARE(f.storedColumn(1), QStringLiteral("Median 2 1 true"));
        QCOMPARE(f.columnText(1), QStringLiteral("Median(M2->M1)"));
        QCOMPARE(algorithmChanged.count(), 1);
        QCOMPARE(algorithmChanged.at(0).at(1).value<std::optional<quint32>>(),
                 std::optional<quint32>(median));
        // Only the last start signal is checked, as more than one may have been sent by now.
        QVERIFY(!startChanged.isEmpty());
        QCOMPARE(startChanged.last().at(1).value<std::optional<quint32>>(), std::optional<quint32>(2));
        QCOMPARE(visualizations.count(), 1);
        QCOMPARE(visualizations.at(0), (QList<QVariant>{1, true}));

        // The same algorithm again changes nothing; the start request is answered anyway.
        const int startAnswers = startChanged.count();
        f.model->setAlgorithm(1, median);
        f.model->setRangeStart(1, 2);
        QCOMPARE(algorithmChanged.count(), 1);
        QCOMPARE(startChanged.count(), startAnswers + 1);

        // A new algorithm keeps the visualisations switched on.
        f.model->setAlgorithm(1, Types::statisticAlgorithmIds().at(Type::Maximum));
        QVERIFY(f.model->statistic(1)->algorithm()->visualizationsEnabled());
        QCOMPARE(f.storedColumn(1), QStringLiteral("Maximum 2 1 true"));

        // A requested marker that does not exist is stored as resolved.
        f.model->setRangeStop(2, 7);
        QCOMPARE(f.storedColumn(2), QStringLiteral("DeltaY 0 2 false"));

        // Out-of-range columns are ignored.
        f.model->setAlgorithm(9, median);
        f.model->setRangeStart(-1, 0);
        f.model->setVisualizationsEnabled(3, true);
        QCOMPARE(f.model->columnCount(), 3);
    }

    // The opposite direction: each value set on an element shows in its column at once, without a
    // call to the model. The first column is checked at the end, since a change in the third
    // element must not reach another column.
    void elementChangesReachTheColumns()
    {
        StatisticsModelFixture f(modelTimes, valuesA, valuesB);
        QVERIFY(f.addMarker(0, 0, 1.0));
        QVERIFY(f.addMarker(0, 1, 4.0));
        f.showRows(1);
        ProjectNode *element = f.group()->elementAt(2);
        QVERIFY(element);
        QVERIFY(element->setValue(Ids::StatisticAlgorithm, QStringLiteral("Kurtosis")));
        QVERIFY(element->setValue(Ids::StatisticStartMarker, 1));
        QVERIFY(element->setValue(Ids::StatisticStopMarker, 0));
        QCOMPARE(f.columnText(2), QStringLiteral("Kurtosis(M1->M0)"));
        QVERIFY(element->setValue(Ids::StatisticStartMarker, -1));
        QCOMPARE(f.columnText(2), QStringLiteral("Kurtosis(M?->M0)"));
        QVERIFY(element->setValue(Ids::StatisticVisualizationsEnabled, true));
        QCOMPARE(f.columnTexts().size(), 3);
        QCOMPARE(f.columnText(0), QStringLiteral("RateY(M0->M1)"));
    }

    void followsTheDataViewElementThroughItsDeletion()
    {
        StatisticsModelFixture f(modelTimes, valuesA, valuesB);
        QVERIFY(f.addMarker(0, 0, 1.0));
        QVERIFY(f.addMarker(0, 1, 4.0));
        f.showRows(1);
        QCOMPARE(f.storedColumn(1), QStringLiteral("Average 0 1 false"));
        auto *views = qobject_cast<ProjectNodeDataViews *>(
                f.project.config.project().rootNode()->findNode(Ids::DataViews, true));
        QVERIFY(views);
        // A second view's element, kept so that there is still something to change after the
        // model's own element is gone. Its unique id "1" sets it apart from "0", the view under
        // test.
        ProjectNode *other = views->addChild(
                views->makeElement(QStringLiteral("1"), Types::ProjectNodeApplyState::Applied));
        QVERIFY(other);

        // The view's element goes while the view lives: the columns change without an element.
        QVERIFY(views->takeElementByUid(QStringLiteral("0")));
        // The fixture's pointer would otherwise still name the element just taken out, and later
        // calls such as f.group() go through the fixture.
        f.project.dataView = nullptr;
        const Types::StatisticAlgorithmID median = Types::statisticAlgorithmIds().at(Type::Median);
        f.model->setAlgorithm(1, median);
        f.model->setRangeStart(1, 1);
        QCOMPARE(f.columnText(1), QStringLiteral("Median(M1->M1)"));
        // A change in another view's element reaches the model, which finds no element of its own.
        QVERIFY(other->setValue(Ids::DataViewMarkersWidth, 120));
        QCOMPARE(f.columnText(1), QStringLiteral("Median(M1->M1)"));

        // A new element for the view is found and written.
        f.project.dataView = qobject_cast<ProjectNodeDataView *>(views->addChild(
                views->makeElement(QStringLiteral("0"), Types::ProjectNodeApplyState::Applied)));
        QVERIFY(f.group());
        QCOMPARE(f.group()->childCount(), 0);
        f.model->addStatistic(Type::Skewness);
        QCOMPARE(f.group()->childCount(), 1);
    }

    // Removing columns from the middle moves the later ones forward, and their elements have to
    // move along. Position, column number and unique id must agree afterwards, or later changes
    // would land on the wrong element.
    void removingColumnsRenumbersTheElements()
    {
        StatisticsModelFixture f(modelTimes, valuesA, valuesB);
        QVERIFY(setDefaultStatistics(f.project, {Type::Median, Type::Mode, Type::Range,
                                                 Type::Trend}));
        QVERIFY(f.addMarker(0, 0, 1.0));
        QVERIFY(f.addMarker(0, 1, 4.0));
        f.showRows(2);
        QAbstractItemModelTester tester(f.model.get(),
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        QSignalSpy removed(f.model.get(), &StatisticsModel::statisticsRemoved);
        // Both arguments are inclusive column numbers. A range that ends before it starts, one
        // that reaches past the last column 3 and one that starts below 0 are each refused as a
        // whole, not cut to fit.
        f.model->removeStatistics(2, 1);
        f.model->removeStatistics(0, 4);
        f.model->removeStatistics(-1, 0);
        QCOMPARE(removed.count(), 0);

        f.model->removeStatistics(1, 2);
        QCOMPARE(removed.count(), 1);
        QCOMPARE(removed.at(0), (QList<QVariant>{1, 2}));
        QCOMPARE(f.columnTexts(), (QStringList{"Median(M0->M1)", "Trend(M0->M1)"}));
        // Trend was column 3 and is column 1 once Mode and Range are gone. Its element changes
        // from unique id "3" to "1" with it, so the column added later can take "2" without
        // leaving a gap.
        QCOMPARE(f.model->statistic(1)->column(), 1);
        QCOMPARE(f.group()->childCount(), 2);
        QCOMPARE(f.storedColumn(1), QStringLiteral("Trend 0 1 false"));
        QVERIFY(f.group()->elementByUid(QStringLiteral("1")));
        QCOMPARE(f.group()->elementByUid(QStringLiteral("1")), f.group()->elementAt(1));

        // An element change after the removal reaches the column at its position.
        QVERIFY(f.group()->elementAt(1)->setValue(Ids::StatisticAlgorithm, QStringLiteral("Mode")));
        QCOMPARE(f.columnText(1), QStringLiteral("Mode(M0->M1)"));
        // New columns take the next position and unique id.
        f.model->addStatistic(Type::Skewness);
        QCOMPARE(f.storedColumn(2), QStringLiteral("Skewness 0 1 false"));
        QCOMPARE(f.group()->elementByUid(QStringLiteral("2")), f.group()->elementAt(2));
    }

    // The columns follow the number of elements the group holds when it changes under a live
    // view (a project read in, an undo): surplus columns go from the end, the others keep their
    // settings, and no element is created or deleted on the way; zero elements are no exception.
    // Only a table without columns gets the default columns.
    void columnsFollowTheElementCount_data()
    {
        QTest::addColumn<int>("columnsBefore");
        QTest::addColumn<int>("elementsLeft");
        QTest::newRow("4 columns, 2 elements left") << 4 << 2;
        QTest::newRow("4 columns, 3 elements left") << 4 << 3;
        QTest::newRow("3 columns, 0 elements left") << 3 << 0;
        QTest::newRow("4 columns, 0 elements left") << 4 << 0;
        QTest::newRow("4 columns, all 4 left") << 4 << 4;
    }

    void columnsFollowTheElementCount()
    {
        QFETCH(int, columnsBefore);
        QFETCH(int, elementsLeft);
        StatisticsModelFixture f(modelTimes, valuesA, valuesB);
        const std::vector<Type> defaults{Type::Median, Type::Mode, Type::Range, Type::Trend};
        // Takes the first columnsBefore types of the list, so a row with 3 starts with Median,
        // Mode and Range.
        QVERIFY(setDefaultStatistics(f.project, std::vector<Type>(defaults.begin(),
                                                                  defaults.begin() + columnsBefore)));
        QVERIFY(f.addMarker(0, 0, 1.0));
        QVERIFY(f.addMarker(0, 1, 4.0));
        f.showRows(2);
        QCOMPARE(f.model->columnCount(), columnsBefore);
        QCOMPARE(f.group()->childCount(), columnsBefore);
        QAbstractItemModelTester tester(f.model.get(),
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        // The texts and stored settings are noted before any element goes, so the columns that
        // remain can be compared with their own earlier state.
        QStringList stored;
        for (int c = 0; c < columnsBefore; ++c)
            stored << f.storedColumn(c);
        const QStringList texts = f.columnTexts();

        // Goes from the highest unique id down, so the elements left are still numbered from 0
        // without a gap. With 4 columns and 2 elements left, "3" and "2" go and Median and Mode
        // stay.
        for (int uid = columnsBefore - 1; uid >= elementsLeft; --uid)
            QVERIFY(f.group()->takeElementByUid(QString::number(uid)));
        f.model->applyStatisticNodes();

        QCOMPARE(f.model->columnCount(), elementsLeft);
        QCOMPARE(f.columnTexts(), texts.mid(0, elementsLeft));
        QCOMPARE(f.group()->childCount(), elementsLeft);
        for (int c = 0; c < elementsLeft; ++c)
            QCOMPARE(f.storedColumn(c), stored.at(c));
        // The rows stay as long as one column is left. With the last column they go too, as a
        // model without columns reports no rows.
        QCOMPARE(f.model->rowCount(), elementsLeft > 0 ? 2 : 0);

        // A new column is numbered by its position and writes its element.
        f.model->addStatistic(Type::Skewness);
        // The new column's position equals the number of elements left, and so does its unique id:
        // with 2 left it becomes column 2 with the id "2".
        QCOMPARE(f.model->columnCount(), elementsLeft + 1);
        QCOMPARE(f.group()->childCount(), elementsLeft + 1);
        QCOMPARE(f.group()->elementByUid(QString::number(elementsLeft)),
                 f.group()->elementAt(quint64(elementsLeft)));
        QCOMPARE(f.storedColumn(elementsLeft), QStringLiteral("Skewness 0 1 false"));
    }

    // Without columns and without elements, applying the elements makes the default columns.
    void anEmptyTableGetsTheDefaults()
    {
        StatisticsModelFixture f(modelTimes, valuesA, valuesB);
        QVERIFY(setDefaultStatistics(f.project, {Type::Median, Type::Trend}));
        QCOMPARE(f.model->columnCount(), 0);
        f.model->applyStatisticNodes();
        QCOMPARE(f.model->columnCount(), 2);
        QCOMPARE(f.group()->childCount(), 2);
        // Only the first word, the algorithm, is compared. This test adds no markers, so the rest
        // of the stored text is not its concern.
        QCOMPARE(f.storedColumn(1).section(QLatin1Char(' '), 0, 0), QStringLiteral("Trend"));
    }

    void rowsAndColumnsComeAndGoConsistently()
    {
        StatisticsModelFixture f(modelTimes, valuesA, valuesB);
        QAbstractItemModelTester tester(f.model.get(),
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        QSignalSpy rowsInserted(f.model.get(), &QAbstractItemModel::rowsInserted);
        QSignalSpy rowsRemoved(f.model.get(), &QAbstractItemModel::rowsRemoved);
        QVERIFY(f.addMarker(0, 0, 1.0));
        QCOMPARE(f.model->columnCount(), 3); // the marker identifiers changed
        QCOMPARE(f.model->rowCount(), 0);
        f.showRows(1);
        QCOMPARE(f.model->rowCount(), 1);
        f.model->addStatistic(Type::Mode);
        // A column added later has to take over the rows that already exist, or its row count
        // would differ from that of the other columns.
        QCOMPARE(f.model->statistic(3)->rowCount(), 1);
        f.showRows(2);
        QCOMPARE(f.model->rowCount(), 2);
        // Each column keeps its own list of plottables, so the new row is checked in all of them
        // and not just in the first.
        for (int c = 0; c < f.model->columnCount(); ++c)
            QCOMPARE(f.model->statistic(c)->plottable(1), f.graphs[1]->uniqueId());
        QCOMPARE(rowsInserted.count(), 2);

        f.hideRows({0});
        QCOMPARE(f.model->rowCount(), 1);
        QCOMPARE(f.model->statistic(2)->plottable(0), f.graphs[1]->uniqueId());

        // Every column goes: the rows go first, one at a time from the top.
        rowsRemoved.clear();
        // Adds a row by hand in the order the model relies on: the marker table gets the plottable
        // and its row count first, and only then is the model told which row is new.
        f.rows.plots.push_back(f.graphs[0]->uniqueId());
        f.rows.setRowCount(2);
        f.model->addPlottableRows({{1, f.graphs[0]->uniqueId()}});
        QCOMPARE(f.model->rowCount(), 2);
        f.model->removeStatistics(0, f.model->columnCount() - 1);
        QCOMPARE(f.model->columnCount(), 0);
        QCOMPARE(f.model->rowCount(), 0);
        QCOMPARE(rowsRemoved.count(), 2);
        // The second argument is the first row removed. It is 0 both times because the rows below
        // move up after each removal.
        for (const QList<QVariant> &signal : rowsRemoved)
            QCOMPARE(signal.at(1).toInt(), 0);
        QCOMPARE(f.group()->childCount(), 0);

        // Rows added to a model without columns bring the default columns back.
        f.model->addPlottableRows({});
        QCOMPARE(f.model->columnCount(), 3);
        QCOMPARE(f.model->rowCount(), 2);
    }

    // Rows the marker table takes away together leave the model run by run, the lowest run
    // last, and every column keeps the plottables of the rows left in their order.
    void removedRowsLeaveInRuns_data()
    {
        // Each pair in "runs" is one removal. For the rows 0, 1 and 4 the list 4, 4, 0, 1 means
        // that row 4 goes first and rows 0 to 1 after it. Working from the bottom up keeps the
        // numbers of the rows still to be removed valid.
        QTest::addColumn<QList<int>>("gone");
        QTest::addColumn<QList<int>>("runs"); // first and last row of each removal, in order
        QTest::newRow("one row") << QList<int>{3} << QList<int>{3, 3};
        QTest::newRow("one run") << QList<int>{1, 2, 3} << QList<int>{1, 3};
        QTest::newRow("two runs") << QList<int>{0, 1, 4} << QList<int>{4, 4, 0, 1};
        QTest::newRow("scattered") << QList<int>{0, 2, 5} << QList<int>{5, 5, 2, 2, 0, 0};
        QTest::newRow("every row") << QList<int>{0, 1, 2, 3, 4, 5} << QList<int>{0, 5};
    }

    void removedRowsLeaveInRuns()
    {
        QFETCH(QList<int>, gone);
        QFETCH(QList<int>, runs);
        StatisticsModelFixture f(modelTimes, valuesA, valuesB);
        // Without a marker there would be no columns, and the checks on each column at the end
        // would have nothing to look at.
        QVERIFY(f.addMarker(0, 0, 1.0));
        // Six rows of distinct plottables (the statistics only read their identifiers here).
        std::map<int, UniquePlottableID> added;
        for (int row = 0; row < 6; ++row) {
            // The group numbers 10 to 15 make the six identifiers distinct although they share the
            // first graph's own id.
            const UniquePlottableID plot(Types::PlottableGroupID(unsigned(row) + 10),
                                         f.graphs[0]->id());
            f.rows.plots.push_back(plot);
            added.emplace(row, plot);
        }
        f.rows.setRowCount(6);
        f.model->addPlottableRows(added);
        QCOMPARE(f.model->rowCount(), 6);
        QAbstractItemModelTester tester(f.model.get(),
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        QSignalSpy rowsRemoved(f.model.get(), &QAbstractItemModel::rowsRemoved);

        const std::set<int> goneRows(gone.begin(), gone.end());
        f.hideRows(goneRows);

        QList<int> reported;
        for (const QList<QVariant> &signal : rowsRemoved)
            reported << signal.at(1).toInt() << signal.at(2).toInt();
        QCOMPARE(reported, runs);
        QCOMPARE(f.model->rowCount(), 6 - gone.size());
        for (int c = 0; c < f.model->columnCount(); ++c) {
            const Statistic *column = f.model->statistic(c);
            QCOMPARE(column->rowCount(), f.model->rowCount());
            // Checks both directions of the lookup, from row to plottable and back. After rows 0,
            // 2 and 5 go, the groups 11, 13 and 14 must be found in rows 0, 1 and 2.
            for (int row = 0; row < column->rowCount(); ++row) {
                QCOMPARE(column->plottable(row), f.rows.plots[std::size_t(row)]);
                QCOMPARE(column->row(f.rows.plots[std::size_t(row)]), row);
            }
        }
    }

    void reportRowsCarryTheStatistics()
    {
        StatisticsModelFixture f(modelTimes, valuesA, valuesB);
        QVERIFY(setDefaultStatistics(f.project, {Type::DeltaY, Type::Maximum}));
        QVERIFY(f.addMarker(0, 0, 1.0));
        QVERIFY(f.addMarker(0, 1, 4.0));
        f.showRows(2);
        // Clears the start marker and then the algorithm of the second column, so the report has
        // to show a column with neither. The first column stays complete for comparison.
        f.model->setRangeStart(1, std::nullopt);
        // Without algorithm the column's element says "None", which brings back "Off".
        f.model->setAlgorithm(1, std::nullopt);
        QCOMPARE(f.model->algorithmId(1), std::optional<quint32>(0));
        QTRY_VERIFY(isFinal(cell(*f.model, 0, 0)));
        PlotReportRows rows;
        f.plot->statisticsReportTable(rows);
        QCOMPARE(rows.size(), std::size_t(2));
        // The rows of the report are plottables, and each holds one statistic per column in column
        // order. The first entry is therefore graph A's DeltaY, 40 less 10.
        const PlotReportStatistic &first = rows.at(0).statistics.at(0);
        QCOMPARE(first.start, QStringLiteral("M0"));
        QCOMPARE(first.stop, QStringLiteral("M1"));
        QCOMPARE(first.algorithm, QStringLiteral("DeltaY"));
        QCOMPARE(first.value.toDouble(), 30.0);
        const PlotReportStatistic &second = rows.at(1).statistics.at(1);
        QCOMPARE(second.start, QStringLiteral("M?"));
        QCOMPARE(second.stop, QStringLiteral("M1"));
        // The report uses the enum name "None", not the title "Off" that the prototype with
        // identifier 0 carries.
        QCOMPARE(second.algorithm, QStringLiteral("None"));
        QCOMPARE(rows.at(1).statistics.size(), std::size_t(2));
    }

    void configurationAndVisualizationChangesAreRelayed()
    {
        StatisticsModelFixture f(modelTimes, valuesA, valuesB);
        QVERIFY(setDefaultStatistics(f.project, {Type::Average}));
        QVERIFY(f.addMarker(0, 0, 1.0));
        QVERIFY(f.addMarker(0, 1, 4.0));
        f.showRows(1);
        QSignalSpy configuration(f.model.get(), &StatisticsModel::configurationChanged);
        QSignalSpy refresh(f.model.get(), &StatisticsModel::refreshAllStatistics);
        QSignalSpy visualizations(f.model.get(), &StatisticsModel::visualizationEnabledChanged);
        StatisticAlgorithm *algorithm = f.model->statistic(0)->algorithm();
        QVERIFY(algorithm);
        // Sends the algorithm's signal by hand, in place of a real change to one of its options.
        // The model has to add the column number and the algorithm identifier and set the column's
        // cells waiting again.
        emit algorithm->configurationChanged(*algorithm);
        QCOMPARE(configuration.count(), 1);
        QCOMPARE(configuration.at(0).at(0).toInt(), 0);
        QCOMPARE(configuration.at(0).at(1).toUInt(), Types::statisticAlgorithmIds().at(Type::Average));
        QCOMPARE(cell(*f.model, 0, 0), QStringLiteral("pending..."));
        // A global change comes from a prototype and belongs to no single column, so it is passed
        // on as one refresh without a column number.
        emit f.model->algorithms().at(3)->globalConfigurationChanged();
        QCOMPARE(refresh.count(), 1);
        // Switched on at the algorithm itself, not through the model's setter. The signal is
        // passed on all the same, but the element keeps "false", since only the setter writes to
        // it.
        algorithm->setVisualizationsEnabled(true);
        QCOMPARE(visualizations.count(), 1);
        QCOMPARE(f.storedColumn(0), QStringLiteral("Average 0 1 false"));
    }
};

// Supplies a main function with the application object that the event loop, and so each wait
// above, needs. The moc file has to be included after it because the test class is declared in a
// source file and not in a header.
QTEST_MAIN(TestStatisticsModel)
#include "tst_statisticsmodel.moc"
