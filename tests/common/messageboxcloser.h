#pragma once

#include <QApplication>
#include <QMessageBox>
#include <QStringList>
#include <QTimer>

namespace TestCommon {

// Answers every modal message box with OK while it lives, noting "title: text". On a display a
// program's own boxes (the first start's "will create a default configuration file", a failed
// settings import) wait for a click; offscreen most of them are only logged.
class MessageBoxCloser
{
public:
    MessageBoxCloser()
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box)
                return;
            shown << box->windowTitle() + QStringLiteral(": ") + box->text();
            box->done(QMessageBox::Ok);
        });
        m_timer.start(10);
    }

    QStringList shown;

private:
    QTimer m_timer;
};

} // namespace TestCommon
