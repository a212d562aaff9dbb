/*
 * Holds a whole number with optional lower and upper bounds and converts it to and from decimal
 * text. acceptValue checks both type and range, while textToValue checks only that the text is a
 * number.
 */
#include "plot/project/projectnodeint.h"
#include "plot/project/projectnodeeditorfactory.h"

namespace Zv::Plot {

ProjectNodeInt::ProjectNodeInt(ProjectModelHooks *model, Types::ProjectNodeID id,
                               const QString &name, const QString &shortDescription,
                               const QString &longDescription, const QString &key,
                               const QVariant &defaultValue, std::optional<qint32> minimum,
                               std::optional<qint32> maximum, const ProjectNodeArgument &argument)
    : ProjectNodeSingleValue<int>(model, id, name, shortDescription, longDescription, key,
                                  defaultValue, argument)
    , m_minimum(minimum)
    , m_maximum(maximum)
{ }

bool ProjectNodeInt::isInRange(qint64 value) const
{
    // Bounds are inclusive and a missing one sets no limit: with 0 and 10, 10 passes and 11 fails.
    if (m_minimum && value < *m_minimum)
        return false;
    if (m_maximum && value > *m_maximum)
        return false;
    return true;
}

QString ProjectNodeInt::valueToText(const QVariant &value) const
{
    int number = 0;
    // This marker is not a number, so textToValue turns it into an invalid value.
    if (!ProjectNodeValueTraits<int>::fromVariant(value, number))
        return QStringLiteral("<invalid>");
    return QString::number(number);
}

QVariant ProjectNodeInt::textToValue(const QString &text) const
{
    bool ok = false;
    // Base 10 is fixed, so 010 reads as 10 and 0x10 fails, as does a number too large for int.
    const int number = text.toInt(&ok, 10);
    return ok ? QVariant(number) : QVariant();
}

QString ProjectNodeInt::valueSyntax() const
{
    // With a minimum of 0 and no maximum the result is min:0,max:-.
    const QString low = m_minimum ? QString::number(*m_minimum) : QStringLiteral("-");
    const QString high = m_maximum ? QString::number(*m_maximum) : QStringLiteral("-");
    return QStringLiteral("min:%1,max:%2").arg(low, high);
}

QString ProjectNodeInt::typeName() const
{
    return QStringLiteral("int");
}

ProjectNodeEditor *ProjectNodeInt::createEditor(QWidget *parent)
{
    return ProjectNodeEditorFactory::create(*this, parent);
}

bool ProjectNodeInt::acceptValue(const QVariant &value, int &out) const
{
    int number = 0;
    if (!ProjectNodeValueTraits<int>::fromVariant(value, number) || !isInRange(number))
        return false;
    // Written only after both checks, so a refused value leaves out untouched.
    out = number;
    return true;
}

bool ProjectNodeInt::commandLineValueAccepted(const QVariant &value) const
{
    // Values outside the bounds are ignored without a message.
    return isInRange(value.toInt());
}

} // namespace Zv::Plot
