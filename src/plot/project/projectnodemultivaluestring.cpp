/*
 * Supplies the text kind of the list setting: entry nodes that hold one string each, the words
 * shown in the help, and the editor. Storing, overriding and reading the command line are left to
 * the base class.
 */
#include "plot/project/projectnodemultivaluestring.h"
#include "plot/project/projectnodeeditorfactory.h"

#include "plot/project/projectnodestring.h"

namespace Zv::Plot {

std::unique_ptr<ProjectNodeItem>
ProjectNodeMultiValueString::createElementNode(const QVariant &defaultValue) const
{
    // The base class calls this for entries it keeps and also for short-lived nodes that only
    // parse or format, so creating one must not change the list.
    return std::make_unique<ProjectNodeString>(nullptr, id(), name(), shortDescription(),
                                               longDescription(), key(), defaultValue, argument());
}

QString ProjectNodeMultiValueString::valueSyntax() const
{
    return QStringLiteral("string (multiple)");
}

QString ProjectNodeMultiValueString::typeName() const
{
    return QStringLiteral("string");
}

ProjectNodeEditor *ProjectNodeMultiValueString::createEditor(QWidget *parent)
{
    return ProjectNodeEditorFactory::create(*this, parent);
}

} // namespace Zv::Plot

#include "moc_projectnodemultivaluestring.cpp"
