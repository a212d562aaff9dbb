/*
 * Declares a page widget that shows values of one ProjectNode as a list of rows and offers load
 * and apply for the page as a whole. Pages link to one another through a parent page and a list of
 * child pages, apart from the QWidget parent given to the constructor. The modified state arrives
 * through slots and leaves through modifiedChanged().
 */
#pragma once

#include "base/util/instance.h"

#include <QWidget>

#include <list>
#include <set>

class QPushButton;

namespace Zv::Plot {

class ProjectNode;
class ProjectNodeEditorItemRow;
class ProjectNodeEditorPageGroupBox;
class ProjectNodeEditorPageScrollArea;
class ProjectSubModel;

// One category of the category editor: a row per shown value of the category's group, with a
// reset-to-defaults button and, for the global configuration, an export button. The page is
// modified while any of its rows is. GUI thread only.
class ProjectNodeEditorGroupPage : public QWidget,
                                   public Base::Util::InstanceOf<ProjectNodeEditorGroupPage>
{
    Q_OBJECT

public:
    ProjectNodeEditorGroupPage(ProjectSubModel &subModel, ProjectNode &node,
                               ProjectNodeEditorGroupPage *parentPage, int index, QWidget *parent);
    ~ProjectNodeEditorGroupPage() override;

    ProjectNode &node() const { return m_node; }
    ProjectNodeEditorGroupPage *parentPage() const { return m_parentPage; }
    const std::list<ProjectNodeEditorGroupPage *> &childPages() const { return m_childPages; }
    const std::list<ProjectNodeEditorItemRow *> &rows() const { return m_rows; }
    int rowCount() const { return m_rowCount; }
    bool isModified() const { return m_modified; }
    QString title() const;
    // Null until the button has been created, so check the result before use; the same holds for
    // exportButton().
    QPushButton *resetButton() const { return m_resetButton; }
    QPushButton *exportButton() const { return m_exportButton; }

    bool load(bool useDefault, bool force, bool recursive);
    bool apply(bool force);
    void refreshReadOnly(bool recursive);
    void disableResetButtons(bool readOnly);

signals:
    void modifiedChanged(bool modified);
    void sizeAdjusted();

public slots:
    // Hides QWidget::adjustSize(), which is not virtual: a call through a QWidget pointer runs
    // Qt's version instead.
    void adjustSize();
    void onRestorePageToDefaultsClicked();
    void onExportCategoryClicked();
    void onModifiedChanged(bool modified);
    void setModified(bool modified);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void addRows(QLayout &layout);

    // Held by reference, like the node: both must outlive the page.
    ProjectSubModel &m_subModel;
    ProjectNode &m_node;
    ProjectNodeEditorGroupPage *m_parentPage;
    std::list<ProjectNodeEditorGroupPage *> m_childPages;
    int m_index;
    std::list<ProjectNodeEditorItemRow *> m_rows;
    int m_rowCount = 0;
    bool m_modified = false;
    // A set, so an object that reports itself modified twice is still held once and a single
    // removal clears it.
    std::set<QObject *> m_modifiedRows;
    ProjectNodeEditorPageScrollArea *m_scrollArea = nullptr;
    ProjectNodeEditorPageGroupBox *m_groupBox = nullptr;
    QPushButton *m_resetButton = nullptr;
    QPushButton *m_exportButton = nullptr;
};

} // namespace Zv::Plot
