/*
 * Lays out the window of a test run and turns the user's input into signals. The setters for
 * remaining time, state and detail only store their values; they reach the screen when
 * updateTestBarFormat is called after them. The flag kept by setRunning decides whether the button
 * and reject ask for an abort or for the end.
 */
#include "plot/dialogs/unittestdialog.h"

#include "base/util/timespan.h"

#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QFontInfo>
#include <QProgressBar>
#include <QPushButton>
#include <QTextCursor>
#include <QTextEdit>
#include <QVBoxLayout>

#include <algorithm>

namespace Zv::Plot {

namespace {

// A range of 0 to 0 makes QProgressBar show its busy indicator until a real maximum is set.
void makeBusyBar(QProgressBar *bar)
{
    bar->setAlignment(Qt::AlignCenter);
    bar->setMinimum(0);
    bar->setMaximum(0);
}

} // namespace

UnitTestDialog::UnitTestDialog(QWidget *parent)
    : Base::Util::CenteredDialog(parent)
    , m_testsBar(new QProgressBar(this))
    , m_testBar(new QProgressBar(this))
    , m_log(new QTextEdit(this))
    , m_buttonBox(new QDialogButtonBox(this))
    , m_button(new QPushButton(tr("&Ok"), this))
{
    makeBusyBar(m_testsBar);
    makeBusyBar(m_testBar);
    m_log->setReadOnly(true);
    // The log's columns line up only in a font of fixed pitch; some platforms answer the
    // fixed-font request with a proportional one.
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    if (!QFontInfo(font).fixedPitch()) {
        font.setFamily(QStringLiteral("monospace"));
        font.setStyleHint(QFont::TypeWriter);
        font.setFixedPitch(true);
    }
    m_log->setFont(font);
    m_log->setLineWrapMode(QTextEdit::NoWrap);
    connect(m_button, &QPushButton::clicked, this, &UnitTestDialog::onButtonClicked);
    // ActionRole raises neither accepted nor rejected on the box, so a click arrives only through
    // onButtonClicked.
    m_buttonBox->addButton(m_button, QDialogButtonBox::ActionRole);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_testsBar);
    layout->addWidget(m_testBar);
    layout->addWidget(m_log);
    layout->addWidget(m_buttonBox);
    resize(800, 600);
}

UnitTestDialog::~UnitTestDialog() = default;

QString UnitTestDialog::logText() const
{
    return m_log->toPlainText();
}

void UnitTestDialog::setRunning(bool running)
{
    m_running = running;
    m_button->setText(running ? tr("&Abort") : tr("&Ok"));
}

void UnitTestDialog::appendLog(const QString &text)
{
    // insertPlainText writes at the widget's cursor and replaces a selection, so the cursor goes
    // to the end first; setting it again afterwards scrolls to the new text.
    QTextCursor cursor = m_log->textCursor();
    cursor.movePosition(QTextCursor::End);
    m_log->setTextCursor(cursor);
    m_log->insertPlainText(text);
    cursor.movePosition(QTextCursor::End);
    m_log->setTextCursor(cursor);
}

void UnitTestDialog::updateTestBarFormat()
{
    // 0 means no estimate and leaves the part out; a negative time counts as 0.
    const QString estimate = m_remainingTime == 0
            ? QString()
            : QStringLiteral(" ETC: ")
                    + Base::Util::TimeSpan(quint64(std::max<qint64>(0, m_remainingTime)), false)
                              .toString();
    const QString detail = m_detailText.isEmpty() ? QString()
                                                  : QStringLiteral("State: ") + m_detailText;
    // Only %1 to %3 are filled here; QProgressBar replaces %v, %m and %p as it paints. State "Run"
    // without estimate or detail gives "Run [%v/%m (%p%)] ".
    m_testBar->setFormat(QStringLiteral("%1 [%v/%m (%p%)%2] %3").arg(m_stateText, estimate, detail));
}

void UnitTestDialog::reject()
{
    // QDialog::reject is not called, so the dialog stays open; close is true here but false from
    // the button.
    if (m_running)
        emit abortRequested(true);
    else
        emit closeRequested();
}

void UnitTestDialog::onButtonClicked()
{
    if (m_running)
        emit abortRequested(false);
    else
        emit closeRequested();
}

} // namespace Zv::Plot

#include "moc_unittestdialog.cpp"
