#pragma once

#include "plot/project/projectnodesinglevalue.h"

namespace Zv::Plot {

// A colour setting. Its text form, also used in files, is "0x" with the 32-bit ARGB value in
// upper-case hexadecimal digits.
class ProjectNodeColor : public ProjectNodeSingleValue<QColor>
{
public:
    ProjectNodeColor(ProjectModelHooks *model, Types::ProjectNodeID id, const QString &name,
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

protected:
    QVariant commandLineOverrideValue(const QVariant &parsed) const override;
};

} // namespace Zv::Plot
