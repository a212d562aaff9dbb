#pragma once

#include "plot/project/projectnodesinglevalue.h"

#include <optional>

namespace Zv::Plot {

// A text setting. Every text, the empty one included, is a valid value.
class ProjectNodeString : public ProjectNodeSingleValue<QString>
{
public:
    ProjectNodeString(ProjectModelHooks *model, Types::ProjectNodeID id, const QString &name,
                      const QString &shortDescription, const QString &longDescription,
                      const QString &key, const QVariant &defaultValue,
                      const ProjectNodeArgument &argument);

    bool isMultiLine() const { return m_multiLine; }
    // Edited in a multi-line field from now on (there is no way back).
    void setMultiLine();
    // Line count the multi-line editor sizes its field for.
    std::optional<int> multiLineEditorHint() const { return m_multiLineEditorHint; }
    void setMultiLineEditorHint(std::optional<int> lines);

    QString valueToText(const QVariant &value) const override;
    QVariant textToValue(const QString &text) const override;
    QString valueSyntax() const override;
    QString typeName() const override;
    ProjectNodeEditor *createEditor(QWidget *parent) override;

protected:
    QVariant commandLineOverrideValue(const QVariant &parsed) const override;

private:
    bool m_multiLine = false;
    std::optional<int> m_multiLineEditorHint;
};

} // namespace Zv::Plot
