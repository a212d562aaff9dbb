#pragma once

#include <QImage>
#include <QSize>
#include <QString>
#include <QWidget>
#include <QtTest>

namespace TestCommon {

// Shows a top-level widget on the offscreen platform at a fixed size and keeps it shown for as
// long as the fixture lives. grab() gives what a user would see; with CURVALO_SHOTS_DIR set,
// saveShot() also writes it there as <name>.png for a look by eye.
class WidgetFixture
{
public:
    explicit WidgetFixture(QWidget &widget, const QSize &size = QSize(800, 600))
        : m_widget(widget)
    {
        m_widget.resize(size);
        m_widget.show();
        m_exposed = QTest::qWaitForWindowExposed(&m_widget);
    }
    ~WidgetFixture() { m_widget.hide(); }

    WidgetFixture(const WidgetFixture &) = delete;
    WidgetFixture &operator=(const WidgetFixture &) = delete;

    bool isExposed() const { return m_exposed; }
    QImage grab() const { return m_widget.grab().toImage(); }

    // False only when the folder is set and the file cannot be written.
    bool saveShot(const QString &name) const
    {
        const QString folder = qEnvironmentVariable("CURVALO_SHOTS_DIR");
        return folder.isEmpty() || grab().save(folder + QLatin1Char('/') + name + ".png");
    }

private:
    QWidget &m_widget;
    bool m_exposed = false;
};

} // namespace TestCommon
