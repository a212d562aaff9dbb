#pragma once

#include <QByteArray>
#include <QString>

#include <set>
#include <string>
#include <utility>
#include <vector>

namespace Zv::Plot {

using SeparatorStrings = std::set<std::string>;

// Writes "<base>-hdr-normalized[-n].<suffix>" beside the file, with every non-data line
// rewritten into the reader's header syntax (data lines are only trimmed). False when the
// input cannot be read or the copy cannot be written; failure then says why, in the system's
// words ("No space left on device"), and no part of a copy is left behind.
bool normalizeFileHeader(const QByteArray &inputPath, const SeparatorStrings &separators,
                         const std::string &outputSeparator, QString *failure = nullptr);

// Rewrites one header line: one entry per field, name and description separated by a blank,
// quoted where they contain the output separator. True when the line changed.
bool normalizeHeaderLine(std::string &line, const SeparatorStrings &separators,
                         const std::string &outputSeparator);

// The fields of a line: each starts with a separator string and runs to the next one; text
// before the first separator string belongs to no field.
std::vector<std::string> splitAtSeparators(const std::string &line,
                                           const SeparatorStrings &separators);

// Name and description of a field, split at the first white space, each trimmed and unquoted.
std::pair<std::string, std::string> splitNameAndDescription(const std::string &field);

} // namespace Zv::Plot
