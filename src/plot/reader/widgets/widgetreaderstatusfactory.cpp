/*
 * Creates the progress panel of a CSV file reader and wires the reader's signals to it. Bytes,
 * lines and columns have separate connections, each to the panel level that shows them. The
 * finished panel leaves as a shared pointer.
 */
#include "plot/reader/widgets/widgetreaderstatusfactory.h"

#include "plot/reader/csvfiletagreader.h"
#include "plot/reader/widgets/csvfiletagreaderstatus.h"
#include "plot/reader/widgets/sharedwidget.h"

namespace Zv::Plot {

std::shared_ptr<QWidget> WidgetReaderStatusFactory::createStatus(CSVFileTagReader &reader)
{
    // Made without a parent, because shareWidget() expects a widget that its holder may adopt
    // later.
    auto status = std::make_unique<CSVFileTagReaderStatus>(nullptr);
    // Moving the unique_ptr at the end hands over ownership and leaves the widget where it is, so
    // this pointer stays good for the connections. Qt drops a connection when either the reader or
    // the panel is destroyed.
    CSVFileTagReaderStatus *panel = status.get();
    // The reader emits on its producer thread; these connections queue to the panel's thread.
    QObject::connect(&reader, &StreamTagReader::bytesReadProgress, panel,
                     &StreamTagReaderStatus::handleBytesReadProgress);
    QObject::connect(&reader, &StreamTagReader::bytesTotalProgress, panel,
                     &StreamTagReaderStatus::handleBytesTotalProgress);
    QObject::connect(&reader, &StreamTagReader::bytesSkippedProgress, panel,
                     &StreamTagReaderStatus::handleBytesSkipped);
    QObject::connect(&reader, &TextStreamTagReader::linesReadProgress, panel,
                     &TextStreamTagReaderStatus::handleLinesTotalProgress);
    QObject::connect(&reader, &TextStreamTagReader::linesSkippedProgress, panel,
                     &TextStreamTagReaderStatus::handleLinesSkippedProgress);
    QObject::connect(&reader, &CSVStreamTagReader::columnsCountedProgress, panel,
                     &CSVFileTagReaderStatus::handleColumnsTotalProgress);
    QObject::connect(&reader, &CSVStreamTagReader::columnErrorsProgress, panel,
                     &CSVFileTagReaderStatus::handleColumnsWithErrorsProgress);
    return shareWidget(std::move(status));
}

void WidgetReaderStatusFactory::install()
{
    ReaderStatusFactory::install(std::make_unique<WidgetReaderStatusFactory>());
}

} // namespace Zv::Plot
