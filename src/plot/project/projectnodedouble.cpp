/*
 * Implements a floating-point setting with an optional lower and upper bound. Text is parsed
 * without a range check; the bounds are applied when a value is accepted, through isInRange.
 */
#include "plot/project/projectnodedouble.h"
#include "plot/project/projectnodeeditorfactory.h"

namespace Zv::Plot {

ProjectNodeDouble::ProjectNodeDouble(ProjectModelHooks *model, Types::ProjectNodeID id,
                                     const QString &name, const QString &shortDescription,
                                     const QString &longDescription, const QString &key,
                                     const QVariant &defaultValue, std::optional<double> minimum,
                                     std::optional<double> maximum,
                                     const ProjectNodeArgument &argument)
    : ProjectNodeSingleValue<double>(model, id, name, shortDescription, longDescription, key,
                                     defaultValue, argument)
    , m_minimum(minimum)
    , m_maximum(maximum)
{ }

bool ProjectNodeDouble::isInRange(double value) const
{
    // The negated comparison makes NaN fail a set bound, which value < *m_minimum would let
    // through. With neither bound set, NaN passes.
    if (m_minimum && !(value >= *m_minimum))
        return false;
    if (m_maximum && !(value <= *m_maximum))
        return false;
    return true;
}

QString ProjectNodeDouble::valueToText(const QVariant &value) const
{
    double number = 0.0;
    if (!ProjectNodeValueTraits<double>::fromVariant(value, number))
        return QStringLiteral("<invalid>");
    // Six significant digits, so the text can lose precision: 0.1234567 becomes 0.123457, and
    // textToValue would not give the original number back.
    return QString::number(number, 'g', 6);
}

QVariant ProjectNodeDouble::textToValue(const QString &text) const
{
    bool ok = false;
    const double number = text.toDouble(&ok);
    // An invalid QVariant marks text that is not a number. The range is left to acceptValue.
    return ok ? QVariant(number) : QVariant();
}

QString ProjectNodeDouble::valueSyntax() const
{
    // A missing bound is shown as a dash: a minimum of 0 without a maximum gives "min:0,max:-".
    const QString low = m_minimum ? QString::number(*m_minimum, 'g', 6) : QStringLiteral("-");
    const QString high = m_maximum ? QString::number(*m_maximum, 'g', 6) : QStringLiteral("-");
    return QStringLiteral("min:%1,max:%2").arg(low, high);
}

QString ProjectNodeDouble::typeName() const
{
    return QStringLiteral("double");
}

ProjectNodeEditor *ProjectNodeDouble::createEditor(QWidget *parent)
{
    return ProjectNodeEditorFactory::create(*this, parent);
}

bool ProjectNodeDouble::acceptValue(const QVariant &value, double &out) const
{
    double number = 0.0;
    // out is written only on success, so the caller's number survives a rejected value.
    if (!ProjectNodeValueTraits<double>::fromVariant(value, number) || !isInRange(number))
        return false;
    out = number;
    return true;
}

bool ProjectNodeDouble::commandLineValueAccepted(const QVariant &value) const
{
    return isInRange(value.toDouble());
}

} // namespace Zv::Plot
