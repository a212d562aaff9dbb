#pragma once

#include "plot/axes/axislocationeditor.h"

#include <QDateTime>

class QDateTimeEdit;

namespace Zv::Plot {

// A location on a time axis, typed as a local date and time with milliseconds.
class TimeAxisLocationEditor : public AxisLocationEditor
{
    Q_OBJECT

public:
    TimeAxisLocationEditor(Axis &axis, Mode mode, QWidget *parent = nullptr);
    ~TimeAxisLocationEditor() override;

    QDateTimeEdit *dateTimeEdit() const { return m_edit; }

public slots:
    void onDateTimeChanged(const QDateTime &dateTime);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void onStateChanged() override;
    void showLocation(const Types::DoubleValue &location) override;
    void showMessage(const QString &message) override;

private:
    QDateTimeEdit *m_edit;
};

} // namespace Zv::Plot
