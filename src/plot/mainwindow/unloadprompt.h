#pragma once

#include <QString>

namespace Zv::Plot {

// The words of a question about unloading datasets: title "Unload dataset" or "Unload
// datasets"; text "unload all datasets" when all is set, else "unload <count> dataset(s)".
void unloadPromptText(int count, bool all, QString &title, QString &text);

} // namespace Zv::Plot
