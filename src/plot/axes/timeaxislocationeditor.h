#pragma once

#include "plot/axes/axislocationeditor.h"

#include <QDateTime>

class QDateTimeEdit;

namespace Zv::Base::Util {
class TypedDateTimeEdit;
}

namespace Zv::Plot {

// A location on a time axis, typed as a local date and time with milliseconds
// ("yyyy-MM-dd hh:mm:ss.zzz"). A value the user types reaches the location once it is whole;
// while the user types, the location (from the axis or the markers) is not shown over the
// typing, but once the typing ends.
class TimeAxisLocationEditor : public AxisLocationEditor
{
    Q_OBJECT

public:
    TimeAxisLocationEditor(Axis &axis, Mode mode, QWidget *parent = nullptr);
    ~TimeAxisLocationEditor() override;

    QDateTimeEdit *dateTimeEdit() const;

public slots:
    void onDateTimeChanged(const QDateTime &dateTime);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void onStateChanged() override;
    void showLocation(const Types::DoubleValue &location) override;
    void showMessage(const QString &message) override;

private:
    void onTypingFinished();

    Base::Util::TypedDateTimeEdit *m_edit;
    // A location to show once the user's typing ends.
    bool m_showPending = false;
};

} // namespace Zv::Plot
