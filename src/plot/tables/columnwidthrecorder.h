#pragma once

#include <map>
#include <set>

class QHeaderView;

namespace Zv::Plot {

// The column widths that one side of the statistics panel (header row or table) gave itself:
// per column the width of its last resize that was not made to follow the other side (0 when
// there is none). GUI thread only.
class ColumnWidthRecorder
{
public:
    int recordedWidth(int column) const;
    // A finished resize of the column: recorded unless it was marked as following the other
    // side; the mark is used up.
    void onResized(int column, int width);
    // Nothing when the section has that width already; otherwise marks the coming resize as a
    // following one and resizes the section.
    void setColumnWidth(QHeaderView &header, int column, int width);

private:
    std::map<int, int> m_widths;
    std::set<int> m_following;
};

} // namespace Zv::Plot
