#pragma once

#include "plot/project/projectnodeint.h"

namespace Zv::Plot {

// An integer node whose range is an enumeration's range and whose every outward form is a
// word: labels ("ShowAlways") are shown and travel as the value, keywords ("showalways") are
// stored and typed, and texts are parsed without regard to case.
class ProjectNodeEnumBase : public ProjectNodeInt
{
public:
    ProjectNodeEnumBase(ProjectModelHooks *model, Types::ProjectNodeID id, const QString &name,
                        const QString &shortDescription, const QString &longDescription,
                        const QString &key, const QVariant &defaultValue, qint32 minimum,
                        qint32 maximum, const ProjectNodeArgument &argument);

    // Labels of the values from minimum to maximum, in ascending order.
    virtual QStringList enumLabels() const = 0;
    // "ERROR" for an invalid value or one that is no int; the out-of-range word for an int
    // without a label.
    virtual QString enumLabel(const QVariant &value) const = 0;
    // An int variant when the value's text, lower-cased, is one keyword; else invalid.
    // Texts only: the int 1 reads as the text "1" and matches nothing.
    virtual QVariant parseEnum(const QVariant &value) const = 0;
};

} // namespace Zv::Plot
