/*
 * Turns a boolean setting into text and back, and decides which variants count as a boolean. Typed
 * text goes through textToValue, which knows eight words and returns a real bool; a variant
 * offered as a value goes through acceptValue, which takes six of those words when the variant
 * holds a string. Reading a variant that is not a string is left to ProjectNodeValueTraits.
 */
#include "plot/project/projectnodebool.h"
#include "plot/project/projectnodeeditorfactory.h"

namespace Zv::Plot {

ProjectNodeBool::ProjectNodeBool(ProjectModelHooks *model, Types::ProjectNodeID id,
                                 const QString &name, const QString &shortDescription,
                                 const QString &longDescription, const QString &key,
                                 const QVariant &defaultValue, const ProjectNodeArgument &argument)
    : ProjectNodeSingleValue<bool>(model, id, name, shortDescription, longDescription, key,
                                   defaultValue, argument)
{ }

QString ProjectNodeBool::valueToText(const QVariant &value) const
{
    bool flag = false;
    if (!ProjectNodeValueTraits<bool>::fromVariant(value, flag))
        return QStringLiteral("<invalid>");
    return flag ? QStringLiteral("true") : QStringLiteral("false");
}

QVariant ProjectNodeBool::textToValue(const QString &text) const
{
    // Only case is evened out; blanks are not trimmed, so "ON" is true but " on" is unknown.
    const QString word = text.toLower();
    if (word == QLatin1String("off") || word == QLatin1String("false")
        || word == QLatin1String("no") || word == QLatin1String("0"))
        return QVariant(false);
    if (word == QLatin1String("on") || word == QLatin1String("true") || word == QLatin1String("yes")
        || word == QLatin1String("1"))
        return QVariant(true);
    // An invalid variant, not false, marks an unknown word, so a typo cannot pass for "off".
    return QVariant();
}

QString ProjectNodeBool::valueSyntax() const
{
    return QStringLiteral("true|false|on|off|yes|no|1|0");
}

QString ProjectNodeBool::typeName() const
{
    return QStringLiteral("bool");
}

ProjectNodeEditor *ProjectNodeBool::createEditor(QWidget *parent)
{
    return ProjectNodeEditorFactory::create(*this, parent);
}

bool ProjectNodeBool::acceptValue(const QVariant &value, bool &out) const
{
    // Strings are matched by word here because QVariant's own conversion makes nearly every
    // non-empty string true, "off" included. A refused string leaves out unchanged.
    if (value.userType() == QMetaType::QString) {
        const QString word = value.toString().toLower();
        if (word == QLatin1String("false") || word == QLatin1String("0")
            || word == QLatin1String("off")) {
            out = false;
            return true;
        }
        if (word == QLatin1String("true") || word == QLatin1String("1")
            || word == QLatin1String("on")) {
            out = true;
            return true;
        }
        return false;
    }
    return ProjectNodeValueTraits<bool>::fromVariant(value, out);
}

} // namespace Zv::Plot
