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

} // namespace Zv::Plot::Icons
