#pragma once

#include <QScrollBar>

namespace Zv::Plot {

// The header row's stand-in for a vertical scroll bar: takes the room of one and shows only
// the panel's background. GUI thread only.
class HiddenScrollBar : public QScrollBar
{
    Q_OBJECT

public:
    static constexpr QRgb backgroundRgb = 0xFFFCFCFC;

    explicit HiddenScrollBar(QWidget *parent = nullptr);
    ~HiddenScrollBar() override;

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace Zv::Plot
