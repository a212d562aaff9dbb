#include "plot/project/projectnoderange.h"

#include "plot/project/pointtext.h"

namespace Zv::Plot {

namespace {
const QString separator = QStringLiteral("...");
}

ProjectNodeRange::ProjectNodeRange(ProjectModelHooks *model, Types::ProjectNodeID id,
                                   const QString &name, const QString &shortDescription,
                                   const QString &longDescription, const QString &key,
                                   const QVariant &defaultValue,
                                   const ProjectNodeArgument &argument)
    : ProjectNodeSingleValue<QPointF>(model, id, name, shortDescription, longDescription, key,
                                      defaultValue, argument)
{ }

QString ProjectNodeRange::valueToText(const QVariant &value) const
{
    return pointPairText(value, separator);
}

QVariant ProjectNodeRange::textToValue(const QString &text) const
{
    return parsePointPair(text, separator);
}

QString ProjectNodeRange::valueSyntax() const
{
    return QStringLiteral("min%1max").arg(separator);
}

QString ProjectNodeRange::typeName() const
{
    return QStringLiteral("range");
}

ProjectNodeEditor *ProjectNodeRange::createEditor(QWidget *)
{
    return nullptr;
}

QVariant ProjectNodeRange::fromFileValue(const QVariant &value) const
{
    if (!value.isValid() || !value.canConvert<QString>())
        return QVariant();
    return textToValue(value.toString());
}

QVariant ProjectNodeRange::toFileValue(const QVariant &value) const
{
    return QVariant(valueToText(value));
}

} // namespace Zv::Plot
