#include "plot/tables/columnwidthrecorder.h"

#include <QHeaderView>

namespace Zv::Plot {

namespace {

// The records of columns first to last dropped, those of later columns moved up.
std::set<int> columnSetWithout(const std::set<int> &columns, int first, int last)
{
    std::set<int> kept;
    const int count = last - first + 1;
    for (const int column : columns) {
        if (column < first)
            kept.insert(column);
        else if (column > last)
            kept.insert(column - count);
    }
    return kept;
}

} // namespace

int ColumnWidthRecorder::recordedWidth(int column) const
{
    const auto found = m_widths.find(column);
    return found == m_widths.end() ? 0 : found->second;
}

void ColumnWidthRecorder::setColumnWidth(QHeaderView &header, int column, int width)
{
    if (column < 0 || column >= header.count() || header.isSectionHidden(column)
        || header.sectionSize(column) == width)
        return;
    const int before = header.sectionSize(column);
    m_marked.insert(column);
    header.resizeSection(column, width);
    // A resize that changed nothing reports nothing and must not leave a mark behind that
    // would swallow a later resize of the view's own.
    if (header.sectionSize(column) == before)
        m_marked.erase(column);
}

bool ColumnWidthRecorder::beginReport(int column)
{
    return m_pending.insert(column).second;
}

std::optional<int> ColumnWidthRecorder::finishReport(const QHeaderView &header, int column)
{
    m_pending.erase(column);
    const bool marked = m_marked.erase(column) != 0;
    if (column < 0 || column >= header.count())
        return std::nullopt;
    const int width = header.sectionSize(column);
    if (!marked)
        m_widths[column] = width;
    return width;
}

void ColumnWidthRecorder::removeColumns(int first, int last)
{
    if (last < first)
        return;
    const int count = last - first + 1;
    std::map<int, int> widths;
    for (const auto &[column, width] : m_widths) {
        if (column < first)
            widths.emplace(column, width);
        else if (column > last)
            widths.emplace(column - count, width);
    }
    m_widths = std::move(widths);
    m_marked = columnSetWithout(m_marked, first, last);
    m_pending = columnSetWithout(m_pending, first, last);
}

} // namespace Zv::Plot
