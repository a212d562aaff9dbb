#pragma once

#include "base/util/widgets/centereddialog.h"
#include "base/util/instance.h"

class QPixmap;

namespace Zv::Base::App {

class MainWindow;
class VersionInfo;

// The base of the About box: builds the header panel (logos, name and program path, version
// with pointer width and floating-point model, copyright, homepage link, build information).
// Everything that names the product is asked of the main window.
class AbstractAboutDialog : public Util::CenteredDialog, public Util::InstanceOf<AbstractAboutDialog>
{
    Q_OBJECT

public:
    explicit AbstractAboutDialog(MainWindow *mainWindow);

    // The maker's homepage shown in the header (a fixed address of the panel).
    static const char *const headerHomepage;

    virtual QWidget *createHeaderWidget();
    virtual QString buildDateTime() const;
    virtual QString buildDate() const;
    virtual QString buildTime() const;
    virtual QString applicationName() const;
    virtual QString fullApplicationName() const;
    virtual QString programPath() const;
    virtual QPixmap logo(int position) const;
    virtual QString versionLine() const;
    virtual QString versionNumber() const;
    virtual QString architectureText() const;
    virtual QString pointerBits() const;
    virtual QString floatingPointDescription() const;
    virtual QString buildType() const;
    virtual QString copyrightText() const;
    virtual QString copyrightYear() const;
    virtual QString companyName() const;
    virtual QString homepage() const;
    virtual void readVersionInfo(VersionInfo &info) const;
    virtual QString fullVersionText() const;
    virtual QString commitHash() const;

protected:
    MainWindow *mainWindow() const { return m_mainWindow; }

private:
    MainWindow *m_mainWindow;
};

} // namespace Zv::Base::App
