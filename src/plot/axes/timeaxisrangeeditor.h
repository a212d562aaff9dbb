#pragma once

#include "plot/axes/axisrangeeditor.h"

class QLineEdit;

namespace Zv::Plot {

// The visible range of a time axis, typed as a time span ("1h,30m"; "-" in front counts back
// from the upper bound).
class TimeAxisRangeEditor : public AxisRangeEditor
{
    Q_OBJECT

public:
    explicit TimeAxisRangeEditor(Axis &axis, QWidget *parent = nullptr);
    ~TimeAxisRangeEditor() override;

    QLineEdit *lineEdit() const { return m_edit; }

public slots:
    void onEditingFinished();
    void onTextChanged(const QString &text);

protected:
    bool computeHasChanges() const override;
    void onStateChanged() override;
    void showRange(const Range &range) override;
    void showMessage(const QString &message) override;

private:
    // The range the text gives; false when the text is no acceptable span.
    bool rangeOfText(const QString &text, Range &range) const;

    QLineEdit *m_edit;
};

} // namespace Zv::Plot
