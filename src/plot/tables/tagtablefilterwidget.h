#pragma once

#include "base/util/instance.h"
#include "plot/tables/tagfiltermodel.h"

#include <QMetaObject>
#include <QRegExp>
#include <QWidget>

#include <vector>

class QLineEdit;
class QToolButton;

namespace Zv::Plot {

class SortFilterProxyModel;
class TagTable;

// The filter bar under the tag table: an on/off button, the pattern field and a button that
// asks for the filter dialog. What the user does goes through the bar's filter model to the
// table's setTagFilter: typing switches the filter on exactly while the field is not empty,
// the button switches it on and off and keeps the pattern. The proxy's filter comes back
// through the three set slots and is only shown: showing it never sets the table's filter, so
// a pattern set elsewhere (a project, the dialog) never switches a filter on that is off. The
// column is the proxy's; only the dialog changes it. Detached (no proxy), the bar is disabled
// and empty.
//
// Threading: GUI thread only.
class TagTableFilterWidget : public QWidget, public Base::Util::InstanceOf<TagTableFilterWidget>
{
    Q_OBJECT

public:
    explicit TagTableFilterWidget(TagTable *table, QWidget *parent = nullptr);
    ~TagTableFilterWidget() override;

    // Attaches the bar to the proxy and shows its filter, or detaches it with none.
    void fillColumnCombo(SortFilterProxyModel *proxy);

    const TagFilterModel &filterModel() const { return m_filter; }
    QToolButton *enableButton() const { return m_enable; }
    QLineEdit *patternEdit() const { return m_pattern; }
    QToolButton *editButton() const { return m_edit; }

signals:
    void focusChanged(bool focused);
    void editFilterRequest();

public slots:
    void setFilterRegExp(QRegExp expression);
    void setFilterKeyColumn(int column);
    void setFilterEnabled(bool enabled);
    void onGUIPatternChanged(const QString &text);
    void onGUIFilterEnabledChanged(bool checked);
    void updateFilter();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void attach();
    void detach();

    TagTable *m_table;
    TagFilterModel m_filter;
    QToolButton *m_enable = nullptr;
    QLineEdit *m_pattern = nullptr;
    QToolButton *m_edit = nullptr;
    std::vector<QMetaObject::Connection> m_attached;
    // Set while the bar shows the proxy's filter: the model's changes are then no user's.
    bool m_showing = false;
};

} // namespace Zv::Plot
