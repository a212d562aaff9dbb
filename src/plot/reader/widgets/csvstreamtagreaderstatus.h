#pragma once

#include "plot/reader/widgets/textstreamtagreaderstatus.h"

namespace Zv::Plot {

// Panel level of the CSV stream reader: receives the column counts; the file level shows them.
class CSVStreamTagReaderStatus : public TextStreamTagReaderStatus
{
    Q_OBJECT

public:
    using TextStreamTagReaderStatus::TextStreamTagReaderStatus;

public slots:
    virtual void handleColumnsTotalProgress(Zv::Plot::ColumnCountType value) = 0;
    virtual void handleColumnsWithErrorsProgress(Zv::Plot::ColumnCountType value) = 0;
};

} // namespace Zv::Plot
