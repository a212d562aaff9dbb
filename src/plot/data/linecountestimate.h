#pragma once

#include <QtGlobal>

class QIODevice;
class QString;

namespace Zv::Plot {

// The number of lines a text file holds, estimated from three samples (start, middle and end)
// so that a load can reserve its storage up front. Small files are counted exactly. Answers 0
// when nothing can be said: an empty or sequential device, no line end in the samples, or a
// read error. The device must be open for reading; its position is left where it was.
quint64 estimateLineCount(QIODevice &device);

// The estimate for a file path; 0 when the file cannot be opened.
quint64 estimateLineCount(const QString &filePath);

} // namespace Zv::Plot
