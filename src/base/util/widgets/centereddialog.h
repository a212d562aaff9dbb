#pragma once

#include "base/util/instance.h"

#include <QDialog>

namespace Zv::Base::Util {

// A dialog that centres itself on its parent widget when shown, kept inside the available
// area of its screen.
class CenteredDialog : public QDialog, public InstanceOf<CenteredDialog>
{
    Q_OBJECT

public:
    explicit CenteredDialog(QWidget *parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());

protected:
    void showEvent(QShowEvent *event) override;
};

// Moves widget so that it is centred on its parent widget (global
// coordinates). Without a parent it stays where it is.
void centerOnParent(QWidget *widget);

} // namespace Zv::Base::Util
