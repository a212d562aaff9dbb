#pragma once

#include "base/util/instance.h"
#include "plot/tables/axismodel.h"
#include "plot/types/axisdirection.h"
#include "plot/types/axisgridshowmode.h"
#include "plot/types/id1.h"

#include <QPointer>
#include <QWidget>

#include <map>

class QAction;
class QMenu;
class QModelIndex;
class QToolButton;

namespace Zv::Plot {

class AxisIDAxisColorWidget;

// The strip of buttons in column 1 of an axis row: show or hide the axis, a menu with the grid
// show modes, the colour commands and the rename command, and the axis and grid colour
// buttons. It acts on its own axis through the plot and never writes into the model; it shows
// the axis' state again whenever the model reports a change of the axis' row.
//
// GUI thread only.
class AxisIDWidget : public QWidget, public Base::Util::InstanceOf<AxisIDWidget>
{
    Q_OBJECT

public:
    AxisIDWidget(AxisModel *model, Types::AxisDirection direction, Types::AxisID id,
                 QWidget *parent = nullptr);
    ~AxisIDWidget() override;

    Types::AxisDirection direction() const { return m_direction; }
    Types::AxisID axisId() const { return m_id; }
    bool shownVisibility() const { return m_shownVisibility; }
    AxisIDAxisColorWidget *axisColorButton() const { return m_axisColor; }
    AxisIDAxisColorWidget *gridColorButton() const { return m_gridColor; }
    QToolButton *visibilityButton() const { return m_visibility; }
    QToolButton *menuButton() const { return m_menuButton; }
    QMenu *menu() const { return m_menu; }
    QAction *gridModeAction(Types::AxisGridShowMode mode) const;

    void showVisibility(bool visible);
    void showGridShowMode(Types::AxisGridShowMode mode);

public slots:
    void onAxisModelDataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight);
    void onVisibilityClicked();
    void onSetColorClicked();
    void onResetColorClicked();
    void onSetGridColorClicked();
    void onResetGridColorClicked();
    void onGridShowModeClicked(Zv::Plot::Types::AxisGridShowMode mode);
    void onSetNameClicked();

private:
    QAction *addMenuEntry(const QString &text, const QString &statusTip);
    void chooseColor(bool axisColor, bool reset);

    QPointer<AxisModel> m_model;
    Types::AxisDirection m_direction;
    Types::AxisID m_id;
    AxisIDAxisColorWidget *m_axisColor = nullptr;
    AxisIDAxisColorWidget *m_gridColor = nullptr;
    QToolButton *m_visibility = nullptr;
    QToolButton *m_menuButton = nullptr;
    bool m_shownVisibility = false;
    QMenu *m_menu = nullptr;
    std::map<Types::AxisGridShowMode, QAction *> m_gridModeActions;
};

} // namespace Zv::Plot
