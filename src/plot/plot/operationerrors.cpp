/*
 * Builds a message box from the collected errors, logs it and then hands it to the installed
 * presenter or runs it modally.
 */
#include "plot/plot/operationerrors.h"

#include "base/util/commandscope.h"
#include "base/util/widgets/centeredmessagebox.h"

#include <QPointer>
#include <QStringList>

namespace Zv::Plot {

namespace {

OperationErrorsPresenter &presenter()
{
    // An empty function until a presenter is installed, which tests as false below and selects the
    // modal run.
    static OperationErrorsPresenter installed;
    return installed;
}

QString joinedLines(const std::list<QString> &errors)
{
    QStringList lines;
    for (const QString &line : errors)
        lines << line;
    return lines.join(QLatin1Char('\n'));
}

} // namespace

void setOperationErrorsPresenter(OperationErrorsPresenter replacement)
{
    presenter() = std::move(replacement);
}

void showOperationErrors(QWidget *parent, const QString &title, const std::list<QString> &errors)
{
    // On the heap and watched: the parent may go while the box runs, taking the box with it.
    QPointer<Base::Util::CenteredMessageBox> owner = new Base::Util::CenteredMessageBox(parent);
    Base::Util::CenteredMessageBox &box = *owner;
    box.setWindowTitle(title);
    box.setText(errors.size() > 1 ? QStringLiteral("Multiple errors occurred during the operation.")
                                  : QStringLiteral("An error occured during the operation."));
    if (errors.empty())
        box.setInformativeText(QStringLiteral("Unknown error"));
    else if (errors.size() == 1)
        box.setInformativeText(errors.front());
    else
        box.setInformativeText(QStringLiteral("First error:\n%1").arg(errors.front()));
    box.setIcon(QMessageBox::Information);
    // Without detailed text Qt offers no details button, so an empty list shows none.
    if (!errors.empty())
        box.setDetailedText(joinedLines(errors));
    box.setStandardButtons(QMessageBox::Ok);
    box.setDefaultButton(QMessageBox::Ok);
    // Logged before the box is shown, as the modal run blocks and the box may be gone afterwards.
    Base::Util::logErrorBox(title, box.text() + QLatin1Char('\n') + box.informativeText(),
                            box.detailedText());
    if (presenter()) {
        presenter()(box);
    } else {
        box.setModal(true);
        box.exec();
    }
    // If the parent took the box along, the pointer is null by now and the delete does nothing. A
    // presenter must not keep its reference, since the box ends here.
    delete owner.data();
}

} // namespace Zv::Plot
