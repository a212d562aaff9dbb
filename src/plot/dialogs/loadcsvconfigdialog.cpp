/*
 * Puts two check rows below the common delimited-text rows and moves all the values between three
 * places. loadDefaults fills the widgets from the stored settings, saveDefaults writes the ticked
 * rows back, and writeSettings copies every row into the reader's record whether ticked or not.
 * The base class lays out the rows and owns the "Save" boxes, which are found here by row number
 * only.
 */
#include "plot/dialogs/loadcsvconfigdialog.h"

#include "base/util/widgets/charedit.h"
#include "plot/reader/csvreadersettings.h"
#include "plot/types/nodeids.h"

#include <QCheckBox>
#include <QComboBox>

namespace Zv::Plot {

namespace Ids = Types::NodeIds;

LoadCSVConfigDialog::LoadCSVConfigDialog(QWidget *parent, const SettingsFile &settings)
    : ImportExportCSVConfigDialog(
              parent, settings,
              tr("Provide the following parameters for the next load operation.\nCheck the "
                 "'Save' checkbox to save the parameter value as default."))
{
    m_autoDetect = new QCheckBox(this);
    m_autoDetect->setChecked(false);
    addRow(tr("Auto Detect Separators"), m_autoDetect);
    m_infToNan = new QCheckBox(this);
    m_infToNan->setChecked(false);
    addRow(tr("Replace INFs by NaNs"), m_infToNan);
}

void LoadCSVConfigDialog::loadDefaults(const SettingsFile &settings)
{
    // The common rows are loaded first because a reported character change unticks the detection
    // box; the stored detection flag set below then has the last word.
    loadCommonDefaults(settings, Ids::LoadColSep, Ids::LoadHdrColSep, Ids::LoadDecPt,
                       Ids::LoadTagDescs, Ids::LoadDateFmt, Ids::LoadTimestampFmt,
                       Ids::LoadTextEnc, Ids::LoadCombineTagDesc);
    // Shared by both reads and used only after a successful one, so a failed read leaves its box
    // as it was.
    bool flag = false;
    if (settings.getValue<bool>(Ids::LoadAutoDetect, flag))
        m_autoDetect->setChecked(flag);
    if (settings.getValue<bool>(Ids::LoadInfToNan, flag))
        m_infToNan->setChecked(flag);
}

void LoadCSVConfigDialog::saveDefaults(SettingsFile &settings)
{
    saveCommonDefaults(settings, Ids::LoadColSep, Ids::LoadHdrColSep, Ids::LoadDecPt,
                       Ids::LoadTagDescs, Ids::LoadDateFmt, Ids::LoadTimestampFmt,
                       Ids::LoadTextEnc, Ids::LoadCombineTagDesc);
    // Rows count from zero: the eight common rows are 0 to 7, so the two rows added by the
    // constructor are 8 and 9, in the order of its addRow calls.
    if (isSaveTicked(8))
        settings.setValue<bool>(Ids::LoadAutoDetect, m_autoDetect->isChecked());
    if (isSaveTicked(9))
        settings.setValue<bool>(Ids::LoadInfToNan, m_infToNan->isChecked());
}

void LoadCSVConfigDialog::onCharacterFieldChanged()
{
    // Created after the common rows: the base constructor's characters arrive before it exists.
    if (m_autoDetect)
        m_autoDetect->setChecked(false);
}

void LoadCSVConfigDialog::writeSettings(CSVReaderSettings &settings) const
{
    settings.columnSeparator = readCharacter(columnSeparatorEdit());
    settings.headerColumnSeparator = readCharacter(headerColumnSeparatorEdit());
    settings.decimalPoint = readCharacter(decimalPointEdit());
    settings.keepDescriptions = useDescriptionsBox()->isChecked();
    // The boxes yield plain ints that are cast without a check, so their numbers must match the
    // enumerators.
    settings.dateOrder = Types::CSVColumnDateFormat(selectedValue(dateFormatBox()));
    settings.timestampFormat = Types::TimestampFormat(selectedValue(timestampFormatBox()));
    settings.textEncoding = Types::TextEncoding(selectedValue(textEncodingBox()));
    settings.combineNameAndDescription = combineBox()->isChecked();
    settings.autoDetect = m_autoDetect->isChecked();
    settings.infToNan = m_infToNan->isChecked();
}

} // namespace Zv::Plot

#include "moc_loadcsvconfigdialog.cpp"
