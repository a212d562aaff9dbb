#include "plot/tables/columnwidthrecorder.h"

#include <QHeaderView>

namespace Zv::Plot {

int ColumnWidthRecorder::recordedWidth(int column) const
{
    const auto found = m_widths.find(column);
    return found == m_widths.end() ? 0 : found->second;
}

void ColumnWidthRecorder::onResized(int column, int width)
{
    if (m_following.erase(column) != 0)
        return;
    m_widths[column] = width;
}

void ColumnWidthRecorder::setColumnWidth(QHeaderView &header, int column, int width)
{
    if (column < 0 || column >= header.count() || header.sectionSize(column) == width)
        return;
    m_following.insert(column);
    header.resizeSection(column, width);
    // The header reports the resize before resizeSection returns; a resize it refused (a hidden
    // section) reports nothing and must not leave the mark for a later resize of the user's.
    m_following.erase(column);
}

} // namespace Zv::Plot
