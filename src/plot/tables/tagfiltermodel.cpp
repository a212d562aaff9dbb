/*
 * Holds the five fields of one tag filter and signals their changes. Each setter compares, stores
 * and then emits, so a slot that reads the model back finds the new value, and two models wired to
 * each other stop after one echo.
 */
#include "plot/tables/tagfiltermodel.h"

namespace Zv::Plot {

TagFilterModel::TagFilterModel() = default;

TagFilterModel::~TagFilterModel() = default;

void TagFilterModel::setFilterEnabled(bool enabled)
{
    if (enabled == m_enabled)
        return;
    m_enabled = enabled;
    emit filterEnabledChanged(enabled);
}

void TagFilterModel::setPattern(const QString &pattern)
{
    if (pattern == m_pattern)
        return;
    m_pattern = pattern;
    emit patternChanged(pattern);
}

void TagFilterModel::setCaseSensitivity(Qt::CaseSensitivity sensitivity)
{
    if (sensitivity == m_caseSensitivity)
        return;
    m_caseSensitivity = sensitivity;
    emit caseSensitiveChanged(sensitivity);
}

void TagFilterModel::setPatternSyntax(Types::FilterPatternSyntax syntax)
{
    if (syntax == m_patternSyntax)
        return;
    m_patternSyntax = syntax;
    emit patternSyntaxChanged(syntax);
}

void TagFilterModel::setColumn(int column)
{
    if (column == m_column)
        return;
    m_column = column;
    emit columnChanged(column);
}

void TagFilterModel::assign(const TagFilterModel &other)
{
    // The fields change one by one: a slot on patternChanged can see the new pattern together with
    // the old column.
    setFilterEnabled(other.m_enabled);
    setPattern(other.m_pattern);
    setCaseSensitivity(other.m_caseSensitivity);
    setPatternSyntax(other.m_patternSyntax);
    setColumn(other.m_column);
}

} // namespace Zv::Plot

#include "moc_tagfiltermodel.cpp"
