#include "plot/mainwindow/mainwindow.h"

#include "base/app/commandlinearguments.h"
#include "base/app/widgets/licenseitemicons8.h"
#include "base/app/widgets/licenseitemqcustomplot.h"
#include "base/app/widgets/licenseitemqt.h"
#include "base/app/widgets/mdiarea.h"
#include "base/app/widgets/menu.h"
#include "base/platform/instanceregistry.h"
#include "base/platform/programfolders.h"
#include "base/util/commandscope.h"
#include "base/util/delayedcallmanager.h"
#include "base/util/log.h"
#include "base/util/widgets/centeredmessagebox.h"
#include "base/util/widgets/widgetgeometry.h"
#include "plot/app/widgets/guiappcontext.h"
#include "plot/app/widgets/toolbarmanager.h"
#include "plot/data/system.h"
#include "plot/mainwindow/projectwindow.h"
#include "plot/mainwindow/statusbar.h"
#include "plot/plot/distinctcolorset.h"
#include "plot/plot/distinctscattershapeset.h"
#include "plot/project/projectmodel.h"
#include "plot/project/projectnode.h"
#include "plot/project/projectnoderecentfiles.h"
#include "plot/project/widgets/errorsmessagebox.h"
#include "plot/project/xmlfile.h"
#include "plot/schema/projectnodedataview.h"
#include "plot/schema/shortcutmanager.h"
#include "plot/types/nodeids.h"
#include "plot/types/settingenums.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QMoveEvent>
#include <QPixmap>
#include <QResizeEvent>
#include <QThread>

namespace Zv::Plot {

using Base::Util::appLog;
namespace Ids = Types::NodeIds;

namespace {

constexpr int abortWaitMs = 10000;

QString windowStateText(int state)
{
    switch (state) {
    case 0:
        return QStringLiteral("Normal");
    case 1:
        return QStringLiteral("Minimized");
    case 2:
        return QStringLiteral("Maximized");
    default:
        return QStringLiteral("unknown");
    }
}

// The target flags of a stored state: normal clears minimized and maximized; minimized and
// maximized set their own flag and clear the other.
Qt::WindowStates targetWindowState(Qt::WindowStates current, int state)
{
    switch (state) {
    case 0:
        return current & ~(Qt::WindowMinimized | Qt::WindowMaximized);
    case 1:
        return (current | Qt::WindowMinimized) & ~Qt::WindowMaximized;
    case 2:
        return (current | Qt::WindowMaximized) & ~Qt::WindowMinimized;
    default:
        return current;
    }
}

} // namespace

MainWindow::MainWindow(GUIAppContext &context)
    : Base::App::MainWindow(context)
    , m_calls(std::make_unique<Base::Util::DelayedCallManager>())
    , m_system(context.system())
{
    // The hub's signals carry view ids by their alias name; listeners and queued connections
    // need that name known.
    qRegisterMetaType<Types::DataViewID>("Zv::Plot::Types::DataViewID");
    ProjectModel &model = projectModel();
    // Nothing done while the window sets itself up and opens the command line's files counts
    // as a modification; openCommandLineFiles lowers this again.
    model.raiseSuppressModified();
    setAcceptDrops(true);
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this,
            &MainWindow::onCustomContextMenuRequested);
    connect(&model, &ProjectModel::nodeChanged, this, &MainWindow::onProjectNodeChanged);
    connect(&model, &ProjectModel::restartRequested, this,
            &Base::App::MainWindow::restartApplication);
    // The tool bar manager exists from the start, so that edits of the tool bar elements in the
    // project tree reach the tool bars. Neither manager is a child: the window destroys them
    // before its project window.
    connect(&model, &ProjectModel::nodeChanged, toolbarManager(),
            &ToolbarManager::onProjectNodeChanged);
    // The project commands follow whether a project can be opened.
    connect(this, &Base::App::MainWindow::startupCompleted, this,
            &MainWindow::projectOpenRefusalChanged);
    connect(m_system, &System::isBusyProcessingChanged, this,
            &MainWindow::projectOpenRefusalChanged);
    m_colorSet = std::make_shared<DistinctColorSet>();
    m_scatterShapeSet = std::make_shared<DistinctScatterShapeSet>();
    m_version = m_system->versionInfo();
    // New data-view trees size their windows after the central area.
    QPointer<MainWindow> self(this);
    ProjectNodeDataView::setCentralAreaSizeProvider([self]() -> std::optional<QSize> {
        if (!self || !self->centralWidget())
            return std::nullopt;
        return self->centralWidget()->size();
    });
}

MainWindow::~MainWindow()
{
    // An apply still running (the session ended, or a termination signal quit the event loop)
    // goes first, before the views it applies to: closing them would end it with errors about
    // them and a summary box that nobody is left to answer, so the program would never exit.
    if (m_runningApplier) {
        disconnect(m_runningApplier.data(), nullptr, this, nullptr);
        delete m_runningApplier.data();
    }
    ProjectModel &model = projectModel();
    // Covers quitting without a close request (a restart, the end of the session).
    model.saveSettingsOnce();
    stopExportAtClose();
    closeAllMdiSubWindows();
    const bool aborted = m_loadAborter ? m_loadAborter()
                                       : (!m_system || m_system->abortDatasetLoad());
    if (!aborted) {
        prompt({QMessageBox::Critical, tr("Abort Operation Failure"),
                tr("An operation did not end successfully in time (%1ms).\n"
                   "That operation has been killed.")
                        .arg(abortWaitMs),
                QMessageBox::Ok, {}, false});
    }
    m_shortcutManager.reset();
    m_toolbarManager.reset();
    delete m_projectWindow.data();
    for (auto &entry : m_dataViewConnections) {
        for (const QMetaObject::Connection &connection : entry.second)
            disconnect(connection);
    }
    m_dataViewConnections.clear();
    m_dataViews.clear();
    m_currentDataView = nullptr;
    ProjectNodeDataView::setCentralAreaSizeProvider({});
    m_calls.reset();
}

ProjectModel &MainWindow::projectModel() const
{
    return *m_system->projectModel();
}

// ---- identity ----

QString MainWindow::applicationName() const
{
    return QStringLiteral("Curvalo");
}

QString MainWindow::fullApplicationName() const
{
    return applicationName();
}

QIcon MainWindow::applicationIcon() const
{
    return QIcon(QStringLiteral(":/app_icon/Resources/Curvalo.ico"));
}

void MainWindow::readVersionInfo(Base::App::VersionInfo &info) const
{
    info = m_version;
}

QString MainWindow::versionHistoryText() const
{
    QFile file(QStringLiteral(":/version/version_history.txt"));
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.readAll());
}

QString MainWindow::floatingPointDescription() const
{
    return QStringLiteral("%1-bit IEC 559/IEEE 754").arg(32, 0, 10);
}

QString MainWindow::manualFilePath() const
{
    // Beside the executable itself: argv[0] may be relative or a bare name found on the PATH.
    return QStringLiteral("%1/CurvaloManual.pdf").arg(QCoreApplication::applicationDirPath());
}

QPixmap MainWindow::aboutLogo(int kind) const
{
    if (kind == 2)
        return QPixmap(QStringLiteral(":/images/Resources/Curvalo_64x64.png"));
    if (kind == 3)
        return QPixmap(QStringLiteral(":/image/Resources/Zv-Logo-150x59x24.png"));
    return QPixmap();
}

std::vector<std::unique_ptr<Base::App::LicenseItem>> MainWindow::thirdPartyLicenseItems() const
{
    std::vector<std::unique_ptr<Base::App::LicenseItem>> items;
    items.push_back(std::make_unique<Base::App::LicenseItemQt>());
    items.push_back(std::make_unique<Base::App::LicenseItemQCustomPlot>());
    items.push_back(std::make_unique<Base::App::LicenseItemIcons8>());
    return items;
}

// ---- set-up ----

void MainWindow::initializeWindow()
{
    Base::App::MainWindow::initializeWindow();
}

QStatusBar *MainWindow::createStatusBar()
{
    auto *bar = new StatusBar(projectModel(), this);
    connect(bar, &StatusBar::projectModifiedChanged, this, &MainWindow::onProjectModifiedChanged);
    m_statusBar = bar;
    return bar;
}

void MainWindow::connectSignals()
{
    // The shared menu items exist before the menu bar is built; nothing here depends on them.
    m_sharedMenu = createSharedMenu();
    System *system = m_system;
    StatusBar *bar = m_statusBar;
    if (!system)
        return;
    // Slots of one signal run in connection order: the status bar shows the end of processing
    // before the main window acts on it.
    connect(system, &System::errorsDetected, this, &MainWindow::onErrorsDetected);
    if (bar) {
        connect(system, &System::statisticsChanged, bar, &StatusBar::onStorageStatisticsChanged);
        connect(system, &System::postProcessingProgress, bar, &StatusBar::onPostProcessingProgress);
        connect(system, &System::processingStarted, bar, &StatusBar::startProcessing);
        connect(system, &System::processingFinished, bar, &StatusBar::finishProcessing);
    }
    connect(system, &System::processingStarted, this, &MainWindow::onProcessingStarted);
    connect(system, &System::processingFinished, this, &MainWindow::onProcessingFinished);
    connectExportSignals();
    if (bar) {
        connect(system, &System::produceProgress, bar, &StatusBar::onProduceProgress);
        connect(system, &System::queueProgress, bar, &StatusBar::onQueueProgress);
        connect(system, &System::queuedProducerProgress, bar, &StatusBar::onQueuedProducerProgress);
        connect(system, &System::queuedProducerAboutToStart, bar,
                &StatusBar::onQueuedProducerStarting);
        connect(system, &System::queuedProducerStarted, bar, &StatusBar::onQueuedProducerStarted);
        connect(system, &System::queuedProducerFinished, bar, &StatusBar::onQueuedProducerFinished);
    }
    connect(system, &System::datasetsAdded, this, &MainWindow::onDatasetsAdded);
    createUnitTestUI();
}

void MainWindow::restoreWindowState()
{
    // Without a stored geometry the window keeps the margin placement.
    Base::App::MainWindow::restoreWindowState();
    const ProjectNode *root = projectModel().rootNode();
    int x = 0;
    int y = 0;
    int width = 800;
    int height = 600;
    int state = 0;
    if (root && root->getValue<int>(Ids::MainWindowPosX, x)
        && root->getValue<int>(Ids::MainWindowPosY, y)
        && root->getValue<int>(Ids::MainWindowWidth, width)
        && root->getValue<int>(Ids::MainWindowHeight, height)) {
        QString text;
        Types::WindowState parsed = Types::WindowState::Normal;
        if (root->getValue<QString>(Ids::MainWindowState, text)
            && Types::parseWindowState(text, parsed))
            state = int(parsed);
    }
    const Qt::WindowStates target = targetWindowState(windowState(), state);
    appLog().writeLogLine(
            QStringLiteral("MainWindow state from cfg file: pos=(%1,%2), size=(%3,%4), state=%5")
                    .arg(x)
                    .arg(y)
                    .arg(width)
                    .arg(height)
                    .arg(windowStateText(state)));
    if (parentWidget()) {
        appLog().writeLogLine(QStringLiteral(
                "[ACTIVEX] MainWindow state not restored because it has a parent."));
        return;
    }
    // A window saved maximized or minimized keeps its margin placement as its normal geometry.
    const QSize size = (target & (Qt::WindowMinimized | Qt::WindowMaximized))
            ? this->size()
            : QSize(width, height);
    Base::Util::applySavedGeometry(this, QPoint(x, y), size);
    setWindowState(target);
}

void MainWindow::postInitialize()
{
    const ProjectNode *root = projectModel().rootNode();
    bool tabbed = false;
    QString text;
    Types::TabPosition position = Types::TabPosition::Above;
    if (root && root->getValue<bool>(Ids::MainWindowTabbedMode, tabbed)
        && root->getValue<QString>(Ids::MainWindowTabPosition, text)
        && Types::parseTabPosition(text, position)) {
        static const QTabWidget::TabPosition positions[]
                = {QTabWidget::North, QTabWidget::South, QTabWidget::West, QTabWidget::East};
        setTabPosition(positions[int(position)]);
        setTabbedMode(tabbed);
    }
    updateDataViewMenus();
}

// ---- geometry in the settings ----

void MainWindow::moveEvent(QMoveEvent *event)
{
    Base::App::MainWindow::moveEvent(event);
    ProjectNode *root = projectModel().rootNode();
    const QPoint topLeft = frameGeometry().topLeft();
    if (root && root->setValue<int>(Ids::MainWindowPosX, topLeft.x()))
        root->setValue<int>(Ids::MainWindowPosY, topLeft.y());
}

void MainWindow::resizeEvent(QResizeEvent *event)
{
    Base::App::MainWindow::resizeEvent(event);
    ProjectNode *root = projectModel().rootNode();
    if (root && root->setValue<int>(Ids::MainWindowWidth, event->size().width()))
        root->setValue<int>(Ids::MainWindowHeight, event->size().height());
}

void MainWindow::showEvent(QShowEvent *event)
{
    Base::App::MainWindow::showEvent(event);
    m_calls->schedule(0, this, &MainWindow::onWindowShown);
}

void MainWindow::changeEvent(QEvent *event)
{
    Base::App::MainWindow::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange)
        return;
    ProjectNode *root = projectModel().rootNode();
    if (!root)
        return;
    const int state = isMaximized() ? 2 : isMinimized() ? 1 : 0;
    root->setValue<QString>(Ids::MainWindowState, windowStateText(state));
}

void MainWindow::onCustomContextMenuRequested(const QPoint &point)
{
    if (Base::App::Menu *menu = findMenu(0))
        menu->exec(mapToGlobal(point));
}

void MainWindow::onWindowShown()
{
    if (runningInstanceCount() == 1)
        setSettingsModifiedMarker(false);
}

// ---- instances and the settings-modified marker ----

QString MainWindow::settingsModifiedMarkerPath()
{
    // Beside the program (shared base name, so "Curvalo.cfg_modified" for both programs), or in
    // the per-user configuration folder when the program's folder is not writable.
    return Base::Platform::programFolders().configFilePath(QStringLiteral(".cfg_modified"));
}

void MainWindow::setSettingsModifiedMarker(bool create)
{
    const QString path = settingsModifiedMarkerPath();
    const bool exists = QFileInfo::exists(path);
    if (create && exists) {
        appLog().writeLogLine(QStringLiteral("Settings modified file already exists: %1").arg(path));
        return;
    }
    if (!create && !exists) {
        appLog().writeLogLine(QStringLiteral("Settings modified file does not exist: %1").arg(path));
        return;
    }
    appLog().writeLogLine((create ? QStringLiteral("Creating settings modified file: %1")
                                  : QStringLiteral("Removing settings modified file: %1"))
                                  .arg(path));
    for (int attempt = 0; attempt < 5; ++attempt) {
        bool done = false;
        if (create) {
            QFile file(path);
            done = file.open(QIODevice::WriteOnly);
        } else {
            done = QFile::remove(path);
        }
        if (done)
            return;
        QThread::msleep(100);
    }
}

QString MainWindow::sharedSettingsFile() const
{
    return projectModel().settingsFile().fileName();
}

quint64 MainWindow::runningInstanceCount() const
{
    if (m_instanceCounter)
        return m_instanceCounter();
    // Copies of the program with settings of their own never overwrite this one's.
    const qint64 matching
            = Base::Platform::countInstancesWithTitle(applicationTitle(), sharedSettingsFile())
                      .matching;
    return matching > 0 ? quint64(matching) : 0;
}

void MainWindow::setInstanceCounter(std::function<quint64()> counter)
{
    m_instanceCounter = std::move(counter);
}

void MainWindow::setLoadAborter(std::function<bool()> aborter)
{
    m_loadAborter = std::move(aborter);
}

// ---- the close questions ----

void MainWindow::setPromptHandler(PromptHandler handler)
{
    m_promptHandler = std::move(handler);
}

int MainWindow::showPrompt(QWidget *parent, const MessagePrompt &prompt)
{
    if (isHeadlessPlatform()) {
        // Nobody can answer a box here: the log keeps it, and the box's default answer counts.
        appLog().writeLogLine(QStringLiteral("%1: %2").arg(prompt.title, prompt.text));
        for (const QMessageBox::StandardButton button :
             {QMessageBox::Ok, QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel}) {
            if (prompt.buttons.testFlag(button))
                return button;
        }
        return QMessageBox::NoButton;
    }
    if (prompt.showsErrors) {
        // Logged by prompt() already.
        createErrorsMessageBox(parent, prompt.title, prompt.text, prompt.errors)->exec();
        return QMessageBox::Ok;
    }
    Base::Util::CenteredMessageBox box(prompt.icon, prompt.title, prompt.text, prompt.buttons,
                                       parent);
    if (!prompt.informativeText.isEmpty())
        box.setInformativeText(prompt.informativeText);
    if (!prompt.detailedText.isEmpty())
        box.setDetailedText(prompt.detailedText);
    if (prompt.minimumWidth > 0) {
        // A message box sizes itself from its grid layout; a spacer row holds the width.
        if (auto *grid = qobject_cast<QGridLayout *>(box.layout()))
            grid->addItem(new QSpacerItem(prompt.minimumWidth, 0, QSizePolicy::Minimum,
                                          QSizePolicy::Expanding),
                          grid->rowCount(), 0, 1, grid->columnCount());
    }
    if (prompt.buttons == QMessageBox::Ok)
        box.setDefaultButton(QMessageBox::Ok);
    return box.exec();
}

int MainWindow::prompt(const MessagePrompt &prompt)
{
    // Every error the user is shown also stays in the log, with the command that met it (a
    // warning that asks a question is no error report).
    if (prompt.showsErrors
        || ((prompt.icon == QMessageBox::Critical || prompt.icon == QMessageBox::Warning)
            && prompt.buttons == QMessageBox::Ok)) {
        QStringList details;
        for (const QString &error : prompt.errors)
            details << error;
        if (!prompt.detailedText.isEmpty())
            details << prompt.detailedText;
        QString text = prompt.text;
        if (!prompt.informativeText.isEmpty())
            text += QLatin1Char('\n') + prompt.informativeText;
        Base::Util::logErrorBox(prompt.title, text, details.join(QLatin1Char('\n')));
    }
    if (m_promptHandler)
        return m_promptHandler(prompt);
    return showPrompt(this, prompt);
}

bool MainWindow::confirmClose()
{
    ProjectModel &model = projectModel();
    const quint64 instances = runningInstanceCount();
    const QString name = applicationName();
    bool refused = false;
    bool skipSave = false;
    // Unsaved project work is offered for saving first; a save that did not happen keeps the
    // program open.
    if (model.isModified()) {
        QString text;
        if (!m_projectFileName.isEmpty()) {
            text = tr("Current project has unsaved changes.\nSave project?");
        } else {
            // Without a dataset there is nothing a project file would keep that the settings
            // file, written below, does not keep already: data views without data ask nothing.
            const ProjectNode *root = model.rootNode();
            const ProjectNode *datasets = root ? root->findNode(Ids::Datasets, true) : nullptr;
            bool offer = false;
            if (root)
                root->getValue<bool>(Ids::AutoSaveToNewProject, offer);
            if (offer && datasets && datasets->childCount() > 0)
                text = tr("Save current state to a new project file?");
        }
        if (!text.isEmpty()) {
            // Where nobody can answer, the program quits without the project save (the
            // workspace still goes to the settings file below).
            const MessagePrompt question{QMessageBox::Question, tr("Save Project"), text,
                                         QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
                                         {}, false};
            int answer = QMessageBox::No;
            if (m_promptHandler || !isHeadlessPlatform())
                answer = prompt(question);
            else
                appLog().writeLogLine(QStringLiteral("%1: %2 (not asked: no display)")
                                              .arg(question.title, question.text));
            if (answer == QMessageBox::Cancel || answer == QMessageBox::NoButton)
                return false;
            if (answer == QMessageBox::Yes && !saveProject(false))
                return false;
        }
    }
    // Another instance quit after changing settings while this one ran.
    if (QFileInfo::exists(settingsModifiedMarkerPath())) {
        const QString text
                = QStringLiteral("%1\n%2\n%3\n\n%4\n\n%5\n%6\n%7")
                          .arg(tr("Another instance of %1 modified settings.").arg(name),
                               model.isSettingsModified()
                                       ? tr("This instance also modified settings.")
                                       : tr("This instance did not modify settings."),
                               tr("Saving now will overwrite the modifications of the other "
                                  "instance."),
                               tr("Save settings and workspace?"),
                               tr("Click [Yes] to save settings and workspace; then quit."),
                               tr("Click [No] to not save anything; then quit."),
                               tr("Click [Cancel] to not save anything and abort."));
        const int answer = prompt({QMessageBox::Warning, tr("Save Settings and Workspace"), text,
                                   QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
                                   {}, false});
        if (answer == QMessageBox::No)
            skipSave = true;
        else if (answer != QMessageBox::Yes)
            refused = true;
    }
    // Other instances of this version may save their older settings over these.
    if (!refused && !skipSave && model.isSettingsModified() && instances > 1) {
        const QString advice = tr("\n\nIt is recommended to close the other instance%1 first.")
                                       .arg(instances == 2 ? QString() : QStringLiteral("s"));
        const QString question = tr("\n\nSave and quit?");
        const QString text = instances == 2
                ? tr("Settings have been modified but another %1 instance is still running.\n"
                     "That instance may overwrite these changes when it quits.%2%3")
                          .arg(name, advice, question)
                : tr("Settings have been modified but %1 other %2 instances are still running.\n"
                     "These instances may overwrite these changes when they quit.%3%4")
                          .arg(QString::number(instances - 1, 10), name, advice, question);
        const int answer = prompt({QMessageBox::Warning, tr("Save Settings and Workspace"), text,
                                   QMessageBox::Ok | QMessageBox::Cancel, {}, false});
        if (answer != QMessageBox::Ok)
            refused = true;
    }
    model.setSaveDisabled(skipSave);
    if (refused)
        return false;
    if (!skipSave) {
        if (instances > 1 && model.isSettingsModified())
            setSettingsModifiedMarker(true);
        ProjectModel::ErrorList errors;
        if (!model.saveProject(errors, QString(), ProjectNodeSaveOptions())) {
            MessagePrompt box{QMessageBox::Critical, tr("ERROR"),
                              tr("One or more errors occurred while saving configuration "
                                 "file:\n'%1'")
                                      .arg(model.settingsFile().fileName()),
                              QMessageBox::Ok, errors, true};
            prompt(box);
        } else {
            showRecentFilesSaveError();
        }
    } else {
        appLog().writeLogLine(QStringLiteral("Settings file NOT saved."));
    }
    if (instances == 1)
        setSettingsModifiedMarker(false);
    // Closing the data views and windows from here on is no modification.
    model.raiseSuppressModified();
    return true;
}

void MainWindow::showRecentFilesSaveError()
{
    const ProjectNode *root = projectModel().rootNode();
    if (!root || m_recentFilesSaveErrorShown)
        return;
    // Both lists share one file: its failure is told once.
    QStringList failures;
    for (const Types::ProjectNodeID id : {Ids::RecentDatasets, Ids::RecentProjects}) {
        const auto *list = dynamic_cast<const ProjectNodeRecentFiles *>(root->findNode(id, true));
        if (list && !list->saveError().isEmpty() && !failures.contains(list->saveError()))
            failures << list->saveError();
    }
    if (failures.isEmpty())
        return;
    m_recentFilesSaveErrorShown = true;
    prompt({QMessageBox::Warning,
            tr("Save Settings and Workspace"),
            tr("The settings and the workspace were saved, but the lists of recent files could "
               "not be:\n%1")
                    .arg(failures.join(QLatin1Char('\n'))),
            QMessageBox::Ok,
            {},
            false});
}

} // namespace Zv::Plot

#include "moc_mainwindow.cpp"
