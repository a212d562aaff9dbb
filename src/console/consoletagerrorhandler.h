#pragma once

#include "plot/reader/tagerror.h"

#include <QObject>

#include <cstdint>

class QModelIndex;

namespace Zv::Plot {

class TagErrorModel;

// Turns the rows that the error model adds into one newError signal each,
// carrying the number of errors collected before it.
class ConsoleTagErrorHandler : public QObject
{
    Q_OBJECT

public:
    explicit ConsoleTagErrorHandler(TagErrorModel *errorModel);

    uint64_t errorCount() const { return m_errorCount; }
    uint64_t skippedByteCount() const { return m_skippedByteCount; }

signals:
    void newError(uint64_t errorsBefore, const Zv::Plot::TagError &error);

private:
    void onRowsInserted(const QModelIndex &parent, int first, int last);

    TagErrorModel *m_errorModel = nullptr;
    uint64_t m_errorCount = 0;
    uint64_t m_skippedByteCount = 0;
};

} // namespace Zv::Plot
