#include "plot/mainwindow/statusbar.h"

#include "plot/dialogs/tagprogressstatus.h"
#include "plot/dialogs/tagstoragestatus.h"
#include "plot/mainwindow/projectwidget.h"
#include "plot/project/projectmodel.h"
#include "plot/project/projectnode.h"
#include "plot/reader/widgets/streamtagreaderstatus.h"
#include "plot/types/nodeids.h"

#include <QCursor>

namespace Zv::Plot {

namespace {

// Expanded from this many seconds of expected reading on.
constexpr double longReadSeconds = 1000.0;

} // namespace

StatusBar::StatusBar(ProjectModel &model, QWidget *parent)
    : Base::App::StatusBar(parent)
    , m_model(model)
{
    m_progress = new TagProgressStatus(this);
    m_storage = new TagStorageStatus(this);
    m_project = new ProjectWidget(this);
    addWidget(m_progress, 100);
    addPermanentWidget(m_project, 0);
    addPermanentWidget(m_storage, 0);
    // The expanded display with a reader's panel needs more width than some windows have: the
    // bar never widens the main window (beyond its screen) for it, and it never resizes and
    // repaints the whole window as the figures grow during a load. The parts share what width
    // the window gives.
    setSizePolicy(QSizePolicy::Ignored, sizePolicy().verticalPolicy());
    connect(&model, &ProjectModel::projectModifiedChanged, this,
            &StatusBar::onProjectModifiedChanged);
    bool modified = false;
    if (const ProjectNode *root = model.rootNode();
        !root || !root->getValue<bool>(Types::NodeIds::ProjectModified, modified))
        modified = false;
    if (modified != m_project->isModified())
        onProjectModifiedChanged(modified);
}

StatusBar::~StatusBar()
{
    delete m_project;
    m_project = nullptr;
    releaseProducerWidget();
    delete m_storage;
    m_storage = nullptr;
    delete m_progress;
    m_progress = nullptr;
}

void StatusBar::onStorageStatisticsChanged(TagStorageStatistics statistics)
{
    m_storage->onStatisticsChanged(statistics);
}

void StatusBar::onProduceProgress(qulonglong value, qulonglong maximum)
{
    m_progress->onProduceProgress(value, maximum);
}

void StatusBar::onQueueProgress(int value, int maximum)
{
    m_progress->onQueueProgress(value, maximum);
    if (maximum != m_queueLength) {
        m_queueLength = maximum;
        updateDisplayMode();
    }
}

void StatusBar::onQueuedProducerProgress(ProgressType value, ProgressType maximum)
{
    m_progress->onQueudProducerProgress(value, maximum);
}

void StatusBar::onPostProcessingProgress(qulonglong value, qulonglong maximum)
{
    m_progress->onPostProcessingProgress(value, maximum);
}

void StatusBar::onQueuedProducerStarting(std::shared_ptr<QWidget> widget)
{
    releaseProducerWidget();
    m_producerStatus = std::move(widget);
    if (auto *reader = qobject_cast<StreamTagReaderStatus *>(m_producerStatus.get()))
        connect(reader, &StreamTagReaderStatus::secondsRemainingChanged, this,
                &StatusBar::onSecondsRemainingChanged);
    updateDisplayMode();
}

void StatusBar::onQueuedProducerStarted(Types::TagProduceInfo info)
{
    m_progress->setQueuedProducerInformation(info);
}

void StatusBar::onQueuedProducerFinished()
{
    // The reader's last figures show at once, not on the widget's next refresh.
    if (auto *reader = qobject_cast<TagProducerStatus *>(m_producerStatus.get()))
        reader->flushReports();
}

void StatusBar::startProcessing()
{
    m_processing = true;
}

void StatusBar::finishProcessing()
{
    // The load's final figures show at once, not on the widgets' next refresh.
    onQueuedProducerFinished();
    m_progress->flushReports();
    m_storage->flushReports();
    m_secondsRemaining = SecondsType{true, 0.0};
    m_queueLength = 0;
    m_processing = false;
    enterDisplayMode(Idle);
    followProducerWidget();
}

void StatusBar::onSecondsRemainingChanged(SecondsType seconds)
{
    if (!seconds.valid)
        return;
    m_secondsRemaining = seconds;
    updateDisplayMode();
}

void StatusBar::onProjectModifiedChanged(bool modified)
{
    if (modified == m_project->isModified())
        return;
    m_project->setModified(modified);
    // Writing the node must not itself mark the project modified.
    m_model.raiseSuppressModified();
    if (ProjectNode *root = m_model.rootNode())
        root->setValue<bool>(Types::NodeIds::ProjectModified, modified);
    m_model.lowerSuppressModified();
    emit projectModifiedChanged(modified);
}

bool StatusBar::isMouseOver() const
{
    return isVisible() && rect().contains(mapFromGlobal(QCursor::pos()));
}

void StatusBar::updateDisplayMode()
{
    int mode = Idle;
    if (m_processing) {
        const bool longRead
                = m_secondsRemaining.valid && m_secondsRemaining.seconds >= longReadSeconds;
        mode = longRead || m_queueLength > 1 || isMouseOver() ? Expanded : Compact;
    }
    enterDisplayMode(mode);
    followProducerWidget();
}

void StatusBar::enterDisplayMode(int mode)
{
    if (mode == m_displayMode)
        return;
    m_displayMode = mode;
    switch (mode) {
    case Idle:
        m_progress->setDisplayMode(TagProgressStatus::DisplayMode::Hidden);
        break;
    case Compact:
        m_progress->setDisplayMode(TagProgressStatus::DisplayMode::Compact);
        break;
    default:
        m_progress->setDisplayMode(TagProgressStatus::DisplayMode::Detailed);
        break;
    }
    m_storage->setDetailsVisible(mode == Expanded);
}

void StatusBar::followProducerWidget()
{
    switch (m_displayMode) {
    case Idle:
        releaseProducerWidget();
        break;
    case Compact:
        detachProducerWidget();
        break;
    default:
        if (m_producerStatus && m_producerStatus->parentWidget() != this) {
            addWidget(m_producerStatus.get(), 0);
            if (currentMessage().isEmpty()) {
                m_producerStatus->show();
            } else {
                // A message (the status tip of a menu entry) holds the bar: the reader's panel
                // comes back with the other load widgets when the message goes.
                m_producerStatus->hide();
                m_producerStatus->setAttribute(Qt::WA_WState_ExplicitShowHide, false);
            }
        }
        break;
    }
}

void StatusBar::detachProducerWidget()
{
    if (m_producerStatus && m_producerStatus->parentWidget() == this) {
        removeWidget(m_producerStatus.get());
        m_producerStatus->setParent(nullptr);
    }
}

void StatusBar::releaseProducerWidget()
{
    if (!m_producerStatus)
        return;
    if (auto *reader = qobject_cast<StreamTagReaderStatus *>(m_producerStatus.get()))
        disconnect(reader, nullptr, this, nullptr);
    detachProducerWidget();
    m_producerStatus.reset();
}

} // namespace Zv::Plot

#include "moc_statusbar.cpp"
