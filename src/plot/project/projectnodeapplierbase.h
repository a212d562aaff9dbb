#pragma once

#include "base/util/delayedcallmanager.h"
#include "plot/project/projectnodeapplier.h"
#include "plot/project/projectnodeapplyerror.h"
#include "plot/project/projectnodeapplyoptions.h"

#include <QElapsedTimer>
#include <QPointer>

#include <map>
#include <set>
#include <vector>

namespace Zv::Plot {

class ProjectModel;

// The engine that brings a loaded project about, one node at a time. A run collects the nodes
// that wait to be applied, orders them by apply order (equal orders keep tree order), and for
// each one connects its completion signal, starts it through applyNode and waits; the
// completion finalizes the node, reports progress and starts the next step. Nodes whose
// completion comes while they are being applied run one after the other in a time slice; the
// next slice starts on a later turn of the event loop, as does the step after a completion that
// came from the event loop. Failures are collected as ProjectNodeApplyError and end the run
// unless continueAfterError says otherwise. A subclass supplies the tree, the model and the
// per-node work.
//
// applyProgress counts work, not nodes: each node stands for the share workOf gives it (one by
// default, which makes the two the same), and a node that takes a while may report how far it
// got within its share.
//
// GUI thread only; completion signals and aborts arrive through the event loop.
class ProjectNodeApplierBase : public ProjectNodeApplier
{
    Q_OBJECT

public:
    using FinishedSlot = void (ProjectNodeApplierBase::*)();
    using ApplyErrors = std::vector<ProjectNodeApplyError>;

    explicit ProjectNodeApplierBase(QObject *parent = nullptr);
    ~ProjectNodeApplierBase() override;

    // Starts a run; false when nothing waits to be applied or the subclass refused to start.
    virtual bool apply(const ProjectNodeApplyOptions &options);
    virtual bool hasErrors() const;
    // A status flag the framework only clears; a subclass may use it.
    virtual bool hasStatusFlag() const;
    virtual int totalCount() const;
    virtual int appliedCount() const;
    virtual bool isAbortRequested() const;
    virtual ProjectNode *rootNode() = 0;
    virtual const ProjectNode *rootNode() const = 0;
    virtual ProjectModel *model() = 0;
    virtual const ProjectModel *model() const = 0;

    const ApplyErrors &errors() const { return m_errors; }
    const ProjectNodeApplyOptions &options() const { return m_options; }
    ProjectNode *currentNode() const { return m_current; }

public slots:
    // Requests the end of the run and takes the next step, which ends it.
    void abortApply() override;

protected:
    // Connects the completion signal of the node's kind to receiver's member (a unique
    // connection); true when the connection exists.
    virtual bool connectNodeFinished(ProjectNode &node, ProjectNodeApplierBase *receiver,
                                     FinishedSlot member)
            = 0;
    virtual bool disconnectNodeFinished(ProjectNode &node, ProjectNodeApplierBase *receiver,
                                        FinishedSlot member)
            = 0;
    // Starts applying the node; on failure sets kind (0 to 3) and may add reasons.
    virtual bool applyNode(ProjectNode &node, int &kind, QStringList &reasons) = 0;
    virtual bool initApply(const ProjectNodeApplyOptions &options) = 0;
    // Called first in every run; may name groups whose children are removed before collecting.
    virtual void prepareApply(const ProjectNodeApplyOptions &options,
                              std::set<ProjectNode *> &groupsToClear)
            = 0;
    virtual void onApplyStarted(bool starting, const std::set<ProjectNode *> &groupsToClear);
    virtual void onApplyFinished(bool ok);
    // Called for each finished node before the next step; endsSlice() tells whether the next
    // step waits for a turn of the event loop.
    virtual void afterNodeFinished(ProjectNode &node);
    // The share of the run's work that applying the node takes, at least 1; asked once per run,
    // when the node is collected. 1 by default.
    virtual qint64 workOf(const ProjectNode &node) const;
    // How far the current node got within its share, 0 to 1: applyProgress moves on within it.
    // Progress never goes back; the node's completion counts its whole share.
    void reportCurrentNodeProgress(double fraction);
    // Appends the error; with a node given, aborts unless continueAfterError allows going on.
    virtual void addError(int kind, ProjectNode *previous, ProjectNode *node,
                          const QStringList &reasons);
    virtual bool continueAfterError(ProjectNode &node);
    virtual bool onApplyOrderChanged(ProjectNode *previous, int previousOrder, ProjectNode &node,
                                     int order, QStringList &reasons);
    virtual void onApplyNotStarted();

    void reset();
    void setStatusFlag(bool on) { m_statusFlag = on; }
    // True while a finished node is handled whose next step starts on a later turn of the event
    // loop: its time slice is over, or its completion came from the event loop.
    bool endsSlice() const { return m_endsSlice; }

    // Steps process events (after each node, at the end of a run): a deferred deletion of this
    // applier that such a pass would carry out while one of its own steps runs waits until the
    // step has returned.
    bool event(QEvent *event) override;

protected slots:
    // One step: ends the run, or makes the next pending node current and starts it.
    virtual void applyImpl();
    virtual void onCurrentNodeFinishedSignalReceived();

public:
    // Nodes that complete while they are applied run one after the other for at most about
    // this long before the event loop gets a turn.
    static constexpr qint64 sliceMs = 30;

private:
    // At most this long between two turns of the event loop that take the user's input, so
    // that Abort acts within about a step.
    static constexpr qint64 inputTurnIntervalMs = 100;
    // The next node: in the running slice, or after a turn of the event loop that takes user
    // input when one is due.
    void scheduleNextStep();
    void giveInputATurn();
    // Emits applyProgress for the work done, scaled when the total does not fit an int.
    void emitWorkProgress(qint64 done);
    // Steps from a turn of the event loop until a node's completion does not come while it is
    // applied, the slice is over or the run ends.
    void runSlice();

    class StepScope;
    QElapsedTimer m_inputTurnClock;
    QElapsedTimer m_sliceClock;
    bool m_inSlice = false;
    bool m_nextInSlice = false;
    bool m_endsSlice = true;
    int m_stepDepth = 0;
    bool m_deleteAfterStep = false;
    Base::Util::DelayedCallManager m_delayedCalls;
    ProjectNodeApplyOptions m_options;
    bool m_hasErrors = false;
    bool m_statusFlag = false;
    int m_total = 0;
    int m_applied = 0;
    // The work of the run, of the finished nodes, of the current node and what applyProgress
    // last reported.
    qint64 m_workTotal = 0;
    qint64 m_workDone = 0;
    qint64 m_currentWork = 0;
    qint64 m_workShown = 0;
    struct PendingNode
    {
        QPointer<ProjectNode> node;
        qint64 work = 1;
    };
    // Pending nodes by apply order; a node removed meanwhile leaves a null entry, skipped.
    std::multimap<int, PendingNode> m_pending;
    QPointer<ProjectNode> m_current;
    QPointer<ProjectNode> m_previous;
    bool m_abortRequested = false;
    bool m_finished = false;
    ApplyErrors m_errors;
    std::set<ProjectNode *> m_groupsToClear;
};

} // namespace Zv::Plot
