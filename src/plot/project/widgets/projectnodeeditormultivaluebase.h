#pragma once

#include "plot/project/widgets/projectnodeeditoritem.h"

#include <memory>
#include <vector>

class QPushButton;
class QVBoxLayout;

namespace Zv::Plot {

class ProjectNodeItem;
class ProjectNodeMultiValue;

// A list of values, one element editor per entry, with "add" and "del" buttons. The rows edit
// working copies: each row has an entry node of its own, owned by this editor, so neither
// "add" nor "del" touches the edited node. The node takes the whole list on Apply or OK, and
// Cancel or Discard keep its entries. GUI thread only.
class ProjectNodeEditorMultiValueBase : public ProjectNodeEditorItem
{
    Q_OBJECT

public:
    ProjectNodeEditorMultiValueBase(ProjectNodeMultiValue &node, QWidget *parent);
    ~ProjectNodeEditorMultiValueBase() override;

    QVariant value() const override;
    bool setValue(const QVariant &value) override;
    void applyReadOnly(bool readOnly) override;
    int rowMinimumHeight() const override { return 132; }
    int pageStretch() const override { return 1; }
    Qt::Alignment labelAlignment() const override { return Qt::AlignTop; }
    std::pair<int, int> overrideTextWidths() const override { return {28, 80}; }
    bool breakOverrideTextAtColon() const override { return true; }

    int rowCount() const { return static_cast<int>(m_rows.size()); }
    ProjectNodeEditor *rowAt(int index) const;
    QPushButton *addButton() const { return m_addButton; }
    QPushButton *delButton() const { return m_delButton; }

    // The editor of row index, made for the working entry node at that index; null when there
    // is no such entry or it is of another kind.
    virtual ProjectNodeEditor *createElementEditor(int index, const QVariant &value,
                                                   QWidget *parent)
            = 0;

public slots:
    void onOptionItemWidgetValueChanged(Zv::Plot::ProjectNodeEditor &editor, QVariant value,
                                        bool changedFromUI);
    void onAddPressed();
    void onDelPressed();

protected:
    int workingElementCount() const { return static_cast<int>(m_workingElements.size()); }
    ProjectNodeItem *workingElementAt(int index) const;

private:
    void addElementRow(int index, const QVariant &value);
    void removeAllRows();

    ProjectNodeMultiValue &m_multiValueNode;
    QVBoxLayout *m_rowsLayout = nullptr;
    std::vector<ProjectNodeEditor *> m_rows;
    std::vector<std::unique_ptr<ProjectNodeItem>> m_workingElements;
    QPushButton *m_addButton = nullptr;
    QPushButton *m_delButton = nullptr;
};

} // namespace Zv::Plot
