#pragma once

#include "plot/project/widgets/projectnodeeditoritem.h"

#include <QColor>

class QLineEdit;
class QPushButton;

namespace Zv::Plot {

class ProjectNodeColor;

// A colour as text (the node's text form) with an "edit" button that opens a colour dialog;
// the button shows the colour. Colours pointed at in the dialog are shown and reported at once;
// cancelling the dialog puts back the colour it opened with.
class ProjectNodeEditorColor : public ProjectNodeEditorItem
{
    Q_OBJECT

public:
    ProjectNodeEditorColor(ProjectNodeColor &node, QWidget *parent);

    QLineEdit *lineEdit() const { return m_lineEdit; }
    QPushButton *button() const { return m_button; }
    QVariant value() const override;
    bool setValue(const QVariant &value) override;
    void applyReadOnly(bool readOnly) override;

public slots:
    void onLineEditValueChanged(QString text);
    void onLineEditEditingFinished();
    void onButtonPressed();
    void onDialogColorSelected(QColor color);
    void onDialogColorChanged(QColor color);

private:
    void setButtonColor(const QColor &color);

    ProjectNodeColor &m_colorNode;
    QLineEdit *m_lineEdit;
    QPushButton *m_button;
    QColor m_colorBeforeDialog;
};

} // namespace Zv::Plot
