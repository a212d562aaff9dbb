#pragma once

#include <QPointer>
#include <QRegExp>
#include <QWidget>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QToolButton;

namespace Zv::Plot {

class SortFilterProxyModel;
class TagTable;

// The filter bar under a tag table: a pattern field, the column it looks at, an on/off switch
// and a button that asks for the filter dialog. The user's edits go to the filter model (a
// typed pattern switches the filter on exactly when it is not empty); the model's changes come
// back through the three slots. Without a filter model its fields and buttons are disabled.
// GUI thread only.
class TagTableFilterWidget : public QWidget
{
    Q_OBJECT

public:
    explicit TagTableFilterWidget(TagTable *table, QWidget *parent = nullptr);
    ~TagTableFilterWidget() override;

    // Detaches from the previous model, enables the fields only with a model, fills the column
    // selector with "All Columns" and the model's column headers and shows the model's key
    // column, pattern and enabled state.
    void fillColumnCombo(SortFilterProxyModel *model);

    QLineEdit *patternEdit() const { return m_pattern; }
    QComboBox *columnCombo() const { return m_column; }
    QCheckBox *enabledBox() const { return m_enabled; }
    QToolButton *editButton() const { return m_edit; }

signals:
    void focusChanged(bool focused);
    void editFilterRequest();

public slots:
    void setFilterRegExp(QRegExp expression);
    void setFilterKeyColumn(int column);
    void setFilterEnabled(bool enabled);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void applyFilter(bool enabled);

    QPointer<SortFilterProxyModel> m_model;
    QLineEdit *m_pattern = nullptr;
    QComboBox *m_column = nullptr;
    QCheckBox *m_enabled = nullptr;
    QToolButton *m_edit = nullptr;
    bool m_hasFocus = false;
};

} // namespace Zv::Plot
