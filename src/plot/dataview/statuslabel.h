#pragma once

#include <QLabel>

namespace Zv::Plot {

// The value label of a status strip item. While it is not valid it is disabled (greyed out) and
// shows "---"; giving it any text, "---" included, makes it valid and enabled again.
// A text wider than the label is shown cut at its end with an ellipsis, never clipped at its
// edges. GUI thread only.
class StatusLabel : public QLabel
{
    Q_OBJECT

public:
    explicit StatusLabel(QWidget *parent = nullptr);

    bool isValid() const { return m_valid; }
    // Setting the flag it already has does nothing.
    void setValid(bool valid);
    // Shows the text and makes the label valid.
    void setValueText(const QString &text);
    // The text as the label shows it at its width: the whole text, or its start and "…".
    QString shownText() const;
    // Down to the first character of the text and the ellipsis.
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_valid = false;
};

} // namespace Zv::Plot
