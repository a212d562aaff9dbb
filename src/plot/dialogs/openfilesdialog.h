#pragma once

#include <QFileDialog>
#include <QPointer>

namespace Zv::Plot {

class FileNameFilterProxy;

// The file dialog in which the user picks one or more existing data files to load. It offers
// the data file types by name; every type is read by the same configurable reader, the filters
// only narrow the list, and files whose names are not UTF-8 are listed like any other. The
// caller sets the title and runs it modally. GUI thread only.
class OpenFilesDialog : public QFileDialog
{
    Q_OBJECT

public:
    explicit OpenFilesDialog(QWidget *parent);

    // The name filters in the order the dialog offers them; the first is selected initially.
    static QStringList nameFilterTexts();

    void setVisible(bool visible) override;

private:
    // Lets the dialog's list be filtered by name here (Qt's own dialog only).
    void filterNamesHere();

    QPointer<FileNameFilterProxy> m_nameFilter;
};

} // namespace Zv::Plot
