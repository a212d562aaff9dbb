#pragma once

#include "base/util/instance.h"
#include "base/util/widgets/centereddialog.h"
#include "plot/types/dataviewid.h"

#include <map>
#include <utility>

class QDialogButtonBox;
class QLineEdit;
class QTabWidget;

namespace Zv::Plot {

class MainWindow;
class ProjectNode;
class RichTextEditorControlWidget;
class RichTextEditorWidget;

// "Edit Project Info": the project's logo path, title and description and the title and
// description of every open data view, as rich text in editors that share one formatting row.
// Reads the project nodes when built and writes them only on Ok; Restore Defaults fills the
// fields from the default project information settings (written only on Ok). GUI thread only.
class ProjectInfoDialog : public Base::Util::CenteredDialog,
                          public Base::Util::InstanceOf<ProjectInfoDialog>
{
    Q_OBJECT

public:
    explicit ProjectInfoDialog(MainWindow *mainWindow);
    ~ProjectInfoDialog() override;

    QLineEdit *logoEdit() const { return m_logo; }
    RichTextEditorWidget *projectTitleEditor() const { return m_projectTitle; }
    RichTextEditorWidget *projectDescriptionEditor() const { return m_projectDescription; }
    QTabWidget *dataViewTabs() const { return m_tabs; }
    QDialogButtonBox *buttonBox() const { return m_buttons; }
    // The title and description editors of a data view; nulls when it has none.
    std::pair<RichTextEditorWidget *, RichTextEditorWidget *>
    dataViewEditors(Types::DataViewID id) const;

public slots:
    void accept() override;
    void reject() override;
    void onRestoreDefaultsClicked();
    void onEditDefaultsClicked();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void loadValues();
    ProjectNode *projectRoot() const;
    ProjectNode *dataViewElement(Types::DataViewID id) const;

    MainWindow *m_mainWindow;
    QDialogButtonBox *m_buttons = nullptr;
    QLineEdit *m_logo = nullptr;
    RichTextEditorWidget *m_projectTitle = nullptr;
    RichTextEditorWidget *m_projectDescription = nullptr;
    QTabWidget *m_tabs = nullptr;
    std::map<Types::DataViewID, std::pair<RichTextEditorWidget *, RichTextEditorWidget *>>
            m_dataViewEditors;
};

} // namespace Zv::Plot
