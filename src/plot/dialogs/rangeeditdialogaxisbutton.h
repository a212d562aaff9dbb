#pragma once

#include "base/util/instance.h"
#include "plot/dialogs/rangeeditdialogbutton.h"

#include <QPointer>

namespace Zv::Plot {

class Axis;

// A range dialog button of one axis row: a click is reported with the row's axis.
class RangeEditDialogAxisButton : public RangeEditDialogButton,
                                  public Base::Util::InstanceOf<RangeEditDialogAxisButton>
{
    Q_OBJECT

public:
    RangeEditDialogAxisButton(Axis &axis, const QString &text, QWidget *parent = nullptr);
    ~RangeEditDialogAxisButton() override;

signals:
    void clicked(Zv::Plot::Axis &axis);

public slots:
    void onClicked();

private:
    QPointer<Axis> m_axis;
};

} // namespace Zv::Plot
