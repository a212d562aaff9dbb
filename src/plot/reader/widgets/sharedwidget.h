#pragma once

#include <memory>

class QWidget;

namespace Zv::Plot {

// Shares a parentless widget that a holder (for example a status bar) may adopt as a child.
// When the last reference goes, the widget is taken out of its parent first and then deleted;
// when the parent has deleted it already, nothing is deleted twice. GUI thread only.
std::shared_ptr<QWidget> shareWidget(std::unique_ptr<QWidget> widget);

} // namespace Zv::Plot
