#pragma once

#include <QWidget>

class QLabel;
class QPixmap;

namespace Zv::Plot {

// A header line: a 40 x 40 icon beside a text in a 14-pixel font. GUI thread only.
class TitleWidget : public QWidget
{
public:
    explicit TitleWidget(QWidget *parent = nullptr);

    void setIcon(const QPixmap &icon);
    void setText(const QString &text);

    QLabel *iconLabel() const { return m_icon; }
    QLabel *textLabel() const { return m_text; }

private:
    QLabel *m_icon;
    QLabel *m_text;
};

} // namespace Zv::Plot
