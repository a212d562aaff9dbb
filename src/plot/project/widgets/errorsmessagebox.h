#pragma once

#include <QString>

#include <list>
#include <memory>

class QWidget;

namespace Zv::Base::Util {
class CenteredMessageBox;
}

namespace Zv::Plot {

// The standard box for an error list: critical icon, title and text, the
// first error as informative text ("Unknown error" for an empty list,
// "First error:\n..." for several), every error as detailed text, OK only.
std::unique_ptr<Base::Util::CenteredMessageBox>
createErrorsMessageBox(QWidget *parent, const QString &title, const QString &text,
                       const std::list<QString> &errors);

// Shows the box of createErrorsMessageBox modally and deletes it afterwards.
void showErrorsMessageBox(QWidget *parent, const QString &title, const QString &text,
                          const std::list<QString> &errors);

} // namespace Zv::Plot
