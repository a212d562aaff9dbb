#pragma once

#include "plot/project/projectnodeeditorfactory.h"
#include "plot/project/projectnodeenum.h"
#include "plot/project/projectnodemultivalue.h"

namespace Zv::Plot {

// A list of values of the enumeration E (for example statistic algorithms). Entries travel as
// labels, like single enumeration nodes.
template<typename E>
class ProjectNodeMultiValueEnum : public ProjectNodeMultiValue
{
public:
    using ProjectNodeMultiValue::ProjectNodeMultiValue;

    std::unique_ptr<ProjectNodeItem> createElementNode(const QVariant &defaultValue) const override
    {
        return std::make_unique<ProjectNodeEnum<E>>(nullptr, id(), name(), shortDescription(),
                                                    longDescription(), key(),
                                                    defaultValue.toString(), argument());
    }

    // Files hold keywords, as for single enumeration nodes.
    QVariant toFileValue(const QVariant &value) const override
    {
        if (!value.isValid() || value.userType() == QMetaType::QString
            || !value.canConvert<QVariantList>())
            return value;
        QVariantList keywords;
        const QVariantList labels = value.toList();
        for (const QVariant &label : labels)
            keywords.append(QVariant(label.toString().toLower()));
        return QVariant(keywords);
    }

    QString valueSyntax() const override { return QStringLiteral("enum (multiple)"); }
    QString typeName() const override { return QStringLiteral("enum"); }

    ProjectNodeEditor *createEditor(QWidget *parent) override
    {
        return ProjectNodeEditorFactory::create(*this, parent);
    }
};

} // namespace Zv::Plot
