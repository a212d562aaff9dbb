#pragma once

#include <QFileDialog>

namespace Zv::Plot {

// The file dialog in which the user picks one or more existing data files to load. It offers
// the data file types by name; every type is read by the same configurable reader, the filters
// only narrow the list. The caller sets the title and runs it modally. GUI thread only.
class OpenFilesDialog : public QFileDialog
{
    Q_OBJECT

public:
    explicit OpenFilesDialog(QWidget *parent);

    // The name filters in the order the dialog offers them; the first is selected initially.
    static QStringList nameFilterTexts();
};

} // namespace Zv::Plot
