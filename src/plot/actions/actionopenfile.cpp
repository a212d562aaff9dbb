/*
 * Loads data files in two stages: first the reader settings and file names are gathered, then each
 * file is queued with the System. The settings build up in layers, from the built-in defaults
 * through the project's load settings to the choices made in the custom dialog. Cancelling a
 * dialog ends the command before anything is queued. queueFiles asks no questions and can be
 * called with ready settings.
 */
#include "plot/actions/actionopenfile.h"

#include "base/app/shortcutregistry.h"
#include "base/util/log.h"
#include "plot/data/system.h"
#include "plot/dialogs/loadcsvconfigdialog.h"
#include "plot/dialogs/openfilesdialog.h"
#include "plot/mainwindow/mainwindow.h"
#include "plot/project/projectmodel.h"
#include "plot/reader/csvreadersettings.h"
#include "plot/schema/settingsfile.h"

namespace Zv::Plot {

ActionOpenFile::ActionOpenFile(bool custom, MainWindow *window)
    : ActionMainWindow(custom ? customId : plainId, window, window)
    , m_custom(custom)
{ }

QString ActionOpenFile::text() const
{
    return m_custom ? tr("Load Dataset &Custom...") : tr("&Load Dataset");
}

QString ActionOpenFile::description() const
{
    return m_custom ? tr("Opens one or more dataset files with a specified configuration")
                    : tr("Opens one or more dataset files");
}

QKeySequence ActionOpenFile::defaultShortcut() const
{
    return QKeySequence(QString::fromLatin1(m_custom ? Base::App::DefaultShortcuts::loadFileCustom
                                                     : Base::App::DefaultShortcuts::loadFile));
}

QIcon ActionOpenFile::icon() const
{
    return Base::App::sharedIcon(QStringLiteral(":/images/Resources/icons8-open-document-32.png"));
}

void ActionOpenFile::onTriggered()
{
    MainWindow *window = mainWindow();
    ProjectNode *root = window ? window->projectModel().rootNode() : nullptr;
    // The load settings are read from the project's root node, so without one the command ends
    // here; a missing window leads to the same exit.
    if (!root)
        return;
    const QString title = text().remove(QLatin1Char('&'));
    const SettingsFile settingsFile(*root);
    CSVReaderSettings settings; // the built-in defaults
    // Has to follow the defaults and precede the dialog, as each layer overwrites the one before.
    System::readLoadSettings(settings, settingsFile);
    // These settings are a pattern for several files; queueFiles fills in the path of each copy.
    settings.path.clear();
    if (m_custom) {
        // Set before the dialog writes its values, so that a choice made there is the one that
        // counts.
        settings.autoDetect = false;
        LoadCSVConfigDialog dialog(window, settingsFile);
        dialog.loadDefaults(settingsFile);
        dialog.setWindowTitle(title);
        if (dialog.exec() != QDialog::Accepted)
            return;
        dialog.writeSettings(settings);
    }
    QStringList files;
    {
        OpenFilesDialog dialog(window);
        dialog.setWindowTitle(title);
        if (dialog.exec() != QDialog::Accepted)
            return;
        files = dialog.selectedFiles();
    }
    queueFiles(files, settings);
}

QStringList ActionOpenFile::queueFiles(const QStringList &files, const CSVReaderSettings &settings)
{
    MainWindow *window = mainWindow();
    QStringList refused;
    for (const QString &file : files) {
        // Two files give two requests that differ only in their path; the caller's settings stay
        // unchanged.
        CSVReaderSettings copy = settings;
        copy.path = file;
        // A missing window counts as a refusal, so every file then comes back in the result.
        if (!window || !window->system().queueCsvFile(copy, true)) {
            Base::Util::appLog().writeLogLine(
                    QStringLiteral("ERROR: Failed to queue file for loading: %1").arg(file));
            refused << file;
        }
    }
    // The box waits for the end of the loop: ten refused files give one box with ten lines.
    if (!refused.isEmpty() && window) {
        window->prompt({QMessageBox::Warning, text().remove(QLatin1Char('&')),
                        tr("Failed to queue the following files for loading:\n%1")
                                .arg(refused.join(QLatin1Char('\n'))),
                        QMessageBox::Ok, {}, false});
    }
    return refused;
}

} // namespace Zv::Plot

#include "moc_actionopenfile.cpp"
