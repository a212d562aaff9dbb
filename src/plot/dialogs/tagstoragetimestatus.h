#pragma once

#include "base/util/instance.h"

#include <QWidget>

class QLabel;

namespace Zv::Plot {

// The data store's operation times in the status bar ("hh:mm:ss", wrapping at 24 hours): the
// time of all operations and of this one. Shows nothing while its details are hidden.
class TagStorageTimeStatus : public QWidget, public Base::Util::InstanceOf<TagStorageTimeStatus>
{
    Q_OBJECT

public:
    explicit TagStorageTimeStatus(QWidget *parent);
    ~TagStorageTimeStatus() override;

    virtual void setTimes(qint32 allOperations, qint32 thisOperation);
    void setDetailsVisible(bool visible);

    QLabel *allOperationsLabel() const { return m_allTime; }
    QLabel *thisOperationLabel() const { return m_thisTime; }

private:
    QLabel *m_watchIcon = nullptr;
    QLabel *m_sigmaIcon = nullptr;
    QLabel *m_triangleIcon = nullptr;
    QLabel *m_allTime = nullptr;
    QLabel *m_thisTime = nullptr;
};

} // namespace Zv::Plot
