#pragma once

#include "plot/project/projectnodesinglevalue.h"

namespace Zv::Plot {

// A value range (x the lower, y the upper bound; no order is enforced), written as
// "min...max" with nine decimals each (also in files).
class ProjectNodeRange : public ProjectNodeSingleValue<QPointF>
{
public:
    ProjectNodeRange(ProjectModelHooks *model, Types::ProjectNodeID id, const QString &name,
                     const QString &shortDescription, const QString &longDescription,
                     const QString &key, const QVariant &defaultValue,
                     const ProjectNodeArgument &argument);

    QString valueToText(const QVariant &value) const override;
    QVariant textToValue(const QString &text) const override;
    QString valueSyntax() const override;
    QString typeName() const override;
    ProjectNodeEditor *createEditor(QWidget *parent) override;
    QVariant fromFileValue(const QVariant &value) const override;
    QVariant toFileValue(const QVariant &value) const override;
};

} // namespace Zv::Plot
