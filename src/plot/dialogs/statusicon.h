#pragma once

class QIcon;
class QLabel;

namespace Zv::Plot {

// Shows the icon of a load or storage status part at its fixed size, or hides the label and
// gives its room back.
void showStatusIcon(QLabel *label, const QIcon &icon, bool shown);

} // namespace Zv::Plot
