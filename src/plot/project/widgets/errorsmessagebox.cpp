/*
 * Builds and shows the modal box for a list of errors. The box is made separately from being
 * shown, so its texts can be read back for the log before exec blocks.
 */
#include "plot/project/widgets/errorsmessagebox.h"

#include "base/util/commandscope.h"
#include "base/util/widgets/centeredmessagebox.h"

#include <QStringList>

namespace Zv::Plot {

std::unique_ptr<Base::Util::CenteredMessageBox>
createErrorsMessageBox(QWidget *parent, const QString &title, const QString &text,
                       const std::list<QString> &errors)
{
    auto box = std::make_unique<Base::Util::CenteredMessageBox>(QMessageBox::Critical, title, text,
                                                                QMessageBox::Ok, parent);
    box->setDefaultButton(QMessageBox::Ok);
    // The empty case must be tested first, since front() on an empty list is undefined. For the
    // errors "a" and "b" the informative text is "First error:" with "a" below it, and the
    // detailed text holds both, one per line.
    if (errors.empty()) {
        box->setInformativeText(QStringLiteral("Unknown error"));
    } else if (errors.size() == 1) {
        box->setInformativeText(errors.front());
    } else {
        box->setInformativeText(QStringLiteral("First error:\n%1").arg(errors.front()));
    }
    if (!errors.empty())
        box->setDetailedText(QStringList(errors.begin(), errors.end()).join(QLatin1Char('\n')));
    return box;
}

void showErrorsMessageBox(QWidget *parent, const QString &title, const QString &text,
                          const std::list<QString> &errors)
{
    const std::unique_ptr<Base::Util::CenteredMessageBox> box
            = createErrorsMessageBox(parent, title, text, errors);
    // Logged before exec, so the entry exists while the box is still open.
    Base::Util::logErrorBox(title, text + QLatin1Char('\n') + box->informativeText(),
                            box->detailedText());
    box->exec();
}

} // namespace Zv::Plot
