#pragma once

#include <QString>

#include <vector>

namespace Zv::Plot {

// Unique ids of elements that refer to datasets are paths of indices joined by ".",
// where "-" stands for "no index" (the largest 32-bit unsigned value).
constexpr unsigned noIndex = 0xFFFFFFFFu;

bool parseIndexPath(const QString &text, std::vector<unsigned> &out);
QString indexPathText(const std::vector<unsigned> &indices);

} // namespace Zv::Plot
