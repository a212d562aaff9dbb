#include "plot/project/projectnodeapplierbase.h"

#include "base/util/eventloopwake.h"

#include "plot/project/projectmodel.h"
#include "plot/project/projectnode.h"

#include <QEvent>

#include <algorithm>
#include <limits>

namespace Zv::Plot {

ProjectNodeApplierBase::ProjectNodeApplierBase(QObject *parent)
    : ProjectNodeApplier(parent)
{
    reset();
}

ProjectNodeApplierBase::~ProjectNodeApplierBase() = default;

void ProjectNodeApplierBase::reset()
{
    m_abortRequested = false;
    m_finished = false;
    m_hasErrors = false;
    m_statusFlag = false;
    m_total = 0;
    m_applied = 0;
    m_workTotal = 0;
    m_workDone = 0;
    m_currentWork = 0;
    m_workShown = 0;
    m_pending.clear();
    m_errors.clear();
    m_groupsToClear.clear();
    m_current = nullptr;
    m_previous = nullptr;
}

bool ProjectNodeApplierBase::apply(const ProjectNodeApplyOptions &options)
{
    m_options = options;
    reset();
    prepareApply(options, m_groupsToClear);
    for (ProjectNode *group : m_groupsToClear) {
        while (group && group->childCount() > 0) {
            if (!group->takeChildAt(0))
                break; // a child the group will not give up; do not loop for ever
        }
    }

    ProjectNode *root = rootNode();
    if (!root)
        return false;
    ProjectNodePendingMap collected;
    root->collectNodesToApply(collected, options);
    if (collected.empty())
        return false;
    for (const auto &[order, node] : collected) {
        const qint64 work = std::max<qint64>(1, workOf(*node));
        m_pending.emplace(order, PendingNode{node, work});
        m_workTotal += work;
    }

    if (initApply(options)) {
        m_total = int(std::min<std::size_t>(m_pending.size(),
                                            std::size_t(std::numeric_limits<int>::max())));
        onApplyStarted(true, m_groupsToClear);
        applyImpl();
        return true;
    }
    onApplyStarted(false, m_groupsToClear);
    m_pending.clear(); // cancelling may remove pending elements
    root->cancelPendingApply(true);
    abortApply();
    onApplyNotStarted();
    return false;
}

bool ProjectNodeApplierBase::hasErrors() const
{
    return m_hasErrors;
}

bool ProjectNodeApplierBase::hasStatusFlag() const
{
    return m_statusFlag;
}

int ProjectNodeApplierBase::totalCount() const
{
    return m_total;
}

int ProjectNodeApplierBase::appliedCount() const
{
    return m_applied;
}

bool ProjectNodeApplierBase::isAbortRequested() const
{
    return m_abortRequested;
}

// Marks a step of this applier as running; the last one to end carries out a deletion that was
// asked for meanwhile.
class ProjectNodeApplierBase::StepScope
{
public:
    explicit StepScope(ProjectNodeApplierBase &applier)
        : m_applier(applier)
    {
        ++m_applier.m_stepDepth;
    }
    ~StepScope()
    {
        if (--m_applier.m_stepDepth == 0 && m_applier.m_deleteAfterStep) {
            m_applier.m_deleteAfterStep = false;
            m_applier.deleteLater();
        }
    }
    StepScope(const StepScope &) = delete;
    StepScope &operator=(const StepScope &) = delete;

private:
    ProjectNodeApplierBase &m_applier;
};

bool ProjectNodeApplierBase::event(QEvent *event)
{
    if (event->type() == QEvent::DeferredDelete && m_stepDepth > 0) {
        m_deleteAfterStep = true;
        return true;
    }
    return ProjectNodeApplier::event(event);
}

void ProjectNodeApplierBase::abortApply()
{
    m_abortRequested = true;
    applyImpl();
}

void ProjectNodeApplierBase::onApplyStarted(bool, const std::set<ProjectNode *> &)
{
    if (ProjectModel *projectModel = model()) {
        projectModel->setApplying(true);
        projectModel->raiseSuppressModified();
    }
    emit applyStarted();
}

void ProjectNodeApplierBase::onApplyFinished(bool ok)
{
    if (ProjectModel *projectModel = model()) {
        projectModel->setApplying(false);
        projectModel->lowerSuppressModified();
    }
    emit applyFinished(ok);
}

void ProjectNodeApplierBase::afterNodeFinished(ProjectNode &)
{ }

qint64 ProjectNodeApplierBase::workOf(const ProjectNode &) const
{
    return 1;
}

void ProjectNodeApplierBase::reportCurrentNodeProgress(double fraction)
{
    if (!m_current || !(fraction > 0.0))
        return;
    const qint64 within = qint64(std::min(fraction, 1.0) * double(m_currentWork));
    // The node's completion reports the end of its share.
    const qint64 done = m_workDone + std::min(within, m_currentWork - 1);
    if (done > m_workShown)
        emitWorkProgress(done);
}

void ProjectNodeApplierBase::emitWorkProgress(qint64 done)
{
    m_workShown = done;
    constexpr qint64 limit = std::numeric_limits<int>::max();
    if (m_workTotal <= limit) {
        emit applyProgress(int(done), int(m_workTotal));
        return;
    }
    emit applyProgress(int(double(done) / double(m_workTotal) * double(limit)), int(limit));
}

void ProjectNodeApplierBase::addError(int kind, ProjectNode *previous, ProjectNode *node,
                                      const QStringList &reasons)
{
    ProjectNodeApplyError error;
    error.kind = kind;
    error.previous = previous;
    error.node = node;
    error.reasons = reasons;
    m_errors.push_back(error);
    if (node && !continueAfterError(*node))
        abortApply();
}

bool ProjectNodeApplierBase::continueAfterError(ProjectNode &)
{
    return false;
}

bool ProjectNodeApplierBase::onApplyOrderChanged(ProjectNode *, int, ProjectNode &, int,
                                                 QStringList &)
{
    return true;
}

void ProjectNodeApplierBase::onApplyNotStarted()
{ }

void ProjectNodeApplierBase::applyImpl()
{
    const StepScope step(*this);
    // Entries whose node went away meanwhile are dropped, with their work.
    while (!m_pending.empty() && !m_pending.begin()->second.node) {
        m_workTotal -= m_pending.begin()->second.work;
        m_pending.erase(m_pending.begin());
    }

    if (m_pending.empty() || m_abortRequested) {
        if (!m_finished) {
            m_finished = true;
            onApplyFinished(!m_hasErrors);
        }
        return;
    }

    m_previous = m_current;
    ProjectNode *current = m_pending.begin()->second.node;
    m_currentWork = m_pending.begin()->second.work;
    m_pending.erase(m_pending.begin());
    m_current = current;
    emit currentNodeChanged(*current);
    if (!m_current)
        return applyImpl(); // removed by a receiver of currentNodeChanged

    QStringList reasons;
    const bool started = connectNodeFinished(
            *current, this, &ProjectNodeApplierBase::onCurrentNodeFinishedSignalReceived);
    if (started) {
        const int order = current->applyOrder();
        ProjectNode *previous = m_previous;
        const int previousOrder = previous ? previous->applyOrder() : 0;
        if (order != previousOrder
            && !onApplyOrderChanged(previous, previousOrder, *current, order, reasons))
            addError(ProjectNodeApplyError::ApplyOrderChangeFailed, previous, current, reasons);
        int kind = ProjectNodeApplyError::ApplyFailed;
        if (m_current && !applyNode(*current, kind, reasons)) {
            m_hasErrors = true;
            addError(kind, m_previous, m_current, reasons);
        }
    } else {
        m_hasErrors = true;
        addError(ProjectNodeApplyError::InitializationFailed, m_previous, current, reasons);
    }
}

void ProjectNodeApplierBase::onCurrentNodeFinishedSignalReceived()
{
    const StepScope step(*this);
    m_endsSlice = !m_inSlice || m_sliceClock.elapsed() >= sliceMs;
    if (ProjectNode *current = m_current) {
        if (!disconnectNodeFinished(*current, this,
                                    &ProjectNodeApplierBase::onCurrentNodeFinishedSignalReceived)) {
            m_hasErrors = true;
            addError(ProjectNodeApplyError::FinalizationFailed, m_previous, current,
                     {QStringLiteral("Failed to finalize apply for node.")});
        }
        m_applied = appliedCount() + 1;
        m_workDone += m_currentWork;
        m_currentWork = 0;
        emitWorkProgress(m_workDone);
        if (m_current)
            afterNodeFinished(*m_current);
    }
    scheduleNextStep();
}

void ProjectNodeApplierBase::scheduleNextStep()
{
    if (!m_endsSlice) {
        // The slice that applies the current node takes the next one when the node returns.
        m_nextInSlice = true;
        return;
    }
    if (m_inputTurnClock.isValid() && m_inputTurnClock.elapsed() < inputTurnIntervalMs) {
        m_delayedCalls.schedule(0, this, &ProjectNodeApplierBase::runSlice);
        return;
    }
    m_delayedCalls.schedule(0, this, &ProjectNodeApplierBase::giveInputATurn);
}

void ProjectNodeApplierBase::giveInputATurn()
{
    // The steps let events run without the user's input, and a platform may keep that input
    // aside until its event source is woken (X11 does). Were the next node started on the
    // same turn of the event loop, its own event passes would take that turn again: Abort
    // would act only when the apply has ended. So the loop is woken and the next node waits
    // until the loop has turned once.
    m_inputTurnClock.restart();
    Base::Util::wakeEventLoop();
    m_delayedCalls.schedule(1, this, &ProjectNodeApplierBase::runSlice);
}

void ProjectNodeApplierBase::runSlice()
{
    const StepScope step(*this);
    // A step may let events run, and one of them may start a slice of its own: each keeps its
    // own state.
    const bool outerInSlice = m_inSlice;
    const bool outerNextInSlice = m_nextInSlice;
    const QElapsedTimer outerClock = m_sliceClock;
    m_inSlice = true;
    m_sliceClock.start();
    do {
        m_nextInSlice = false;
        applyImpl();
    } while (m_nextInSlice && !m_finished);
    m_inSlice = outerInSlice;
    m_nextInSlice = outerNextInSlice;
    m_sliceClock = outerClock;
}

} // namespace Zv::Plot

#include "moc_projectnodeapplierbase.cpp"
