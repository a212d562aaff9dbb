#pragma once

#include "base/util/instance.h"
#include "base/util/widgets/centereddialog.h"

class QComboBox;
class QSpinBox;

namespace Zv::Plot {

// "Setup Page": page size, orientation and four margins in whole millimetres (0 to 99). The
// owner fills the boxes before exec() and reads them afterwards. GUI thread only.
class PageSetupDialog : public Base::Util::CenteredDialog,
                        public Base::Util::InstanceOf<PageSetupDialog>
{
    Q_OBJECT

public:
    explicit PageSetupDialog(QWidget *parent);

    QComboBox *pageSize;
    QComboBox *orientation;
    QSpinBox *marginLeft;
    QSpinBox *marginTop;
    QSpinBox *marginRight;
    QSpinBox *marginBottom;
};

} // namespace Zv::Plot
