// The commands that load data files and settings from the File menu: "&Load Dataset" and
// "Load Dataset &Custom..." with their dialogs, "&Normalize File Header", "&Export Settings...",
// and the recent-file base menu with its dataset and project entries. The dialogs are answered
// the way a user would, once they are shown.

#include "actionfixture.h"

#include "base/util/widgets/charedit.h"
#include "plot/actions/actionexportsettings.h"
#include "plot/actions/actionnormalizefileheader.h"
#include "plot/actions/actionopenfile.h"
#include "plot/actions/actionrecentfile.h"
#include "plot/actions/menurecentfiles.h"
#include "plot/data/system.h"
#include "plot/data/tagdataset.h"
#include "plot/data/tagdatasets.h"
#include "plot/data/tagerrormodel.h"
#include "plot/data/tagstorage.h"
#include "plot/dialogs/loadcsvconfigdialog.h"
#include "plot/dialogs/openfilesdialog.h"
#include "plot/project/projectmodel.h"
#include "plot/project/projectnode.h"
#include "plot/reader/csvreadersettings.h"
#include "plot/schema/settingsfile.h"
#include "plot/types/nodeids.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <algorithm>
#include <deque>
#include <functional>

#include <unistd.h>

using namespace Zv::Plot;
namespace Ids = Zv::Plot::Types::NodeIds;

namespace {

// Upper bound for the polling waits on a load. QTRY_VERIFY_WITH_TIMEOUT returns as soon as its
// condition holds, so a quick load does not pay for the long limit.
constexpr int commandLoadTimeoutMs = 20000;

// Finds a command by its number and casts it to its concrete class. The result is null both when
// the number is unknown and when the action has another class, so callers check it with QVERIFY
// before use.
template<typename Command>
Command *registeredCommand(const ProgramFixture &program, int id)
{
    return dynamic_cast<Command *>(program.window->findAction(id));
}

// Answers the modal dialogs that the command under test opens, in order: each step waits for a
// modal widget its function accepts (returns true after answering it).
class ModalScript : public QObject
{
public:
    using Step = std::function<bool(QWidget *)>;

    // A script must exist before the command is triggered: the trigger blocks inside the dialog's
    // own event loop, and only the timer, which keeps firing there, can answer the dialog.
    explicit ModalScript(std::initializer_list<Step> steps)
        : m_steps(steps)
    {
        connect(&m_timer, &QTimer::timeout, this, [this] {
            QWidget *modal = QApplication::activeModalWidget();
            // Between two dialogs there may be no modal widget for a while; the front step then
            // simply waits for a later tick.
            if (!modal || m_steps.empty())
                return;
            // The step is copied, so the function being run does not depend on its element in the
            // queue. It is removed only after it returned true; a step that returns false is
            // offered the modal widget again at the next tick.
            Step step = m_steps.front();
            if (step(modal)) {
                m_steps.pop_front();
                ++answered;
            }
        });
        m_timer.start(20);
    }

    // Counts the steps that accepted a dialog, so a test can tell how far a command got, even when
    // steps are left over.
    int answered = 0;
    bool done() const { return m_steps.empty(); }

private:
    // Steps leave from the front as they are answered, so an empty queue means that the whole
    // script was played.
    std::deque<Step> m_steps;
    QTimer m_timer;
};

// Picks files in an open-files dialog (an empty list cancels it); with vanish, the files are
// deleted after they were chosen, just before the dialog closes.
ModalScript::Step pickFiles(const QStringList &files, const QString &title, bool vanish = false)
{
    // Everything is captured by value, because the step runs long after pickFiles has returned.
    return [files, title, vanish](QWidget *modal) {
        auto *dialog = qobject_cast<OpenFilesDialog *>(modal);
        if (!dialog)
            return false;
        // A wrong title only logs a warning. The dialog is still answered, since leaving it open
        // would block the command under test.
        if (dialog->windowTitle() != title)
            qWarning("unexpected title: %s", qPrintable(dialog->windowTitle()));
        if (files.isEmpty()) {
            dialog->reject();
            return true;
        }
        QStringList quoted;
        // Several names go into one line, each in quotes: one.csv and two.txt become "one.csv"
        // "two.txt". Only the bare names are used, so all the files must lie in the folder of the
        // first one.
        for (const QString &file : files)
            quoted << QStringLiteral("\"%1\"").arg(QFileInfo(file).fileName());
        dialog->setDirectory(QFileInfo(files.first()).absolutePath());
        dialog->selectFile(quoted.join(QLatin1Char(' ')));
        // The removal comes after the selection and before the dialog closes, so the command
        // receives a path whose file is already gone.
        if (vanish) {
            for (const QString &file : files)
                QFile::remove(file);
        }
        // The names typed in, as by a user: the dialog's list may not know the folder yet, or
        // no longer the files.
        if (auto *edit = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")))
            edit->setText(quoted.join(QLatin1Char(' ')));
        // done() is called directly instead of accept(), because accept() of a Qt file dialog
        // checks that the chosen files exist and would stop at a vanished one.
        static_cast<QDialog *>(dialog)->done(QDialog::Accepted);
        return true;
    };
}

// Fills in the configuration through set, which may be empty, and then presses a button. The edits
// come before the click, so with ok false the dialog is cancelled with changed fields in it, and a
// test can show that they are dropped.
ModalScript::Step answerLoadDialog(std::function<void(LoadCSVConfigDialog &)> set, bool ok)
{
    return [set, ok](QWidget *modal) {
        auto *dialog = qobject_cast<LoadCSVConfigDialog *>(modal);
        if (!dialog)
            return false;
        if (set)
            set(*dialog);
        dialog->buttonBox()->button(ok ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel)->click();
        return true;
    };
}

// Closes any message box, remembering its text.
ModalScript::Step closeMessageBox(QStringList *texts)
{
    // Only the pointer is captured, so the list must outlive the script. Texts are appended in the
    // order in which the boxes appear, and several steps may share one list.
    return [texts](QWidget *modal) {
        auto *box = qobject_cast<QMessageBox *>(modal);
        if (!box)
            return false;
        texts->append(box->windowTitle() + QStringLiteral(": ") + box->text());
        box->done(QMessageBox::Ok);
        return true;
    };
}

// Replaces any earlier content, as WriteOnly truncates. The data is flushed when the local QFile
// closes on return, so the file is complete for whoever opens it next.
bool writeText(const QString &path, const QByteArray &text)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(text) == text.size();
}

TagDataSets &datasetsOf(const ProgramFixture &program)
{
    return program.window->system().tagStorage()->dataSets();
}

// Loads go on after the command has returned, so the tests poll this rather than reading the data
// at once.
bool idle(const ProgramFixture &program)
{
    return !program.window->system().isBusyProcessing();
}

// The semicolon separates columns and the comma is the decimal point, so the numbers come out
// right only with both settings in place: the rows hold A = 1.5, B = 2.25 and A = 3.5, B = -4.75.
const QByteArray semicolonFile = "$DateTime_YMD;A;B\n"
                                 "2024-05-06 08:00:00.000;1,5;2,25\n"
                                 "2024-05-06 08:00:01.000;3,5;-4,75\n";

// A recent-file menu made the way the program's concrete menus make theirs.

} // namespace

// Each test function, and each data row, gets a fresh program from init(), while the temporary
// folder is shared by the whole run. Files of different tests therefore need different names, or
// they would find each other's leftovers.
class TestLoadCommands : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void commandLooks_data();
    void commandLooks();
    void anyCancelChangesNothing_data();
    void anyCancelChangesNothing();
    void customLoadQueuesEachFileWithTheDialogSettings();
    void plainLoadUsesTheStoredSettings();
    void refusedAndVanishedFilesEachGiveAMessage();
    void normalizeWritesCopiesAndReportsFailures();
    void exportSettingsWritesTheGlobalGroup();
    void recentDatasetReloadsOrDoesNothing();
    void recentProjectIsHandedToTheProjectOpen();
    void recentDatasetWithTheProjectExtensionOpensAsAProject();

private:
    std::unique_ptr<ProgramFixture> m_program;
    // Prompts of the current program as "title: text", in order of arrival. A test that handles
    // several cases clears the list itself between them.
    QStringList m_prompts;
    // Belongs to the test object and not to the program, so its files outlive the restart of the
    // program between tests.
    QTemporaryDir m_data;
};

void TestLoadCommands::init()
{
    m_program = std::make_unique<ProgramFixture>();
    QVERIFY(m_program->started);
    m_prompts.clear();
    // The window is new in each init(), so the handler has to be set again each time. It records
    // the prompt and answers Ok, which is why the tests need no ModalScript step for prompts that
    // come this way.
    m_program->window->setPromptHandler([this](const MessagePrompt &prompt) {
        m_prompts << prompt.title + QStringLiteral(": ") + prompt.text;
        return int(QMessageBox::Ok);
    });
}

void TestLoadCommands::cleanup()
{
    // A load still running is allowed to end before the window and its data are destroyed.
    if (m_program)
        QTRY_VERIFY_WITH_TIMEOUT(idle(*m_program), commandLoadTimeoutMs);
    m_program.reset();
}

void TestLoadCommands::commandLooks_data()
{
    // The row values below are streamed in the order of these columns, and QFETCH finds them by
    // the same names.
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("icon");
    QTest::newRow("load") << 5162 << "&Load Dataset" << "Opens one or more dataset files"
                          << "Ctrl+L" << true;
    QTest::newRow("custom") << 5163 << "Load Dataset &Custom..."
                            << "Opens one or more dataset files with a specified configuration"
                            << "Ctrl+Shift+L" << true;
    QTest::newRow("normalize")
            << 5171 << "&Normalize File Header"
            << "Attempts to normalize a file header, fixing potential problems with separators"
            << "" << false;
    QTest::newRow("export settings") << 5174 << "&Export Settings..."
                                     << "Export all settings to a settings file." << "" << true;
}

void TestLoadCommands::commandLooks()
{
    QFETCH(int, id);
    QFETCH(QString, text);
    QFETCH(QString, status);
    QFETCH(QString, key);
    QFETCH(bool, icon);
    Zv::Base::App::Action *action = m_program->window->findAction(id);
    QVERIFY(action);
    // Initialization may finish only after events have been processed, so the texts and the icon
    // are read after this wait.
    QTRY_VERIFY(action->isInitialized());
    // The qualified call reads what QAction itself stores and shows in a menu, even if the derived
    // class has a function of the same name.
    QCOMPARE(action->QAction::text(), text);
    QCOMPARE(action->statusTip(), status);
    QCOMPARE(action->shortcut(), QKeySequence(key));
    // An icon of a missing resource is not null, but it has no picture.
    QCOMPARE(!action->QAction::icon().availableSizes().isEmpty(), icon);
    QVERIFY(action->isEnabled());
    QCOMPARE(action->parent(), m_program->window.get());
}

void TestLoadCommands::anyCancelChangesNothing_data()
{
    QTest::addColumn<int>("id");
    // Matters only for 5163, which asks for the configuration before the files. 5162 has no such
    // dialog, so its row carries false.
    QTest::addColumn<bool>("cancelConfiguration");
    QTest::newRow("load, file dialog cancelled") << 5162 << false;
    QTest::newRow("custom, configuration cancelled") << 5163 << true;
    QTest::newRow("custom, file dialog cancelled") << 5163 << false;
}

// Takes a snapshot of two load settings, runs the command with one of its dialogs cancelled, and
// then checks that no dataset, prompt or settings change came of it.
void TestLoadCommands::anyCancelChangesNothing()
{
    QFETCH(int, id);
    QFETCH(bool, cancelConfiguration);
    const QString file = m_data.filePath("cancel.csv");
    QVERIFY(writeText(file, semicolonFile));
    int fileDialogs = 0;
    // Rejects the file dialog and counts it. Other modal widgets are refused, so in the custom
    // case the count shows whether the file dialog appeared at all.
    const auto countFileDialog = [&fileDialogs](QWidget *modal) {
        if (!qobject_cast<OpenFilesDialog *>(modal))
            return false;
        ++fileDialogs;
        qobject_cast<QDialog *>(modal)->reject();
        return true;
    };
    std::unique_ptr<ModalScript> script;
    if (id == 5162) {
        script.reset(new ModalScript({countFileDialog}));
    } else {
        script.reset(new ModalScript(
                {answerLoadDialog(
                         [](LoadCSVConfigDialog &dialog) {
                             // The separator is changed even when the dialog is then cancelled; if
                             // it leaked into the stored settings, the comparison at the end would
                             // see it.
                             dialog.columnSeparatorEdit()->setText(QStringLiteral("';'"));
                             // The ticked rows become new defaults when the dialog is accepted.
                             // With none ticked, the row that accepts the configuration and
                             // cancels the files must leave the settings alone too.
                             for (QCheckBox *box : dialog.saveBoxes())
                                 box->setChecked(false); // nothing ticked
                         },
                         !cancelConfiguration),
                 countFileDialog}));
    }
    // Two characters stand for the settings: the separator and then 1 or 0 for automatic
    // detection, for example ",1". The lambda runs at once, before the command is triggered.
    const QByteArray before = [this] {
        QByteArray text;
        char c = 0;
        SettingsFile settings(*m_program->window->projectModel().rootNode());
        settings.getValue<char>(Ids::LoadColSep, c);
        text += c;
        bool flag = false;
        settings.getValue<bool>(Ids::LoadAutoDetect, flag);
        text += flag ? '1' : '0';
        return text;
    }();
    // The command runs its dialogs one after the other and returns once the last is closed.
    m_program->window->findAction(id)->trigger();
    // One answer for 5162 (the file dialog), one for 5163 with the configuration cancelled, and
    // two for 5163 when the configuration is accepted and the file dialog is cancelled.
    QCOMPARE(script->answered, cancelConfiguration ? 1 : int(id == 5162 ? 1 : 2));
    // A cancelled configuration shows no file dialog.
    QCOMPARE(fileDialogs, cancelConfiguration ? 0 : 1);
    QCOMPARE(datasetsOf(*m_program).size(), 0);
    // Checked without waiting: a queued load would make the program busy at once, so idle here
    // means that nothing was queued.
    QVERIFY(idle(*m_program));
    QVERIFY(m_prompts.isEmpty());
    // Built the same way as the first snapshot, but through a new SettingsFile on the same root
    // node, so it reads the state after the command.
    QByteArray after;
    char c = 0;
    SettingsFile settings(*m_program->window->projectModel().rootNode());
    settings.getValue<char>(Ids::LoadColSep, c);
    after += c;
    bool flag = false;
    settings.getValue<bool>(Ids::LoadAutoDetect, flag);
    after += flag ? '1' : '0';
    QCOMPARE(after, before);
}

void TestLoadCommands::customLoadQueuesEachFileWithTheDialogSettings()
{
    QStringList files;
    for (const char *name : {"one.csv", "two.txt", "three.log"}) {
        files << m_data.filePath(QString::fromLatin1(name));
        QVERIFY(writeText(files.last(), semicolonFile));
    }
    // The order of the steps is the order of the dialogs: first the configuration, then the files.
    // The reverse order would leave the first dialog unanswered.
    ModalScript script(
            {answerLoadDialog(
                     [](LoadCSVConfigDialog &dialog) {
                         // A failing QCOMPARE leaves only this lambda, but it still marks the test
                         // as failed; the dialog is answered in any case.
                         QCOMPARE(dialog.windowTitle(), QStringLiteral("Load Dataset Custom..."));
                         dialog.columnSeparatorEdit()->setText(QStringLiteral("';'"));
                         dialog.decimalPointEdit()->setText(QStringLiteral("','"));
                         dialog.saveBoxes().at(2)->setChecked(true); // only the decimal point
                     },
                     true),
             pickFiles(files, QStringLiteral("Load Dataset Custom..."))});
    m_program->window->findAction(5163)->trigger();
    // Both conditions are needed: a dataset can be listed while it holds no rows yet, and only an
    // idle program has finished reading all three.
    QTRY_VERIFY_WITH_TIMEOUT(datasetsOf(*m_program).size() == 3 && idle(*m_program),
                             commandLoadTimeoutMs);
    QVERIFY(m_prompts.isEmpty());
    QStringList sources;
    for (int i = 0; i < 3; ++i) {
        const TagDataSet *set = datasetsOf(*m_program).dataSet(Types::DataSetIdxType(i));
        QVERIFY(set);
        sources << set->sourceName();
        Types::TagIdxType a = 0;
        Types::TagIdxType b = 0;
        // findTag reports success and writes the column index into its second argument; value()
        // then takes the row first and the tag index second.
        QVERIFY(set->findTag(QStringLiteral("A"), a));
        QVERIFY(set->findTag(QStringLiteral("B"), b));
        QCOMPARE(set->timestampCount(), 2u);
        // "1,5" in the first row and "-4,75" in the second are read with the decimal comma from
        // the dialog.
        QCOMPARE(set->value(0, a), 1.5f);
        QCOMPARE(set->value(1, b), -4.75f);
    }
    // The datasets keep the order in which the files were picked, and each one carries the full
    // path as its source name.
    QCOMPARE(sources, files);
    QCOMPARE(m_program->window->system().tagErrorModel()->errorCount(), uint64_t(0));
    // Only the ticked row became the new default.
    SettingsFile settings(*m_program->window->projectModel().rootNode());
    char c = 0;
    QVERIFY(settings.getValue<char>(Ids::LoadDecPt, c));
    QCOMPARE(c, ',');
    // The separator was ';' for this load, but its row was not ticked, so the stored value is
    // still the comma.
    QVERIFY(settings.getValue<char>(Ids::LoadColSep, c));
    QCOMPARE(c, ',');
}

void TestLoadCommands::plainLoadUsesTheStoredSettings()
{
    // Every load setting counts, the combine flag and the timestamp format too.
    const QString file = m_data.filePath("plain.csv");
    // The date reads as 6 May only in day-month-year order; month first would give 5 June. The
    // header and the data both use '|', so both separator settings are needed.
    QVERIFY(writeText(file, "Stamp|A Alpha|B\n06-05-2024 08:00:00.000|1.5|2\n"));
    SettingsFile settings(*m_program->window->projectModel().rootNode());
    QVERIFY(settings.setValue<char>(Ids::LoadColSep, '|'));
    QVERIFY(settings.setValue<char>(Ids::LoadHdrColSep, '|'));
    // Detection is switched off so that the stored values, and not a guess from the file, decide
    // how the text is split.
    QVERIFY(settings.setValue<bool>(Ids::LoadAutoDetect, false));
    QVERIFY(settings.setValue<bool>(Ids::LoadCombineTagDesc, true));
    QVERIFY(settings.setValue(Ids::LoadDateFmt, Types::CSVColumnDateFormat::DMY));
    QVERIFY(settings.setValue(Ids::LoadTimestampFmt, Types::TimestampFormat::DateTime1Column));
    ModalScript script({pickFiles({file}, QStringLiteral("Load Dataset"))});
    m_program->window->findAction(5162)->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(datasetsOf(*m_program).size() == 1 && idle(*m_program),
                             commandLoadTimeoutMs);
    const TagDataSet *set = datasetsOf(*m_program).dataSet(0);
    Types::TagIdxType tag = 0;
    QVERIFY(set->findTag(QStringLiteral("A Alpha"), tag));
    QCOMPARE(set->value(0, tag), 1.5f);
    QCOMPARE(set->timestampCount(), 1u);
    // Timestamps are milliseconds since the epoch, and the cast gives the integer that QDateTime
    // expects. The date confirms that the stored day-month-year order was used.
    QCOMPARE(QDateTime::fromMSecsSinceEpoch(qint64(set->timestamp(0))).date(), QDate(2024, 5, 6));
    QVERIFY(m_prompts.isEmpty());
}

void TestLoadCommands::refusedAndVanishedFilesEachGiveAMessage()
{
    // A folder in place of a file, and a file that is deleted after it was chosen.
    const QString folder = m_data.filePath("a-folder.csv");
    QVERIFY(QDir(m_data.path()).mkdir("a-folder.csv"));
    const QString vanishing = m_data.filePath("vanishing.csv");
    QVERIFY(writeText(vanishing, semicolonFile));
    // The concrete class is needed because the folder case calls queueFiles() directly, without a
    // dialog.
    auto *load = registeredCommand<ActionOpenFile>(*m_program, 5162);
    QVERIFY(load);

    for (const QString &path : {folder, vanishing}) {
        // Both checks below look at the first prompt, so one left from the previous path would
        // hide the new one.
        m_prompts.clear();
        if (path == vanishing) {
            ModalScript script({pickFiles({path}, QStringLiteral("Load Dataset"), true)});
            load->trigger();
            QTRY_VERIFY(script.done());
        } else {
            CSVReaderSettings settings;
            load->queueFiles({path}, settings);
        }
        // Nothing hangs: the System ends its work, and the file is named in a box or an error.
        QTRY_VERIFY_WITH_TIMEOUT(idle(*m_program), commandLoadTimeoutMs);
        // The errors of a new load replace the old ones: the row that names the file counts.
        const auto errorNamesIt = [this, &path] {
            TagErrorModel *errors = m_program->window->system().tagErrorModel();
            // Called before the rows are read, so that errors still waiting in the queue count as
            // well.
            errors->processQueueNow();
            for (int row = 0; row < errors->rowCount(); ++row) {
                // An error row carries the bare file name, while the message box is searched for
                // the full path.
                if (errors->errorAt(row).source == QFileInfo(path).fileName())
                    return true;
            }
            return false;
        };
        const auto boxNamesIt = [this, &path] {
            return !m_prompts.isEmpty() && m_prompts.first().contains(path)
                    && m_prompts.first().contains(
                            "Failed to queue the following files for loading:");
        };
        // Either way of reporting is accepted, and both are polled, since the report may come
        // after the program has become idle. The path is printed on failure to show which case
        // went wrong.
        QTRY_VERIFY2(boxNamesIt() || errorNamesIt(), qPrintable(path));
        // No data arrived from either.
        for (int i = 0; i < datasetsOf(*m_program).size(); ++i)
            QCOMPARE(datasetsOf(*m_program).dataSet(Types::DataSetIdxType(i))->timestampCount(),
                     0u);
    }
}

// Goes through the dialog for a file that works, then calls normalizeFiles() directly with one
// good and one failing path to see the returned list and the prompt.
void TestLoadCommands::normalizeWritesCopiesAndReportsFailures()
{
    auto *normalize = registeredCommand<ActionNormalizeFileHeader>(*m_program, 5171);
    QVERIFY(normalize);
    const QString good = m_data.filePath("header.csv");
    // The header has blanks after its separators, while the data row has none.
    QVERIFY(writeText(good, "$DateTime_YMD, A Alpha, GBS B\n2024-05-06 08:00:00.000,1,2\n"));
    ModalScript script({pickFiles({good}, QStringLiteral("Normalize File Header"))});
    normalize->trigger();
    QTRY_VERIFY(script.done());
    // The result is written beside the source, with the suffix put before the extension:
    // header.csv gives header-hdr-normalized.csv.
    QTRY_VERIFY(QFileInfo::exists(m_data.filePath("header-hdr-normalized.csv")));
    QVERIFY(m_prompts.isEmpty());

    // A file in a folder nobody may write to (as root, chmod does not stop writes: /proc).
    QString locked = m_data.filePath("locked/data.csv");
    QVERIFY(QDir(m_data.path()).mkdir("locked"));
    // The file has to be written before the folder loses its write permission, or this step would
    // fail itself.
    QVERIFY(writeText(locked, "$DateTime_YMD,A\n"));
    QFile::setPermissions(m_data.filePath("locked"), QFile::ReadOwner | QFile::ExeOwner);
    if (::geteuid() == 0)
        locked = QStringLiteral("/proc/version");
    // Only the paths that failed come back, so the good file must be missing from the result.
    const QStringList failed = normalize->normalizeFiles({good, locked});
    // The write permission is given back, so that the temporary folder and its content can be
    // deleted at the end of the run.
    QFile::setPermissions(m_data.filePath("locked"),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QCOMPARE(failed, QStringList{locked});
    QCOMPARE(m_prompts.size(), 1);
    // The box says why, in the system's words.
    const QString prefix = QStringLiteral("Normalize File Header: Failed to normalize file "
                                          "header:\n'%1'\n\n")
                                   .arg(locked);
    // The text must be longer than the prefix, which proves that a reason follows without
    // depending on its wording, as that differs between systems.
    QVERIFY2(m_prompts.first().startsWith(prefix) && m_prompts.first().size() > prefix.size(),
             qPrintable(m_prompts.first()));
    // The good file got a second copy beside the first.
    QCOMPARE(QDir(m_data.path()).entryList({"header-hdr-normalized*"}).size(), 2);
}

void TestLoadCommands::exportSettingsWritesTheGlobalGroup()
{
    auto *exporter = registeredCommand<ActionExportSettings>(*m_program, 5174);
    QVERIFY(exporter);
    const QString target = m_data.filePath("exported.cfg");
    // Makes a step for the save dialog. Unlike pickFiles, it refuses a dialog with the wrong
    // title, so the script would not finish and the test would notice.
    const auto saveAs = [](const QString &path) {
        return [path](QWidget *modal) {
            auto *dialog = qobject_cast<QFileDialog *>(modal);
            // The open-files dialog is excluded by name, because the cast to QFileDialog alone
            // could accept it as well.
            if (!dialog || qobject_cast<OpenFilesDialog *>(modal))
                return false;
            if (dialog->windowTitle() != QStringLiteral("Export Settings As"))
                return false;
            dialog->selectFile(path);
            if (auto *edit = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")))
                edit->setText(path);
            // done() is protected in QFileDialog but public in QDialog, hence the cast. The call
            // is virtual, so the file dialog's own version still runs.
            static_cast<QDialog *>(dialog)->done(QDialog::Accepted);
            return true;
        };
    };
    {
        // The inner block ends this script before the next one starts, so two timers never compete
        // for the same dialog.
        ModalScript script({saveAs(target)});
        exporter->trigger();
        QTRY_VERIFY(script.done());
    }
    QTRY_VERIFY(QFileInfo(target).size() > 0);
    QFile written(target);
    QVERIFY(written.open(QIODevice::ReadOnly));
    QVERIFY(written.readAll().contains("global"));

    // A folder that does not exist: the model's own box, then the command's "ERROR" box.
    QStringList boxes;
    const QString impossible = m_data.filePath("missing/folder/exported.cfg");
    {
        // The failure shows real message boxes instead of going through the prompt handler, so
        // each needs its own step. Both append to the same list, which keeps their order.
        ModalScript script({saveAs(impossible), closeMessageBox(&boxes), closeMessageBox(&boxes)});
        exporter->trigger();
        QTRY_VERIFY(script.done());
    }
    QCOMPARE(boxes.size(), 2);
    QVERIFY2(boxes.at(0).startsWith("FATAL Error"), qPrintable(boxes.at(0)));
    QCOMPARE(boxes.at(1), QStringLiteral("ERROR: One or more errors occurred while exporting "
                                         "settings to file:\n'%1'")
                                  .arg(impossible));
    QVERIFY(!QFileInfo::exists(impossible));
}

void TestLoadCommands::recentDatasetReloadsOrDoesNothing()
{
    MainWindow *window = m_program->window.get();
    auto *menu = dynamic_cast<MenuRecentFiles *>(window->findMenu(45));
    QVERIFY(menu);
    const QString kept = m_data.filePath("recent-kept.csv");
    const QString deleted = m_data.filePath("recent-deleted.csv");
    SettingsFile settings(*window->projectModel().rootNode());
    // A recent entry loads with the stored settings and asks for nothing, so they must fit the
    // semicolon file beforehand.
    QVERIFY(settings.setValue<char>(Ids::LoadColSep, ';'));
    QVERIFY(settings.setValue<char>(Ids::LoadHdrColSep, ';'));
    QVERIFY(settings.setValue<char>(Ids::LoadDecPt, ','));
    QVERIFY(settings.setValue<bool>(Ids::LoadAutoDetect, false));
    for (const QString &path : {kept, deleted}) {
        QVERIFY(writeText(path, semicolonFile));
        menu->useFile(QDateTime::currentDateTime(), path);
    }
    QCOMPARE(menu->actions().size(), 2);
    auto *first = qobject_cast<ActionRecentDataset *>(menu->actions().at(0));
    auto *second = qobject_cast<ActionRecentDataset *>(menu->actions().at(1));
    QVERIFY(first && second);
    // The two times may be equal or differ by very little, so the entries are told apart by path
    // and not by their position in the menu.
    ActionRecentDataset *deletedEntry = first->path() == deleted ? first : second;
    ActionRecentDataset *keptEntry = first->path() == kept ? first : second;
    QTRY_VERIFY(deletedEntry->isInitialized());
    QCOMPARE(deletedEntry->fileKind(), QStringLiteral("dataset"));
    QVERIFY(deletedEntry->statusTip().startsWith("Open a recently opened dataset again"));
    QVERIFY(QFile::remove(deleted));
    // The menu is never opened here, so the call that checks the file again before showing is made
    // by hand.
    deletedEntry->onMenuAboutToShow();
    // trigger() on a disabled QAction does nothing, which is why the handler is called by name
    // below.
    QVERIFY(!deletedEntry->isEnabled());
    QVERIFY2(deletedEntry->statusTip().contains("File does not exist"),
             qPrintable(deletedEntry->statusTip()));
    // Executing it anyway does nothing: no box, no load (a queued one makes the program busy
    // at once), the menu as it was; the load of the kept one below finds nothing before it.
    QMetaObject::invokeMethod(deletedEntry, "handleTriggered");
    QVERIFY(m_prompts.isEmpty());
    QCOMPARE(datasetsOf(*m_program).size(), 0);
    QCOMPARE(menu->actions().size(), 2);
    QVERIFY(idle(*m_program));

    // The kept one loads again with the load settings.
    keptEntry->onMenuAboutToShow();
    // The same check leaves an entry enabled whose file is still there, so trigger() works for
    // this one.
    QVERIFY(keptEntry->isEnabled());
    keptEntry->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(datasetsOf(*m_program).size() == 1 && idle(*m_program),
                             commandLoadTimeoutMs);
    const TagDataSet *set = datasetsOf(*m_program).dataSet(0);
    QCOMPARE(set->sourceName(), kept);
    Types::TagIdxType b = 0;
    QVERIFY(set->findTag(QStringLiteral("B"), b));
    QCOMPARE(set->value(1, b), -4.75f);
    QVERIFY(m_prompts.isEmpty());
}

void TestLoadCommands::recentProjectIsHandedToTheProjectOpen()
{
    const QString project = m_data.filePath("recent.zvp");
    // This has an XML declaration but no root element, so it gets past the check for a project
    // header and fails later, with a different message than the plain text in the next test.
    QVERIFY(writeText(project, "<?xml version=\"1.0\"?>\n"));
    // The entry lives on the stack although it has the window as its parent. It is destroyed
    // first, at the end of the test, and then leaves the parent's list of children by itself.
    ActionRecentProject entry(1, 0, {project, QDateTime::currentDateTime()},
                              m_program->window.get());
    QCOMPARE(entry.id(), 4202);
    QCOMPARE(entry.fileKind(), QStringLiteral("project"));
    QTRY_VERIFY(entry.isInitialized());
    QVERIFY(entry.isEnabled());
    // The file is no project the program reads: its box, and nothing changes.
    QTRY_VERIFY(!m_program->window->runningApplier());
    entry.trigger();
    // The prompt handler answers at once, so the message is already there when trigger() returns
    // and no wait is needed.
    QCOMPARE(m_prompts.size(), 1);
    QVERIFY2(m_prompts[0].startsWith("Error: Failed to open project file:"), qPrintable(m_prompts[0]));
    // The failed open must not leave its path behind as the current project.
    QCOMPARE(m_program->window->projectFileName(), QString());
    QVERIFY(QFile::remove(project));
    entry.onMenuAboutToShow();
    QVERIFY(!entry.isEnabled());
}

void TestLoadCommands::recentDatasetWithTheProjectExtensionOpensAsAProject()
{
    // Listed among the datasets when an earlier version loaded it as data.
    const QString file = m_data.filePath("notxml.zvp");
    // Plain data under the project extension: the entry is a dataset entry, yet the extension
    // sends it to the project open, which reports the missing header.
    QVERIFY(writeText(file, "time,value\n1,2\n"));
    ActionRecentDataset entry(0, 0, {file, QDateTime::currentDateTime()}, m_program->window.get());
    QTRY_VERIFY(entry.isInitialized());
    QVERIFY(entry.isEnabled());
    QTRY_VERIFY(!m_program->window->runningApplier());
    entry.trigger();
    QCOMPARE(m_prompts.size(), 1);
    QVERIFY2(m_prompts[0].startsWith("Open Project: Unable to open project file:"),
             qPrintable(m_prompts[0]));
    QVERIFY(m_prompts[0].contains("Missing project header"));
    // A load of it as data would have made the program busy as it was queued.
    QCOMPARE(datasetsOf(*m_program).size(), 0);
    QVERIFY(idle(*m_program));
}

// Creates the QApplication that the dialogs and the timer need, then runs the private slots. The
// moc output is included after it because the class with Q_OBJECT is defined in a source file.
QTEST_MAIN(TestLoadCommands)
#include "tst_loadcommands.moc"
