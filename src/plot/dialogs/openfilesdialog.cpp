#include "plot/dialogs/openfilesdialog.h"

#include "plot/dialogs/filenamefilterproxy.h"

#include <QFileSystemModel>

namespace Zv::Plot {

OpenFilesDialog::OpenFilesDialog(QWidget *parent)
    : QFileDialog(parent, QString(), QString(), QString())
{
    const QStringList filters = nameFilterTexts();
    setNameFilters(filters);
    selectNameFilter(filters.constFirst());
    setViewMode(QFileDialog::Detail);
    setFileMode(QFileDialog::ExistingFiles);
    filterNamesHere();
}

void OpenFilesDialog::setVisible(bool visible)
{
    // The dialog may have made its own widgets only now (native dialogs turned off), or a filter
    // may have been chosen meanwhile.
    if (visible)
        filterNamesHere();
    QFileDialog::setVisible(visible);
}

void OpenFilesDialog::filterNamesHere()
{
    // Qt's own dialog lists its folder through a file system model, whose name filters never
    // take a name that is not UTF-8; a native dialog lists such files itself.
    if (m_nameFilter) {
        m_nameFilter->setNameFilter(selectedNameFilter());
        return;
    }
    auto *files = findChild<QFileSystemModel *>();
    if (!files)
        return;
    files->setNameFilterDisables(true);
    m_nameFilter = new FileNameFilterProxy(this);
    m_nameFilter->setNameFilter(selectedNameFilter());
    setProxyModel(m_nameFilter);
    connect(this, &QFileDialog::filterSelected, m_nameFilter, &FileNameFilterProxy::setNameFilter);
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
