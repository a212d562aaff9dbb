/*
 * Implements the text setting on top of the single-value node, which holds the saved and override
 * values. This part converts between variants and text and keeps two hints for the editor, which
 * the editor factory creates from the node.
 */
#include "plot/project/projectnodestring.h"
#include "plot/project/projectnodeeditorfactory.h"

namespace Zv::Plot {

ProjectNodeString::ProjectNodeString(ProjectModelHooks *model, Types::ProjectNodeID id,
                                     const QString &name, const QString &shortDescription,
                                     const QString &longDescription, const QString &key,
                                     const QVariant &defaultValue,
                                     const ProjectNodeArgument &argument)
    : ProjectNodeSingleValue<QString>(model, id, name, shortDescription, longDescription, key,
                                      defaultValue, argument)
{ }

void ProjectNodeString::setMultiLine()
{
    m_multiLine = true;
}

// An empty optional clears the hint. This does not switch the node to multi-line; setMultiLine
// does that.
void ProjectNodeString::setMultiLineEditorHint(std::optional<int> lines)
{
    m_multiLineEditorHint = lines;
}

// A variant that cannot become a string gives the placeholder. textToValue does not turn it back:
// there it is ordinary text.
QString ProjectNodeString::valueToText(const QVariant &value) const
{
    QString text;
    if (!ProjectNodeValueTraits<QString>::fromVariant(value, text))
        return QStringLiteral("<invalid>");
    return text;
}

QVariant ProjectNodeString::textToValue(const QString &text) const
{
    return QVariant(text);
}

QString ProjectNodeString::valueSyntax() const
{
    return QStringLiteral("string");
}

QString ProjectNodeString::typeName() const
{
    return QStringLiteral("string");
}

ProjectNodeEditor *ProjectNodeString::createEditor(QWidget *parent)
{
    return ProjectNodeEditorFactory::create(*this, parent);
}

// Forces the parsed value to text, so a number 5 becomes "5".
QVariant ProjectNodeString::commandLineOverrideValue(const QVariant &parsed) const
{
    return QVariant(parsed.toString());
}

} // namespace Zv::Plot
