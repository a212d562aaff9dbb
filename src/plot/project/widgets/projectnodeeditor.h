#pragma once

#include "base/util/instance.h"
#include "plot/types/projectnodeid.h"

#include <QFrame>
#include <QVariant>

#include <list>
#include <utility>

namespace Zv::Plot {

// The one interface of every node editor: it shows a working copy of a node's value and writes
// it back only when asked. The editor kinds implement it.
class ProjectNodeEditor : public QFrame, public Base::Util::InstanceOf<ProjectNodeEditor>
{
    Q_OBJECT

public:
    using QFrame::QFrame;

    virtual QVariant value() const = 0;
    virtual bool setValue(const QVariant &value) = 0;
    virtual bool isModified() const = 0;
    virtual bool loadFromNode(bool useDefault, bool force) = 0;
    virtual bool applyToNode(bool force) = 0;
    virtual void updateReadOnly() = 0;
    virtual bool isReadOnly() const = 0;
    virtual void refreshReadOnly(bool recursive) = 0;
    virtual bool selectNode(std::list<Types::ProjectNodeID> idPath) = 0;
    virtual int rowMinimumHeight() const = 0;
    virtual int rowStretch() const = 0;
    virtual int pageStretch() const = 0;
    virtual int minimumEditorWidth() const = 0;
    virtual Qt::Alignment labelAlignment() const = 0;
    virtual std::pair<int, int> overrideTextWidths() const = 0;
    virtual bool breakOverrideTextAtColon() const = 0;
    virtual void adjustSizeNow() = 0;
    virtual void setModifiedNow(bool modified) = 0;
    virtual void applyReadOnly(bool readOnly) = 0;

signals:
    void valueChanged(QVariant newValue, bool changedFromUI);
    void modifiedChanged(bool modified);
    void sizeAdjusted();

public slots:
    void adjustSize() { adjustSizeNow(); }
    void setModified(bool modified) { setModifiedNow(modified); }
};

} // namespace Zv::Plot
