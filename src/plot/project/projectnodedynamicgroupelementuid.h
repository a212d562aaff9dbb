#pragma once

#include "plot/project/projectnodestring.h"

namespace Zv::Plot {

// The unique-identifier child (id 44) of every dynamic-group element.
class ProjectNodeDynamicGroupElementUID : public ProjectNodeString
{
    Q_OBJECT

public:
    using ProjectNodeString::ProjectNodeString;
};

} // namespace Zv::Plot
