#pragma once

#include "base/util/instance.h"

#include <QPointer>
#include <QStyledItemDelegate>

namespace Zv::Plot {

class MarkerModel;
class PlottableGroupModel;

// The delegate of the plot column of the marker table and of the plot-group tree: it makes a
// PlotIDWidget for each plot row, which the tables keep open as persistent editors. In the
// marker table (MarkerTableMode) a row's plot comes from the marker model; in the plot-group
// tree (GroupTreeMode) from the row's plot node. Other rows get no widget. Painting is the
// styled delegate's: the plot's colour that the model gives as background shows behind the
// widget. Nothing is written back into a model.
//
// GUI thread only.
class PlotIDDelegate : public QStyledItemDelegate, public Base::Util::InstanceOf<PlotIDDelegate>
{
    Q_OBJECT

public:
    static constexpr int MarkerTableMode = 0;
    static constexpr int GroupTreeMode = 1;

    // rowModel: the marker model in MarkerTableMode, none in GroupTreeMode. Neither model is
    // owned.
    PlotIDDelegate(int mode, PlottableGroupModel *model, MarkerModel *rowModel,
                   QObject *parent = nullptr);
    ~PlotIDDelegate() override;

    int mode() const { return m_mode; }

    // The widget of the row's plot; null for a row without one.
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;

private:
    int m_mode = GroupTreeMode;
    QPointer<PlottableGroupModel> m_model;
    QPointer<MarkerModel> m_rowModel;
};

} // namespace Zv::Plot
