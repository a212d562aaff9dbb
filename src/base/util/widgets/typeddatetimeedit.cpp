/*
 * Lets a date-time be typed as one text on top of QDateTimeEdit. Key presses go through typeText
 * or eraseText to showTyped, which has readText judge the new text and sets m_typing. While that
 * flag holds, validate leaves the text alone and the line edit's signals are blocked around
 * changes, so the base class doesn't reinterpret a half-typed text. Typing ends in dropTyping,
 * directly or through finishTyping, which clears the flag, shows the value again and emits
 * typingFinished. Handlers that pass control to the base class for steps, focus changes or the
 * wheel end the typing first.
 */
#include "base/util/widgets/typeddatetimeedit.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalBlocker>

#include <algorithm>

namespace Zv::Base::Util {

namespace {

// The fields of "yyyy-MM-dd hh:mm:ss.zzz": their widths, the largest first digit each can have,
// their bounds once whole, and the separator after each (the one before the milliseconds may
// also be ':').
constexpr int fieldCount = 7;
constexpr int fieldWidths[fieldCount] = {4, 2, 2, 2, 2, 2, 3};
constexpr int firstDigitLimits[fieldCount] = {9, 1, 3, 2, 5, 5, 9};
constexpr int fieldMinimum[fieldCount] = {0, 1, 1, 0, 0, 0, 0};
constexpr int fieldMaximum[fieldCount] = {9999, 12, 31, 23, 59, 59, 999};
constexpr char separators[fieldCount - 1] = {'-', '-', ' ', ':', ':', '.'};
// Where the milliseconds' separator stands in a whole text.
constexpr int fractionSeparatorAt = 19;

bool isSeparatorAfter(int field, QChar c)
{
    return c == QLatin1Char(separators[field])
            || (field == fieldCount - 2 && c == QLatin1Char(':'));
}

// A text whole up to its seconds, with fewer than three digits of milliseconds, completed with
// zeros; other texts stay as they are.
QString withWholeFraction(const QString &text)
{
    // Zeros go on the right because the digits are a fraction: "2024-05-06 07:08:09.5" becomes
    // ".500", and the same text without ".5" gets the point first and then ".000". The final
    // readText keeps a text of fitting length but wrong content, such as 30 February, from being
    // changed.
    const int length = TypedDateTimeEdit::wholeLength;
    if (text.size() < fractionSeparatorAt || text.size() >= length)
        return text;
    QString completed = text;
    if (completed.size() == fractionSeparatorAt)
        completed += QLatin1Char('.');
    completed = completed.leftJustified(length, QLatin1Char('0'));
    return TypedDateTimeEdit::readText(completed) == TypedDateTimeEdit::TextState::Whole ? completed
                                                                                         : text;
}

} // namespace

TypedDateTimeEdit::TypedDateTimeEdit(QWidget *parent)
    : QDateTimeEdit(parent)
{
    setDisplayFormat(QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz"));
    // Mouse clicks and drags in the typed text place the cursor there, and nothing else.
    lineEdit()->installEventFilter(this);
}

TypedDateTimeEdit::~TypedDateTimeEdit() = default;

TypedDateTimeEdit::TextState TypedDateTimeEdit::readText(const QString &text, QDateTime *dateTime)
{
    // Walks the text once, field by field, with at as the next unread character. A field may be
    // short or even empty if its separator follows, so "2024--06" is Partial and a user can clear
    // the month and retype it.
    int values[fieldCount] = {};
    int digits[fieldCount] = {};
    int fields = 0;
    int at = 0;
    const int size = text.size();
    for (int field = 0; field < fieldCount; ++field) {
        while (at < size && digits[field] < fieldWidths[field]) {
            const QChar c = text.at(at);
            if (c < QLatin1Char('0') || c > QLatin1Char('9'))
                break;
            const int digit = c.unicode() - '0';
            // Refuses a digit as soon as no valid field can start with it: a month can't begin
            // with 2, nor an hour with 3.
            if (digits[field] == 0 && digit > firstDigitLimits[field])
                return TextState::Invalid;
            values[field] = values[field] * 10 + digit;
            ++digits[field];
            ++at;
        }
        // Bounds count only at full width, since a lone "0" for the month may still become "05".
        // "13" passes the first-digit test and is refused here.
        if (digits[field] == fieldWidths[field]
            && (values[field] < fieldMinimum[field] || values[field] > fieldMaximum[field]))
            return TextState::Invalid;
        fields = field + 1;
        if (at == size)
            break;
        // A digit beyond the field's width, or anything after the milliseconds.
        if (field == fieldCount - 1 || !isSeparatorAfter(field, text.at(at)))
            return TextState::Invalid;
        ++at;
    }
    if (fields < fieldCount)
        return TextState::Partial;
    for (int field = 0; field < fieldCount; ++field)
        if (digits[field] < fieldWidths[field])
            return TextState::Partial;
    // Every field can be in range and the date still not exist, as with 30 February. That is
    // Partial, not Invalid, so the user may still correct the day or month.
    const QDate date(values[0], values[1], values[2]);
    if (!date.isValid())
        return TextState::Partial;
    // A local time skipped when the clocks go forward is not valid either, and also stays Partial.
    const QDateTime local(date, QTime(values[3], values[4], values[5], values[6]), Qt::LocalTime);
    if (!local.isValid())
        return TextState::Partial;
    // Written for a whole text only; otherwise the caller's date-time keeps what it held.
    if (dateTime)
        *dateTime = local;
    return TextState::Whole;
}

QValidator::State TypedDateTimeEdit::validate(QString &input, int &pos) const
{
    // The user's text is read here alone, and left as typed.
    if (m_typing) {
        // The minimum and maximum date-time play no part here; finishTyping and showTyped compare
        // against them before they take a value.
        switch (readText(input)) {
        case TextState::Invalid:
            return QValidator::Invalid;
        case TextState::Partial:
            return QValidator::Intermediate;
        case TextState::Whole:
            return QValidator::Acceptable;
        }
    }
    // The older form with ':' before the milliseconds reads as the shown one.
    if (input.size() == wholeLength && input.at(fractionSeparatorAt) == QLatin1Char(':')
        && readText(input) == TextState::Whole)
        input[fractionSeparatorAt] = QLatin1Char('.');
    return QDateTimeEdit::validate(input, pos);
}

void TypedDateTimeEdit::fixup(QString &input) const
{
    // Completes the milliseconds and turns a ':' before them into the '.' of the display format.
    // Texts that are still not whole go to the base class.
    const QString completed = withWholeFraction(input);
    if (readText(completed) == TextState::Whole) {
        input = completed;
        input[fractionSeparatorAt] = QLatin1Char('.');
        return;
    }
    QDateTimeEdit::fixup(input);
}

void TypedDateTimeEdit::finishTyping()
{
    // Several events can end the same typing, such as Enter and then the loss of focus. The later
    // calls find the flag cleared and do nothing, so typingFinished comes once.
    if (!m_typing)
        return;
    QDateTime typed;
    // A text that is not whole or lies outside the allowed range is left, and dropTyping brings
    // the old value back. The flag is still set during setDateTime, so slots called by it see
    // isTyping as true.
    if (readText(withWholeFraction(lineEdit()->text()), &typed) == TextState::Whole
        && typed >= minimumDateTime() && typed <= maximumDateTime() && typed != dateTime())
        setDateTime(typed);
    dropTyping();
}

void TypedDateTimeEdit::dropTyping()
{
    if (!m_typing)
        return;
    // Cleared before the value is set, so that validate treats the text as the edit's own again.
    // The signal comes last, when listeners find isTyping false and the value shown.
    m_typing = false;
    // The value again, as the edit shows it.
    setDateTime(dateTime());
    emit typingFinished();
}

bool TypedDateTimeEdit::showTyped(const QString &text, int cursor)
{
    // An Invalid text returns before anything is touched, so a refused key leaves text, cursor and
    // typing state as they were.
    QDateTime typed;
    const TextState state = readText(text, &typed);
    if (state == TextState::Invalid)
        return false;
    QLineEdit *edit = lineEdit();
    const auto show = [&] {
        // The edit's own reading of its text waits until the typing ends.
        const QSignalBlocker blocker(edit);
        // The cursor is set after the text because setText moves it to the end.
        edit->setText(text);
        edit->setCursorPosition(cursor);
    };
    // Set before the text goes in, because the line edit's validator calls validate, which must
    // already read it as typing.
    m_typing = true;
    show();
    // Typed up to its last digit: the value is whole.
    if (state == TextState::Whole && cursor == text.size() && typed >= minimumDateTime()
        && typed <= maximumDateTime() && typed != dateTime()) {
        // Values are taken only with the cursor at the end. Typing over a shown date from its
        // start gives a whole text after nearly every digit, and each would otherwise change the
        // value. setDateTime rewrites the line edit, so the user's text and cursor are shown once
        // more; the typing goes on.
        setDateTime(typed);
        show();
    }
    return true;
}

bool TypedDateTimeEdit::typeText(const QString &typed)
{
    // With the cursor at 0 in a full text, "2" makes 24 characters, and the one now after the
    // cursor, the old first digit, is removed. Separators are typed too: a digit in place of the
    // first '-' gives five digits in a row, which showTyped refuses. At the end of a full text
    // there is nothing to replace, so the text stays too long and is refused.
    const QLineEdit *edit = lineEdit();
    QString text = edit->text();
    int cursor = edit->cursorPosition();
    if (edit->hasSelectedText()) {
        cursor = edit->selectionStart();
        text.remove(cursor, edit->selectedText().size());
    }
    text.insert(cursor, typed);
    cursor += typed.size();
    // Beyond the full form the typed characters replace those after them.
    const int over = text.size() - wholeLength;
    if (over > 0)
        text.remove(cursor, over);
    return showTyped(text, cursor);
}

bool TypedDateTimeEdit::eraseText(bool backward)
{
    const QLineEdit *edit = lineEdit();
    QString text = edit->text();
    int cursor = edit->cursorPosition();
    if (edit->hasSelectedText()) {
        cursor = edit->selectionStart();
        text.remove(cursor, edit->selectedText().size());
    } else if (backward) {
        // Nothing to erase counts as handled, and doesn't start the typing.
        if (cursor == 0)
            return true;
        text.remove(--cursor, 1);
    } else {
        if (cursor >= text.size())
            return true;
        text.remove(cursor, 1);
    }
    // Removing a separator between filled fields is refused, since "2024-05" would become
    // "202405".
    return showTyped(text, cursor);
}

QDateTimeEdit::Section TypedDateTimeEdit::sectionAt(int position) const
{
    // Positions are those of the full form. A cursor right behind a field's last digit still
    // belongs to it: 7 is the month, 8 the day.
    if (position < 5)
        return YearSection;
    if (position < 8)
        return MonthSection;
    if (position < 11)
        return DaySection;
    if (position < 14)
        return HourSection;
    if (position < 17)
        return MinuteSection;
    if (position < 20)
        return SecondSection;
    return MSecSection;
}

void TypedDateTimeEdit::keyPressEvent(QKeyEvent *event)
{
    if (isReadOnly()) {
        QDateTimeEdit::keyPressEvent(event);
        return;
    }
    QLineEdit *edit = lineEdit();
    if (event->matches(QKeySequence::Paste)) {
        // Only the first line is used, without surrounding blanks. A full date-time pasted at
        // position 0 replaces the whole text and, as the cursor then stands at the end, is taken
        // at once if in range. An unfit one changes nothing.
        const QString pasted = QApplication::clipboard()->text().section(QLatin1Char('\n'), 0, 0);
        typeText(pasted.trimmed());
        event->accept();
        return;
    }
    if (event->matches(QKeySequence::Cut)) {
        if (edit->hasSelectedText()) {
            QApplication::clipboard()->setText(edit->selectedText());
            eraseText(true);
        }
        event->accept();
        return;
    }
    // Keys of the numeric pad carry their own modifier, which must not make them differ from the
    // main ones.
    const Qt::KeyboardModifiers plain = event->modifiers() & ~Qt::KeypadModifier;
    switch (event->key()) {
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
        if (plain == Qt::NoModifier) {
            eraseText(event->key() == Qt::Key_Backspace);
            event->accept();
            return;
        }
        break;
    case Qt::Key_Enter:
    case Qt::Key_Return:
        // The value is set before the base class handles Enter, so whatever that triggers finds
        // the typed date-time.
        finishTyping();
        QDateTimeEdit::keyPressEvent(event);
        return;
    case Qt::Key_Escape:
        dropTyping();
        QDateTimeEdit::keyPressEvent(event);
        return;
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        if (m_typing) {
            // The step goes to the field the cursor stands in.
            const int cursor = edit->cursorPosition();
            // The cursor is read beforehand, because showing the value again can move it.
            finishTyping();
            setCurrentSection(sectionAt(cursor));
        }
        QDateTimeEdit::keyPressEvent(event);
        return;
    default:
        break;
    }
    // Letters come this way as well. typeText refuses them and the event is accepted, so they
    // don't reach the base class's section handling.
    const QString text = event->text();
    const bool printable = !text.isEmpty()
            && std::all_of(text.begin(), text.end(), [](QChar c) { return c.isPrint(); })
            && (plain & ~Qt::ShiftModifier) == Qt::NoModifier;
    if (printable) {
        typeText(text);
        event->accept();
        return;
    }
    if (!m_typing) {
        QDateTimeEdit::keyPressEvent(event);
        return;
    }
    // Cursor moves, selections and copies on the typed text; an edit of the line edit's own
    // that leaves no date-time to be is taken back.
    const QString before = edit->text();
    const int cursor = edit->cursorPosition();
    {
        const QSignalBlocker blocker(edit);
        static_cast<QObject *>(edit)->event(event);
    }
    // Ctrl+Backspace or an undo may have changed the text inside the line edit, so it must pass
    // the same test as typed text.
    if (edit->text() != before && !showTyped(edit->text(), edit->cursorPosition())) {
        const QSignalBlocker blocker(edit);
        edit->setText(before);
        edit->setCursorPosition(cursor);
    }
    event->accept();
}

bool TypedDateTimeEdit::eventFilter(QObject *watched, QEvent *event)
{
    if (m_typing && watched == lineEdit()) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove: {
            QLineEdit *edit = lineEdit();
            const QSignalBlocker blocker(edit);
            // A direct call to event skips the event filters, so this filter isn't entered again.
            // Returning true then keeps the base class from selecting a section.
            static_cast<QObject *>(edit)->event(event);
            return true;
        }
        default:
            break;
        }
    }
    return QDateTimeEdit::eventFilter(watched, event);
}

bool TypedDateTimeEdit::focusNextPrevChild(bool next)
{
    // The base class may move from section to section on Tab, which needs the shown value rather
    // than a half-typed text.
    finishTyping();
    return QDateTimeEdit::focusNextPrevChild(next);
}

void TypedDateTimeEdit::focusOutEvent(QFocusEvent *event)
{
    finishTyping();
    QDateTimeEdit::focusOutEvent(event);
}

void TypedDateTimeEdit::mousePressEvent(QMouseEvent *event)
{
    // Presses that reach the edit itself, such as those on its arrows, act on the value, so the
    // typed one has to be in place first.
    finishTyping();
    QDateTimeEdit::mousePressEvent(event);
}

#if QT_CONFIG(wheelevent)
void TypedDateTimeEdit::wheelEvent(QWheelEvent *event)
{
    finishTyping();
    QDateTimeEdit::wheelEvent(event);
}
#endif

} // namespace Zv::Base::Util

#include "moc_typeddatetimeedit.cpp"
