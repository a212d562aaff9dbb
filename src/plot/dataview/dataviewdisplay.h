#pragma once

#include "base/util/instance.h"

#include <QFrame>

#include <memory>

class QDialog;

namespace Zv::Plot {

class DisplayLabel;

// The base of the eight panels of a data view: a raised frame with a title label and two
// states, focused (the panel or its main child has the keyboard focus) and current (the data
// view's current panel), which the title label shows. Every focus change of the panel itself
// is announced with focusChanged, also when the state stays the same. The panels build their
// own grid layout with the title label in row 0. GUI thread only.
class DataViewDisplay : public QFrame, public Base::Util::InstanceOf<DataViewDisplay>
{
    Q_OBJECT

public:
    explicit DataViewDisplay(const QString &title, QWidget *parent = nullptr);
    ~DataViewDisplay() override;

    DisplayLabel *titleLabel() const { return m_titleLabel; }
    bool isFocused() const { return m_focused; }
    bool isCurrent() const { return m_current; }
    // Stores the flag when it differs and passes it to the title label.
    void setIsCurrent(bool current);

    // A panel gives way down to its title and a few lines of its content, which scrolls; the
    // plot's panel keeps what its plot needs (see PlotDisplay).
    QSize minimumSizeHint() const override;

    // A modal dialog that edits the filter of the panel's table; none here.
    virtual std::unique_ptr<QDialog> createFilterDialog(QWidget *parent, const QString &title);

signals:
    void focusChanged(bool focused);

public slots:
    // Stores the state, shows it in the title label and announces it.
    virtual void onFocusChanged(bool focused);

protected:
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

    // The focus rule of panels that wrap one table: after the base handling, a panel that
    // gained the focus hands it to the table unless the table has it already.
    void passFocusTo(QWidget *table, bool focused);
    // The panel-local point of a context-menu request in global screen coordinates.
    QPoint globalPoint(const QPoint &local) const;

    void setFocusFlag(bool focused) { m_focused = focused; }

private:
    DisplayLabel *m_titleLabel = nullptr;
    bool m_focused = false;
    bool m_current = false;
};

} // namespace Zv::Plot
