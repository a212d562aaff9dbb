/*
 * Shows a list value as a column of row editors inside a scroll area, with two buttons that append
 * a row or drop the last one. Two vectors run in parallel: the rows, and the working entry nodes
 * that those rows edit, so an index means the same entry in both. Loading a list rebuilds the
 * rows, while an edit in a row or a button press collects the values of the rows again and reports
 * the complete list upwards. An entry has to exist before its row is created and has to outlive
 * it.
 */
#include "plot/project/widgets/projectnodeeditormultivaluebase.h"

#include "plot/project/projectnodemultivalue.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace Zv::Plot {

ProjectNodeEditorMultiValueBase::ProjectNodeEditorMultiValueBase(ProjectNodeMultiValue &node,
                                                                 QWidget *parent)
    : ProjectNodeEditorItem(node, parent)
    , m_multiValueNode(node)
{
    setFrameStyle(QFrame::Box | QFrame::Sunken);
    auto *scrollArea = new QScrollArea(this);
    scrollArea->setWidgetResizable(true);
    scrollArea->setFrameShape(QFrame::NoFrame);
    scrollArea->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    // The bar keeps its place even when nothing needs scrolling, so the width left for the rows
    // does not jump as rows come and go.
    scrollArea->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    scrollArea->setMinimumWidth(128);
    auto *groupBox = new QGroupBox(QStringLiteral("Multi-Value"), scrollArea);
    groupBox->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);

    auto *buttonBar = new QWidget(this);
    buttonBar->setContentsMargins(0, 0, 0, 0);
    auto *buttonLayout = new QHBoxLayout(buttonBar);
    m_addButton = new QPushButton(QStringLiteral("add"), buttonBar);
    m_delButton = new QPushButton(QStringLiteral("del"), buttonBar);
    connect(m_addButton, &QPushButton::clicked, this, &ProjectNodeEditorMultiValueBase::onAddPressed);
    connect(m_delButton, &QPushButton::clicked, this, &ProjectNodeEditorMultiValueBase::onDelPressed);
    // Height of the text plus 9 pixels: a text 13 pixels high gives buttons at least 22 high. The
    // "add" text sets the height for both buttons, which keeps them level.
    const int buttonHeight =
            m_addButton->fontMetrics().boundingRect(m_addButton->text()).height() + 9;
    for (QPushButton *button : {m_addButton, m_delButton}) {
        button->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
        button->setMinimumHeight(buttonHeight);
        button->setFixedWidth(button->fontMetrics().horizontalAdvance(button->text()) + 16);
        buttonLayout->addWidget(button);
    }

    auto *layout = new QVBoxLayout;
    // The style's left and right margins stay; top and bottom become 0.
    const QMargins margins = layout->contentsMargins();
    layout->setContentsMargins(margins.left(), 0, margins.right(), 0);
    layout->setSpacing(0);
    layout->addWidget(scrollArea);
    layout->addWidget(buttonBar);
    setLayout(layout);

    m_rowsLayout = new QVBoxLayout;
    // Ties the minimum and maximum size of the group box to its rows, so that it follows them as
    // they are added and deleted.
    m_rowsLayout->setSizeConstraint(QLayout::SetMinAndMaxSize);
    // This spacer stays the last item of the layout and takes the spare height, which keeps the
    // rows packed at the top.
    m_rowsLayout->addSpacerItem(
            new QSpacerItem(1, 0, QSizePolicy::Preferred, QSizePolicy::Expanding));
    groupBox->setLayout(m_rowsLayout);
    scrollArea->setWidget(groupBox);
}

// Without this call the rows, being child widgets, would be deleted only by the QWidget base
// destructor, which runs after the member vectors are gone.
ProjectNodeEditorMultiValueBase::~ProjectNodeEditorMultiValueBase()
{
    // Rows go before the working entries they edit.
    removeAllRows();
}

ProjectNodeEditor *ProjectNodeEditorMultiValueBase::rowAt(int index) const
{
    if (index < 0 || index >= rowCount())
        return nullptr;
    return m_rows[static_cast<std::size_t>(index)];
}

ProjectNodeItem *ProjectNodeEditorMultiValueBase::workingElementAt(int index) const
{
    if (index < 0 || index >= workingElementCount())
        return nullptr;
    return m_workingElements[static_cast<std::size_t>(index)].get();
}

QVariant ProjectNodeEditorMultiValueBase::value() const
{
    // Row order is list order. With no rows the result is a valid variant holding an empty list,
    // not an invalid variant.
    QVariantList values;
    for (const ProjectNodeEditor *row : m_rows)
        values.append(row->value());
    return QVariant(values);
}

bool ProjectNodeEditorMultiValueBase::setValue(const QVariant &value)
{
    // A refused value leaves the current rows as they are.
    if (!value.isValid() || !value.canConvert<QVariantList>())
        return false;
    const QVariantList values = value.toList();
    // An equal list keeps the existing row widgets and reports nothing. Going from [a, b] to [a,
    // c] replaces both rows, not just the second.
    if (this->value().toList() != values) {
        removeAllRows();
        for (int i = 0; i < values.size(); ++i)
            addElementRow(i, values.at(i));
        // Reported like any widget change: the node's own value while loading, a user's
        // change otherwise (for example a reset to the default).
        onWidgetValueChanged(QVariant(values));
    }
    return true;
}

void ProjectNodeEditorMultiValueBase::applyReadOnly(bool)
{
    for (ProjectNodeEditor *row : m_rows)
        row->updateReadOnly();
}

void ProjectNodeEditorMultiValueBase::addElementRow(int index, const QVariant &value)
{
    // The entry goes in first because createElementEditor() looks it up by index: with two
    // entries, index 2 becomes valid only once this push raises the count to three.
    m_workingElements.push_back(m_multiValueNode.createElementNode(value));
    ProjectNodeEditor *editor = createElementEditor(index, value, this);
    if (!editor)
        return;
    editor->setMinimumHeight(editor->rowMinimumHeight());
    // Connected after the editor has received its starting value, so filling a new row does not
    // report a change of the list.
    connect(editor, &ProjectNodeEditor::valueChanged, this,
            [this, editor](const QVariant &newValue, bool changedFromUI) {
                onOptionItemWidgetValueChanged(*editor, newValue, changedFromUI);
            });
    m_rows.push_back(editor);
    // Inserting at the row's index keeps it above the spacer: with two rows the spacer sits at
    // index 2, and the new third row pushes it to 3.
    m_rowsLayout->insertWidget(index, editor);
}

void ProjectNodeEditorMultiValueBase::removeAllRows()
{
    // Deleting a widget also removes it from its layout and its parent, so only the spacer is left
    // behind.
    for (ProjectNodeEditor *row : m_rows)
        delete row;
    m_rows.clear();
    m_workingElements.clear();
}

void ProjectNodeEditorMultiValueBase::onOptionItemWidgetValueChanged(ProjectNodeEditor &,
                                                                     QVariant,
                                                                     bool changedFromUI)
{
    // Which row changed does not matter, since the list is collected anew: changing b to c in [a,
    // b] reports [a, c]. The flag is passed on, so a change made by code is not taken for a
    // user's.
    reportValue(value(), changedFromUI);
}

void ProjectNodeEditorMultiValueBase::onAddPressed()
{
    addElementRow(rowCount(), m_multiValueNode.elementDefault());
    reportValue(value(), true);
}

void ProjectNodeEditorMultiValueBase::onDelPressed()
{
    if (!m_rows.empty()) {
        // The row is deleted before the entry it edits, as in removeAllRows().
        delete m_rows.back();
        m_rows.pop_back();
        m_workingElements.pop_back();
    }
    reportValue(value(), true);
}

} // namespace Zv::Plot

#include "moc_projectnodeeditormultivaluebase.cpp"
