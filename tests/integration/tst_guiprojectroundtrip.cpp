// A project end to end as a user meets it, with the start-up context and main window built as
// the program's main builds them: a data file with three tags auto-plotted, a note on a marker,
// a plot coloured, a panel hidden, Save As, quit; then a start with the project file named on the command line, and a start
// without files whose restore question is answered Yes, both bring back the same datasets, data
// views and data-view node values. Run under a display server (xvfb-run, QT_QPA_PLATFORM=xcb)
// by its CTest entry; with CURVALO_SHOTS_DIR set, the windows are saved as pictures.

#include "common/programrun.h"
#include "integration/guiprogram.h"
#include "integration/guisession.h"
#include "plot/data/projectnodelookups.h"
#include "plot/data/system.h"
#include "plot/data/tagdatasets.h"
#include "plot/data/tagstorage.h"
#include "plot/dataview/dataview.h"
#include "plot/mainwindow/mainwindow.h"
#include "plot/markers/connectedmarkermanager.h"
#include "plot/markers/markermanager.h"
#include "plot/markers/notemarker.h"
#include "plot/plot/plot.h"
#include "plot/plot/plottable.h"
#include "plot/plot/plottablegroup.h"
#include "plot/project/projectmodel.h"
#include "plot/project/projectnode.h"
#include "plot/schema/config.h"
#include "plot/schema/projectnodedataview.h"
#include "plot/schema/projectnodeplot.h"
#include "plot/types/nodeids.h"

#include <qcustomplot.h>

#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QtTest>

#include <map>
#include <memory>

using namespace Zv::Plot;
namespace Ids = Types::NodeIds;

namespace {

constexpr int roundTripTimeoutMs = 60000;
const QString roundTripNote = QStringLiteral("Pump started");
const QColor roundTripColor(0x12, 0x80, 0x40);

// The plots of the data view's plot, in group and plot order.
std::vector<Plottable *> plotsOf(DataView &view)
{
    std::vector<Plottable *> plots;
    for (const auto &group : view.plot()->groups())
        for (const auto &entry : group.second->plottables())
            plots.push_back(entry.second.get());
    return plots;
}

// The texts of the data view's notes.
QStringList notesOf(DataView &view)
{
    QStringList texts;
    auto *markers = qobject_cast<MarkerManager *>(view.plot()->parts().markerManager());
    if (!markers)
        return texts;
    for (const auto &entry : markers->connectedMarkers().markersById())
        if (const auto *note = dynamic_cast<const NoteMarker *>(entry.second))
            texts << note->text();
    return texts;
}

// What a user sees of the plots: how many, the first one's colour, the notes.
void checkPlotsCameBack(DataView &view)
{
    const std::vector<Plottable *> plots = plotsOf(view);
    QCOMPARE(int(plots.size()), 3);
    QCOMPARE(plots.front()->color(), roundTripColor);
    QCOMPARE(notesOf(view), QStringList{roundTripNote});
    QCOMPARE(int(plots.front()->markers().size()), 2);
}

// Every value below the data views group by key path, except what is a matter of the window
// system (sizes and positions of sub-windows follow the display).
std::map<QString, QString> dataViewValues(ProjectModel &model)
{
    std::map<QString, QString> values;
    ProjectNode *views = model.rootNode()->findNode(Ids::DataViews, true);
    std::vector<ProjectNode *> pending{views};
    while (!pending.empty()) {
        ProjectNode *node = pending.back();
        pending.pop_back();
        if (!node)
            continue;
        for (int row = 0; row < node->childCount(); ++row)
            pending.push_back(node->childAt(row));
        if (node->childCount() == 0 && node->value().isValid()) {
            // An element's value is its apply state: made by the user or restored by an apply,
            // it is done either way; only one still waiting differs.
            const QString text = node->valueText();
            const bool done = text == QLatin1String("Applied")
                    || text == QLatin1String("ApplyNotRequired");
            values[node->keyPath()] = done ? QStringLiteral("done") : text;
        }
    }
    return values;
}

// The keys whose values differ, "key: before -> after" ("-" for a missing one): empty when
// the two agree.
QStringList valueDifferences(const std::map<QString, QString> &before,
                             const std::map<QString, QString> &after)
{
    QStringList lines;
    std::map<QString, std::pair<QString, QString>> both;
    for (const auto &[key, value] : before)
        both[key].first = value;
    for (const auto &[key, value] : after)
        both[key].second = value;
    for (const auto &[key, values] : both) {
        const bool inBefore = before.count(key) != 0;
        const bool inAfter = after.count(key) != 0;
        if (inBefore != inAfter || values.first != values.second)
            lines << QStringLiteral("%1: %2 -> %3")
                             .arg(key, inBefore ? values.first : QStringLiteral("-"),
                                  inAfter ? values.second : QStringLiteral("-"));
    }
    return lines;
}

// The program as its main starts it; its boxes are answered Yes.
using Session = GuiSession::Program;

} // namespace

class TestGuiProjectRoundTrip : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        GuiSession::startSession(m_dir.path());
        QVERIFY(TestCommon::writeDateTimeDataFile(m_dir.filePath("data.csv"), 3000));
    }
    void cleanupTestCase() { GuiSession::removeSettingsBesideTheProgram(); }

    void savedProjectComesBack()
    {
        const QString project = m_dir.filePath("p.zvp");
        std::map<QString, QString> saved;
        {
            Session s({QStringLiteral("--auto-plot-first-tags=3"), m_dir.filePath("data.csv")});
            QVERIFY(s.window);
            QVERIFY(s.settled(1, 1, roundTripTimeoutMs));
            DataView *view = s.window->dataViews().front();
            // The three plots with their first and last markers.
            QTRY_COMPARE_WITH_TIMEOUT(int(plotsOf(*view).size()), 3, roundTripTimeoutMs);
            Plottable *first = plotsOf(*view).front();
            QTRY_COMPARE(int(first->markers().size()), 2);
            // A note on the first marker, and a colour given through the plot's element, as the
            // project window edits it.
            const UniqueMarkerID marker = first->uniqueMarkerId(first->markers().begin()->first);
            QVERIFY(view->plot()->addNoteMarker(marker, roundTripNote));
            ProjectNode *element = findPlotNode(
                    view->dataViewNode()->findNode(Ids::DataViewPlots, true), first->uniqueId());
            QVERIFY(element);
            QVERIFY(element->setValue<QColor>(Ids::PlotColor, roundTripColor));
            QTRY_COMPARE(first->color(), roundTripColor);
            view->setViewVisible(Types::DataViewViewId::Statistics, false);
            QTRY_VERIFY(!view->isViewVisible(Types::DataViewViewId::Statistics));
            s.window->setProjectFileChooser(
                    [&project](const QString &, bool, const QString &) { return project; });
            QVERIFY(s.window->saveProject(true));
            QVERIFY(QFileInfo::exists(project));
            saved = dataViewValues(s.model());
            QVERIFY(!saved.empty());
            s.shot(QStringLiteral("project-saved"));
            QVERIFY(s.window->close());
        }
        {
            // The project file named on the command line.
            Session s({project});
            QVERIFY(s.window);
            QVERIFY(s.settled(1, 1, roundTripTimeoutMs));
            QCOMPARE(s.window->projectFileName(), project);
            const QStringList differences = valueDifferences(saved, dataViewValues(s.model()));
            QVERIFY2(differences.isEmpty(), qPrintable(differences.join(QLatin1Char('\n'))));
            checkPlotsCameBack(*s.window->dataViews().front());
            if (QTest::currentTestFailed())
                return;
            QVERIFY(!s.window->dataViews().front()->isViewVisible(
                    Types::DataViewViewId::Statistics));
            s.shot(QStringLiteral("project-reopened"));
            QVERIFY(s.window->close());
        }
        {
            // No files: the last session is offered and taken.
            Session s({});
            QVERIFY(s.window);
            QVERIFY(s.settled(1, 1, roundTripTimeoutMs));
            QCOMPARE(s.prompts.size(), 1);
            QVERIFY2(s.prompts[0].contains("Continue with project of the last session?"),
                     qPrintable(s.prompts[0]));
            QCOMPARE(s.window->projectFileName(), project);
            const QStringList differences = valueDifferences(saved, dataViewValues(s.model()));
            QVERIFY2(differences.isEmpty(), qPrintable(differences.join(QLatin1Char('\n'))));
            checkPlotsCameBack(*s.window->dataViews().front());
            if (QTest::currentTestFailed())
                return;
            QVERIFY(s.window->close());
        }
    }

private:
    QTemporaryDir m_dir;
};

QTEST_MAIN(TestGuiProjectRoundTrip)
#include "tst_guiprojectroundtrip.moc"
