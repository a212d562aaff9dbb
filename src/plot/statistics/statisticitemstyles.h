#pragma once

#include "plot/axes/doublevalue.h"

#include <QMargins>
#include <QPointF>
#include <QString>
#include <QtGlobal>

namespace Zv::Plot {

// A line ending of the chart items: a QCPLineEnding::EndingStyle number (0 none, 1 flat arrow,
// 4 disc), its width and length in pixels, and whether it points the other way.
struct StatisticLineEnding
{
    qint32 style = 0;
    double width = 8.0;
    double length = 10.0;
    bool inverted = false;
};

// The look of a statistic line: a Qt pen style number (1 solid, 2 dash, 3 dot), the pen width in
// pixels, and the endings at its end point (head) and its start point (tail).
struct StatisticLineStyle
{
    qint32 penStyle = 1;
    qint32 penWidth = 0;
    StatisticLineEnding head;
    StatisticLineEnding tail;
};

// A line with up to two boxed texts, each hanging at one end of the line with an arrow pointing
// at that end: text 1 at the start point (flag bit 0), text 2 at the end point (bit 1).
struct StatisticLineTextStyle
{
    static constexpr qint32 showText1 = 0x1;
    static constexpr qint32 showText2 = 0x2;

    StatisticLineStyle line;
    qint32 textFlags = 0;
    QString text1;
    QString text2;
    QMargins padding{2, 0, 2, 0};
    // Qt alignment flags of the text box relative to its anchor point.
    qint32 alignment1 = 130; // right, vertically centred
    qint32 alignment2 = 129; // left, vertically centred
    // Pixel offsets of the text boxes from their line ends.
    QPointF offset1{-11.0, 0.0};
    QPointF offset2{11.0, 0.0};
    // A line running towards lower keys mirrors the offsets and swaps left and right.
    bool mirror = true;
};

// What an interval item shows: a kind, two values and an extra number whose meaning depends on
// the user (a circle radius, a text mode).
struct StatisticIntervalData
{
    qint32 kind = 0;
    Types::DoubleValue first;
    Types::DoubleValue second;
    qint32 extra = 0;
};

} // namespace Zv::Plot
