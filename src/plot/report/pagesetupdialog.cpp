/*
 * Lays out a form with page size, orientation and four margins above an Ok and a Cancel button. It
 * neither loads nor stores a page setup: the widgets are public, and the buttons merely end the
 * dialog with accept or reject.
 */
#include "plot/report/pagesetupdialog.h"

#include "plot/types/typenames.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QSpinBox>

namespace Zv::Plot {

PageSetupDialog::PageSetupDialog(QWidget *parent)
    : CenteredDialog(parent)
{
    setWindowTitle(tr("Setup Page"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    auto *layout = new QGridLayout(this);
    const QString labels[] = {tr("Page Size"),        tr("Page Orientation"),
                              tr("Left Margin (mm)"), tr("Top Margin (mm)"),
                              tr("Right Margin (mm)"), tr("Bottom Margin (mm)")};
    for (int row = 0; row < 6; ++row)
        layout->addWidget(new QLabel(labels[row]), row, 0);

    // Each entry carries its numeric page size as item data, and the map lists the entries in the
    // order of these numbers.
    pageSize = new QComboBox;
    const QMap<int, QString> &names = Types::pageSizeNames();
    for (auto it = names.cbegin(); it != names.cend(); ++it)
        pageSize->addItem(it.value(), it.key());
    orientation = new QComboBox;
    // The item data, 0 for portrait and 1 for landscape, are the values PageSetupWidget tests when
    // it shows the orientation.
    orientation->addItem(tr("Portrait"), 0);
    orientation->addItem(tr("Landscape"), 1);
    // Whole millimetres up to the spin box's standard maximum of 99.
    marginLeft = new QSpinBox;
    marginTop = new QSpinBox;
    marginRight = new QSpinBox;
    marginBottom = new QSpinBox;
    // Must keep the order of the labels above, since both are placed by row index.
    QWidget *fields[] = {pageSize, orientation, marginLeft, marginTop, marginRight, marginBottom};
    for (int row = 0; row < 6; ++row)
        layout->addWidget(fields[row], row, 1);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    layout->addWidget(buttons, 6, 0, 1, 2);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

} // namespace Zv::Plot

#include "moc_pagesetupdialog.cpp"
