/*
 * Turns typed values into the text kept in settings and project files and reads them back. Writing
 * pairs the text from variantToText with the type name from xmlTypeName; reading maps the name to
 * a type id through xmlTypeFromName and gives text and id to textToVariant, which passes booleans
 * and lists on to their own parsers. The writer and parser of lists share one escape set and one
 * rule for an empty last item, so they have to change together. A separate group of functions
 * detects text that XML cannot hold and gives it a readable or an exact form.
 */
#include "plot/project/xmlvaluetext.h"

#include "base/platform/filenamecodec.h"

#include <QMetaType>

namespace Zv::Base::Util {

namespace {

// Used for escaping and unescaping alike, so a change here also changes how lists already in files
// are read.
bool isListEscapable(QChar c)
{
    return c == QLatin1Char('\\') || c == QLatin1Char(',') || c == QLatin1Char(']')
            || c == QLatin1Char('[');
}

QString escapeListItem(const QString &item)
{
    QString escaped;
    escaped.reserve(item.size());
    for (const QChar c : item) {
        // The item "a,b]" becomes "a\,b\]", so its comma and bracket do not end the item when the
        // list is parsed.
        if (isListEscapable(c))
            escaped += QLatin1Char('\\');
        escaped += c;
    }
    return escaped;
}

// Characters are stored by their Latin-1 code; U+0000 and anything above
// U+00FF have no place in a file.
bool isStorableChar(QChar c)
{
    return c.unicode() != 0 && c.unicode() <= 0xFF;
}

// The characters of XML 1.0: tab, line feed, carriage return and U+0020 on, without the
// surrogates (a pair stands for a character above U+FFFF and is fine) and U+FFFE, U+FFFF.
bool isXmlCharAt(const QString &text, int at)
{
    const QChar c = text.at(at);
    const ushort u = c.unicode();
    if (u < 0x20)
        return u == 0x09 || u == 0x0A || u == 0x0D;
    // Each half of a surrogate pair looks for its partner, so both halves of a pair pass and a
    // lone half fails at either end of the text.
    if (c.isHighSurrogate())
        return at + 1 < text.size() && text.at(at + 1).isLowSurrogate();
    if (c.isLowSurrogate())
        return at > 0 && text.at(at - 1).isHighSurrogate();
    return u < 0xFFFE;
}

// The bytes of an exact form that stay as they are: printable ASCII except the escape itself.
const QByteArray &exactFormKeptBytes()
{
    // Built once, on the first call. Leaving out '%' makes a literal percent sign come out as
    // "%25", so decoding cannot take it for the start of an escape.
    static const QByteArray kept = [] {
        QByteArray bytes;
        for (char c = 0x20; c < 0x7F; ++c) {
            if (c != '%')
                bytes += c;
        }
        return bytes;
    }();
    return kept;
}

} // namespace

bool isXmlText(const QString &text)
{
    for (int at = 0; at < text.size(); ++at) {
        if (!isXmlCharAt(text, at))
            return false;
    }
    return true;
}

QString xmlReadableText(const QString &text)
{
    QString readable = text;
    // Replacement is one for one, so the text keeps its length and valid surrogate pairs stay
    // intact.
    for (int at = 0; at < text.size(); ++at) {
        if (!isXmlCharAt(text, at))
            readable[at] = QChar(QChar::ReplacementCharacter);
    }
    return readable;
}

QString exactTextForm(const QString &text)
{
    // Every byte outside the kept set becomes "%XX", so the result is pure ASCII: fromLatin1 loses
    // nothing and the form passes isXmlText.
    return QString::fromLatin1(
            Base::Platform::encodeFileNameText(text).toPercentEncoding(exactFormKeptBytes()));
}

QString textOfExactForm(const QString &form)
{
    // Undoes the two steps of exactTextForm in reverse order, percent-encoding first and then the
    // file-name codec.
    return Base::Platform::decodeFileNameBytes(QByteArray::fromPercentEncoding(form.toUtf8()));
}

bool variantToText(const QVariant &value, QString &text)
{
    const int type = value.userType();
    // Characters are handled before the general string conversion, which would accept them without
    // the range check.
    if (type == QMetaType::QChar) {
        if (!isStorableChar(value.toChar()))
            return false;
        text = QString(value.toChar());
        return true;
    }
    // Lists must skip the string conversion: Qt can convert a QStringList of one item to a plain
    // string, and the brackets would be lost.
    const bool isList = type == QMetaType::QVariantList || type == QMetaType::QStringList;
    if (!isList && value.canConvert<QString>()) {
        text = value.toString();
        return true;
    }
    if (!value.canConvert<QVariantList>())
        return false;

    bool ok = true;
    bool lastItemEmpty = false;
    QString result = QStringLiteral("[");
    const QVariantList items = value.toList();
    for (int i = 0; i < items.size(); ++i) {
        if (i > 0)
            result += QLatin1Char(',');
        QString itemText;
        // A nested list is written by the same function and then escaped, so [["x"]] becomes
        // "[\[x\]]" and is read back as the string "[x]". An item without a text form adds
        // nothing, but its separator stays and the remaining items are still written; the text is
        // set even though the result is false.
        if (variantToText(items.at(i), itemText))
            result += escapeListItem(itemText);
        else
            ok = false;
        lastItemEmpty = itemText.isEmpty();
    }
    // A separator right before "]" ends the items, so an empty last item
    // takes one more: ["a", ""] is "[a,,]" and [""] is "[,]".
    if (lastItemEmpty)
        result += QLatin1Char(',');
    result += QLatin1Char(']');
    text = result;
    return ok;
}

bool parseBoolText(const QString &text, bool &value)
{
    if (text == QLatin1String("true") || text == QLatin1String("1")
        || text == QLatin1String("on")) {
        value = true;
        return true;
    }
    if (text == QLatin1String("false") || text == QLatin1String("0")
        || text == QLatin1String("off")) {
        value = false;
        return true;
    }
    return false;
}

// The items come back as strings whatever they were before: the integers 1 and 2 are written as
// "[1,2]" and read as "1" and "2". The output list is assigned on success alone.
bool parseListText(const QString &text, QVariantList &list)
{
    const int n = text.size();
    if (n == 0 || text.at(0) != QLatin1Char('['))
        return false;
    QVariantList items;
    int i = 1;
    // "[]" is the empty list.
    if (n >= 2 && text.at(1) == QLatin1Char(']')) {
        if (n != 2)
            return false;
        list = items;
        return true;
    }
    for (;;) {
        // Tested at the start of an item only; a bare "[" further on is ordinary text, so "[a[b]"
        // gives the single item "a[b".
        if (i < n && text.at(i) == QLatin1Char('['))
            return false; // lists inside lists cannot be read
        QString item;
        while (i < n) {
            const QChar c = text.at(i);
            // A backslash before any other character is kept as it stands, so "[a\b]" gives the
            // item "a\b".
            if (c == QLatin1Char('\\') && i + 1 < n && isListEscapable(text.at(i + 1))) {
                item += text.at(i + 1);
                i += 2;
                continue;
            }
            if (c == QLatin1Char(',') || c == QLatin1Char(']'))
                break;
            item += c;
            ++i;
        }
        if (i >= n)
            return false; // no closing bracket
        // Empty items count too. In "[a,,]" the loop appends "a", then an empty item at the second
        // comma, and the bracket after that comma ends the list.
        items.append(QVariant(item));
        if (text.at(i) == QLatin1Char(']')) {
            if (i != n - 1)
                return false;
            break;
        }
        ++i; // the separating ","
        if (i < n && text.at(i) == QLatin1Char(']')) {
            // "[a,]": a trailing separator ends the items.
            if (i != n - 1)
                return false;
            break;
        }
    }
    list = items;
    return true;
}

// When the result is false, value is left untouched. An unknown type name arrives as
// QMetaType::UnknownType and fails in the default case.
bool textToVariant(const QString &text, int typeId, QVariant &value)
{
    switch (typeId) {
    case QMetaType::QString:
        value = QVariant(text);
        return true;
    case QMetaType::Int: {
        bool ok = false;
        // Base 10 is fixed, so "0x10" is refused, as is a number outside the range of int.
        const int v = text.toInt(&ok, 10);
        if (!ok)
            return false;
        value = QVariant(v);
        return true;
    }
    case QMetaType::Double: {
        bool ok = false;
        const double v = text.toDouble(&ok);
        if (!ok)
            return false;
        value = QVariant(v);
        return true;
    }
    case QMetaType::Bool: {
        bool v = false;
        if (!parseBoolText(text, v))
            return false;
        value = QVariant(v);
        return true;
    }
    case QMetaType::QChar:
        if (text.size() != 1) {
            value = QVariant();
            return true;
        }
        if (!isStorableChar(text.at(0)))
            return false;
        value = QVariant(text.at(0));
        return true;
    case QMetaType::QVariantList: {
        // Empty text succeeds with an invalid value rather than an empty list, which is written as
        // "[]".
        if (text.isEmpty()) {
            value = QVariant();
            return true;
        }
        if (!text.startsWith(QLatin1Char('['))) {
            value = QVariant(text);
            return true;
        }
        QVariantList list;
        if (!parseListText(text, list))
            return false;
        value = QVariant(list);
        return true;
    }
    default:
        return false;
    }
}

QString xmlTypeName(int typeId)
{
    switch (typeId) {
    case QMetaType::QString:
        return QStringLiteral("string");
    case QMetaType::Int:
        return QStringLiteral("int");
    case QMetaType::Double:
        return QStringLiteral("float");
    case QMetaType::Bool:
        return QStringLiteral("bool");
    case QMetaType::QChar:
        return QStringLiteral("char");
    case QMetaType::QVariantList:
        return QStringLiteral("list");
    default:
        return QString();
    }
}

// Searches the names given by xmlTypeName, so the spelling lives in one place. A new type needs an
// entry in this table, a case in xmlTypeName and one in textToVariant. An empty name matches none
// of the entries.
int xmlTypeFromName(const QString &name)
{
    static const int types[] = {QMetaType::QString, QMetaType::Int,   QMetaType::Double,
                                QMetaType::Bool,    QMetaType::QChar, QMetaType::QVariantList};
    for (const int type : types) {
        if (xmlTypeName(type) == name)
            return type;
    }
    return QMetaType::UnknownType;
}

} // namespace Zv::Base::Util
