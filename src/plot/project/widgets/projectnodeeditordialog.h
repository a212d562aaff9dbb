#pragma once

#include "base/util/widgets/centereddialog.h"
#include "base/util/instance.h"

class QDialogButtonBox;
class QPushButton;
class QVBoxLayout;

namespace Zv::Plot {

class ProjectNode;
class ProjectNodeEditor;

// Edits a node and everything below it: the whole settings, one category or a single value.
// Nothing reaches the nodes before OK or Apply; Cancel, Discard and closing the window throw
// the edits away. Every close ends with the restart question when a change that requires a
// restart is pending. GUI thread only.
class ProjectNodeEditorDialog : public Base::Util::CenteredDialog,
                                public Base::Util::InstanceOf<ProjectNodeEditorDialog>
{
    Q_OBJECT

public:
    ProjectNodeEditorDialog(ProjectNode &node, bool asRow, QWidget *parent);
    ~ProjectNodeEditorDialog() override;

    ProjectNodeEditor *editor() const { return m_editor; }
    QDialogButtonBox *buttonBox() const { return m_buttonBox; }
    QPushButton *discardButton() const { return m_discardButton; }
    QPushButton *resetButton() const { return m_resetButton; }
    QPushButton *exportButton() const { return m_exportButton; }
    bool isSingleValue() const { return m_singleValue; }

    void accept() override;
    void reject() override;

public slots:
    virtual void onAccepted();
    virtual void onRejected();
    void onCancelClicked();
    void onAcceptClicked();
    void onApplyClicked();
    void onDiscardClicked();
    void onRestoreAllToDefaultsClicked();
    void setModified(bool modified);
    void onExportClicked();

protected:
    void showEvent(QShowEvent *event) override;

private:
    ProjectNode &m_node;
    QVBoxLayout *m_layout = nullptr;
    ProjectNodeEditor *m_editor = nullptr;
    QDialogButtonBox *m_buttonBox = nullptr;
    QPushButton *m_discardButton = nullptr;
    QPushButton *m_resetButton = nullptr;
    QPushButton *m_exportButton = nullptr;
    bool m_modified = false;
    bool m_singleValue = false;
    QString m_resetText;
    QString m_resetQuestion;
};

} // namespace Zv::Plot
