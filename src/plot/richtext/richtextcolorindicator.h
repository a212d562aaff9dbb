#pragma once

#include <QBrush>
#include <QWidget>

namespace Zv::Plot {

// The narrow bar beside a colour button of the formatting row: shows the colour of a brush,
// or a neutral grey when the brush has no style. GUI thread only.
class RichTextColorIndicator : public QWidget
{
public:
    explicit RichTextColorIndicator(QWidget *parent);

    QBrush brush() const { return m_brush; }
    // Repaints only when the brush changes.
    void setBrush(const QBrush &brush);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QBrush m_brush;
};

} // namespace Zv::Plot
