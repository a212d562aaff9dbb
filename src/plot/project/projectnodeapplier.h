#pragma once

#include <QObject>

namespace Zv::Plot {

class ProjectNode;

// What whoever starts an apply run watches: the start, each node as it becomes current, the
// progress after each finished node and the end (once per run); a progress dialog aborts the
// run through abortApply.
class ProjectNodeApplier : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

signals:
    void applyStarted();
    void applyFinished(bool ok);
    void applyProgress(int applied, int total);
    void currentNodeChanged(Zv::Plot::ProjectNode &node);

public slots:
    virtual void abortApply() = 0;
};

} // namespace Zv::Plot
