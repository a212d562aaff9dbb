#pragma once

#include "plot/types/csvtypes.h"

#include <QString>

#include <string>

namespace Zv::Plot {

// Settings of one data file reader, copied into the reader at construction.
struct CSVReaderSettings
{
    qint32 maxQueuedTagInfoCount = 1048576;
    qint32 maxQueuedTagDataCount = 1048576;
    qint32 flushIntervalMs = 100;
    qint32 flushBudgetMs = 50;
    qint32 blockSize = 524288;
    char decimalPoint = '.';
    bool infToNan = true;
    char columnSeparator = ',';
    char headerColumnSeparator = ',';
    char nameDescriptionSeparator = ' ';
    bool keepDescriptions = true;
    bool combineNameAndDescription = false;
    char metaPrefix = '$';
    qint32 tagInfoBatchSize = 16384;
    qint32 tagDataBatchSize = 16384;
    bool autoDetect = true;
    qint32 autoDetectBudgetMs = 1000;
    Types::CSVColumnDateFormat dateOrder = Types::CSVColumnDateFormat::MDY;
    Types::TextEncoding textEncoding = Types::TextEncoding::Utf8;
    Types::TimestampFormat timestampFormat = Types::TimestampFormat::Auto;
    qint32 maxNameLength = 64;
    qint32 maxDescriptionLength = 128;
    QString path;
    // The dataset of this file keeps its place in the list even when the file gives nothing
    // (loads of a project's datasets).
    bool keepPlaceWhenRefused = false;
};

// The same record for a reader of an in-memory byte string.
struct CSVBufferReaderSettings : CSVReaderSettings
{
    CSVBufferReaderSettings() = default;
    explicit CSVBufferReaderSettings(const CSVReaderSettings &settings, std::string bytes = {})
        : CSVReaderSettings(settings)
        , buffer(std::move(bytes))
    { }
    std::string buffer;
};

} // namespace Zv::Plot
