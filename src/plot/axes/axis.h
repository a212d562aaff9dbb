#pragma once

#include "base/util/instance.h"
#include "plot/axes/axisvaluetextoptions.h"
#include "plot/axes/doublevalue.h"
#include "plot/axes/range.h"
#include "plot/types/axisdirection.h"
#include "plot/types/axisgridshowmode.h"
#include "plot/types/id1.h"
#include "plot/types/projectnodeid.h"
#include "plot/types/sourcetype.h"
#include "plot/types/uniquesourceid.h"

#include <QColor>
#include <QFont>
#include <QObject>
#include <QPointer>
#include <QSharedPointer>
#include <QString>

#include <map>
#include <memory>
#include <optional>

class QCPAxis;
class QCPAxisRect;
class QCPAxisTicker;
class QCPRange;
class QWidget;

namespace Zv::Plot {

class AxisImpl;
class AxisLocationEditor;
class AxisRangeEditor;
class AxisScaler;
class AxisSource;
class Config;
class PlotLayers;
class ProjectNode;

// One axis of a plot: horizontal (drawn below the plot area) or vertical (at its left), with an
// identifier unique within its direction. Holds the sources whose data it shows, the union of
// their data ranges, the visible range and the bounds within which the visible range may move,
// its label, colours, grid mode and selection state, and a default scaler that fits a visible
// range to the data.
//
// Every change of the visible range goes through the chart axis (impl): setVisibleRange hands
// the chart a range and the axis keeps only what its handler of the chart's range signal
// accepts. The axis never redraws itself; it emits redrawRequested and the drawing surface
// coalesces these. Without data it shows a placeholder range with one centred label ("n/a" or
// "inf") and no grid.
//
// TimeAxis and DataAxis complete the class. The plot owns the axes. GUI thread only.
class Axis : public QObject, public Base::Util::InstanceOf<Axis>
{
    Q_OBJECT

public:
    // Why the data range is being recomputed.
    enum DataRangeReason { PlainUpdate = 0, SourceAdded = 1, SourceRemoved = 2 };

    // The chart axis is created in axisRect (which owns it); layers is the record of the plot
    // the rect belongs to and is only kept.
    Axis(Config &context, QCPAxisRect *axisRect, PlotLayers *layers, Types::AxisID id,
         const SourceType &sourceType, Types::AxisDirection direction);
    ~Axis() override;

    Axis(const Axis &) = delete;
    Axis &operator=(const Axis &) = delete;

    Config &context() const { return m_context; }
    PlotLayers *layers() const { return m_layers; }
    Types::AxisID id() const { return m_id; }
    Types::AxisDirection direction() const { return m_direction; }
    const SourceType &sourceType() const { return m_sourceType; }
    const QString &name() const { return m_name; }
    bool nameIsDefault() const { return m_nameIsDefault; }
    // The chart axis; full type in the chart header.
    QCPAxis *impl() const;
    // The chart's axis rectangle; defined in the source, where the chart's types are complete.
    QCPAxisRect *axisRect() const;

    const Range &visibleRange() const { return m_visibleRange; }
    const Range &dataRange() const { return m_dataRange; }
    const Range &rawDataRange() const { return m_rawDataRange; }
    const Range &visibleBounds() const { return m_visibleBounds; }
    const Range &combinedDataRange() const { return m_combinedDataRange; }
    bool isRangeShown() const { return m_rangeShown; }

    const SourceIDSet &sourceIds() const { return m_sourceIds; }
    const std::map<UniqueSourceID, std::unique_ptr<AxisSource>> &sources() const
    {
        return m_sources;
    }

    bool isSelected() const { return m_selectedParts >= 1; }
    Types::AxisGridShowMode gridShowMode() const { return m_gridShowMode; }
    const QColor &axisColor() const { return m_axisColor; }
    const QColor &defaultAxisColor() const { return m_defaultAxisColor; }
    const QColor &gridColor() const { return m_gridColor; }
    const QColor &defaultGridColor() const { return m_defaultGridColor; }
    AxisScaler *defaultScaler() const { return m_defaultScaler.get(); }
    const std::optional<quint32> &lockGroup() const { return m_lockGroup; }
    bool isLabelHighlighted() const { return m_labelHighlighted; }
    bool isBinaryAxis() const { return m_binary; }

    // The name shown while the user gave none, from the name formats of the settings;
    // "error" when the format cannot be read.
    QString defaultName() const;
    // "[LOCK n+1]" while the axis belongs to lock group n; empty when it is not locked.
    QString lockText() const;

    // Written by the plot, which emits the matching signals. The name is cut to 64 characters;
    // an empty name or the default name makes the name the default again.
    void setName(const QString &name);
    void setAxisColor(const QColor &color);
    void setGridColor(const QColor &color);
    void setGridShowMode(Types::AxisGridShowMode mode);

    virtual bool isTimeAxis() const = 0;
    // Adds the source of id; false when it is on the axis already or the axis refuses it.
    virtual bool addSource(const UniqueSourceID &id) = 0;
    // Takes ownership; false (and the source deleted) when refused.
    virtual bool insertSource(std::unique_ptr<AxisSource> source) = 0;
    virtual std::unique_ptr<AxisSource> createSource(const UniqueSourceID &id) = 0;
    virtual bool hasSource(const UniqueSourceID &id) const = 0;
    // The width of range as text; "---" when it cannot be given.
    virtual QString rangeWidthText(const Range &range) const = 0;
    // The narrowest visible range allowed.
    virtual double minimumResolution() const = 0;
    // Smallest and largest visible width: from the minimum resolution to the width at which one
    // pixel covers the whole default-scaled range; the type's width limit while the axis rect
    // was never laid out.
    virtual Range visibleRangeLimit() const;
    // Smallest and largest width of the data range.
    virtual Range rangeWidthLimit() const = 0;
    virtual bool acceptsSource(const UniqueSourceID &id) const;
    virtual bool matchesSource(const AxisSource &source) const;
    virtual bool isBinary() const = 0;

    // Editors of this axis for a dialog, initialized at once: a location editor (mode: 0 the
    // begin of the visible range, 1 its end, 2 a free location starting at initial) and a
    // range editor. A time axis makes the time editors, a data axis the data editors.
    virtual std::unique_ptr<AxisLocationEditor>
    createLocationEditor(QWidget *parent, int mode, const Types::DoubleValue &initial) = 0;
    virtual std::unique_ptr<AxisRangeEditor> createRangeEditor(QWidget *parent) = 0;

    // The source leaves the axis and goes to the caller; null when absent.
    std::unique_ptr<AxisSource> takeSource(const UniqueSourceID &id);

    // Asks the chart for range (after the width limit); true when a new range was handed over.
    // An invalid range (lower bound above the upper, or a bound that is not finite) leaves an
    // axis that shows data where it is and gives false; an axis without data shows the
    // placeholder range.
    bool setVisibleRange(const Range &range);
    // range centred within widthLimit's smallest and largest width; invalid when either is.
    static Range applyVisibleRangeLimit(const Range &range, const Range &widthLimit);

    void setSelected(bool selected);
    void setLabelHighlighted(bool highlighted);
    void updateGridVisibility();
    void updateLabel();
    void setLockGroup(const std::optional<quint32> &group);
    void setCombinedDataRange(const Range &range);
    void setTickCount(int count);
    void resetDefaultScaler();

    void setRangeZoomEnabled(bool enabled);
    bool isRangeZoomEnabled() const;
    void setRangeDragEnabled(bool enabled);
    bool isRangeDragEnabled() const;

    // The first source's (smallest id) text, raw value and coordinate of a value; an empty text
    // and invalid values without sources.
    QString firstSourceText(double value, const AxisValueTextOptions &options) const;
    Types::DoubleValue firstSourceValue(double coordinate) const;
    Types::DoubleValue firstSourceCoordinate(double raw) const;

    // The placeholder range shown while the axis has no visible range.
    static constexpr double placeholderBound = 1e249;

signals:
    void redrawRequested();
    void aboutToBeDeleted();
    void visibleRangeChanged(Zv::Plot::Axis &axis, Zv::Plot::Range range);
    void dataRangeChanged(Zv::Plot::Axis &axis, Zv::Plot::Range range);
    void visibleRangeLimitChanged(Zv::Plot::Axis &axis, Zv::Plot::Range range);
    void selectedChanged(Zv::Plot::Axis &axis, bool selected);
    void sourcesChanged(Zv::Plot::Axis &axis, Zv::Plot::SourceIDSet added,
                        Zv::Plot::SourceIDSet removed, Zv::Plot::SourceIDSet changed);
    void visibilityChanged(bool visible);
    void axisLabelChanged(Zv::Plot::Axis &axis, QString label);
    void axisColorChanged(QColor color);
    void gridColorChanged(QColor color);
    void axisNameChanged(QString name, bool isDefault);
    void gridShowModeChanged(Zv::Plot::Types::AxisGridShowMode mode);

public slots:
    void onSourceDataRangeChanged(Zv::Plot::AxisSource &source, Zv::Plot::Range range);
    void onSourceAboutToBeInvalidated(Zv::Plot::AxisSource &source);
    void onSourceRefreshRequested(Zv::Plot::AxisSource &source);
    virtual void onOptionChanged(Zv::Plot::Types::ProjectNodeID id, Zv::Plot::ProjectNode &node);

protected:
    // The insertion both axes share.
    bool insertSourceShared(std::unique_ptr<AxisSource> source);
    void setOwnTicker(const QSharedPointer<QCPAxisTicker> &ticker);
    const QSharedPointer<QCPAxisTicker> &ownTicker() const { return m_ownTicker; }
    bool detectBinary() const { return m_detectBinary; }

    virtual void onImplRangeChanged(const QCPRange &newRange, const QCPRange &oldRange);
    virtual void onImplSelectionChanged(int parts);

    void setDataRange(const Range &raw, int reason);
    void recomputeDataRange(int reason);
    // The data range after the source of id came: the raw range widened by the source's.
    void widenDataRangeBy(const UniqueSourceID &id);
    void updateVisibleBounds();
    void emitPendingChanges();
    void setRangeShown(bool shown);
    void installTicker();

    template<typename T>
    bool readOption(Types::ProjectNodeID id, T &value) const;

private:
    void connectImplRange();
    // Hands range (the placeholder when invalid) to the chart axis, whose range signal brings
    // it back through onImplRangeChanged.
    void requestImplRange(const Range &range);

    Config &m_context;
    PlotLayers *m_layers;
    Types::AxisID m_id;
    SourceType m_sourceType;
    QString m_name;
    bool m_nameIsDefault = true;
    Types::AxisDirection m_direction;
    QPointer<AxisImpl> m_impl;
    QPointer<QCPAxisRect> m_axisRect;
    std::map<UniqueSourceID, std::unique_ptr<AxisSource>> m_sources;
    SourceIDSet m_sourceIds;
    int m_selectedParts = 0;
    Range m_dataRange;
    Range m_visibleBounds;
    Range m_combinedDataRange;
    Range m_visibleRange;
    Range m_rawDataRange;
    // Whether m_rawDataRange is the union of the sources' ranges, as recomputeDataRange leaves it.
    bool m_rawRangeIsUnion = false;
    Types::AxisGridShowMode m_gridShowMode = Types::AxisGridShowMode::ShowWhenSelected;
    bool m_dataRangeChangePending = false;
    bool m_boundsChangePending = false;
    bool m_visibleRangeChangePending = false;
    bool m_rangeShown = false;
    bool m_beingDeleted = false;
    QColor m_axisColor;
    QColor m_defaultAxisColor;
    QColor m_gridColor;
    QColor m_defaultGridColor;
    QSharedPointer<QCPAxisTicker> m_ownTicker;
    std::unique_ptr<AxisScaler> m_defaultScaler;
    bool m_labelHighlighted = false;
    QFont m_labelFont;
    QFont m_selectedLabelFont;
    bool m_detectBinary = true;
    bool m_binary = false;
    std::optional<quint32> m_lockGroup;
    int m_reentrancy = 0;
    QMetaObject::Connection m_implRangeConnection;
};

} // namespace Zv::Plot
