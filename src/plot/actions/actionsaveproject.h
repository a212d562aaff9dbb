#pragma once

#include "plot/actions/actionmainwindow.h"

namespace Zv::Plot {

// "&Save Project" (5164) and "&Save Project As..." (5165): save the project through the main
// window, which asks for a file when saving as or when the project has none. The plain save is
// enabled while the project is modified or has never been saved ("Project not modified"
// otherwise). GUI thread only.
class ActionSaveProject : public ActionMainWindow
{
    Q_OBJECT

public:
    static constexpr int saveId = 5164;
    static constexpr int saveAsId = 5165;

    ActionSaveProject(bool saveAs, MainWindow *window);

    bool isSaveAs() const { return m_saveAs; }
    bool isProjectModified() const { return m_projectModified; }

    QString text() const override;
    QString description() const override;
    QKeySequence defaultShortcut() const override;
    QIcon icon() const override;
    bool checkEnabled() override;
    QString determineEnableOrDisabledReason(bool enabled) override;

public slots:
    void onProjectModifiedChanged(bool modified);
    void onProjectFilenameChanged(QString fileName);

protected:
    void onTriggered() override;

private:
    bool m_saveAs;
    bool m_projectModified = false;
};

} // namespace Zv::Plot
