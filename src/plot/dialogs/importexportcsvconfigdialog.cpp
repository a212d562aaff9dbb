/*
 * Lays out CSV parameters in a grid, each row with a value and a "Save" box, and moves them to and
 * from a settings file. An edited character field first has its marks renewed by
 * remarkCharacterFields; characterChanged then sets OK from those marks and passes the focus on.
 * Accepting calls the virtual saveDefaults before closing, so the rows of a derived dialog are
 * stored too. Rows are known by the order in which addRow made them, and the saving code relies on
 * these numbers.
 */
#include "plot/dialogs/importexportcsvconfigdialog.h"

#include "base/util/formatting.h"
#include "base/util/widgets/charedit.h"
#include "plot/types/csvoptiontexts.h"
#include "plot/types/typenames.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace Zv::Plot {

namespace {

constexpr int csvDialogLabelHeight = 20;

// Starts unticked, so a value becomes a stored default only when the user asks for it. The
// centring itself comes from the cell alignment in addRow.
QCheckBox *centeredSaveBox(QWidget *parent)
{
    auto *box = new QCheckBox(parent);
    box->setChecked(false);
    return box;
}

} // namespace

ImportExportCSVConfigDialog::ImportExportCSVConfigDialog(QWidget *parent,
                                                         const SettingsFile &settings,
                                                         const QString &description)
    : CenteredDialog(parent)
    , m_settings(settings)
{
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    // The three character fields, each valid with its initial character.
    m_columnSeparator = new Base::Util::CharEdit(this, true);
    m_headerColumnSeparator = new Base::Util::CharEdit(this, true);
    m_decimalPoint = new Base::Util::CharEdit(this, false);
    m_characterFields = {m_columnSeparator, m_headerColumnSeparator, m_decimalPoint};
    // The initial characters are set before the signals are connected. The handlers end in
    // characterChanged, which needs m_buttons, and that is created only further down.
    showCharacter(m_columnSeparator, ',');
    showCharacter(m_headerColumnSeparator, ',');
    showCharacter(m_decimalPoint, '.');
    // Seeds the marks that isValid reads. A field without an entry would count as invalid, and OK
    // would stay disabled after the first edit.
    for (Base::Util::CharEdit *field : qAsConst(m_characterFields))
        m_valid[field] = true;
    connect(m_columnSeparator, &Base::Util::CharEdit::textChangedAndAcceptable, this,
            &ImportExportCSVConfigDialog::onColumnSeparatorChanged);
    connect(m_headerColumnSeparator, &Base::Util::CharEdit::textChangedAndAcceptable, this,
            &ImportExportCSVConfigDialog::onHeaderColumnSeparatorChanged);
    connect(m_decimalPoint, &Base::Util::CharEdit::textChangedAndAcceptable, this,
            &ImportExportCSVConfigDialog::onDecimalPointChanged);

    m_useDescriptions = new QCheckBox(this);
    m_useDescriptions->setChecked(true);
    m_combine = new QCheckBox(this);
    m_combine->setChecked(false);

    m_dateFormat = new QComboBox(this);
    // Each item stores its enum value as data, which selectedValue reads back. The values 0 to 5
    // are offered; one added above 5 needs a higher bound here.
    for (int value = 0; value <= 5; ++value)
        m_dateFormat->addItem(
                Types::csvColumnDateFormatName(Types::CSVColumnDateFormat(value)), value);
    selectByText(m_dateFormat, Types::csvColumnDateFormatName(Types::CSVColumnDateFormat::MDY));
    m_timestampFormat = new QComboBox(this);
    const QStringList timestampTexts = Types::timestampFormatTexts();
    // The position in the list of texts is stored as the enum value, so the texts must stand in
    // the order of the enum.
    for (int value = 0; value < timestampTexts.size(); ++value)
        m_timestampFormat->addItem(timestampTexts.at(value), value);
    selectByText(m_timestampFormat,
                 Types::timestampFormatToText(Types::TimestampFormat::Auto));
    m_textEncoding = new QComboBox(this);
    for (int value = 0; value <= 2; ++value)
        m_textEncoding->addItem(Types::textEncodingToText(Types::TextEncoding(value)), value);
    selectByText(m_textEncoding, Types::textEncodingToText(Types::TextEncoding::Utf8));

    m_buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    QPushButton *ok = m_buttons->button(QDialogButtonBox::Ok);
    // OK is the default button, so Enter triggers it. Cancel is auto-default and takes over that
    // role while it has the focus.
    ok->setDefault(true);
    ok->setAutoDefault(false);
    m_buttons->button(QDialogButtonBox::Cancel)->setAutoDefault(true);
    connect(m_buttons, &QDialogButtonBox::accepted, this, &ImportExportCSVConfigDialog::accept);
    connect(m_buttons, &QDialogButtonBox::rejected, this, &ImportExportCSVConfigDialog::reject);

    auto *group = new QGroupBox(tr("Parameters:"), this);
    // The grid must exist before the first addRow call, which takes both the grid and its parent,
    // the group box, from it.
    m_grid = new QGridLayout(group);
    m_grid->addWidget(new QLabel(tr("Parameter"), group), 0, 0);
    m_grid->addWidget(new QLabel(tr("Value"), group), 0, 1);
    m_grid->addWidget(new QLabel(tr("Save"), group), 0, 2);
    // The order of these eight calls gives the rows their numbers, from 0 for the data column
    // separator to 7 for the combine box. saveCommonDefaults uses the same numbers and derived
    // dialogs go on from 8, so a row inserted here shifts all that follow.
    addRow(tr("Data Column Separator"), m_columnSeparator);
    addRow(tr("Header Column Separator"), m_headerColumnSeparator);
    addRow(tr("Decimal Point"), m_decimalPoint);
    addRow(tr("Use Tag Descriptions"), m_useDescriptions);
    addRow(tr("Date Format"), m_dateFormat);
    addRow(tr("Timestamp Format"), m_timestampFormat);
    addRow(tr("Text Encoding"), m_textEncoding);
    addRow(tr("Combine Tag with Description"), m_combine);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(description, this));
    layout->addWidget(group);
    layout->addWidget(m_buttons);
}

ImportExportCSVConfigDialog::~ImportExportCSVConfigDialog() = default;

// Appends one row and returns its "Save" box. The three lists grow together, so one index finds
// the label, the value and the "Save" box of the same row. The heading line of the grid is not in
// the lists, so the first value row has index 0.
QCheckBox *ImportExportCSVConfigDialog::addRow(const QString &name, QWidget *value)
{
    QWidget *parent = m_grid->parentWidget();
    auto *label = new QLabel(tr("%1:").arg(name), parent);
    label->setFixedHeight(csvDialogLabelHeight);
    QCheckBox *save = centeredSaveBox(parent);
    // The value widget was created as a child of the dialog and has to move into the group box
    // that the grid manages.
    value->setParent(parent);
    m_grid->addWidget(label, m_nextRow, 0);
    m_grid->addWidget(value, m_nextRow, 1);
    m_grid->addWidget(save, m_nextRow, 2, Qt::AlignHCenter);
    ++m_nextRow;
    m_labels << label;
    m_valueWidgets << value;
    m_saveBoxes << save;
    // Renewed for each row, because a new value must come before the buttons and the "Save" boxes
    // already in the chain.
    updateTabOrder();
    return save;
}

void ImportExportCSVConfigDialog::updateTabOrder()
{
    // The values from top to bottom, then the buttons, then the "Save" boxes in their order.
    QList<QWidget *> chain = m_valueWidgets;
    chain << m_buttons;
    for (QCheckBox *box : qAsConst(m_saveBoxes))
        chain << box;
    // Each call puts one widget behind its predecessor, so the pairs must be handled from front to
    // back. Two rows give value 0, value 1, buttons, save 0, save 1, linked by four calls.
    for (int i = 1; i < chain.size(); ++i)
        QWidget::setTabOrder(chain.at(i - 1), chain.at(i));
}

// Uses find, so asking about an unknown field answers false and adds no entry.
bool ImportExportCSVConfigDialog::isFieldMarkedValid(const Base::Util::CharEdit *field) const
{
    const auto found = m_valid.find(field);
    return found != m_valid.end() && found->second;
}

// Reads the marks left by the last remarkCharacterFields call, so that has to run first after an
// edit. The final comparison uses the current texts.
bool ImportExportCSVConfigDialog::isValid() const
{
    for (const Base::Util::CharEdit *field : m_characterFields) {
        if (!isFieldMarkedValid(field))
            return false;
    }
    return m_columnSeparator->text() != m_decimalPoint->text();
}

// Nothing to do here; characterChanged calls it after OK has been updated.
void ImportExportCSVConfigDialog::onCharacterFieldChanged() { }

// Judges the field's current text alone, while the stored mark also covers clashes with other
// fields.
bool ImportExportCSVConfigDialog::isAcceptable(const Base::Util::CharEdit *field) const
{
    return field->isAcceptable(field->text());
}

void ImportExportCSVConfigDialog::markField(Base::Util::CharEdit *field, bool valid)
{
    // An unchanged mark needs no new palette. Since the constructor marks the fields valid, their
    // palettes stay untouched until the first failure.
    const auto found = m_valid.find(field);
    if (found != m_valid.end() && found->second == valid)
        return;
    QPalette palette = field->palette();
    if (valid) {
        // Goes back to the application's colours, not to colours the field may have had before it
        // was marked. Other palette roles are kept.
        const QPalette application = QApplication::palette();
        palette.setColor(QPalette::Text, application.color(QPalette::Text));
        palette.setColor(QPalette::Base, application.color(QPalette::Base));
    } else {
        palette.setColor(QPalette::Text, Qt::white);
        palette.setColor(QPalette::Base, Qt::red);
    }
    field->setPalette(palette);
    m_valid[field] = valid;
}

void ImportExportCSVConfigDialog::remarkCharacterFields()
{
    // Both sides of a clash are marked, and changing either one clears both. With the decimal
    // point '.', typing '.' as column separator turns the two fields red; changing the point to
    // ',' then restores both.
    markField(m_columnSeparator,
              isAcceptable(m_columnSeparator)
                      && m_columnSeparator->text() != m_decimalPoint->text());
    markField(m_decimalPoint,
              isAcceptable(m_decimalPoint)
                      && m_decimalPoint->text() != m_columnSeparator->text());
}

void ImportExportCSVConfigDialog::onColumnSeparatorChanged(const QString &)
{
    remarkCharacterFields();
    // The header separator follows the column separator: ';' typed there also appears here. The
    // copying goes one way, so the header separator can be changed afterwards. An unacceptable
    // text is not passed on.
    if (isAcceptable(m_columnSeparator)
        && m_headerColumnSeparator->text() != m_columnSeparator->text())
        m_headerColumnSeparator->setText(m_columnSeparator->text());
    characterChanged();
}

void ImportExportCSVConfigDialog::onHeaderColumnSeparatorChanged(const QString &)
{
    // The base rule does not look at the header column separator; a derived rule may.
    remarkCharacterFields();
    characterChanged();
}

void ImportExportCSVConfigDialog::onDecimalPointChanged(const QString &)
{
    remarkCharacterFields();
    characterChanged();
}

// Call it after the marks are renewed, because isValid reads them; called earlier it would set OK
// from the state before the edit.
void ImportExportCSVConfigDialog::characterChanged()
{
    m_buttons->button(QDialogButtonBox::Ok)->setEnabled(isValid());
    onCharacterFieldChanged();
    // The focus moves on to the next widget once the event loop delivers these.
    QCoreApplication::postEvent(
            this, new QKeyEvent(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier, QString()));
    // Posted events belong to the event queue, which deletes them, so both must be created with
    // new.
    QCoreApplication::postEvent(
            this, new QKeyEvent(QEvent::KeyRelease, Qt::Key_Tab, Qt::NoModifier, QString()));
}

void ImportExportCSVConfigDialog::accept()
{
    // Runs before the dialog closes and only on this path, so cancelling stores nothing. The
    // fields are not checked again here; an invalid form is kept out by the disabled OK button.
    saveDefaults(m_settings);
    done(QDialog::Accepted);
}

void ImportExportCSVConfigDialog::showCharacter(Base::Util::CharEdit *field, char character)
{
    // Shows the quoted text form of the character, which readCharacter turns back into a
    // character.
    field->setText(Base::Util::quotedTextFromChar(character));
}

char ImportExportCSVConfigDialog::readCharacter(const Base::Util::CharEdit *field)
{
    char character = '?';
    // Set again on failure, so that nothing the conversion may have left in the variable is
    // returned. Callers cannot tell this '?' from one the user entered.
    if (!Base::Util::charFromQuotedText(field->text(), character))
        character = '?';
    return character;
}

void ImportExportCSVConfigDialog::selectByText(QComboBox *box, const QString &text)
{
    const int index = box->findText(text);
    // A text that is not in the box leaves the selection alone; setting index -1 would clear it,
    // and selectedValue would then give 0.
    if (index >= 0)
        box->setCurrentIndex(index);
}

int ImportExportCSVConfigDialog::selectedValue(const QComboBox *box)
{
    return box->currentData().toInt();
}

// The row is the index in the order of the addRow calls, from 0. A number outside the list counts
// as not ticked.
bool ImportExportCSVConfigDialog::isSaveTicked(int row) const
{
    return row >= 0 && row < m_saveBoxes.size() && m_saveBoxes.at(row)->isChecked();
}

void ImportExportCSVConfigDialog::loadCommonDefaults(
        const SettingsFile &settings, Types::ProjectNodeID columnSeparator,
        Types::ProjectNodeID headerColumnSeparator, Types::ProjectNodeID decimalPoint,
        Types::ProjectNodeID descriptions, Types::ProjectNodeID dateFormat,
        Types::ProjectNodeID timestampFormat, Types::ProjectNodeID textEncoding,
        Types::ProjectNodeID combine)
{
    char character = 0;
    // The column separator is restored before the header separator. Its change handler copies the
    // text to the header field, so in the opposite order a stored header separator could be
    // overwritten.
    if (settings.getValue<char>(columnSeparator, character))
        showCharacter(m_columnSeparator, character);
    if (settings.getValue<char>(headerColumnSeparator, character))
        showCharacter(m_headerColumnSeparator, character);
    if (settings.getValue<char>(decimalPoint, character))
        showCharacter(m_decimalPoint, character);
    bool flag = false;
    if (settings.getValue<bool>(descriptions, flag))
        m_useDescriptions->setChecked(flag);
    // This start value is not applied when the entry is missing; the box then keeps its present
    // selection. The same holds for the two formats below.
    Types::CSVColumnDateFormat date = Types::CSVColumnDateFormat::MDY;
    if (settings.getValue<Types::CSVColumnDateFormat>(dateFormat, date))
        selectByText(m_dateFormat, Types::csvColumnDateFormatName(date));
    Types::TimestampFormat timestamp = Types::TimestampFormat::Auto;
    if (settings.getValue<Types::TimestampFormat>(timestampFormat, timestamp))
        selectByText(m_timestampFormat, Types::timestampFormatToText(timestamp));
    Types::TextEncoding encoding = Types::TextEncoding::Utf8;
    if (settings.getValue<Types::TextEncoding>(textEncoding, encoding))
        selectByText(m_textEncoding, Types::textEncodingToText(encoding));
    if (settings.getValue<bool>(combine, flag))
        m_combine->setChecked(flag);
}

void ImportExportCSVConfigDialog::saveCommonDefaults(
        SettingsFile &settings, Types::ProjectNodeID columnSeparator,
        Types::ProjectNodeID headerColumnSeparator, Types::ProjectNodeID decimalPoint,
        Types::ProjectNodeID descriptions, Types::ProjectNodeID dateFormat,
        Types::ProjectNodeID timestampFormat, Types::ProjectNodeID textEncoding,
        Types::ProjectNodeID combine)
{
    // The numbers 0 to 7 are the rows of the constructor. With only "Date Format" ticked, row 4
    // alone is written and the other stored defaults keep their values.
    if (isSaveTicked(0))
        settings.setValue<char>(columnSeparator, readCharacter(m_columnSeparator));
    if (isSaveTicked(1))
        settings.setValue<char>(headerColumnSeparator, readCharacter(m_headerColumnSeparator));
    if (isSaveTicked(2))
        settings.setValue<char>(decimalPoint, readCharacter(m_decimalPoint));
    if (isSaveTicked(3))
        settings.setValue<bool>(descriptions, m_useDescriptions->isChecked());
    // Stores the enum value taken from the item data, not the shown text.
    if (isSaveTicked(4))
        settings.setValue<Types::CSVColumnDateFormat>(
                dateFormat, Types::CSVColumnDateFormat(selectedValue(m_dateFormat)));
    if (isSaveTicked(5))
        settings.setValue<Types::TimestampFormat>(
                timestampFormat, Types::TimestampFormat(selectedValue(m_timestampFormat)));
    if (isSaveTicked(6))
        settings.setValue<Types::TextEncoding>(
                textEncoding, Types::TextEncoding(selectedValue(m_textEncoding)));
    if (isSaveTicked(7))
        settings.setValue<bool>(combine, m_combine->isChecked());
}

} // namespace Zv::Plot

#include "moc_importexportcsvconfigdialog.cpp"
