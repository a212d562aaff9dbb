#pragma once

#include <QString>

#include <functional>
#include <list>

class QMessageBox;
class QWidget;

namespace Zv::Plot {

// Tells the user that an operation on the plot failed, with every message the operation
// collected (in order): a modal information box titled by the caller, with a summary as its
// text, the only or first message as informative text ("Unknown error" for an empty list) and
// all messages, one per line, as detailed text. Callers show it only when the operation
// reported failure; the list may be empty then. GUI thread only.
void showOperationErrors(QWidget *parent, const QString &title, const std::list<QString> &errors);

// Where the finished box goes instead of being run modally; an empty presenter restores the
// modal run. Tests install one to read the box (texts, icon, buttons) without blocking.
using OperationErrorsPresenter = std::function<void(QMessageBox &box)>;
void setOperationErrorsPresenter(OperationErrorsPresenter presenter);

} // namespace Zv::Plot
