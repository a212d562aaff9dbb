#pragma once

#include "base/util/instance.h"
#include "base/util/widgets/centereddialog.h"
#include "plot/axes/doublevalue.h"
#include "plot/axes/range.h"

#include <QPointer>

#include <map>
#include <memory>
#include <set>
#include <vector>

class QCheckBox;
class QDialogButtonBox;
class QPushButton;

namespace Zv::Plot {

class Axis;
class AxisLocationEditor;
class AxisRangeEditor;
class LinkCheckBox;
class LinkCheckBoxGroup;
class Plot;
class ProjectModel;
class RangeEditDialogAxisButton;
class RangeEditDialogButton;

// "Set Range": the visible ranges of up to 16 axes of one plot (all time or all data axes).
// Each axis has a row with its begin, end and width editors, kept in step, and the buttons
// that go back to the opening range, to the default range or to a best fit. Rows can follow a
// leading row, either its begin and end or only its width, through two columns of link boxes.
// Changes reach the axes on Apply, on Ok, or at once with "Auto Apply"; Cancel gives the axes
// back the ranges they had when the dialog opened. With the plot of the axes given, a range set
// on a locked axis moves the axes locked to it as a pan or a zoom would.
//
// The axes are not owned and must outlive the dialog. GUI thread only.
class RangeEditDialog : public Base::Util::CenteredDialog,
                        public Base::Util::InstanceOf<RangeEditDialog>
{
    Q_OBJECT

public:
    static constexpr int maxAxes = 16;

    // options: the settings the best-fit scaler reads (may be null); plot: the plot of the axes
    // (may be null: no locked axes then move along).
    RangeEditDialog(QWidget *parent, const std::vector<Axis *> &axes, ProjectModel *options,
                    Plot *plot = nullptr);
    ~RangeEditDialog() override;

    // Makes every plot build this dialog (Plot::createRangeEditDialog).
    static void install();

    struct Row
    {
        Axis *axis = nullptr;
        AxisLocationEditor *begin = nullptr;
        AxisLocationEditor *end = nullptr;
        AxisRangeEditor *range = nullptr;
        RangeEditDialogAxisButton *reset = nullptr;
        RangeEditDialogAxisButton *toDefault = nullptr;
        RangeEditDialogAxisButton *bestFit = nullptr;
        LinkCheckBox *beginEndLink = nullptr;
        LinkCheckBox *rangeLink = nullptr;
        bool followsBeginEnd = false;
        bool followsRange = false;
    };

    const std::vector<Row> &rows() const { return m_rows; }
    bool hasChanges() const { return m_hasChanges; }
    bool isValid() const { return m_valid; }
    bool canRestore() const { return m_canRestore; }
    bool autoApply() const { return m_autoApply; }
    QDialogButtonBox *buttonBox() const { return m_buttons; }
    QPushButton *okButton() const;
    QPushButton *cancelButton() const;
    QPushButton *applyButton() const;
    QCheckBox *autoApplyBox() const { return m_autoApplyBox; }
    QCheckBox *autoFollowBeginEndBox() const { return m_autoFollowBeginEnd; }
    QCheckBox *autoFollowRangeBox() const { return m_autoFollowRange; }
    RangeEditDialogButton *resetAllButton() const { return m_resetAll; }
    RangeEditDialogButton *defaultAllButton() const { return m_defaultAll; }
    RangeEditDialogButton *bestFitAllButton() const { return m_bestFitAll; }
    LinkCheckBoxGroup &beginEndGroup() const { return *m_beginEndGroup; }
    LinkCheckBoxGroup &rangeGroup() const { return *m_rangeGroup; }

    // Sets the begin and end editors of the axis' row to the range's bounds.
    void setAxisRange(Axis &axis, const Range &range);
    // Enables the row's editors and buttons and checks its begin, end and width together; then
    // the dialog's restore and validity flags follow every row.
    void updateAxisState(Axis &axis);

signals:
    void hasChangesChanged(bool hasChanges);
    void canRestoreToOriginalChanged(bool canRestore);
    void validityChanged(bool valid);

public slots:
    void setAutoApply(bool autoApply);
    void setHasChanges(bool hasChanges);
    void updateHasChanges(Zv::Plot::Axis &axis, bool hasChanges);
    void onAboutToChangeBegin(Zv::Plot::Axis &axis, Zv::Plot::Types::DoubleValue location);
    void onAboutToChangeEnd(Zv::Plot::Axis &axis, Zv::Plot::Types::DoubleValue location);
    void onAboutToChangeRange(Zv::Plot::Axis &axis, Zv::Plot::Range range);
    void onBeginChanged(Zv::Plot::Axis &axis, Zv::Plot::Types::DoubleValue location);
    void onEndChanged(Zv::Plot::Axis &axis, Zv::Plot::Types::DoubleValue location);
    void onRangeChanged(Zv::Plot::Axis &axis, Zv::Plot::Range range);
    void updateButtonState();
    void updateDefaultButtons(bool applyIsDefault);
    void onApplyButtonClicked();
    void onOkButtonClicked();
    void onAutoApplyChanged(bool autoApply);
    void onCancelButtonClicked();
    void onResetButtonClicked();
    void onRestoreToDefaultClicked();
    void onBestFitButtonClicked();
    void onAxisResetButtonClicked(Zv::Plot::Axis &axis);
    void onAxisRestoreToDefaultButtonClicked(Zv::Plot::Axis &axis);
    void onAxisBestFitButtonClicked(Zv::Plot::Axis &axis);
    void onBeginEndLinkChanged(Zv::Plot::LinkCheckBox *leader, Zv::Plot::LinkCheckBox *follower,
                               bool linked);
    void onRangeLinkChanged(Zv::Plot::LinkCheckBox *leader, Zv::Plot::LinkCheckBox *follower,
                            bool linked);

    void accept() override;
    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    Row *rowOf(const Axis &axis);
    Row *rowOfBox(const std::map<LinkCheckBox *, std::size_t> &index, LinkCheckBox *box);
    bool rowCanRestore(const Row &row) const;
    // The row's begin, end and width checked together; true when the row is valid.
    bool checkRow(Row &row);
    Range defaultRange(const Axis &axis) const;
    Range bestFitRange(const Axis &axis) const;
    void setupRow(Axis &axis, int gridRow, bool withLinks);
    // Gives the axis the range, moving its locked partners along except those in unmoved.
    void applyRange(Axis &axis, const Range &range, const std::set<const Axis *> &unmoved);

    ProjectModel *m_options;
    QPointer<Plot> m_plot;
    QDialogButtonBox *m_buttons = nullptr;
    bool m_hasChanges = false;
    bool m_valid = true;
    bool m_canRestore = false;
    std::map<const Axis *, bool> m_rangeChanging;
    std::map<const Axis *, bool> m_beginChanging;
    std::map<const Axis *, bool> m_endChanging;
    std::vector<Row> m_rows;
    std::map<const Axis *, std::size_t> m_rowOfAxis;
    std::map<LinkCheckBox *, std::size_t> m_rowOfBeginEndLink;
    std::map<LinkCheckBox *, std::size_t> m_rowOfRangeLink;
    QCheckBox *m_autoFollowBeginEnd = nullptr;
    QCheckBox *m_autoFollowRange = nullptr;
    RangeEditDialogButton *m_resetAll = nullptr;
    RangeEditDialogButton *m_defaultAll = nullptr;
    RangeEditDialogButton *m_bestFitAll = nullptr;
    QCheckBox *m_autoApplyBox = nullptr;
    bool m_autoApply = false;
    std::unique_ptr<LinkCheckBoxGroup> m_beginEndGroup;
    std::unique_ptr<LinkCheckBoxGroup> m_rangeGroup;
};

} // namespace Zv::Plot
