/*
 * Implements what the value leaves share: choosing the current value, moving it to and from XML,
 * reading it from the command line and exchanging it with an editor. Saved value and override are
 * separate. XML reads and writes touch the saved value, the command line sets an override, and
 * value() prefers the override while one is in force. Conversions, acceptance and storing go
 * through virtual methods, so a kind can change one step and keep the sequence around it.
 */
#include "plot/project/projectnodeitem.h"

#include "base/util/log.h"
#include "plot/project/projectnodecommandline.h"
#include "plot/project/projectnodeeditorfactory.h"
#include "plot/project/xmlfile.h"
#include "plot/project/xmlnode.h"

#include <QCommandLineOption>

namespace Zv::Plot {

namespace {

XMLNode::Path toXmlPath(const QStringList &keys)
{
    return XMLNode::Path(keys.cbegin(), keys.cend());
}

// The message goes both to the application log and to the caller's list.
void reportError(ProjectNodeErrorList &errors, const QString &message)
{
    Base::Util::appLog().writeLogLine(message);
    errors.push_back(message);
}

} // namespace

ProjectNodeItem::ProjectNodeItem(ProjectModelHooks *model, Types::ProjectNodeID id,
                                 const QString &name, const QString &shortDescription,
                                 const QString &longDescription, const QString &key,
                                 const QVariant &defaultValue, const ProjectNodeArgument &argument)
    : ProjectNodeBase(model, id, name, shortDescription, longDescription, key, argument)
    , m_defaultValue(defaultValue)
{ }

ProjectNodeItem::~ProjectNodeItem() = default;

int ProjectNodeItem::columnCount() const
{
    return 2;
}

QVariant ProjectNodeItem::value() const
{
    return isOverridden() ? overrideValue() : savedValue();
}

QVariant ProjectNodeItem::defaultValue() const
{
    return m_defaultValue;
}

void ProjectNodeItem::setDefaultValue(const QVariant &value)
{
    m_defaultValue = value;
}

bool ProjectNodeItem::clearOverride()
{
    // The override is not removed but set equal to the saved value, with the source "no". Once
    // that succeeds, value() gives the saved value whichever branch it takes.
    return setOverride(savedValue(), QStringLiteral("no"));
}

bool ProjectNodeItem::applyEditorValue(ProjectNodeEditor *editor, bool force)
{
    // Without force, an overridden node ignores the editor and reports success. The test comes
    // before the null check, so a missing editor is no failure in this case.
    if (!force && isOverridden())
        return true;
    if (!editor)
        return false;
    return setEditedValue(ProjectNodeEditorFactory::valueOf(*editor), force);
}

bool ProjectNodeItem::showValueInEditor(ProjectNodeEditor *editor, bool useDefault)
{
    if (!editor)
        return false;
    // With useDefault the default is only displayed; nothing is stored until applyEditorValue
    // reads the editor back.
    return ProjectNodeEditorFactory::setValueOf(*editor, useDefault ? defaultValue() : value());
}

bool ProjectNodeItem::saveToXml(XMLFile &file, const ProjectNodeSaveOptions &,
                                ProjectNodeErrorList &errors)
{
    if (isSaveSkipped())
        return true;
    QStringList keys;
    appendKeyPath(keys);
    // A node with an empty key path has no place in the file, so there is nothing to write and
    // that counts as success.
    if (keys.isEmpty())
        return true;
    // Only the saved value goes to files; command-line overrides never do.
    const QVariant stored = toFileValue(savedValue());
    // The conversion is checked before the file is, so an invalid value gives false even when the
    // file is disabled.
    if (!stored.isValid())
        return false;
    if (!file.isEnabled())
        return true;
    XMLNode *root = file.root();
    if (!root || !root->setValue(toXmlPath(keys), stored)) {
        reportError(errors, QStringLiteral("ERROR: Failed to save setting: \"%1\"").arg(keyPath()));
        return false;
    }
    return true;
}

bool ProjectNodeItem::loadFromXml(XMLFile &file, const ProjectNodeLoadOptions &options,
                                  ProjectNodeErrorList &errors)
{
    if (isLoadSkipped())
        return true;
    QStringList keys;
    appendKeyPath(keys);
    if (keys.isEmpty())
        return true;
    const XMLNode::Path path = toXmlPath(keys);
    // A disabled file is treated as having no root, so present becomes false. With keepMissing or
    // the node's own flag the method then stops and the current value stays; otherwise the default
    // is loaded below.
    XMLNode *root = file.isEnabled() ? file.root() : nullptr;
    const bool present = root && root->findNode(path);
    if (!present && (options.keepMissing || (loadFlags() & LoadFlagKeepWhenMissing) != 0))
        return true;

    // The default is put into file form because everything in stored passes through fromFileValue
    // later. For a point pair, for example, the default point becomes text here and is parsed back
    // into a point there.
    const QVariant defaults = toFileValue(defaultValue());
    QVariant stored;
    if (!file.isEnabled()) {
        stored = defaults;
    } else if (root) {
        // An element that is missing and one that cannot be read both fall back to the default. If
        // the file is enabled but has no root, neither branch runs and stored stays invalid, so
        // setLoadedValue decides on whatever fromFileValue makes of it.
        if (!present || !root->getValue(path, stored))
            stored = defaults;
    }
    // Loading changes the saved value only; an override stays in force.
    if (!setLoadedValue(fromFileValue(stored))) {
        reportError(
                errors,
                QStringLiteral("ERROR: Failed to read project node '%1' (id = %2) from settings.")
                        .arg(keyPath())
                        .arg(id()));
        return false;
    }
    return true;
}

bool ProjectNodeItem::readCommandLine(const Base::App::CommandLineArguments &arguments,
                                      ProjectNodeErrorList &errors)
{
    QString text;
    // An option that was not given is no error; an existing override is left as it is.
    if (!commandLineText(arguments, text))
        return true;
    const QVariant parsed = commandLineTextToValue(text);
    if (!parsed.isValid()) {
        // Unlike the XML errors, this message goes only to the caller's list and is not logged
        // here.
        errors.push_back(invalidOptionValueMessage(text));
        return false;
    }
    // A value that parses but is refused by the kind, such as one outside its bounds, is dropped
    // without an error and the current value stays in force.
    if (!commandLineValueAccepted(parsed))
        return true;
    return setCommandLineOverride(commandLineOverrideValue(parsed));
}

bool ProjectNodeItem::addCommandLineOption(Base::App::CommandLineArguments &arguments)
{
    const ProjectNodeArgument &record = argument();
    // Short name first, so the help reads "-e, --load-text-enc <enum>".
    QStringList names;
    if (!record.shortName.isEmpty())
        names.append(record.shortName);
    if (!record.longName.isEmpty())
        names.append(record.longName);
    // A node with neither a short nor a long name offers no command-line option, which counts as
    // success.
    if (names.isEmpty())
        return true;
    const QString valueName = record.valueName.isEmpty() ? typeName() : record.valueName;
    QCommandLineOption option(names, commandLineHelpText(), valueName, QString());
    if (isHiddenOption())
        option.setFlags(QCommandLineOption::HiddenFromHelp);
    return addNodeCommandLineOption(arguments, option, record.mode);
}

// Builds one line from the argument record and the default. The description "Number of bins" with
// syntax "int" and default 5 gives "Number of bins. Argument: int. Default: 5."; a description
// that already ends in a full stop gets no second one.
QString ProjectNodeItem::commandLineHelpText() const
{
    const ProjectNodeArgument &record = argument();
    QString help;
    if (record.guiOnly)
        help += QStringLiteral("[GUI Only] ");
    help += record.description;
    if (!help.isEmpty() && !help.endsWith(QLatin1Char('.')))
        help += QLatin1Char('.');
    help += QStringLiteral(" Argument: ") + valueSyntax() + QStringLiteral(". Default: ")
            + valueToText(defaultValue()) + QLatin1Char('.');
    return help;
}

QVariant ProjectNodeItem::fromFileValue(const QVariant &value) const
{
    return value;
}

QVariant ProjectNodeItem::toFileValue(const QVariant &value) const
{
    return value;
}

bool ProjectNodeItem::setLoadedValue(const QVariant &value)
{
    return setValue(value);
}

bool ProjectNodeItem::setCommandLineOverride(const QVariant &value)
{
    return setOverride(value, QStringLiteral("cmd line"));
}

bool ProjectNodeItem::setEditedValue(const QVariant &value, bool force)
{
    // A read-only node reports success so that applying a set of editors is not stopped by it.
    if (isReadOnly())
        return true;
    bool ok = setValue(value);
    // A forced edit must also win over an override, so the override is set to the new saved value.
    // With saved 5, override 7 and a forced edit to 9, both become 9; without this step value()
    // could still give 7. The order matters, since savedValue() is read back after setValue has
    // stored the edit.
    if (ok && force)
        ok = setOverride(savedValue(), QStringLiteral("no"));
    return ok;
}

QString ProjectNodeItem::invalidOptionValueMessage(const QString &text) const
{
    // The four texts are filled in by a single arg() call, so a "%1" typed by the user is shown as
    // it is and not taken for another placeholder.
    return QStringLiteral("%1: Invalid option value: \"%2\". Current value: \"%3\". Argument: %4.")
            .arg(argument().optionName(true), text, valueToText(value()), valueForm());
}

QString ProjectNodeItem::valueForm() const
{
    return valueSyntax();
}

QVariant ProjectNodeItem::commandLineTextToValue(const QString &text) const
{
    return textToValue(text);
}

bool ProjectNodeItem::commandLineText(const Base::App::CommandLineArguments &arguments,
                                      QString &text) const
{
    QStringList texts;
    if (!commandLineTexts(arguments, texts))
        return false;
    // When the option is repeated the last text wins, so 3 followed by 5 gives 5. last() needs a
    // non-empty list, so commandLineTexts must return true only with at least one text.
    text = texts.last();
    return true;
}

bool ProjectNodeItem::commandLineTexts(const Base::App::CommandLineArguments &arguments,
                                       QStringList &texts) const
{
    return nodeCommandLineValues(arguments, argument().optionName(false), texts);
}

bool ProjectNodeItem::commandLineValueAccepted(const QVariant &) const
{
    return true;
}

QVariant ProjectNodeItem::commandLineOverrideValue(const QVariant &parsed) const
{
    return parsed;
}

} // namespace Zv::Plot

#include "moc_projectnodeitem.cpp"
