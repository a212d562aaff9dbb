#pragma once

#include "plot/project/projectnodeitem.h"

#include <set>
#include <vector>

namespace Zv::Plot {

// A value leaf whose value is a list of entries of one kind (QVariantList). Each entry is held
// by an ordinary single-value node of the entry kind, which does that kind's checks, text forms
// and change signalling. Saved values and overrides are held per entry, so a command-line list
// can replace the saved list for the run while the saved list stays. The entry nodes are not
// children in the tree.
class ProjectNodeMultiValue : public ProjectNodeItem
{
    Q_OBJECT

public:
    ProjectNodeMultiValue(ProjectModelHooks *model, Types::ProjectNodeID id, const QString &name,
                          const QString &shortDescription, const QString &longDescription,
                          const QString &key, const QVariantList &defaultValues,
                          const QVariant &elementDefault, const ProjectNodeArgument &argument);
    ~ProjectNodeMultiValue() override;

    QVariant savedValue() const override;
    QVariant overrideValue() const override;
    bool setSavedValueTyped(const QVariant &value) override;
    bool setOverrideValueTyped(const QVariant &value, const QString &source) override;
    QString valueToText(const QVariant &value) const override;
    // A list cannot be given as one text: always invalid.
    QVariant textToValue(const QString &text) const override;
    bool isOverridden() const override;
    QString overrideSource() const override;
    // The form of one entry.
    QString valueForm() const override;
    // The option may be given several times; every value is one entry.
    bool readCommandLine(const Base::App::CommandLineArguments &arguments,
                         ProjectNodeErrorList &errors) override;

    // A new entry node of the entry kind, with this node's texts and the given default. Entry
    // nodes are never in the tree and hold no run-time id, so they are made without the model
    // (nullptr hooks): an editor's working copies may outlive the model, for example when a
    // dialog is still open while the program shuts down.
    virtual std::unique_ptr<ProjectNodeItem>
    createElementNode(const QVariant &defaultValue) const = 0;
    // Sets the list as saved values or, with asOverride, as override values with the source.
    // An invalid value empties the node; a value that is no list is refused.
    virtual bool setValues(const QVariant &values, bool asOverride, const QString &source);

    // Appends an entry node with the given default; its changes are re-emitted by this node.
    void appendElement(const QVariant &value);
    int elementCount() const { return static_cast<int>(m_elements.size()); }
    ProjectNodeItem *elementAt(int index) const;
    // Removes the last entry node (saved and override alike).
    void removeLastElement();
    QVariant elementDefault() const { return m_elementDefault; }

private:
    std::vector<std::unique_ptr<ProjectNodeItem>> m_elements;
    std::set<const ProjectNodeItem *> m_saved;
    std::set<const ProjectNodeItem *> m_overridden;
    QVariant m_elementDefault;
};

} // namespace Zv::Plot
