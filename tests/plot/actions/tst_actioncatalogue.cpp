// The main window's command catalogue as the menus leave it: every command once under its
// identifier with its text, default key sequence, shortcut context and check box, the set-up the
// catalogue gives some of them, and the factories whose identifier follows from an argument.

#include "common/temporaryprogramfolder.h"

#include "base/app/widgets/action.h"
#include "base/util/exception.h"
#include "plot/actions/actionsetplottablesettingwithdialogint.h"
#include "plot/app/widgets/guiappcontext.h"
#include "plot/mainwindow/mainwindow.h"

#include <QIcon>
#include <QKeySequence>
#include <QtTest>

#include <memory>
#include <set>
#include <vector>

using Zv::Base::App::Action;

namespace {

// Unscoped on purpose of use: the table below can write the bare words. Window and Widget stand
// for Qt's window and widget shortcut contexts, as the comparison in
// everyCommandOnceWithItsLooks() shows.
enum Context { Window, Widget };
enum Check { Plain, Checkable };
enum Kind { Command, Separator };

// Filled by brace initialisation in expectedEntries(), so the order of the fields must match the
// order of the values there. The integer and the enums would otherwise be mixed up or fail to
// compile.
struct ExpectedEntry
{
    int id;
    // Contains the ampersand that marks the mnemonic letter, so moving it to another letter counts
    // as a change of the text.
    QString text;
    // Written as QKeySequence reads it. An empty string stands for a command without a default key
    // and compares equal to an empty sequence.
    QString key;
    Context context;
    Check check;
    Kind kind;
};

// Every command of the menus, in identifier order. 5198 and 5199 frame the self-test menu in the
// Help menu and exist only with it.
std::vector<ExpectedEntry> expectedEntries()
{
    std::vector<ExpectedEntry> list;
    // Takes plain literals so that each command fits on one line. All six arguments are required,
    // so every line states its context, check box and kind explicitly.
    const auto entry = [&list](int id, const char *text, const char *key, Context context,
                               Check check, Kind kind) {
        list.push_back({id, QString::fromUtf8(text), QString::fromUtf8(key), context, check, kind});
    };
    entry(5162, "&Load Dataset", "Ctrl+L", Window, Plain, Command);
    entry(5163, "Load Dataset &Custom...", "Ctrl+Shift+L", Window, Plain, Command);
    entry(5164, "&Save Project", "Ctrl+S", Window, Plain, Command);
    entry(5165, "&Save Project As...", "Ctrl+Shift+S", Window, Plain, Command);
    entry(5166, "&Open Project", "Ctrl+O", Window, Plain, Command);
    entry(5167, "Open &Project Custom...", "Ctrl+Shift+O", Window, Plain, Command);
    entry(5168, "&Close Project", "Ctrl+Shift+C", Window, Plain, Command);
    entry(5169, "&New Project", "Ctrl+N", Window, Plain, Command);
    entry(5170, "&Project View", "Ctrl+Alt+Shift+P", Window, Checkable, Command);
    entry(5171, "&Normalize File Header", "", Window, Plain, Command);
    entry(5172, "&Create Project Report...", "Ctrl+P", Window, Plain, Command);
    entry(5173, "&Import Settings...", "", Window, Plain, Command);
    entry(5174, "&Export Settings...", "", Window, Plain, Command);
    entry(5175, "&Settings...", "", Window, Plain, Command);
    entry(5176, "Configure &Shortcuts and Toolbars...", "", Window, Plain, Command);
    // Separators have identifiers of their own but neither text nor key, and their kind is what
    // the test compares with isSeparator().
    entry(5177, "", "", Window, Plain, Separator);
    entry(5178, "", "", Window, Plain, Separator);
    entry(5179, "", "", Window, Plain, Separator);
    entry(5180, "", "", Window, Plain, Separator);
    entry(5181, "", "", Window, Plain, Separator);
    entry(5182, "", "", Window, Plain, Separator);
    // The numbers 5183 to 5185 are left out, so noOtherIdentifierInTheCatalogueRange() fails if
    // something is registered under one of them. The same goes for each further gap in this list.
    entry(5186, "", "", Window, Plain, Separator);
    entry(5187, "", "", Window, Plain, Separator);
    entry(5188, "", "", Window, Plain, Separator);
    entry(5189, "", "", Window, Plain, Separator);
    entry(5190, "", "", Window, Plain, Separator);
    entry(5191, "", "", Window, Plain, Separator);
    entry(5198, "", "", Window, Plain, Separator);
    entry(5199, "", "", Window, Plain, Separator);
    entry(5200, "New &Data View", "Ctrl+V", Window, Plain, Command);
    entry(5201, "New Tag &Error View", "Ctrl+E", Window, Plain, Command);
    entry(5202, "Show Data&sets Window", "Ctrl+F5", Window, Checkable, Command);
    entry(5203, "Show &Tags Window", "Ctrl+F6", Window, Checkable, Command);
    entry(5204, "Show &Data Window", "Ctrl+F8", Window, Checkable, Command);
    entry(5205, "Show &View Window", "Ctrl+F7", Window, Checkable, Command);
    entry(5206, "Show &Plots Window", "Ctrl+F9", Window, Checkable, Command);
    entry(5207, "Show &Axes Window", "Ctrl+F10", Window, Checkable, Command);
    entry(5208, "Show &Markers Window", "Ctrl+F11", Window, Checkable, Command);
    entry(5209, "Show &Statistics Window", "Ctrl+F12", Window, Checkable, Command);
    entry(5210, "Hide Other Windows", "Ctrl+Alt+F5", Window, Plain, Command);
    entry(5211, "Show All Windows", "Ctrl+Alt+F6", Window, Plain, Command);
    entry(5212, "Focus Next Window", "Ctrl+Tab", Window, Checkable, Command);
    entry(5213, "Focus Data&sets", "F5", Window, Checkable, Command);
    entry(5214, "Focus &Tags", "F6", Window, Checkable, Command);
    entry(5215, "Focus &Data", "F7", Window, Checkable, Command);
    entry(5216, "Focus &View", "F8", Window, Checkable, Command);
    entry(5217, "Focus &Plots", "F9", Window, Checkable, Command);
    entry(5218, "Focus &Axes", "F10", Window, Checkable, Command);
    entry(5219, "Focus &Markers", "F11", Window, Checkable, Command);
    entry(5220, "Focus &Statistics", "F12", Window, Checkable, Command);
    entry(5221, "Pan &Left", "Alt+Left", Window, Plain, Command);
    entry(5222, "Pan &Right", "Alt+Right", Window, Plain, Command);
    entry(5223, "Pan &Up", "Alt+Up", Window, Plain, Command);
    entry(5224, "Pan &Down", "Alt+Down", Window, Plain, Command);
    entry(5225, "Zoom In &Horizontal", "Ctrl+Right", Window, Plain, Command);
    entry(5226, "Zoom Out H&orizontal", "Ctrl+Left", Window, Plain, Command);
    entry(5227, "Zoom In &Vertical", "Ctrl+Up", Window, Plain, Command);
    entry(5228, "Zoom Out V&ertical", "Ctrl+Down", Window, Plain, Command);
    entry(5229, "Select &All Axes", "Ctrl+/", Window, Plain, Command);
    entry(5230, "Select all &Horizontal Axes", "Ctrl+,", Window, Plain, Command);
    entry(5231, "Select all &Vertical Axes", "Ctrl+.", Window, Plain, Command);
    entry(5232, "Deselect &All Axes", "Ctrl+Shift+/", Window, Plain, Command);
    entry(5233, "Deselect all &Horizontal Axes", "Ctrl+Shift+,", Window, Plain, Command);
    entry(5234, "Deselect all &Vertical Axes", "Ctrl+Shift+.", Window, Plain, Command);
    entry(5235, "Enable Mouse &Single Marker", "", Window, Checkable, Command);
    entry(5236, "Enable Mouse &Multi Marker", "", Window, Checkable, Command);
    entry(5237, "Enable Mouse &Near Marker", "", Window, Checkable, Command);
    entry(5238, "Show &Legend", "", Window, Checkable, Command);
    entry(5239, "&Reset Range/Zoom", "Ctrl+R", Window, Plain, Command);
    entry(5240, "&Reset Range/Zoom to Best Fit", "Ctrl+Shift+R", Window, Plain, Command);
    entry(5241, "&Set Range", "Ctrl+Alt+R", Window, Plain, Command);
    entry(5242, "&Move Plot", "Ctrl+M", Window, Plain, Command);
    entry(5243, "&Duplicate Plot", "", Window, Plain, Command);
    entry(5244, "&Filter...", "Ctrl+Alt+F", Window, Plain, Command);
    entry(5246, "&Hide Axes", "", Window, Plain, Command);
    entry(5247, "&Show Axes", "", Window, Plain, Command);
    entry(5248, "Hide &Other Axes", "", Window, Plain, Command);
    entry(5249, "Show &All Axes", "", Window, Plain, Command);
    entry(5250, "Show O&ther Axes", "", Window, Plain, Command);
    entry(5251, "Hide A&ll Axes", "", Window, Plain, Command);
    entry(5252, "&Assign Data Source to Axis", "", Window, Plain, Command);
    // Several commands share the key Del. Qt treats the same key on several active window-wide
    // shortcuts as ambiguous, so these use the widget context, where the key counts only while the
    // widget they belong to has the focus.
    entry(5253, "&Unassign Data Source from Axis", "Del", Widget, Plain, Command);
    entry(5254, "&Move Source to Axes", "", Window, Plain, Command);
    entry(5255, "&Duplicate Source to Axes", "", Window, Plain, Command);
    entry(5256, "&Add Axis", "", Window, Plain, Command);
    entry(5257, "&Remove Axis", "Del", Widget, Plain, Command);
    entry(5258, "&Add Group", "", Window, Plain, Command);
    entry(5259, "&Remove Group", "Del", Widget, Plain, Command);
    entry(5260, "&Assign Axis to Group", "", Window, Plain, Command);
    entry(5261, "&Unassign Axis from Group", "Del", Widget, Plain, Command);
    // This command and the next come from one factory with a yes-or-no argument;
    // computedIdentifiers() checks which argument leads to which number.
    entry(5262, "&Align Markers and Equalize Range", "Ctrl+A", Window, Plain, Command);
    entry(5263, "Align Markers but &Keep Range", "Ctrl+Alt+A", Window, Plain, Command);
    entry(5264, "&Move Markers to Marker", "Ctrl+Shift+A", Window, Plain, Command);
    entry(5265, "Set &Plot Color", "", Window, Plain, Command);
    entry(5266, "Reset Plot &Color", "", Window, Plain, Command);
    entry(5267, "Set &Axis Color", "", Window, Plain, Command);
    entry(5268, "Reset Axis &Color", "", Window, Plain, Command);
    entry(5269, "Set &Grid Color", "", Window, Plain, Command);
    entry(5270, "Reset Grid &Color", "", Window, Plain, Command);
    entry(5271, "Set &Background Color", "", Window, Plain, Command);
    entry(5272, "Reset &Background Color", "", Window, Plain, Command);
    entry(5273, "Reset All Colors", "", Window, Plain, Command);
    entry(5274, "&Show when Selected", "", Window, Plain, Command);
    entry(5275, "Show &Always", "", Window, Plain, Command);
    entry(5276, "Show &Never", "", Window, Plain, Command);
    entry(5277, "&Unload Dataset", "Del", Widget, Plain, Command);
    entry(5278, "&Abort Load", "", Window, Plain, Command);
    entry(5279, "&Clear Tag Errors", "", Window, Plain, Command);
    entry(5280, "Set &Name", "", Window, Plain, Command);
    entry(5281, "Add &Line Marker at Mouse Pos", "M", Window, Plain, Command);
    entry(5282, "Add &Point Marker at Mouse Pos", "Shift+M", Window, Plain, Command);
    entry(5283, "Add &Line Marker at Begin", "", Window, Plain, Command);
    entry(5285, "Add &Line Marker at End", "", Window, Plain, Command);
    entry(5287, "Add &Line Marker at Center", "Ctrl+Shift+M", Window, Plain, Command);
    entry(5289, "&Delete Marker", "Del", Widget, Plain, Command);
    entry(5290, "Delete &Other Markers", "", Window, Plain, Command);
    entry(5291, "&Delete Marker Items", "Del", Widget, Plain, Command);
    // Has the widget context although it has no key, unlike "Delete &Other Markers" above with the
    // window context. The context is compared for entries without a key as well.
    entry(5292, "Delete &Other Marker Items", "", Widget, Plain, Command);
    entry(5293, "&Zoom to Markers", "Ctrl+Alt+Z", Window, Plain, Command);
    entry(5294, "&Center on Marker", "Ctrl+Alt+C", Window, Plain, Command);
    entry(5295, "&Add Statistic", "", Window, Plain, Command);
    entry(5296, "&Remove Statistic", "Del", Widget, Plain, Command);
    entry(5297, "&Empty Plot on New Y", "", Window, Plain, Command);
    entry(5298, "&Empty Plot on New X", "", Window, Plain, Command);
    entry(5299, "&Empty Plot on New X/Y", "", Window, Plain, Command);
    entry(5300, "&Empty Scatter Plot on New X/Y", "", Window, Plain, Command);
    entry(5301, "&Remove Plot", "Del", Widget, Plain, Command);
    entry(5302, "&Hide Plot", "", Window, Plain, Command);
    entry(5303, "&Show Plot", "", Window, Plain, Command);
    entry(5304, "&Toggle Plot Visibility", "Ctrl+T", Window, Plain, Command);
    entry(5305, "&Unhighlight Plot", "", Window, Plain, Command);
    entry(5306, "&Toggle Plot Highlight", "Ctrl+H", Window, Plain, Command);
    entry(5307, "Highlight Plot &Fill", "", Window, Plain, Command);
    entry(5308, "Highlight Plot &Line", "", Window, Plain, Command);
    entry(5309, "Highlight Plot &Samples", "", Window, Plain, Command);
    entry(5310, "Set Fill Highlight Transparency", "", Window, Plain, Command);
    // This command and the next ask for a number; their limits are checked in
    // highlightCommandsAskWithinTheSettingsLimits().
    entry(5311, "Set Line Highlight Width", "", Window, Plain, Command);
    entry(5312, "Plot on &Matching Axes", "", Window, Plain, Command);
    entry(5313, "Scatter Plot on &Matching Axes", "", Window, Plain, Command);
    entry(5314, "Plot on &Selected Y Axes", "", Window, Plain, Command);
    entry(5315, "Plot on &Selected X Axes", "", Window, Plain, Command);
    entry(5316, "Plot on &Selected X and Y Axes", "", Window, Plain, Command);
    entry(5317, "Scatter Plot on &Selected Axes", "", Window, Plain, Command);
    entry(5318, "Plot on &Multiple New Y Axes", "", Window, Plain, Command);
    entry(5319, "Plot on &Multiple New X Axes", "", Window, Plain, Command);
    entry(5320, "Plot on &Multiple New X and New Y Axes", "", Window, Plain, Command);
    entry(5321, "Plot on &Single New Y Axis", "", Window, Plain, Command);
    entry(5322, "Plot on &Single New X Axis", "", Window, Plain, Command);
    entry(5323, "Plot on a &Single New X and Y Axis", "", Window, Plain, Command);
    // These three come from one factory, whose argument counts against the identifiers: 0 gives
    // 5330, 1 gives 5329 and 2 gives 5328.
    entry(5328, "Auto", "", Window, Checkable, Command);
    entry(5329, "Always Show", "", Window, Checkable, Command);
    entry(5330, "Never Show", "", Window, Checkable, Command);
    entry(5331, "Export &Selected Datasets", "", Window, Plain, Command);
    entry(5332, "Export &All", "", Window, Plain, Command);
    entry(5333, "Export &Plots between Markers", "", Window, Plain, Command);
    entry(5334, "Export &All Tags between Markers", "", Window, Plain, Command);
    entry(5335, "Export &Selected Plots between Markers", "", Window, Plain, Command);
    entry(5336, "Export &All Tags of Selected Datasets between Markers", "", Window, Plain,
          Command);
    entry(5337, "Export &Selected Data", "", Window, Plain, Command);
    entry(5338, "Add Dy/Dx &Rectangle", "", Window, Plain, Command);
    entry(5339, "Add Dy/Dx &Line", "", Window, Plain, Command);
    entry(5340, "Add D&y Line", "", Window, Plain, Command);
    entry(5341, "Add D&x Line", "", Window, Plain, Command);
    entry(5342, "Add Note", "", Window, Plain, Command);
    entry(5343, "Edit Note", "", Window, Plain, Command);
    // A command without text or key, not a separator. It therefore still takes part in the check
    // that commands are disabled without a data view.
    entry(5344, "", "", Window, Plain, Command);
    entry(5345, "Maximize Update Rate Mode", "Ctrl+Alt+U", Window, Checkable, Command);
    entry(5346, "Edit Project &Info...", "Ctrl+I", Window, Plain, Command);
    entry(5347, "Set Marker &Pos", "Ctrl+Alt+M", Window, Plain, Command);
    entry(5348, "&Lock Axes", "Ctrl+[", Window, Plain, Command);
    entry(5349, "&Unlock Axes", "Ctrl+]", Window, Plain, Command);
    // Five entries with the same text and key. The widget context keeps them apart when the key is
    // pressed, and the identifier is the only thing that tells their rows apart in the test
    // output.
    entry(5350, "&Copy", "Ctrl+C", Widget, Plain, Command);
    entry(5351, "&Copy", "Ctrl+C", Widget, Plain, Command);
    entry(5352, "&Copy", "Ctrl+C", Widget, Plain, Command);
    entry(5353, "&Copy", "Ctrl+C", Widget, Plain, Command);
    entry(5354, "&Copy", "Ctrl+C", Widget, Plain, Command);
    return list;
}

// The factories whose identifier is computed, reachable from the test.
class CatalogueWindow : public Zv::Plot::MainWindow
{
public:
    using MainWindow::createActionAlignMarkers;
    using MainWindow::createActionShowDataPoints;
    using MainWindow::MainWindow;
};

// The GUI program's context and main window over a settings file in a temporary folder.
class CatalogueProgram
{
public:
    // The folders have to be known before init(), and the context has to be initialised before the
    // window is built on it. If init() fails, window stays null and started stays false, which
    // initTestCase() turns into a failure before any test touches the window.
    CatalogueProgram()
    {
        m_context.setProgramFolders(m_folder.programFolders());
        m_context.init(m_folder.argv.argc(), m_folder.argv.argv());
        if (!m_context.isInitialized())
            return;
        window = std::make_unique<CatalogueWindow>(m_context);
        // As a user meets it: the start-up is over (no project can be opened before).
        started = QTest::qWaitFor(
                [this] { return window->isInitialized() && window->isStartupComplete(); }, 10000);
    }
    // The window was built on the context and must go first. Left to the automatic order it would
    // go last, since it is declared before the context, so it is reset by hand ahead of deinit().
    ~CatalogueProgram()
    {
        window.reset();
        m_context.deinit(0);
    }

    // Null if the context could not be initialised, so check started before using it.
    std::unique_ptr<CatalogueWindow> window;
    bool started = false;

private:
    // Declared before the context so that it is destroyed after it: the folder stays in place for
    // as long as the context exists.
    TestCommon::TemporaryProgramFolder m_folder;
    Zv::Plot::GUIAppContext m_context;
};

} // namespace

// Lets the three enums be used as column types in the test data. The macro specialises a Qt
// template and must stand at global scope, outside the unnamed namespace in which the enums are
// declared.
Q_DECLARE_METATYPE(Context)
Q_DECLARE_METATYPE(Check)
Q_DECLARE_METATYPE(Kind)

class TestActionCatalogue : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void everyCommandOnceWithItsLooks_data();
    void everyCommandOnceWithItsLooks();
    void noOtherIdentifierInTheCatalogueRange();
    void catalogueSetUpOfItsOwn_data();
    void catalogueSetUpOfItsOwn();
    void everyCommandIconIsAPicture();
    void highlightCommandsAskWithinTheSettingsLimits();
    void computedIdentifiers_data();
    void computedIdentifiers();
    void aSecondCreationOfAnIdentifierIsRefused();

private:
    // One program serves all tests, as starting it is the slow part. A test that changes the
    // catalogue has to leave it complete for those after it, and Qt runs the slots in the order in
    // which they are declared.
    std::unique_ptr<CatalogueProgram> m_program;
};

// If this check fails, Qt Test runs none of the test functions, so they may use the window without
// checking it again.
void TestActionCatalogue::initTestCase()
{
    m_program = std::make_unique<CatalogueProgram>();
    QVERIFY(m_program->started);
}

// Ends the program while the test run is still in progress, through the destructor that takes the
// window down before the context.
void TestActionCatalogue::cleanupTestCase()
{
    m_program.reset();
}

// Turns the table into one row for each command: 176 entries less the two separators of the
// self-test menu give 174 rows.
void TestActionCatalogue::everyCommandOnceWithItsLooks_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("key");
    QTest::addColumn<Context>("context");
    QTest::addColumn<Check>("check");
    QTest::addColumn<Kind>("kind");
    const std::vector<ExpectedEntry> entries = expectedEntries();
    // Catches a line lost or added by accident in the table. The number has to be changed together
    // with the table.
    QCOMPARE(entries.size(), size_t(176));
    for (const ExpectedEntry &entry : entries) {
        if (entry.id == 5198 || entry.id == 5199)
            continue;
        // The identifier leads the row name because texts repeat, as with "&Copy", or are empty,
        // as with separators.
        QTest::addRow("%d %s", entry.id, qPrintable(entry.text))
                << entry.id << entry.text << entry.key << entry.context << entry.check
                << entry.kind;
    }
}

// Only reads the shared window and changes nothing, so the rows do not depend on each other.
void TestActionCatalogue::everyCommandOnceWithItsLooks()
{
    QFETCH(int, id);
    QFETCH(QString, text);
    QFETCH(QString, key);
    QFETCH(Context, context);
    QFETCH(Check, check);
    QFETCH(Kind, kind);
    Action *action = m_program->window->findAction(id);
    // Stops here when the identifier is not registered, before the null pointer would be used.
    QVERIFY(action);
    // Text, key and check box are in place only after the deferred set-up, so comparing them
    // earlier could see an unfinished command.
    QTRY_VERIFY(action->isInitialized());
    QCOMPARE(action->id(), id);
    // The qualified call reads what the QAction itself holds, whatever Action may offer under the
    // same name.
    QCOMPARE(action->QAction::text(), text);
    QCOMPARE(action->shortcut(), QKeySequence(key));
    QCOMPARE(action->shortcutContext(),
             context == Widget ? Qt::WidgetShortcut : Qt::WindowShortcut);
    QCOMPARE(action->QAction::isCheckable(), check == Checkable);
    QCOMPARE(action->isSeparator(), kind == Separator);
    // Without a data view nothing can be done yet but opening a data view or a tag error view,
    // showing the project view, loading data files, writing header-normalised copies or the
    // settings, the project commands (the plain save too: the fresh project was never saved),
    // configuring shortcuts and toolbars, adding a plot group (which then does nothing), and
    // deleting all markers or marker items but the selected (none): the others work on the
    // current view or are placeholders that stay disabled.
    const bool alwaysEnabled = id == 5200 || id == 5201 || id == 5170 || id == 5162 || id == 5163
            || id == 5171 || id == 5174 || (id >= 5164 && id <= 5169) || id == 5173 || id == 5176
            || id == 5258 || id == 5290 || id == 5292
            || id == 5172 || id == 5175 || id == 5346; // report, settings, project info
    // Separators are left out, as nothing is said here about whether they count as enabled. The
    // comparison works in both directions: a command outside the list above that is enabled
    // without a data view fails too.
    if (kind == Command)
        QCOMPARE(action->isEnabled(), alwaysEnabled);
    // The window is the QObject parent and so deletes its commands when it is destroyed.
    QCOMPARE(action->parent(), static_cast<QObject *>(m_program->window.get()));
}

// The row-by-row test finds missing commands but not surplus ones. This one walks the whole range
// and compares the sets, so an unexpected identifier fails as well.
void TestActionCatalogue::noOtherIdentifierInTheCatalogueRange()
{
    std::set<int> expected;
    for (const ExpectedEntry &entry : expectedEntries())
        expected.insert(entry.id);
    // Without "enable-test-gui" the Help menu has no self-test menu and no separators around it.
    expected.erase(5198);
    expected.erase(5199);
    std::set<int> registered;
    // The range holds 5354 - 5162 + 1 = 193 numbers, of which 174 are in use and 19 must be free:
    // 5183 to 5185, 5192 to 5199, 5245, 5284, 5286, 5288 and 5324 to 5327.
    for (int id = 5162; id <= 5354; ++id) {
        if (m_program->window->findAction(id))
            registered.insert(id);
    }
    QCOMPARE(registered, expected);
    // A number entered twice in the table would merge in the set and go unnoticed in the
    // comparison above; the fixed count reveals it.
    QCOMPARE(int(registered.size()), 174);
}

// Covers status tips and icons, which the large table does not hold. An empty status tip means
// that the tip is not checked in that row, not that it must be empty.
void TestActionCatalogue::catalogueSetUpOfItsOwn_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("statusTip");
    QTest::addColumn<bool>("icon");
    QTest::newRow("Project View") << 5170 << "Toggles the project view" << false;
    QTest::newRow("Settings") << 5175 << "Opens the settings window" << true;
    QTest::newRow("Configure") << 5176 << "Configure shortcuts and toolbars" << true;
    QTest::newRow("Clear Tag Errors") << 5279 << "Clear the tag error list" << false;
    QTest::newRow("Project Info") << 5346 << "View and/or Edit the project information" << true;
    // The seven export commands, 5331 to 5337, differ only in the identifier here: each must have
    // an icon.
    for (int id = 5331; id <= 5337; ++id)
        QTest::addRow("export %d", id) << id << QString() << true;
    QTest::newRow("Lock Axes") << 5348 << QString() << true;
    QTest::newRow("Unlock Axes") << 5349 << QString() << true;
}

void TestActionCatalogue::catalogueSetUpOfItsOwn()
{
    QFETCH(int, id);
    QFETCH(QString, statusTip);
    QFETCH(bool, icon);
    Action *action = m_program->window->findAction(id);
    QVERIFY(action);
    QTRY_VERIFY(action->isInitialized());
    // A command that is not available yet adds why to its status tip.
    if (!statusTip.isEmpty())
        QVERIFY2(action->statusTip().startsWith(statusTip), qPrintable(action->statusTip()));
    // Compared both ways, so a row with false fails if the command has gained an icon.
    QCOMPARE(!action->QAction::icon().isNull(), icon);
    // Asks for a picture of 32 pixels, because an icon object alone does not prove that its image
    // was found.
    if (icon)
        QVERIFY(!action->QAction::icon().pixmap(32).isNull());
}

void TestActionCatalogue::everyCommandIconIsAPicture()
{
    // An icon made from a resource that is not there is not null: it only has no picture. Every
    // command of the window, the framework's too, shows one that is there.
    int withIcon = 0;
    // Searches the window's children at all depths by type and not by identifier, which is how
    // commands outside the catalogue's range are reached.
    for (Action *action : m_program->window->findChildren<Action *>()) {
        QTRY_VERIFY(action->isInitialized());
        const QIcon icon = action->QAction::icon();
        if (icon.isNull())
            continue;
        ++withIcon;
        // No available sizes means that no image stands behind the icon. The message names the
        // identifier and text, since the loop has no row name that would show which command
        // failed.
        QVERIFY2(!icon.availableSizes().isEmpty(),
                 qPrintable(QStringLiteral("%1 %2").arg(action->id()).arg(action->QAction::text())));
    }
    // Without a lower bound the loop would also pass if no command had an icon at all. It is a
    // minimum, so adding icons does not break the test.
    QVERIFY2(withIcon >= 30, qPrintable(QString::number(withIcon)));
    // The project and settings commands among them.
    for (const int id : {5164, 5165, 5168, 5169, 5173, 5174})
        QVERIFY2(!m_program->window->findAction(id)->QAction::icon().isNull(),
                 qPrintable(QString::number(id)));
}

// Checks the values the catalogue hands to two commands of the same class, which would be easy to
// swap: the setting, the prompt, and the default with its limits.
void TestActionCatalogue::highlightCommandsAskWithinTheSettingsLimits()
{
    using Zv::Plot::ActionSetPlottableSettingWithDialogInt;
    using Zv::Plot::Types::PlottableSettingId;
    // A dynamic_cast is used because the class has no meta-object of its own, so qobject_cast
    // could not tell it from its base. The result is null if the identifier is missing or belongs
    // to another class.
    auto *alpha = dynamic_cast<ActionSetPlottableSettingWithDialogInt *>(
            m_program->window->findAction(5310));
    auto *width = dynamic_cast<ActionSetPlottableSettingWithDialogInt *>(
            m_program->window->findAction(5311));
    QVERIFY(alpha && width);
    QVERIFY(alpha->settingId() == PlottableSettingId::FillAlpha);
    QCOMPARE(alpha->prompt(), QStringLiteral("Enter Transparency (alpha) Value"));
    // The order is default, minimum, maximum: the dialog starts at 50 and accepts 0 to 255.
    QCOMPARE(std::make_tuple(alpha->defaultValue, alpha->minimum, alpha->maximum),
             std::make_tuple(50, 0, 255));
    QVERIFY(width->settingId() == PlottableSettingId::LineWidth);
    QCOMPARE(width->prompt(), QStringLiteral("Enter Line Width"));
    // Starts at 3 and accepts 2 to 128, so a width of 1 cannot be entered for a highlight.
    QCOMPARE(std::make_tuple(width->defaultValue, width->minimum, width->maximum),
             std::make_tuple(3, 2, 128));
    // Both work on the selected plots of the current data view: there is none.
    QVERIFY(!alpha->isEnabled() && !width->isEnabled());
}

// In both factories a larger argument gives a smaller identifier: 5263 less the argument for
// aligning, so 1 gives 5262, and 5330 less the argument for the data points, so 2 gives 5328.
void TestActionCatalogue::computedIdentifiers_data()
{
    QTest::addColumn<QString>("factory");
    QTest::addColumn<int>("argument");
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("checkable");
    QTest::newRow("align, equalize") << "align" << 1 << 5262 << "&Align Markers and Equalize Range"
                                     << "Ctrl+A" << false;
    QTest::newRow("align, keep range") << "align" << 0 << 5263 << "Align Markers but &Keep Range"
                                       << "Ctrl+Alt+A" << false;
    QTest::newRow("data points 0") << "points" << 0 << 5330 << "Never Show"
                                   << "" << true;
    QTest::newRow("data points 1") << "points" << 1 << 5329 << "Always Show"
                                   << "" << true;
    QTest::newRow("data points 2") << "points" << 2 << 5328 << "Auto"
                                   << "" << true;
}

// Replaces the registered command by a freshly created one in each row. The old one has to be
// unregistered first, since creating a second command under a number in use throws, as the next
// test shows.
void TestActionCatalogue::computedIdentifiers()
{
    QFETCH(QString, factory);
    QFETCH(int, argument);
    QFETCH(int, id);
    QFETCH(QString, text);
    QFETCH(QString, key);
    QFETCH(bool, checkable);
    CatalogueWindow &window = *m_program->window;
    // The menus' command makes way for the new one, which then takes its place.
    window.unregisterAction(id);
    // The align factory takes a yes-or-no value, so the integer column is converted; the other
    // factory takes the number as it is.
    Zv::Base::App::MenuItemPtr item = factory == QLatin1String("align")
            ? window.createActionAlignMarkers(argument != 0)
            : window.createActionShowDataPoints(argument);
    QVERIFY(item);
    // Compared before registration because the item is moved into the window on the next line.
    // After that only the pointer returned by registerAction() may be used.
    QCOMPARE(item->id(), id);
    Action *action = window.registerAction(std::move(item));
    QVERIFY(action);
    // The commands take their texts in their deferred set-up.
    QTRY_VERIFY(action->isInitialized());
    QCOMPARE(action->QAction::text(), text);
    QCOMPARE(action->shortcut(), QKeySequence(key));
    QCOMPARE(action->QAction::isCheckable(), checkable);
    // Confirms that the new command is the one found under the number, which also leaves the
    // shared window complete for the test that follows.
    QCOMPARE(window.findAction(id), action);
}

// Argument 1 leads to 5330 - 1 = 5329, a number already in use. The exception has to come from the
// factory itself, before anything is handed to registerAction().
void TestActionCatalogue::aSecondCreationOfAnIdentifierIsRefused()
{
    CatalogueWindow &window = *m_program->window;
    Action *existing = window.findAction(5329);
    QVERIFY(existing);
    QVERIFY_EXCEPTION_THROWN(window.createActionShowDataPoints(1),
                             Zv::Base::Util::DuplicateIdException);
    // The same pointer as before shows that the refused attempt neither removed nor replaced the
    // registered command.
    QCOMPARE(window.findAction(5329), existing);
}

// Supplies main() with the QApplication that the main window needs. The moc file follows because
// the class with Q_OBJECT is defined in this source file.
QTEST_MAIN(TestActionCatalogue)
#include "tst_actioncatalogue.moc"
