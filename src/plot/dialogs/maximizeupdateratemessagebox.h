#pragma once

#include "base/util/instance.h"
#include "base/util/widgets/centeredmessagebox.h"

namespace Zv::Plot {

struct FPSInfo;
struct MaximizeUpdateRateState;

// Tells the user that "Maximize Update Rate" mode of a plot was switched on or off, which
// features the mode suppresses and what the switch changed in the current plots. Modeless;
// it finishes with Reset for its "Undo" button and Ok for its "Ok" button. Its owner (the data
// view) shows it and undoes the switch on Reset. The box keeps nothing of its inputs but its
// texts.
//
// One such box is on screen in the whole program: showing a box rejects the one another data
// view shows, whose mode stays as switched (its status strip still shows it and switches it
// back). A project that switches the mode of many views so leaves one box, not a stack. The
// box comes up without taking the keyboard from the window the user works in, so that the
// program's keys (Ctrl+S) go on working while it is open. GUI thread only.
class MaximizeUpdateRateMessageBox : public Base::Util::CenteredMessageBox,
                                     public Base::Util::InstanceOf<MaximizeUpdateRateMessageBox>
{
    Q_OBJECT

public:
    MaximizeUpdateRateMessageBox(const QString &title, const FPSInfo &info,
                                 const MaximizeUpdateRateState &state, QWidget *parent);

protected:
    void showEvent(QShowEvent *event) override;
};

} // namespace Zv::Plot
