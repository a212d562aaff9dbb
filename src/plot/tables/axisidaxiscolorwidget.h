#pragma once

#include <QColor>
#include <QFrame>

class QMenu;
class QToolButton;

namespace Zv::Plot {

// One colour button of an axis row ("Axis" or "Grid"): the colour fills the frame behind a
// flat button whose text is white on dark and black on light colours; pressing it opens a menu
// to set or reset that colour. GUI thread only.
class AxisIDAxisColorWidget : public QFrame
{
    Q_OBJECT

public:
    // forAxisColor chooses the entries of the axis colour, otherwise those of the grid colour.
    // An invalid initial colour leaves the button uncoloured.
    AxisIDAxisColorWidget(QWidget *parent, const QString &text, const QColor &initial,
                          bool forAxisColor);
    ~AxisIDAxisColorWidget() override;

    const QColor &color() const { return m_color; }
    void setColor(const QColor &color);

    QToolButton *button() const { return m_button; }
    QMenu *menu() const { return m_menu; }

    // The text colour on a colour: white below a brightness of 140, black from it on.
    static QColor textColorOn(const QColor &color);

signals:
    void colorChangeRequested();
    void colorResetRequested();

public slots:
    void onSetColorClicked();
    void onResetColorClicked();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QToolButton *m_button = nullptr;
    QColor m_color;
    QMenu *m_menu = nullptr;
};

} // namespace Zv::Plot
