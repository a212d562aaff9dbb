// "Export &All" end to end as a user meets it: Curvalo started with a data file and two tags
// plotted, the export dialog answered with its defaults, the run followed by its progress dialog
// and summed up by its box. The file written beside the data file holds exactly the bytes that
// CurvaloCmd -c <file> -x <output> writes. A second export, after the data file has gone, ends
// with "Export finished with errors." and "Export operation failed", both naming the file and
// the reason in their details. Run under a display server (xvfb-run, QT_QPA_PLATFORM=xcb) by its
// CTest entry; with CURVALO_SHOTS_DIR set, the export dialog and the boxes are saved as pictures.

#include "common/argv.h"
#include "base/app/widgets/action.h"
#include "common/programrun.h"
#include "integration/guisession.h"
#include "plot/app/widgets/guiappcontext.h"
#include "plot/data/system.h"
#include "plot/data/tagdatasets.h"
#include "plot/data/tagstorage.h"
#include "plot/dataview/dataview.h"
#include "plot/dialogs/exportcsvconfigdialog.h"
#include "plot/mainwindow/mainwindow.h"
#include "plot/plot/plot.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <qcustomplot.h>

#include <ctime>
#include <memory>

using namespace Zv::Plot;

namespace {

constexpr int exportRunTimeoutMs = 60000;

// Answers what the export shows, as a user who keeps the defaults: the export dialog with OK,
// every message box with its default button after opening its details. With a shots folder,
// each is pictured first.
class ExportUser : public QObject
{
public:
    ExportUser()
    {
        connect(&m_timer, &QTimer::timeout, this, [this] { answer(); });
        m_timer.start(50);
    }

    QStringList seen;

private:
    void answer()
    {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible())
            return;
        const QString shots = qEnvironmentVariable("CURVALO_SHOTS_DIR");
        if (auto *dialog = qobject_cast<ExportCSVConfigDialog *>(modal)) {
            seen << QStringLiteral("dialog: ") + dialog->windowTitle();
            if (!shots.isEmpty())
                dialog->grab().save(shots + QStringLiteral("/export-dialog.png"));
            dialog->buttonBox()->button(QDialogButtonBox::Ok)->click();
            return;
        }
        if (auto *box = qobject_cast<QMessageBox *>(modal)) {
            // Opened first, pictured on the next turn.
            if (!box->detailedText().isEmpty() && !m_detailsOpened.contains(box)) {
                m_detailsOpened << box;
                for (QAbstractButton *button : box->buttons()) {
                    if (box->buttonRole(button) == QMessageBox::ActionRole)
                        button->click();
                }
                return;
            }
            seen << QStringLiteral("box: ") + box->text().trimmed();
            if (!shots.isEmpty()) {
                const QString name = box->icon() == QMessageBox::Critical
                        ? QStringLiteral("export-failure-box.png")
                        : QStringLiteral("export-report-box-%1.png").arg(++m_reports);
                box->grab().save(shots + QLatin1Char('/') + name);
            }
            if (QPushButton *button = box->defaultButton())
                button->click();
            else
                box->close();
        }
    }

    QTimer m_timer;
    QList<QPointer<QMessageBox>> m_detailsOpened;
    int m_reports = 0;
};

int plottedCount(const DataView &view)
{
    int count = 0;
    if (const Plot *plot = view.plot()) {
        for (const auto &entry : plot->uniquePlots())
            count += int(entry.second.size());
    }
    return count;
}

} // namespace

class TestGuiExport : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        qputenv("TZ", "Europe/Berlin");
        ::tzset();
        QVERIFY(m_dir.isValid());
        QVERIFY(m_work.isValid());
        qputenv("XDG_RUNTIME_DIR", m_dir.path().toLocal8Bit());
        GuiSession::removeSettingsBesideTheProgram();
        QVERIFY(QFile::copy(QStringLiteral(CURVALO_BIN_DIR "/CurvaloCmd"),
                            m_work.filePath("CurvaloCmd")));
        QFile::setPermissions(m_work.filePath("CurvaloCmd"),
                              QFile::permissions(QStringLiteral(CURVALO_BIN_DIR "/CurvaloCmd")));
        QVERIFY(TestCommon::writeDateTimeDataFile(m_dir.filePath("f.csv"), 3000));
    }

    void cleanupTestCase() { GuiSession::removeSettingsBesideTheProgram(); }

    void exportAllWritesWhatTheConsoleWrites()
    {
        const QString input = m_dir.filePath("f.csv");
        // The console's file first, from a copy of the data file in its own folder.
        QVERIFY(QFile::copy(input, m_work.filePath("f.csv")));
        const TestCommon::Run run = TestCommon::runProgram(
                m_work.filePath("CurvaloCmd"), m_work.path(),
                {QStringLiteral("-c"), m_work.filePath("f.csv"), QStringLiteral("-x"),
                 m_work.filePath("g.csv")},
                exportRunTimeoutMs);
        QVERIFY2(run.exitCode == 0, qPrintable(run.out + run.err));
        const QByteArray console = TestCommon::readFile(m_work.filePath("g.csv"));
        QVERIFY(!console.isEmpty());

        GuiSession::installGuiParts();
        // Also answers the start-up's information box about the new settings file.
        ExportUser user;
        TestCommon::Argv argv({QCoreApplication::applicationFilePath(),
                               QStringLiteral("--auto-plot-first-tags=2"), input});
        GUIAppContext context;
        context.init(argv.argc(), argv.argv());
        QVERIFY(context.isInitialized());
        {
            auto window = std::make_unique<MainWindow>(context);
            QStringList prompts;
            QStringList details;
            window->setPromptHandler([&prompts, &details, &window](const MessagePrompt &prompt) {
                prompts << prompt.text.trimmed();
                details << prompt.detailedText;
                return MainWindow::showPrompt(window.get(), prompt);
            });
            window->resize(1200, 800);
            const auto plotted = [&] {
                const QList<DataView *> views = window->dataViews();
                return views.size() == 1 && plottedCount(*views.front()) == 2
                        && !window->system().isBusyProcessing();
            };
            QVERIFY(QTest::qWaitFor(plotted, exportRunTimeoutMs));

            // Offscreen the boxes are only logged; on a display the user answers them.
            const bool boxesShown
                    = QGuiApplication::platformName() != QLatin1String("offscreen");
            user.seen.clear();
            Zv::Base::App::Action *exportAll = window->findAction(5332);
            QVERIFY(exportAll);
            QTRY_VERIFY(exportAll->isEnabled());
            exportAll->trigger();
            QVERIFY(QTest::qWaitFor(
                    [&] { return !prompts.isEmpty() && !window->isExportRunning(); },
                    exportRunTimeoutMs));
            QStringList seen{"dialog: Export All"};
            if (boxesShown)
                seen << "box: Export finished.";
            QTRY_COMPARE(user.seen, seen);
            QCOMPARE(prompts, QStringList{"Export finished."});
            QCOMPARE(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden),
                     (QStringList{"f-export.csv", "f.csv"}));
            const QByteArray gui = TestCommon::readFile(m_dir.filePath("f-export.csv"));
            QCOMPARE(gui.size(), console.size());
            QVERIFY(gui == console);

            // The data file gone: the run fails and says which file and why.
            QVERIFY(QFile::remove(input));
            prompts.clear();
            details.clear();
            user.seen.clear();
            exportAll->trigger();
            QVERIFY(QTest::qWaitFor([&] { return prompts.size() == 2; }, exportRunTimeoutMs));
            QCOMPARE(prompts, (QStringList{"Export finished with errors.", "Export operation failed"}));
            const QString failure = input
                    + QStringLiteral(": the input file no longer exists, so no export file name "
                                     "can be derived from it");
            QCOMPARE(details,
                     (QStringList{QStringLiteral("Full output paths:\n\nErrors:\n 1: ") + failure,
                                  failure}));
            QTRY_COMPARE(user.seen.size(), boxesShown ? 3 : 1);
            QCOMPARE(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden),
                     QStringList{"f-export.csv"});
        }
        context.deinit(0);
    }

private:
    QTemporaryDir m_dir;
    QTemporaryDir m_work;
};

QTEST_MAIN(TestGuiExport)
#include "tst_guiexport.moc"
