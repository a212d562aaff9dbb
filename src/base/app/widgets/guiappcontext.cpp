/*
 * Prepares the splash screen at start-up and logs a restart request at exit. Derived classes
 * supply the screen through createSplashScreen() and may name a parent for it; the defaults return
 * null, which means no splash screen.
 */
#include "base/app/widgets/guiappcontext.h"

#include "base/util/log.h"
#include "base/util/widgets/centereddialog.h"

#include <QFileInfo>
#include <QSplashScreen>

namespace Zv::Base::App {

GUIAppContext::GUIAppContext() = default;

GUIAppContext::~GUIAppContext() = default;

QString GUIAppContext::noSplashMarkerPath() const
{
    return programFolders().configFilePath(QStringLiteral(".nosplash"));
}

std::unique_ptr<QSplashScreen> GUIAppContext::createSplashScreen()
{
    return nullptr;
}

QWidget *GUIAppContext::splashParentWidget()
{
    return nullptr;
}

void GUIAppContext::initSplashScreen(int, char **)
{
    if (QFileInfo::exists(noSplashMarkerPath())) {
        Util::appLog().writeLogLine(QStringLiteral("Starting WITHOUT Splash Screen..."));
        return;
    }
    Util::appLog().writeLogLine(QStringLiteral("Initializing Splash Screen..."));

    // The old screen is destroyed before the new one is made, so two never exist together.
    m_splashScreen.reset();
    m_splashScreen = createSplashScreen();
    if (!m_splashScreen)
        return;

    if (QWidget *parent = splashParentWidget()) {
        // Empty window flags make the screen a plain child inside the parent instead of a window
        // of its own. Centring needs the parent, so it follows.
        m_splashScreen->setParent(parent, Qt::WindowFlags());
        Util::centerOnParent(m_splashScreen.get());
    }
    m_splashScreen->showMessage(QStringLiteral("Starting..."), Qt::AlignLeft | Qt::AlignBottom,
                                Qt::black);
    m_splashScreen->setWindowFlag(Qt::WindowStaysOnTopHint, true);
    QFont font = m_splashScreen->font();
    font.setBold(true);
    font.setPointSize(10);
    m_splashScreen->setFont(font);
}

void GUIAppContext::exitHook(int exitCode)
{
    // Only logs the request; the base class handles the exit code.
    if (m_restartRequest.requested)
        Util::appLog().writeLogLine(QStringLiteral("Restart application requested"));
    Internal::AppContext::exitHook(exitCode);
}

} // namespace Zv::Base::App

#include "moc_guiappcontext.cpp"
