#pragma once

#include "base/util/instance.h"
#include "plot/types/settingenums.h"

#include <QObject>
#include <QString>

namespace Zv::Plot {

// One tag filter as the filter bar and the filter dialog show it: on/off, pattern, case
// sensitivity, pattern syntax and column (-1 for all columns). Each setter stores a new value
// and emits the field's signal; an unchanged value emits nothing. A plain value object owned by
// its widget. GUI thread only.
class TagFilterModel : public QObject, public Base::Util::InstanceOf<TagFilterModel>
{
    Q_OBJECT

public:
    TagFilterModel();
    ~TagFilterModel() override;

    bool isFilterEnabled() const { return m_enabled; }
    const QString &pattern() const { return m_pattern; }
    Qt::CaseSensitivity caseSensitivity() const { return m_caseSensitivity; }
    Types::FilterPatternSyntax patternSyntax() const { return m_patternSyntax; }
    int column() const { return m_column; }

    void setFilterEnabled(bool enabled);
    void setPattern(const QString &pattern);
    void setCaseSensitivity(Qt::CaseSensitivity sensitivity);
    void setPatternSyntax(Types::FilterPatternSyntax syntax);
    void setColumn(int column);
    // Takes all five fields of the other model, each with its signal when it changes.
    void assign(const TagFilterModel &other);

signals:
    void filterEnabledChanged(bool enabled);
    void patternChanged(QString pattern);
    void caseSensitiveChanged(Qt::CaseSensitivity sensitivity);
    void patternSyntaxChanged(Zv::Plot::Types::FilterPatternSyntax syntax);
    void columnChanged(int column);

private:
    bool m_enabled = false;
    QString m_pattern;
    Qt::CaseSensitivity m_caseSensitivity = Qt::CaseInsensitive;
    Types::FilterPatternSyntax m_patternSyntax = Types::FilterPatternSyntax::Wildcard;
    int m_column = -1;
};

} // namespace Zv::Plot
