#include "plot/dialogs/openfilesdialog.h"

namespace Zv::Plot {

OpenFilesDialog::OpenFilesDialog(QWidget *parent)
    : QFileDialog(parent, QString(), QString(), QString())
{
    const QStringList filters = nameFilterTexts();
    setNameFilters(filters);
    selectNameFilter(filters.constFirst());
    setViewMode(QFileDialog::Detail);
    setFileMode(QFileDialog::ExistingFiles);
}

QStringList OpenFilesDialog::nameFilterTexts()
{
    return {tr("Known file types (*.zvd *.csv *.qmr *.txt *.log)"),
            tr("Quorvane Data files (*.zvd)"),
            tr("Comma-Separated Values Files (*.csv)"),
            tr("QMR Files (*.qmr)"),
            tr("Text files (*.txt)"),
            tr("Log files (*.log)"),
            tr("All files (*)")};
}

} // namespace Zv::Plot

#include "moc_openfilesdialog.cpp"
