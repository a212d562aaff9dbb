#pragma once

#include <functional>
#include <memory>
#include <vector>

class QDialog;
class QWidget;

namespace Zv::Plot {

class Axis;
class ProjectModel;

// How the plot builds its range dialog without linking dialog code: the GUI program's start-up
// installs a factory that makes a RangeEditDialog on parent for the axes (in row order), whose
// scalers read their options from options (may be null). Without a factory the plot makes none.
using RangeEditDialogFactory = std::function<std::unique_ptr<QDialog>(
        QWidget *parent, const std::vector<Axis *> &axes, ProjectModel *options)>;

} // namespace Zv::Plot
