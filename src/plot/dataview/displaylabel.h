#pragma once

#include <QColor>
#include <QLabel>

namespace Zv::Plot {

// The title line of a data view panel, also used for the warning lines under it. It shows two
// states through the Window and WindowText palette roles only: focused (the focus colours,
// blue #007AD9 with white text unless set otherwise) wins over current (light grey #D6D6D6
// with black text); neither gives #FCFCFC with black text. GUI thread only.
class DisplayLabel : public QLabel
{
    Q_OBJECT

public:
    static constexpr QRgb defaultFocusRgb = 0xFF007AD9;
    static constexpr QRgb currentRgb = 0xFFD6D6D6;
    static constexpr QRgb plainRgb = 0xFFFCFCFC;

    explicit DisplayLabel(const QString &text, QWidget *parent = nullptr);

    bool isFocused() const { return m_focused; }
    bool isCurrent() const { return m_current; }
    const QColor &focusColor() const { return m_focusColor; }
    const QColor &focusTextColor() const { return m_focusTextColor; }

    // Each re-applies the look when the colour changed.
    void setFocusColor(const QColor &color);
    void setFocusTextColor(const QColor &color);
    void updateLook();

    using QLabel::setFocus;

signals:
    void focusChanged(bool focused);
    void isCurrentChanged(bool current);

public slots:
    // Nothing when the value is held already; otherwise stores it, re-applies the look and
    // reports it.
    void setFocus(bool focused);
    void setIsCurrent(bool current);

private:
    bool m_focused = false;
    bool m_current = false;
    QColor m_focusColor = QColor::fromRgba(defaultFocusRgb);
    QColor m_focusTextColor = Qt::white;
};

} // namespace Zv::Plot
