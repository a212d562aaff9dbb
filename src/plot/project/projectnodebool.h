#pragma once

#include "plot/project/projectnodesinglevalue.h"

namespace Zv::Plot {

// A boolean setting. Texts: "true|false|on|off|yes|no|1|0" on the command line; the store
// itself takes only "true", "1", "on", "false", "0", "off" (any case) as texts.
class ProjectNodeBool : public ProjectNodeSingleValue<bool>
{
public:
    ProjectNodeBool(ProjectModelHooks *model, Types::ProjectNodeID id, const QString &name,
                    const QString &shortDescription, const QString &longDescription,
                    const QString &key, const QVariant &defaultValue,
                    const ProjectNodeArgument &argument);

    QString valueToText(const QVariant &value) const override;
    QVariant textToValue(const QString &text) const override;
    QString valueSyntax() const override;
    QString typeName() const override;
    ProjectNodeEditor *createEditor(QWidget *parent) override;

protected:
    bool acceptValue(const QVariant &value, bool &out) const override;
};

} // namespace Zv::Plot
