#pragma once

#include <QWidget>

class QLabel;

namespace Zv::Plot {

// The project in the status bar: the project file's name ("<no project>" in italics without
// one) and an icon for its modification state; both carry the path and the state as tool tip.
// A project opened in part says so after its name, and its tool tip says what is open.
class ProjectWidget : public QWidget
{
    Q_OBJECT

public:
    explicit ProjectWidget(QWidget *parent);
    ~ProjectWidget() override;

    void setProjectName(const QString &path);
    void setModified(bool modified);
    // What of a project opened in part is open; empty for a project opened whole.
    void setPartNote(const QString &note);

    bool isModified() const { return m_modified; }
    QString projectPath() const { return m_path; }
    QLabel *iconLabel() const { return m_icon; }
    QLabel *nameLabel() const { return m_name; }

private:
    void updateName();
    void updateToolTips();

    bool m_modified = false;
    QString m_path;
    QString m_partNote;
    QLabel *m_icon = nullptr;
    QLabel *m_name = nullptr;
};

} // namespace Zv::Plot
