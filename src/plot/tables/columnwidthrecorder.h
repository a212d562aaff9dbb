#pragma once

#include <map>
#include <optional>
#include <set>

class QHeaderView;

namespace Zv::Plot {

// The column-width records of one side of the statistics panel (header row or table):
// - own widths: per column the width of its last resize that was not set from outside (0 when
//   there is none);
// - programmatic marks: columns resized from outside whose resize report has not run yet;
// - pending reports: columns whose resize report is scheduled for the next event-loop turn.
// A view schedules at most one report per column and turn (beginReport) and runs it with
// finishReport. GUI thread only.
class ColumnWidthRecorder
{
public:
    int recordedWidth(int column) const;
    bool isMarked(int column) const { return m_marked.count(column) > 0; }
    bool hasMarks() const { return !m_marked.empty(); }

    // Nothing when the section does not exist, is hidden or has that width already; otherwise
    // marks it as resized from outside and resizes it.
    void setColumnWidth(QHeaderView &header, int column, int width);
    // True when the column had no report pending; the caller then schedules one.
    bool beginReport(int column);
    // The report of a column: its current width, taken as its own width unless it was set from
    // outside; the mark is used up. None when the column no longer exists.
    std::optional<int> finishReport(const QHeaderView &header, int column);
    // Columns first to last went: their records go, later columns move up.
    void removeColumns(int first, int last);

private:
    std::map<int, int> m_widths;
    std::set<int> m_marked;
    std::set<int> m_pending;
};

} // namespace Zv::Plot
