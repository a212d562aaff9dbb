#pragma once

#include "base/util/instance.h"
#include "plot/tables/typeaheadtableview.h"

#include <QString>

namespace Zv::Plot {

class System;

// How a table's selection becomes clipboard text; built afresh for every copy from the copy
// settings, then adjusted by the table.
struct CopyOptions
{
    char separator = ',';
    bool includeHorizontalHeader = true;
    bool includeVerticalHeader = true;
    QString cellLineBreak = QStringLiteral(" ");
    QString horizontalHeaderLineBreak = QStringLiteral(" ");
    QString verticalHeaderLineBreak = QStringLiteral(" ");
    // When not empty, every line names its row (the table's copyRowName) in a field after the
    // row caption, under this caption in the header line.
    QString rowNameCaption;
};

// The table view of the data view panels: the Copy key (and the program's copy command) put the
// selected cells on the clipboard as separated text: an optional header line of the columns'
// copy captions (Qt::UserRole), then one line per selected row with an optional leading row
// caption and, where the table names its rows, the row's name. The text spans the selected rows
// and columns; cells of that rectangle that are not selected stay empty fields. A field that
// holds the separator, a double quote or a line break is quoted as spreadsheets read it (in
// double quotes, its quotes doubled); every other field stands as it is. A model that writes its
// texts many at once (CellTextSource) is asked for them in blocks of rows; any other model cell
// by cell. While the view has the focus, Select All and Copy are its own keys, whatever
// window-wide commands share them. Typed keys search the current column without holding the GUI
// thread (TypeAheadTableView). GUI thread only.
class CopyableTableView : public TypeAheadTableView, public Base::Util::InstanceOf<CopyableTableView>
{
    Q_OBJECT

public:
    // Copies of more cells than this are refused with a message.
    static constexpr qint64 maximumCopyCells = 10'000'000;

    // The system gives the copy settings; it may be null (the defaults are used then).
    explicit CopyableTableView(System *system, QWidget *parent = nullptr);
    ~CopyableTableView() override;

    // Sets the text of the selection as the clipboard text (an empty selection empties the
    // clipboard). Above maximumCopyCells the clipboard is left alone and a message says so.
    void copySelectionToClipboard();
    // The text of the selection; empty for an empty selection. cellCount, when given, receives
    // the number of selected cells; above maximumCopyCells the text stays empty.
    QString selectionToText(const CopyOptions &options, qint64 *cellCount = nullptr) const;
    // The options of the next copy: the copy settings, then the table's adjustment.
    CopyOptions copyOptions();

    System *system() const { return m_system; }

protected:
    void keyPressEvent(QKeyEvent *event) override;
    virtual void adjustCopyOptions(CopyOptions &options);
    // The name a copied row carries when the options ask for row names; empty by default.
    virtual QString copyRowName(int row) const;

private:
    System *m_system;
};

} // namespace Zv::Plot
