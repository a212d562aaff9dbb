#pragma once

#include "base/app/widgets/mdisubwindow.h"

#include <cstdint>
#include <memory>

class QLabel;
class QTableView;
class QTextEdit;
class QToolButton;

namespace Zv::Base::Util {
class DelayedCallManager;
}

namespace Zv::Plot {

class MainWindow;
class TagErrorModel;
class TitleWidget;

// "Tag Error View": an MDI sub-window that lists the problems found while data files were read
// (the System's error model). A header says whether errors were detected; the table (or, while
// there are none, a text field) shows them; the status bar shows the error count and the total
// of skipped bytes beside the commands that clear the errors and abort the load. Copy puts the
// table's selected cells on the clipboard as the data views' tables do. The table follows new
// rows while the user is at its bottom and fits its columns to their contents, both through
// delayed calls: a burst of errors costs at most one column adjustment per 500 ms and one
// scroll per 100 ms. Successive views are placed 0, 5, 10 and 15 pixels apart. GUI thread only.
class TagErrorDisplay : public Base::App::MdiSubWindow
{
    Q_OBJECT

public:
    explicit TagErrorDisplay(MainWindow *mainWindow);
    ~TagErrorDisplay() override;

    void resizeToDefault() override;
    virtual void updateTitle();

    // The widgets, null until the content is built.
    TitleWidget *titleWidget() const { return m_title; }
    QTableView *tableView() const { return m_table; }
    QTextEdit *noErrorsText() const { return m_noErrors; }
    QLabel *errorCountLabel() const { return m_errorCount; }
    QLabel *skippedBytesLabel() const { return m_skippedBytes; }
    QToolButton *clearButton() const { return m_clearButton; }
    QToolButton *abortButton() const { return m_abortButton; }
    TagErrorModel *model() const { return m_model; }
    bool isAdjustmentPending() const { return m_adjustPending; }
    bool isScrollPending() const { return m_scrollPending; }
    // How often the columns were fitted and the table scrolled to its end.
    quint64 columnAdjustmentCount() const { return m_adjustments; }
    quint64 scrollCount() const { return m_scrolls; }

    // The program-wide cascade offset of the next view placed: 0, 5, 10, 15, 0, ...
    static int nextCascadeOffset();
    static void resetCascadeOffset();

public slots:
    void onRowsInserted();
    void onRowsRemoved();
    void onVerticalScrollChanged();
    void onErrorCountChanged(uint64_t count);
    void onSkippedBytesCountChanged(uint64_t count);
    void onAbortRecommended();
    void adjustColumnSize();
    void adjustColumnSizeLater();
    void scrollToBottom();
    void scrollToBottomLater();

protected:
    void showEvent(QShowEvent *event) override;
    QWidget *createContentWidget() override;
    QWidget *createStatusBar() override;

private:
    QToolButton *commandButton(int actionId, QWidget *parent) const;

    MainWindow *m_window;
    std::unique_ptr<Base::Util::DelayedCallManager> m_delayedCalls;
    TagErrorModel *m_model = nullptr;
    TitleWidget *m_title = nullptr;
    QTableView *m_table = nullptr;
    QTextEdit *m_noErrors = nullptr;
    QLabel *m_errorCount = nullptr;
    QLabel *m_skippedBytes = nullptr;
    QToolButton *m_clearButton = nullptr;
    QToolButton *m_abortButton = nullptr;
    bool m_adjustWithoutDelay = true;
    bool m_adjustPending = false;
    bool m_scrollWithoutDelay = true;
    bool m_scrollPending = false;
    int m_titleState = -1; // -1 not shown yet, 0 no errors, 1 errors
    quint64 m_adjustments = 0;
    quint64 m_scrolls = 0;
};

} // namespace Zv::Plot
