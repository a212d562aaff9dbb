#pragma once

#include "plot/reader/widgets/csvstreamtagreaderstatus.h"

namespace Zv::Plot {

// The panel of a CSV file reader: rows,columns in cell (1,1) and column errors as its error
// count.
class CSVFileTagReaderStatus : public CSVStreamTagReaderStatus
{
    Q_OBJECT

public:
    explicit CSVFileTagReaderStatus(QWidget *parent);

    int errorCount() const override;
    void updateLinesText() override;

public slots:
    void handleColumnsTotalProgress(Zv::Plot::ColumnCountType value) override;
    void handleColumnsWithErrorsProgress(Zv::Plot::ColumnCountType value) override;

protected:
    void buildLabels() override;

private:
    ColumnCountType m_columnsCounted;
    ColumnCountType m_columnErrors;
};

} // namespace Zv::Plot
