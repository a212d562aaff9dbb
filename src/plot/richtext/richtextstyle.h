#pragma once

#include <QMetaType>

namespace Zv::Plot {

// Paragraph style exchanged by rich-text editors and their formatting row.
enum class RichTextStyle : int {
    None = 0, // list of another kind, or a heading level outside 1..6
    Normal = 1,
    BulletListDisc = 2,
    BulletListCircle = 3,
    BulletListSquare = 4,
    OrderedListDecimal = 5,
    OrderedListAlphaLower = 6,
    OrderedListAlphaUpper = 7,
    OrderedListRomanLower = 8,
    OrderedListRomanUpper = 9,
    Heading1 = 10,
    Heading2 = 11,
    Heading3 = 12,
    Heading4 = 13,
    Heading5 = 14,
    Heading6 = 15,
};

// Paragraph alignment; note that Right comes before Center.
enum class RichTextAlignment : int { Left = 0, Right = 1, Center = 2, Justify = 3 };

} // namespace Zv::Plot

Q_DECLARE_METATYPE(Zv::Plot::RichTextStyle)
Q_DECLARE_METATYPE(Zv::Plot::RichTextAlignment)
