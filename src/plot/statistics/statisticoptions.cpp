/*
 * Finds the settings model behind a plot and reads single settings from it as integers. A node
 * found by its id and a node passed in directly go through the same conversion, so both are
 * accepted or refused alike.
 */
#include "plot/statistics/statisticoptions.h"

#include "plot/plot/plot.h"
#include "plot/project/projectnode.h"
#include "plot/project/projectsubmodel.h"
#include "plot/schema/config.h"

namespace Zv::Plot {

ProjectSubModel *statisticOptions(const Plot *plot)
{
    Config *config = plot ? plot->configuration() : nullptr;
    return config ? &config->options() : nullptr;
}

bool readIntNodeValue(const ProjectNode &node, int &value)
{
    const QVariant variant = node.value();
    if (!variant.isValid())
        return false;
    bool ok = false;
    const int number = variant.toInt(&ok);
    if (!ok)
        return false;
    value = number;
    return true;
}

bool readIntOptionValue(const ProjectSubModel &model, Types::ProjectNodeID id, int &value)
{
    const ProjectNode *root = model.rootNode();
    const ProjectNode *node = root ? root->findNode(id, true) : nullptr;
    // The && stops before the dereference when the root or the node is missing.
    return node && readIntNodeValue(*node, value);
}

} // namespace Zv::Plot
