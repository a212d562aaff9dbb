/*
 * Brings the GUI program up and takes it down, and turns exceptions raised between the core start
 * and the version check into a message and an uninitialized context. Failures end in one of two
 * reporters, which clear the initialized flag, hide the splash screen, write the log and then
 * print or show the text, depending on the platform. While the start is still running, the
 * settings file hook places the splash screen and shows it. Notices about a missing or differing
 * settings file come last and do not stop the start.
 */
#include "plot/app/widgets/guiappcontext.h"

#include "base/app/appcontext.h"
#include "base/util/log.h"
#include "base/util/widgets/centeredmessagebox.h"
#include "plot/project/processsettingsfileerror.h"
#include "plot/project/widgets/errorsmessagebox.h"
#include "plot/project/widgets/projectmodeldialogs.h"
#include "plot/project/xmlfile.h"
#include "plot/project/xmlnode.h"
#include "plot/schema/parsesettingsfileerror.h"

#include <QApplication>
#include <QFileInfo>
#include <QSplashScreen>

#include <cstdio>
#include <new>
#include <optional>

namespace Zv::Plot {

using Base::Util::appLog;
using Base::Util::CenteredMessageBox;

namespace {

const QString productName = QStringLiteral("Curvalo");

const char *const parseFailureText
        = "Failed to parse config file:\n'%1'\n\n%2\nEither correct "
          "or delete the config file.\nA deleted config file will be regenerated but your settings "
          "will be lost.\nCheck the log file for details.\n\nThe application will be terminated.";
const char *const processFailureText
        = "Failed to process config file:\n'%1'\n\nThe file is valid but contains invalid or "
          "incompatible items.\nEither correct or delete the config file.\nA deleted config file "
          "will be regenerated but your settings will be lost.\nCheck the log file for "
          "details.\n\nThe application will be terminated.";

// Reads one number stored for the main window. A missing node, an unreadable value and text that
// is not an integer all give an empty result, so the caller can tell "not stored" from a stored 0.
std::optional<int> intValue(const XMLNode &root, const QString &key)
{
    QVariant value;
    const XMLNode::Path path{QStringLiteral("project"), QStringLiteral("workspace"),
                             QStringLiteral("main-window"), key};
    if (!root.findNode(path) || !root.getValue(path, value))
        return std::nullopt;
    bool ok = false;
    // toInt() returns 0 on failure as well, so the flag has to decide, not the number.
    const int number = value.toInt(&ok);
    if (!ok)
        return std::nullopt;
    return number;
}

// While a box is up during start-up the splash screen must not stay on top of it.
class SplashScreenLowered
{
public:
    // Accepts null. A splash screen that is not visible is treated as absent; otherwise the
    // destructor would bring a hidden one back.
    explicit SplashScreenLowered(QSplashScreen *splash)
        : m_splash(splash && splash->isVisible() ? splash : nullptr)
    {
        if (m_splash) {
            // Changing a window flag makes Qt hide the window, so show() has to follow here and in
            // the destructor.
            m_splash->setWindowFlag(Qt::WindowStaysOnTopHint, false);
            m_splash->show();
        }
    }
    // Runs when the guard leaves its block, which is after the modal box declared below it has
    // been answered.
    ~SplashScreenLowered()
    {
        if (m_splash) {
            m_splash->setWindowFlag(Qt::WindowStaysOnTopHint, true);
            m_splash->show();
        }
    }

private:
    QSplashScreen *m_splash;
};

// Without a screen a fatal error still reaches the user who started the program.
void printWhenHeadless(const QString &text)
{
    if (!isHeadlessPlatform())
        return;
    // The temporary UTF-8 buffer lives until the end of this statement, so its pointer must not be
    // kept for later use.
    std::fprintf(stderr, "%s\n", text.toUtf8().constData());
    std::fflush(stderr);
}

// Blocks until the user answers. Callers therefore log the text first, so that it is on record
// while the box is still open.
void showBox(QMessageBox::Icon icon, const QString &title, const QString &text)
{
    if (isHeadlessPlatform())
        return;
    CenteredMessageBox box(icon, title, text, QMessageBox::Ok);
    box.exec();
}

} // namespace

bool isHeadlessPlatform()
{
    const QString platform = QGuiApplication::platformName();
    return platform == QLatin1String("offscreen") || platform == QLatin1String("minimal");
}

GUIAppContext::GUIAppContext() = default;

GUIAppContext::~GUIAppContext() = default;

void GUIAppContext::init(int argc, char **argv)
{
    ProjectModelDialogs::install();
    try {
        // The step numbers 0 and 1 passed to the base classes come back in reverse order in
        // deinit().
        Base::App::CoreAppContext::init(argc, argv, 0);
        // The core step can return without an exception and still leave the context uninitialized;
        // initSystem() is skipped then.
        if (isInitialized())
            initSystem();
        Base::App::GUIAppContext::init(argc, argv, 1);
        checkConfigVersion();
        return;
    } catch (const ParseSettingsFileError &e) {
        // A value its setting cannot take is named; anything else is a syntax error.
        const QString invalidValue = e.invalidValueText();
        // Both values are filled in by a single arg() call. With two chained calls a file name
        // such as "a%2.xml" would have its own "%2" replaced by the second value.
        reportSettingsFileError(QString::fromLatin1(parseFailureText)
                                        .arg(e.fileName(),
                                             invalidValue.isEmpty()
                                                     ? QStringLiteral("The file contains syntax errors.")
                                                     : invalidValue),
                                e);
    } catch (const ProcessSettingsFileError &e) {
        reportSettingsFileError(QString::fromLatin1(processFailureText).arg(e.fileName()), e);
    } catch (const Base::App::InvalidCommandLineError &e) {
        reportStartFailure(Base::App::commandLineErrorText(e));
    } catch (const std::bad_alloc &) {
        reportFatalError(QStringLiteral("Out of memory"));
    } catch (const std::runtime_error &e) {
        reportFatalError(QString::fromUtf8(e.what()));
    } catch (...) {
        // Whatever no handler above matches ends here, a plain std::logic_error for example, and
        // its own text is not shown.
        reportFatalError(QStringLiteral("Unknown fatal error."));
    }
}

// Differs from reportStartFailure() in the box, which also receives the list of single errors from
// the exception.
void GUIAppContext::reportSettingsFileError(const QString &text, const SettingsFileError &e)
{
    setInitialized(false);
    if (splashScreen())
        splashScreen()->hide();
    appLog().writeLogLine(text);
    printWhenHeadless(text);
    if (!isHeadlessPlatform())
        showErrorsMessageBox(nullptr, QStringLiteral("FATAL Error"), text, e.errors());
}

void GUIAppContext::reportFatalError(const QString &message)
{
    // Adds the frame and leaves the rest to reportStartFailure(). Command line errors go there
    // directly and so appear without the frame.
    reportStartFailure(
            QStringLiteral("FATAL Error\n%1\n\nThe application will be terminated.").arg(message));
}

void GUIAppContext::reportStartFailure(const QString &text)
{
    // The flag is cleared before anything is shown, because the box runs an event loop and code
    // called from it should already see the failed start.
    setInitialized(false);
    if (splashScreen())
        splashScreen()->hide();
    appLog().writeLogLine(text);
    printWhenHeadless(text);
    showBox(QMessageBox::Critical, productName, text);
}

void GUIAppContext::deinit(int exitCode)
{
    appLog().writeLogLine(QStringLiteral("Deinitializing Splash Screen..."));
    // Qt requires widgets to be destroyed while the application object exists, so the splash
    // screen goes before the base classes are shut down. Resetting an empty pointer does nothing.
    splashScreen().reset();
    Base::App::GUIAppContext::deinit(exitCode, 1);
    deinitCore();
    Base::App::CoreAppContext::deinit(exitCode, 0);
}

std::unique_ptr<QSplashScreen> GUIAppContext::createSplashScreen()
{
    appLog().writeLogLine(QStringLiteral("Creating Splash Screen..."));
    const QPixmap picture(QStringLiteral(":/images/Resources/Curvalo_Splash.png"));
    // The splash screen is returned hidden; onSettingsFileRead() shows it once its position is
    // known.
    return std::make_unique<QSplashScreen>(picture);
}

void GUIAppContext::onSettingsFileRead(XMLFile &settingsFile)
{
    // Placing comes before showing, so the picture does not appear in one spot and jump to
    // another.
    placeSplashScreen(settingsFile);
    if (QSplashScreen *splash = splashScreen().get()) {
        splash->show();
        // The start-up goes on without returning to an event loop, so the splash screen is painted
        // by handling pending events here. User input is held back so that no click is acted on
        // halfway through the start.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
}

// Centres the splash screen over its parent widget or, without one, over the main window rectangle
// stored in the settings. If one of the four numbers is missing, it stays where it is.
void GUIAppContext::placeSplashScreen(XMLFile &settingsFile)
{
    QSplashScreen *splash = splashScreen().get();
    if (!splash)
        return;
    appLog().writeLogLine(QStringLiteral("Determining Splash Screen position..."));
    std::optional<int> x;
    std::optional<int> y;
    std::optional<int> width;
    std::optional<int> height;
    if (QWidget *parent = splashParentWidget()) {
        x = parent->x();
        y = parent->y();
        width = parent->width();
        height = parent->height();
    } else if (settingsFile.isEnabled() && settingsFile.root()) {
        const XMLNode &root = *settingsFile.root();
        x = intValue(root, QStringLiteral("mainwindow-pos-x"));
        y = intValue(root, QStringLiteral("mainwindow-pos-y"));
        width = intValue(root, QStringLiteral("mainwindow-width"));
        height = intValue(root, QStringLiteral("mainwindow-height"));
    }
    if (x && y && width && height) {
        // With x 100, a window width of 1200 and a splash width of 400 the left edge is 100 + 800
        // / 2 = 500. A splash screen wider than the window gives a negative half and sticks out
        // evenly on both sides.
        splash->move(*x + (*width - splash->width()) / 2, *y + (*height - splash->height()) / 2);
    }
}

void GUIAppContext::checkConfigVersion()
{
    XMLFile *file = settingsFile();
    // True only with a non-null file, which is why the block below uses the pointer without
    // another check.
    const bool missing = file && file->readStatus() == XMLFile::FileMissing;
    if (missing) {
        const QString text = QStringLiteral("%1 will create a default configuration file:\n%2")
                                     .arg(productName, file->fileName());
        appLog().writeLogLine(text);
        SplashScreenLowered lowered(splashScreen().get());
        showBox(QMessageBox::Information, productName, text);
    }

    const QString applicationVersion = versionNumberText();
    const QString fileVersion = file ? file->version() : QString();
    appLog().writeLogLine(QStringLiteral("Application Version = v%1...").arg(applicationVersion));
    appLog().writeLogLine(QStringLiteral("Config File Version = v%1...").arg(fileVersion));

    // The versions are compared as text, so "1.2" and "1.2.0" count as different. A missing file
    // has had its own notice above and is not warned about a second time.
    if (file && applicationVersion != fileVersion && !missing) {
        const QString fileName = QFileInfo(file->fileName()).fileName();
        const QString text
                = QStringLiteral(
                          "WARNING: The version in %1 (%2) does not correspond with the "
                          "version of %3 (%4).\n%5 will attempt to convert %6 to the correct "
                          "version.\nSome settings may be lost or corrupted.")
                          .arg(fileName,
                               fileVersion.isEmpty() ? QStringLiteral("Unknown") : fileVersion,
                               productName, applicationVersion, productName, fileName);
        appLog().writeLogLine(text);
        SplashScreenLowered lowered(splashScreen().get());
        showBox(QMessageBox::Warning, QStringLiteral("WARNING"), text);
    }
}

} // namespace Zv::Plot

#include "moc_guiappcontext.cpp"
