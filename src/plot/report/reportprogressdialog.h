#pragma once

#include "plot/dialogs/abortableprogressdialog.h"

namespace Zv::Plot {

// The progress of a report's generation: "Generating Document. Please wait...", a bar of its
// steps and "Abort" (which only reports, as AbortableProgressDialog describes), under the title
// of its parent's window. Shown at once. GUI thread only.
class ReportProgressDialog : public AbortableProgressDialog
{
    Q_OBJECT

public:
    ReportProgressDialog(int steps, QWidget *parent);
    ~ReportProgressDialog() override;

    void setStepsDone(int steps);
};

} // namespace Zv::Plot
