/*
 * Opens a range dialog for the selected axes and closes it if the plot goes away. One check names
 * the first thing wrong with the selection, and both the enabled state and the disabled reason use
 * it after the inherited rule. The upper limit on axes is tested at trigger time instead, so
 * exceeding it does not disable the command but brings a warning.
 */
#include "plot/actions/actionsetrange.h"

#include "base/app/shortcutregistry.h"
#include "base/util/widgets/centeredmessagebox.h"
#include "plot/actions/actionselectionrules.h"
#include "plot/dataview/dataview.h"
#include "plot/mainwindow/mainwindow.h"
#include "plot/plot/plot.h"

#include <QDialog>
#include <QPointer>

namespace Zv::Plot {

ActionSetRange::ActionSetRange(int id, Base::App::MainWindow *window)
    : ActionSelectedDataInteraction(id, window, window)
{ }

QString ActionSetRange::selectionProblem() const
{
    const AxisSelection &axes = axisSelection();
    // The order picks the message: an empty selection and mixed directions are reported before the
    // source types are compared.
    if (!SelectionRules::anyAxes(axes))
        return QStringLiteral("No axes selected");
    if (SelectionRules::axesInBothDirections(axes))
        return QStringLiteral("Axes in multiple directions selected");
    DataView *view = dataView();
    const Plot *plot = view ? view->plot() : nullptr;
    if (!plot || !plot->commonSourceType(axes))
        return QStringLiteral("Incompatible axes selected");
    return QString();
}

bool ActionSetRange::checkEnabled()
{
    return ActionSelectedDataInteraction::checkEnabled() && selectionProblem().isEmpty();
}

QString ActionSetRange::determineEnableOrDisabledReason(bool enabled)
{
    if (enabled)
        return QString();
    if (!ActionSelectedDataInteraction::checkEnabled())
        return ActionSelectedDataInteraction::determineEnableOrDisabledReason(false);
    return selectionProblem();
}

QString ActionSetRange::text() const
{
    return tr("&Set Range");
}

QString ActionSetRange::description() const
{
    return tr("Set the range/zoom of the selected axes");
}

QKeySequence ActionSetRange::defaultShortcut() const
{
    return QKeySequence(QString::fromLatin1(Base::App::DefaultShortcuts::setRange));
}

void ActionSetRange::onTriggered()
{
    DataView *view = dataView();
    Plot *plot = view ? view->plot() : nullptr;
    if (!view)
        return;
    // A copy, so the axes counted here are the ones the dialog is created for, even if the
    // selection changes meanwhile.
    const AxisSelection axes = axisSelection();
    // Sixteen axes still open the dialog; seventeen do not.
    if (SelectionRules::axisCount(axes) > maxAxes) {
        Base::Util::CenteredMessageBox::warning(mainWindow(), tr("Set Range Failed"),
                                                tr("Too many axes selected."), QMessageBox::Ok);
        return;
    }
    std::unique_ptr<QDialog> dialog = plot ? plot->createRangeEditDialog(mainWindow(), axes)
                                           : nullptr;
    if (!dialog) {
        Base::Util::CenteredMessageBox::critical(mainWindow(), tr("Set Range Failed"),
                                                 tr("Failed to set range."), QMessageBox::Ok);
        return;
    }
    // The dialog holds the plot's axes: it goes when the plot goes.
    QPointer<QDialog> guard(dialog.get());
    // The plot is not null here, since a dialog is only created through one. Rejecting makes exec
    // return.
    QObject::connect(plot, &QObject::destroyed, dialog.get(), &QDialog::reject);
    dialog->exec();
    // If the dialog was destroyed while exec ran, the smart pointer still holds the old address;
    // releasing it avoids a second delete.
    if (!guard)
        dialog.release();
}

} // namespace Zv::Plot
