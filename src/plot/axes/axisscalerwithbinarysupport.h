#pragma once

#include "plot/axes/axisscaler.h"
#include "plot/types/projectnodeid.h"

#include <utility>

namespace Zv::Plot {

class ProjectNode;

// A data-axis scaler that shows binary data (bounds of 0 and 1 only) over a fixed range, so
// that 0 and 1 lie at fixed places of the axis. Reads "detect-binary-axes" and the fixed range
// from the settings and follows their changes.
class AxisScalerWithBinarySupport : public AxisScaler
{
    Q_OBJECT

public:
    AxisScalerWithBinarySupport(ProjectModel *model, double marginPercent);
    ~AxisScalerWithBinarySupport() override;

    // "detect-binary-axes", and only while the fixed range is finite and ordered.
    bool binaryModeEnabled() const override;

public slots:
    void onProjectNodeChanged(Zv::Plot::Types::ProjectNodeID id, Zv::Plot::ProjectNode &node);
    double binaryRangeLower() const { return m_binaryLower; }
    double binaryRangeUpper() const { return m_binaryUpper; }

protected:
    // The node's value when it converts; false (value unchanged) otherwise.
    static bool nodeValue(const ProjectNode &node, bool &value);
    static bool nodeValue(const ProjectNode &node, double &value);
    // Reads a double option; false (value unchanged) when it cannot be read.
    bool readOption(Types::ProjectNodeID id, double &value) const;
    // The data bounds rounded up to the scaler's decimals: upper first, then lower.
    std::pair<double, double> roundedBounds(const Range &data) const;

private:
    bool m_detectBinary = true;
    double m_binaryLower = -3.0;
    double m_binaryUpper = 2.0;
};

} // namespace Zv::Plot
