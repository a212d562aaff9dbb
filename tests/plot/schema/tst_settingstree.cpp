/*
 * Pins down the tree that ProjectNodeSettings builds: its groups, the order of their children, and
 * the texts, defaults, limits and flags of its options. The table-driven tests take an id from a
 * data row, look the node up in a tree that init() builds anew for each row, and compare it with
 * literal expectations. Two tests instead pass their own option specs to createChildNodes() to see
 * how a failing build ends. Others change a source option, or call onNodeChanged() directly, to
 * check that the focused handle positions follow their sources.
 */
#include "plot/project/projectnodeargument.h"
#include "plot/project/projectnodeitem.h"
#include "plot/project/projectnodestring.h"
#include "plot/schema/projectnodesettings.h"
#include "plot/schema/settingsgroups.h"
#include "plot/schema/settingsoptions.h"
#include "plot/types/settingenums.h"

#include <QTest>

#include <memory>

using namespace Zv::Plot;
using Zv::Plot::Types::ProjectNodeID;

namespace {

// Hands back the tree whether or not the build succeeded; the result goes to ok, if given. A
// caller that passes no pointer, as init() does, learns of a failure only through later checks on
// the tree.
std::unique_ptr<ProjectNodeSettings> buildTreeSettings(bool *ok = nullptr)
{
    auto settings = std::make_unique<ProjectNodeSettings>(nullptr);
    const bool built = settings->createChildNodes(nullptr);
    if (ok)
        *ok = built;
    return settings;
}

// Lists the direct children in row order and does not descend into sub-groups. A child with an
// empty key still adds an empty string, so one comparison of the list covers the number, the order
// and the keys of the children.
QStringList childKeys(const ProjectNode &group)
{
    QStringList keys;
    for (int row = 0; row < group.childCount(); ++row)
        keys.append(group.childAt(row)->key());
    return keys;
}

} // namespace

class TestSettingsTree : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void builderSucceeds();
    void builderStopsAtTheFirstFailure();
    void builderNeedsEveryEnumerationDefault();
    void topLevelGroupsInOrder();
    void groups_data();
    void groups();
    void groupChildrenInOrder_data();
    void groupChildrenInOrder();
    void options_data();
    void options();
    void disableErrorOptionsFollowTheirRule();
    void limitsRefuseValuesOutside_data();
    void limitsRefuseValuesOutside();
    void enumerationOptionsTakeKeywordsInAnyCase();
    void focusedHandlePositionFollowsItsSource_data();
    void focusedHandlePositionFollowsItsSource();
    void followerSlotIgnoresOtherNodes();
    void selfTestOptionIsHiddenAndNeverStored();
    void everyOptionIdExistsOnce();
    void restartAndMultiLineFlags();

private:
    // Owns the tree of the current run. Tests change values in it freely, because cleanup()
    // destroys it and init() builds another before the next function or data row.
    std::unique_ptr<ProjectNodeSettings> m_settings;
};

void TestSettingsTree::init()
{
    // The build result is not checked here; builderSucceeds() does that on a tree of its own.
    m_settings = buildTreeSettings();
}

void TestSettingsTree::cleanup()
{
    m_settings.reset();
}

void TestSettingsTree::builderSucceeds()
{
    bool ok = false;
    const auto settings = buildTreeSettings(&ok);
    QVERIFY(ok);
    QCOMPARE(settings->id(), 186);
    QCOMPARE(settings->key(), QStringLiteral("settings"));
    QCOMPARE(settings->name(), QStringLiteral("Settings"));
    QCOMPARE(settings->shortDescription(), QStringLiteral("Application settings."));
    QCOMPARE(settings->longDescription(), QStringLiteral("Application settings."));
}

void TestSettingsTree::builderStopsAtTheFirstFailure()
{
    // The specs are copied into a local vector, so a test can spoil one entry without changing
    // what findSettingsOptionSpec() returns to others. The pointer is dereferenced unchecked,
    // which means that each id listed must have a spec.
    std::vector<SettingsOptionSpec> specs;
    for (ProjectNodeID id : {226, 224, 230, 225})
        specs.push_back(*findSettingsOptionSpec(id));
    specs[2].makeEnumNode = nullptr; // 230 cannot be made

    // Two good options come before the broken one and one comes after it, so the build has to give
    // up in the middle of the load group.
    ProjectNodeSettings settings(nullptr);
    QVERIFY(!settings.createChildNodes(nullptr, specs));
    // Nothing reached the settings group; the load group itself was never attached.
    QCOMPARE(settings.childCount(), 0);
    // Option 226 was first in line and valid, yet it must not be found: a failed build leaves no
    // part of its work in the tree.
    QVERIFY(!settings.findNode(226, true));
}

void TestSettingsTree::builderNeedsEveryEnumerationDefault()
{
    std::vector<SettingsOptionSpec> specs;
    for (ProjectNodeID id : {226, 230})
        specs.push_back(*findSettingsOptionSpec(id));
    // The encoding keywords are ASCII, ANSI and UTF8, so this default matches none of them. Unlike
    // in the test above, the spec can still make its node; the bad default alone has to stop the
    // build.
    specs[1].defaultValue = QStringLiteral("EBCDIC");

    ProjectNodeSettings settings(nullptr);
    QVERIFY(!settings.createChildNodes(nullptr, specs));
    QCOMPARE(settings.childCount(), 0);

    // The same options with good defaults build the whole group skeleton.
    specs[1] = *findSettingsOptionSpec(230);
    // A new root is used for the good specs, so the success below does not depend on the state
    // that the failed build left behind.
    ProjectNodeSettings complete(nullptr);
    QVERIFY(complete.createChildNodes(nullptr, specs));
    const ProjectNode *load = complete.findNode(188, true);
    QVERIFY(load);
    // The load group holds just the two options that were passed in, in the order of the vector.
    QCOMPARE(childKeys(*load), QStringList({"load-auto-detect", "load-text-enc"}));
    // All eight top-level groups are there although the specs fill only one branch. The groups
    // therefore do not depend on which options are passed.
    QCOMPARE(complete.childCount(), 8);
}

void TestSettingsTree::topLevelGroupsInOrder()
{
    // Compares the direct children of the root. A top-level group that is added, removed or moved
    // has to be changed in this list as well.
    QCOMPARE(childKeys(*m_settings),
             QStringList({"file-format", "auto-actions", "default-data-view", "behaviour",
                          "recent-files", "display", "report-generation", "performance"}));
}

void TestSettingsTree::groups_data()
{
    // The columns are read back by name in groups(), and each row has to supply its values in this
    // order and with these types, because Qt Test checks the types when the row is filled.
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("shortDescription");
    QTest::addColumn<QString>("longDescription");
    QTest::addColumn<QString>("parentKey");

    // The key also serves as the name of the row in the test output. A null longText means that
    // the group uses its short text for both descriptions, as "load" does; "auto-actions" passes a
    // text of its own.
    auto row = [](int id, const char *key, const char *name, const char *shortText,
                  const char *longText, const char *parent) {
        QTest::newRow(key) << id << key << name << shortText << (longText ? longText : shortText)
                           << parent;
    };
    // The parent column holds a key, here that of the root, which builderSucceeds() checks. The
    // order of these rows has no meaning; the order of siblings is tested separately.
    row(187, "file-format", "File Format", "File Format Settings", nullptr, "settings");
    row(188, "load", "Load", "Load File Format Settings", nullptr, "file-format");
    row(189, "export", "Export", "Export File Format Settings", nullptr, "file-format");
    row(190, "error-handling", "Error Handling", "File Format Error Handling", nullptr,
        "file-format");
    row(191, "copy-to-csv-format", "Copy to CSV", "Copy to CSV Format", nullptr, "file-format");
    row(197, "auto-actions", "Automatic Actions", "Automatic Actions",
        "Automatic actions e.g. during application startup or after loading a dataset", "settings");
    row(198, "auto-plot", "Automatic Plotting", "Automatic Plotting",
        "Automatic plotting of tags e.g. after application startup or after loading a datset",
        "auto-actions");
    row(212, "default-data-view", "Default Data View", "Default Data View Settings",
        "Settings used for a newly created data view", "settings");
    row(192, "behaviour", "Behaviour", "Application Behaviour Settings.", nullptr, "settings");
    row(199, "plot-highlighting", "Plot Highlighting", "Plot Highlighting Settings",
        "Settings related to highlighting plots", "behaviour");
    row(200, "plot-visibility", "Plot Visibility", "Plot Visibility Settings",
        "Settings related to the visibility of plots", "behaviour");
    row(201, "axis-scaling", "Axis Scaling", "Axis Scaling Settings",
        "Settings related to automatic scaling of axes", "behaviour");
    row(202, "axis-drag-zoom", "Axis Dragging and Zooming", "Axis Dragging and Zooming",
        "Settings related to the dragging and zooming of axes", "behaviour");
    row(203, "markers", "Markers", "Marker Behaviour Settings",
        "Settings used to configure marker behaviour.", "behaviour");
    // Each row names the direct parent only. The full path comes from following the rows:
    // "handles" is in "markers", and "markers" is in "behaviour".
    row(204, "handles", "Handles", "Marker Handle Settings",
        "Settings used to configure marker handle behaviour.", "markers");
    row(205, "values", "Values", "Marker Value Settings",
        "Settings used to configure marker value behaviour.", "markers");
    row(206, "mouse-marker", "Mouse Marker", "Mouse Marker Settings",
        "Settings used to configure mouse marker behaviour.", "markers");
    row(207, "statistics", "Statistics", "Statistics Behaviour Settings.", nullptr, "behaviour");
    row(208, "sample-interval-stability", "Sample Interval Stability",
        "Sample Interval Stability Behaviour Settings.", nullptr, "statistics");
    row(209, "sample-interval-gaps", "Sample Interval Gaps",
        "Sample Interval Stability Gaps Settings.", nullptr, "statistics");
    row(222, "recent-files", "Recent Files", "Recent Files Settings",
        "Settings related to the recent files lists", "settings");
    row(193, "display", "Display", "Application Display Settings.", nullptr, "settings");
    row(194, "date-time", "Date and Time", "Date and Time Settings.", nullptr, "display");
    row(195, "date-time-variable", "Variable Length Date and Time",
        "Variable Length Date and Time Settings.", nullptr, "date-time");
    row(196, "date-time-data", "Date and Time for Data Window",
        "Date and Time Settings for data Window.", nullptr, "date-time");
    row(213, "report-generation", "Report Generation", "Report Generation Settings",
        "Settings related to Report Generation", "settings");
    // Display names repeat in the tree: "Markers" is the name of both 203 and 215, and
    // "Statistics" that of 207 and 216. The keys differ, which is why the rows are identified by
    // key.
    row(215, "report-generation-markers", "Markers", "Report Generation Markers Settings",
        "Report Generation Settings related to Markers", "report-generation");
    row(216, "report-generation-statistics", "Statistics", "Report Generation Statistics Settings",
        "Report Generation Settings related to Statistics", "report-generation");
    row(217, "report-generation-logo", "Logo", "Report Generation Logo Settings",
        "Report Generation Settings related to the logo", "report-generation");
    row(214, "report-generation-page-setup", "Page Setup", "Report Generation Page Setup Settings",
        "Report Generation Settings related to the Page Setup", "report-generation");
    row(218, "report-generation-info", "Default Info", "Default Information",
        "The default information.", "report-generation");
    // Third level below the root: "report-generation", then "report-generation-info", then this
    // group.
    row(219, "report-generation-project-info", "Default Project Info",
        "Default Project Information", "The default project information.",
        "report-generation-info");
    row(220, "report-generation-data-view-info", "Default Data View Info",
        "Default Data View Information", "The default data view information.",
        "report-generation-info");
    row(210, "performance", "Performance", "Performance Settings",
        "Settings related to performance", "settings");
}

void TestSettingsTree::groups()
{
    QFETCH(int, id);
    QFETCH(QString, key);
    QFETCH(QString, name);
    QFETCH(QString, shortDescription);
    QFETCH(QString, longDescription);
    QFETCH(QString, parentKey);

    QList<ProjectNode *> found;
    // Collects all matches instead of taking the first, so an id that was given to two nodes fails
    // here with a size of 2.
    m_settings->findNodes(id, true, found);
    QCOMPARE(found.size(), 1);
    const ProjectNode *group = found.first();
    QVERIFY(group->isGroup());
    QCOMPARE(group->key(), key);
    QCOMPARE(group->name(), name);
    QCOMPARE(group->shortDescription(), shortDescription);
    QCOMPARE(group->longDescription(), longDescription);
    // The parent is checked before it is dereferenced, so a detached group gives a test failure
    // and not a crash.
    QVERIFY(group->parent());
    QCOMPARE(group->parent()->key(), parentKey);
}

void TestSettingsTree::groupChildrenInOrder_data()
{
    // The column holds a whole QStringList, so each row pins the complete child list of one group.
    // Options and sub-groups share that list, and a new child must be entered at its exact place.
    QTest::addColumn<int>("group");
    QTest::addColumn<QStringList>("children");

    QTest::newRow("file-format") << 187
                                 << QStringList{"load", "export", "error-handling",
                                                "copy-to-csv-format"};
    // The children are not sorted by id: "load-auto-detect" is 226 and comes before
    // "load-tag-descs", which is 224.
    QTest::newRow("load") << 188 << QStringList{"load-auto-detect",      "load-tag-descs",
                                                "load-combine-tag-desc", "load-col-sep",
                                                "load-hdr-col-sep",      "load-dec-pt",
                                                "load-text-enc",         "load-date-fmt",
                                                "load-timestamp-fmt",    "load-inf-to-nan"};
    // Here, too, the position is independent of the id: "export-skip-inf" is 244 and stands before
    // "export-skip-nan", which is 243.
    QTest::newRow("export") << 189 << QStringList{"export-tag-descs",  "export-combine-tag-desc",
                                                  "export-col-sep",    "export-hdr-col-sep",
                                                  "export-dec-pt",     "export-text-enc",
                                                  "export-date-fmt",   "export-timestamp-fmt",
                                                  "export-inf-to-nan", "export-skip-inf",
                                                  "export-skip-nan"};
    QStringList errorHandling{"max-error-count", "max-error-type-count"};
    // Adds the 22 keys "disable-error-4" to "disable-error-25", which gives the group 24 children
    // together with the two limits. The numbers in the keys are one higher than the error codes
    // used in disableErrorOptionsFollowTheirRule().
    for (int n = 4; n <= 25; ++n)
        errorHandling.append(QStringLiteral("disable-error-%1").arg(n));
    QTest::newRow("error-handling") << 190 << errorHandling;
    QTest::newRow("copy-to-csv-format")
            << 191 << QStringList{"copy-csv-separator", "copy-csv-hheader", "copy-csv-vheader"};
    QTest::newRow("auto-plot") << 198
                               << QStringList{"auto-plot-first-tags",    "auto-plot-tag",
                                              "auto-plot-trigger",       "auto-plot-use-reg-ex",
                                              "auto-plot-stop-at-first", "auto-plot-case-sensitive",
                                              "auto-plot-pattern-syntax"};
    // The empty string in eighth place is the self test option 281, which has no key. It has to
    // stay in the list, because childKeys() reports a keyless child as well.
    QTest::newRow("behaviour (sub-groups last)") << 192
                                                 << QStringList{"auto-select-axes-for-plot",
                                                                "auto-delete-axes",
                                                                "auto-delete-groups",
                                                                "auto-delete-plots",
                                                                "marker-window-add-pos",
                                                                "maximize-first-dataview",
                                                                "auto-save-to-new-project",
                                                                "",
                                                                "plot-highlighting",
                                                                "plot-visibility",
                                                                "axis-scaling",
                                                                "axis-drag-zoom",
                                                                "markers",
                                                                "statistics"};
    QTest::newRow("plot-highlighting")
            << 199
            << QStringList{"plot-highlight-default", "plot-highlight-fill-alpha",
                           "plot-highlight-line-width"};
    QTest::newRow("plot-visibility") << 200
                                     << QStringList{"hide-point-markers-when-plot-hidden",
                                                    "disable-mouse-markers-when-plot-hidden",
                                                    "disable-info-about-hidden-plots",
                                                    "hide-marker-item-when-any-plot-hidden",
                                                    "hide-marker-item-when-all-plots-hidden"};
    QTest::newRow("axis-scaling") << 201
                                  << QStringList{
                                             "detect-binary-axes",      "binary-axis-lower",
                                             "binary-axis-upper",       "scale-data-axis-default",
                                             "scale-time-axis-default", "scale-plot-add",
                                             "scale-plot-remove",       "scale-plot-move",
                                             "exp-scale-base",          "linear-scale-step"};
    QTest::newRow("axis-drag-zoom") << 202
                                    << QStringList{"zoom-selected-only", "drag-selected-only",
                                                   "drag-none-selected", "zoom-none-selected"};
    // This group has no options of its own, just the one sub-group.
    QTest::newRow("auto-actions") << 197 << QStringList{"auto-plot"};
    QTest::newRow("markers (sub-groups last)") << 203
                                               << QStringList{"marker-collision-x",
                                                              "marker-collision-y",
                                                              "marker-radius",
                                                              "connected-marker-radius",
                                                              "handles",
                                                              "values",
                                                              "mouse-marker"};
    QTest::newRow("statistics (sub-groups last)")
            << 207
            << QStringList{"statistic-pop-or-sample", "statistic-num-deviation-lines",
                           "sample-interval-stability", "sample-interval-gaps"};
    QTest::newRow("display (sub-group last)")
            << 193
            << QStringList{"datasrc-fmt",          "timesrc-fmt",   "plot-fmt",     "data-axis-fmt",
                           "data-axis-fmt-binary", "time-axis-fmt", "axis-src-fmt", "date-time"};
    QTest::newRow("date-time (sub-groups last)")
            << 194
            << QStringList{"timestamp-fmt-nl", "timestamp-fmt", "date-time-variable",
                           "date-time-data"};
    // The sub-groups come before the options here, the reverse of "behaviour", "markers",
    // "statistics", "display" and "date-time". Whoever adds an option to this group has to place
    // it after the five sub-groups.
    QTest::newRow("report-generation (sub-groups first)")
            << 213
            << QStringList{"report-generation-markers",
                           "report-generation-statistics",
                           "report-generation-logo",
                           "report-generation-page-setup",
                           "report-generation-info",
                           "report-gen-include-project-title",
                           "report-gen-include-project-description",
                           "report-gen-include-dataview-title",
                           "report-gen-include-dataview-description",
                           "report-gen-include-plots-tables",
                           "report-gen-include-plot-screenshots",
                           "report-gen-resize-plots"};
    QTest::newRow("report-generation-logo")
            << 217
            << QStringList{"report-gen-include-logo", "report-gen-logo-scale",
                           "report-gen-add-logo-to-screenshot", "report-gen-composition-mode",
                           "report-gen-logo-scale-ss"};
    // The update rates come in pairs, the minimum before the maximum, for plot, marker, mouse and
    // resize. The enabling option is first, and the invalid time and the delay are last.
    QTest::newRow("performance") << 210 << QStringList{"fps-maximize-enable", "fps-min-plot",
                                                       "fps-max-plot",        "fps-min-marker",
                                                       "fps-max-marker",      "fps-min-mouse",
                                                       "fps-max-mouse",       "fps-min-resize",
                                                       "fps-max-resize",      "fps-invalid-time",
                                                       "fps-maximize-delay"};
    QTest::newRow("report-generation-info")
            << 218
            << QStringList{"report-generation-project-info", "report-generation-data-view-info"};
}

void TestSettingsTree::groupChildrenInOrder()
{
    QFETCH(int, group);
    QFETCH(QStringList, children);
    const ProjectNode *node = m_settings->findNode(group, true);
    // Stops on an unknown group id before the node is dereferenced.
    QVERIFY(node);
    QCOMPARE(childKeys(*node), children);
}

void TestSettingsTree::options_data()
{
    // The rows are a selection of options with their exact texts. That the remaining ids exist is
    // left to everyOptionIdExistsOnce(), and the limits to limitsRefuseValuesOutside().
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("groupKey");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("longOption");
    QTest::addColumn<QString>("shortOption");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("shortDescription");
    QTest::addColumn<QString>("defaultText");
    QTest::addColumn<bool>("guiOnly");

    // A null longOption means that the command-line name equals the key. The short option has no
    // such fallback: an option without one passes an empty string, which is compared as it stands.
    auto row = [](int id, const char *group, const char *key, const char *longOption,
                  const char *shortOption, const char *name, const char *shortText,
                  const char *defaultText, bool guiOnly) {
        // The default is given as text because options() compares it with QVariant::toString().
        // One column can thus serve booleans ("true"), numbers ("1024") and keywords ("UTF8").
        QTest::newRow(key) << id << group << key << (longOption ? longOption : key) << shortOption
                           << name << shortText << defaultText << guiOnly;
    };
    row(226, "load", "load-auto-detect", nullptr, "", "Attempt Auto Detect File Format",
        "Attempt to auto-detect the file format when loading files.", "true", false);
    // The key and the command-line name differ: the tree uses "load-tag-descs", the command line
    // "load-tags-descs". Options 365 and 338 below have such a pair too. Changing either text
    // breaks whatever refers to the option by that name.
    row(224, "load", "load-tag-descs", "load-tags-descs", "", "Load Tag Descriptions",
        "Whether or not to load tag descriptions.", "true", false);
    row(225, "load", "load-combine-tag-desc", nullptr, "", "Combine Tags with Descriptions",
        "Whether or not to combine the tag name and description.", "false", false);
    row(227, "load", "load-col-sep", nullptr, "", "Column Separator",
        "The character used as column separator when loading files.", ",", false);
    row(228, "load", "load-hdr-col-sep", nullptr, "", "Header Column Separator",
        "The character used as header column separator when loading files.", ",", false);
    row(229, "load", "load-dec-pt", nullptr, "", "Decimal Point",
        "The character used as decimal point when loading files.", ".", false);
    // This option and the date format below are the two rows with a short name, "e" and "d".
    row(230, "load", "load-text-enc", nullptr, "e", "Text Encoding",
        "The text encoding used when loading files.", "UTF8", false);
    row(231, "load", "load-date-fmt", nullptr, "d", "Date Format",
        "The date format (e.g. Month-Day-Year) used when loading files.", "MDY", false);
    row(232, "load", "load-timestamp-fmt", nullptr, "", "Timestamp Format",
        "The timestamp format used when loading files.", "Auto", false);
    // The first row that is marked as GUI only, unlike the load options above it. From here on,
    // the error-handling rows alone are without the mark. Its default is true, while the export
    // counterpart 242 starts at false.
    row(233, "load", "load-inf-to-nan", nullptr, "", "Replace INFs by NaNs",
        "Replace infinity values by NaN values when reading", "true", true);
    row(234, "export", "export-tag-descs", nullptr, "", "Export Tag Descriptions",
        "Whether or not to export tag descriptions.", "true", true);
    row(235, "export", "export-combine-tag-desc", nullptr, "", "Combine Tags with Descriptions",
        "Whether or not to combine the tag name and description.", "false", true);
    row(236, "export", "export-col-sep", nullptr, "", "Column Separator",
        "The character used as column separator when exporting files.", ",", true);
    row(237, "export", "export-hdr-col-sep", nullptr, "", "Header Column Separator",
        "The character used as header column separator when exporting files.", ",", true);
    row(238, "export", "export-dec-pt", nullptr, "", "Decimal Point",
        "The character used as decimal point when exporting files.", ".", true);
    row(239, "export", "export-text-enc", nullptr, "", "Text Encoding",
        "The text encoding used when exporting files.", "UTF8", true);
    row(240, "export", "export-date-fmt", nullptr, "", "Date Format",
        "The date format (e.g. Month-Day-Year) used when exporting files.", "MDY", true);
    row(241, "export", "export-timestamp-fmt", nullptr, "", "Timestamp Format",
        "The timestamp format used when exporting files.", "Auto", true);
    row(242, "export", "export-inf-to-nan", nullptr, "", "Replace INFs by NaNs",
        "Replace infinity values by NaN values when exporting", "false", true);
    // Listed in the order of the tree, where 244 precedes 243.
    row(244, "export", "export-skip-inf", nullptr, "", "Skip Lines With INFs",
        "Skip lines containing infinite values when exporting", "false", true);
    row(243, "export", "export-skip-nan", nullptr, "", "Skip Lines With NaNs",
        "Skip lines containing NaN values when exporting", "false", true);
    row(245, "error-handling", "max-error-count", nullptr, "", "Maximum Error Count",
        "The maximum number of errors that will be reported.", "1024", false);
    row(246, "error-handling", "max-error-type-count", nullptr, "", "Maximum Error Count per Type",
        "The maximum number of errors of a specific type that will be reported.", "10", false);
    // The "disable-error" rows are samples written out in full. The rule behind them gives 247 for
    // error code 3, shown as E04, and 253 for code 9, shown as E10.
    row(247, "error-handling", "disable-error-4", nullptr, "",
        "Disable Invalid Timestamp Error E04", "Check to disable error 'Invalid Timestamp'",
        "false", false);
    row(253, "error-handling", "disable-error-10", nullptr, "",
        "Disable Missing Separator Error E10", "Check to disable error 'Missing Separator'",
        "false", false);
    // The error itself is called "Fatal Error" and the name pattern adds another "Error" after it,
    // hence the doubled word. The id fits the rule: 258 - 247 + 3 is code 14, shown as E15.
    row(258, "error-handling", "disable-error-15", nullptr, "", "Disable Fatal Error Error E15",
        "Check to disable error 'Fatal Error'", "false", false);
    row(268, "error-handling", "disable-error-25", nullptr, "",
        "Disable Infinity Replaced By Nan Error E25",
        "Check to disable error 'Infinity Replaced By Nan'", "false", false);
    row(274, "auto-plot", "auto-plot-first-tags", nullptr, "", "Auto Plot First N Tags",
        "After loading a file (and other conditions depending on other settings), "
        "automatically plot the first <n> tags of the last loaded dataset.",
        "0", true);
    row(275, "auto-plot", "auto-plot-tag", nullptr, "", "Auto Plot Specific Tag",
        "After loading a file (and other conditions depending on other settings), "
        "automatically plot this specific tag of the last loaded dataset. This option can be "
        "specified multiple times.",
        "", true);
    row(279, "auto-plot", "auto-plot-trigger", nullptr, "", "Auto Plot Trigger Moment",
        "When the auto plot functionality is triggered.", "AfterLoadNoDataViews", true);
    row(278, "auto-plot", "auto-plot-pattern-syntax", nullptr, "",
        "Auto Plot Reg Ex Pattern Syntax",
        "The pattern syntax used when auto plot uses a regular expression.", "Wildcard", true);
    row(277, "auto-plot", "auto-plot-case-sensitive", nullptr, "",
        "Auto Plot Reg Ex Case Sensitive",
        "Whether or not the auto plot tag names are case sensitive when using a regular "
        "expression.",
        "false", true);
    // Its id is far from those of its neighbours in the group. An id says nothing about where an
    // option sits in the tree, so the group key has to be checked for each row.
    row(394, "behaviour", "auto-select-axes-for-plot", nullptr, "",
        "Auto Select Axes for Selected Plots", "Auto Select Axes for Selected Plots", "true", true);
    row(295, "behaviour", "marker-window-add-pos", nullptr, "", "Marker Sub-Window Add New Rows",
        "New rows are added to this position in the marker sub-window.", "AtEnd", true);
    row(273, "behaviour", "auto-save-to-new-project", nullptr, "",
        "Save to New Project File on Quit",
        "Ask and possibly save the internal state to a new project file when quiting the "
        "application.",
        "true", true);
    row(287, "plot-highlighting", "plot-highlight-default", nullptr, "",
        "Plot Highlight Toggle Default Mode",
        "The default highlight mode to use when toggling highlighting of plots.", "Line", true);
    // The default of 50 is on a scale that goes up to 255; limitsRefuseValuesOutside() tests that
    // end.
    row(288, "plot-highlighting", "plot-highlight-fill-alpha", nullptr, "",
        "Plot Highlight Fill Alpha Default",
        "When highlighting plots using the Fill method, this is the default alpha "
        "(transparancy) value for the fill color.",
        "50", true);
    row(289, "plot-highlighting", "plot-highlight-line-width", nullptr, "",
        "Plot Highlight Line Width Default",
        "When highlighting plots using the Line method, this is the default line width.", "3",
        true);
    // The texts are compared character by character, so the blank at the start of the description
    // is part of the expected value.
    row(283, "plot-visibility", "disable-mouse-markers-when-plot-hidden", nullptr, "",
        "Disable Mouse Markers for Hidden Plots",
        " When a plot is hidden, disable mouse markers for that plot.", "true", true);
    row(285, "plot-visibility", "hide-marker-item-when-any-plot-hidden", nullptr, "",
        "Hide Marker Items when any Plot is Hidden",
        "Hide a marker item if *at least one* plot it connects to is hidden.", "false", true);
    // QVariant writes a double without needless decimals, so a default of -3.0 would also read
    // "-3" here.
    row(383, "axis-scaling", "binary-axis-lower", nullptr, "", "Binary Axis Range Lower",
        "The lower value of the binary axis range.", "-3", true);
    row(293, "axis-scaling", "scale-time-axis-default", nullptr, "", "Auto Scale Time Axis Default",
        "The default auto scale mode for time axes.", "BestFit", true);
    row(290, "axis-scaling", "scale-plot-add", nullptr, "", "Auto Scale After Add Plot",
        "How to (re-)scale the axes after a plot is added.", "ScaleExtendEnsureVisible", true);
    row(291, "axis-scaling", "scale-plot-remove", nullptr, "", "Auto Scale After Remove Plot",
        "How to (re-)scale the axes after a plot is removed.", "NoScaling", true);
    row(294, "axis-scaling", "scale-plot-move", nullptr, "",
        "Auto Scale After Move Plot to New Axis",
        "How to (re-)scale new axes after a plot is moved to them.", "ScaleMatchSource", true);
    row(385, "axis-scaling", "exp-scale-base", nullptr, "", "Exponential Axis Scaling Base",
        "The base of the exponential function used for exponential axis scaling.", "10", true);
    row(390, "axis-drag-zoom", "zoom-none-selected", nullptr, "",
        "Allow Zoom with no Selected Axes", "Allow zooming even if no axes are selected.", "true",
        true);
    row(378, "markers", "marker-collision-x", nullptr, "", "Marker Collision Margin Horizontal",
        "Two marker elements collide even when this many pixels are still between them "
        "horizontally.",
        "0", true);
    // Option 364 follows 362, and focusedHandlePositionFollowsItsSource() requires both to be
    // equal in a new tree. A new default for one of them therefore needs the same default for the
    // other.
    row(364, "handles", "marker-handle-default-pos-focus-selected", nullptr, "",
        "Fosused Selected Default Handle Position", "Focused Selected Default Handle Position",
        "BottomAboveAxis", true);
    // The key has no "alt" in it, but the command-line name does. The table of followers below
    // looks for the key.
    row(365, "handles", "marker-handle-pos-focus-selected", "marker-handle-alt-pos-focus-selected",
        "", "Fosused Selected Alternative Handle Position",
        "Fosused Selected Alternative Handle Position", "Top", true);
    row(369, "values", "marker-value-alt-pos-focused", nullptr, "",
        "Focused Alternative Value Position", "Focused Alternative Value Position", "Right", true);
    row(376, "mouse-marker", "mouse-marker-y-default-pos", nullptr, "",
        "Default Mouse Marker Y-Axis Value Position", "Default Mouse Marker Y-Axis Value Position",
        "Left", true);
    row(308, "display", "datasrc-fmt", nullptr, "", "Data Source Display Fmt",
        "Display format for data sources e.g. TAG01 [1.4]", "%n [%d.%t]", true);
    // The default begins with a blank, which is part of the value and has to survive.
    row(314, "display", "axis-src-fmt", nullptr, "", "Axis Source Count Display Fmt",
        "Display format for the source count display of an axis e.g. (3 Sources)", " (%n Source%s)",
        true);
    row(303, "date-time-variable", "timestamp-fmt-var-day", nullptr, "",
        "Variable Length Timestamp upto Day", "Text format for variable length timestamps upto day",
        "ddd hh:mm:ss.zzz", true);
    row(298, "date-time-data", "timestamp-fmt-dw", nullptr, "", "Data Window Timestamp Text Format",
        "Text format for timestamps used in the data sub-window", "yyyy-MM-ddTHH:mm:ss.zzz", true);
    row(414, "statistics", "statistic-pop-or-sample", nullptr, "", "Population or Sample",
        "Whether to use the population or sample configuration for algorithms that require it "
        "(such as standard deviation).",
        "Population", true);
    row(412, "sample-interval-gaps", "sample-interval-gap-threshold", nullptr, "", "Gap Threshold",
        "The gap threshold determines when a gap is detected. Lower thresholds will find more "
        "gaps.",
        "0.5", true);
    row(321, "performance", "fps-min-resize", nullptr, "", "Minimum Resize Update Rate",
        "Minimum desired resize update rate", "3", true);
    row(415, "recent-files", "max-recent-datasets", nullptr, "", "Max number of Recent Datasets",
        "The maximum number of recent datasets.", "15", true);
    row(338, "report-generation-statistics", "report-gen-equalize-statistics-tables",
        "report-gen-equalize-statistic-tables", "", "Equalize Statistics per Table",
        "Equalize the number of statistics per table", "true", true);
    row(348, "report-generation-logo", "report-gen-logo-scale-ss", nullptr, "",
        "Screenshot Logo Scale Factor", "Screenshot Logo Scale Factor", "1", true);
    row(349, "report-generation-logo", "report-gen-composition-mode", nullptr, "",
        "Logo Composition Mode", "Logo Composition Mode", "Darken", true);
    row(345, "report-generation-page-setup", "report-gen-page-orientation", nullptr, "",
        "Page Orientation", "Page Orientation", "Portrait", true);
    row(346, "report-generation-page-setup", "report-gen-page-size", nullptr, "", "Page Size",
        "Page Size", "A4", true);
    // The node keeps the text "<exe_dir>" as it is. Reading the value does not replace it by a
    // directory.
    row(350, "report-generation-project-info", "default-project-info-logo", nullptr, "",
        "Default Project Info Logo Path", "Default Project Info Logo Path", "<exe_dir>/Zv.png",
        true);
    row(354, "report-generation-data-view-info", "default-project-info-dv-description", nullptr, "",
        "Default Project Info Data View Description", "Default Project Info Data View Description",
        "", true);
    row(391, "copy-to-csv-format", "copy-csv-separator", nullptr, "", "Separator",
        "The character that separates columns.", ",", true);
    row(392, "copy-to-csv-format", "copy-csv-hheader", nullptr, "", "Include Horizontal Header",
        "Whether or not to include the horizontal header.", "true", true);
    row(393, "copy-to-csv-format", "copy-csv-vheader", nullptr, "", "Include Vertical Header",
        "Whether or not to include the vertical header.", "true", true);
}

void TestSettingsTree::options()
{
    QFETCH(int, id);
    QFETCH(QString, groupKey);
    QFETCH(QString, key);
    QFETCH(QString, longOption);
    QFETCH(QString, shortOption);
    QFETCH(QString, name);
    QFETCH(QString, shortDescription);
    QFETCH(QString, defaultText);
    QFETCH(bool, guiOnly);

    QList<ProjectNode *> found;
    m_settings->findNodes(id, true, found);
    // Exactly one match is required before first() is called, since that call needs a list that is
    // not empty.
    QCOMPARE(found.size(), 1);
    // The command-line argument is read through ProjectNodeItem, so the generic node has to be
    // cast. The cast gives null for a node of another class, for instance if the id belonged to a
    // group.
    auto *node = qobject_cast<ProjectNodeItem *>(found.first());
    QVERIFY(node);
    QCOMPARE(node->parent()->key(), groupKey);
    QCOMPARE(node->key(), key);
    QCOMPARE(node->name(), name);
    QCOMPARE(node->shortDescription(), shortDescription);
    // The long description has no column of its own, so for these options the test just requires
    // that there is one.
    QVERIFY(!node->longDescription().isEmpty());

    const ProjectNodeArgument &argument = node->argument();
    // The argument carries its own copy of the names and the description. It is checked apart from
    // the node, because the two sets of texts can drift apart, and the long name may differ from
    // the key on purpose.
    QCOMPARE(argument.longName, longOption);
    QCOMPARE(argument.shortName, shortOption);
    QCOMPARE(argument.description, shortDescription);
    QCOMPARE(argument.guiOnly, guiOnly);
    QVERIFY(argument.valueName.isEmpty());
    QVERIFY(argument.mode.isEmpty());

    // Every option starts at its default, without an override.
    QCOMPARE(node->value().toString(), defaultText);
    // The value and the default are checked separately: a node could report the right default and
    // still start at something else.
    QCOMPARE(node->defaultValue().toString(), defaultText);
    QVERIFY(!node->isOverridden());
    // Only the four focused handle positions, which follow other options, are read-only.
    QCOMPARE(node->isReadOnly(), id == 360 || id == 361 || id == 364 || id == 365);
    // The one hidden option tested in this class, 281, has no row in the table;
    // selfTestOptionIsHiddenAndNeverStored() covers it.
    QVERIFY(!node->isHiddenOption());

    const QString help = node->commandLineHelpText();
    // The comparison works in both directions: a GUI-only option must have the prefix, and an
    // option that also works on the command line must not.
    QCOMPARE(help.startsWith(QStringLiteral("[GUI Only] ")), guiOnly);
    QVERIFY2(help.contains(shortDescription), qPrintable(help));
}

void TestSettingsTree::disableErrorOptionsFollowTheirRule()
{
    // The entries are ordered by error code, starting at code 3, so code n is found at index n -
    // 3. The 22 names cover the codes 3 to 24. A name inserted in the middle would shift the
    // expected texts of all the options after it.
    static const char *const names[] = {"Invalid Timestamp",
                                        "Invalid Timestamp Definition",
                                        "Invalid Column",
                                        "Invalid Data",
                                        "Superfluous Data",
                                        "Missing Data",
                                        "Missing Separator",
                                        "Non Consecutive Timestamp",
                                        "Unknown Tag",
                                        "Number Too Large",
                                        "Stream Not Open",
                                        "Fatal Error",
                                        "Auto Detect Failed",
                                        "Tag Name Too Long",
                                        "Tag Description Too Long",
                                        "Unknown Meta Tag",
                                        "Too Many Digits",
                                        "Extra Data Skipped",
                                        "Pos Infinity Generated",
                                        "Neg Infinity Generated",
                                        "Pos Infinity Probably Generated",
                                        "Infinity Replaced By Nan"};
    for (int code = 3; code <= 24; ++code) {
        // The ids run in step with the codes: code 3 gives 247 and code 24 gives 268.
        const ProjectNodeID id = 247 + (code - 3);
        const QString name = QString::fromLatin1(names[code - 3]);
        const ProjectNode *node = m_settings->findNode(id, true);
        QVERIFY(node);
        // The visible number is one higher than the code, and this same number goes into both the
        // key and the name.
        const QString number = QString::number(code + 1);
        QCOMPARE(node->key(), QStringLiteral("disable-error-") + number);
        QCOMPARE(node->argument().longName, node->key());
        // The number is padded to two digits in the name but not in the key. Code 3 gives "E04"
        // next to "disable-error-4"; code 9 gives "E10" next to "disable-error-10".
        QCOMPARE(node->name(),
                 QStringLiteral("Disable %1 Error E%2")
                         .arg(name, number.rightJustified(2, QLatin1Char('0'))));
        QCOMPARE(node->shortDescription(), QStringLiteral("Check to disable error '%1'").arg(name));
        QCOMPARE(node->longDescription(),
                 QStringLiteral("If this setting is checked, error '%1' will be disabled and "
                                "ignored during file loading.")
                         .arg(name));
        // The options are switched off at the start, so none of these errors is suppressed by
        // default.
        QCOMPARE(node->value(), QVariant(false));
        QVERIFY(!node->argument().guiOnly);
    }
}

void TestSettingsTree::limitsRefuseValuesOutside_data()
{
    // The value travels as a QVariant, so a single table can hold integers, doubles and texts,
    // including values of the wrong type for an option.
    QTest::addColumn<int>("id");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<bool>("accepted");

    QTest::newRow("max-error-count 0") << 245 << QVariant(0) << false;
    QTest::newRow("max-error-count -5") << 245 << QVariant(-5) << false;
    QTest::newRow("max-error-count 1") << 245 << QVariant(1) << true;
    // 2147483647 is the largest 32-bit int. The option has a lower limit of 1, but no upper limit
    // below the range of the type.
    QTest::newRow("max-error-count huge") << 245 << QVariant(2147483647) << true;
    QTest::newRow("max-error-type-count 0") << 246 << QVariant(0) << false;
    QTest::newRow("max-error-type-count 1") << 246 << QVariant(1) << true;
    // Zero is valid here, unlike for the error counts above, and it is also the default. The rows
    // test both ends of the range 0 to 4096 and the first value beyond each.
    QTest::newRow("auto-plot-first-tags 0") << 274 << QVariant(0) << true;
    QTest::newRow("auto-plot-first-tags 4096") << 274 << QVariant(4096) << true;
    QTest::newRow("auto-plot-first-tags 4097") << 274 << QVariant(4097) << false;
    QTest::newRow("auto-plot-first-tags -1") << 274 << QVariant(-1) << false;
    // "None" is refused as a default highlight mode, while "samples" is accepted despite its lower
    // case.
    QTest::newRow("plot-highlight-default None") << 287 << QVariant("None") << false;
    QTest::newRow("plot-highlight-default samples") << 287 << QVariant("samples") << true;
    QTest::newRow("plot-highlight-fill-alpha 255") << 288 << QVariant(255) << true;
    QTest::newRow("plot-highlight-fill-alpha 256") << 288 << QVariant(256) << false;
    // 1 and 129 are both outside the range; the default of 3 lies within it.
    QTest::newRow("plot-highlight-line-width 1") << 289 << QVariant(1) << false;
    QTest::newRow("plot-highlight-line-width 129") << 289 << QVariant(129) << false;
    // A node checks its own limits and does not compare itself with a partner. The lower value may
    // therefore be set above the upper one; the same holds for the minimum and maximum rates
    // further down.
    QTest::newRow("binary-axis-lower above upper") << 383 << QVariant(5.0) << true;
    QTest::newRow("scale-time-axis-default bestfit") << 293 << QVariant("bestfit") << true;
    QTest::newRow("marker-collision-x 9999") << 378 << QVariant(9999) << true;
    QTest::newRow("marker-radius 0") << 380 << QVariant(0) << false;
    QTest::newRow("marker-radius 65") << 380 << QVariant(65) << false;
    QTest::newRow("fps-min-plot above max") << 315 << QVariant(99) << true;
    QTest::newRow("max-recent-datasets 0") << 415 << QVariant(0) << true;
    QTest::newRow("max-recent-datasets 64") << 415 << QVariant(64) << true;
    QTest::newRow("max-recent-datasets 65") << 415 << QVariant(65) << false;
    QTest::newRow("max-recent-projects 33") << 416 << QVariant(33) << false;
    // Both ends belong to the range, so 0 and 65535 are accepted and -0.1 is refused.
    QTest::newRow("gap threshold 0") << 412 << QVariant(0.0) << true;
    QTest::newRow("gap threshold 65535") << 412 << QVariant(65535.0) << true;
    QTest::newRow("gap threshold negative") << 412 << QVariant(-0.1) << false;
    QTest::newRow("max-markers-per-table 33") << 339 << QVariant(33) << false;
    QTest::newRow("max-markers-per-table 0") << 339 << QVariant(0) << false;
    // The scale must be greater than zero. The next row shows that a value as small as 0.000001 is
    // still accepted.
    QTest::newRow("logo scale 0") << 347 << QVariant(0.0) << false;
    QTest::newRow("logo scale 0.000001") << 347 << QVariant(0.000001) << true;
    QTest::newRow("composition mode beyond 34") << 349 << QVariant("ClearDestination") << false;
    QTest::newRow("composition mode any case") << 349 << QVariant("sourceover") << true;
    // The default is the short "A4", but the longer page size name that Qt uses is understood as
    // well, here in lower case.
    QTest::newRow("page size by Qt name") << 346 << QVariant("letter / ansi a") << true;
    // An empty text is a valid format and must not be mistaken for a missing value.
    QTest::newRow("axis-src-fmt empty") << 314 << QVariant(QString()) << true;
    // "unknown" is the text of an encoding outside the enumeration. Since the node refuses it,
    // writing such an encoding fails instead of being stored.
    QTest::newRow("load-text-enc unknown") << 230 << QVariant("unknown") << false;
    QTest::newRow("load-text-enc ansi") << 230 << QVariant("ansi") << true;
    QTest::newRow("load-date-fmt DMY") << 231 << QVariant("DMY") << true;
    // An enumeration option takes keywords. A plain integer is refused, even a small one that
    // could pass for the number of an enumerator.
    QTest::newRow("load-date-fmt int") << 231 << QVariant(3) << false;
    QTest::newRow("load-timestamp-fmt iso8601") << 232 << QVariant("iso8601") << true;
    QTest::newRow("load-timestamp-fmt error") << 232 << QVariant("error") << false;
}

void TestSettingsTree::limitsRefuseValuesOutside()
{
    QFETCH(int, id);
    QFETCH(QVariant, value);
    QFETCH(bool, accepted);

    ProjectNode *node = m_settings->findNode(id, true);
    QVERIFY(node);
    // Kept to show that a refused value changes nothing: the node must neither take it over nor
    // move to the nearest limit.
    const QVariant before = node->value();
    // For accepted values just the return value is compared, because the node may store another
    // spelling than it was given, for example "ANSI" for "ansi".
    QCOMPARE(node->setValue(value), accepted);
    if (!accepted)
        QCOMPARE(node->value(), before);
}

void TestSettingsTree::enumerationOptionsTakeKeywordsInAnyCase()
{
    ProjectNode *node = m_settings->findNode(230, true);
    QVERIFY(node);
    QVERIFY(node->setValue(QVariant(QStringLiteral("aNsI"))));
    // The node stores the spelling from its keyword list, not the one that was passed in. Code
    // that compares stored values can therefore rely on one spelling.
    QCOMPARE(node->value(), QVariant(QStringLiteral("ANSI")));
    // The syntax text lists the keywords in a fixed order, joined by vertical bars. "unknown" is
    // not among them.
    QCOMPARE(node->valueSyntax(), QStringLiteral("ASCII|ANSI|UTF8"));
    QCOMPARE(node->typeName(), QStringLiteral("enum"));

    ProjectNode *timestamp = m_settings->findNode(241, true);
    QVERIFY(timestamp);
    // The timestamp option is checked as a second, longer list. "error", which
    // limitsRefuseValuesOutside() expects to be refused for 232, does not appear in it either.
    QCOMPARE(timestamp->valueSyntax(),
             QStringLiteral("Auto|DateTime2Column|DateTime1Column|TimeDate1Column|AbsoluteMs|"
                            "RelativeMs|AbsoluteSec|RelativeSec|ISO8601"));
}

void TestSettingsTree::focusedHandlePositionFollowsItsSource_data()
{
    // Four independent pairs, in each of which the target id is the source id plus 2. The key of
    // the target is included to make sure that the id still belongs to a focused handle position.
    QTest::addColumn<int>("source");
    QTest::addColumn<int>("target");
    QTest::addColumn<QString>("targetKey");
    QTest::newRow("358 -> 360") << 358 << 360 << "marker-handle-default-pos-focused";
    QTest::newRow("359 -> 361") << 359 << 361 << "marker-handle-alt-pos-focused";
    QTest::newRow("362 -> 364") << 362 << 364 << "marker-handle-default-pos-focus-selected";
    QTest::newRow("363 -> 365") << 363 << 365 << "marker-handle-pos-focus-selected";
}

void TestSettingsTree::focusedHandlePositionFollowsItsSource()
{
    QFETCH(int, source);
    QFETCH(int, target);
    QFETCH(QString, targetKey);

    ProjectNode *sourceNode = m_settings->findNode(source, true);
    ProjectNode *targetNode = m_settings->findNode(target, true);
    // Both lookups are checked at once, since either pointer is dereferenced in the lines below.
    QVERIFY(sourceNode && targetNode);
    QCOMPARE(targetNode->key(), targetKey);
    // The follower is read-only and the source is not: the position is meant to be chosen at the
    // source.
    QVERIFY(targetNode->isReadOnly());
    QVERIFY(!sourceNode->isReadOnly());
    // The two agree in a new tree before anything has changed, so their defaults have to match.
    QCOMPARE(targetNode->value(), sourceNode->value());

    // The keyword is given in capitals, and the follower must end up with the spelling
    // "BottomBelowAxis". The follower is compared right after the call, with no event loop in
    // between, so the update has to happen within setValue().
    QVERIFY(sourceNode->setValue(QVariant("BOTTOMBELOWAXIS")));
    QCOMPARE(targetNode->value().toString(), QStringLiteral("BottomBelowAxis"));
    // A second change shows that the link stays in place after its first use.
    QVERIFY(sourceNode->setValue(QVariant("off")));
    QCOMPARE(targetNode->value().toString(), QStringLiteral("Off"));

    // The follower does not lead: changing it leaves the source alone.
    QVERIFY(targetNode->setValue(QVariant("top")));
    // The write to the follower above succeeded although the node is read-only. The flag thus does
    // not stop setValue(), but the change must not travel back to the source.
    QCOMPARE(sourceNode->value().toString(), QStringLiteral("Off"));
}

void TestSettingsTree::followerSlotIgnoresOtherNodes()
{
    ProjectNode *source = m_settings->findNode(358, true);
    ProjectNode *target = m_settings->findNode(360, true);
    // Gives the follower a value of its own, which the two calls with foreign ids must leave
    // alone.
    QVERIFY(target->setValue(QVariant("top")));
    // The slot is called directly with the source node but with an id that is not a source. The id
    // alone has to decide: 227 is the load column separator, and 366 is not one of the four
    // sources either.
    m_settings->onNodeChanged(227, *source);
    m_settings->onNodeChanged(366, *source);
    QCOMPARE(target->value().toString(), QStringLiteral("Top"));
    // With the matching id, the same node is now copied to the follower and replaces "Top".
    m_settings->onNodeChanged(358, *source);
    QCOMPARE(target->value(), source->value());
}

void TestSettingsTree::selfTestOptionIsHiddenAndNeverStored()
{
    // Found by its id, which is the way to reach this node, because it has no key to look for.
    auto *node = qobject_cast<ProjectNodeItem *>(m_settings->findNode(281, true));
    QVERIFY(node);
    QCOMPARE(node->parent()->key(), QStringLiteral("behaviour"));
    // The key is empty but the command-line name is not, so the option can be named on the command
    // line while the tree has no key for it. groupChildrenInOrder() expects the same empty key at
    // this option's place in "behaviour".
    QVERIFY(node->key().isEmpty());
    QCOMPARE(node->argument().longName, QStringLiteral("enable-test-gui"));
    QCOMPARE(node->name(), QStringLiteral("Enable Self Test GUI"));
    QCOMPARE(node->shortDescription(), QStringLiteral("Enable the self test GUI"));
    QCOMPARE(node->longDescription(), QStringLiteral("Enable the self test GUI"));
    QVERIFY(node->isHiddenOption());
    // Hidden and restart are separate flags. This option carries both, and
    // restartAndMultiLineFlags() includes it in its list too.
    QVERIFY(node->requiresRestart());
    QCOMPARE(node->value(), QVariant(false));
}

void TestSettingsTree::everyOptionIdExistsOnce()
{
    // The option ids form three blocks with gaps between them. A new option has to be added to a
    // range here, and the expected total below has to grow with it.
    QList<int> ids;
    for (int id = 224; id <= 268; ++id)
        ids.append(id);
    for (int id = 270; id <= 394; ++id) {
        if (id != 355 && id != 356) // no option carries these
            ids.append(id);
    }
    for (int id = 410; id <= 416; ++id)
        ids.append(id);
    // Checks the ranges themselves: 224 to 268 gives 45 ids, 270 to 394 without two gives 123, and
    // 410 to 416 gives 7, together 175. A mistyped limit is noticed here before the tree is
    // searched.
    QCOMPARE(ids.size(), 175);
    QVERIFY(!m_settings->findNode(355, true));
    QVERIFY(!m_settings->findNode(356, true));
    // qAsConst() keeps the range-based loop from detaching, and so copying, the shared list.
    for (int id : qAsConst(ids)) {
        // The list starts empty for each id, so its size counts the matches of that id alone: 0
        // means missing, 2 means used twice.
        QList<ProjectNode *> found;
        m_settings->findNodes(id, true, found);
        // The message names the id, which a plain QVERIFY in a loop would not show.
        QVERIFY2(found.size() == 1, qPrintable(QString::number(id)));
        // The groups use ids from the same number space, so a hit could also be a group; this
        // rules it out.
        QVERIFY(!found.first()->isGroup());
        QVERIFY(!found.first()->isOverridden());
    }
}

void TestSettingsTree::restartAndMultiLineFlags()
{
    // Covers the display formats and the self test option. The lookup is dereferenced without a
    // check, so the ids in both lists must exist in the tree.
    for (int id : {296, 297, 301, 302, 303, 304, 305, 306, 307, 308, 309, 310, 281})
        QVERIFY2(m_settings->findNode(id, true)->requiresRestart(),
                 qPrintable(QString::number(id)));
    // Formats that look alike can differ in this flag: 308, the data source format, needs a
    // restart, while 314, the axis source format, and 298, the data window timestamp, do not.
    for (int id : {298, 299, 300, 311, 312, 313, 314, 227, 287})
        QVERIFY2(!m_settings->findNode(id, true)->requiresRestart(),
                 qPrintable(QString::number(id)));

    // isMultiLine() is asked of ProjectNodeString, so the node has to be of that class; otherwise
    // the cast gives null and the next line fails the test.
    auto *multiLine = dynamic_cast<ProjectNodeString *>(m_settings->findNode(296, true));
    QVERIFY(multiLine);
    QVERIFY(multiLine->isMultiLine());
    // Comparing with a filled optional also fails when there is no hint at all. The value is 2,
    // and the default text checked next has two lines.
    QCOMPARE(multiLine->multiLineEditorHint(), std::optional<int>(2));
    QCOMPARE(multiLine->value().toString(), QStringLiteral("HH:mm:ss.zzz\nyyyy-MMM-dd"));
    // The neighbouring id 297 is a string node too, but with a single line, so the class alone
    // does not make a node multi-line.
    auto *singleLine = dynamic_cast<ProjectNodeString *>(m_settings->findNode(297, true));
    QVERIFY(singleLine);
    QVERIFY(!singleLine->isMultiLine());
    // The long description is checked in two places, its beginning and the heading of the date
    // expressions, and not as a whole. Its other parts can be reworded without touching this test.
    QVERIFY(multiLine->longDescription().startsWith(
            QStringLiteral("This is the text format for multiline full (date and time) "
                           "timestamps.")));
    QVERIFY(multiLine->longDescription().contains(
            QStringLiteral("\n\n These expressions may be used for the date:\n")));
}

// The resulting program takes a function and a row as an argument, for example
// options:load-text-enc, to run a single case.
QTEST_GUILESS_MAIN(TestSettingsTree)

#include "tst_settingstree.moc"
