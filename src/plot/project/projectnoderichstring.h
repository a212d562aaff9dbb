#pragma once

#include "plot/project/projectnodestring.h"

namespace Zv::Plot {

// A text setting whose text is HTML (descriptions of projects and data views).
class ProjectNodeRichString : public ProjectNodeString
{
public:
    using ProjectNodeString::ProjectNodeString;
};

} // namespace Zv::Plot
