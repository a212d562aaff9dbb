/*
 * Shows one recently used file as a menu entry and keeps its enabled state in line with the disk.
 * The identifier is computed from menu and position at construction, while the text and the
 * enabled check are built from the stored path, time and position. After a setter has changed one
 * of these, refresh brings the displayed text and enabled state up to date.
 */
#include "base/app/widgets/actionrecentfile.h"

#include "base/app/widgets/mainwindow.h"
#include "base/util/formatting.h"

#include <QFileInfo>
#include <QLocale>

namespace Zv::Base::App {

namespace {

constexpr int firstRecentFileId = 4138;
constexpr int entriesPerMenu = 64;

} // namespace

int ActionRecentFile::actionId(int menuIndex, int position)
{
    // The index tests come first, so the sum cannot overflow. Menu 15, position 63 gives 64 * 15 +
    // 63 = 1023, the last offset accepted, and identifier 5161; menu 16 starts at 1024 and gets
    // -1.
    if (menuIndex > 16 || position >= entriesPerMenu || position < 0 || menuIndex < 0 || entriesPerMenu * menuIndex + position > 1023)
        return -1;
    return firstRecentFileId + entriesPerMenu * menuIndex + position;
}

ActionRecentFile::ActionRecentFile(int menuIndex, int position, const RecentFileInfo &info,
                                   MainWindow *mainWindow)
    : ActionMainWindow(actionId(menuIndex, position), mainWindow, mainWindow)
    , m_menuIndex(menuIndex)
    , m_position(position)
    , m_path(info.path)
    , m_time(info.time)
{ }

bool ActionRecentFile::hasValidReference() const
{
    return m_time.isValid() && !m_path.isEmpty();
}

QString ActionRecentFile::text() const
{
    if (!hasValidReference())
        return QStringLiteral("<Invalid>");
    const QFileInfo file(m_path);
    QString folder = file.absolutePath();
    // A folder of 200 characters keeps its last 125 behind the three dots, 128 in all, so the end
    // of the path stays readable.
    if (folder.size() > 128)
        folder = QStringLiteral("...") + folder.right(125);
    // The English day and month names, whatever the locale.
    const QString time = QLocale::c().toString(m_time, QStringLiteral("ddd MMM dd HH:mm:ss yyyy"));
    // Position 0 is shown as 1, padded to two places. The last three values go in with a single
    // call, so a "%4" inside a file name is not taken for a placeholder.
    return QStringLiteral("%1: [%2] %3 (%4)")
            .arg(m_position + 1, 2, 10, QLatin1Char(' '))
            .arg(time, Util::elideText(file.fileName(), 64), folder);
}

QString ActionRecentFile::description() const
{
    return tr("Open a recently opened %1 again").arg(fileKind());
}

bool ActionRecentFile::checkEnabled()
{
    return ActionMainWindow::checkEnabled() && hasValidReference() && QFileInfo::exists(m_path);
}

QString ActionRecentFile::determineEnableOrDisabledReason(bool enabled)
{
    if (enabled)
        return QString();
    // A reason from the base class goes before those about the file.
    if (!ActionMainWindow::checkEnabled())
        return ActionMainWindow::determineEnableOrDisabledReason(false);
    return hasValidReference() ? tr("File does not exist") : tr("Invalid file reference");
}

void ActionRecentFile::onMenuAboutToShow()
{
    // The file may have appeared or vanished since the menu was last open.
    handleEnabledCheckerUpdateRequired();
}

void ActionRecentFile::refresh()
{
    refreshText();
    handleEnabledCheckerUpdateRequired();
}

QString ActionRecentFile::fileKind() const
{
    return QStringLiteral("file");
}

} // namespace Zv::Base::App

#include "moc_actionrecentfile.cpp"
