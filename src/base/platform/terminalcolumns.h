#pragma once

namespace Zv::Base::Platform {

// The number of columns of the terminal a file descriptor writes to, as the terminal reports
// them now (they follow a resized window); 0 when the descriptor is no terminal (a file, a
// pipe) or the terminal does not say.
int terminalColumns(int descriptor);

} // namespace Zv::Base::Platform
