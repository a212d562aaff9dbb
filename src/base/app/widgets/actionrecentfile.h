#pragma once

#include "base/app/recentfileinfo.h"
#include "base/app/widgets/actionmainwindow.h"

namespace Zv::Base::App {

// One entry of a recent-files menu: shows its position, time of use, file name and folder,
// is enabled only while the file exists and says why not. Re-opening is left to derived
// actions.
class ActionRecentFile : public ActionMainWindow
{
    Q_OBJECT

public:
    // The identifier of the entry at position of recent-files menu menuIndex; -1 outside the
    // range the program reserves for them.
    static int actionId(int menuIndex, int position);

    ActionRecentFile(int menuIndex, int position, const RecentFileInfo &info, MainWindow *mainWindow);

    int menuIndex() const { return m_menuIndex; }
    int position() const { return m_position; }
    void setPosition(int position) { m_position = position; }
    QString path() const { return m_path; }
    void setPath(const QString &path) { m_path = path; }
    QDateTime time() const { return m_time; }
    void setTime(const QDateTime &time) { m_time = time; }

    QString text() const override;
    QString description() const override;
    bool checkEnabled() override;
    QString determineEnableOrDisabledReason(bool enabled) override;
    void onMenuAboutToShow() override;

    virtual void refresh();
    // The word for the kind of file in the status text. Base: "file".
    virtual QString fileKind() const;

private:
    bool hasValidReference() const;

    int m_menuIndex;
    int m_position;
    QString m_path;
    QDateTime m_time;
};

} // namespace Zv::Base::App
