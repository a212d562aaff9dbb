#pragma once

#include "plot/reader/readerstatusfactory.h"

namespace Zv::Plot {

// The GUI program's reader panels; installed once at start-up with install().
class WidgetReaderStatusFactory : public ReaderStatusFactory
{
public:
    std::shared_ptr<QWidget> createStatus(CSVFileTagReader &reader) override;

    static void install();
};

} // namespace Zv::Plot
