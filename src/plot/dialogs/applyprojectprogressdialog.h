#pragma once

#include "base/util/instance.h"
#include "base/util/widgets/centereddialog.h"
#include "plot/reader/progresstype.h"
#include "plot/reader/tagproduceinfo.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QString>

class QDialogButtonBox;
class QLabel;
class QProgressBar;
class QTimer;

namespace Zv::Base::App {
class MainWindow;
}

namespace Zv::Plot {

class ProjectNode;
class ProjectNodeApplier;
class System;

// The progress of one project apply: a bar over the project's nodes and a bar over the current
// file or step, with an Abort button that asks the applier to stop. A short apply should not
// flash a window, so the dialog can wait in a minimal mode (invisible, frameless, still modal
// and blocking input) and become a normal dialog after a delay (showLater).
//
// The applier reports every node; the bars follow at most once per refreshIntervalMs (the first
// report at once, the last one when the interval is over), so that a project of thousands of
// small nodes does not pay a redraw of the dialog for each. What the file bar shows about
// loading files never overtakes a node change that waits.
//
// The applier and the System are not owned and must outlive the dialog; the applier owns the
// dialog for the apply and deletes it at the end. GUI thread only.
class ApplyProjectProgressDialog : public Base::Util::CenteredDialog,
                                   public Base::Util::InstanceOf<ApplyProjectProgressDialog>
{
    Q_OBJECT

public:
    static constexpr int refreshIntervalMs = 100;

    // The window title is the main window's application name; system may be null (no file
    // progress then).
    ApplyProjectProgressDialog(Base::App::MainWindow *parent, System *system,
                               ProjectNodeApplier &applier);
    ~ApplyProjectProgressDialog() override;

    void setMinimalMode(bool minimal);
    bool isMinimalMode() const { return m_minimal; }
    // Waits in minimal mode and shows the full dialog after interval milliseconds.
    void showLater(int interval);

    QProgressBar *applyBar() const { return m_applyBar; }
    QProgressBar *fileBar() const { return m_fileBar; }
    QDialogButtonBox *buttonBox() const { return m_buttons; }
    QLabel *label() const { return m_label; }

signals:
    void abortRequested();

public slots:
    // Escape and a close request: while the dialog shows, they ask the applier to stop (as
    // Abort does) and the dialog stays until the applier removes it at the end of the apply;
    // while it waits invisible, they are ignored.
    void reject() override;

    void onQueuedProducerStarted(Zv::Plot::Types::TagProduceInfo info);
    void onQueuedProducerProgress(Zv::Plot::ProgressType done, Zv::Plot::ProgressType total);
    void onApplyProgress(int current, int count);
    void onApplyFinished();
    void onProcessingStarted();
    void onProcessingFinished();
    void onCurrentNodeChanged(Zv::Plot::ProjectNode &node);
    void onAbortClicked();
    void showLaterTimeout();

private:
    void updateApplyText();
    void updateFileText();
    // Shows the waiting node reports now, or when the interval since the last refresh is over.
    void refreshSoon();
    void refreshNow();

    ProjectNodeApplier &m_applier;
    QLabel *m_label = nullptr;
    QProgressBar *m_applyBar = nullptr;
    QProgressBar *m_fileBar = nullptr;
    QDialogButtonBox *m_buttons = nullptr;
    QString m_fileName;
    QPointer<ProjectNode> m_node;
    QPointer<QTimer> m_timer;
    // The node reports not shown yet.
    int m_current = 0;
    int m_count = 0;
    bool m_progressWaits = false;
    bool m_nodeWaits = false;
    QTimer *m_refreshTimer = nullptr;
    QElapsedTimer m_refreshClock;
    bool m_minimal = false;
};

} // namespace Zv::Plot
