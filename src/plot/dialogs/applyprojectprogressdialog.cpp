/*
 * Shows how far a project apply has got, driven by signals of the applier and, if given, of the
 * System. Node reports are first stored as waiting values; refreshSoon decides when refreshNow
 * copies them to the bars. File reports are drawn at once, but their handlers first flush a
 * waiting node change, because that refresh sets the file bar back to busy. The dialog stops
 * nothing itself: it only emits abortRequested().
 */
#include "plot/dialogs/applyprojectprogressdialog.h"

#include "base/app/widgets/mainwindow.h"
#include "plot/data/system.h"
#include "plot/project/projectnode.h"
#include "plot/project/projectnodeapplier.h"

#include <QDialogButtonBox>
#include <QFileInfo>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSpacerItem>
#include <QTimer>
#include <QVBoxLayout>

namespace Zv::Plot {

namespace {

constexpr int applyDialogWidth = 320;

} // namespace

ApplyProjectProgressDialog::ApplyProjectProgressDialog(Base::App::MainWindow *parent,
                                                       System *system,
                                                       ProjectNodeApplier &applier)
    : CenteredDialog(parent)
    , m_applier(applier)
{
    setWindowModality(Qt::ApplicationModal);
    setWindowTitle(parent ? parent->applicationName() : QString());
    setWindowFlags((windowFlags() | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                    | Qt::MSWindowsFixedSizeDialogHint)
                   & ~(Qt::WindowCloseButtonHint | Qt::WindowContextHelpButtonHint));

    m_label = new QLabel(tr("Loading Configuration..."), this);
    m_applyBar = new QProgressBar(this);
    m_applyBar->setMinimum(0);
    m_applyBar->setValue(0);
    // A range of 0 to 0 would show a busy bar; 0 to 1 shows an empty one until the first report.
    m_applyBar->setMaximum(1);
    m_applyBar->setAlignment(Qt::AlignCenter);
    m_applyBar->setFormat(tr("Loading files..."));
    m_fileBar = new QProgressBar(this);
    m_fileBar->setMinimum(0);
    m_fileBar->setTextVisible(true);
    m_fileBar->setAlignment(Qt::AlignCenter);
    m_buttons = new QDialogButtonBox(this);
    QPushButton *abort = m_buttons->addButton(tr("Abort"), QDialogButtonBox::RejectRole);
    connect(abort, &QPushButton::clicked, this, &ApplyProjectProgressDialog::abortRequested);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_label);
    layout->addWidget(m_applyBar);
    layout->addWidget(m_fileBar);
    layout->addItem(new QSpacerItem(1, 0, QSizePolicy::Minimum, QSizePolicy::Expanding));
    layout->addWidget(m_buttons);
    // A fixed-size frame: the layout decides the size, 320 pixels wide.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // The bar gets the width that is left inside the margins: with 10 pixels on each side, 320 -
    // 20 = 300. It thereby holds the fixed-size layout at 320 or more.
    const QMargins margins = layout->contentsMargins();
    m_applyBar->setMinimumWidth(applyDialogWidth - margins.left() - margins.right());

    if (system) {
        connect(system, &System::queuedProducerProgress, this,
                &ApplyProjectProgressDialog::onQueuedProducerProgress);
        connect(system, &System::queuedProducerStarted, this,
                &ApplyProjectProgressDialog::onQueuedProducerStarted);
    }
    connect(&applier, &ProjectNodeApplier::applyProgress, this,
            &ApplyProjectProgressDialog::onApplyProgress);
    connect(&applier, &ProjectNodeApplier::applyFinished, this,
            &ApplyProjectProgressDialog::onApplyFinished);
    if (system) {
        connect(system, &System::processingStarted, this,
                &ApplyProjectProgressDialog::onProcessingStarted);
        connect(system, &System::processingFinished, this,
                &ApplyProjectProgressDialog::onProcessingFinished);
    }
    connect(&applier, &ProjectNodeApplier::currentNodeChanged, this,
            &ApplyProjectProgressDialog::onCurrentNodeChanged);

    m_refreshTimer = new QTimer(this);
    // One shot is enough, as refreshSoon starts the timer again for later reports.
    m_refreshTimer->setSingleShot(true);
    connect(m_refreshTimer, &QTimer::timeout, this, &ApplyProjectProgressDialog::refreshNow);

    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    resize(applyDialogWidth, height());
}

ApplyProjectProgressDialog::~ApplyProjectProgressDialog() = default;

void ApplyProjectProgressDialog::setMinimalMode(bool minimal)
{
    // A call that changes nothing returns before show(), so it does not bring up a hidden dialog.
    if (minimal == m_minimal)
        return;
    m_minimal = minimal;
    const bool wasVisible = isVisible();
    if (wasVisible)
        hide();
    // Invisible but modal: the window still blocks input to the rest of the program.
    setWindowFlag(Qt::WindowTitleHint, !minimal);
    setWindowFlag(Qt::FramelessWindowHint, minimal);
    // With its children hidden and its background translucent, the frameless window has nothing
    // left to draw.
    for (QWidget *child : {static_cast<QWidget *>(m_label), static_cast<QWidget *>(m_applyBar),
                           static_cast<QWidget *>(m_fileBar), static_cast<QWidget *>(m_buttons)})
        child->setVisible(!minimal);
    setAttribute(Qt::WA_TranslucentBackground, minimal);
    setAttribute(Qt::WA_NoSystemBackground, minimal);
    // Changing window flags hides a window, so it must be shown again. This also runs if the
    // dialog was not visible before, which is how showLater puts up the invisible modal window.
    show();
}

void ApplyProjectProgressDialog::showLater(int interval)
{
    auto *timer = new QTimer(this);
    m_timer = timer;
    // A coarse timer may fire up to 5 % early; the full dialog never comes before its time.
    timer->setTimerType(Qt::PreciseTimer);
    timer->setInterval(interval);
    timer->start();
    // The timeout comes through the event loop, so connecting after start() misses nothing.
    connect(timer, &QTimer::timeout, this, &ApplyProjectProgressDialog::showLaterTimeout);
    setMinimalMode(true);
}

void ApplyProjectProgressDialog::showLaterTimeout()
{
    // The timer repeats by default, so the first timeout has to stop it.
    if (m_timer)
        m_timer->stop();
    setMinimalMode(false);
}

void ApplyProjectProgressDialog::updateApplyText()
{
    // Only %1 is filled in here; the bar itself replaces %p with the percentage, so node 3 of 12
    // reads "25% -- " and the name. Without a node, or once it is destroyed, the percentage stands
    // alone.
    if (m_node)
        m_applyBar->setFormat(tr("%p% -- %1").arg(m_node->name()));
    else
        m_applyBar->setFormat(tr("%p%"));
}

void ApplyProjectProgressDialog::updateFileText()
{
    m_fileBar->setFormat(tr("%1: %p%").arg(m_fileName));
}

void ApplyProjectProgressDialog::refreshSoon()
{
    // The clock is invalid until the first refresh, so the first report is drawn at once. Example:
    // after a refresh at 0 ms, a report at 30 ms starts the timer for 70 ms and one at 60 ms only
    // replaces the waiting values, which are drawn at 100 ms. If the event loop was too busy for
    // the timer, the next report after 100 ms refreshes directly.
    if (!m_refreshClock.isValid() || m_refreshClock.elapsed() >= refreshIntervalMs) {
        refreshNow();
        return;
    }
    if (!m_refreshTimer->isActive())
        m_refreshTimer->start(int(refreshIntervalMs - m_refreshClock.elapsed()));
}

void ApplyProjectProgressDialog::refreshNow()
{
    // This refresh covers whatever the timer was started for, and the next interval counts from
    // here.
    m_refreshTimer->stop();
    m_refreshClock.start();
    if (m_progressWaits) {
        // The maximum first: a value above the old maximum would be dropped.
        m_applyBar->setMaximum(m_count);
        m_applyBar->setValue(m_current);
    }
    if (m_progressWaits || m_nodeWaits)
        updateApplyText();
    if (m_nodeWaits) {
        // A new node has no file progress yet; the range 0 to 0 shows the bar as busy.
        m_fileBar->setMaximum(0);
        m_fileBar->setValue(0);
    }
    m_progressWaits = false;
    m_nodeWaits = false;
}

void ApplyProjectProgressDialog::onQueuedProducerStarted(Types::TagProduceInfo info)
{
    // Left waiting, the node change would be drawn later and wipe the newer file state from the
    // bar. The other file handlers flush for the same reason.
    if (m_nodeWaits)
        refreshNow();
    m_fileName = QFileInfo(info.sourceName).fileName();
    updateFileText();
}

void ApplyProjectProgressDialog::onProcessingStarted()
{
    if (m_nodeWaits)
        refreshNow();
    // Puts the file name and percentage back in place of a fixed text such as "Files Loaded".
    updateFileText();
}

void ApplyProjectProgressDialog::onQueuedProducerProgress(ProgressType done, ProgressType total)
{
    if (m_nodeWaits)
        refreshNow();
    if (!done.valid || !total.valid) {
        m_fileBar->setMaximum(0); // busy
        m_fileBar->setValue(0);
        return;
    }
    // The range comes first, since the bar may still be at a maximum of 0 or 1 and would not take
    // a percentage then.
    m_fileBar->setMaximum(100);
    // A total of 0 gives no quotient; the value stays.
    if (total.count == 0)
        return;
    // Dividing as double keeps the fraction, and the cast cuts it off: 2 of 3 gives 66.
    m_fileBar->setValue(int(double(done.count) / double(total.count) * 100.0));
}

void ApplyProjectProgressDialog::onProcessingFinished()
{
    if (m_nodeWaits)
        refreshNow();
    // 1 of 1 is a full bar whatever range was set before; the text has no %p, so no percentage
    // shows.
    m_fileBar->setMaximum(1);
    m_fileBar->setValue(1);
    m_fileBar->setFormat(tr("Files Loaded"));
}

void ApplyProjectProgressDialog::onApplyProgress(int current, int count)
{
    // A later report overwrites one still waiting, so the bars skip the steps in between.
    m_current = current;
    m_count = count;
    m_progressWaits = true;
    refreshSoon();
}

void ApplyProjectProgressDialog::onCurrentNodeChanged(ProjectNode &node)
{
    // The guarded pointer turns null if the node is deleted before the delayed refresh reads its
    // name.
    m_node = &node;
    m_nodeWaits = true;
    refreshSoon();
}

void ApplyProjectProgressDialog::onApplyFinished()
{
    // Flushing also stops the timer, which would otherwise fire later and turn the finished file
    // bar busy again. The timer runs only while one of these flags is set, so the test misses no
    // pending refresh.
    if (m_progressWaits || m_nodeWaits)
        refreshNow();
    m_fileBar->setMaximum(1);
    m_fileBar->setValue(1);
    m_fileBar->setFormat(tr("Finished"));
}

// QDialog's close handling calls reject() too and ignores the close if the dialog is still visible
// afterwards.
void ApplyProjectProgressDialog::reject()
{
    // Not QDialog's: hiding the dialog would leave the apply running without a way to stop it
    // and let the user into the main window while it runs.
    if (!m_minimal)
        emit abortRequested();
}

void ApplyProjectProgressDialog::onAbortClicked()
{
    emit abortRequested();
}

} // namespace Zv::Plot

#include "moc_applyprojectprogressdialog.cpp"
