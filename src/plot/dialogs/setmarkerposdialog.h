#pragma once

#include "base/util/instance.h"
#include "base/util/widgets/centereddialog.h"
#include "plot/types/plotids.h"

#include <map>
#include <memory>
#include <set>
#include <vector>

class QCheckBox;
class QDialogButtonBox;
class QLabel;
class QPushButton;

namespace Zv::Plot {

class Axis;
class AxisLocationEditor;
class PlottableMarker;

// Horizontal axes in the order of their identifiers, so that the rows of one marker keep a
// stable order.
struct AxisIdOrder
{
    bool operator()(const Axis *a, const Axis *b) const;
};

// "Set Marker Position": one editor per marker number and horizontal axis, moving every marker
// of that number on that axis together, with the position type of the row's markers beside it
// ("On Data Point", "On Interpolated Data", "Anywhere"). Changes reach the markers at once
// while "Auto Apply" is ticked (it starts ticked), or on Apply and Ok; Reset and Cancel give the
// markers the positions they had when the dialog opened. "Interpolate" lets markers sit between
// samples; without it they snap onto a sample.
//
// The input is read only during construction; the axes and markers are not owned (the editors
// drop markers that are deleted while the dialog is open). GUI thread only.
class SetMarkerPosDialog : public Base::Util::CenteredDialog,
                           public Base::Util::InstanceOf<SetMarkerPosDialog>
{
    Q_OBJECT

public:
    using MarkerSet = std::set<PlottableMarker *>;
    using AxisMarkers = std::map<Axis *, MarkerSet, AxisIdOrder>;
    using Input = std::map<Types::MarkerID, AxisMarkers>;

    SetMarkerPosDialog(QWidget *parent, const Input &input);
    ~SetMarkerPosDialog() override;

    // The text of a Types::MarkerPositionType value; "error" for any other value.
    static QString positionTypeText(int type);

    const std::vector<AxisLocationEditor *> &editors() const { return m_editors; }
    const std::vector<QLabel *> &positionLabels() const { return m_labels; }
    QDialogButtonBox *buttonBox() const { return m_buttons; }
    QPushButton *okButton() const;
    QPushButton *cancelButton() const;
    QPushButton *applyButton() const;
    QPushButton *resetButton() const;
    QCheckBox *autoApplyBox() const { return m_autoApplyBox; }
    QCheckBox *interpolateBox() const { return m_interpolateBox; }
    bool hasChanges() const { return m_hasChanges; }
    bool isValid() const { return m_valid; }
    bool canRestore() const { return m_canRestore; }

signals:
    void hasChangesChanged(bool hasChanges);
    void canRestoreToOriginalChanged(bool canRestore);
    void validityChanged(bool valid);

public slots:
    void onApplyButtonClicked();
    void onOkButtonClicked();
    void onCancelButtonClicked();
    void onResetButtonClicked();
    void onMarkerChanged();
    void onAutoApplyChanged(bool autoApply);
    void onInterpolatingChanged(bool interpolating);
    void updateButtonState();
    void updateDefaultButtons(bool applyIsDefault);

public:
    void accept() override;
    void reject() override;

private:
    void updateHasChanges(Axis &axis, bool changed);
    void updateValidity();
    void applyAll();
    void restoreAll();
    QString rowTypeText(const AxisLocationEditor &editor) const;

    QDialogButtonBox *m_buttons = nullptr;
    std::vector<AxisLocationEditor *> m_editors;
    std::map<const AxisLocationEditor *, std::size_t> m_editorIndex;
    std::vector<QLabel *> m_labels;
    QCheckBox *m_autoApplyBox = nullptr;
    QCheckBox *m_interpolateBox = nullptr;
    bool m_autoApply = true;
    bool m_interpolating = true;
    bool m_hasChanges = false;
    bool m_valid = true;
    bool m_canRestore = false;
};

} // namespace Zv::Plot
