#pragma once

namespace Zv::Plot {

// Registers the records and counts that producer signals carry, under their short and
// qualified names, so that they can travel through queued connections. Safe to call repeatedly.
void registerProducerMetaTypes();

} // namespace Zv::Plot
