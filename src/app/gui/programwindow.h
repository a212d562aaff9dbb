#pragma once

#include "base/app/widgets/mainwindow.h"

// The framework window with the program's own information (name, version, history, logo,
// credits), which Curvalo shows until its full main window takes over.
class ProgramWindow : public Zv::Base::App::MainWindow
{
public:
    using MainWindow::MainWindow;

    QString applicationName() const override;
    QString fullApplicationName() const override;
    QPixmap aboutLogo(int position) const override;
    QString floatingPointDescription() const override;
    void readVersionInfo(Zv::Base::App::VersionInfo &info) const override;
    QString versionHistoryText() const override;
    // The framework's credits and the plotting library.
    std::vector<std::unique_ptr<Zv::Base::App::LicenseItem>> thirdPartyLicenseItems() const override;
};
