#include "plot/plot/operationerrors.h"

#include <QMessageBox>
#include <QStringList>

namespace Zv::Plot {

namespace {

OperationErrorsPresenter &presenter()
{
    static OperationErrorsPresenter installed;
    return installed;
}

} // namespace

void setOperationErrorsPresenter(OperationErrorsPresenter replacement)
{
    presenter() = std::move(replacement);
}

void showOperationErrors(QWidget *parent, const QString &title, const std::list<QString> &errors)
{
    if (errors.empty())
        return;
    QStringList lines;
    for (const QString &line : errors)
        lines << line;
    const QString text = lines.join(QLatin1Char('\n'));
    if (presenter()) {
        presenter()(parent, title, text);
        return;
    }
    QMessageBox::warning(parent, title, text);
}

} // namespace Zv::Plot
