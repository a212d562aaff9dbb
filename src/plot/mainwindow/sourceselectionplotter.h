#pragma once

#include <QString>

#include <list>

namespace Zv::Plot {

class SourceSelection;

// What the main window asks of its plot command (5312): plot a selection of sources on suitable
// axes of the current data view, reporting failures itself or handing them to the caller. The
// command lives in the actions library, above this one, so the main window reaches it through
// this interface.
class SourceSelectionPlotter
{
public:
    virtual ~SourceSelectionPlotter() = default;

    // True when the plot did everything asked for.
    virtual bool plotSelection(const SourceSelection &sources) = 0;
    // The same, with what failed added to `failures` for the caller to report.
    virtual bool plotSelection(const SourceSelection &sources, std::list<QString> &failures) = 0;
};

} // namespace Zv::Plot
