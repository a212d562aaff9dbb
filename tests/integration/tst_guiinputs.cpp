// The inputs a user really has (the folder CurvaloCmd loads in tst_consoleinputs), named on the
// GUI program's command line with the options each set of them is loaded with, with the
// start-up context and main window built as the program's main builds them: every good file
// becomes a dataset with its rows and the time of its first row, listed in the first data view;
// every refused file shows its reason in the tag error view and leaves no dataset behind. CTest
// runs it offscreen and on a virtual X display (xvfb-run).

#include "common/argv.h"
#include "integration/guisession.h"
#include "integration/inputsfolder.h"

#include "base/platform/filenamecodec.h"
#include "plot/app/widgets/guiappcontext.h"
#include "plot/data/system.h"
#include "plot/data/tagdataset.h"
#include "plot/data/tagdatasets.h"
#include "plot/data/tagerrormodel.h"
#include "plot/data/tagstorage.h"
#include "plot/dataview/datasetsdisplay.h"
#include "plot/dataview/dataview.h"
#include "plot/mainwindow/mainwindow.h"
#include "plot/mainwindow/tagerrordisplay.h"
#include "plot/tables/datasetstable.h"

#include <QMessageBox>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>
#include <memory>

using namespace Zv::Plot;

namespace {

constexpr int inputsGuiTimeoutMs = 60000;

// Whether some cell of the view's rows holds the text.
bool viewShows(const QTableView *view, const QString &text)
{
    const QAbstractItemModel *model = view ? view->model() : nullptr;
    if (!model)
        return false;
    for (int row = 0; row < model->rowCount(); ++row) {
        for (int column = 0; column < model->columnCount(); ++column) {
            if (model->index(row, column).data().toString().contains(text))
                return true;
        }
    }
    return false;
}

// The values of a dataset's first row, one per tag that is not the time, as the console's
// export writes them ("nan" for an empty value).
QStringList firstRowValues(const TagDataSet &dataSet)
{
    QStringList values;
    for (quint32 tag = 0; tag < dataSet.tagCount(); ++tag) {
        const Types::TagIdxType index(tag);
        if (dataSet.isTimestampTag(index))
            continue;
        const float value = dataSet.value(Types::TimestampIdxType(0), index);
        values << (std::isnan(value) ? QStringLiteral("nan")
                                     : QString::number(double(value), 'g', 9));
    }
    return values;
}

} // namespace

class TestGuiInputs : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(Zv::Base::Platform::installFileNameCodec());
        QVERIFY(m_dir.isValid());
        GuiSession::startSession(m_dir.path());
        QVERIFY(QDir(m_dir.path()).mkdir(QStringLiteral("inputs")));
        m_inputs = InputsFolder::write(inputsFolder(), QStringLiteral(CURVALO_BIN_DIR "/CurvaloCmd"));
    }

    void cleanupTestCase() { GuiSession::removeSettingsBesideTheProgram(); }

    // One run of the program per set of options, with every input of that set on its command
    // line.
    void commandLineInputsLoadOrShowTheirReason_data()
    {
        QTest::addColumn<QStringList>("options");
        QVector<QStringList> sets;
        for (const InputsFolder::Input &input : qAsConst(m_inputs)) {
            if (!sets.contains(input.options))
                sets.append(input.options);
        }
        for (const QStringList &set : qAsConst(sets)) {
            const QString row = set.isEmpty() ? QStringLiteral("default options") : set.join(' ');
            QTest::newRow(qPrintable(row)) << set;
        }
    }
    void commandLineInputsLoadOrShowTheirReason()
    {
        QFETCH(QStringList, options);
        const QString folder = inputsFolder();
        // The console loads one file a run. Here many files of one run report errors of one
        // kind, more than the error view lists of a kind by default: each file's first one is
        // to be seen.
        QStringList arguments{QCoreApplication::applicationFilePath(),
                              QStringLiteral("--max-error-type-count=100")};
        arguments += options;
        QVector<InputsFolder::Input> used;
        for (const InputsFolder::Input &input : qAsConst(m_inputs)) {
            if (input.options != options)
                continue;
            if (!input.skip.isEmpty()) {
                qInfo("left out %s: %s", qPrintable(input.name), qPrintable(input.skip));
                continue;
            }
            used.append(input);
            arguments << QFileInfo(QDir(folder), input.name).absoluteFilePath();
        }

        // Each run starts from the default settings, as the console's runs do.
        GuiSession::removeSettingsBesideTheProgram();
        TestCommon::Argv argv(arguments);
        GUIAppContext context;
        context.init(argv.argc(), argv.argv());
        QVERIFY(context.isInitialized());
        {
            auto window = std::make_unique<MainWindow>(context);
            QStringList boxes;
            window->setPromptHandler([&boxes](const MessagePrompt &prompt) {
                boxes << prompt.title + QStringLiteral(": ") + prompt.text;
                return int(QMessageBox::Ok);
            });
            window->resize(1100, 750);
            window->show();

            QVector<InputsFolder::Input> good;
            bool questioned = false;
            for (const InputsFolder::Input &input : used) {
                if (input.rows >= 0)
                    good.append(input);
                questioned = questioned || !input.message.isEmpty();
            }
            System *system = context.system();
            const TagDataSets &datasets = system->tagStorage()->dataSets();
            const auto listed = [&] {
                const QList<DataView *> views = window->dataViews();
                if (views.size() != 1 || system->isBusyProcessing())
                    return false;
                DataSetsTable *table = views.front()->dataSetsDisplay()
                        ? views.front()->dataSetsDisplay()->table()
                        : nullptr;
                return table && table->model() && table->model()->rowCount() == good.size();
            };
            QVERIFY2(QTest::qWaitFor(listed, inputsGuiTimeoutMs),
                     qPrintable(QStringLiteral("%1 datasets").arg(datasets.size())));

            // Every good file, in order, with its rows and the time of its first row; nothing
            // of the refused ones.
            QCOMPARE(datasets.size(), good.size());
            for (int i = 0; i < good.size(); ++i) {
                const TagDataSet *dataSet = datasets.dataSet(Types::DataSetIdxType(i));
                QCOMPARE(QFileInfo(dataSet->sourceName()).fileName(),
                         QFileInfo(good.at(i).name).fileName());
                QCOMPARE(int(dataSet->timestampCount()), good.at(i).rows);
                if (good.at(i).firstTime >= 0)
                    QCOMPARE(qint64(dataSet->firstTimestamp()), good.at(i).firstTime);
                if (!good.at(i).firstValues.isEmpty())
                    QCOMPARE(firstRowValues(*dataSet), good.at(i).firstValues);
            }

            // The tag error view shows the reason of every refused file and of every good file
            // whose load was questioned.
            if (questioned) {
                TagErrorDisplay *errors = nullptr;
                QTRY_VERIFY_WITH_TIMEOUT(
                        [&] {
                            for (auto *sub : window->mdiSubWindowList()) {
                                if (auto *display = qobject_cast<TagErrorDisplay *>(sub))
                                    errors = display;
                            }
                            return errors && errors->tableView();
                        }(),
                        inputsGuiTimeoutMs);
                system->tagErrorModel()->processQueueNow();
                for (const InputsFolder::Input &input : used) {
                    if (input.message.isEmpty())
                        continue;
                    QString expected = input.message;
                    expected.replace(QLatin1String("%1"),
                                     QFileInfo(QDir(folder), input.name).absoluteFilePath());
                    QVERIFY2(viewShows(errors->tableView(), expected),
                             qPrintable(input.name + QStringLiteral(": ") + expected));
                }
            } else {
                QCOMPARE(system->tagErrorModel()->errorCount(), uint64_t(0));
            }
            QVERIFY2(boxes.isEmpty(), qPrintable(boxes.join(QLatin1Char('\n'))));
            const QString shots = qEnvironmentVariable("CURVALO_SHOTS_DIR");
            if (!shots.isEmpty() && options.isEmpty())
                window->grab().save(shots + QStringLiteral("/inputs-window.png"));
        }
        context.deinit(0);
    }

private:
    QString inputsFolder() const { return m_dir.filePath(QStringLiteral("inputs")); }

    QTemporaryDir m_dir;
    QVector<InputsFolder::Input> m_inputs;
};

QTEST_MAIN(TestGuiInputs)
#include "tst_guiinputs.moc"
