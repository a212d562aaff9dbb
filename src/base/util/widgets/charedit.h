#pragma once

#include "base/util/instance.h"

#include <QLineEdit>
#include <QString>

class QRegExpValidator;

namespace Zv::Base::Util {

// Edits one printable Latin-1 character in its quoted form ("'a'",
// "'<tab>'", "'<space>'"). While focused the part between the apostrophes
// is selected, so typing a character replaces it.
class CharEdit : public QLineEdit, public InstanceOf<CharEdit>
{
    Q_OBJECT

public:
    explicit CharEdit(QWidget *parent = nullptr, bool tabAllowed = false);

    bool isTabAllowed() const { return m_tabAllowed; }
    // Whether text is a quoted form this edit accepts.
    bool isAcceptable(const QString &text) const;

signals:
    void textChangedAndAcceptable(const QString &text);

private slots:
    void onTextChanged(const QString &text);
    void onSelectionChanged();

protected:
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void selectInnerPart();
    void restoreText(const QString &text);

    bool m_tabAllowed;
    QRegExpValidator *m_quotedValidator;
    QString m_lastAcceptedText;
};

} // namespace Zv::Base::Util
