/*
 * Declares the conversions between a report's print settings and their texts, and supplies the
 * EnumTraits tables for the three Qt enumerations behind them. Values travel as int: a ToText
 * function gives the name, its FromText partner turns a name back into the number, and the
 * ToVariant function wraps the name in a QVariant. The numbers in the tables are Qt's own
 * enumerator values, since the ints are cast to and from those enumerations, so they must not be
 * renumbered.
 */
#pragma once

#include "plot/types/enumtraits.h"

#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QString>

// A forward declaration is enough, since QVariant appears here only as a reference; a caller that
// creates one needs the full type.
class QVariant;

namespace Zv::Plot::Types {

// Texts of the report's page orientation, page size and composition mode settings, over the
// name tables of typenames.h.

QString pageOrientationToText(int orientation); // "Portrait", "Landscape", else "error"
// Reverse of pageOrientationToText: "Landscape" writes 1 to out, and the result tells whether the
// text was recognised.
bool pageOrientationFromText(const QString &text, int &out);
// Returns true whatever the orientation, so the result does not show that the number was valid: 2
// puts the text "error" into out.
bool pageOrientationToVariant(const int &orientation, QVariant &out);

QString pageSizeToText(int id); // empty when the id has no name
// Matches the whole name without regard to case and leaves out unchanged when it returns false, so
// a caller can preset a fallback there.
bool pageSizeFromText(const QString &text, int &out);
// Stores the name, not the id, and returns true even for an id without a name.
bool pageSizeToVariant(const int &id, QVariant &out);

QString compositionModeToText(int mode); // "error" when the mode has no name
// Takes the text in any case and writes out only on success, so a preset value survives an unknown
// name.
bool compositionModeFromText(const QString &text, int &out);
bool compositionModeToVariant(const int &mode, QVariant &out);

// The specialisation has to be seen before enumLabel or parseEnumKeyword is first used for this
// enumeration, so code that calls those templates includes this header.
template<>
struct EnumTraits<QPageLayout::Orientation>
{
    static constexpr EnumLabel labels[] = {{0, "Portrait"}, {1, "Landscape"}};
    static constexpr int minimum = 0;
    static constexpr int maximum = 1;
    static constexpr const char *outOfRangeWord = "error";
};

// The names QPageSize gives the ids 0..118 (all distinct); tst_typenames checks them against
// the Qt in use, so every row of a page-size editor stands for the page size it shows.
template<>
struct EnumTraits<QPagedPaintDevice::PageSize>
{
    // Ids follow Qt's enumerators, not paper size: B10 is 16, ahead of B2 at 17, and A10 comes
    // only at 31. The position of an entry equals its id (labels[30] is "Custom"), so sorting the
    // list or dropping a row would break that match.
    static constexpr EnumLabel labels[] = {
            {0, "A4"},
            {1, "B5"},
            {2, "Letter / ANSI A"},
            {3, "Legal"},
            {4, "Executive (7.5 x 10 in)"},
            {5, "A0"},
            {6, "A1"},
            {7, "A2"},
            {8, "A3"},
            {9, "A5"},
            {10, "A6"},
            {11, "A7"},
            {12, "A8"},
            {13, "A9"},
            {14, "B0"},
            {15, "B1"},
            {16, "B10"},
            {17, "B2"},
            {18, "B3"},
            {19, "B4"},
            {20, "B6"},
            {21, "B7"},
            {22, "B8"},
            {23, "B9"},
            {24, "Envelope C5"},
            {25, "Envelope US 10"},
            {26, "Envelope DL"},
            {27, "Folio (8.27 x 13 in)"},
            {28, "Ledger / ANSI B"},
            {29, "Tabloid / ANSI B"},
            {30, "Custom"},
            {31, "A10"},
            {32, "A3 Extra"},
            {33, "A4 Extra"},
            {34, "A4 Plus"},
            {35, "A4 Small"},
            {36, "A5 Extra"},
            {37, "B5 Extra"},
            {38, "JIS B0"},
            {39, "JIS B1"},
            {40, "JIS B2"},
            {41, "JIS B3"},
            {42, "JIS B4"},
            {43, "JIS B5"},
            {44, "JIS B6"},
            {45, "JIS B7"},
            {46, "JIS B8"},
            {47, "JIS B9"},
            {48, "JIS B10"},
            {49, "ANSI C"},
            {50, "ANSI D"},
            {51, "ANSI E"},
            {52, "Legal Extra"},
            {53, "Letter Extra"},
            {54, "Letter Plus"},
            {55, "Letter Small"},
            {56, "Tabloid Extra"},
            {57, "Architect A"},
            {58, "Architect B"},
            {59, "Architect C"},
            {60, "Architect D"},
            {61, "Architect E"},
            {62, "7 x 9 in"},
            {63, "8 x 10 in"},
            {64, "9 x 11 in"},
            {65, "9 x 12 in"},
            {66, "10 x 11 in"},
            {67, "10 x 13 in"},
            {68, "10 x 14 in"},
            {69, "12 x 11 in"},
            {70, "15 x 11 in"},
            {71, "Executive (7.25 x 10.5 in)"},
            {72, "Note"},
            {73, "Quarto"},
            {74, "Statement"},
            {75, "Super A"},
            {76, "Super B"},
            {77, "Postcard"},
            {78, "Double Postcard"},
            {79, "PRC 16K"},
            {80, "PRC 32K"},
            {81, "PRC 32K Big"},
            {82, "Fan-fold US (14.875 x 11 in)"},
            {83, "Fan-fold German (8.5 x 12 in)"},
            {84, "Fan-fold German Legal (8.5 x 13 in)"},
            {85, "Envelope B4"},
            {86, "Envelope B5"},
            {87, "Envelope B6"},
            {88, "Envelope C0"},
            {89, "Envelope C1"},
            {90, "Envelope C2"},
            {91, "Envelope C3"},
            {92, "Envelope C4"},
            {93, "Envelope C6"},
            {94, "Envelope C65"},
            {95, "Envelope C7"},
            {96, "Envelope US 9"},
            {97, "Envelope US 11"},
            {98, "Envelope US 12"},
            {99, "Envelope US 14"},
            {100, "Envelope Monarch"},
            {101, "Envelope Personal"},
            {102, "Envelope Chou 3"},
            {103, "Envelope Chou 4"},
            {104, "Envelope Invite"},
            {105, "Envelope Italian"},
            {106, "Envelope Kaku 2"},
            {107, "Envelope Kaku 3"},
            {108, "Envelope PRC 1"},
            {109, "Envelope PRC 2"},
            {110, "Envelope PRC 3"},
            {111, "Envelope PRC 4"},
            {112, "Envelope PRC 5"},
            {113, "Envelope PRC 6"},
            {114, "Envelope PRC 7"},
            {115, "Envelope PRC 8"},
            {116, "Envelope PRC 9"},
            {117, "Envelope PRC 10"},
            {118, "Envelope You 4"},
    };
    // Both bounds are inclusive: 0 is A4 and 118 is Envelope You 4, which makes 119 rows.
    static constexpr int minimum = 0;
    static constexpr int maximum = 118;
    static constexpr const char *outOfRangeWord = "";
};

// The composition modes a report can use: the Porter-Duff and blend modes, and the raster
// operations up to SourceOrNotDestination.
template<>
struct EnumTraits<QPainter::CompositionMode>
{
    // The labels are Qt's enumerator names without their CompositionMode_ or RasterOp_ prefix: 3
    // is CompositionMode_Source, 24 is RasterOp_SourceOrDestination.
    static constexpr EnumLabel labels[] = {
            {0, "SourceOver"},
            {1, "DestinationOver"},
            {2, "Clear"},
            {3, "Source"},
            {4, "Destination"},
            {5, "SourceIn"},
            {6, "DestinationIn"},
            {7, "SourceOut"},
            {8, "DestinationOut"},
            {9, "SourceAtop"},
            {10, "DestinationAtop"},
            {11, "Xor"},
            {12, "Plus"},
            {13, "Multiply"},
            {14, "Screen"},
            {15, "Overlay"},
            {16, "Darken"},
            {17, "Lighten"},
            {18, "ColorDodge"},
            {19, "ColorBurn"},
            {20, "HardLight"},
            {21, "SoftLight"},
            {22, "Difference"},
            {23, "Exclusion"},
            {24, "SourceOrDestination"},
            {25, "SourceAndDestination"},
            {26, "SourceXorDestination"},
            {27, "NotSourceAndNotDestination"},
            {28, "NotSourceOrNotDestination"},
            {29, "NotSourceXorDestination"},
            {30, "NotSource"},
            {31, "NotSourceAndDestination"},
            {32, "SourceAndNotDestination"},
            {33, "NotSourceOrDestination"},
            {34, "SourceOrNotDestination"},
    };
    static constexpr int minimum = 0;
    // Qt's enumeration goes on after 34 with raster operations that ignore the source, such as
    // RasterOp_ClearDestination at 35; raising this bound needs a label for each mode let in.
    static constexpr int maximum = 34;
    static constexpr const char *outOfRangeWord = "error";
};

} // namespace Zv::Plot::Types
