/*
 * Shows the main window's version history, read once in the constructor, in a single text box that
 * fills the dialog.
 */
#include "base/app/widgets/versionhistorydialog.h"

#include "base/app/widgets/mainwindow.h"

#include <QFontDatabase>
#include <QTextEdit>
#include <QVBoxLayout>

namespace Zv::Base::App {

VersionHistoryDialog::VersionHistoryDialog(MainWindow *mainWindow)
    : CenteredDialog(mainWindow)
    , m_text(new QTextEdit(this))
{
    m_text->setReadOnly(true);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_text);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    setWindowTitle(tr("%1 Version History").arg(mainWindow ? mainWindow->applicationName() : QString()));
    // setText guesses between plain and rich text, so a history with HTML tags is rendered;
    // without a main window the box stays empty.
    m_text->setText(mainWindow ? mainWindow->versionHistoryText() : QString());
    m_text->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    resize(800, 600);
}

} // namespace Zv::Base::App

#include "moc_versionhistorydialog.cpp"
