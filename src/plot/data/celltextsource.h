#pragma once

#include <QString>

#include <vector>

namespace Zv::Plot {

// The texts of a block of table cells (or row captions), one after the other in one text.
struct CellTexts
{
    QString text;
    // Where each cell's text ends in `text`; a cell's text begins where the one before it ends.
    std::vector<int> ends;

    // Empties the block and keeps its memory for the next one.
    void clear()
    {
        text.truncate(0);
        ends.clear();
    }
    // Ends the text of the cell being written.
    void endCell() { ends.push_back(text.size()); }
    // Appends Latin-1 characters, a number's text for example.
    void appendLatin1(const char *characters, int count)
    {
        const int at = text.size();
        text.resize(at + count);
        QChar *out = text.data() + at;
        for (int i = 0; i < count; ++i)
            out[i] = QLatin1Char(characters[i]);
    }
};

// An optional interface of a flat table model that writes the texts of many cells at once, as
// the clipboard copy of the tables needs them, without a QVariant per cell. The texts are
// exactly those of data(index, Qt::DisplayRole) and headerData(row, Qt::Vertical,
// Qt::DisplayRole) converted to text. Same thread as the model.
class CellTextSource
{
public:
    virtual ~CellTextSource();

    // Appends to out, row after row from firstRow to lastRow, the texts of the row's cells in
    // the given columns, in their order, ending each cell. Rows and columns are the model's.
    virtual void appendCellTexts(int firstRow, int lastRow, const std::vector<int> &columns,
                                 CellTexts &out) const = 0;
    // Appends to out the vertical header captions of the rows firstRow to lastRow, ending each.
    virtual void appendRowCaptions(int firstRow, int lastRow, CellTexts &out) const = 0;
};

} // namespace Zv::Plot
