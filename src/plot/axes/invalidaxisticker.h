#pragma once

#include <QSharedPointer>

class QCPAxisTicker;

namespace Zv::Plot {

// The tickers an axis shows while it has no visible range: over the placeholder range
// [-1e249, 1e249] they give ticks at both ends and at 0, and one label, at 0 (the middle of
// the axis). Shared by all axes and kept for the whole run.

// Labelled "n/a": the axis has no data.
QSharedPointer<QCPAxisTicker> notAvailableAxisTicker();
// Labelled "inf": the axis' data reaches to an infinity.
QSharedPointer<QCPAxisTicker> infiniteAxisTicker();

} // namespace Zv::Plot
