// A marker on an empty cell as a user meets it, end to end on a display server: the program
// started on a file whose tag A has no value at 08:00:40, A plotted with its first and last
// markers, M1 set to 08:00:40 in "Set Marker Position" and Ctrl+A, Ctrl+C in the Markers panel.
// The copy holds M0's value from the file and "nan" for M1 (the empty cell), not M0's value;
// saved in a project and opened again, the marker reads the same. Run under xvfb-run
// (QT_QPA_PLATFORM=xcb) by its CTest entry; with CURVALO_SHOTS_DIR set, the windows are saved
// as pictures.

#include <qcustomplot.h>

#include "base/app/widgets/action.h"
#include "integration/guiprogram.h"
#include "integration/guisession.h"
#include "plot/axes/timeaxislocationeditor.h"
#include "plot/data/system.h"
#include "plot/data/tagdatasets.h"
#include "plot/data/tagstorage.h"
#include "plot/dataview/dataview.h"
#include "plot/dataview/markerdisplay.h"
#include "plot/dialogs/setmarkerposdialog.h"
#include "plot/mainwindow/mainwindow.h"
#include "plot/plot/fpsplot.h"
#include "plot/plot/markeronplottable.h"
#include "plot/plot/plot.h"
#include "plot/plot/plottable.h"
#include "plot/plot/plottablegroup.h"
#include "plot/tables/markertable.h"

#include <QApplication>
#include <QClipboard>
#include <QDateTimeEdit>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <cmath>
#include <memory>

using namespace Zv::Plot;

namespace {

constexpr int emptyCellTimeoutMs = 60000;
// The file's rows are a second apart from 08:00:00; A is 10 + 2.5 per second, and empty at
// row 40.
constexpr int emptyCellRows = 100;
constexpr int emptyCellRow = 40;

bool writeEmptyCellFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
        return false;
    QByteArray text = "$DateTime_YMD,A Level [m],B\n";
    for (int row = 0; row < emptyCellRows; ++row) {
        text += QStringLiteral("2024-05-06 08:%1:%2.000,")
                        .arg(row / 60, 2, 10, QLatin1Char('0'))
                        .arg(row % 60, 2, 10, QLatin1Char('0'))
                        .toLatin1();
        if (row != emptyCellRow)
            text += QByteArray::number(10 + 2.5 * row);
        text += ',' + QByteArray::number(row) + '\n';
    }
    return file.write(text) == text.size();
}

// The program as its main starts it; a box is not expected and is reported.
struct EmptyCellSession : GuiSession::Program
{
    explicit EmptyCellSession(const QStringList &arguments)
        : Program(arguments, QMessageBox::Ok)
    {
        if (!window)
            return;
        window->setPromptHandler([](const MessagePrompt &prompt) {
            qWarning("unexpected box: %s", qPrintable(prompt.title + ": " + prompt.text));
            return int(QMessageBox::Ok);
        });
    }

    // The one data view once the file (or project) is in, with A's plot and its M0 and M1.
    Plottable *plotted()
    {
        Plottable *found = nullptr;
        const bool ready = QTest::qWaitFor(
                [&] {
                    if (!window->isInitialized() || window->runningApplier()
                        || window->system().isBusyProcessing() || window->dataViews().size() != 1
                        || !window->dataViews().front()->plot())
                        return false;
                    for (const auto &group : window->dataViews().front()->plot()->groups())
                        for (const auto &entry : group.second->plottables())
                            found = entry.second.get();
                    return found && found->isAttached() && found->feed().pending() == 0
                            && found->findMarker(0) && found->findMarker(1);
                },
                emptyCellTimeoutMs);
        return ready ? found : nullptr;
    }
};

// The fields of a copied line: separated by commas, a field in double quotes may hold commas
// and doubled quotes.
QStringList emptyCellCopyFields(const QString &line)
{
    QStringList fields;
    QString field;
    bool quoted = false;
    for (int i = 0; i < line.size(); ++i) {
        const QChar c = line.at(i);
        if (quoted) {
            if (c == QLatin1Char('"') && i + 1 < line.size() && line.at(i + 1) == QLatin1Char('"'))
                field += line.at(++i);
            else if (c == QLatin1Char('"'))
                quoted = false;
            else
                field += c;
        } else if (c == QLatin1Char('"')) {
            quoted = true;
        } else if (c == QLatin1Char(',')) {
            fields << field;
            field.clear();
        } else {
            field += c;
        }
    }
    fields << field;
    return fields;
}

// Ctrl+A and Ctrl+C in the Markers panel; the copied fields of the plot's row by their header
// captions.
QMap<QString, QString> copyMarkersPanel(MainWindow &window, DataView &view)
{
    QMap<QString, QString> fields;
    // The keys go to the active program window.
    window.activateWindow();
    QApplication::setActiveWindow(&window);
    if (!QTest::qWaitFor([&window] { return window.isActiveWindow(); }, 5000))
        return fields;
    MarkerTable *table = view.markerDisplay()->table();
    if (!table || !table->model() || table->model()->rowCount() != 1)
        return fields;
    // The pointer leaves the plot, which would take the keys while it is over it.
    FPSPlot *surface = view.plot()->surface();
    const QModelIndex cell = table->model()->index(0, 1);
    QTest::mouseMove(table->viewport(), table->visualRect(cell).center());
    if (surface->underMouse()) {
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(surface, &leave);
    }
    QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier,
                      table->visualRect(cell).center());
    if (!QTest::qWaitFor([table] { return table->hasFocus(); }, 5000))
        return fields;
    QApplication::clipboard()->clear();
    QTest::keyClick(table, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(table, Qt::Key_C, Qt::ControlModifier);
    QString copied;
    QTest::qWaitFor(
            [&] {
                copied = QApplication::clipboard()->text().trimmed();
                return !copied.isEmpty();
            },
            5000);
    const QStringList lines = copied.split(QLatin1Char('\n'));
    if (lines.size() != 2)
        return fields;
    const QStringList captions = emptyCellCopyFields(lines[0]);
    const QStringList values = emptyCellCopyFields(lines[1]);
    for (int i = 0; i < captions.size() && i < values.size(); ++i)
        fields.insert(captions[i].trimmed(), values[i].trimmed());
    return fields;
}

} // namespace

class TestGuiEmptyCellMarker : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        GuiSession::startSession(m_dir.path());
        QVERIFY(writeEmptyCellFile(m_dir.filePath("gap.csv")));
    }

    void cleanupTestCase() { GuiSession::removeSettingsBesideTheProgram(); }

    void markerOnAnEmptyCellCopiesAsNoValue()
    {
        const QString project = m_dir.filePath("gap.zvp");
        {
            EmptyCellSession s({QStringLiteral("--auto-plot-first-tags=1"),
                                m_dir.filePath("gap.csv")});
            QVERIFY(s.window);
            Plottable *plottable = s.plotted();
            QVERIFY(plottable);
            DataView &view = *s.window->dataViews().front();

            // M1 selected, "Set Marker Position", 08:00:40 in its time field, OK.
            view.setMarkerSelection({plottable->uniqueMarkerId(1)});
            Zv::Base::App::Action *setPosition = s.window->findAction(5347);
            QVERIFY(setPosition);
            QTRY_VERIFY(setPosition->isEnabled());
            bool edited = false;
            QTimer::singleShot(0, [&edited] {
                auto *dialog = qobject_cast<SetMarkerPosDialog *>(QApplication::activeModalWidget());
                auto *editor = dialog ? dialog->findChild<TimeAxisLocationEditor *>() : nullptr;
                if (!editor) {
                    if (dialog)
                        dialog->reject();
                    return;
                }
                editor->dateTimeEdit()->setDateTime(
                        QDateTime(QDate(2024, 5, 6), QTime(8, 0, emptyCellRow)));
                edited = true;
                dialog->okButton()->click();
            });
            setPosition->trigger();
            QVERIFY(edited);
            const MarkerOnPlottable *m1 = plottable->findMarker(1);
            QVERIFY(m1);
            QVERIFY(std::isnan(m1->position().y));

            const QMap<QString, QString> fields = copyMarkersPanel(*s.window, view);
            QVERIFY2(fields.contains(QStringLiteral("M1.Y")), qPrintable(fields.keys().join(' ')));
            QCOMPARE(fields.value(QStringLiteral("M0.Y")), QStringLiteral("10"));
            QCOMPARE(fields.value(QStringLiteral("M1.Y")), QStringLiteral("nan"));
            QVERIFY2(fields.value(QStringLiteral("M1.X")).contains(QStringLiteral("08:00:40")),
                     qPrintable(fields.value(QStringLiteral("M1.X"))));
            s.shot(QStringLiteral("empty-cell-marker"));

            s.window->setProjectFileChooser(
                    [&project](const QString &, bool, const QString &) { return project; });
            QVERIFY(s.window->saveProject(true));
            s.window->close();
        }
        {
            // The project keeps M1's time; the empty cell reads as before.
            EmptyCellSession s({project});
            QVERIFY(s.window);
            Plottable *plottable = s.plotted();
            QVERIFY(plottable);
            const QMap<QString, QString> fields = copyMarkersPanel(*s.window, *s.window->dataViews().front());
            QCOMPARE(fields.value(QStringLiteral("M0.Y")), QStringLiteral("10"));
            QCOMPARE(fields.value(QStringLiteral("M1.Y")), QStringLiteral("nan"));
            QVERIFY2(fields.value(QStringLiteral("M1.X")).contains(QStringLiteral("08:00:40")),
                     qPrintable(fields.value(QStringLiteral("M1.X"))));
            s.shot(QStringLiteral("empty-cell-marker-reopened"));
            s.window->close();
        }
    }

private:
    QTemporaryDir m_dir;
};

QTEST_MAIN(TestGuiEmptyCellMarker)
#include "tst_guiemptycellmarker.moc"
