#pragma once

#include "plot/project/projectnodebase.h"

namespace Zv::Plot {

// A leaf of the tree with a default value. The value kinds derive from it (through
// ProjectNodeSingleValue<T> or ProjectNodeMultiValue); it carries what all of them share:
// the current value (override when one is in force, else the saved value), file persistence
// by key path, the command-line option and the exchange with an editor.
class ProjectNodeItem : public ProjectNodeBase
{
    Q_OBJECT

public:
    ProjectNodeItem(ProjectModelHooks *model, Types::ProjectNodeID id, const QString &name,
                    const QString &shortDescription, const QString &longDescription,
                    const QString &key, const QVariant &defaultValue,
                    const ProjectNodeArgument &argument);
    ~ProjectNodeItem() override;

    int columnCount() const override;
    QVariant value() const override;
    QVariant defaultValue() const override;
    void setDefaultValue(const QVariant &value) override;
    bool clearOverride() override;
    bool applyEditorValue(ProjectNodeEditor *editor, bool force) override;
    bool showValueInEditor(ProjectNodeEditor *editor, bool useDefault) override;
    bool saveToXml(XMLFile &file, const ProjectNodeSaveOptions &options,
                   ProjectNodeErrorList &errors) override;
    bool loadFromXml(XMLFile &file, const ProjectNodeLoadOptions &options,
                     ProjectNodeErrorList &errors) override;
    // The common pattern: the option's text through commandLineTextToValue, the kind's
    // acceptance (commandLineValueAccepted) and then the override with the source "cmd line".
    bool readCommandLine(const Base::App::CommandLineArguments &arguments,
                         ProjectNodeErrorList &errors) override;
    bool addCommandLineOption(Base::App::CommandLineArguments &arguments) override;

    // Converts a value read from a file into the node's value (identity by default).
    virtual QVariant fromFileValue(const QVariant &value) const;
    // Converts the node's value into the value written to a file (identity by default).
    virtual QVariant toFileValue(const QVariant &value) const;
    // Stores a value read from a file.
    virtual bool setLoadedValue(const QVariant &value);
    // Sets the override with the source "cmd line".
    virtual bool setCommandLineOverride(const QVariant &value);
    // Stores a value edited by the user; a read-only node keeps its value and answers true.
    virtual bool setEditedValue(const QVariant &value, bool force);

    // "%1: Invalid option value: \"%2\". Current value: \"%3\". Argument: %4.", %4 being the
    // valueForm: the option, what was given and what it takes.
    QString invalidOptionValueMessage(const QString &text) const;
    // What a value of the node's option looks like, in the words of an error: the value syntax
    // the help shows unless a kind says more.
    virtual QString valueForm() const;
    // The value an option's text gives (invalid when it gives none): textToValue, unless a kind
    // reads the command line more freely.
    virtual QVariant commandLineTextToValue(const QString &text) const;
    // The help text of the node's option, as the command-line help shows it.
    QString commandLineHelpText() const;

protected:
    // The last value given for the node's option; false when the option is not registered or
    // was not given.
    bool commandLineText(const Base::App::CommandLineArguments &arguments, QString &text) const;
    // All values given for the node's option, in command-line order.
    bool commandLineTexts(const Base::App::CommandLineArguments &arguments,
                          QStringList &texts) const;
    // Kinds with bounds ignore values outside them (true = take the value).
    virtual bool commandLineValueAccepted(const QVariant &value) const;
    // The value handed to setCommandLineOverride after textToValue succeeded.
    virtual QVariant commandLineOverrideValue(const QVariant &parsed) const;

private:
    QVariant m_defaultValue;
};

} // namespace Zv::Plot
