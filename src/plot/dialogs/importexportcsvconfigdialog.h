#pragma once

#include "base/util/instance.h"
#include "base/util/widgets/centereddialog.h"
#include "plot/schema/settingsfile.h"

#include <QList>
#include <QString>

#include <map>

class QCheckBox;
class QComboBox;
class QDialogButtonBox;
class QGridLayout;
class QLabel;

namespace Zv::Base::Util {
class CharEdit;
}

namespace Zv::Plot {

// The common part of the dialogs that set the delimited-text parameters of one load or one
// export: one row per parameter with its value widget and a "Save" box. The dialog starts from
// the stored settings (loadDefaults), hands its values to the operation's record (the derived
// dialogs' writeSettings) and, on OK, writes the rows whose "Save" box is ticked back as new
// defaults. A data column separator equal to the decimal point is shown white on red and keeps
// OK disabled; typing a data column separator copies it into the header column separator.
//
// The settings file is the one the dialog was made with; it must outlive the dialog. Modal and
// short-lived; GUI thread only.
class ImportExportCSVConfigDialog : public Base::Util::CenteredDialog,
                                    public Base::Util::InstanceOf<ImportExportCSVConfigDialog>
{
    Q_OBJECT

public:
    ImportExportCSVConfigDialog(QWidget *parent, const SettingsFile &settings,
                                const QString &description);
    ~ImportExportCSVConfigDialog() override;

    virtual bool isValid() const;
    // Writes the rows whose "Save" box is ticked; failed writes are ignored.
    virtual void saveDefaults(SettingsFile &settings) = 0;
    // Shows the stored values; a setting that cannot be read leaves its widget as it is.
    virtual void loadDefaults(const SettingsFile &settings) = 0;
    virtual void onCharacterFieldChanged();

    // The widgets of the common rows, for the derived dialogs and for tests.
    Base::Util::CharEdit *columnSeparatorEdit() const { return m_columnSeparator; }
    Base::Util::CharEdit *headerColumnSeparatorEdit() const { return m_headerColumnSeparator; }
    Base::Util::CharEdit *decimalPointEdit() const { return m_decimalPoint; }
    QCheckBox *useDescriptionsBox() const { return m_useDescriptions; }
    QCheckBox *combineBox() const { return m_combine; }
    QComboBox *dateFormatBox() const { return m_dateFormat; }
    QComboBox *timestampFormatBox() const { return m_timestampFormat; }
    QComboBox *textEncodingBox() const { return m_textEncoding; }
    // The "Save" boxes from top to bottom, the derived rows included.
    const QList<QCheckBox *> &saveBoxes() const { return m_saveBoxes; }
    QDialogButtonBox *buttonBox() const { return m_buttons; }
    // Whether the field is currently marked valid (false for a field without a mark).
    bool isFieldMarkedValid(const Base::Util::CharEdit *field) const;

public slots:
    void accept() override;
    void onColumnSeparatorChanged(const QString &text);
    void onHeaderColumnSeparatorChanged(const QString &text);
    void onDecimalPointChanged(const QString &text);

protected:
    // Appends a row below the others: label, value widget and a new "Save" box, which is
    // returned. The value widget joins the tab order before the buttons.
    QCheckBox *addRow(const QString &name, QWidget *value);
    // Re-marks the character fields after a change; the base rule: the data column separator
    // and the decimal point are valid when acceptable and different from each other.
    virtual void remarkCharacterFields();
    void markField(Base::Util::CharEdit *field, bool valid);
    bool isAcceptable(const Base::Util::CharEdit *field) const;

    // Characters in quoted form; an unreadable text reads as '?'.
    static void showCharacter(Base::Util::CharEdit *field, char character);
    static char readCharacter(const Base::Util::CharEdit *field);
    static void selectByText(QComboBox *box, const QString &text);
    static int selectedValue(const QComboBox *box);

    // The common rows' part of loading and saving, in the row order.
    void loadCommonDefaults(const SettingsFile &settings, Types::ProjectNodeID columnSeparator,
                            Types::ProjectNodeID headerColumnSeparator,
                            Types::ProjectNodeID decimalPoint, Types::ProjectNodeID descriptions,
                            Types::ProjectNodeID dateFormat, Types::ProjectNodeID timestampFormat,
                            Types::ProjectNodeID textEncoding, Types::ProjectNodeID combine);
    void saveCommonDefaults(SettingsFile &settings, Types::ProjectNodeID columnSeparator,
                            Types::ProjectNodeID headerColumnSeparator,
                            Types::ProjectNodeID decimalPoint, Types::ProjectNodeID descriptions,
                            Types::ProjectNodeID dateFormat, Types::ProjectNodeID timestampFormat,
                            Types::ProjectNodeID textEncoding, Types::ProjectNodeID combine);
    bool isSaveTicked(int row) const;

private:
    void characterChanged();
    void updateTabOrder();

    SettingsFile m_settings;
    Base::Util::CharEdit *m_columnSeparator = nullptr;
    Base::Util::CharEdit *m_headerColumnSeparator = nullptr;
    Base::Util::CharEdit *m_decimalPoint = nullptr;
    QCheckBox *m_useDescriptions = nullptr;
    QCheckBox *m_combine = nullptr;
    QComboBox *m_dateFormat = nullptr;
    QComboBox *m_timestampFormat = nullptr;
    QComboBox *m_textEncoding = nullptr;
    QList<QCheckBox *> m_saveBoxes;
    QList<QWidget *> m_valueWidgets;
    QList<QLabel *> m_labels;
    QGridLayout *m_grid = nullptr;
    int m_nextRow = 1;
    QDialogButtonBox *m_buttons = nullptr;
    QList<Base::Util::CharEdit *> m_characterFields;
    std::map<const Base::Util::CharEdit *, bool> m_valid;
};

} // namespace Zv::Plot
