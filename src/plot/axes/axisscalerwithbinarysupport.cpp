/*
 * Supplies data-axis scalers with the binary detection settings and the helpers for reading
 * options and rounding bounds. The settings are read once at construction and then kept current by
 * onProjectNodeChanged; binaryModeEnabled judges them afresh on each call, so bounds that are
 * briefly out of order while being changed one after the other only suspend the fixed range.
 */
#include "plot/axes/axisscalerwithbinarysupport.h"

#include "plot/project/projectmodel.h"
#include "plot/project/projectnode.h"
#include "plot/types/nodeids.h"

#include <cmath>

namespace Zv::Plot {

namespace NodeIds = Types::NodeIds;

AxisScalerWithBinarySupport::AxisScalerWithBinarySupport(ProjectModel *model,
                                                         double marginPercent)
    : AxisScaler(model, marginPercent)
{
    // The reads are chained: the bounds are read only if the detection option was, and the upper
    // one only after the lower one. Whatever is not read keeps its default, -3 and 2 for the
    // bounds.
    if (model && model->rootNode()
        && model->rootNode()->getValue(NodeIds::DetectBinaryAxes, m_detectBinary)
        && readOption(NodeIds::BinaryAxisLower, m_binaryLower))
        readOption(NodeIds::BinaryAxisUpper, m_binaryUpper);
    if (model)
        connect(model, &ProjectModel::nodeChanged, this,
                &AxisScalerWithBinarySupport::onProjectNodeChanged);
}

AxisScalerWithBinarySupport::~AxisScalerWithBinarySupport() = default;

namespace {

template<typename T>
bool convertedValue(const ProjectNode &node, T &value)
{
    // The checks come before the assignment so that a failed conversion leaves the caller's
    // current setting in place.
    const QVariant v = node.value();
    if (!v.isValid() || !v.canConvert<T>())
        return false;
    value = v.value<T>();
    return true;
}

} // namespace

bool AxisScalerWithBinarySupport::nodeValue(const ProjectNode &node, bool &value)
{
    return convertedValue(node, value);
}

bool AxisScalerWithBinarySupport::nodeValue(const ProjectNode &node, double &value)
{
    return convertedValue(node, value);
}

bool AxisScalerWithBinarySupport::binaryModeEnabled() const
{
    // Bounds that are not finite or not ordered give no fixed range to show: binary data is then
    // scaled like any other.
    return m_detectBinary && std::isfinite(m_binaryLower) && std::isfinite(m_binaryUpper)
            && m_binaryLower < m_binaryUpper;
}

bool AxisScalerWithBinarySupport::readOption(Types::ProjectNodeID id, double &value) const
{
    // Tests the model and its root node first, since a scaler may be built without a model.
    return model() && model()->rootNode() && model()->rootNode()->getValue(id, value);
}

void AxisScalerWithBinarySupport::onProjectNodeChanged(Types::ProjectNodeID id, ProjectNode &node)
{
    // The results are ignored on purpose of the helper's rule: a value that does not convert
    // leaves the old setting standing.
    if (id == NodeIds::DetectBinaryAxes)
        nodeValue(node, m_detectBinary);
    else if (id == NodeIds::BinaryAxisLower)
        nodeValue(node, m_binaryLower);
    else if (id == NodeIds::BinaryAxisUpper)
        nodeValue(node, m_binaryUpper);
}

std::pair<double, double> AxisScalerWithBinarySupport::roundedBounds(const Range &data) const
{
    // With three decimals p is 1000, so 1.00001 becomes 1.001. The lower bound is rounded up as
    // well: -0.0004 becomes zero, and the subclasses then treat the data as having no negative
    // side.
    const double p = std::pow(10.0, decimals());
    return {std::ceil(p * data.upper) / p, std::ceil(p * data.lower) / p};
}



} // namespace Zv::Plot

#include "moc_axisscalerwithbinarysupport.cpp"
