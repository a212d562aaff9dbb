#pragma once

#include <QMetaType>
#include <QtGlobal>

namespace Zv::Plot {

// Outcome of one production run. Readers may use further values; 2 and 4 are not produced.
enum class TagProducerResult : qint32 {
    Success = 0, // every line was read without a failed field or line
    ParseError = 1, // read to the end, but at least one line failed
    FileNotFound = 3, // the input stream was not open
    Aborted = 5, // the run was aborted
    FatalError = 6 // an exception ended the run, or there was no input
};

} // namespace Zv::Plot

Q_DECLARE_METATYPE(Zv::Plot::TagProducerResult)
