#pragma once

#include "plot/project/projectnodesinglevalue.h"

#include <optional>

namespace Zv::Plot {

// A floating-point setting with optional inclusive bounds. Changes are signalled bit for bit,
// so 0.0 to -0.0 is a change.
class ProjectNodeDouble : public ProjectNodeSingleValue<double>
{
public:
    ProjectNodeDouble(ProjectModelHooks *model, Types::ProjectNodeID id, const QString &name,
                      const QString &shortDescription, const QString &longDescription,
                      const QString &key, const QVariant &defaultValue,
                      std::optional<double> minimum, std::optional<double> maximum,
                      const ProjectNodeArgument &argument);

    std::optional<double> minimum() const { return m_minimum; }
    std::optional<double> maximum() const { return m_maximum; }
    // NaN lies within no set bound.
    bool isInRange(double value) const;

    QString valueToText(const QVariant &value) const override;
    QVariant textToValue(const QString &text) const override;
    QString valueSyntax() const override;
    QString typeName() const override;
    ProjectNodeEditor *createEditor(QWidget *parent) override;

protected:
    bool acceptValue(const QVariant &value, double &out) const override;
    bool commandLineValueAccepted(const QVariant &value) const override;

private:
    std::optional<double> m_minimum;
    std::optional<double> m_maximum;
};

} // namespace Zv::Plot
