#pragma once

#include "base/util/delayedcallmanager.h"
#include "base/util/instance.h"

#include <QHash>
#include <QVector>
#include <QWidget>

#include <memory>

class QIcon;
class QLabel;

namespace Zv::Base::Util {
class UpdateThrottle;
}

namespace Zv::Plot {

// Base of the reader progress panels: a grid of small labels (an icon followed by a number,
// per reader level) built on a later turn of the event loop, so that the most derived level
// builds its cells. Updates that arrive before the build only store their values.
// GUI thread only; readers reach the panel through queued connections.
class TagProducerStatus : public QWidget, public Base::Util::InstanceOf<TagProducerStatus>
{
    Q_OBJECT

public:
    explicit TagProducerStatus(QWidget *parent);
    ~TagProducerStatus() override;

    virtual int rowCount() const { return 2; }
    virtual int columnCount() const { return 6; }
    // The label of a cell; null outside the grid or before the build.
    virtual QLabel *label(int row, int column) const;
    bool isBuilt() const { return !m_labels.isEmpty(); }
    // Shows the texts gathered since the last refresh now.
    void flushReports();
    bool hasPendingReports() const;

protected:
    virtual void buildLabels();
    static void setIcon(QLabel *label, const QIcon &icon);
    static void setToolTip(QLabel *label, const QString &text);
    // The label shows the text on the next refresh.
    void setText(QLabel *label, const QString &text);

private:
    void build();
    void showTexts();

    Base::Util::DelayedCallManager m_delayedCalls;
    std::unique_ptr<Base::Util::UpdateThrottle> m_refresh;
    QHash<QLabel *, QString> m_pendingTexts;
    QVector<QVector<QLabel *>> m_labels;
};

} // namespace Zv::Plot
