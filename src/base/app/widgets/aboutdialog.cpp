/*
 * Shows the credited components in a table and the licence text and links of the selected one. The
 * constructor only stores the items and starts a zero timer; the contents are built by timerEvent
 * or showEvent. buildContents first creates the widgets, then moves each waiting item into the
 * table and into m_components under its row number, and last selects a row. That selection reaches
 * onSelectionChanged, which uses the row number to find the item and fill the text box and links.
 */
#include "base/app/widgets/aboutdialog.h"

#include "base/app/widgets/actionmainwindow.h"
#include "base/app/widgets/licenseitem.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFile>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QScrollBar>
#include <QStyle>
#include <QTimerEvent>
#include <QVBoxLayout>

namespace Zv::Base::App {

AboutDialog::Table::TableItem::TableItem(const QString &text)
    : QTableWidgetItem(text)
{
    // Replaces the default flags, which include editing, so the cells can be selected but not
    // changed.
    setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
}

AboutDialog::Table::Table(QWidget *parent)
    : QTableWidget(parent)
{
    // Tab then leaves the table for the next widget instead of stepping from cell to cell.
    setTabKeyNavigation(false);
    setShowGrid(false);
    setColumnCount(4);
    for (int column = 0; column < 3; ++column)
        horizontalHeader()->setSectionResizeMode(column, QHeaderView::ResizeToContents);
    horizontalHeader()->setSectionResizeMode(3, QHeaderView::Stretch);
    horizontalHeader()->setStretchLastSection(true);
    horizontalHeader()->hide();
    verticalHeader()->hide();
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Minimum);
}

void AboutDialog::Table::addItem(const LicenseItem &item)
{
    const int row = rowCount();
    insertRow(row);
    auto cell = [](const QString &text, const QString &help, const QString &fallback) {
        auto *entry = new TableItem(text);
        // An empty help text falls back to a given text: a version "2.1" without details shows
        // "2.1" as its help.
        entry->setWhatsThis(help.isEmpty() ? fallback : help);
        return entry;
    };
    setItem(row, 0, cell(item.name, item.description, item.name));
    setItem(row, 1, cell(item.version, item.versionDetails, item.version));
    setItem(row, 2, cell(item.licenseShortName, item.licenseName, item.licenseShortName));
    setItem(row, 3, cell(item.homepage, item.homepage, item.homepage));
    horizontalHeader()->resizeSections(QHeaderView::ResizeToContents);
    verticalHeader()->resizeSections(QHeaderView::ResizeToContents);
    updateGeometry();
}

void AboutDialog::Table::setMaximumRows(int rows)
{
    m_maximumRows = rowCount();
    updateGeometry();
    m_maximumRows = rows;
    // sizeHint depends on the limit, so the layout has to be told to ask for it again.
    updateGeometry();
}

QSize AboutDialog::Table::sizeHint() const
{
    const int frame = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this);
    int width = 2 * frame;
    for (int column = 0; column < columnCount(); ++column)
        width += horizontalHeader()->sectionSizeHint(column) > columnWidth(column)
                         ? horizontalHeader()->sectionSizeHint(column)
                         : columnWidth(column);
    // With more rows than the limit a vertical scroll bar appears and would otherwise cover part
    // of the last column.
    if (rowCount() > m_maximumRows)
        width += style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    // The width never shrinks once a wider value has been reported.
    m_widestWidth = std::max(m_widestWidth, width);
    int height = 2 * frame;
    // Only the rows up to the limit count: five rows of 20 pixels, a limit of 3 and a frame of 1
    // give a height of 62.
    for (int row = 0; row < std::min(m_maximumRows, rowCount()); ++row)
        height += rowHeight(row);
    return QSize(m_widestWidth, height);
}

AboutDialog::AboutDialog(MainWindow *mainWindow, std::vector<std::unique_ptr<LicenseItem>> items)
    : AbstractAboutDialog(mainWindow)
    , m_waiting(std::move(items))
{
    setSizeGripEnabled(false);
    setWindowFlag(Qt::MSWindowsFixedSizeDialogHint, true);
    // The timer fires once the event loop runs. Building in the constructor instead would bypass
    // the overrides of a derived class, since virtual calls made there do not reach them.
    m_timerId = startTimer(0, Qt::CoarseTimer);
}

// Defined here because the header only declares LicenseItem, while destroying the owned items
// needs the complete type.
AboutDialog::~AboutDialog() = default;

void AboutDialog::timerEvent(QTimerEvent *event)
{
    AbstractAboutDialog::timerEvent(event);
    if (event->timerId() != m_timerId)
        return;
    // Stopped before building, because buildContents processes events and a running timer would
    // fire again while m_built is still false.
    killTimer(m_timerId);
    m_timerId = 0;
    if (!m_built) {
        buildContents();
        m_built = true;
    }
}

void AboutDialog::showEvent(QShowEvent *event)
{
    if (!m_built) {
        // Gives the pending build timer a chance to fire; user input stays queued so that it
        // cannot reach a half-built dialog.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        // The build timer may not have come round yet (events still queued before it).
        if (!m_built) {
            // The timer is stopped here for the same reason as in timerEvent: the build below
            // processes events itself.
            if (m_timerId) {
                killTimer(m_timerId);
                m_timerId = 0;
            }
            buildContents();
            m_built = true;
        }
    }
    AbstractAboutDialog::showEvent(event);
}

void AboutDialog::buildContents()
{
    createLayout();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    // The items are taken over locally, and the member is cleared because a moved-from vector has
    // no specified contents.
    std::vector<std::unique_ptr<LicenseItem>> waiting = std::move(m_waiting);
    m_waiting.clear();
    for (auto &item : waiting)
        addComponent(std::move(item));
    // Skipped by default, as both values are 3; it matters when a derived class overrides
    // maxVisibleRows.
    if (maxVisibleRows() != m_table->maximumRows()) {
        m_table->setMaximumRows(maxVisibleRows());
        updateGeometry();
        adjustSize();
    }
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    // Must follow the loop above: the selection looks its component up by row and would find none
    // before.
    m_table->selectRow(initialSelectedRow());
    adjustSize();
    // Makes the dialog at least as wide as it is high: 500 by 600 becomes 600 by 600.
    if (height() > width())
        resize(height(), height());
    // A fixed-size dialog: the user cannot resize it.
    setFixedSize(size());
}

void AboutDialog::createLayout()
{
    setWindowTitle(tr("About %1").arg(applicationName()));
    setWindowIcon(sharedIcon(QStringLiteral(":/image/Resources/icons8-about-32.png")));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(createHeaderWidget());
    auto *line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    layout->addWidget(line);
    layout->addWidget(new QLabel(thirdPartyHeading(), this));
    m_table = new VersionsTable(this);
    layout->addWidget(m_table);
    layout->addWidget(new QLabel(licenseTextHeading(), this));
    m_licenseText = new LicenseText(this);
    m_licenseText->setReadOnly(true);
    m_licenseText->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    m_licenseText->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_licenseText->setWhatsThis(tr("This is the full license text"));
    layout->addWidget(m_licenseText);
    // Both link labels start empty and get their text from the first selection.
    auto makeLink = [this](const QString &help) {
        auto *label = new QLabel(this);
        label->setOpenExternalLinks(true);
        label->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::LinksAccessibleByMouse);
        label->setWhatsThis(help);
        return label;
    };
    m_homepageLink = makeLink(tr("Link to the home page"));
    m_licenseLink = makeLink(tr("Link to the license page"));
    layout->addWidget(m_homepageLink);
    layout->addWidget(m_licenseLink);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    layout->addWidget(buttons);
    setTabOrder(m_table, m_licenseText);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    // Connected before any row exists, so the initial selection made by buildContents is already
    // handled.
    connect(m_table, &QTableWidget::itemSelectionChanged, this, &AboutDialog::onSelectionChanged);
}

void AboutDialog::addComponent(std::unique_ptr<LicenseItem> item)
{
    m_table->addItem(*item);
    QFile file(item->licenseTextResource);
    // An unreadable licence resource does not stop the build; a placeholder takes the place of the
    // text.
    if (file.open(QIODevice::ReadOnly))
        item->licenseText = QString::fromUtf8(file.readAll());
    else
        item->licenseText = QStringLiteral("<License file not found>");
    // The row has just been appended, so its number is the row count less one: the first component
    // gets key 0.
    m_components[m_table->rowCount() - 1] = std::move(item);
    adjustSize();
}

void AboutDialog::onSelectionChanged()
{
    const QList<QTableWidgetItem *> selected = m_table->selectedItems();
    // When the selection is cleared, the last shown licence and links stay in place.
    if (selected.isEmpty())
        return;
    const auto it = m_components.find(selected.first()->row());
    if (it == m_components.end())
        return;
    const LicenseItem &item = *it->second;
    // Plain text: a licence (or "<License file not found>") is never read as HTML.
    m_licenseText->setPlainText(item.licenseText);
    m_homepageLink->setText(homepageLinkText(item.homepage));
    m_licenseLink->setText(licenseLinkText(item.licensePage));
}

QString AboutDialog::thirdPartyHeading() const
{
    return tr("Third-party licenses used in %1:").arg(applicationName());
}

QString AboutDialog::licenseTextHeading() const
{
    return tr("Third-party license:");
}

QString AboutDialog::homepageLinkText(const QString &address) const
{
    // One arg call replaces both occurrences of %1, so the address serves as link target and as
    // visible text.
    return QStringLiteral("Homepage: <a href=\"%1\">%1</a>").arg(address);
}

QString AboutDialog::licenseLinkText(const QString &address) const
{
    return QStringLiteral("Third-party license: <a href=\"%1\">%1</a>").arg(address);
}

} // namespace Zv::Base::App

#include "moc_aboutdialog.cpp"
