// Every error box a command shows is also written to the log, naming the command: a refused
// marker operation, a plot setting that fails without a message ("Unknown error") and a report
// that cannot be saved.

#include "loadedprogramfixture.h"

#include "common/logtext.h"
#include "common/messageboxcloser.h"
#include "plot/plot/operationerrors.h"
#include "plot/report/createreportdialog.h"

#include <QDir>
#include <QInputDialog>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

using namespace Zv::Plot;

namespace {

// The log lines written since `from` characters of the log.
QStringList errorLogLinesSince(int from)
{
    QStringList lines;
    for (const QString &line : TestCommon::appLogText().mid(from).split(QLatin1Char('\n'))) {
        const int at = line.indexOf(QStringLiteral("ERROR: "));
        if (at >= 0)
            lines << line.mid(at);
    }
    return lines;
}

PlottableSelection firstPlotOf(const Plot &plot)
{
    const auto &group = *plot.uniquePlots().begin();
    return PlottableSelection{{group.first, {*group.second.begin()}}};
}

} // namespace

class TestCommandErrorLog : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void operationErrorsNameTheirCommand();
    void reportSaveErrorNamesItsCommand();

private:
    std::unique_ptr<LoadedProgramFixture> m_program;
};

void TestCommandErrorLog::initTestCase()
{
    m_program = std::make_unique<LoadedProgramFixture>();
    QVERIFY(m_program->started);
}

void TestCommandErrorLog::cleanupTestCase()
{
    setOperationErrorsPresenter({});
    m_program.reset();
}

void TestCommandErrorLog::operationErrorsNameTheirCommand()
{
    DataView *view = m_program->view();
    Plot *plot = m_program->plot();
    QVERIFY(view && plot);
    QStringList boxes;
    setOperationErrorsPresenter([&boxes](QMessageBox &box) { boxes << box.windowTitle(); });

    // Two markers of one plot, on one axis at different places, cannot be aligned.
    const PlottableSelection first = firstPlotOf(*plot);
    const UniquePlottableID plottable(first.begin()->first, *first.begin()->second.begin());
    view->setMarkerSelection({UniqueMarkerID{plottable, 0}, UniqueMarkerID{plottable, 1}});
    Zv::Base::App::Action *align = m_program->action(5262);
    QVERIFY(align && align->isEnabled());
    const Axis *axis = plot->findPlottable(plottable.group, plottable.plottable)->horizontalAxis();
    const QString caption = axis->name().isEmpty() ? axis->defaultName() : axis->name();
    int from = TestCommon::appLogText().size();
    align->trigger();
    QCOMPARE(boxes, QStringList{"Plot Operation Failed"});
    QCOMPARE(errorLogLinesSince(from),
             QStringList{QStringLiteral(
                     "ERROR: Align Markers and Equalize Range: Plot Operation Failed: An error "
                     "occured during the operation. Invalid marker selection. M0 and M1 are "
                     "selected at different places on the same axis \"%1\", which can be "
                     "scrolled to line up only one place. To align, select one marker on each "
                     "axis, on two axes or more.").arg(caption)});
    view->setMarkerSelection({});

    // The width the plot already has is refused without a message.
    view->setPlottableSelection(first);
    Zv::Base::App::Action *width = m_program->action(5311);
    QVERIFY(width && width->isEnabled());
    from = TestCommon::appLogText().size();
    onNextModal([](QWidget *modal) {
        if (auto *dialog = qobject_cast<QInputDialog *>(modal))
            dialog->accept(); // the proposed value: the plot's own
    });
    width->trigger();
    QCOMPARE(boxes, (QStringList{"Plot Operation Failed", "Operation Failed"}));
    QCOMPARE(errorLogLinesSince(from),
             QStringList{"ERROR: Set Line Highlight Width: Operation Failed: An error occured "
                         "during the operation. Unknown error"});
    view->setPlottableSelection({});
}

void TestCommandErrorLog::reportSaveErrorNamesItsCommand()
{
    // A folder where the PDF should go.
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("report.pdf"));
    QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("report.pdf")));
    const int from = TestCommon::appLogText().size();
    bool boxShown = false;
    onNextModal([&](QWidget *modal) {
        // The report dialog, or the progress of the generation it starts when it opens.
        auto *dialog = qobject_cast<CreateReportDialog *>(modal);
        if (!dialog && modal)
            dialog = qobject_cast<CreateReportDialog *>(modal->parentWidget());
        if (!dialog) {
            // Something else came first: closed, so that the test fails instead of waiting.
            qWarning("unexpected modal widget: %s", modal->metaObject()->className());
            if (auto *other = qobject_cast<QDialog *>(modal))
                other->reject();
            return;
        }
        dialog->fileNameChooser = [target](const QString &, const QString &, const QString &,
                                           const QString &, const QString &) { return target; };
        // This may run inside a step of the generation (taking a picture lets events run), which
        // must not be waited for here: the report is saved from the dialog's own loop once its
        // generation has ended. Without a generated report boxShown stays false.
        const auto save = [dialog, &boxShown] {
            if (dialog->generationCount() > 0) {
                TestCommon::MessageBoxCloser closer;
                dialog->onExportToPdfClicked();
                boxShown = !closer.shown.isEmpty();
            }
            dialog->reject();
        };
        if (dialog->generationCount() > 0)
            QTimer::singleShot(0, dialog, save);
        else
            QObject::connect(dialog, &CreateReportDialog::generationFinished, dialog, save,
                             Qt::QueuedConnection);
    });
    m_program->action(5172)->trigger();
    QVERIFY(boxShown);
    QCOMPARE(errorLogLinesSince(from),
             QStringList{QStringLiteral("ERROR: Create Project Report...: Save as PDF: Could not "
                                        "open '%1' for writing. Please check if the file is "
                                        "still open. Is a directory")
                                 .arg(target)});
}

QTEST_MAIN(TestCommandErrorLog)
#include "tst_commanderrorlog.moc"
