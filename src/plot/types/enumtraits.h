#pragma once

#include <QString>
#include <QStringList>

#include <iterator>
#include <type_traits>

namespace Zv::Plot::Types {

// One value of an enumeration with its label. The keyword of a value is its label in lower
// case; labels are shown, keywords are stored and typed, and both are parsed without regard to
// case.
struct EnumLabel
{
    int value;
    const char *label;
};

// Label table of an enumeration. Every enumeration that is stored in a project node
// specialises it with
//   static constexpr EnumLabel labels[] = {...};  // in ascending value order
//   static constexpr int minimum = ...;             // range a node accepts
//   static constexpr int maximum = ...;
//   static constexpr const char *outOfRangeWord = "error";
template<typename E>
struct EnumTraits;

// The label of an integer value; the enumeration's out-of-range word when it has none.
template<typename E>
QString enumLabel(int value)
{
    for (const EnumLabel &entry : EnumTraits<E>::labels) {
        if (entry.value == value)
            return QString::fromLatin1(entry.label);
    }
    return QString::fromLatin1(EnumTraits<E>::outOfRangeWord);
}

template<typename E>
QString enumLabel(E value)
{
    return enumLabel<E>(static_cast<int>(value));
}

// The labels of the values from minimum to maximum in ascending order, empty ones left out.
template<typename E>
QStringList enumLabels()
{
    QStringList labels;
    for (const EnumLabel &entry : EnumTraits<E>::labels) {
        if (entry.value < EnumTraits<E>::minimum || entry.value > EnumTraits<E>::maximum)
            continue;
        if (entry.label && *entry.label)
            labels.append(QString::fromLatin1(entry.label));
    }
    return labels;
}

// Matches the lower-cased text against the keywords of the whole table (also values outside
// the node range); on a match stores the value and answers true, else leaves it unchanged.
template<typename E>
bool parseEnumKeyword(const QString &text, int &value)
{
    const QString lower = text.toLower();
    for (const EnumLabel &entry : EnumTraits<E>::labels) {
        if (entry.label && *entry.label && lower == QString::fromLatin1(entry.label).toLower()) {
            value = entry.value;
            return true;
        }
    }
    return false;
}

template<typename E>
bool parseEnumKeyword(const QString &text, E &value)
{
    static_assert(std::is_enum_v<E>, "parseEnumKeyword needs an enumeration");
    int parsed = 0;
    if (!parseEnumKeyword<E>(text, parsed))
        return false;
    value = static_cast<E>(parsed);
    return true;
}

// True for enumerations that have a label table.
template<typename E, typename = void>
struct HasEnumTraits : std::false_type
{
};

template<typename E>
struct HasEnumTraits<E, std::void_t<decltype(EnumTraits<E>::labels)>> : std::true_type
{
};

} // namespace Zv::Plot::Types
