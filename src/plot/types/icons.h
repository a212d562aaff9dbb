#pragma once

class QIcon;

// The program's shared icons: each is loaded from the embedded images once, on first use, and
// shared by every caller. GUI thread only (QIcon is not to be created elsewhere).
namespace Zv::Plot::Icons {

const QIcon &csvIcon();
const QIcon &errorIcon();
const QIcon &okIcon();
const QIcon &speedIcon();
const QIcon &colorWheelIcon();
const QIcon &deleteIcon();
const QIcon &binaryFileIcon();
const QIcon &textFileIcon();
// The storage counters, the recent-file menus and commands, the identifier widgets.
const QIcon &sigmaIcon();
const QIcon &triangleIcon();
const QIcon &tagsIcon();
const QIcon &scheduleIcon();
const QIcon &lineChartIcon();
const QIcon &processIcon();
const QIcon &weightIcon();
const QIcon &openDocumentIcon();
const QIcon &settingsIcon();
const QIcon &exportIcon();
const QIcon &eyeIcon();
const QIcon &hideIcon();
const QIcon &lightOffIcon();
const QIcon &lightOnIcon();
const QIcon &infoIcon();

} // namespace Zv::Plot::Icons
