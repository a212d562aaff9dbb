/*
 * Holds a single 8-bit character and converts between it, variants and its quoted text.
 * characterCode is the gate for stored values: acceptValue, and through it the constructor, gets
 * only codes 1 to 255 from it. commandLineTextToValue adds missing apostrophes and then relies on
 * textToValue, so the quoted form is checked in one place.
 */
#include "plot/project/projectnodechar.h"
#include "plot/project/projectnodeeditorfactory.h"

namespace Zv::Plot {

ProjectNodeChar::ProjectNodeChar(ProjectModelHooks *model, Types::ProjectNodeID id,
                                 const QString &name, const QString &shortDescription,
                                 const QString &longDescription, const QString &key,
                                 const QVariant &defaultValue, const ProjectNodeArgument &argument)
    : ProjectNodeSingleValue<char>(model, id, name, shortDescription, longDescription, key,
                                   defaultValue, argument)
{
    // The base constructor cannot reach this class's acceptValue, as virtual calls made there stop
    // at the base. The default is therefore judged here, and a refused one sets nothing.
    char initial = 0;
    if (acceptValue(defaultValue, initial))
        setInitialValue(initial);
}

bool ProjectNodeChar::characterCode(const QVariant &value, int &code)
{
    // Stays -1 for other types and for strings that are not one character long, so the range check
    // below refuses them.
    int found = -1;
    switch (value.userType()) {
    case QMetaType::QString: {
        const QString text = value.toString();
        if (text.size() == 1)
            found = text.at(0).unicode();
        break;
    }
    case QMetaType::QChar:
        found = value.toChar().unicode();
        break;
    case QMetaType::Int:
        found = value.toInt();
        break;
    case QMetaType::UInt: {
        const uint number = value.toUInt();
        // 256 is the first refused code and stands for anything larger, so 4000000000 is never
        // cast to an int that cannot hold it.
        found = number > 255u ? 256 : static_cast<int>(number);
        break;
    }
    default:
        break;
    }
    if (found < 1 || found > 255)
        return false;
    code = found;
    return true;
}

bool ProjectNodeChar::acceptValue(const QVariant &value, char &out) const
{
    int code = 0;
    if (!characterCode(value, code))
        return false;
    // Going through uchar keeps the byte for codes above 127: 233 becomes 0xE9, which reads as -23
    // where char is signed.
    out = static_cast<char>(static_cast<uchar>(code));
    return true;
}

QString ProjectNodeChar::valueToText(const QVariant &value) const
{
    if (!value.isValid() || !value.canConvert<QChar>())
        return QStringLiteral("<invalid>");
    QVariant converted = value;
    if (!converted.convert(QMetaType::QChar))
        return QStringLiteral("<invalid>");
    const QChar character = converted.toChar();
    QString shown;
    if (character == QLatin1Char('\t'))
        shown = QStringLiteral("<tab>");
    else if (character == QLatin1Char(' '))
        shown = QStringLiteral("<space>");
    else
        shown = QString(character);
    return QStringLiteral("'%1'").arg(shown);
}

QVariant ProjectNodeChar::textToValue(const QString &text) const
{
    // The length is tested first, so that at(0) and at(2) exist. The middle is not compared with
    // the apostrophe, which lets ''' mean the apostrophe itself.
    if (text.size() != 3 || text.at(0) != QLatin1Char('\'') || text.at(2) != QLatin1Char('\''))
        return QVariant();
    const QChar character = text.at(1);
    if (character.unicode() == 0 || character.unicode() > 255)
        return QVariant();
    return QVariant(character);
}

QVariant ProjectNodeChar::commandLineTextToValue(const QString &text) const
{
    // A shell takes the apostrophes of --load-col-sep=';' away, so the bare character counts
    // as well. A lone apostrophe does not: it is rather what is left of a quoted blank that an
    // options file split apart than the character meant, which is given as '''.
    if (text.size() == 1 && text.at(0) != QLatin1Char('\''))
        return textToValue(QLatin1Char('\'') + text + QLatin1Char('\''));
    // A lone apostrophe and an empty text arrive here too and fail the three-character test.
    return textToValue(text);
}

QString ProjectNodeChar::valueForm() const
{
    return QStringLiteral("one character, bare or between apostrophes ('char'); an apostrophe "
                          "as '''");
}

QString ProjectNodeChar::valueSyntax() const
{
    return QStringLiteral("'char'");
}

QString ProjectNodeChar::typeName() const
{
    return QStringLiteral("char");
}

ProjectNodeEditor *ProjectNodeChar::createEditor(QWidget *parent)
{
    return ProjectNodeEditorFactory::create(*this, parent);
}

} // namespace Zv::Plot
