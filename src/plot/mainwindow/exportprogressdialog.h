#pragma once

#include "base/util/instance.h"
#include "plot/data/exportstatus.h"
#include "plot/dialogs/abortableprogressdialog.h"

namespace Zv::Plot {

// The progress of an export: "Exporting and Normalizing", the current output file with the
// percentages of that file and of the whole export, and "Abort" (which only reports, as
// AbortableProgressDialog describes: the dialog stays until its owner learns that the run has
// ended). Shown at once. GUI thread only.
class ExportProgressDialog : public AbortableProgressDialog,
                             public Base::Util::InstanceOf<ExportProgressDialog>
{
    Q_OBJECT

public:
    // steps: the number of progress steps of the run (the bar's maximum).
    ExportProgressDialog(int steps, QWidget *parent);
    ~ExportProgressDialog() override;

    // Label and bar from the exporter's status.
    void showStatus(const ExportStatus &status);
};

} // namespace Zv::Plot
