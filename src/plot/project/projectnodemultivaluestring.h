#pragma once

#include "plot/project/projectnodemultivalue.h"

namespace Zv::Plot {

// A list of texts, for example the tags to plot after a load.
class ProjectNodeMultiValueString : public ProjectNodeMultiValue
{
    Q_OBJECT

public:
    using ProjectNodeMultiValue::ProjectNodeMultiValue;

    std::unique_ptr<ProjectNodeItem> createElementNode(const QVariant &defaultValue) const override;
    QString valueSyntax() const override;
    QString typeName() const override;
    ProjectNodeEditor *createEditor(QWidget *parent) override;
};

} // namespace Zv::Plot
