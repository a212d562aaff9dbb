#pragma once

#include "base/app/widgets/abstractaboutdialog.h"

#include <QTableWidget>
#include <QTableWidgetItem>
#include <QTextEdit>

#include <map>
#include <memory>
#include <vector>

class QLabel;

namespace Zv::Base::App {

class LicenseItem;

// The About box: the header, then the credited components in a table and, for the selected
// one, its full licence text and links. It lays itself out once, on the first turn of the
// event loop after construction (or just before it is first shown).
class AboutDialog : public AbstractAboutDialog
{
    Q_OBJECT

public:
    class Table : public QTableWidget
    {
    public:
        class TableItem : public QTableWidgetItem
        {
        public:
            explicit TableItem(const QString &text);
        };

        explicit Table(QWidget *parent);
        // Appends a row for a component.
        void addItem(const LicenseItem &item);
        int maximumRows() const { return m_maximumRows; }
        void setMaximumRows(int rows);
        QSize sizeHint() const override;
        QSize minimumSizeHint() const override { return sizeHint(); }

    private:
        int m_maximumRows = 3;
        mutable int m_widestWidth = 0;
    };

    class VersionsTable : public Table
    {
    public:
        using Table::Table;
    };

    class LicenseText : public QTextEdit
    {
    public:
        using QTextEdit::QTextEdit;
        QSize sizeHint() const override { return QSize(640, 200); }
        QSize minimumSizeHint() const override { return sizeHint(); }
    };

    AboutDialog(MainWindow *mainWindow, std::vector<std::unique_ptr<LicenseItem>> items);
    ~AboutDialog() override;

    bool isBuilt() const { return m_built; }
    VersionsTable *versionsTable() const { return m_table; }
    LicenseText *licenseTextBox() const { return m_licenseText; }
    QLabel *homepageLinkLabel() const { return m_homepageLink; }
    QLabel *licenseLinkLabel() const { return m_licenseLink; }

public slots:
    virtual void onSelectionChanged();

protected:
    virtual void buildContents();
    virtual void createLayout();
    virtual QString thirdPartyHeading() const;
    virtual QString licenseTextHeading() const;
    virtual QString homepageLinkText(const QString &address) const;
    virtual QString licenseLinkText(const QString &address) const;
    virtual int maxVisibleRows() const { return 3; }
    virtual int initialSelectedRow() const { return 0; }

    void timerEvent(QTimerEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void addComponent(std::unique_ptr<LicenseItem> item);

    int m_timerId = 0;
    bool m_built = false;
    VersionsTable *m_table = nullptr;
    LicenseText *m_licenseText = nullptr;
    std::map<int, std::unique_ptr<LicenseItem>> m_components;
    QLabel *m_homepageLink = nullptr;
    QLabel *m_licenseLink = nullptr;
    std::vector<std::unique_ptr<LicenseItem>> m_waiting;
};

} // namespace Zv::Base::App
