#pragma once

#include "plot/types/csvtypes.h"

namespace Zv::Plot {

// Format of one export run; callers fill it from the export settings.
struct CSVExportSettings
{
    Types::TextEncoding textEncoding = Types::TextEncoding::Utf8;
    Types::CSVColumnDateFormat dateFormat = Types::CSVColumnDateFormat::MDY;
    Types::TimestampFormat timestampFormat = Types::TimestampFormat::Auto;
    char columnSeparator = ',';
    char headerColumnSeparator = ',';
    char decimalPoint = '.';
    bool writeTagDescriptions = true;
    bool combineNameAndDescription = false;
    bool infToNan = false;
    bool skipInfLines = false;
    bool skipNanLines = false;
};

} // namespace Zv::Plot
