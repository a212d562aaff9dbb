/*
 * Gives node apply states their text and reads it back; both label overloads and the parser go
 * through the one table in the header.
 */
#include "plot/types/projectnodeapplystate.h"

namespace Zv::Plot::Types {

QString projectNodeApplyStateLabel(int state)
{
    return enumLabel<ProjectNodeApplyState>(state);
}

QString projectNodeApplyStateLabel(ProjectNodeApplyState state)
{
    return enumLabel<ProjectNodeApplyState>(static_cast<int>(state));
}

bool parseProjectNodeApplyState(const QString &text, ProjectNodeApplyState &state)
{
    return parseEnumKeyword<ProjectNodeApplyState>(text, state);
}

} // namespace Zv::Plot::Types
