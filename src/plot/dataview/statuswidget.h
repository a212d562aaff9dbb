#pragma once

#include <QString>
#include <QWidget>

class QIcon;
class QLabel;
class QToolButton;

namespace Zv::Plot {

class StatusLabel;

// One item of a data view's status strip: an icon (a button when asked for), a caption and a
// value label, side by side without margins, all with the item's tooltip. GUI thread only.
class StatusWidget : public QWidget
{
    Q_OBJECT

public:
    StatusWidget(const QString &caption, const QString &toolTip, const QIcon &icon, bool button,
                 QWidget *parent = nullptr);

    const QString &itemToolTip() const { return m_toolTip; }
    StatusLabel *valueLabel() const { return m_value; }
    QLabel *caption() const { return m_caption; }
    // The icon's widget: the button, or the label showing the icon's 20 x 20 pixmap.
    QWidget *iconWidget() const;
    QToolButton *iconButton() const { return m_button; }
    void setIcon(const QIcon &icon);

signals:
    void iconClicked();

private:
    QString m_toolTip;
    QToolButton *m_button = nullptr;
    QLabel *m_iconLabel = nullptr;
    QLabel *m_caption = nullptr;
    StatusLabel *m_value = nullptr;
};

} // namespace Zv::Plot
