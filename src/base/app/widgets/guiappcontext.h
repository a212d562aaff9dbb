#pragma once

#include "base/app/appcontext.h"

#include <QObject>
#include <QStringList>

#include <memory>

class QSplashScreen;
class QWidget;

namespace Zv::Base::App {

// The GUI branch of an application context: the splash screen and the
// restart request.
class GUIAppContext : public QObject, public virtual Internal::AppContext
{
    Q_OBJECT

public:
    // Filled by the main window's restart command, read by main() after
    // shut-down.
    struct RestartRequest
    {
        bool requested = false;
        QStringList arguments;
    };

    GUIAppContext();
    ~GUIAppContext() override;

    RestartRequest &restartRequest() { return m_restartRequest; }
    const RestartRequest &restartRequest() const { return m_restartRequest; }
    // The splash screen until the main window (or shut-down) deletes it.
    std::unique_ptr<QSplashScreen> &splashScreen() { return m_splashScreen; }

    // "<config folder>/Curvalo.nosplash": while it exists no splash screen is
    // made.
    QString noSplashMarkerPath() const;

protected:
    virtual std::unique_ptr<QSplashScreen> createSplashScreen();
    virtual QWidget *splashParentWidget();

    void initSplashScreen(int argc, char **argv) override;
    void exitHook(int exitCode) override;

private:
    RestartRequest m_restartRequest;
    std::unique_ptr<QSplashScreen> m_splashScreen;
};

} // namespace Zv::Base::App
