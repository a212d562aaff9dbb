#pragma once

#include "base/util/instance.h"

#include <QDateTimeEdit>

class QLineEdit;

namespace Zv::Base::Util {

// A date-time edit, "yyyy-MM-dd hh:mm:ss.zzz" in local time, in which a whole date and time can
// be typed. QDateTimeEdit edits one section at a time: a text typed across its sections lands in
// the wrong ones. Here the keys that change the text edit it as a whole, while the value stays
// as it was: the user is typing. A typed value is taken once it is whole (every field at full
// width and a valid local date-time): when its last digit was typed at the end of the text, or
// when the typing ends (Enter, leaving the field, a step with the arrows or the wheel, the
// calendar). Typing that ends on a text that is not whole keeps the value and shows it again.
// A ':' before the milliseconds, as older versions showed them, is read as well.
//
// Typed characters that would make the text longer than the full form replace those after the
// cursor, so Home and digits type over the shown value; a key that would make a text no
// date-time can become is refused. The text is the user's while isTyping holds: whoever shows
// values in the edit waits for typingFinished, after which the edit shows its value again.
//
// Arrows, wheel, sections and calendar popup are QDateTimeEdit's. GUI thread only.
class TypedDateTimeEdit : public QDateTimeEdit, public InstanceOf<TypedDateTimeEdit>
{
    Q_OBJECT

public:
    // What a text gives: nothing a date-time can become (Invalid), a part of one, or a whole one.
    enum class TextState { Invalid, Partial, Whole };

    explicit TypedDateTimeEdit(QWidget *parent = nullptr);
    ~TypedDateTimeEdit() override;

    // Reads a text of the form "yyyy-MM-dd hh:mm:ss.zzz" (or ":zzz"); a whole text also gives its
    // local date-time.
    static TextState readText(const QString &text, QDateTime *dateTime = nullptr);
    static constexpr int wholeLength = 23;

    // Whether the text shown is the user's typing rather than the value.
    bool isTyping() const { return m_typing; }
    // Ends the typing: a whole text (after fixup) becomes the value, then the value is shown.
    void finishTyping();

    QValidator::State validate(QString &input, int &pos) const override;
    void fixup(QString &input) const override;

signals:
    void typingFinished();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    bool focusNextPrevChild(bool next) override;
    void focusOutEvent(QFocusEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
#if QT_CONFIG(wheelevent)
    void wheelEvent(QWheelEvent *event) override;
#endif

private:
    // Replaces the selection (or inserts at the cursor) with typed; false when refused.
    bool typeText(const QString &typed);
    // Removes the selection, or the character before (backward) or after the cursor.
    bool eraseText(bool backward);
    // Shows text and cursor as the user's typing and takes a whole value typed up to its end.
    bool showTyped(const QString &text, int cursor);
    // Ends the typing without taking the text.
    void dropTyping();
    // The section whose field holds the text position.
    Section sectionAt(int position) const;

    bool m_typing = false;
};

} // namespace Zv::Base::Util
