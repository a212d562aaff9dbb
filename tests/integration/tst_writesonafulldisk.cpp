// Every kind of file the program writes for its user, written onto a nearly full file system
// and through a write that the system takes only in part before the disk is full: the write
// fails, the program says why ("No space left on device"), the file keeps what it held and
// nothing is left beside it. The GUI program runs in this process from a small file system of
// its own (a tmpfs, where one can be mounted), so that its settings file and recent-file list
// are on it too; where none can be mounted the full-disk cases are skipped with the reason and
// the writes cut short still run.

#include "common/argv.h"
#include "common/scratchmount.h"
#include "common/shortwrite.h"
#include "integration/guisession.h"
#include "plot/actions/actionexport.h"
#include "plot/actions/actionnormalizefileheader.h"
#include "plot/app/widgets/guiappcontext.h"
#include "plot/data/csvexportsettings.h"
#include "plot/data/exportcommand.h"
#include "plot/data/system.h"
#include "plot/data/tagdataset.h"
#include "plot/data/tagdatasets.h"
#include "plot/data/tagstorage.h"
#include "plot/dataview/dataview.h"
#include "plot/mainwindow/mainwindow.h"
#include "plot/project/projectmodel.h"
#include "plot/project/projectnode.h"
#include "plot/project/projectnodeloadoptions.h"
#include "plot/project/widgets/projectmodeldialogs.h"
#include "plot/report/createreportdialog.h"
#include "plot/types/nodeids.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QMessageBox>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>
#include <QtTest>

#include <algorithm>
#include <memory>

using namespace Zv::Plot;
namespace Ids = Types::NodeIds;

namespace {

constexpr int fullDiskPages = 4096; // 16 MiB: the program, its data file and every output
constexpr int fullDiskRunTimeoutMs = 60000;
const QString fullDiskReason = QStringLiteral("No space left on device");

// What a write came to: whether the program reported success, and the texts it showed.
struct FullDiskOutcome
{
    bool succeeded = false;
    QStringList messages;
};

// Receives the files the program hands to the desktop's viewer.
class FullDiskViewer : public QObject
{
    Q_OBJECT

public slots:
    void open(const QUrl &url) { opened << url; }

public:
    QList<QUrl> opened;
};

// Notes the text of every message box with buttons that comes up and answers it with its escape
// or default button (wait boxes without buttons close themselves).
class FullDiskBoxes
{
public:
    FullDiskBoxes()
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box || !box->isVisible() || box->buttons().isEmpty())
                return;
            texts << box->text();
            QAbstractButton *button = box->escapeButton();
            if (!button)
                button = box->defaultButton();
            if (button)
                button->click();
            else
                box->close();
        });
        m_timer.start(20);
    }

    QStringList texts;

private:
    QTimer m_timer;
};

QByteArray readFullDiskFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

bool writeFullDiskFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate)
            && file.write(bytes) == bytes.size() && file.flush();
}

// The files in folder and its sub-folders, with their paths below it.
QStringList fullDiskFiles(const QString &folder)
{
    QStringList names;
    const QDir root(folder);
    const QStringList found = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::Dirs
                                                     | QDir::NoDotAndDotDot);
    for (const QString &name : found) {
        const QString path = root.filePath(name);
        if (QFileInfo(path).isDir()) {
            for (const QString &inner : fullDiskFiles(path))
                names << name + QLatin1Char('/') + inner;
        } else {
            names << name;
        }
    }
    names.sort();
    return names;
}

// A data file large enough that no output made of it fits into the room left: 3,000 rows.
QByteArray fullDiskDataFile()
{
    QByteArray text = "$DateTime_YMD,alpha,beta,gamma\n";
    for (int row = 0; row < 3000; ++row) {
        text += QStringLiteral("2024-05-06 %1:%2:%3.000,%4,%5,%6\n")
                        .arg(8 + row / 3600, 2, 10, QLatin1Char('0'))
                        .arg(row / 60 % 60, 2, 10, QLatin1Char('0'))
                        .arg(row % 60, 2, 10, QLatin1Char('0'))
                        .arg(row % 37)
                        .arg(row * 0.25)
                        .arg(1000 - row)
                        .toUtf8();
    }
    return text;
}

} // namespace

class TestWritesOnAFullDisk : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void aFailedWriteKeepsTheFileAndSaysWhy_data();
    void aFailedWriteKeepsTheFileAndSaysWhy();

private:
    FullDiskOutcome write(const QString &kind, const QString &target);
    FullDiskOutcome exportData(const QString &target);
    FullDiskOutcome saveFile(const QString &target);
    FullDiskOutcome exportSettings(const QString &target);
    FullDiskOutcome report(const QString &kind, const QString &target);

    QTemporaryDir m_dir;
    QString m_folder; // the program's folder, on the small disk when there is one
    std::unique_ptr<TestCommon::ScratchMount> m_disk;
    QString m_diskReason;
    std::unique_ptr<TestCommon::Argv> m_argv;
    std::unique_ptr<GUIAppContext> m_context;
    std::unique_ptr<MainWindow> m_window;
    QStringList m_prompts;
    FullDiskViewer m_viewer;
    int m_writes = 0;
};

void TestWritesOnAFullDisk::initTestCase()
{
    qputenv("TZ", "Europe/Berlin");
    qputenv("LC_ALL", "C.UTF-8");
    QVERIFY(m_dir.isValid());
    m_folder = m_dir.filePath(QStringLiteral("program"));
    QVERIFY(QDir().mkpath(m_folder));
    // Mounted before the program starts, so that every thread it starts sees the mount.
    m_disk = std::make_unique<TestCommon::ScratchMount>(m_folder, fullDiskPages);
    if (!m_disk->isMounted()) {
        m_diskReason = m_disk->reason();
        m_disk.reset();
    }
    qputenv("XDG_RUNTIME_DIR", m_dir.path().toLocal8Bit());
    QVERIFY(writeFullDiskFile(QDir(m_folder).filePath(QStringLiteral("Curvalo.nosplash")), ""));
    const QString data = QDir(m_folder).filePath(QStringLiteral("input.csv"));
    QVERIFY(writeFullDiskFile(data, fullDiskDataFile()));

    GuiSession::installGuiParts();
    m_argv = std::make_unique<TestCommon::Argv>(
            QStringList{QDir(m_folder).filePath(QStringLiteral("Curvalo")),
                        QStringLiteral("--auto-plot-first-tags=2"), data});
    m_context = std::make_unique<GUIAppContext>();
    m_context->setProgramFolders(Zv::Base::Platform::ProgramFolders(
            m_folder, QStringLiteral("Curvalo"), QDir(m_folder).filePath(QStringLiteral("config")),
            QDir(m_folder).filePath(QStringLiteral("data"))));
    m_context->init(m_argv->argc(), m_argv->argv());
    QVERIFY(m_context->isInitialized());
    m_window = std::make_unique<MainWindow>(*m_context);
    m_window->setPromptHandler([this](const MessagePrompt &prompt) {
        m_prompts << prompt.text.trimmed() + QLatin1Char('\n') + prompt.informativeText
                        + QLatin1Char('\n') + prompt.detailedText;
        return int(QMessageBox::Ok);
    });
    m_window->resize(1200, 800);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    QVERIFY(QTest::qWaitFor(
            [this] {
                const QList<DataView *> views = m_window->dataViews();
                return views.size() == 1 && !m_window->system().isBusyProcessing()
                        && m_window->system().tagStorage()->dataSets().size() == 1;
            },
            fullDiskRunTimeoutMs));
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &m_viewer, "open");
}

void TestWritesOnAFullDisk::cleanupTestCase()
{
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    if (m_disk)
        m_disk->removeFill();
    m_window.reset();
    if (m_context)
        m_context->deinit(0);
    m_context.reset();
    m_disk.reset();
}

// Each kind of file on each kind of full disk. The target holds "old" content before (the
// header copy's target does not exist: it is always a new file); pagesLeft is the room the full
// disk leaves, less than any of the new contents needs but enough for a lock file. The recent
// list is small: only an empty disk stops it. It is written by Qt's settings class beside the
// settings file, not through the program's replacement file, so no write of it can be cut short
// here, and it reports no failure of its own (the settings save that carries it does).
void TestWritesOnAFullDisk::aFailedWriteKeepsTheFileAndSaysWhy_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("target"); // below the program's folder
    QTest::addColumn<bool>("cutShort"); // false: a full disk, true: one write cut short
    QTest::addColumn<int>("pagesLeft");
    QTest::addColumn<bool>("saysWhy");

    struct Kind
    {
        const char *name;
        const char *target;
        int pagesLeft;
        bool canBeCutShort;
        bool saysWhy;
    };
    const Kind kinds[] = {
            {"export", "export.csv", 2, true, true},
            {"project", "project.zvp", 2, true, true},
            {"settings", "Curvalo.cfg", 2, true, true},
            {"exported settings", "exported.cfg", 2, true, true},
            {"recent-file list", "Curvalo.cfg.recent", 0, false, false},
            {"report PDF", "report.pdf", 2, true, true},
            {"report HTML", "report.html", 2, true, true},
            {"report printed to a PDF file", "printed.pdf", 2, true, true},
            {"report images", "images/image_1.png", 2, true, true},
            {"normalized header copy", "input-hdr-normalized.csv", 2, true, true},
    };
    for (const Kind &kind : kinds) {
        QTest::addRow("%s, full disk", kind.name)
                << kind.name << kind.target << false << kind.pagesLeft << kind.saysWhy;
        if (kind.canBeCutShort)
            QTest::addRow("%s, a write cut short", kind.name)
                    << kind.name << kind.target << true << 0 << kind.saysWhy;
    }
}

void TestWritesOnAFullDisk::aFailedWriteKeepsTheFileAndSaysWhy()
{
    QFETCH(QString, kind);
    QFETCH(QString, target);
    QFETCH(bool, cutShort);
    QFETCH(int, pagesLeft);
    QFETCH(bool, saysWhy);
    if (!cutShort && !m_disk)
        QSKIP(qPrintable(
                QStringLiteral("No file system can be mounted here: %1").arg(m_diskReason)));

    const QString path = QDir(m_folder).filePath(target);
    QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
    const bool newFile = kind == QLatin1String("normalized header copy");
    const QByteArray old = "old " + kind.toUtf8() + '\n';
    if (!newFile)
        QVERIFY(writeFullDiskFile(path, old));
    // A description of its own each time: the settings file holds the project's, and an
    // unchanged one is not written again; it also makes the report's HTML larger than the room.
    QVERIFY(m_window->projectModel().rootNode()->setValue<QString>(
            Ids::ProjectDescription,
            QStringLiteral("Written %1 times. ").arg(++m_writes)
                    + QString(12000, QLatin1Char('d'))));
    if (!cutShort)
        QVERIFY2(m_disk->fill(pagesLeft), qPrintable(m_disk->reason()));
    const QStringList before = fullDiskFiles(m_folder);

    FullDiskOutcome outcome;
    {
        std::unique_ptr<TestCommon::ShortWrite> standIn;
        if (cutShort)
            standIn = std::make_unique<TestCommon::ShortWrite>(TestCommon::ShortWrite::NoSpace);
        outcome = write(kind, path);
        if (standIn)
            QVERIFY(standIn->happened());
    }
    QStringList after = fullDiskFiles(m_folder);
    if (m_disk)
        m_disk->removeFill();

    QVERIFY2(!outcome.succeeded, qPrintable(outcome.messages.join(QLatin1Char('|'))));
    if (saysWhy)
        QVERIFY2(outcome.messages.join(QLatin1Char('\n')).contains(fullDiskReason),
                 qPrintable(outcome.messages.join(QLatin1Char('|'))));
    QCOMPARE(readFullDiskFile(path), newFile ? QByteArray("<missing>") : old);
    // Nothing beside it: no temporary file, no part of a copy. Small files that still fit may
    // be new: the log may have begun a file, a saved tree writes its recent-file list beside
    // it, and HTML saves its images first, into a folder of their own.
    after.erase(std::remove_if(after.begin(), after.end(),
                               [&before](const QString &name) {
                                   return !before.contains(name)
                                           && (name.startsWith(QLatin1String("logs/"))
                                               || name.endsWith(QLatin1String(".recent"))
                                               || name.startsWith(QLatin1String("report_Images/")));
                               }),
                after.end());
    QCOMPARE(after.join(QLatin1Char('|')), before.join(QLatin1Char('|')));
}

FullDiskOutcome TestWritesOnAFullDisk::write(const QString &kind, const QString &target)
{
    if (kind == QLatin1String("export"))
        return exportData(target);
    if (kind == QLatin1String("project") || kind == QLatin1String("settings")
        || kind == QLatin1String("recent-file list"))
        return saveFile(kind == QLatin1String("project") ? target : QString());
    if (kind == QLatin1String("exported settings"))
        return exportSettings(target);
    if (kind == QLatin1String("normalized header copy")) {
        m_prompts.clear();
        auto *command = qobject_cast<ActionNormalizeFileHeader *>(
                m_window->findAction(ActionNormalizeFileHeader::actionId));
        FullDiskOutcome outcome;
        if (!command)
            return outcome;
        const QString input = QDir(m_folder).filePath(QStringLiteral("input.csv"));
        outcome.succeeded = command->normalizeFiles({input}).isEmpty();
        outcome.messages = m_prompts;
        return outcome;
    }
    return report(kind, target);
}

// All tags of the dataset, as the export commands of the window write them.
FullDiskOutcome TestWritesOnAFullDisk::exportData(const QString &target)
{
    const TagDataSet *dataSet = m_window->system().tagStorage()->dataSets().dataSet(0);
    ExportCommand command;
    command.dataSetIdx = 0;
    command.firstTimestamp = dataSet->firstTimestamp();
    command.lastTimestamp = dataSet->lastTimestamp();
    command.hasTimeRange = true;
    for (quint32 tag = 0; tag < dataSet->tagCount(); ++tag)
        command.tags.insert(Types::TagIdxType(tag));
    command.outputFile = target;

    m_prompts.clear();
    bool done = false;
    FullDiskOutcome outcome;
    const bool started = m_window->startExport(
            {command}, ActionExport::builtInFormat(),
            [&](const ExportStatus &status, ExportResult result) {
                done = true;
                outcome.succeeded = result == ExportResult::Success;
                for (const ExportFailure &failure : status.failures)
                    outcome.messages << failure.file + QStringLiteral(": ") + failure.reason;
            });
    if (!started || !QTest::qWaitFor([&] { return done; }, fullDiskRunTimeoutMs))
        return {true, {QStringLiteral("the export did not run")}};
    outcome.messages << m_prompts;
    return outcome;
}

// A project saved under target; the settings file, with the recent-file list beside it, when
// target is empty.
FullDiskOutcome TestWritesOnAFullDisk::saveFile(const QString &target)
{
    ProjectModel::ErrorList errors;
    FullDiskOutcome outcome;
    outcome.succeeded
            = m_window->projectModel().saveProject(errors, target, ProjectNodeSaveOptions());
    for (const QString &error : errors)
        outcome.messages << error;
    return outcome;
}

// The global settings, as "Export Settings..." writes them.
FullDiskOutcome TestWritesOnAFullDisk::exportSettings(const QString &target)
{
    ProjectNode *global = m_window->projectModel().rootNode()->findNode(Ids::Global, true);
    if (!global)
        return {true, {QStringLiteral("no global settings")}};
    FullDiskBoxes boxes;
    ProjectModel::ErrorList errors;
    FullDiskOutcome outcome;
    const ProjectModel::SettingsFileResult result = ProjectModelDialogs::exportSettings(
            *global, false, errors, m_window.get(), [target] { return target; });
    outcome.succeeded = result.ok;
    for (const QString &error : errors)
        outcome.messages << error;
    outcome.messages << boxes.texts;
    return outcome;
}

// The report's PDF, its HTML (with the images folder beside it) or its images saved into the
// folder of target, each by its button in the report dialog; or the report printed to a PDF
// file, as "Print to File (PDF)" in the print dialog leaves the printer.
FullDiskOutcome TestWritesOnAFullDisk::report(const QString &kind, const QString &target)
{
    CreateReportDialog dialog(m_window.get());
    dialog.fileNameChooser = [target](const QString &, const QString &, const QString &,
                                      const QString &, const QString &) { return target; };
    const QString folder = QFileInfo(target).absolutePath();
    dialog.directoryChooser = [folder](const QString &, const QString &) { return folder; };
    const int generations = dialog.generationCount();
    dialog.generateContentsNow();
    if (!QTest::qWaitFor([&] { return dialog.generationCount() > generations; },
                         fullDiskRunTimeoutMs))
        return {true, {QStringLiteral("the report was not generated")}};
    m_viewer.opened.clear();
    FullDiskBoxes boxes;
    FullDiskOutcome outcome;
    if (kind == QLatin1String("report PDF")) {
        dialog.onExportToPdfClicked();
        outcome.succeeded = !m_viewer.opened.isEmpty();
    } else if (kind == QLatin1String("report printed to a PDF file")) {
        QPrinter &printer = dialog.printer();
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(target);
        dialog.printOnPrinter(&printer);
        outcome.succeeded = boxes.texts.isEmpty();
    } else if (kind == QLatin1String("report HTML")) {
        dialog.onExportToHtmlClicked();
        outcome.succeeded = boxes.texts.size() == 1
                && boxes.texts.front().startsWith(QLatin1String("File saved as"))
                && !boxes.texts.front().contains(QLatin1String("ERROR"));
    } else {
        dialog.onSaveImagesClicked();
        outcome.succeeded = boxes.texts.isEmpty();
    }
    outcome.messages = boxes.texts;
    return outcome;
}

QTEST_MAIN(TestWritesOnAFullDisk)
#include "tst_writesonafulldisk.moc"
