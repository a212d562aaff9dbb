#pragma once

#include <functional>
#include <memory>
#include <vector>

class QDialog;
class QWidget;

namespace Zv::Plot {

class Axis;
class Plot;
class ProjectModel;

// How the plot builds its range dialog without linking dialog code: the GUI program's start-up
// installs a factory that makes a RangeEditDialog on parent for the axes (in row order) of the
// plot, whose scalers read their options from options (may be null). The plot moves the axes
// locked to those the dialog sets. Without a factory the plot makes none.
using RangeEditDialogFactory = std::function<std::unique_ptr<QDialog>(
        QWidget *parent, const std::vector<Axis *> &axes, ProjectModel *options, Plot *plot)>;

} // namespace Zv::Plot
