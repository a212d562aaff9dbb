/*
 * Adds three check boxes for INF and NaN values to the common CSV form and fills the export record
 * from all of it. The base constructor lays out rows 0 to 7 and this one appends rows 8 to 10.
 * Edits of the character fields reach remarkCharacterFields through the base handlers, which then
 * ask isValid whether OK may be enabled. Neither constructor calls loadDefaults, so stored values
 * appear only after a separate call.
 */
#include "plot/dialogs/exportcsvconfigdialog.h"

#include "base/util/widgets/charedit.h"
#include "plot/data/csvexportsettings.h"
#include "plot/types/nodeids.h"

#include <QCheckBox>
#include <QComboBox>

namespace Zv::Plot {

namespace Ids = Types::NodeIds;

ExportCSVConfigDialog::ExportCSVConfigDialog(QWidget *parent, const SettingsFile &settings)
    : ImportExportCSVConfigDialog(
              parent, settings,
              tr("Provide the following parameters for the next export operation.\nCheck the "
                 "'Save' checkbox to save the parameter value as default."))
{
    m_infToNan = new QCheckBox(this);
    addRow(tr("Replace INFs by NaNs"), m_infToNan);
    m_skipInf = new QCheckBox(this);
    addRow(tr("Skip Lines containing INFs"), m_skipInf);
    m_skipNan = new QCheckBox(this);
    addRow(tr("Skip Lines containing NaNs"), m_skipNan);
}

bool ExportCSVConfigDialog::isValid() const
{
    // The base compares only the column separator with the decimal point, so the comparison for
    // the header separator is added here.
    return ImportExportCSVConfigDialog::isValid()
            && isFieldMarkedValid(headerColumnSeparatorEdit())
            && headerColumnSeparatorEdit()->text() != decimalPointEdit()->text();
}

void ExportCSVConfigDialog::remarkCharacterFields()
{
    // All three marks are worked out again on each change, since one edit can cause or settle a
    // clash in another field. With column ';', header ',' and the decimal point changed to ',',
    // header and point turn red and the column stays normal.
    Base::Util::CharEdit *column = columnSeparatorEdit();
    Base::Util::CharEdit *header = headerColumnSeparatorEdit();
    Base::Util::CharEdit *point = decimalPointEdit();
    markField(column, isAcceptable(column) && column->text() != point->text());
    markField(header, header->text() != point->text());
    markField(point, isAcceptable(point) && point->text() != column->text()
                             && point->text() != header->text());
}

void ExportCSVConfigDialog::loadDefaults(const SettingsFile &settings)
{
    loadCommonDefaults(settings, Ids::ExportColSep, Ids::ExportHdrColSep, Ids::ExportDecPt,
                       Ids::ExportTagDescs, Ids::ExportDateFmt, Ids::ExportTimestampFmt,
                       Ids::ExportTextEnc, Ids::ExportCombineTagDesc);
    // Shared by three reads but used only after a successful one, so a missing entry leaves its
    // box as it was.
    bool flag = false;
    if (settings.getValue<bool>(Ids::ExportInfToNan, flag))
        m_infToNan->setChecked(flag);
    if (settings.getValue<bool>(Ids::ExportSkipInf, flag))
        m_skipInf->setChecked(flag);
    if (settings.getValue<bool>(Ids::ExportSkipNan, flag))
        m_skipNan->setChecked(flag);
}

void ExportCSVConfigDialog::saveDefaults(SettingsFile &settings)
{
    saveCommonDefaults(settings, Ids::ExportColSep, Ids::ExportHdrColSep, Ids::ExportDecPt,
                       Ids::ExportTagDescs, Ids::ExportDateFmt, Ids::ExportTimestampFmt,
                       Ids::ExportTextEnc, Ids::ExportCombineTagDesc);
    // The numbers 8 to 10 follow the order of the addRow calls in the constructor; a row inserted
    // before them shifts them.
    if (isSaveTicked(8))
        settings.setValue<bool>(Ids::ExportInfToNan, m_infToNan->isChecked());
    if (isSaveTicked(9))
        settings.setValue<bool>(Ids::ExportSkipInf, m_skipInf->isChecked());
    if (isSaveTicked(10))
        settings.setValue<bool>(Ids::ExportSkipNan, m_skipNan->isChecked());
}

void ExportCSVConfigDialog::writeSettings(CSVExportSettings &settings) const
{
    // The combo boxes carry the enum value as item data, so these casts do not depend on the shown
    // text.
    settings.textEncoding = Types::TextEncoding(selectedValue(textEncodingBox()));
    settings.dateFormat = Types::CSVColumnDateFormat(selectedValue(dateFormatBox()));
    settings.timestampFormat = Types::TimestampFormat(selectedValue(timestampFormatBox()));
    settings.columnSeparator = readCharacter(columnSeparatorEdit());
    settings.headerColumnSeparator = readCharacter(headerColumnSeparatorEdit());
    settings.decimalPoint = readCharacter(decimalPointEdit());
    settings.writeTagDescriptions = useDescriptionsBox()->isChecked();
    settings.combineNameAndDescription = combineBox()->isChecked();
    settings.infToNan = m_infToNan->isChecked();
    settings.skipInfLines = m_skipInf->isChecked();
    settings.skipNanLines = m_skipNan->isChecked();
}

} // namespace Zv::Plot

#include "moc_exportcsvconfigdialog.cpp"
