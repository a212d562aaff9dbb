#pragma once

#include "plot/project/projectnodesinglevalue.h"

namespace Zv::Plot {

// A setting made of two numbers held as a point, written as "<x><separator><y>" with nine
// decimals each (also in files). Subclasses choose the separator, the syntax shown to the user
// and the type name.
class ProjectNodePointPair : public ProjectNodeSingleValue<QPointF>
{
public:
    QString valueToText(const QVariant &value) const override;
    QVariant textToValue(const QString &text) const override;
    QString valueSyntax() const override;
    QString typeName() const override;
    ProjectNodeEditor *createEditor(QWidget *parent) override;
    QVariant fromFileValue(const QVariant &value) const override;
    QVariant toFileValue(const QVariant &value) const override;

protected:
    // firstName and secondName name the two numbers in the syntax text ("x,y").
    ProjectNodePointPair(ProjectModelHooks *model, Types::ProjectNodeID id, const QString &name,
                         const QString &shortDescription, const QString &longDescription,
                         const QString &key, const QVariant &defaultValue,
                         const ProjectNodeArgument &argument, const QString &separator,
                         const QString &firstName, const QString &secondName,
                         const QString &typeName);

private:
    const QString m_separator;
    const QString m_syntax;
    const QString m_typeName;
};

} // namespace Zv::Plot
