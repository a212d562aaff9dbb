#pragma once

#include <QScrollBar>

namespace Zv::Plot {

// The statistics table's vertical scroll bar: reports with visibilityChanged when it is shown
// or hidden, once per change (a second show, or a hide while never shown, reports nothing), so
// that the header row above can keep a bar of the same width. GUI thread only.
class VisibilityChangedScrollBar : public QScrollBar
{
    Q_OBJECT

public:
    explicit VisibilityChangedScrollBar(QWidget *parent = nullptr);
    ~VisibilityChangedScrollBar() override;

signals:
    void visibilityChanged(bool visible);

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    bool m_reportedVisible = false;
};

} // namespace Zv::Plot
