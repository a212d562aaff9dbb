#include "plot/project/projectnodeposition.h"

#include "plot/project/pointtext.h"

namespace Zv::Plot {

namespace {
const QString separator = QStringLiteral(",");
}

ProjectNodePosition::ProjectNodePosition(ProjectModelHooks *model, Types::ProjectNodeID id,
                                         const QString &name, const QString &shortDescription,
                                         const QString &longDescription, const QString &key,
                                         const QVariant &defaultValue,
                                         const ProjectNodeArgument &argument)
    : ProjectNodeSingleValue<QPointF>(model, id, name, shortDescription, longDescription, key,
                                      defaultValue, argument)
{ }

QString ProjectNodePosition::valueToText(const QVariant &value) const
{
    return pointPairText(value, separator);
}

QVariant ProjectNodePosition::textToValue(const QString &text) const
{
    return parsePointPair(text, separator);
}

QString ProjectNodePosition::valueSyntax() const
{
    return QStringLiteral("x%1y").arg(separator);
}

QString ProjectNodePosition::typeName() const
{
    return QStringLiteral("pos");
}

ProjectNodeEditor *ProjectNodePosition::createEditor(QWidget *)
{
    return nullptr;
}

QVariant ProjectNodePosition::fromFileValue(const QVariant &value) const
{
    if (!value.isValid() || !value.canConvert<QString>())
        return QVariant();
    return textToValue(value.toString());
}

QVariant ProjectNodePosition::toFileValue(const QVariant &value) const
{
    return QVariant(valueToText(value));
}

} // namespace Zv::Plot
