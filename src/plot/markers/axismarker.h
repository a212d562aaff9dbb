#pragma once

#include "plot/types/markerhandleposition.h"
#include "plot/markers/primitivemarker.h"

#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>

#include <map>
#include <utility>

class QCPAxisRect;
class QCPItemLine;
class QCPItemText;

namespace Zv::Plot {

// A line across the plot at one value of one axis, with a value label (the handle) at an edge
// of the axis rect or below the axis. Always the child of a cross marker, which enables it and
// tells it where its handle goes. GUI thread only.
class AxisMarker : public PrimitiveMarker
{
    Q_OBJECT

public:
    // Where the line's start lies along the axis.
    enum class RangeSide { Inside = 0, Before = 1, Beyond = 2 };

    AxisMarker(ProjectSubModel *settings, PlotLayers &layers, Axis &axis,
               const AxisMarkerConfig &config);

    const MarkerHandlePosition &handle() const { return m_handle; }
    const AxisMarkerConfig &config() const { return m_config; }
    Types::AxisDirection direction() const;
    // The line and the label; both null until the marker is first shown (most handles never
    // are: the y value of an unfocused plottable marker, the mouse marker of most plots).
    QCPItemLine *line() const { return m_line; }
    QCPItemText *label() const { return m_label; }
    // The dotted copy of the label on a stacked axis; null until the handle first shows one.
    QCPItemText *labelCopy() const { return m_labelCopy; }
    const QString &text() const { return m_text; }
    const QString &prefix() const { return m_prefix; }
    const QString &postfix() const { return m_postfix; }
    RangeSide rangeSide() const { return m_rangeSide; }
    int insideOffset() const { return m_insideOffset; }
    int outsideOffset() const { return m_outsideOffset; }

    // Applies a handle place; false when ignored or nothing changed.
    bool setHandlePosition(const MarkerHandlePosition &p, MarkerHandlePositionCommands flags);
    // The place the handle would take for the state at the data point (pixel) with the margin,
    // as (place, alternative), without applying it.
    std::pair<int, int> chooseHandle(int state, const QPointF &anchor, int margin,
                                     MarkerHandlePositionCommands flags) const;
    // Chooses and applies the place for the state.
    bool placeHandle(int state, const QPointF &anchor, int margin,
                     MarkerHandlePositionCommands flags);
    // state -> (default place, alternative place); true when anything changed.
    bool setHandleTables(const std::map<int, std::pair<int, int>> &tables);
    bool isHandleOff(int state) const;
    bool hitTestAt(int x, int y) const override;

signals:
    void handlePositionChanged(Zv::Plot::Types::AxisDirection axisDirection,
                               Zv::Plot::MarkerHandlePosition newPosition,
                               Zv::Plot::MarkerHandlePositionCommands changeCommands);

public slots:
    void setText(const QString &text);
    void setPrefixAndPostfixText(const QString &prefix, const QString &postfix);
    void setPrefixText(const QString &prefix);
    void setPostfixText(const QString &postfix);

protected:
    bool hitTest(const MousePos &pos) const override;
    void applyFocusLook(bool focused) override;
    void layoutItems(MarkerUpdateContext ctx, MarkerRedrawRequest &redraw) override;
    void applySelectedLook(bool selected) override;
    void setItemsVisible(bool visible) override;

private:
    // Makes the line and the label at the kept place, in the looks applied so far.
    void makeItems();
    void applyTexts();
    QString shownText() const { return m_prefix + m_text + m_postfix; }
    // Only a handle on a horizontal axis that keeps its label at the axis rect ever shows the
    // copy, and most plots have no stacked axes: it is made when first shown.
    void makeLabelCopy();
    // The axis is drawn away from the axis rect (stacked axes) and visible.
    bool isAxisOffset() const;
    int axisOffset() const;
    // The display state of the cross marker this handle belongs to.
    int displayStateOfParent() const;
    // The label's text measured in the label's font; measured again only when either changed.
    QRect labelTextRect() const;

    Axis &m_axis;
    QCPAxisRect *m_axisRect;
    QCPItemLine *m_line = nullptr;
    QCPItemText *m_label = nullptr;
    QCPItemText *m_labelCopy = nullptr;
    bool m_labelCopyShown = false;
    MarkerHandlePosition m_handle;
    int m_insideOffset = 0;
    int m_outsideOffset = 0;
    QString m_text;
    QString m_prefix;
    QString m_postfix;
    QColor m_selectedColor;
    QColor m_normalColor;
    AxisMarkerConfig m_config;
    RangeSide m_rangeSide = RangeSide::Inside;
    bool m_busy = false;
    // The looks last applied, for items made later.
    bool m_focusLook = false;
    bool m_selectedLook = false;
    bool m_selectedLookApplied = false;
    // What labelTextRect measured last: laying out and placing the handle measure the label
    // several times per update, and a text layout costs more than the rest of the placement.
    mutable QString m_measuredText;
    mutable QFont m_measuredFont;
    mutable QRect m_measuredRect;
    mutable bool m_measured = false;
};

} // namespace Zv::Plot
