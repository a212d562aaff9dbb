#include "plot/reader/widgets/sharedwidget.h"

#include <QPointer>
#include <QWidget>

namespace Zv::Plot {

namespace {

// Owns the widget for the shared pointers; watches it, since a parent may delete it first.
class SharedWidgetHolder
{
public:
    explicit SharedWidgetHolder(std::unique_ptr<QWidget> widget)
        : m_widget(widget.release())
    { }
    SharedWidgetHolder(const SharedWidgetHolder &) = delete;
    SharedWidgetHolder &operator=(const SharedWidgetHolder &) = delete;

    ~SharedWidgetHolder()
    {
        if (!m_widget)
            return;
        m_widget->setParent(nullptr);
        delete m_widget.data();
    }

    QWidget *widget() const { return m_widget.data(); }

private:
    QPointer<QWidget> m_widget;
};

} // namespace

std::shared_ptr<QWidget> shareWidget(std::unique_ptr<QWidget> widget)
{
    if (!widget)
        return nullptr;
    auto holder = std::make_shared<SharedWidgetHolder>(std::move(widget));
    QWidget *shared = holder->widget();
    return std::shared_ptr<QWidget>(std::move(holder), shared);
}

} // namespace Zv::Plot
