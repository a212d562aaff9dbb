#pragma once

#include "base/util/instance.h"

#include <QMessageBox>

namespace Zv::Base::Util {

// A message box that centres itself on its parent widget when shown.
class CenteredMessageBox : public QMessageBox, public InstanceOf<CenteredMessageBox>
{
    Q_OBJECT

public:
    explicit CenteredMessageBox(QWidget *parent = nullptr);
    CenteredMessageBox(Icon icon, const QString &title, const QString &text,
                       StandardButtons buttons = NoButton, QWidget *parent = nullptr,
                       Qt::WindowFlags flags = Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);

    // Modal boxes run with exec(); they return the pressed button.
    static StandardButton critical(QWidget *parent, const QString &title, const QString &text,
                                   StandardButtons buttons = Ok);
    static StandardButton information(QWidget *parent, const QString &title, const QString &text,
                                      StandardButtons buttons = Ok);
    static StandardButton warning(QWidget *parent, const QString &title, const QString &text,
                                  StandardButtons buttons = Ok);

protected:
    void showEvent(QShowEvent *event) override;
};

} // namespace Zv::Base::Util
