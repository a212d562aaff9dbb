// The data view's commands: panel focus and visibility, pan and zoom, marker mode, data-view
// settings, legend, plot requests of the tags table and the maximum-update-rate mode.

#include "plot/dataview/dataview.h"

#include "plot/dataview/dataviewstatus.h"
#include "plot/dataview/dataviewvieworder.h"
#include "plot/dataview/plotdisplay.h"
#include "plot/dialogs/maximizeupdateratemessagebox.h"
#include "plot/plot/fpsplot.h"
#include "plot/plot/operationerrors.h"
#include "plot/plot/plot.h"
#include "plot/schema/projectnodedataview.h"
#include "plot/types/nodeids.h"
#include "plot/types/plotrequestkind.h"

#include <QMessageBox>

#include <set>

namespace Zv::Plot {

namespace Ids = Types::NodeIds;

// ---- panels ----

bool DataView::isViewVisible(View id) const
{
    // A view with no entry in the map counts as hidden, so asking about an unknown id is harmless
    // and adds nothing to the map.
    const auto it = m_viewVisible.find(id);
    return it != m_viewVisible.end() && it->second;
}

int DataView::visibleViewCount() const
{
    int count = 0;
    // Relies on the view ids running from 0 to viewCount - 1 without gaps.
    for (int i = 0; i < viewCount; ++i)
        count += isViewVisible(View(i)) ? 1 : 0;
    return count;
}

// One visible view is enough to make the pane visible; a pane with no entry in paneViews() counts
// as hidden.
bool DataView::isPaneVisible(int pane) const
{
    const auto it = paneViews().find(pane);
    if (it == paneViews().end())
        return false;
    for (const View view : it->second) {
        if (isViewVisible(view))
            return true;
    }
    return false;
}

bool DataView::canSetViewVisible(View id, bool visible) const
{
    // Asking for the current state is refused too, so false does not always mean that the last
    // panel is being protected. Past this test and the next, the view is known to be visible and
    // about to be hidden: with two visible views the count is 2 and hiding is allowed, with one it
    // is refused.
    if (visible == isViewVisible(id))
        return false;
    if (visible)
        return true;
    // The last visible panel stays.
    return visibleViewCount() != 1;
}

void DataView::setViewVisible(View id, bool visible)
{
    if (canSetViewVisible(id, visible)) {
        applyViewVisible(id, visible, false);
        return;
    }
    // A refused change (the last visible panel) leaves the node saying what is shown.
    if (viewDisplay(id) && visible != isViewVisible(id))
        storeViewVisibility(id, isViewVisible(id));
}

// Does not check for the last visible panel itself; setViewVisible() does that through
// canSetViewVisible() before calling here. The widget is updated on every call, but the map, the
// hook and the signal only when the state changes or force is set.
void DataView::applyViewVisible(View id, bool visible, bool force)
{
    if (DataViewDisplay *panel = viewDisplay(id))
        panel->setVisible(visible);
    const auto it = m_viewVisible.find(id);
    // A view not yet in the map counts as changed even when it is being hidden, so its first state
    // is always announced.
    const bool changed = it == m_viewVisible.end() || it->second != visible;
    if (!changed && !force)
        return;
    // Stored before the hook and the signal, so that code reacting to them already gets the new
    // state from isViewVisible().
    m_viewVisible[id] = visible;
    onViewVisibilityChanged(id, visible);
    emit viewVisibilityChanged(id, visible);
}

void DataView::focusView(View id)
{
    if (DataViewDisplay *panel = viewDisplay(id))
        panel->setFocus();
}

// Moves the focus to the next visible view in view order, wrapping round at the end. With four
// views and the focus on index 1, the candidates are 2, 3 and then 0; hidden ones are skipped, and
// if none is visible the focus stays put.
bool DataView::focusNextView()
{
    const std::vector<View> &order = dataViewViewOrder();
    // order.size() stands for "no view has the focus"; in that case nothing is moved.
    std::size_t focused = order.size();
    for (std::size_t i = 0; i < order.size(); ++i) {
        if (isViewFocused(order[i])) {
            focused = i;
            break;
        }
    }
    if (focused == order.size())
        return false;
    for (std::size_t i = focused + 1; i < order.size(); ++i) {
        if (isViewVisible(order[i])) {
            focusView(order[i]);
            return false;
        }
    }
    for (std::size_t i = 0; i < focused; ++i) {
        if (isViewVisible(order[i])) {
            focusView(order[i]);
            return false;
        }
    }
    return false;
}

// ---- plot ----

void DataView::pan(Types::PanDirection direction)
{
    if (m_view)
        m_view->pan(direction);
}

void DataView::zoom(Types::ZoomDirection direction)
{
    if (m_view)
        m_view->zoom(direction);
}

void DataView::setMarkerMode(Types::MarkerMode mode)
{
    if (m_view)
        m_view->setMarkerMode(mode);
}

bool DataView::setDataViewSetting(int setting, const QVariant &value)
{
    if (!m_view)
        return false;
    return m_view->plot()->setDataViewSetting(setting, value);
}

void DataView::onDataViewSettingChanged(int setting, QVariant value)
{
    bool ok = false;
    // An invalid value leaves ok false, as does one that does not convert to an integer. The node
    // and the status are then left alone, but the signal at the end still goes out.
    const int mode = value.isValid() ? value.toInt(&ok) : 0;
    if (setting == 0 && ok) {
        // During initialisation the project node is not written; the status is still brought up to
        // date.
        if (!m_initialising) {
            if (ProjectNodeDataView *node = dataViewNode())
                node->setValue<QString>(Ids::DataViewShowDataPoints,
                                        Types::onOffAutoToText(Types::OnOffAuto(mode)));
        }
        if (m_status)
            m_status->setShowDataPointsMode(Types::OnOffAuto(mode));
    }
    emit dataViewSettingChanged(setting, value);
}

void DataView::setLegendVisible(bool visible)
{
    if (m_view)
        m_view->plot()->setLegendVisible(visible);
}

void DataView::onPlotRequested(UniqueSourceID source)
{
    if (!m_view)
        return;
    SourceSelection sources;
    sources.insert(source);
    Plot::ErrorList errors;
    // The error list is shown only when plotSources() returns false.
    if (!m_view->plot()->plotSources(Types::PlotRequestKind::PlotOnMatchingAxes, sources,
                                     axisSelection(), plottableSelection(), errors))
        showOperationErrors(mainWindow() ? static_cast<QWidget *>(mainWindow())
                                         : static_cast<QWidget *>(this),
                            QStringLiteral("Operation Failed"), errors);
}

// ---- maximum update rate ----

void DataView::onMaximizeUpdateRateModeEnabledChangedFromPlot(FPSInfo info,
                                                              MaximizeUpdateRateState state)
{
    // A report that repeats the known mode ends here, so it neither emits the signal nor replaces
    // the open box.
    if (info.maximizeMode == m_maximizeRateMode)
        return;
    m_maximizeRateMode = info.maximizeMode;
    emit maximizeUpdateRateModeEnabledChanged(info);
    // The open box goes; rejecting it releases it through its finished signal.
    if (m_rateBox)
        m_rateBox->reject();
    const QString title = QStringLiteral("%1: %2 %3")
                                  .arg(windowTitle(), QStringLiteral("Maximize Update Rate Mode"),
                                       m_maximizeRateMode ? QStringLiteral("Enabled")
                                                          : QStringLiteral("Disabled"));
    // A box still held (kept by "Undo") may be inside its own finished emission: it is
    // released later, never deleted here.
    if (m_rateBox) {
        // Disconnected first, so that a late finished signal from the old box cannot reach the
        // handler and release the new box held in m_rateBox.
        m_rateBox->disconnect(this);
        m_rateBox->deleteLater();
        m_rateBox = nullptr;
    }
    m_rateBox = new MaximizeUpdateRateMessageBox(title, info, state, this);
    connect(m_rateBox, &QDialog::finished, this, &DataView::onMaximizeUpdateRateDialogFinished);
    m_rateBox->show();
}

void DataView::onMaximizeUpdateRateDialogFinished(int result)
{
    // Reset asks the plot for the opposite mode: if the mode is on, it requests off.
    // m_maximizeRateMode is not touched here; it changes when the plot reports back. The box stays
    // held on this path.
    if (result == QMessageBox::Reset) {
        if (m_view)
            m_view->plot()->surface()->setMaximizeUpdateRateModeEnabled(!m_maximizeRateMode);
        return;
    }
    if (m_rateBox) {
        MaximizeUpdateRateMessageBox *box = m_rateBox;
        // The member is cleared at once while the box lives on until the event loop deletes it,
        // since this slot runs inside the box's own signal.
        m_rateBox = nullptr;
        box->disconnect(this);
        box->deleteLater();
    }
}

void DataView::onMaximizeUpdateRateToggledFromStatusbar()
{
    // Only sends the request; the stored mode and the message box follow from the plot's change
    // report.
    if (m_view)
        m_view->plot()->surface()->setMaximizeUpdateRateModeEnabled(!m_maximizeRateMode);
}

} // namespace Zv::Plot
