#pragma once

#include "plot/project/projectnodesinglevalue.h"

namespace Zv::Plot {

// A single character (8-bit). Its text form is the character between apostrophes; the tab and
// the blank print as "'<tab>'" and "'<space>'". Characters with codes of 256 and above, and
// the code 0, are refused: they cannot be stored as 8-bit characters or written to files.
class ProjectNodeChar : public ProjectNodeSingleValue<char>
{
public:
    ProjectNodeChar(ProjectModelHooks *model, Types::ProjectNodeID id, const QString &name,
                    const QString &shortDescription, const QString &longDescription,
                    const QString &key, const QVariant &defaultValue,
                    const ProjectNodeArgument &argument);

    QString valueToText(const QVariant &value) const override;
    // Only a text of exactly three characters: apostrophe, the character, apostrophe.
    QVariant textToValue(const QString &text) const override;
    // The quoted form of textToValue, or the bare character (not the apostrophe).
    QVariant commandLineTextToValue(const QString &text) const override;
    QString valueForm() const override;
    QString valueSyntax() const override;
    QString typeName() const override;
    ProjectNodeEditor *createEditor(QWidget *parent) override;

    // The character code a variant stands for: a one-character string, a QChar, an int or an
    // unsigned int. False for other types and for codes outside 1..255.
    static bool characterCode(const QVariant &value, int &code);

protected:
    bool acceptValue(const QVariant &value, char &out) const override;
};

} // namespace Zv::Plot
