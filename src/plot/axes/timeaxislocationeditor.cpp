/*
 * Edits a location on a time axis in a date-time field. A change in the field goes to editLocation
 * as milliseconds since the epoch; a location to show arrives in showLocation, which converts it
 * with the axis's first source. While the user types, showLocation only notes that a location is
 * waiting, and onTypingFinished then calls showValue.
 */
#include "plot/axes/timeaxislocationeditor.h"

#include "base/util/widgets/typeddatetimeedit.h"
#include "plot/axes/axis.h"

#include <QEvent>
#include <QHBoxLayout>

#include <cmath>
#include <utility>

namespace Zv::Plot {

TimeAxisLocationEditor::TimeAxisLocationEditor(Axis &axis, Mode mode, QWidget *parent)
    : AxisLocationEditor(axis, mode, parent)
    , m_edit(new Base::Util::TypedDateTimeEdit(this))
{
    m_edit->setFocusPolicy(Qt::StrongFocus);
    m_edit->setCalendarPopup(true);
    m_edit->setCurrentSection(QDateTimeEdit::MSecSection);
    m_edit->installEventFilter(this);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_edit);
    connect(m_edit, &QDateTimeEdit::dateTimeChanged, this,
            &TimeAxisLocationEditor::onDateTimeChanged);
    connect(m_edit, &Base::Util::TypedDateTimeEdit::typingFinished, this,
            &TimeAxisLocationEditor::onTypingFinished);
}

TimeAxisLocationEditor::~TimeAxisLocationEditor() = default;

QDateTimeEdit *TimeAxisLocationEditor::dateTimeEdit() const
{
    return m_edit;
}

void TimeAxisLocationEditor::onTypingFinished()
{
    // The flag is cleared before showValue, so a location held back again during that call stays
    // noted.
    if (std::exchange(m_showPending, false))
        showValue();
}

void TimeAxisLocationEditor::onDateTimeChanged(const QDateTime &dateTime)
{
    editLocation(double(dateTime.toMSecsSinceEpoch()));
}

bool TimeAxisLocationEditor::eventFilter(QObject *watched, QEvent *event)
{
    // Each time the field gains focus, the milliseconds become the current section again; the
    // event still goes on to the base filter.
    if (watched == m_edit && event->type() == QEvent::FocusIn)
        m_edit->setCurrentSection(QDateTimeEdit::MSecSection);
    return AxisLocationEditor::eventFilter(watched, event);
}

void TimeAxisLocationEditor::onStateChanged()
{
    applyValidityPalette(m_edit);
}

void TimeAxisLocationEditor::showLocation(const Types::DoubleValue &location)
{
    // The field is the user's while they type in it.
    if (m_edit->isTyping()) {
        m_showPending = true;
        return;
    }
    m_showPending = false;
    const Axis *target = axis();
    const Types::DoubleValue raw = location.valid && target
            ? target->firstSourceValue(location.value)
            : Types::DoubleValue();
    // An invalid location, a missing axis or a value that is not finite shows 0 ms, the epoch in
    // local time; 1500.9 ms shows as 1500.
    const qint64 ms = raw.valid && std::isfinite(raw.value) ? qint64(std::trunc(raw.value)) : 0;
    m_edit->setDateTime(QDateTime::fromMSecsSinceEpoch(ms, Qt::LocalTime));
}

void TimeAxisLocationEditor::showMessage(const QString &message)
{
    m_edit->setToolTip(message);
}

} // namespace Zv::Plot

#include "moc_timeaxislocationeditor.cpp"
