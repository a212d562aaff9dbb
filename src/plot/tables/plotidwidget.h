#pragma once

#include "base/util/instance.h"
#include "plot/types/id1.h"
#include "plot/types/plottableid.h"
#include "plot/types/settingenums.h"

#include <QPointer>
#include <QWidget>

#include <map>
#include <set>

class QAction;
class QMenu;
class QToolButton;

namespace Zv::Plot {

class PlottableGroupModel;

// The buttons in the plot column of a plot row: an eye that shows and hides the plot, and a
// bulb that switches its highlighting off and back on, whose menu offers the highlight types,
// the fill transparency, the line width and the plot's colour. The widget writes into no model:
// it acts on the plot (partly through the plot-group model) and follows the model's
// visibility and highlight signals for its own plot. Its buttons are transparent, so the plot's
// colour that the view paints behind the cell shows through. The menu's entries are made when
// the menu is first shown or asked for: a table holds thousands of these widgets, and few of
// their menus are ever opened.
//
// GUI thread only.
class PlotIDWidget : public QWidget, public Base::Util::InstanceOf<PlotIDWidget>
{
public:
    using HighlightStates = std::set<Types::PlottableHighlightState>;

    PlotIDWidget(PlottableGroupModel *model, Types::PlottableGroupID groupID,
                 const Types::PlottableID &plottableID, QWidget *parent = nullptr);
    ~PlotIDWidget() override;

    Types::PlottableGroupID groupId() const { return m_group; }
    const Types::PlottableID &plottableId() const { return m_plottable; }
    QToolButton *visibilityButton() const { return m_visibilityButton; }
    QToolButton *highlightButton() const { return m_highlightButton; }
    QMenu *menu() const;
    // The checkable entry of a highlight type.
    QAction *highlightAction(Types::PlottableHighlightState state) const;
    QAction *fillTransparencyAction() const;
    QAction *lineWidthAction() const;
    QAction *chooseColorAction() const;
    QAction *resetColorAction() const;
    bool shownVisibility() const { return m_shownVisibility; }
    const HighlightStates &shownHighlightStates() const { return m_shownStates; }

private:
    // Fills the menu with its entries, once.
    void fillMenu();
    void ensureMenuFilled() const;
    void showVisibility(bool visible);
    void showHighlightStates(const HighlightStates &states);
    void toggleVisibility();
    void setHighlight(Types::PlottableHighlightState state);
    // Asks for the plot's fill transparency or line width and sets it.
    void askSetting(bool fillAlpha);
    void chooseColor();
    void resetColor();

    QPointer<PlottableGroupModel> m_model;
    Types::PlottableGroupID m_group;
    Types::PlottableID m_plottable;
    QToolButton *m_visibilityButton = nullptr;
    QToolButton *m_highlightButton = nullptr;
    QMenu *m_menu = nullptr;
    bool m_shownVisibility = false;
    HighlightStates m_shownStates;
    std::map<Types::PlottableHighlightState, QAction *> m_highlightActions;
    QAction *m_fillAlphaAction = nullptr;
    QAction *m_lineWidthAction = nullptr;
    QAction *m_chooseColorAction = nullptr;
    QAction *m_resetColorAction = nullptr;
};

} // namespace Zv::Plot
