#pragma once

#include <QString>

namespace Zv::Plot {

// The command-line option of a node: its names, help description, value name, the mode (set of
// options) it is registered under and whether it only affects the GUI program. A record with
// neither a long nor a short name means the node has no option.
class ProjectNodeArgument
{
public:
    ProjectNodeArgument() = default;
    ProjectNodeArgument(const QString &longName, const QString &shortName,
                        const QString &description, const QString &valueName = QString(),
                        const QString &mode = QString(), bool guiOnly = false);

    QString longName;
    QString shortName;
    QString description;
    QString valueName;
    QString mode;
    bool guiOnly = false;

    ProjectNodeArgument &setLongName(const QString &name);
    ProjectNodeArgument &setShortName(const QString &name);
    ProjectNodeArgument &setDescription(const QString &text);
    ProjectNodeArgument &setGuiOnly(bool on);

    // "--" + long name when asked and the name is not empty.
    QString longOptionName(bool withDashes) const;
    // "-" + short name when asked and the name is not empty.
    QString shortOptionName(bool withDash) const;
    // The long form when there is a long name, else the short form.
    QString optionName(bool withDashes) const;

    bool hasOption() const { return !longName.isEmpty() || !shortName.isEmpty(); }

    bool operator==(const ProjectNodeArgument &other) const;
};

} // namespace Zv::Plot
