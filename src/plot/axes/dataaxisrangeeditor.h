#pragma once

#include "plot/axes/axisrangeeditor.h"

namespace Zv::Base::Util {
class DoubleSpinBox;
}

namespace Zv::Plot {

// The visible range of a data axis, typed as its width (negative: back from the upper bound).
class DataAxisRangeEditor : public AxisRangeEditor
{
    Q_OBJECT

public:
    explicit DataAxisRangeEditor(Axis &axis, QWidget *parent = nullptr);
    ~DataAxisRangeEditor() override;

    Base::Util::DoubleSpinBox *spinBox() const { return m_spinBox; }

public slots:
    void onValueChanged(double value);
    void onEditingFinished();

protected:
    void onStateChanged() override;
    void showRange(const Range &range) override;
    void showMessage(const QString &message) override;

private:
    Base::Util::DoubleSpinBox *m_spinBox;
};

} // namespace Zv::Plot
