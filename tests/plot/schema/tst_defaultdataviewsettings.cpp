/*
 * Checks the group of settings that a newly created data view takes its defaults from: key,
 * command-line option, default value and texts of each entry. One group without a parent is built
 * in initTestCase and shared by the cases that only read it. The case that changes a value builds
 * a group of its own, and the last case checks that ProjectNodeSettings creates the same group at
 * the right place in its tree.
 */
#include "plot/project/projectnodeargument.h"
#include "plot/project/projectnodeitem.h"
#include "plot/schema/projectnodedefaultdataviewsettings.h"
#include "plot/schema/projectnodesettings.h"
#include "plot/types/nodeids.h"

#include <QColor>
#include <QTest>

#include <memory>

using namespace Zv::Plot;
namespace Ids = Zv::Plot::Types::NodeIds;

class TestDefaultDataViewSettings : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void settings_data();
    void settings();
    void childrenInTableOrder();
    void descriptions_data();
    void descriptions();
    void showDataPointsTakesKeywordsInAnyCase_data();
    void showDataPointsTakesKeywordsInAnyCase();
    void builtByTheSettingsTree();

private:
    std::unique_ptr<ProjectNodeDefaultDataViewSettings> m_group;
};

// Runs once before the other slots. If a check in here fails, Qt Test skips the remaining cases,
// so none of them meets an empty m_group.
void TestDefaultDataViewSettings::initTestCase()
{
    m_group = std::make_unique<ProjectNodeDefaultDataViewSettings>(nullptr);
    // The children are made by this separate call. Without it the lookups by id in the other cases
    // would have nothing to find.
    QVERIFY(m_group->createChildNodes(nullptr));
    QCOMPARE(m_group->id(), 212);
    QCOMPARE(m_group->key(), QStringLiteral("default-data-view"));
    QCOMPARE(m_group->name(), QStringLiteral("Default Data View"));
    QCOMPARE(m_group->shortDescription(), QStringLiteral("Default Data View Settings"));
    QCOMPARE(m_group->longDescription(),
             QStringLiteral("Settings used for a newly created data view"));
}

void TestDefaultDataViewSettings::settings_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("option");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("help");

    // The key doubles as the row name, so a failure names the setting. Qt Test stores const char *
    // operands as QString, which is why they fit the QString columns.
    const auto row = [](int id, const char *key, const char *option, const char *value,
                        const char *name, const char *help) {
        QTest::newRow(key) << id << key << option << value << name << help;
    };
    // The value column holds the default in the text form that settings() produces: "true" or
    // "false", a label, a colour with alpha, or a list joined by commas.
    row(395, "dataview-datasets-visible", "default-datasets-visible", "true",
        "Datasets Sub-Window Visible", "Whether or not the datasets sub-window is visible.");
    row(396, "dataview-tags-visible", "default-tags-visible", "true", "Tags Sub-Window Visible",
        "Whether or not the tags sub-window is visible.");
    row(397, "dataview-view-visible", "default-view-visible", "true", "View Sub-Window Visible",
        "Whether or not the view sub-window is visible.");
    row(398, "dataview-markers-visible", "default-markers-visible", "true",
        "Markers Sub-Window Visible", "Whether or not the markers sub-window is visible.");
    row(399, "dataview-statistics-visible", "default-statistics-visible", "true",
        "Statistics Sub-Window Visible", "Whether or not the statistics sub-window is visible.");
    // The only one of the eight panels that is off by default. The same rule is built into a view
    // made without settings, so a change here needs one there.
    row(400, "dataview-data-visible", "default-data-visible", "false", "Data Sub-Window Visible",
        "Whether or not the data sub-window is visible.");
    row(401, "dataview-plots-visible", "default-plots-visible", "true", "Plots Sub-Window Visible",
        "Whether or not the plots sub-window is visible.");
    row(402, "dataview-axes-visible", "default-axes-visible", "true", "Axes Sub-Window Visible",
        "Whether or not the axes sub-window is visible.");
    row(403, "show-data-points", "default-show-datapoints", "Auto", "Show Data Points Mode",
        "Show Data Points Mode");
    row(404, "dataview-legend-visible", "default-legend-visible", "false", "Legend Visible",
        "Whether or not the legend is visible.");
    // Alpha comes first: ff is opaque and fa is 250, which is the QColor(250, 250, 250) that a
    // view gets without settings.
    row(405, "background-color", "default-view-color", "#fffafafa", "Background Color",
        "Plot Background Color");
    row(406, "axis-color", "default-axis-color", "#ff000000", "Axis Color", "Axis Color");
    // b4 is 180, the same grey that an axis built without a model uses for its grid.
    row(407, "grid-color", "default-axis-grid-color", "#ffb4b4b4", "Axis Grid Color",
        "Axis Grid Color");
    row(408, "axis-grid-show-mode", "default-grid-show-mode", "ShowWhenSelected", "Grid Show Mode",
        "Axis Grid Show Mode");
    // The default is a list, and the order of its entries counts in the comparison.
    row(409, "default-statistics", "default-statistics", "RateY,Average,DeltaY",
        "Default Statistics", "The default statistics.");
}

void TestDefaultDataViewSettings::settings()
{
    QFETCH(int, id);
    QFETCH(QString, key);
    QFETCH(QString, option);
    QFETCH(QString, value);
    QFETCH(QString, name);
    QFETCH(QString, help);

    const ProjectNode *node = m_group->findNode(id, false);
    QVERIFY(node);
    QCOMPARE(node->key(), key);
    QCOMPARE(node->name(), name);
    QCOMPARE(node->argument().longName, option);
    // These options have a long name only, so the short name must stay empty.
    QVERIFY(node->argument().shortName.isEmpty());
    QVERIFY(node->argument().guiOnly);
    // The help text of the option and the short description of the node must be the same string,
    // so one column serves both checks.
    QCOMPARE(node->argument().description, help);
    QCOMPARE(node->shortDescription(), help);

    // The value becomes text according to its type. Colours go through HexArgb so that the alpha
    // is part of the comparison. A QString can convert to a QStringList as well, so text and bool
    // are kept out of the list branch and reach toString, which turns a bool into "true" or
    // "false".
    const QVariant current = node->value();
    QString text;
    if (current.userType() == QMetaType::QColor)
        text = current.value<QColor>().name(QColor::HexArgb);
    else if (current.canConvert<QStringList>() && current.userType() != QMetaType::QString
             && current.userType() != QMetaType::Bool)
        text = current.toStringList().join(QLatin1Char(','));
    else
        text = current.toString();
    QCOMPARE(text, value);
}

void TestDefaultDataViewSettings::childrenInTableOrder()
{
    QList<int> ids;
    for (int row = 0; row < m_group->childCount(); ++row)
        ids.append(m_group->childAt(row)->id());
    QList<int> expected;
    // Row n of the group holds id 395 + n, so the last of the 15 rows holds 409. A new setting
    // must keep the ids consecutive or this loop has to change.
    for (int id = 395; id <= 409; ++id)
        expected.append(id);
    QCOMPARE(ids, expected);
}

// A sample of the fifteen entries. The comparison is exact down to the final full stop, which the
// legend text has and the panel texts lack.
void TestDefaultDataViewSettings::descriptions_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("longDescription");

    QTest::newRow("datasets") << 395
                              << "If this option is enabled, the datasets sub-window is visible";
    QTest::newRow("data") << 400 << "If this option is enabled, the data sub-window is visible";
    QTest::newRow("show data points")
            << 403 << "Whether or not to (always) show data points (samples).";
    QTest::newRow("legend") << 404
                            << "If this option is enabled, the legend is shown in the view "
                               "sub-window.";
    QTest::newRow("background") << 405 << "The color of the background of the plots.";
    QTest::newRow("grid colour") << 407 << "The color of the grid of one of the axis of the plots.";
    QTest::newRow("statistics") << 409
                                << "The statistic algorithms added by default when opening a new "
                                   "data view.";
}

void TestDefaultDataViewSettings::descriptions()
{
    QFETCH(int, id);
    QFETCH(QString, longDescription);
    QCOMPARE(m_group->findNode(id, false)->longDescription(), longDescription);
}

void TestDefaultDataViewSettings::showDataPointsTakesKeywordsInAnyCase_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("label");

    QTest::newRow("off") << "off"
                         << "Off";
    QTest::newRow("ON") << "ON"
                        << "On";
    // "Auto" is the default as well, so this row shows only that the word is accepted; the other
    // two show that the value changes.
    QTest::newRow("Auto") << "Auto"
                          << "Auto";
}

void TestDefaultDataViewSettings::showDataPointsTakesKeywordsInAnyCase()
{
    QFETCH(QString, text);
    QFETCH(QString, label);
    // A group of its own, because the override would stay in m_group and spoil the defaults that
    // the other cases expect there.
    ProjectNodeDefaultDataViewSettings group(nullptr);
    group.createChildNodes(nullptr);
    auto *node = dynamic_cast<ProjectNodeItem *>(group.findNode(Ids::DefaultShowDataPoints, false));
    QVERIFY(node);
    // Follows the path of an option given as text: textToValue turns the string into a value, the
    // override takes it, and value() returns the label. "ON" comes out as "On".
    QVERIFY(node->setCommandLineOverride(node->textToValue(text)));
    QCOMPARE(node->value().toString(), label);
}

void TestDefaultDataViewSettings::builtByTheSettingsTree()
{
    ProjectNodeSettings settings(nullptr);
    QVERIFY(settings.createChildNodes(nullptr));
    const ProjectNode *group = settings.findNode(Ids::DefaultDataViewGroup, false);
    // The cast yields null both for a missing node and for one of another class, so this one check
    // covers the two.
    QVERIFY(dynamic_cast<const ProjectNodeDefaultDataViewSettings *>(group));
    QCOMPARE(group->childCount(), 15);
    // The path joins the keys from the topmost node down. The settings node has no parent here, so
    // it starts with "/settings".
    QCOMPARE(group->findNode(Ids::DefaultStatistics, false)->keyPath(),
             QStringLiteral("/settings/default-data-view/default-statistics"));
}

QTEST_GUILESS_MAIN(TestDefaultDataViewSettings)
#include "tst_defaultdataviewsettings.moc"
