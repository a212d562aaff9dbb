#pragma once

namespace Zv::Plot {

// An optional interface of a flat table model whose display texts in some columns ascend with
// the row, compared without regard to case: the times of a dataset written from the year down,
// for example. A text there is found by bisection instead of row by row. Same thread as the
// model.
class OrderedColumnTexts
{
public:
    virtual ~OrderedColumnTexts();

    // Whether the display texts of the column, from the first row to the last, never descend.
    virtual bool columnTextsAscend(int column) const = 0;
};

} // namespace Zv::Plot
