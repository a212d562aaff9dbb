/*
 * Converts a colour to and from hexadecimal ARGB text. Files use the same text as the display:
 * toFileValue goes through valueToText and fromFileValue through textToValue, so a change to
 * either one also changes the file format.
 */
#include "plot/project/projectnodecolor.h"
#include "plot/project/projectnodeeditorfactory.h"

namespace Zv::Plot {

ProjectNodeColor::ProjectNodeColor(ProjectModelHooks *model, Types::ProjectNodeID id,
                                   const QString &name, const QString &shortDescription,
                                   const QString &longDescription, const QString &key,
                                   const QVariant &defaultValue,
                                   const ProjectNodeArgument &argument)
    : ProjectNodeSingleValue<QColor>(model, id, name, shortDescription, longDescription, key,
                                     defaultValue, argument)
{ }

QString ProjectNodeColor::valueToText(const QVariant &value) const
{
    QColor color;
    if (!ProjectNodeValueTraits<QColor>::fromVariant(value, color))
        return QStringLiteral("<invalid>");
    // Upper-casing covers the digits only, so the prefix stays "0x". Leading zeros are not
    // written: opaque red is "0xFFFF0000", fully transparent blue just "0xFF".
    return QStringLiteral("0x") + QString::number(color.rgba(), 16).toUpper();
}

QVariant ProjectNodeColor::textToValue(const QString &text) const
{
    bool ok = false;
    const qulonglong number = text.toULongLong(&ok, 16);
    if (!ok)
        return QVariant();
    // fromRgba keeps the alpha byte, so "FF0000" without alpha digits is a fully transparent red.
    // Digits beyond 32 bits are cut off: "1FFFF0000" gives 0xFFFF0000.
    return QVariant(QColor::fromRgba(static_cast<QRgb>(number & 0xFFFFFFFFull)));
}

QString ProjectNodeColor::valueSyntax() const
{
    return QStringLiteral("hex-uint64");
}

QString ProjectNodeColor::typeName() const
{
    return QStringLiteral("color");
}

ProjectNodeEditor *ProjectNodeColor::createEditor(QWidget *parent)
{
    return ProjectNodeEditorFactory::create(*this, parent);
}

QVariant ProjectNodeColor::fromFileValue(const QVariant &value) const
{
    if (!value.isValid() || !value.canConvert<QString>())
        return QVariant();
    return textToValue(value.toString());
}

QVariant ProjectNodeColor::toFileValue(const QVariant &value) const
{
    return QVariant(valueToText(value));
}

QVariant ProjectNodeColor::commandLineOverrideValue(const QVariant &parsed) const
{
    // Handed over as the colour itself, so no text round trip can touch its alpha channel.
    return parsed;
}

} // namespace Zv::Plot
