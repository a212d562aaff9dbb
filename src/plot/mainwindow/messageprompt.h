#pragma once

#include <QMessageBox>
#include <QString>

#include <list>

namespace Zv::Plot {

// One message box the main window asks: icon, title, text and buttons; a box about collected
// errors also carries them (shown as the first error and as details).
struct MessagePrompt
{
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QString title;
    QString text;
    QMessageBox::StandardButtons buttons = QMessageBox::Ok;
    std::list<QString> errors;
    bool showsErrors = false;
    // Shown below the text and behind the details button; the box is at least minimumWidth
    // pixels wide (0: its own width).
    QString informativeText = {};
    QString detailedText = {};
    int minimumWidth = 0;
};

} // namespace Zv::Plot
