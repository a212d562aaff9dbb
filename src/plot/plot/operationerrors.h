#pragma once

#include <QString>

#include <functional>
#include <list>

class QWidget;

namespace Zv::Plot {

// Shows the problems a user operation collected, one line each, in a box with the given title
// ("Operation Failed", "Plot Operation Failed"). Nothing is shown for an empty list.
void showOperationErrors(QWidget *parent, const QString &title, const std::list<QString> &errors);

// Where the box goes instead; an empty presenter restores the modal message box. Tests install
// one to see the text without blocking.
using OperationErrorsPresenter
        = std::function<void(QWidget *parent, const QString &title, const QString &text)>;
void setOperationErrorsPresenter(OperationErrorsPresenter presenter);

} // namespace Zv::Plot
