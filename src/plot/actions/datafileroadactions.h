#pragma once

namespace Zv::Plot {

// Installs the factory through which every main window registers the two commands its data-file
// road triggers: "New &Data View" (5200) and "Plot on &Matching Axes" (5312). The program's
// start-up (and the tests that need the road's commands) call it before a main window is made.
// The action catalogue takes this over once it makes every command of the program.
void installDataFileRoadActions();

} // namespace Zv::Plot
