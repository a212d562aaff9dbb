/*
 * Declares an integer leaf whose range is limited by two independent optional bounds. The base
 * class supplies storage and override handling, while the overrides here supply the text forms,
 * the editor and the acceptance tests.
 */
#pragma once

#include "plot/project/projectnodesinglevalue.h"

#include <optional>

namespace Zv::Plot {

// An integer setting with optional inclusive bounds.
class ProjectNodeInt : public ProjectNodeSingleValue<int>
{
public:
    ProjectNodeInt(ProjectModelHooks *model, Types::ProjectNodeID id, const QString &name,
                   const QString &shortDescription, const QString &longDescription,
                   const QString &key, const QVariant &defaultValue, std::optional<qint32> minimum,
                   std::optional<qint32> maximum, const ProjectNodeArgument &argument);

    std::optional<qint32> minimum() const { return m_minimum; }
    std::optional<qint32> maximum() const { return m_maximum; }
    // A bound that is not set does not restrict; a set bound admits equality.
    bool isInRange(qint64 value) const;

    QString valueToText(const QVariant &value) const override;
    QVariant textToValue(const QString &text) const override;
    QString valueSyntax() const override;
    QString typeName() const override;
    ProjectNodeEditor *createEditor(QWidget *parent) override;

protected:
    bool acceptValue(const QVariant &value, int &out) const override;
    // A false answer makes ProjectNodeItem::readCommandLine skip the override, add no error and
    // still return true.
    bool commandLineValueAccepted(const QVariant &value) const override;

private:
    std::optional<qint32> m_minimum;
    std::optional<qint32> m_maximum;
};

} // namespace Zv::Plot
