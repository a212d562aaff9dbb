/*
 * Listens to the error model and passes its new rows on as signals, keeping the latest error and
 * skipped byte counts beside them. Without a model nothing is connected, so onRowsInserted can
 * rely on the pointer.
 */
#include "console/consoletagerrorhandler.h"

#include "plot/data/tagerrormodel.h"

namespace Zv::Plot {

ConsoleTagErrorHandler::ConsoleTagErrorHandler(TagErrorModel *errorModel)
    : m_errorModel(errorModel)
{
    if (!m_errorModel)
        return;
    connect(m_errorModel, &TagErrorModel::errorCountChanged, this,
            [this](uint64_t count) { m_errorCount = count; });
    connect(m_errorModel, &TagErrorModel::skippedBytesCountChanged, this,
            [this](uint64_t count) { m_skippedByteCount = count; });
    connect(m_errorModel, &TagErrorModel::rowsInserted, this,
            &ConsoleTagErrorHandler::onRowsInserted);
}

void ConsoleTagErrorHandler::onRowsInserted(const QModelIndex &, int first, int last)
{
    // The range is cut to the rows the model holds now: rows 3 to 6 with a row count of 5 emit
    // only 3 and 4.
    const int rows = m_errorModel->rowCount();
    for (int row = first; row <= last && row < rows; ++row) {
        if (row < 0)
            continue;
        emit newError(m_errorCount, m_errorModel->errorAt(row));
    }
}

} // namespace Zv::Plot

#include "moc_consoletagerrorhandler.cpp"
