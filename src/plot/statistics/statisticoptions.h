#pragma once

#include "plot/types/projectnodeid.h"

namespace Zv::Plot {

class Plot;
class ProjectNode;
class ProjectSubModel;

// The program's settings model that the statistics of plot follow; null for a plot without
// one (a bare plot in a test).
ProjectSubModel *statisticOptions(const Plot *plot);

// The value of the setting id under the model's root as an integer; false, with value
// unchanged, when the node is missing or its value is invalid or not a number.
bool readIntOptionValue(const ProjectSubModel &model, Types::ProjectNodeID id, int &value);

// The value of a changed node as an integer, as readIntOptionValue reads it.
bool readIntNodeValue(const ProjectNode &node, int &value);

} // namespace Zv::Plot
