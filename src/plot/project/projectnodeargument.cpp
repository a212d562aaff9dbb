/*
 * Keeps a node's option record and spells its names for the command line. Names are stored as
 * given and dashes are added only on request. The setters return the record itself so that calls
 * can be chained, and optionName chooses between the other two name methods.
 */
#include "plot/project/projectnodeargument.h"

namespace Zv::Plot {

ProjectNodeArgument::ProjectNodeArgument(const QString &longName, const QString &shortName,
                                         const QString &description, const QString &valueName,
                                         const QString &mode, bool guiOnly)
    : longName(longName)
    , shortName(shortName)
    , description(description)
    , valueName(valueName)
    , mode(mode)
    , guiOnly(guiOnly)
{ }

ProjectNodeArgument &ProjectNodeArgument::setLongName(const QString &name)
{
    longName = name;
    return *this;
}

ProjectNodeArgument &ProjectNodeArgument::setShortName(const QString &name)
{
    shortName = name;
    return *this;
}

ProjectNodeArgument &ProjectNodeArgument::setDescription(const QString &text)
{
    description = text;
    return *this;
}

ProjectNodeArgument &ProjectNodeArgument::setGuiOnly(bool on)
{
    guiOnly = on;
    return *this;
}

QString ProjectNodeArgument::longOptionName(bool withDashes) const
{
    // The empty test keeps a missing name empty instead of turning it into a bare "--".
    if (withDashes && !longName.isEmpty())
        return QStringLiteral("--") + longName;
    return longName;
}

QString ProjectNodeArgument::shortOptionName(bool withDash) const
{
    if (withDash && !shortName.isEmpty())
        return QStringLiteral("-") + shortName;
    return shortName;
}

QString ProjectNodeArgument::optionName(bool withDashes) const
{
    // With no long name and the short name "g", asking for dashes gives "-g"; with neither name
    // the result is empty.
    return longName.isEmpty() ? shortOptionName(withDashes) : longOptionName(withDashes);
}

bool ProjectNodeArgument::operator==(const ProjectNodeArgument &other) const
{
    return longName == other.longName && shortName == other.shortName
            && description == other.description && valueName == other.valueName
            && mode == other.mode && guiOnly == other.guiOnly;
}

} // namespace Zv::Plot
