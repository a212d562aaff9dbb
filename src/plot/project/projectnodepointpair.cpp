/*
 * Implements a setting of two numbers that is held as a point but shown, typed and saved as one
 * text. The same pair of conversions serves all of these, so what valueToText writes is what
 * textToValue must be able to read. The separator is fixed at construction and used in both
 * directions.
 */
#include "plot/project/projectnodepointpair.h"
#include "plot/project/projectnodeeditorfactory.h"

#include "plot/project/pointtext.h"

namespace Zv::Plot {

// The syntax text is put together once from the names and the separator; "x", "," and "y" give
// "x,y".
ProjectNodePointPair::ProjectNodePointPair(ProjectModelHooks *model, Types::ProjectNodeID id,
                                           const QString &name, const QString &shortDescription,
                                           const QString &longDescription, const QString &key,
                                           const QVariant &defaultValue,
                                           const ProjectNodeArgument &argument,
                                           const QString &separator, const QString &firstName,
                                           const QString &secondName, const QString &typeName)
    : ProjectNodeSingleValue<QPointF>(model, id, name, shortDescription, longDescription, key,
                                      defaultValue, argument)
    , m_separator(separator)
    , m_syntax(firstName + separator + secondName)
    , m_typeName(typeName)
{ }

QString ProjectNodePointPair::valueToText(const QVariant &value) const
{
    return pointPairText(value, m_separator);
}

QVariant ProjectNodePointPair::textToValue(const QString &text) const
{
    return parsePointPair(text, m_separator);
}

QString ProjectNodePointPair::valueSyntax() const
{
    return m_syntax;
}

QString ProjectNodePointPair::typeName() const
{
    return m_typeName;
}

ProjectNodeEditor *ProjectNodePointPair::createEditor(QWidget *parent)
{
    return ProjectNodeEditorFactory::create(*this, parent);
}

QVariant ProjectNodePointPair::fromFileValue(const QVariant &value) const
{
    // A value without a text form becomes invalid here, and loadFromXml passes that on to
    // setLoadedValue.
    if (!value.isValid() || !value.canConvert<QString>())
        return QVariant();
    return textToValue(value.toString());
}

QVariant ProjectNodePointPair::toFileValue(const QVariant &value) const
{
    // Files hold the text form, so the separator is part of the file format: changing it for a
    // setting affects whether values already saved can be read.
    return QVariant(valueToText(value));
}

} // namespace Zv::Plot
