/*
 * Tests the shared table of display formats and the source names made from it. Building a project
 * model copies the format settings into the table, and a later change of a setting does not reach
 * it until the next model is built. The file case therefore builds two Config objects in turn,
 * like two starts of the program, and the last case checks which settings ask for a restart. Since
 * the table outlives each case, init and cleanup both put it back to its defaults.
 */
#include "plot/project/displayformats.h"
#include "plot/project/projectmodel.h"
#include "plot/project/projectnode.h"
#include "plot/project/projectnodeargument.h"
#include "plot/project/projectnodestring.h"
#include "plot/project/projecttreebuilder.h"
#include "plot/project/stringnodefactories.h"
#include "plot/project/xmlfile.h"
#include "plot/schema/config.h"
#include "plot/schema/projectnodesettings.h"
#include "plot/types/nodeids.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace Zv::Plot;
namespace Ids = Zv::Plot::Types::NodeIds;

namespace {

// The settings behind the table's entries, in entry order.
const Zv::Plot::Types::ProjectNodeID entrySettings[DisplayFormats::count]
        = {Ids::DatasrcFmt,
           Ids::TimesrcFmt,
           Ids::PlotFmt,
           Ids::TimestampFmtNl,
           Ids::TimestampFmt,
           Ids::TimestampFmtVarYear,
           Ids::TimestampFmtVarMonth,
           Ids::TimestampFmtVarDay,
           Ids::TimestampFmtVarHour,
           Ids::TimestampFmtVarMin,
           Ids::TimestampFmtVarSec,
           Ids::TimestampFmtVarMs};

// Only the two source-name settings: every read after them fails.
class SourceNameSettingsBuilder : public ProjectTreeBuilder
{
public:
    // Adds the first two entries of entrySettings to the node of the base class. The third,
    // PlotFmt, stays absent, and that is the gap at which readsStopAtTheFirstMissingSetting
    // expects the filling to end.
    std::unique_ptr<ProjectNode> createSettings(ProjectModelHooks *model) const override
    {
        std::unique_ptr<ProjectNode> settings = ProjectTreeBuilder::createSettings(model);
        // The two formats differ from the built-in ones, so a test can tell a filled entry from an
        // untouched one.
        settings->addChild(makeStringNode(model, Ids::DatasrcFmt, "D", "D", "D",
                                          "datasrc-fmt", QStringLiteral("<%n|%d|%t>"),
                                          ProjectNodeArgument()));
        settings->addChild(makeStringNode(model, Ids::TimesrcFmt, "T", "T", "T",
                                          "timesrc-fmt", QStringLiteral("T%d"),
                                          ProjectNodeArgument()));
        return settings;
    }
};

} // namespace

class TestDisplayFormats : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        // displayFormats() hands out a reference, so this assignment replaces all entries of the
        // shared table at once.
        displayFormats() = DisplayFormats();
    }

    void cleanup()
    {
        displayFormats() = DisplayFormats();
        m_dir.reset();
    }

    // The defaults exist twice, in DisplayFormats and in the settings nodes. They have to agree,
    // or a name would look different depending on whether a model had been built before. A change
    // of one needs the same change in the other.
    void defaultsEqualTheSettingsDefaults()
    {
        ProjectNodeSettings settings(nullptr);
        QVERIFY(settings.createChildNodes(nullptr));
        const DisplayFormats defaults;
        for (int i = 0; i < DisplayFormats::count; ++i) {
            const ProjectNode *node = settings.findNode(entrySettings[i], true);
            // The id goes into the message because the loop has no row name that would tell which
            // setting is absent.
            QVERIFY2(node, qPrintable(QString::number(entrySettings[i])));
            QCOMPARE(node->value().toString(), defaults[i]);
        }
        QCOMPARE(defaults[DisplayFormat::DataSourceName], QStringLiteral("%n [%d.%t]"));
        QCOMPARE(defaults[DisplayFormat::TimeSourceName], QStringLiteral("Time [%d]"));
        QCOMPARE(defaults[DisplayFormat::PlotName], QStringLiteral("%h, %v (%g)"));
        // Exactly one line break, so this timestamp always takes two lines.
        QCOMPARE(defaults[DisplayFormat::TimestampMultiLine].count(QLatin1Char('\n')), 1);
    }

    void sourceNames_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("tagName");
        QTest::addColumn<QString>("expected");
        QTest::newRow("default") << "%n [%d.%t]"
                                 << "TAG01"
                                 << "TAG01 [1.4]";
        QTest::newRow("index before name") << "%t: %n (%d)"
                                           << "TAG01"
                                           << "4: TAG01 (1)";
        QTest::newRow("markers repeated") << "%n/%n %t%t"
                                          << "x"
                                          << "x/x 44";
        // A marker inside the tag name is part of the name, not of the format.
        QTest::newRow("name with markers") << "%n [%d.%t]"
                                           << "a%d%t%n"
                                           << "a%d%t%n [1.4]";
        QTest::newRow("markers are case-sensitive") << "%N %D %T"
                                                    << "x"
                                                    << "%N %D %T";
        QTest::newRow("no markers") << "fixed"
                                    << "x"
                                    << "fixed";
        QTest::newRow("lone percent") << "%n 100%"
                                      << "x"
                                      << "x 100%";
    }

    void sourceNames()
    {
        QFETCH(QString, format);
        QFETCH(QString, tagName);
        QFETCH(QString, expected);
        displayFormats()[DisplayFormat::DataSourceName] = format;
        // 1 takes the place of %d and 4 that of %t. The format must be scanned only once:
        // replacing %n first and then the other markers would turn the name a%d%t%n into a14%n.
        QCOMPARE(sourceDisplayName(tagName, 1, 4), expected);
    }

    void timeSourceNames()
    {
        QCOMPARE(timeSourceDisplayName(1), QStringLiteral("Time [1]"));
        // Only %d counts for a time source, and each occurrence of it. %t is left standing as
        // plain text.
        displayFormats()[DisplayFormat::TimeSourceName] = QStringLiteral("%d: time of %d, %t");
        QCOMPARE(timeSourceDisplayName(12), QStringLiteral("12: time of 12, %t"));
    }

    // A changed format takes effect at the next start: the settings file fills the table when
    // the model is built, later changes leave it alone.
    void settingsFileFillsTheTableAtStart()
    {
        const QString path = m_dir->filePath(QStringLiteral("Curvalo.cfg"));
        {
            // The inner scope ends the first file and Config before the second pair is made on the
            // same path.
            XMLFile file(path);
            Config config(file);
            // Nothing has been saved under this path yet, so building the model leaves the default
            // in place.
            QCOMPARE(displayFormats()[0], QStringLiteral("%n [%d.%t]"));
            ProjectNode &root = *config.project().rootNode();
            QVERIFY(root.setValue<QString>(Ids::DatasrcFmt, "%t: %n"));
            QVERIFY(root.setValue<QString>(Ids::TimestampFmtVarMs, "ss.zzz"));
            // The new format is already stored in the tree, but the name still follows the table
            // as it was filled by the constructor of Config.
            QCOMPARE(sourceDisplayName(QStringLiteral("TAG01"), 1, 4),
                     QStringLiteral("TAG01 [1.4]"));
            ProjectModel::ErrorList errors;
            QVERIFY(config.project().saveProject(errors, QString(), ProjectNodeSaveOptions()));
        }
        XMLFile file(path);
        XMLFile::ErrorList errors;
        // The file must be read before Config is built, since the table is filled during that
        // construction.
        QVERIFY(file.read(errors));
        Config config(file);
        // The saved format "%t: %n" is now in use, giving 4 and then the name.
        QCOMPARE(sourceDisplayName(QStringLiteral("TAG01"), 1, 4), QStringLiteral("4: TAG01"));
        QCOMPARE(displayFormats()[DisplayFormat::VariableMilliseconds], QStringLiteral("ss.zzz"));
        // An entry that was not changed keeps its default through saving and loading.
        QCOMPARE(displayFormats()[DisplayFormat::Timestamp],
                 QStringLiteral("yyyy-MMM-dd HH:mm:ss.zzz"));
    }

    void readsStopAtTheFirstMissingSetting()
    {
        // PlotName is the third entry and has no setting in this tree. The marker text shows that
        // a failed read keeps the old entry instead of clearing it.
        displayFormats()[DisplayFormat::PlotName] = QStringLiteral("kept");
        XMLFile file(m_dir->filePath(QStringLiteral("partial.cfg")));
        SourceNameSettingsBuilder builder;
        ProjectModel model(file, 418, &builder);
        model.setSaveDisabled(true);
        QCOMPARE(displayFormats()[DisplayFormat::DataSourceName], QStringLiteral("<%n|%d|%t>"));
        QCOMPARE(displayFormats()[DisplayFormat::TimeSourceName], QStringLiteral("T%d"));
        QCOMPARE(displayFormats()[DisplayFormat::PlotName], QStringLiteral("kept"));
        QCOMPARE(timeSourceDisplayName(3), QStringLiteral("T3"));
    }

    void restartOfferedForTheTableSettingsOnly_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("restart");
        // The first two settings are listed in entrySettings. TimestampFmtDw is not, so it asks
        // for no restart in spite of its similar name.
        QTest::newRow("timestamp-fmt") << int(Ids::TimestampFmt) << "HH:mm" << true;
        QTest::newRow("datasrc-fmt") << int(Ids::DatasrcFmt) << "%n" << true;
        QTest::newRow("timestamp-fmt-dw")
                << int(Ids::TimestampFmtDw) << "HH:mm" << false;
        // Here the value is empty, and the last check of the case makes sure that it is stored as
        // such.
        QTest::newRow("axis-src-fmt empty") << 314 << "" << false;
    }

    void restartOfferedForTheTableSettingsOnly()
    {
        QFETCH(int, id);
        QFETCH(QString, value);
        QFETCH(bool, restart);
        XMLFile file(m_dir->filePath(QStringLiteral("restart.cfg")));
        Config config(file);
        config.project().setSaveDisabled(true);
        // The spy has to exist before the value is set, or it would miss the signal.
        QSignalSpy required(&config.project(), &ProjectModel::restartRequiredChanged);
        QVERIFY(config.project().rootNode()->setValue<QString>(id, value));
        QCOMPARE(config.project().isRestartRequired(), restart);
        // One change gives one signal, and a setting outside the table gives none.
        QCOMPARE(required.count(), restart ? 1 : 0);
        QString stored;
        // The new value is stored at once in either case; a required restart only delays its
        // effect.
        QVERIFY(config.project().rootNode()->getValue<QString>(id, stored));
        QCOMPARE(stored, value);
    }

private:
    // Held by pointer so that init can make a new folder for each case and data row, and cleanup
    // can remove it.
    std::unique_ptr<QTemporaryDir> m_dir;
};

QTEST_GUILESS_MAIN(TestDisplayFormats)
#include "tst_displayformats.moc"
