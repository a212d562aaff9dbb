/*
 * Fills the tag error window and keeps it in step with the error model. Signals for inserted and
 * removed rows and for scrolling only request a column fit or a scroll; each kind of request has a
 * pending flag that merges further ones until its delayed call has run. The two counter signals
 * write straight to the labels, and the error count also switches the window between its "errors"
 * and "no errors" looks. The content has to be built before the status bar, because the bar takes
 * its first figures from the model pointer set there.
 */
#include "plot/mainwindow/tagerrordisplay.h"

#include "base/app/widgets/action.h"
#include "base/app/widgets/statusbar.h"
#include "base/util/delayedcallmanager.h"
#include "base/util/formatting.h"
#include "base/util/widgets/widgetgeometry.h"
#include "plot/data/system.h"
#include "plot/data/tagerrormodel.h"
#include "plot/mainwindow/mainwindow.h"
#include "plot/mainwindow/titlewidget.h"
#include "plot/tables/copyabletableview.h"

#include <QHeaderView>
#include <QLabel>
#include <QPixmap>
#include <QScrollBar>
#include <QTableView>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace Zv::Plot {

namespace {

// Ids by which commandButton() asks the main window for the actions behind the two status bar
// buttons.
constexpr int clearTagErrorsActionId = 5279;
constexpr int abortLoadActionId = 5278;
// Waiting times of the merged fits and scrolls; a request made while the matching "without delay"
// flag is set waits 0 ms instead.
constexpr int adjustDelayMs = 500;
constexpr int scrollDelayMs = 100;
// Rows one column adjustment reads: the shown ones first (more than a tall screen shows), then
// those around them.
constexpr int tagErrorAdjustRows = 250;

// One value for all views, handed out by reference so that the functions below can advance and
// reset it.
int &tagErrorCascadeOffset()
{
    static int offset = 0;
    return offset;
}

// The header icons, 40 x 40, made once for the program.
const QPixmap &headerPixmap(bool errors)
{
    // Made at the first call rather than at program start, as a QPixmap needs the application
    // object to exist.
    static const QPixmap ok = QPixmap(QStringLiteral(":/images/Resources/icons8-ok-40.png"))
                                      .scaled(40, 40, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    static const QPixmap error
            = QPixmap(QStringLiteral(":/images/Resources/icons8-error-40.png"))
                      .scaled(40, 40, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return errors ? error : ok;
}

} // namespace

TagErrorDisplay::TagErrorDisplay(MainWindow *mainWindow)
    : Base::App::MdiSubWindow(mainWindow)
    , m_window(mainWindow)
    , m_delayedCalls(std::make_unique<Base::Util::DelayedCallManager>())
{
    setBaseWindowTitle(tr("Tag Error View"));
}

TagErrorDisplay::~TagErrorDisplay() = default;

// Returns the offset held before the step, so the first view after a reset gets 0; from 15 the
// step gives (15 + 5) % 20 = 0.
int TagErrorDisplay::nextCascadeOffset()
{
    const int offset = tagErrorCascadeOffset();
    tagErrorCascadeOffset() = (offset + 5) % 20;
    return offset;
}

void TagErrorDisplay::resetCascadeOffset()
{
    tagErrorCascadeOffset() = 0;
}

void TagErrorDisplay::resizeToDefault()
{
    Base::Util::placeWithMargins(this, 20.0, 20.0);
    // Never narrower than the status bar's counts and buttons.
    resize(size().expandedTo(minimumSizeHint()));
    // Added to the position just given by the placement, so it must come after it. A repeated call
    // for the same view takes another step too.
    const int offset = nextCascadeOffset();
    move(pos() + QPoint(offset, offset));
}

QWidget *TagErrorDisplay::createContentWidget()
{
    auto *content = new QWidget;
    m_title = new TitleWidget(content);

    // The table may hold a hundred thousand errors and more: a typed key must not read them all
    // in one go (TypeAheadTableView). Copy puts the selected cells on the clipboard, as the
    // tables of the data views do.
    m_table = new CopyableTableView(m_window ? &m_window->system() : nullptr, content);
    m_table->verticalHeader()->setDefaultSectionSize(m_table->verticalHeader()->minimumSectionSize());
    // Fixed keeps the user from dragging the columns; adjustColumnSize() can still resize them.
    m_table->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // The columns fit the rows around the shown ones (the view adjusts them again after a
    // scroll), not a thousand rows on every adjustment while errors stream in.
    m_table->horizontalHeader()->setResizeContentsPrecision(tagErrorAdjustRows);

    m_noErrors = new QTextEdit(content);
    m_noErrors->setReadOnly(true);

    // Without a main window there is no model: nothing is connected, the table stays empty and
    // updateTitle() returns at once.
    m_model = m_window ? m_window->system().tagErrorModel() : nullptr;
    if (m_model) {
        connect(m_model, &QAbstractItemModel::rowsInserted, this, &TagErrorDisplay::onRowsInserted);
        connect(m_model, &QAbstractItemModel::rowsRemoved, this, &TagErrorDisplay::onRowsRemoved);
        // A reset (clearing every error) removes the rows as well.
        connect(m_model, &QAbstractItemModel::modelReset, this, &TagErrorDisplay::onRowsRemoved);
        connect(m_model, &TagErrorModel::errorCountChanged, this,
                &TagErrorDisplay::onErrorCountChanged);
        connect(m_model, &TagErrorModel::skippedBytesCountChanged, this,
                &TagErrorDisplay::onSkippedBytesCountChanged);
        connect(m_model, &TagErrorModel::abortRecommended, this,
                &TagErrorDisplay::onAbortRecommended);
        // Set after the connections: Qt calls slots in the order they were connected, so
        // onRowsInserted() compares the scroll bar with its range before the view itself handles
        // the new rows.
        m_table->setModel(m_model);
    }
    connect(m_table->verticalScrollBar(), &QScrollBar::valueChanged, this,
            &TagErrorDisplay::onVerticalScrollChanged);

    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_title);
    layout->addWidget(m_table);
    layout->addWidget(m_noErrors);
    return content;
}

// An id without an action still yields a button, only an empty one, so the caller can add it to
// the bar unchecked.
QToolButton *TagErrorDisplay::commandButton(int actionId, QWidget *parent) const
{
    auto *button = new QToolButton(parent);
    if (Base::App::Action *action = m_window ? m_window->findAction(actionId) : nullptr)
        button->setDefaultAction(action);
    return button;
}

QWidget *TagErrorDisplay::createStatusBar()
{
    auto *bar = new Base::App::StatusBar(nullptr);
    // The signals report later changes only, so errors counted before this view was built are read
    // here.
    const uint64_t errors = m_model ? m_model->errorCount() : 0;
    const uint64_t skipped = m_model ? m_model->skippedBytesCount() : 0;
    m_errorCount = new QLabel(Base::Util::formatSiNumber(double(errors)), bar);
    m_skippedBytes = new QLabel(Base::Util::formatSiNumber(double(skipped)), bar);
    m_clearButton = commandButton(clearTagErrorsActionId, bar);
    m_abortButton = commandButton(abortLoadActionId, bar);
    bar->addPermanentWidget(new QLabel(tr("Error Count:"), bar));
    bar->addPermanentWidget(m_errorCount);
    bar->addPermanentWidget(new QLabel(tr("Total Skipped Bytes:"), bar));
    bar->addPermanentWidget(m_skippedBytes);
    bar->addPermanentWidget(m_clearButton);
    bar->addPermanentWidget(m_abortButton);
    return bar;
}

void TagErrorDisplay::updateTitle()
{
    if (!m_model || !m_table)
        return;
    const int state = m_model->errorCount() > 0 ? 1 : 0;
    // Bursts of errors call this once per error: only a change of state touches the widgets.
    if (state == m_titleState)
        return;
    // The state starts at -1, so the first call always sets the widgets. After that a count going
    // from 0 to 1 switches them, while 1 to 2 returns above.
    m_titleState = state;
    const bool errors = state == 1;
    m_title->setIcon(headerPixmap(errors));
    m_title->setText(errors ? tr("Warning: Errors have been detected")
                            : tr("No errors have been detected"));
    m_table->setVisible(errors);
    m_noErrors->setVisible(!errors);
}

void TagErrorDisplay::onRowsInserted()
{
    const QScrollBar *bar = m_table ? m_table->verticalScrollBar() : nullptr;
    // At the end of the bar the view follows new rows; a user who has scrolled up is left in
    // place. When all rows fit, value and maximum are both 0, which counts as the end.
    if (m_scrollWithoutDelay || (bar && bar->value() == bar->maximum()))
        scrollToBottomLater();
    adjustColumnSizeLater();
}

void TagErrorDisplay::onRowsRemoved()
{
    adjustColumnSizeLater();
    // Once the table is empty, the next insertion scrolls at once, wherever the bar stood before.
    if (m_model && m_model->rowCount() == 0)
        m_scrollWithoutDelay = true;
}

void TagErrorDisplay::onVerticalScrollChanged()
{
    // Other rows are shown now and may need other widths. The view's own scrollToBottom() leads
    // here as well when it moves the bar.
    adjustColumnSizeLater();
}

void TagErrorDisplay::onErrorCountChanged(uint64_t count)
{
    if (m_errorCount)
        m_errorCount->setText(Base::Util::formatSiNumber(double(count)));
    updateTitle();
}

void TagErrorDisplay::onSkippedBytesCountChanged(uint64_t count)
{
    if (m_skippedBytes)
        m_skippedBytes->setText(Base::Util::formatSiNumber(double(count)));
}

void TagErrorDisplay::onAbortRecommended()
{ }

void TagErrorDisplay::adjustColumnSize()
{
    if (m_table)
        m_table->horizontalHeader()->resizeSections(QHeaderView::ResizeToContents);
    // Cleared after the fit, so a request raised while the columns are being resized is dropped
    // instead of queuing another fit.
    m_adjustPending = false;
    ++m_adjustments;
}

void TagErrorDisplay::adjustColumnSizeLater()
{
    // Requests at 0, 100 and 400 ms lead to one fit at about 500 ms, which covers the rows added
    // in between.
    if (m_adjustPending)
        return;
    m_adjustPending = true;
    m_delayedCalls->schedule(m_adjustWithoutDelay ? 0 : adjustDelayMs, this,
                             &TagErrorDisplay::adjustColumnSize);
    // Serves a single request; later ones wait the full delay until showEvent() sets the flag
    // again.
    m_adjustWithoutDelay = false;
}

void TagErrorDisplay::scrollToBottom()
{
    if (m_table)
        m_table->scrollToBottom();
    m_scrollPending = false;
    ++m_scrolls;
}

void TagErrorDisplay::scrollToBottomLater()
{
    if (m_scrollPending)
        return;
    m_scrollPending = true;
    m_delayedCalls->schedule(m_scrollWithoutDelay ? 0 : scrollDelayMs, this,
                             &TagErrorDisplay::scrollToBottom);
    // As with the column fit, the undelayed scroll is used up by one request; onRowsRemoved()
    // grants it again when the table becomes empty.
    m_scrollWithoutDelay = false;
}

void TagErrorDisplay::showEvent(QShowEvent *event)
{
    Base::App::MdiSubWindow::showEvent(event);
    adjustColumnSizeLater();
    // Set after the request above, so it serves the next request that finds no fit pending.
    m_adjustWithoutDelay = true;
    updateTitle();
}

} // namespace Zv::Plot

#include "moc_tagerrordisplay.cpp"
