#pragma once

#include "base/util/widgets/centereddialog.h"

class QTextEdit;

namespace Zv::Base::App {

class MainWindow;

// A read-only text window with the main window's version history.
class VersionHistoryDialog : public Util::CenteredDialog
{
    Q_OBJECT

public:
    explicit VersionHistoryDialog(MainWindow *mainWindow);

    QTextEdit *textBox() const { return m_text; }

private:
    QTextEdit *m_text;
};

} // namespace Zv::Base::App
