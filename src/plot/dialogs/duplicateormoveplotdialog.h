#pragma once

#include "base/util/instance.h"
#include "base/util/widgets/centereddialog.h"
#include "plot/types/plottableselection.h"

#include <QtGlobal>

#include <array>

class QCheckBox;
class QDialogButtonBox;

namespace Zv::Plot {

// "Duplicate Plot" or "Move Plot": asks how new axes are to be made when selected plots are
// duplicated or moved and no destination axes were given. Per direction one box makes a single
// new axis for all plots and one a new axis for each plot; at most one box of a direction is
// checked, at least one box of the four is, and the only checked box is disabled so that it
// cannot be unchecked. The dialog only collects the choice; the caller runs it and reads it.
//
// The plot selection is only counted while the dialog is built. GUI thread only.
class DuplicateOrMovePlotDialog : public Base::Util::CenteredDialog,
                                  public Base::Util::InstanceOf<DuplicateOrMovePlotDialog>
{
    Q_OBJECT

public:
    // How new axes of one direction are made.
    enum NewAxisMode : qint32 { NoNewAxis = 0, OneAxisForAll = 1, OneAxisPerPlot = 2 };

    DuplicateOrMovePlotDialog(const PlottableSelection &plots, bool duplicate,
                              QWidget *parent = nullptr);

    // The choice for each direction, read from the boxes.
    NewAxisMode horizontalMode() const;
    NewAxisMode verticalMode() const;

    QCheckBox *singleNewYAxisBox() const { return m_singleNewYAxis; }
    QCheckBox *singleNewXAxisBox() const { return m_singleNewXAxis; }
    QCheckBox *multiNewYAxisBox() const { return m_multiNewYAxis; }
    QCheckBox *multiNewXAxisBox() const { return m_multiNewXAxis; }
    QDialogButtonBox *buttonBox() const { return m_buttons; }

    // The number of plots of a selection, over all its groups.
    static int plotCount(const PlottableSelection &plots);

public slots:
    void onSingleNewYAxisToggled(bool checked);
    void onSingleNewXAxisToggled(bool checked);
    void onMultiNewYAxisToggled(bool checked);
    void onMultiNewXAxisToggled(bool checked);
    void updateEnabledState();

private:
    const PlottableSelection &m_plots;
    bool m_duplicate;
    QCheckBox *m_singleNewYAxis = nullptr;
    QCheckBox *m_singleNewXAxis = nullptr;
    QCheckBox *m_multiNewYAxis = nullptr;
    QCheckBox *m_multiNewXAxis = nullptr;
    // X for all, Y for all, X per plot, Y per plot.
    std::array<QCheckBox *, 4> m_boxes{};
    QDialogButtonBox *m_buttons = nullptr;
};

} // namespace Zv::Plot
