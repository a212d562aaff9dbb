/*
 * Asks for data files and has the header of each one normalised. onTriggered only gathers the
 * names, while normalizeFiles does the work and can be called with a ready list. A file that fails
 * is logged, shown and added to the result, and the loop goes on with the next.
 */
#include "plot/actions/actionnormalizefileheader.h"

#include "base/util/log.h"
#include "plot/dialogs/openfilesdialog.h"
#include "plot/mainwindow/mainwindow.h"
#include "plot/reader/headernormalization.h"

#include <QFile>

namespace Zv::Plot {

ActionNormalizeFileHeader::ActionNormalizeFileHeader(MainWindow *window)
    : ActionMainWindow(actionId, window, window)
{ }

QString ActionNormalizeFileHeader::text() const
{
    return tr("&Normalize File Header");
}

QString ActionNormalizeFileHeader::description() const
{
    return tr("Attempts to normalize a file header, fixing potential problems with separators");
}

void ActionNormalizeFileHeader::onTriggered()
{
    QStringList files;
    {
        // The inner block destroys the dialog before the files are worked on, so it is gone when a
        // warning box appears.
        OpenFilesDialog dialog(mainWindow());
        // The ampersand marks the menu's access key and would appear as a plain character in a
        // title.
        dialog.setWindowTitle(text().remove(QLatin1Char('&')));
        if (dialog.exec() != QDialog::Accepted)
            return;
        files = dialog.selectedFiles();
    }
    normalizeFiles(files);
}

QStringList ActionNormalizeFileHeader::normalizeFiles(const QStringList &files)
{
    static const SeparatorStrings markers{"$", ", GBS", "GBS"};
    QStringList failed;
    for (const QString &file : files) {
        // Declared inside the loop so that the reason of one file cannot turn up in the message of
        // another.
        QString reason;
        if (normalizeFileHeader(QFile::encodeName(file), markers, ",", &reason))
            continue;
        // Logged before the window is looked for, so a failure is recorded even when no box can be
        // shown.
        Base::Util::appLog().writeLogLine(
                QStringLiteral("ERROR: Failed to normalize file header: %1: %2").arg(file, reason));
        failed << file;
        if (MainWindow *window = mainWindow())
            window->prompt({QMessageBox::Warning, text().remove(QLatin1Char('&')),
                            tr("Failed to normalize file header:\n'%1'\n\n%2").arg(file, reason),
                            QMessageBox::Ok, {}, false});
    }
    return failed;
}

} // namespace Zv::Plot

#include "moc_actionnormalizefileheader.cpp"
