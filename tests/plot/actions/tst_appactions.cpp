// The application and load-control commands: settings, report, project information, abort
// load and clear tag errors; their texts, enabling rules and questions, a real abort of a
// large load through the GUI, a load that waits while the abort question is open, and an abort
// the System cannot carry out.

#include "actionfixture.h"

#include "plot/actions/actionabortdatasetload.h"
#include "plot/actions/actioncleartagerrors.h"
#include "plot/data/system.h"
#include "plot/data/tagdataset.h"
#include "plot/data/tagdatasets.h"
#include "plot/data/tagerrormodel.h"
#include "plot/data/tagproducerthread.h"
#include "plot/data/tagstorage.h"
#include "plot/mainwindow/loadfileprogressdialog.h"
#include "plot/reader/abortabletagproducer.h"
#include "plot/reader/tagerror.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <QPointer>
#include <QThread>

#include <atomic>
#include <functional>
#include <memory>

using namespace Zv::Plot;

namespace {

// Looks the command up by id and runs the event loop until it reports itself initialized. The
// result is null both for an id the window doesn't know and when initialization takes longer than
// qWaitFor's default of five seconds, so callers verify it before use.
Zv::Base::App::Action *readyAction(const ProgramFixture &program, int id)
{
    Zv::Base::App::Action *action = program.window->findAction(id);
    if (!action || !QTest::qWaitFor([action] { return action->isInitialized(); }))
        return nullptr;
    return action;
}

// Answers every modal dialog that comes up with the handler (class name, title, text of a
// message box); a dialog left open is rejected.
class ModalAnswers : public QObject
{
public:
    using Handler = std::function<void(QDialog &dialog)>;
    // Answers come from a timer because trigger() doesn't return while the command's modal dialog
    // is open; the ticks run inside the dialog's own event loop. The object must therefore exist
    // before trigger() is called.
    explicit ModalAnswers(Handler handler)
        : m_handler(std::move(handler))
    {
        connect(&m_timer, &QTimer::timeout, this, [this] {
            // Only the topmost modal widget is looked at, so stacked dialogs are answered one at a
            // time, from the top down.
            auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            // A progress dialog (a load's, a report's generation) stays until its work ends;
            // rejecting it would abort. A busy box (a message box without buttons) goes when the
            // dialog under it is done.
            if (!dialog || !dialog->isVisible() || qobject_cast<QProgressDialog *>(dialog))
                return;
            auto *box = qobject_cast<QMessageBox *>(dialog);
            if (box && box->buttons().isEmpty())
                return;
            // Recorded before the handler runs, as the handler may close the dialog. The class
            // name carries its namespace, and the text part stays empty for a dialog that is no
            // message box, so an entry then ends in "|".
            seen << QStringLiteral("%1|%2|%3").arg(
                    QString::fromLatin1(dialog->metaObject()->className()), dialog->windowTitle(),
                    box ? box->text() : QString());
            m_handler(*dialog);
            // A handler that only looks, or that finds no button to press, would otherwise leave
            // the dialog open and trigger() would never return. It also keeps the next tick from
            // recording the same dialog twice.
            if (dialog->isVisible())
                dialog->reject();
        });
        m_timer.start(20);
    }
    // One entry per answered dialog, in the order they came up.
    QStringList seen;

private:
    Handler m_handler;
    // Dies with the object, which ends the answering. Tests that answer No first and Yes later put
    // the No object in a block of its own, so that two handlers never compete for one dialog.
    QTimer m_timer;
};

// A producer that ignores the abort request: it runs until the test lets it go (or 60 s).
class StubbornProducer : public AbortableTagProducer
{
public:
    // The flag is shared because the producer is handed over to the producer thread as a
    // unique_ptr: the test can't reach it afterwards, and either side may be the last to use the
    // flag.
    explicit StubbornProducer(std::shared_ptr<std::atomic<bool>> release)
        : m_release(std::move(release))
    { }

    Types::TagProduceInfo produceInfo() const override
    {
        return Types::TagProduceInfo(QStringLiteral("stubborn.csv"),
                                     Types::TagProduceInfo::SourceIsFile, lastResult());
    }

    TagProducerResult produce() override
    {
        notifyProduceStarted();
        deliverTagInfo({TagInfo(0, QStringLiteral("stubborn"))});
        QElapsedTimer timer;
        timer.start();
        // Polls every 5 ms, so a release is noticed almost at once. The time limit ends the
        // thread's work even if nobody sets the flag.
        while (!m_release->load() && timer.elapsed() < 60000)
            QThread::msleep(5);
        // Set before the finish is announced, so that a listener asking for produceInfo() in
        // answer gets the final result.
        setLastResult(TagProducerResult::Aborted);
        notifyProduceFinished(TagProducerResult::Aborted);
        return TagProducerResult::Aborted;
    }

private:
    std::shared_ptr<std::atomic<bool>> m_release;
};

// A producer of a fixed number of short steps that asks before each whether to stop: it runs
// for steps x 5 ms unless held or aborted. `done` counts the steps it took.
class PacedProducer : public AbortableTagProducer
{
public:
    // The counter is atomic as the test reads it from the GUI thread while produce() is still
    // counting.
    PacedProducer(std::shared_ptr<std::atomic<int>> done, int steps)
        : m_done(std::move(done))
        , m_steps(steps)
    { }

    Types::TagProduceInfo produceInfo() const override
    {
        return Types::TagProduceInfo(QStringLiteral("paced.csv"),
                                     Types::TagProduceInfo::SourceIsFile, lastResult());
    }

    TagProducerResult produce() override
    {
        notifyProduceStarted();
        deliverTagInfo({TagInfo(0, QStringLiteral("paced"))});
        TagProducerResult result = TagProducerResult::Success;
        for (int step = 0; step < m_steps; ++step) {
            // The loop's only call into the base class, hence the only point where a pause can
            // hold the producer. It comes before the count, so a step that is refused here is
            // never counted.
            if (isAbortRequested()) {
                result = TagProducerResult::Aborted;
                break;
            }
            // Counted at the start of the step. A producer that has just passed the check when a
            // question opens can still add one here before it is held at the next check.
            m_done->fetch_add(1);
            QThread::msleep(5);
        }
        setLastResult(result);
        notifyProduceFinished(result);
        return result;
    }

private:
    std::shared_ptr<std::atomic<int>> m_done;
    int m_steps;
};

// Does nothing if the dialog is no message box or lacks that button; ModalAnswers then rejects the
// dialog.
void pressButton(QDialog &dialog, QMessageBox::StandardButton which)
{
    if (auto *box = qobject_cast<QMessageBox *>(&dialog))
        if (QAbstractButton *button = box->button(which))
            button->click();
}

} // namespace

class TestAppActions : public QObject
{
    Q_OBJECT

private slots:
    // QtTest runs the slots in this order and pairs each _data slot with its test by name. Every
    // test, and every data row, starts a program of its own, so nothing carries over between them.
    void commandTexts_data();
    void commandTexts();
    void dialogsOpenOnTheMainWindow_data();
    void dialogsOpenOnTheMainWindow();
    void clearTagErrorsAsksAndClears();
    void abortStopsALargeLoad();
    void loadWaitsForTheAbortAnswer_data();
    void loadWaitsForTheAbortAnswer();
    void abortRefusedByTheSystem();
};

// The values expected right after the start, with no load running and no tag errors. The last two
// commands are therefore disabled, and their status tips carry the reason in brackets.
void TestAppActions::commandTexts_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("statusTip");
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("icon");
    QTest::newRow("settings") << 5175 << "&Settings..." << "Opens the settings window" << ""
                              << true << true;
    QTest::newRow("report") << 5172 << "&Create Project Report..."
                            << "Create and print/export report using Project Info." << "Ctrl+P"
                            << true << true;
    QTest::newRow("project info") << 5346 << "Edit Project &Info..."
                                  << "View and/or Edit the project information" << "Ctrl+I"
                                  << true << true;
    QTest::newRow("abort load") << 5278 << "&Abort Load"
                                << "Abort the loading of datasets [Disabled: No dataset being "
                                   "loaded]"
                                << "" << false << false;
    QTest::newRow("clear tag errors") << 5279 << "&Clear Tag Errors"
                                      << "Clear the tag error list [Disabled: No tag errors "
                                         "present]"
                                      << "" << false << false;
}

void TestAppActions::commandTexts()
{
    QFETCH(int, id);
    QFETCH(QString, text);
    QFETCH(QString, statusTip);
    QFETCH(QString, key);
    QFETCH(bool, enabled);
    QFETCH(bool, icon);
    ProgramFixture program;
    QVERIFY(program.started);
    Zv::Base::App::Action *action = readyAction(program, id);
    QVERIFY(action);
    // The qualified call reads the text QAction itself holds, including the "&" of the mnemonic
    // and the trailing dots.
    QCOMPARE(action->QAction::text(), text);
    QCOMPARE(action->statusTip(), statusTip);
    // An empty key makes an empty QKeySequence, which equals the shortcut of an action without
    // one, so these rows check that no key is set.
    QCOMPARE(action->shortcut(), QKeySequence(key));
    QCOMPARE(action->isEnabled(), enabled);
    // An icon whose picture is missing still counts as an icon: ask for its pixels.
    QCOMPARE(!action->icon().pixmap(32).isNull(), icon);
}

void TestAppActions::dialogsOpenOnTheMainWindow_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("dialogClass");
    QTest::newRow("settings") << 5175 << "Zv::Plot::ProjectNodeEditorDialog";
    QTest::newRow("report") << 5172 << "Zv::Plot::CreateReportDialog";
    QTest::newRow("project info") << 5346 << "Zv::Plot::ProjectInfoDialog";
}

void TestAppActions::dialogsOpenOnTheMainWindow()
{
    QFETCH(int, id);
    QFETCH(QString, dialogClass);
    ProgramFixture program;
    QVERIFY(program.started);
    Zv::Base::App::Action *action = readyAction(program, id);
    QVERIFY(action);
    // Stays null if no dialog of the expected class comes up, and the comparison at the end then
    // fails.
    QWidget *parent = nullptr;
    // The parent is read while the dialog is open, since the dialog may no longer exist once
    // trigger() returns. The handler presses nothing and leaves the closing to ModalAnswers.
    ModalAnswers answers([&](QDialog &dialog) {
        if (QString::fromLatin1(dialog.metaObject()->className()) == dialogClass)
            parent = dialog.parentWidget();
    });
    action->trigger();
    QVERIFY2(!answers.seen.isEmpty(), "no dialog");
    // The expected dialog must be the first one. The "|" closes the class name, so a longer name
    // with the same beginning doesn't pass.
    QVERIFY2(answers.seen.front().startsWith(dialogClass + QLatin1Char('|')),
             qPrintable(answers.seen.join('\n')));
    QCOMPARE(parent, static_cast<QWidget *>(program.window.get()));
}

void TestAppActions::clearTagErrorsAsksAndClears()
{
    ProgramFixture program;
    QVERIFY(program.started);
    auto *action = dynamic_cast<ActionClearTagErrors *>(readyAction(program, 5279));
    QVERIFY(action);
    TagErrorModel &errors = *program.window->system().tagErrorModel();
    TagError error(TagErrorCode::InvalidData, QStringLiteral("a.csv"), 1, -1, 1,
                   QStringLiteral("T1"));
    error.setSkippedData("x", 1);
    errors.reportTagError(error);
    // Works the queue off here, so that the error counts below don't depend on when the model
    // would get to it.
    errors.processQueueNow();
    // The command may follow the model's change only later through the event loop, so its state is
    // polled.
    QTRY_VERIFY(action->isEnabled());
    QCOMPARE(action->statusTip(), QStringLiteral("Clear the tag error list"));

    {
        ModalAnswers no([](QDialog &dialog) { pressButton(dialog, QMessageBox::No); });
        action->trigger();
        // Comparing the whole list also proves that No brings up no second dialog.
        QCOMPARE(no.seen,
                 QStringList{QStringLiteral("Zv::Base::Util::CenteredMessageBox|Clear Tag "
                                            "Errors|You are about to clear the tag error "
                                            "list.\n\nAre you sure?")});
    }
    QCOMPARE(errors.errorCount(), uint64_t(1));
    {
        ModalAnswers yes([](QDialog &dialog) { pressButton(dialog, QMessageBox::Yes); });
        action->trigger();
        QCOMPARE(yes.seen.size(), 1);
    }
    QCOMPARE(errors.errorCount(), uint64_t(0));
    QTRY_VERIFY(!action->isEnabled());
}

void TestAppActions::abortStopsALargeLoad()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("large.csv"));
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QByteArray text = "$DateTime_YMD,a,b,c\n";
        // A row takes 24 + 1 to 3 + 9 bytes, so the file comes to about 72 MB: enough for the load
        // to be still running after the first question has been answered.
        for (int row = 0; row < 2000000; ++row) {
            text += "2024-05-06 08:00:00.000,";
            text += QByteArray::number(row % 1000);
            text += ",1.5,2.5\n";
            // Written out in pieces of just over 1 MiB to keep memory low; what is left in the
            // buffer goes out after the loop.
            if (text.size() > (1 << 20)) {
                QVERIFY(file.write(text) == text.size());
                text.clear();
            }
        }
        QVERIFY(file.write(text) == text.size());
    }
    ProgramFixture program;
    QVERIFY(program.started);
    auto *action = dynamic_cast<ActionAbortDataSetLoad *>(readyAction(program, 5278));
    QVERIFY(action);
    QVERIFY(!action->isEnabled());
    QSignalSpy completed(action, &ActionAbortDataSetLoad::abortCompleted);
    QSignalSpy finished(&program.window->system(), &System::processingFinished);

    {
        // Answering No leaves the load running.
        QVERIFY(program.window->system().queueFile(path));
        QTRY_VERIFY_WITH_TIMEOUT(action->isEnabled(), 10000);
        ModalAnswers no([](QDialog &dialog) { pressButton(dialog, QMessageBox::No); });
        action->trigger();
        QCOMPARE(no.seen.size(), 1);
        QVERIFY(no.seen.front().contains(
                QStringLiteral("Abort Load|You are about to abort all dataset loading.\n\nAre "
                               "you sure?")));
        QVERIFY(completed.isEmpty());
    }
    // Tells a machine that loads the file too quickly from a failing abort: without a running
    // load, the second trigger would prove nothing.
    QVERIFY2(action->isEnabled(), "the load ended before it could be aborted");
    ModalAnswers yes([](QDialog &dialog) { pressButton(dialog, QMessageBox::Yes); });
    action->trigger();
    // Checked without waiting: the signal has to be emitted before trigger() returns. Its first
    // argument is 1 for a successful abort and 0 for a failed one.
    QCOMPARE(completed.size(), 1);
    QCOMPARE(completed.front().front().toInt(), 1);
    QVERIFY2(!yes.seen.join('\n').contains(QStringLiteral("Abort Failed")),
             qPrintable(yes.seen.join('\n')));
    // The end of processing may come after the abort is reported, so it gets its own wait.
    QTRY_VERIFY_WITH_TIMEOUT(!program.window->system().isBusyProcessing(), 20000);
    QTRY_VERIFY(!action->isEnabled());
    QVERIFY(action->statusTip().endsWith(QStringLiteral("[Disabled: No dataset being loaded]")));
}

void TestAppActions::loadWaitsForTheAbortAnswer_data()
{
    // The button is kept as a plain int and cast back to StandardButton where it is clicked.
    QTest::addColumn<int>("answer");
    QTest::newRow("No: the load goes on to its end") << int(QMessageBox::No);
    QTest::newRow("Yes: the load ends where it stood") << int(QMessageBox::Yes);
}

void TestAppActions::loadWaitsForTheAbortAnswer()
{
    QFETCH(int, answer);
    // The load alone takes 2 s; the question is answered once the producer waits for it.
    constexpr int steps = 400;
    ProgramFixture program;
    QVERIFY(program.started);
    auto *action = dynamic_cast<ActionAbortDataSetLoad *>(readyAction(program, 5278));
    QVERIFY(action);
    System &system = program.window->system();
    QVERIFY(system.producerThread());
    QSignalSpy finished(&system, &System::processingFinished);
    QSignalSpy completed(action, &ActionAbortDataSetLoad::abortCompleted);
    auto done = std::make_shared<std::atomic<int>>(0);
    // Queued directly on the producer thread, without a file, so that the pace of the load is
    // known and each step can be counted.
    system.producerThread()->enqueue(std::make_unique<PacedProducer>(done, steps));
    system.producerThread()->startIfIdle();
    QTRY_VERIFY_WITH_TIMEOUT(action->isEnabled(), 10000);

    // Once the question shows, the steps are read; once the producer waits in the pause the
    // question holds, again, and the answer is given.
    int whenShown = -1;
    // -1 means not read yet. A value of 0 or more after trigger() proves that the question was
    // seen and answered.
    int whenAnswered = -1;
    int finishedWhileOpen = -1;
    // ModalAnswers would answer on the first tick that sees the question; here it has to stay open
    // until the producer is held.
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box || !box->isVisible() || box->windowTitle() != QStringLiteral("Abort Load"))
            return;
        // Only the first tick that sees the question stores the count; later ticks just go on
        // waiting for the producer.
        if (whenShown < 0)
            whenShown = done->load();
        // (A load that ends meanwhile is answered too, and fails the test below.)
        if (!system.producerThread()->pause().hasWaitingProducer() && finished.isEmpty())
            return;
        // Stopped before the click, so that no further tick can overwrite the readings.
        watch.stop();
        // Both readings are taken before the click, because a No lets the producer count on at
        // once.
        whenAnswered = done->load();
        finishedWhileOpen = finished.count();
        if (QAbstractButton *button = box->button(QMessageBox::StandardButton(answer)))
            button->click();
    });
    watch.start(20);
    action->trigger();
    QVERIFY2(whenAnswered >= 0, "the question was not answered");
    QVERIFY2(whenShown < steps, "the load ended before the question came up");
    QCOMPARE(finishedWhileOpen, 0);
    // The producer may take the step it was in when the question came up.
    QVERIFY2(whenAnswered - whenShown <= 1,
             qPrintable(QStringLiteral("%1 steps while the question was open")
                                .arg(whenAnswered - whenShown)));

    // The signal may already have come during trigger(), and wait() only sees a new one, so the
    // count is asked first.
    QVERIFY(finished.count() > 0 || finished.wait(20000));
    const TagDataSet *dataSet = system.tagStorage()->dataSets().dataSet(0);
    QVERIFY(dataSet);
    if (answer == QMessageBox::No) {
        QVERIFY(completed.isEmpty());
        // All 400 steps were taken, so the pause was lifted after No and no step was lost.
        QCOMPARE(done->load(), steps);
        QCOMPARE(dataSet->produceInfo().result, TagProducerResult::Success);
    } else {
        QCOMPARE(completed.size(), 1);
        QCOMPARE(completed.front().front().toInt(), 1);
        // The held producer learns of the abort at its check, before the next count, so the number
        // hasn't moved since the answer.
        QCOMPARE(done->load(), whenAnswered);
        QCOMPARE(dataSet->produceInfo().result, TagProducerResult::Aborted);
    }
    QTRY_VERIFY(!action->isEnabled());
}

void TestAppActions::abortRefusedByTheSystem()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("small.csv"));
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // One row is enough, as this file only has to wait in the queue.
        QVERIFY(file.write("$DateTime_YMD,a\n2024-05-06 08:00:00.000,1\n") > 0);
    }
    ProgramFixture program;
    QVERIFY(program.started);
    auto *action = dynamic_cast<ActionAbortDataSetLoad *>(readyAction(program, 5278));
    QVERIFY(action);
    System &system = program.window->system();
    QVERIFY(system.producerThread());
    auto release = std::make_shared<std::atomic<bool>>(false);
    // Whatever happens below, the producer is let go before the program ends.
    struct LetGo
    {
        std::shared_ptr<std::atomic<bool>> release;
        // Runs on the early return of a failed QVERIFY too. Being declared after the program, it
        // is destroyed before it; otherwise the program's end could meet a producer that runs on
        // for up to 60 s.
        ~LetGo() { release->store(true); }
    } letGo{release};
    QSignalSpy completed(action, &ActionAbortDataSetLoad::abortCompleted);
    QSignalSpy finished(&system, &System::processingFinished);

    // The stubborn producer runs first; the file waits behind it under the load dialog.
    system.producerThread()->enqueue(std::make_unique<StubbornProducer>(release));
    QVERIFY(program.window->loadDatasetFiles({path}, true, false));
    // A QPointer turns null when the dialog is deleted, which lets the end of the test see it go
    // without touching a dead object.
    QPointer<LoadFileProgressDialog> dialog
            = program.window->findChild<LoadFileProgressDialog *>();
    QVERIFY(dialog);
    QTRY_VERIFY_WITH_TIMEOUT(action->isEnabled(), 10000);

    ModalAnswers yes([](QDialog &dialog) { pressButton(dialog, QMessageBox::Yes); });
    // Returns only after the question, the System's wait and the failure box are all over. The
    // failure box is the last entry in the list of dialogs seen.
    action->trigger();
    // The System gives up after its wait and says so; the command shows it.
    QCOMPARE(completed.size(), 1);
    QCOMPARE(completed.front().front().toInt(), 0);
    QVERIFY2(yes.seen.last().endsWith(
                     QStringLiteral("MessageBox|Abort Failed|Failed to abort dataset loading.")),
             qPrintable(yes.seen.join('\n')));
    // The load dialog heard the result and stays, as the load goes on.
    QVERIFY(dialog && dialog->isVisible());
    QCOMPARE(dialog->labelText(), QStringLiteral("Failed to abort dataset loading."));
    // Neither producer is through: the first still waits for its release, and the file is queued
    // behind it.
    QVERIFY(finished.isEmpty());

    release->store(true);
    QVERIFY(finished.wait(20000));
    // The dialog goes only now, once the file's load has had its turn after the released producer.
    QTRY_VERIFY(dialog.isNull());
    QTRY_VERIFY(!action->isEnabled());
}

// Supplies a main() with the QApplication the widgets need. The moc file is included below because
// the class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(TestAppActions)
#include "tst_appactions.moc"
