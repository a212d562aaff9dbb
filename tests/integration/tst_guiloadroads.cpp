// Both roads of a data file give the same load: each fixture goes once through the GUI program
// ("Load Dataset Custom..." with the dialog's widgets set as a user sets them, or the plain
// "Load Dataset") in a full program session, and once through CurvaloCmd -c with the matching
// --load-* options. The two datasets are written by the same exporter with the same settings and
// must be equal byte for byte (tags, descriptions, timestamps, every value's bits, NaN
// included); their errors must be the same kinds at the same lines and columns.
//
// CTest runs it offscreen and once more on a virtual X display (xvfb-run); with CURVALO_SHOTS_DIR
// set it saves the load dialog showing a clash.

#include "common/programrun.h"
#include "common/temporaryprogramfolder.h"

#include "base/util/formatting.h"
#include "base/util/widgets/charedit.h"
#include "base/app/widgets/action.h"
#include "integration/guisession.h"
#include "plot/app/widgets/guiappcontext.h"
#include "plot/data/csvexportsettings.h"
#include "plot/data/exportcommand.h"
#include "plot/data/exporter.h"
#include "plot/data/system.h"
#include "plot/data/tagdataset.h"
#include "plot/data/tagdatasets.h"
#include "plot/data/tagerrormodel.h"
#include "plot/data/tagstorage.h"
#include "plot/dialogs/loadcsvconfigdialog.h"
#include "plot/dialogs/openfilesdialog.h"
#include "plot/mainwindow/mainwindow.h"
#include "plot/types/tagerrorcode.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <ctime>
#include <memory>

using namespace Zv::Plot;

namespace {

constexpr int roadTimeoutMs = 60000;

// One fixture and the load parameters both roads are given.
struct RoadCase
{
    QByteArray text;
    bool plain = false; // "&Load Dataset" and CurvaloCmd without options
    char separator = ',';
    char headerSeparator = ',';
    char point = '.';
    bool descriptions = true;
    QString date = QStringLiteral("MDY");
    QString timestamp = QStringLiteral("Auto");
    QString encoding = QStringLiteral("UTF8");
    bool combine = false;
    bool autoDetect = false;
    bool infToNan = true;
    int rows = 0; // rows the load must give; -1: any; -2: both roads refuse the file
};

QString quoted(char c)
{
    return QStringLiteral("'%1'").arg(QLatin1Char(c));
}

QString dateName(const QString &order)
{
    return QStringLiteral("Date ") + order;
}

QString onOff(bool flag)
{
    return flag ? QStringLiteral("true") : QStringLiteral("false");
}

QStringList commandLineOptions(const RoadCase &road)
{
    if (road.plain)
        return {};
    return {QStringLiteral("--load-col-sep"), quoted(road.separator),
            QStringLiteral("--load-hdr-col-sep"), quoted(road.headerSeparator),
            QStringLiteral("--load-dec-pt"), quoted(road.point),
            QStringLiteral("--load-tags-descs"), onOff(road.descriptions),
            QStringLiteral("--load-date-fmt"), road.date.toLower(),
            QStringLiteral("--load-timestamp-fmt"), road.timestamp.toLower(),
            QStringLiteral("--load-text-enc"), road.encoding.toLower(),
            QStringLiteral("--load-combine-tag-desc"), onOff(road.combine),
            QStringLiteral("--load-auto-detect"), onOff(road.autoDetect),
            QStringLiteral("--load-inf-to-nan"), onOff(road.infToNan)};
}

// The dialog's widgets as a user sets them; the detection box last, because every character
// change unticks it.
void setLoadDialog(LoadCSVConfigDialog &dialog, const RoadCase &road)
{
    // The dialog shows a tab by its name; the command line takes it between apostrophes.
    dialog.columnSeparatorEdit()->setText(Zv::Base::Util::quotedTextFromChar(road.separator));
    dialog.headerColumnSeparatorEdit()->setText(
            Zv::Base::Util::quotedTextFromChar(road.headerSeparator));
    dialog.decimalPointEdit()->setText(Zv::Base::Util::quotedTextFromChar(road.point));
    dialog.useDescriptionsBox()->setChecked(road.descriptions);
    dialog.dateFormatBox()->setCurrentText(dateName(road.date));
    dialog.timestampFormatBox()->setCurrentText(road.timestamp);
    dialog.textEncodingBox()->setCurrentText(road.encoding);
    dialog.combineBox()->setChecked(road.combine);
    dialog.infToNanBox()->setChecked(road.infToNan);
    dialog.autoDetectBox()->setChecked(road.autoDetect);
}

// The errors as "kind|line|column|tag", in order.
QStringList errorSignatures(const TagErrorModel &model)
{
    QStringList list;
    for (int row = 0; row < model.rowCount(); ++row) {
        const TagError &error = model.errorAt(row);
        list << QStringLiteral("%1|%2|%3|%4")
                        .arg(Types::tagErrorCodeName(error.code))
                        .arg(error.line)
                        .arg(error.column)
                        .arg(error.column != -1 ? error.name : QString());
    }
    return list;
}

// The same read from the console's error lines ("ERROR n: kind, File: ..., Line: l, ...", or
// "WARNING n: ..." for a row that only tells how the file was read).
QStringList errorSignatures(const QString &output)
{
    static const QRegularExpression line(
            QStringLiteral("(?:ERROR|WARNING) \\d+: ([^,\\n]+)(?:, File: [^\\n]*?\\(..\\))?"
                           "(?:, Line: (-?\\d+))?"
                           "(?:, Time: [^,\\n]*)?(?:, Tag: (-?\\d+) \\(([^)\\n]*)\\))?"));
    QStringList list;
    QRegularExpressionMatchIterator it = line.globalMatch(output);
    while (it.hasNext()) {
        const QRegularExpressionMatch match = it.next();
        list << QStringLiteral("%1|%2|%3|%4")
                        .arg(match.captured(1).trimmed(),
                             match.captured(2).isEmpty() ? QStringLiteral("-1") : match.captured(2),
                             match.captured(3).isEmpty() ? QStringLiteral("-1") : match.captured(3),
                             match.captured(4));
    }
    return list;
}

bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

Q_DECLARE_METATYPE(RoadCase)

class TestGuiLoadRoads : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void bothRoadsGiveTheSameLoad_data();
    void bothRoadsGiveTheSameLoad();

private:
    bool loadThroughTheGui(const RoadCase &road, const QString &file);

    QTemporaryDir m_work;
    std::unique_ptr<TestCommon::TemporaryProgramFolder> m_folder;
    std::unique_ptr<GUIAppContext> m_context;
    std::unique_ptr<MainWindow> m_window;
    QStringList m_unexpected;
    bool m_clashShot = false;
};

void TestGuiLoadRoads::initTestCase()
{
    qputenv("TZ", "Europe/Berlin");
    ::tzset();
    QVERIFY(m_work.isValid());
    QVERIFY(QFile::copy(QStringLiteral(CURVALO_BIN_DIR "/CurvaloCmd"),
                        m_work.filePath("CurvaloCmd")));
    QFile::setPermissions(m_work.filePath("CurvaloCmd"),
                          QFile::permissions(QStringLiteral(CURVALO_BIN_DIR "/CurvaloCmd")));
    GuiSession::answerMessageBoxes();

    GuiSession::installGuiParts();
    m_folder = std::make_unique<TestCommon::TemporaryProgramFolder>();
    m_context = std::make_unique<GUIAppContext>();
    m_context->setProgramFolders(m_folder->programFolders());
    m_context->init(m_folder->argv.argc(), m_folder->argv.argv());
    QVERIFY(m_context->isInitialized());
    m_window = std::make_unique<MainWindow>(*m_context);
    m_window->setPromptHandler([this](const MessagePrompt &prompt) {
        m_unexpected << prompt.title + QStringLiteral(": ") + prompt.text;
        return int(QMessageBox::Ok);
    });
    m_window->resize(1000, 700);
    m_window->show();
    QVERIFY(QTest::qWaitFor([this] { return m_window->isInitialized(); }, roadTimeoutMs));
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
}

void TestGuiLoadRoads::cleanupTestCase()
{
    m_window.reset();
    if (m_context)
        m_context->deinit(0);
    m_context.reset();
}

void TestGuiLoadRoads::bothRoadsGiveTheSameLoad_data()
{
    QTest::addColumn<RoadCase>("road");
    const QByteArray commaPoint = "$DateTime_YMD,A Alpha,B Beta\n"
                                  "2024-05-06 08:00:00.000,1.5,2\n"
                                  "2024-05-06 08:00:01.250,-2.125,3.0e-3\n"
                                  "2024-05-06 08:00:02.000,0.1,16777217\n";
    const QByteArray semicolonComma = "$DateTime_YMD;A Alpha;B Beta\n"
                                      "2024-05-06 08:00:00.000;1,5;2\n"
                                      "2024-05-06 08:00:01.250;-2,125;3,0e-3\n";
    RoadCase road;
    road.text = commaPoint;
    road.rows = 3;
    QTest::newRow("comma/point") << road;
    road.plain = true;
    QTest::newRow("plain load, no options") << road;

    road = RoadCase();
    road.text = semicolonComma;
    road.separator = road.headerSeparator = ';';
    road.point = ',';
    road.rows = 2;
    QTest::newRow("semicolon/comma") << road;
    road.autoDetect = true;
    road.separator = road.headerSeparator = ',';
    road.point = '.';
    QTest::newRow("auto-detect on finds semicolon/comma") << road;
    road.autoDetect = false;
    // Wrong separators: not one timestamp or value tag, refused alike on both roads.
    road.rows = -2;
    QTest::newRow("auto-detect off keeps comma/point") << road;
    road = RoadCase();
    road.plain = true;
    road.text = semicolonComma;
    road.rows = 2;
    QTest::newRow("plain load of semicolon/comma") << road;

    road = RoadCase();
    road.text = "$DateTime_YMD\tA Alpha\tB Beta\n2024-05-06 08:00:00.000\t1.5\t2\n"
                "2024-05-06 08:00:00.001\t2.5\t3\n";
    road.separator = road.headerSeparator = '\t';
    road.rows = 2;
    QTest::newRow("tab") << road;

    road = RoadCase();
    road.text = "Date,Time,A Alpha,B Beta\n2024-05-06,08:00:00.500,1.5,2\n"
                "2024-05-06,08:00:01.500,2.5,3\n";
    road.timestamp = QStringLiteral("DateTime2Column");
    road.date = QStringLiteral("YMD");
    road.rows = 2;
    QTest::newRow("date time in two columns") << road;

    road = RoadCase();
    road.text = "Stamp,A Alpha,B Beta\n06-05-2024 08:00:00.000,1.5,2\n"
                "07-05-2024 08:00:00.000,2.5,3\n13-05-2024 08:00:00.000,3.5,4\n";
    road.timestamp = QStringLiteral("DateTime1Column");
    road.date = QStringLiteral("DMY");
    road.rows = 3;
    QTest::newRow("DMY") << road;

    road = RoadCase();
    road.text = "$DateTime_YMD,Temp Au\xdf" "en \xb0" "C,B Beta\n2024-05-06 08:00:00.000,1.5,2\n";
    road.encoding = QStringLiteral("ANSI");
    // ANSI is the locale's encoding, UTF-8 here: Latin-1 names are no text in it, and both roads
    // show them as replacement characters with the same warning (the ASCII encoding reads them).
    road.rows = 1;
    QTest::newRow("ANSI") << road;

    road = RoadCase();
    road.text = commaPoint;
    road.descriptions = false;
    road.rows = 3;
    QTest::newRow("descriptions off") << road;
    road.descriptions = true;
    road.combine = true;
    QTest::newRow("combine on") << road;

    const QByteArray infinite = "$DateTime_YMD,A Alpha,B Beta\n"
                                "2024-05-06 08:00:00.000,inf,nan\n"
                                "2024-05-06 08:00:01.000,-INF,1.5\n"
                                "2024-05-06 08:00:02.000,3e39,x\n";
    road = RoadCase();
    road.text = infinite;
    road.infToNan = false;
    road.rows = 3;
    QTest::newRow("INF kept") << road;
    road.infToNan = true;
    QTest::newRow("INF made NaN") << road;
}

bool TestGuiLoadRoads::loadThroughTheGui(const RoadCase &road, const QString &file)
{
    bool configured = road.plain;
    bool picked = false;
    QTimer driver;
    connect(&driver, &QTimer::timeout, this, [&] {
        QWidget *modal = QApplication::activeModalWidget();
        if (auto *dialog = qobject_cast<LoadCSVConfigDialog *>(modal); dialog && !configured) {
            configured = true;
            if (!m_clashShot && !qEnvironmentVariableIsEmpty("CURVALO_SHOTS_DIR")) {
                m_clashShot = true;
                dialog->columnSeparatorEdit()->setText(QStringLiteral("'.'"));
                QTest::qWait(100);
                dialog->grab().save(qEnvironmentVariable("CURVALO_SHOTS_DIR")
                                    + QStringLiteral("/load-dialog-clash.png"));
            }
            setLoadDialog(*dialog, road);
            dialog->buttonBox()->button(QDialogButtonBox::Ok)->click();
        } else if (auto *files = qobject_cast<OpenFilesDialog *>(modal); files && configured) {
            picked = true;
            files->setDirectory(QFileInfo(file).absolutePath());
            files->selectFile(QFileInfo(file).fileName());
            // Typed in, as by a user: the dialog's list may not know the folder yet.
            if (auto *edit = files->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")))
                edit->setText(QFileInfo(file).fileName());
            static_cast<QDialog *>(files)->done(QDialog::Accepted);
        }
    });
    driver.start(20);
    const int before = m_context->system()->tagStorage()->dataSets().size();
    QSignalSpy refused(m_context->system(), &System::loadRefused);
    m_window->findAction(road.plain ? 5162 : 5163)->trigger();
    const bool refusal = road.rows == -2;
    return QTest::qWaitFor(
            [&] {
                return picked && (!refusal || refused.count() == 1)
                        && m_context->system()->tagStorage()->dataSets().size()
                        == before + (refusal ? 0 : 1)
                        && !m_context->system()->isBusyProcessing();
            },
            roadTimeoutMs);
}

void TestGuiLoadRoads::bothRoadsGiveTheSameLoad()
{
    QFETCH(RoadCase, road);
    static int runs = 0;
    const QString name = QStringLiteral("fixture%1.csv").arg(++runs);
    const QString input = m_work.filePath(name);
    QVERIFY(writeBytes(input, road.text));

    // The GUI road.
    TagErrorModel *errors = m_context->system()->tagErrorModel();
    errors->clearErrors(true);
    m_unexpected.clear();
    QVERIFY(loadThroughTheGui(road, input));
    errors->processQueueNow();
    QVERIFY2(m_unexpected.isEmpty(), qPrintable(m_unexpected.join('\n')));
    if (road.rows == -2) {
        // Refused alike: no dataset in the GUI, exit code 1, the same errors.
        const QStringList arguments = QStringList{QStringLiteral("-c"), input}
                + commandLineOptions(road);
        const TestCommon::Run run = TestCommon::runProgram(
                m_work.filePath("CurvaloCmd"), m_work.path(), arguments, roadTimeoutMs);
        QCOMPARE(run.exitCode, 1);
        QCOMPARE(errorSignatures(*errors), errorSignatures(run.out));
        return;
    }
    const TagDataSets &datasets = m_context->system()->tagStorage()->dataSets();
    const auto index = Types::DataSetIdxType(datasets.size() - 1);
    const TagDataSet *set = datasets.dataSet(index);
    QVERIFY(set);
    QCOMPARE(set->sourceName(), input);
    if (road.rows >= 0)
        QCOMPARE(int(set->timestampCount()), road.rows);
    ExportCommand command;
    command.dataSetIdx = index;
    command.outputFile = m_work.filePath(QStringLiteral("gui-") + name);
    if (set->timestampCount() > 0) {
        command.hasTimeRange = true;
        command.firstTimestamp = set->timestamp(0);
        command.lastTimestamp = set->timestamp(set->timestampCount() - 1);
    }
    for (quint32 tag = 0; tag < set->tagCount(); ++tag)
        command.tags.insert(Types::TagIdxType(tag));
    // The console's export settings are the built-in ones.
    QVERIFY(m_context->system()->exporter()->runExport({command}, CSVExportSettings()));
    const QStringList guiErrors = errorSignatures(*errors);

    // The console road, from a fresh copy with its own settings.
    const QString cmdOutput = m_work.filePath(QStringLiteral("cmd-") + name);
    QStringList arguments{QStringLiteral("-c"), input, QStringLiteral("-x"), cmdOutput};
    arguments << commandLineOptions(road);
    QDir(m_work.path()).remove(QStringLiteral("Curvalo.cfg"));
    const TestCommon::Run run = TestCommon::runProgram(m_work.filePath("CurvaloCmd"), m_work.path(),
                                                       arguments, roadTimeoutMs);
    QVERIFY2(run.exitCode == 0 || run.exitCode == 1, qPrintable(run.out + run.err));
    const QStringList cmdErrors = errorSignatures(run.out);
    QCOMPARE(guiErrors, cmdErrors);

    // The console exports only after a load without fatal errors; then both files must be equal.
    const QByteArray gui = TestCommon::readFile(command.outputFile);
    const QByteArray cmd = TestCommon::readFile(cmdOutput);
    if (set->timestampCount() > 0) {
        QVERIFY2(!gui.isEmpty(), qPrintable(run.out + run.err));
        QCOMPARE(run.exitCode, 0);
    }
    if (run.exitCode == 0)
        QCOMPARE(gui, cmd);
}

QTEST_MAIN(TestGuiLoadRoads)
#include "tst_guiloadroads.moc"
