/*
 * Draws a marker's line, its label and, at an offset axis, a dotted copy of the label, and decides
 * where the label (the handle) sits. The chart items may be made late: texts and looks set earlier
 * are kept in members and applied by makeItems(). An automatic placement goes from placeHandle()
 * through chooseHandle() to setHandlePosition(), which stores the place in m_handle, updates the
 * items and emits the change. layoutItems() turns the marker's value and that place into pixels.
 * Both the layout and the collision test rely on labelTextRect(), which works with or without a
 * label item.
 */
#include "plot/markers/axismarker.h"

#include "plot/axes/axis.h"
#include "plot/markers/measuredtextitem.h"
#include "plot/plot/fpsplot.h"

#include <qcustomplot.h>

#include <QFontMetrics>
#include <QHash>

#include <algorithm>
#include <utility>

namespace Zv::Plot {

namespace {

constexpr QChar arrowLeft(0x25C4);
constexpr QChar arrowRight(0x25BA);
constexpr QChar arrowUp(0x25B2);
constexpr QChar arrowDown(0x25BC);

int longer(int a, int b)
{
    return std::max(a, b);
}

// Also used for measuring while no label item exists, so that the results agree with those of the
// later label.
const QMargins labelPadding(4, 2, 4, 2);

// Gives the label and its copy the same look apart from the border. The text stays empty until the
// caller sets it, and layoutItems() decides the label's clipping later.
QCPItemText *styleLabel(QCPItemText *label, const QPen &border)
{
    label->setBrush(QBrush(Qt::white, Qt::SolidPattern));
    label->setPen(border);
    label->setPadding(labelPadding);
    label->setText(QString());
    label->setClipToAxisRect(false);
    label->setAntialiased(false);
    return label;
}

// The rectangle of a label's text. Many markers show the same text in the same font (the
// handles of a line say "M<number>" on every plottable, and values repeat), and shaping a text
// costs more than everything else a marker does when it moves: the measures are kept for all
// markers, up to a bound, after which the store starts over. GUI thread only, as the markers.
QRect axisLabelTextRect(const QFont &font, const QString &text)
{
    constexpr int bound = 4096;
    // Keyed by the font's description, not the font: the store outlives the application.
    static QHash<QString, QRect> measured;
    // The description of the font measured last: the labels share a font or two, and writing
    // it out costs as much as the look-up. The font is made once and never destroyed, as it
    // must not outlive the application either.
    static QFont &lastFont = *new QFont;
    static QString lastFontKey = lastFont.key();
    // Comparing two fonts is cheap; the key is written out again only when the font differs from
    // the last one.
    if (font != lastFont) {
        lastFont = font;
        lastFontKey = font.key();
    }
    // The null character keeps font and text apart: without it a key ending in "1" with text "2"
    // would equal a key without the "1" and text "12".
    const QString key = lastFontKey + QChar(0) + text;
    const auto found = measured.constFind(key);
    if (found != measured.constEnd())
        return *found;
    // Reached only for a text not in the store, so a hit never empties it.
    if (measured.size() >= bound)
        measured.clear();
    // This overload honours line breaks, so a text of several lines gets its full height. The
    // empty rectangle sets no limit, as no word wrap is asked for.
    const QRect rect = QFontMetrics(font).boundingRect(QRect(), Qt::AlignLeft, text);
    measured.insert(key, rect);
    return rect;
}

} // namespace

AxisMarker::AxisMarker(ProjectSubModel *settings, PlotLayers &layers, Axis &axis,
                       const AxisMarkerConfig &config)
    : PrimitiveMarker(settings, layers)
    , m_axis(axis)
    , m_axisRect(axis.axisRect() ? axis.axisRect() : plot().axisRect())
    , m_config(config)
{
    // The items are made when the marker is first shown, at the place they would have had.
    if (!keepItemPlace())
        makeItems();

    // Keeps labels clear of the tick marks by the longer kind of tick plus one pixel: ticks of 5
    // and subticks of 2 reaching inwards give 5 + 1 = 6. Without an axis object the offsets keep
    // their initial values.
    if (m_config.tickClearance) {
        if (QCPAxis *impl = axis.impl()) {
            m_insideOffset = longer(impl->tickLengthIn(), impl->subTickLengthIn()) + 1;
            m_outsideOffset = longer(impl->tickLengthOut(), impl->subTickLengthOut()) + 1;
        }
    }
}

// Makes the line and the label at the kept place, then applies what was set while there were no
// items. The place is dropped only after both are made, because both are inserted by it.
void AxisMarker::makeItems()
{
    FPSPlot &surface = plot();
    m_line = surface.addChartItemAt<QCPItemLine>(itemPlace(), layer());
    QPen linePen = m_line->pen();
    // A pen of width 0 is cosmetic: one pixel wide at any scale.
    linePen.setWidth(0);
    m_line->setPen(linePen);
    m_line->setAntialiased(false);
    // Both colours come from the new line's own pens and must be read before applySelectedLook()
    // below uses them.
    m_normalColor = m_line->pen().color();
    m_selectedColor = m_line->selectedPen().color();
    m_label = styleLabel(addMeasuredTextItemAt(surface, itemPlace(), layer()), m_line->pen());
    dropItemPlace();
    adoptItem(m_line);
    adoptItem(m_label);
    for (QCPItemPosition *pos : {m_line->start, m_line->end, m_label->position})
        pos->setAxisRect(m_axisRect);
    applyTexts();
    // Skipped if no selected look was ever applied, which is not the same as "not selected": the
    // items then keep the colours they were made with.
    if (m_selectedLookApplied)
        applySelectedLook(m_selectedLook);
    applyFocusLook(m_focusLook);
}

Types::AxisDirection AxisMarker::direction() const
{
    return m_axis.direction();
}

// An axis counts as offset only while it is visible, so a marker does not stretch its line towards
// a hidden one.
bool AxisMarker::isAxisOffset() const
{
    const QCPAxis *impl = m_axis.impl();
    return impl && impl->offset() > 0 && impl->visible();
}

// Gives the offset of a hidden axis too; layoutItems() uses it only where isAxisOffset() holds.
int AxisMarker::axisOffset() const
{
    const QCPAxis *impl = m_axis.impl();
    return impl ? impl->offset() : 0;
}

void AxisMarker::setText(const QString &text)
{
    if (text == m_text)
        return;
    m_text = text;
    applyTexts();
    updateItems();
}

// Changes both in one update. With keepLabelInside set, layoutItems() writes its arrows into the
// same two members, so texts set here last only until the next layout.
void AxisMarker::setPrefixAndPostfixText(const QString &prefix, const QString &postfix)
{
    if (prefix == m_prefix && postfix == m_postfix)
        return;
    m_prefix = prefix;
    m_postfix = postfix;
    applyTexts();
    updateItems();
}

void AxisMarker::setPrefixText(const QString &prefix)
{
    setPrefixAndPostfixText(prefix, m_postfix);
}

void AxisMarker::setPostfixText(const QString &postfix)
{
    setPrefixAndPostfixText(m_prefix, postfix);
}

// Needs an existing label. Text, colour and font are taken over as they are now; applyTexts() and
// the two look functions keep the copy in step afterwards.
void AxisMarker::makeLabelCopy()
{
    // Right after the label, where it would lie had it been made with the label: the marker's
    // items change layers together and in order.
    QPen dotted = m_label->pen();
    // Only the style differs: a copy made while the marker has the focus starts with the label's
    // wide border.
    dotted.setStyle(Qt::DotLine);
    m_labelCopy = styleLabel(addMeasuredTextItemAfter(plot(), *m_label), dotted);
    m_labelCopy->setText(m_label->text());
    m_labelCopy->setColor(m_label->color());
    m_labelCopy->setFont(m_label->font());
    m_labelCopy->position->setAxisRect(m_axisRect);
    adoptItem(m_labelCopy);
}

void AxisMarker::applyTexts()
{
    // Nothing is lost without a label, as makeItems() calls this again.
    if (!m_label)
        return;
    const QString shown = shownText();
    m_label->setText(shown);
    if (m_labelCopy)
        m_labelCopy->setText(shown);
}

// Tests the label alone, whereas hitTest() also accepts a visible copy. Neither counts the line as
// a hit.
bool AxisMarker::hitTestAt(int x, int y) const
{
    return m_label && itemHit(x, y, m_label);
}

bool AxisMarker::hitTest(const MousePos &pos) const
{
    if (!m_label)
        return false;
    return itemHit(pos.x, pos.y, m_label)
            || (m_labelCopy && m_labelCopy->visible() && itemHit(pos.x, pos.y, m_labelCopy));
}

void AxisMarker::setItemsVisible(bool visible)
{
    // Hiding a marker that was never shown makes no items; the first showing makes them.
    if (!m_line) {
        if (!visible)
            return;
        makeItems();
    }
    m_line->setVisible(visible);
    m_label->setVisible(visible);
    // The copy appears only if the last layout asked for one, not merely because the marker is
    // shown.
    if (m_labelCopy)
        m_labelCopy->setVisible(visible && m_labelCopyShown);
}

void AxisMarker::applyFocusLook(bool focused)
{
    // Stored before the check for a label, so that makeItems() can apply it later.
    m_focusLook = focused;
    if (!m_label)
        return;
    QPen border = m_label->pen();
    border.setWidth(focused ? 2 : 0);
    m_label->setPen(border);
    // The line takes the label border's colour but stays thin, focused or not.
    QPen linePen = border;
    linePen.setWidth(0);
    m_line->setPen(linePen);
    if (!m_labelCopy)
        return;
    QPen copyBorder = m_labelCopy->pen();
    copyBorder.setWidth(focused ? 2 : 0);
    m_labelCopy->setPen(copyBorder);
}

void AxisMarker::applySelectedLook(bool selected)
{
    m_selectedLook = selected;
    m_selectedLookApplied = true;
    if (!m_label)
        return;
    const QColor c = selected ? m_selectedColor : m_normalColor;
    QPen border = m_label->pen();
    border.setColor(c);
    m_label->setPen(border);
    QPen linePen = border;
    linePen.setWidth(0);
    m_line->setPen(linePen);
    m_label->setColor(c);
    QFont font = m_label->font();
    // Bold text is wider; labelTextRect() notices the changed font and measures again.
    font.setBold(selected);
    m_label->setFont(font);
    if (!m_labelCopy)
        return;
    // Starts from the copy's own pen, as the label's would replace the dotted border with a solid
    // one.
    QPen copyBorder = m_labelCopy->pen();
    copyBorder.setColor(c);
    m_labelCopy->setPen(copyBorder);
    m_labelCopy->setColor(c);
    m_labelCopy->setFont(font);
}

// Computes everything in pixels first and touches the items last. Range side and arrows are
// therefore up to date even while the items are not made, and makeItems() starts with the right
// text.
void AxisMarker::layoutItems(MarkerUpdateContext ctx, MarkerRedrawRequest &redraw)
{
    Q_UNUSED(ctx)
    Q_UNUSED(redraw)
    QCPAxis *impl = m_axis.impl();
    if (!impl || !m_axisRect)
        return;
    const QRect rect = m_axisRect->rect();
    const int place = m_handle.position;
    const bool horizontal = direction() == Types::AxisDirection::Horizontal;
    const bool offsetAxis = isAxisOffset();
    const int offset = axisOffset();
    const double value = horizontal ? position().x : position().y;
    const double pixel = impl->coordToPixel(value);

    // 1. The label; 2. stacked axes; 3. the line; all in pixels.
    QPointF labelAt;
    Qt::Alignment alignment;
    QPointF lineStart;
    QPointF lineEnd;
    m_labelCopyShown = false;
    QPointF copyAt;
    if (horizontal) {
        // Place 1 is the top, 2 below the rect, and other values the bottom inside. For a rect
        // from y = 10 to bottom() = 209 with offsets 6 inside and 1 outside, the label is put at
        // 10, 209 + 1 + 1 = 211 or 210 - 6 = 204. QRect::bottom() is the last row within the rect,
        // hence the + 1 for its edge.
        if (place == 1) {
            alignment = Qt::AlignHCenter | Qt::AlignTop;
            labelAt = QPointF(pixel, rect.top());
        } else if (place == 2) {
            alignment = Qt::AlignHCenter | Qt::AlignTop;
            labelAt = QPointF(pixel, rect.bottom() + 1 + m_outsideOffset);
        } else {
            alignment = Qt::AlignHCenter | Qt::AlignBottom;
            labelAt = QPointF(pixel, rect.bottom() + 1 - m_insideOffset);
        }
        lineStart = QPointF(pixel, rect.top());
        lineEnd = QPointF(pixel, place == 2 ? labelAt.y() : rect.bottom() + 1);
        // At the offset axis either the label itself moves out or a copy is placed there. With an
        // offset of 30 a label at 204 goes to 204 + 29 = 233. A label at the top stays where it
        // is.
        if (place != 1 && offsetAxis) {
            if (m_config.labelOnOffsetAxis)
                labelAt.ry() += offset - 1;
            else {
                copyAt = labelAt + QPointF(0, offset - 1);
                m_labelCopyShown = m_config.labelCopyOnOffsetAxis;
            }
        }
        if (offsetAxis) {
            // Takes the line out to the offset axis. In the example with offset 30 it ends at 210
            // + 29 = 239. For place 2 lineEnd is already 211, so without a copy the outside offset
            // is taken off again: 211 + (30 - 1 - 1) = 239. With a copy it runs to the copy's top
            // at 211 + 29 = 240.
            int extension = offset - 1;
            if (place == 2 && m_config.labelOnOffsetAxis)
                extension = 0;
            else if (place == 2 && !m_config.labelCopyOnOffsetAxis)
                extension = offset - m_outsideOffset - 1;
            lineEnd.ry() += extension;
        }
    } else {
        // For a vertical axis place 1 is the right edge; any other place is the left one, behind
        // the inner ticks.
        if (place == 1) {
            alignment = Qt::AlignRight | Qt::AlignVCenter;
            labelAt = QPointF(rect.right() + 1 - 1, pixel);
        } else {
            alignment = Qt::AlignLeft | Qt::AlignVCenter;
            labelAt = QPointF(rect.left() + m_insideOffset, pixel);
        }
        // An offset axis lies to the left, so the line starts further out: left 50 and offset 30
        // give 20.
        lineStart = QPointF(rect.left() - (offsetAxis ? offset : 0), pixel);
        lineEnd = QPointF(rect.right() + 1, pixel);
    }

    // 5. Where the line lies along the axis.
    const double along = horizontal ? lineStart.x() : lineStart.y();
    const int low = horizontal ? rect.left() : rect.top();
    const int high = horizontal ? rect.right() + 1 : rect.bottom() + 1;
    // The range is half open: for a rect from x = 50 to right() = 449, 49.5 is Before and 450 is
    // Beyond. On a vertical axis pixels grow downwards, so Before means above the rect.
    m_rangeSide = along < low ? RangeSide::Before
                              : (along >= high ? RangeSide::Beyond : RangeSide::Inside);

    // 6. Keep the label inside, with an arrow telling where the value lies.
    if (m_config.keepLabelInside) {
        const QRect textRect = labelTextRect();
        const QMargins pad = m_label ? m_label->padding() : labelPadding;
        if (horizontal) {
            // Text 40 wide with padding 4 + 4 gives half = 24. Centred at x = 60 it would begin at
            // 36, left of a rect starting at 50, so the label is put at 50 and aligned to its left
            // side instead.
            const double half = (textRect.width() + pad.left() + pad.right()) / 2.0;
            // Only the direction along the axis is realigned; the other half of the alignment has
            // to survive.
            const Qt::Alignment vertical = alignment & Qt::AlignVertical_Mask;
            if (labelAt.x() - half < rect.left()) {
                labelAt.setX(rect.left());
                alignment = Qt::AlignLeft | vertical;
            } else if (labelAt.x() + half > rect.right() + 1) {
                labelAt.setX(rect.right());
                alignment = Qt::AlignRight | vertical;
            }
            copyAt.setX(labelAt.x());
        } else {
            const double half = (textRect.height() + pad.top() + pad.bottom()) / 2.0;
            const Qt::Alignment across = alignment & Qt::AlignHorizontal_Mask;
            if (labelAt.y() - half < rect.top()) {
                labelAt.setY(rect.top());
                alignment = Qt::AlignTop | across;
            } else if (labelAt.y() + half > rect.bottom() + 1) {
                labelAt.setY(rect.bottom());
                alignment = Qt::AlignBottom | across;
            }
        }
        // Both stay empty while the value is inside, which removes an arrow shown earlier. On a
        // vertical axis either arrow goes behind the text.
        QString prefix;
        QString postfix;
        if (m_rangeSide == RangeSide::Before)
            (horizontal ? prefix : postfix) = horizontal ? arrowLeft : arrowUp;
        else if (m_rangeSide == RangeSide::Beyond)
            postfix = horizontal ? arrowRight : arrowDown;
        // Sets the members directly: setPrefixAndPostfixText() would call updateItems() from
        // within this layout.
        if (prefix != m_prefix || postfix != m_postfix) {
            m_prefix = prefix;
            m_postfix = postfix;
            applyTexts();
        }
    }

    // Not made yet: laid out when made, as the marker is shown.
    if (!m_label)
        return;
    m_label->setPositionAlignment(alignment);
    // The type comes before the coordinates, because changing it converts those already held.
    m_label->position->setType(QCPItemPosition::ptAbsolute);
    m_label->position->setCoords(labelAt);
    if (m_labelCopyShown && !m_labelCopy)
        makeLabelCopy();
    if (m_labelCopy) {
        m_labelCopy->setPositionAlignment(alignment);
        m_labelCopy->position->setType(QCPItemPosition::ptAbsolute);
        m_labelCopy->position->setCoords(copyAt);
        m_labelCopy->setVisible(isVisible() && m_labelCopyShown);
        if (!horizontal || place == 1)
            m_labelCopy->setVisible(false);
    }
    m_line->start->setType(QCPItemPosition::ptAbsolute);
    m_line->start->setCoords(lineStart);
    m_line->end->setType(QCPItemPosition::ptAbsolute);
    m_line->end->setCoords(lineEnd);

    // 4. and 7. Clipping to the axis rect.
    const bool labelOnAxis = offsetAxis && m_config.labelOnOffsetAxis;
    // A label below the rect would vanish if clipped, and so would one moved out to an offset
    // axis; only the places inside are clipped.
    m_label->setClipToAxisRect(labelOnAxis ? place == 1 : place != 2);
    // A line leading out of the rect must not be clipped, but once its value is out of range
    // clipping keeps it from being drawn beside the plot.
    m_line->setClipToAxisRect((place != 2 && !offsetAxis) || m_rangeSide != RangeSide::Inside);
}

// Remembers the last measure of this marker on top of the shared store, so an unchanged label
// costs two comparisons. Without a label the default font is assumed, bold if the selected look
// asks for it.
QRect AxisMarker::labelTextRect() const
{
    const QString text = m_label ? m_label->text() : shownText();
    QFont font;
    if (m_label)
        font = m_label->font();
    else if (m_selectedLookApplied)
        font.setBold(m_selectedLook);
    // The flag is needed for the first call: an empty text in the default font would match the
    // untouched members and return a rectangle never measured.
    if (!m_measured || text != m_measuredText || font != m_measuredFont) {
        m_measuredRect = axisLabelTextRect(font, text);
        m_measuredText = text;
        m_measuredFont = font;
        m_measured = true;
    }
    return m_measuredRect;
}

// Returns the place and 1 if it is the alternative, else 0. The state's default place is kept
// unless the label there would come within margin of the anchor. An invalid position, a missing
// axis rect or ClearOverride skips the test and gives the default. A default place of 0 matches no
// case below and so stays 0.
std::pair<int, int> AxisMarker::chooseHandle(int state, const QPointF &anchor, int margin,
                                             MarkerHandlePositionCommands flags) const
{
    int candidate = m_handle.defaultPlace(state);
    int alternative = 0;
    if (position().valid && !(flags & MarkerHandlePositionCommand::ClearOverride) && m_axisRect) {
        const QRect rect = m_axisRect->rect();
        const QRect textRect = labelTextRect();
        const QMargins pad = m_label ? m_label->padding() : labelPadding;
        const double h = textRect.height() + pad.top() + pad.bottom();
        const double w = textRect.width() + pad.left() + pad.right();
        const int m = margin;
        const int entry = m_handle.defaultPlace(state);
        bool collision = false;
        if (direction() == Types::AxisDirection::Horizontal) {
            const double top = rect.top();
            const double bottom = rect.bottom() + 1;
            if (entry == 1)
                collision = top - m < anchor.y() && anchor.y() <= top + h + m;
            else if (entry == 3 && !isAxisOffset()) {
                // With bottom 210 and inside offset 6, b is 204; height 20 and margin 5 make
                // anchors from 179 to just below 211 collide.
                const double b = bottom - m_insideOffset;
                collision = b - h - m <= anchor.y() && anchor.y() < b + m + 2;
            }
        } else {
            // A vertical axis has its labels at the sides, so x decides. With left 50, inside
            // offset 6, width 48 and margin 5, an anchor at x = 109 or less collides with a label
            // on the left.
            if (entry == 1)
                collision = anchor.x() >= rect.right() + 1 - 1 - w - m;
            else if (entry == 2 || entry == 3)
                collision = anchor.x() <= rect.left() + m_insideOffset + w + m;
        }
        if (collision) {
            candidate = m_handle.alternativePlace(state);
            alternative = 1;
        }
    }
    return {candidate, alternative};
}

bool AxisMarker::placeHandle(int state, const QPointF &anchor, int margin,
                             MarkerHandlePositionCommands flags)
{
    const auto [place, alternative] = chooseHandle(state, anchor, margin, flags);
    // Starting from the current handle keeps the place tables and the override mark, which
    // setHandlePosition() copies from its argument.
    MarkerHandlePosition p = m_handle;
    p.position = place;
    p.alternative = alternative;
    p.state = state;
    return setHandlePosition(p, flags | MarkerHandlePositionCommand::AutoPlace);
}

bool AxisMarker::setHandlePosition(const MarkerHandlePosition &p,
                                   MarkerHandlePositionCommands flags)
{
    // A slot connected to handlePositionChanged() may call back into this function; the nested
    // call is refused, so the handle does not change while it is being reported.
    if (m_busy)
        return false;
    m_busy = true;
    // Every exit below leaves the marker ready for the next placement.
    struct BusyReset
    {
        bool &busy;
        ~BusyReset() { busy = false; }
    } reset{m_busy};

    const bool clear = flags.testFlag(MarkerHandlePositionCommand::ClearOverride);
    const bool override = flags.testFlag(MarkerHandlePositionCommand::Override);
    // An unchanged handle is no change, except when ClearOverride has an override to remove.
    if (p.sameAs(m_handle) && !(clear && m_handle.overridden))
        return false;
    // An overridden handle stays put until a call clears the override or sets a new one, so
    // automatic placement cannot move it.
    if (m_handle.overridden && !clear && !override)
        return false;

    m_handle.position = p.position;
    m_handle.alternative = p.alternative;
    m_handle.state = p.state;
    m_handle.defaultPositions = p.defaultPositions;
    m_handle.alternativePositions = p.alternativePositions;
    m_handle.overridden = p.overridden;
    if (clear)
        m_handle.overridden = 0;
    else {
        if (override)
            m_handle.overridden = 1;
        // The override ends by itself when the handle is back at the default place for the
        // parent's present state, even if this very call set it. Automatic placement then works
        // again.
        if (m_handle.alternative == 0 && m_handle.state == displayStateOfParent()
            && m_handle.position == m_handle.defaultPlace(m_handle.state))
            m_handle.overridden = 0;
    }

    // Place 0 means switched off. A change between on and off goes through updateValidity(), any
    // other one just updates the items.
    const bool enabled = m_handle.position != 0;
    if (enabled != isEnabled()) {
        setEnabled(enabled);
        updateValidity();
    } else
        updateItems();

    // Receivers get AutoPlace only for an automatic placement that the configuration lets spread;
    // overrides and their removal are reported without flags.
    MarkerHandlePositionCommands commands;
    if (flags.testFlag(MarkerHandlePositionCommand::AutoPlace) && !override && !clear
        && m_config.propagateHandle)
        commands = MarkerHandlePositionCommand::AutoPlace;
    emit handlePositionChanged(direction(), m_handle, commands);
    return true;
}

// Each pair holds the default place, then the alternative; entries with an invalid state are
// skipped. The present place is not chosen anew here, so new tables take effect with the next
// placement. Returns whether an entry changed.
bool AxisMarker::setHandleTables(const std::map<int, std::pair<int, int>> &tables)
{
    bool changed = false;
    for (const auto &[state, places] : tables) {
        if (!MarkerHandlePosition::isState(state))
            continue;
        int &d = m_handle.defaultPositions[std::size_t(state)];
        int &a = m_handle.alternativePositions[std::size_t(state)];
        if (d != places.first || a != places.second)
            changed = true;
        d = places.first;
        a = places.second;
    }
    if (changed)
        updateItems();
    return changed;
}

bool AxisMarker::isHandleOff(int state) const
{
    if (!MarkerHandlePosition::isState(state))
        return false;
    // Looks in the table the handle uses now, so a state can be off in one table and on in the
    // other.
    const auto &table
            = m_handle.alternative ? m_handle.alternativePositions : m_handle.defaultPositions;
    return table[std::size_t(state)] == 0;
}

// A marker without a parent answers with its own display state.
int AxisMarker::displayStateOfParent() const
{
    const Marker *owner = parentMarker();
    return owner ? owner->displayState() : displayState();
}

} // namespace Zv::Plot

#include "moc_axismarker.cpp"
