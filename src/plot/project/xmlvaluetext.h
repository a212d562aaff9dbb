#pragma once

#include <QString>
#include <QVariant>

// Text forms of the values stored in settings and project files. A value is
// written as its text and the name of its type; both are needed to read it
// back.
namespace Zv::Base::Util {

// The text of a value: QVariant::toString where that works, otherwise a list
// "[item,item]" with each item written by the same rule. False when the value
// (or one of its items) has no text form.
bool variantToText(const QVariant &value, QString &text);

// Reads the text of a value of the given type. For a "char" of other than one
// character the result is true with an invalid value; a "list" text that does
// not begin with "[" is kept as a string.
bool textToVariant(const QString &text, int typeId, QVariant &value);

// "true", "1", "on" and "false", "0", "off" (case-sensitive).
bool parseBoolText(const QString &text, bool &value);

// "[a,b,c]" with the backslash escapes "\\", "\," "\]" and "\[" inside items.
bool parseListText(const QString &text, QVariantList &list);

// Whether XML can hold the text: every character is one XML 1.0 allows. Lone surrogates (the
// file-name codec keeps a name's bytes that are not UTF-8 in them) and most control characters
// have no form in XML, not even as character references.
bool isXmlText(const QString &text);

// The text with every character XML cannot hold replaced by U+FFFD.
QString xmlReadableText(const QString &text);

// The exact form of a text that XML cannot hold: its bytes as file names are written
// (Base::Platform::encodeFileNameText), percent-encoded, with printable ASCII other than '%'
// kept as it is. textOfExactForm reads it back.
QString exactTextForm(const QString &text);
QString textOfExactForm(const QString &form);

// The type name written to files ("string", "int", "float", "bool", "char",
// "list"); empty for any other type.
QString xmlTypeName(int typeId);

// The QVariant type of a type name; QMetaType::UnknownType for an unknown name.
int xmlTypeFromName(const QString &name);

} // namespace Zv::Base::Util
