/*
 * Builds single setting nodes through the schema factories and checks the starting value, texts,
 * keyword handling and default that come out. The nodes are made with a null first argument and
 * belong to no tree, so a test needs neither a settings file nor a command line. Keyword defaults
 * are passed in odd letter case on purpose: the node has to report the spelling of its own keyword
 * list. The window state test is driven by a table, while the others check fixed texts directly.
 */
#include "plot/project/projectnodeargument.h"
#include "plot/schema/schemanodefactories.h"

#include <QTest>

using namespace Zv::Plot;

class TestSchemaNodeFactories : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test pairs the two slots by the _data suffix: the table is filled first, then the test
    // body runs once per row.
    void windowStateDefaults_data();
    void windowStateDefaults();
    void fixedTextFactories();
    void logoDefaultKeepsPlaceholders();
    void defaultStatistics();
};

// "value" is what the node holds after construction and "shownDefault" is how it prints its
// default. The two differ when the default matches no keyword: "fullscreen" gives the value
// Normal, but the default prints as ERROR.
void TestSchemaNodeFactories::windowStateDefaults_data()
{
    QTest::addColumn<QVariant>("defaultValue");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("shownDefault");

    QTest::newRow("capitals") << QVariant("MAXIMIZED") << "Maximized"
                              << "Maximized";
    QTest::newRow("keyword") << QVariant("minimized") << "Minimized"
                             << "Minimized";
    QTest::newRow("label") << QVariant("Normal") << "Normal"
                           << "Normal";
    QTest::newRow("no state") << QVariant("fullscreen") << "Normal"
                              << "ERROR";
    // A number is not taken as a position in the keyword list. If it were, 2 would select the
    // third keyword, Maximized, instead of falling back to Normal.
    QTest::newRow("number") << QVariant(2) << "Normal"
                            << "ERROR";
    QTest::newRow("invalid") << QVariant() << "Normal"
                             << "ERROR";
}

void TestSchemaNodeFactories::windowStateDefaults()
{
    QFETCH(QVariant, defaultValue);
    QFETCH(QString, value);
    QFETCH(QString, shownDefault);

    const auto node = makeWindowStateNode(nullptr, 70, "Main Window State", "State", "The state",
                                          "mainwindow-state", defaultValue, ProjectNodeArgument());
    QCOMPARE(node->value().toString(), value);
    // The fallback replaces the value only. The default stays unmatched, and its text shows that.
    QCOMPARE(node->valueToText(node->defaultValue()), shownDefault);
    // Falling back to Normal does not count as an override.
    QVERIFY(!node->isOverridden());
    QVERIFY(!node->parent());
    QCOMPARE(node->valueSyntax(), QStringLiteral("Normal|Minimized|Maximized"));
}

// Covers factories whose key, name and descriptions are fixed inside the factory, so the caller
// passes just an id, a default and an argument. The rich string factory at the end is the
// exception and takes its texts from the caller.
void TestSchemaNodeFactories::fixedTextFactories()
{
    const auto tabs = makeTabPositionNode(nullptr, 72, QVariant("bElOw"), ProjectNodeArgument());
    QCOMPARE(tabs->key(), QStringLiteral("mainwindow-tabpos"));
    QCOMPARE(tabs->name(), QStringLiteral("Data View Windows Tabs Position"));
    QCOMPARE(tabs->shortDescription(), QStringLiteral("The location of data view windows tabs."));
    QCOMPARE(tabs->longDescription(),
             QStringLiteral("If data view windows are in tabbed form, this option determines "
                            "the position of the tabs."));
    QCOMPARE(tabs->value().toString(), QStringLiteral("Below"));
    // A rejected keyword makes setValue return false. The accepted one that follows is matched
    // without regard to case and stored in the list's spelling, so "RIGHT" reads back as "Right".
    QVERIFY(!tabs->setValue(QVariant("middle")));
    QVERIFY(tabs->setValue(QVariant("RIGHT")));
    QCOMPARE(tabs->value().toString(), QStringLiteral("Right"));

    const auto points
            = makeShowDataPointsNode(nullptr, 90, QVariant("AUTO"), ProjectNodeArgument());
    QCOMPARE(points->key(), QStringLiteral("show-data-points"));
    QCOMPARE(points->name(), QStringLiteral("Show Data Points Mode"));
    QCOMPARE(points->shortDescription(), QStringLiteral("Show Data Points Mode"));
    QCOMPARE(points->longDescription(),
             QStringLiteral("Whether or not to (always) show data points (samples)."));
    QCOMPARE(points->value().toString(), QStringLiteral("Auto"));
    QCOMPARE(points->valueSyntax(), QStringLiteral("Off|On|Auto"));

    const auto rich = makeRichStringNode(nullptr, 80, "Description", "Desc", "Long", "desc",
                                         "<b>x</b>", ProjectNodeArgument());
    // The markup must come back unchanged, neither stripped nor escaped.
    QCOMPARE(rich->value().toString(), QStringLiteral("<b>x</b>"));
    QVERIFY(!rich->isMultiLine());
}

void TestSchemaNodeFactories::logoDefaultKeepsPlaceholders()
{
    const auto logo = makeLogoFileNode(nullptr, 350, ProjectNodeArgument());
    QCOMPARE(logo->key(), QStringLiteral("logo"));
    QCOMPARE(logo->name(), QStringLiteral("Logo File"));
    QCOMPARE(logo->shortDescription(), QStringLiteral("Logo File"));
    // The value keeps the variable as text. Expanding it here would tie the setting to one
    // installation directory.
    QCOMPARE(logo->value().toString(), QStringLiteral("<exe_dir>/Zv.png"));
    QCOMPARE(logo->longDescription(),
             QStringLiteral("The project logo file (png). Must be absolute path but can include "
                            "the following variables:\n<exe_dir> = The absolute directory of the "
                            "application executable.\n<project_dir> = The absolute directory of "
                            "the current project file. If no current project is active, the "
                            "absolute directory of the last loaded dataset. If no dataset is "
                            "loaded it is the same as <exe_dir>\n"));
    QVERIFY(!logo->isMultiLine());
}

void TestSchemaNodeFactories::defaultStatistics()
{
    const auto node = makeDefaultStatisticsNode(nullptr, 119, ProjectNodeArgument());
    QCOMPARE(node->key(), QStringLiteral("default-statistics"));
    QCOMPARE(node->name(), QStringLiteral("Default Statistics"));
    // The factory takes no default from the caller, so this list is its own. The comparison also
    // fixes the order of the names.
    QCOMPARE(node->value().toStringList(), QStringList({"RateY", "Average", "DeltaY"}));
    QVERIFY(!node->isOverridden());
}

QTEST_GUILESS_MAIN(TestSchemaNodeFactories)

#include "tst_schemanodefactories.moc"
