#pragma once

#include <QString>

#include <vector>

namespace Zv::Plot {

// Unique ids of elements that refer to datasets are paths of indices joined by ".",
// where "-" stands for "no index" (the largest 32-bit unsigned value).
constexpr unsigned noIndex = 0xFFFFFFFFu;

// Splits the text at every "." (keeping empty parts) into out, which it empties first. False
// at the first part that is neither "-" nor an unsigned decimal number (out then holds the
// numbers before it), and false when out ends up empty.
bool parseIndexPath(const QString &text, std::vector<unsigned> &out);
// The numbers joined by "."; an empty path gives "0".
QString indexPathToText(const std::vector<unsigned> &indices);
inline QString indexPathText(const std::vector<unsigned> &indices)
{
    return indexPathToText(indices);
}

} // namespace Zv::Plot
