/*
 * Turns one Del key into the delete commands that fit the focused panel. collectDeletions reads
 * the data view's selections and returns pairs of command identifier and kind name; onTriggered
 * runs a single hit directly and puts several to the choice dialog. The deleting itself is left to
 * the commands found by identifier on the main window, so this code changes no selection or data
 * of its own.
 */
#include "plot/actions/actioncontextsensitivedelete.h"

#include "plot/actions/actioncontextsensitivedeletechoicedialog.h"
#include "plot/actions/markercommandsupport.h"

#include <QCheckBox>
#include <QPointer>

#include <optional>

namespace Zv::Plot {

namespace {

using View = Types::DataViewViewId;

// Walks the enum by value, so Datasets must stay the lowest and Statistics the highest panel. The
// first focused one wins, and nullopt means that no panel has the focus.
std::optional<View> focusedPanel(const DataView &view)
{
    for (int id = int(View::Datasets); id <= int(View::Statistics); ++id)
        if (view.isViewFocused(View(id)))
            return View(id);
    return std::nullopt;
}

// For selections that map a key to a set of items. A key may remain with an empty set, so a map
// such as {a: {}, b: {}} counts as nothing selected although it has two entries.
template<typename Selection>
bool anySelected(const Selection &selection)
{
    for (const auto &entry : selection)
        if (!entry.second.empty())
            return true;
    return false;
}

} // namespace

ActionContextSensitiveDelete::ActionContextSensitiveDelete(Base::App::MainWindow *window)
    : ActionSelectedDataInteraction(5344, window, window)
{ }

std::vector<std::pair<int, QString>> ActionContextSensitiveDelete::collectDeletions() const
{
    std::vector<std::pair<int, QString>> found;
    DataView *view = dataView();
    const std::optional<View> panel = view ? focusedPanel(*view) : std::nullopt;
    if (!panel)
        return found;
    // The data view's own selections: what the user sees selected now.
    const bool plots = anySelected(view->plottableSelection());
    const bool markers = !view->markerSelection().empty();
    const bool axes = anySelected(view->axisSelection());
    // Appends in call order, which fixes both the order of the check boxes and the order of the
    // deletions.
    const auto add = [&found](bool condition, int id, const char *name) {
        if (condition)
            found.emplace_back(id, QString::fromLatin1(name));
    };
    switch (*panel) {
    case View::Datasets:
        add(!view->datasetSelection().empty(), 5277, "Datasets");
        break;
    case View::View:
        add(plots, 5301, "Plots");
        add(!view->connectedMarkerSelection().empty(), 5291, "Marker Items");
        add(markers, 5289, "Markers");
        add(axes, 5257, "Axes");
        break;
    case View::Plots:
        add(plots, 5301, "Plots");
        add(anySelected(view->axisInGroupSelection()), 5261, "Axis to Group Assignments");
        add(!view->groupSelection().empty(), 5259, "Groups");
        break;
    case View::Axes:
        add(!view->sourceAxisSelection().empty(), 5253, "Source to Axis Assignments");
        add(axes, 5257, "Axes");
        break;
    case View::Markers:
        add(plots, 5301, "Plots");
        add(markers, 5289, "Markers");
        break;
    case View::Statistics:
        add(!view->statisticSelection().empty(), 5296, "Statistics");
        break;
    // Nothing is collected for these panels, so the list stays empty and onTriggered returns
    // early.
    case View::Tags:
    case View::Data:
        break;
    }
    return found;
}

void ActionContextSensitiveDelete::onTriggered()
{
    const std::vector<std::pair<int, QString>> deletions = collectDeletions();
    MainWindow *window = mainWindow();
    if (deletions.empty() || !window)
        return;
    std::vector<int> chosen;
    if (deletions.size() == 1) {
        chosen.push_back(deletions.front().first);
    } else {
        ActionContextSensitiveDeleteChoiceDialog::Choices choices;
        // Only the first kind starts ticked. With plots and markers selected in the View panel,
        // Plots is ticked and Markers is not, so a plain OK runs 5301 alone.
        for (std::size_t i = 0; i < deletions.size(); ++i)
            choices.emplace_back(deletions[i].second, i == 0);
        QPointer<ActionContextSensitiveDeleteChoiceDialog> dialog =
                new ActionContextSensitiveDeleteChoiceDialog(choices, window);
        const bool accepted = dialog->exec() == QDialog::Accepted;
        // The dialog lets events run: the window may have taken the dialog with it.
        if (!dialog)
            return;
        // Box i belongs to deletion i because the dialog adds its boxes in the order of the
        // choices. The boxes must be read before the dialog is deleted below.
        for (std::size_t i = 0; accepted && i < deletions.size(); ++i)
            if (dialog->checkBoxes()[i]->isChecked())
                chosen.push_back(deletions[i].first);
        delete dialog.data();
    }
    // Each command is looked up afresh: one that ran before may have removed what the next
    // one acted on, and a command of an identifier that is not registered is skipped.
    QPointer<MainWindow> guard(window);
    for (const int id : chosen) {
        // A command may also have destroyed the window, in which case the remaining ones are
        // dropped.
        if (!guard)
            return;
        if (Base::App::Action *action = guard->findAction(id))
            action->trigger();
    }
}

} // namespace Zv::Plot

#include "moc_actioncontextsensitivedelete.cpp"
