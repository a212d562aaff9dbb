#pragma once

#include <QTextEdit>

namespace Zv::Plot {

// A text edit that announces when it gains the focus and can draw page-boundary guides over
// its text (the report document uses them). GUI thread only.
class TextEditWidget : public QTextEdit
{
    Q_OBJECT

public:
    explicit TextEditWidget(QWidget *parent);

    bool showPageBoundaries() const { return m_showPageBoundaries; }
    void setShowPageBoundaries(bool on);

signals:
    void focusReceived();

protected slots:
    void onVerticalScroll();
    void onHorizontalScroll();

protected:
    void focusInEvent(QFocusEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void paintPageBoundaries();

    bool m_showPageBoundaries = false;
};

} // namespace Zv::Plot
