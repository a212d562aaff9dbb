/*
 * Edits the width of a time axis's visible range as the text of a time span. A text change goes
 * through rangeOfText, which checks and parses it, and on to editRange together with whether a
 * range resulted. When editing finishes, a negative span is rewritten as a positive one, and that
 * rewrite runs through onTextChanged again. In the other direction, showRange writes the width of
 * a given range into the field.
 */
#include "plot/axes/timeaxisrangeeditor.h"

#include "base/util/timespan.h"
#include "plot/axes/axis.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QRegExpValidator>

#include <cmath>

namespace Zv::Plot {

namespace {

bool acceptable(const QLineEdit &edit, const QString &text)
{
    const QValidator *validator = edit.validator();
    if (!validator)
        return true;
    // validate takes its arguments by reference and may alter them, so it gets a copy of the text.
    QString copy = text;
    int position = 0;
    return validator->validate(copy, position) == QValidator::Acceptable;
}

} // namespace

TimeAxisRangeEditor::TimeAxisRangeEditor(Axis &axis, QWidget *parent)
    : AxisRangeEditor(axis, parent)
    , m_edit(new QLineEdit(this))
{
    m_edit->setFocusPolicy(Qt::StrongFocus);
    m_edit->setValidator(
            new QRegExpValidator(QRegExp(Base::Util::TimeSpan::pattern()), m_edit));
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_edit);
    connect(m_edit, &QLineEdit::editingFinished, this, &TimeAxisRangeEditor::onEditingFinished);
    connect(m_edit, &QLineEdit::textChanged, this, &TimeAxisRangeEditor::onTextChanged);
}

TimeAxisRangeEditor::~TimeAxisRangeEditor() = default;

bool TimeAxisRangeEditor::rangeOfText(const QString &text, Range &range) const
{
    if (!acceptable(*m_edit, text))
        return false;
    const Base::Util::TimeSpan span = Base::Util::TimeSpan::fromString(text);
    if (!span.isValid())
        return false;
    // Size and sign are passed separately: "-1h,30m" gives 5400000 ms and true.
    return rangeFromWidth(double(span.totalMilliseconds()), span.isNegative(), range);
}

void TimeAxisRangeEditor::onTextChanged(const QString &text)
{
    Range range;
    const bool resulting = rangeOfText(text, range);
    editRange(resulting, range);
}

void TimeAxisRangeEditor::onEditingFinished()
{
    const QString text = m_edit->text();
    if (!acceptable(*m_edit, text))
        return;
    const Base::Util::TimeSpan span = Base::Util::TimeSpan::fromString(text);
    if (!span.isValid())
        return;
    // The positive form now counts from the lower bound of the range the text made.
    const QString positive = Base::Util::TimeSpan(span.totalMilliseconds(), false).toString();
    if (positive != text)
        m_edit->setText(positive);
}

bool TimeAxisRangeEditor::computeHasChanges() const
{
    if (differsFromAxis(range()))
        return true;
    // Text that gives no range counts as a change, even while the held range still matches the
    // axis.
    Range typed;
    if (!rangeOfText(m_edit->text(), typed))
        return true;
    return differsFromAxis(typed);
}

void TimeAxisRangeEditor::onStateChanged()
{
    applyValidityPalette(m_edit);
}

void TimeAxisRangeEditor::showRange(const Range &range)
{
    if (!range.valid) {
        m_edit->setText(QStringLiteral("---"));
        return;
    }
    // The width is converted as if it were a location: coordinates are seconds since the epoch, so
    // a width of 90 becomes 90000 ms and shows as "00:01:30.000". Without an axis, or when the
    // result is not finite and positive, a span of zero is shown.
    const Axis *target = axis();
    const Types::DoubleValue raw = target ? target->firstSourceValue(range.upper - range.lower)
                                          : Types::DoubleValue();
    quint64 ms = 0;
    if (raw.valid && std::isfinite(raw.value) && raw.value > 0)
        ms = quint64(std::trunc(raw.value));
    m_edit->setText(Base::Util::TimeSpan(ms, false).toString());
}

void TimeAxisRangeEditor::showMessage(const QString &message)
{
    m_edit->setToolTip(message);
}

} // namespace Zv::Plot

#include "moc_timeaxisrangeeditor.cpp"
