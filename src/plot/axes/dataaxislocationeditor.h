#pragma once

#include "plot/axes/axislocationeditor.h"

namespace Zv::Base::Util {
class DoubleSpinBox;
}

namespace Zv::Plot {

// A location on a data axis, typed as a number.
class DataAxisLocationEditor : public AxisLocationEditor
{
    Q_OBJECT

public:
    DataAxisLocationEditor(Axis &axis, Mode mode, QWidget *parent = nullptr);
    ~DataAxisLocationEditor() override;

    Base::Util::DoubleSpinBox *spinBox() const { return m_spinBox; }

public slots:
    void onValueChanged(double value);

protected:
    void onStateChanged() override;
    void showLocation(const Types::DoubleValue &location) override;
    void showMessage(const QString &message) override;

private:
    Base::Util::DoubleSpinBox *m_spinBox;
};

// The set-up the data editors share: the whole range of doubles, nine significant digits.
void setUpDataEditorSpinBox(Base::Util::DoubleSpinBox &spinBox);

} // namespace Zv::Plot
