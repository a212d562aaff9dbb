/*
 * Checks that settings survive the trip between an in-memory tree and an XML file on disk. Each
 * test builds a model over a path in its own temporary folder, saves it, and then inspects the
 * file as text or through a second model built from the same path. The inner scopes matter: the
 * writing model is destroyed before the file is read again, so the later checks can only see what
 * reached the disk. Values go in and out through a facade laid over the root node.
 */
#include "plot/project/projectmodel.h"
#include "plot/project/projectnode.h"
#include "plot/project/projectnodeloadoptions.h"
#include "plot/project/xmlfile.h"
#include "plot/schema/schematreebuilder.h"
#include "plot/schema/settingsfile.h"
#include "plot/schema/settingsoptions.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace Zv::Plot;

namespace {

// Gives an empty string when the file cannot be opened, so a save that wrote nothing shows up as a
// failed text check in the caller.
QString readText(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.readAll());
}

// The program's settings model over a settings file.
struct SettingsModel
{
    explicit SettingsModel(const QString &path)
        : file(path)
    {
        ProjectModel::ErrorList errors;
        // A test's first model is built before its file exists, so the read errors are collected
        // but do not stop the construction.
        file.read(errors);
        const SchemaTreeBuilder builder;
        model = std::make_unique<ProjectModel>(file, 418, &builder);
    }

    bool save()
    {
        ProjectModel::ErrorList errors;
        // With an empty path the save goes to the file the model was built over, which is where
        // the tests then look.
        return model->saveProject(errors, QString(), ProjectNodeSaveOptions());
    }

    ProjectNode &root() { return *model->rootNode(); }

    // Must stay declared before the model: members are destroyed in reverse order, so the model
    // goes first and the file it is built over outlives it.
    XMLFile file;
    std::unique_ptr<ProjectModel> model;
};

} // namespace

class TestSettingsXml : public QObject
{
    Q_OBJECT

private slots:
    void newFileHoldsTheFileFormatGroups();
    void changedValuesSurviveASave();
    void storedLabelsReadInAnyCase();
};

void TestSettingsXml::newFileHoldsTheFileFormatGroups()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Curvalo.cfg"));
    {
        SettingsModel settings(path);
        QVERIFY(settings.save());
    }
    const QString text = readText(path);
    QVERIFY(!text.isEmpty());
    // The file-format sub-tree below global/settings (a node file sorts children by key).
    const QRegularExpression groups(
            QStringLiteral("<global>\\s*<settings>.*<file-format>\\s*<copy-to-csv-format>.*"
                           "</copy-to-csv-format>\\s*<error-handling>.*</error-handling>\\s*"
                           "<export>.*</export>\\s*<load>.*</load>\\s*</file-format>"),
            QRegularExpression::DotMatchesEverythingOption);
    // The dot may cross line breaks here, but only white space is allowed between one closing tag
    // and the next opening tag, so a reordered group or an extra sibling fails the match.
    QVERIFY2(groups.match(text).hasMatch(), qPrintable(text.left(4000)));
    // Entries that end in "/>" pin the whole element; the three that stop after the value leave
    // the rest of the element open.
    const QStringList defaults = {R"(<load-auto-detect value="true" type="bool"/>)",
                                  R"(<load-tag-descs value="true" type="bool"/>)",
                                  R"(<load-col-sep value="," type="char"/>)",
                                  R"(<load-dec-pt value="." type="char"/>)",
                                  R"(<load-text-enc value="utf8")",
                                  R"(<load-date-fmt value="mdy")",
                                  R"(<export-timestamp-fmt value="auto")",
                                  R"(<export-skip-nan value="false" type="bool"/>)",
                                  R"(<max-error-count value="1024" type="int"/>)",
                                  R"(<max-error-type-count value="10" type="int"/>)",
                                  R"(<disable-error-4 value="false" type="bool"/>)",
                                  R"(<disable-error-25 value="false" type="bool"/>)",
                                  R"(<copy-csv-separator value="," type="char"/>)"};
    for (const QString &element : defaults) {
        const QString key = element.section(QLatin1Char(' '), 0, 0);
        // The added space keeps a key from matching a longer one: "<disable-error-4 " does not hit
        // an element named disable-error-40.
        const int at = text.indexOf(key + QLatin1Char(' '));
        // On failure the message shows the element as it was really written, with ten more
        // characters in case its value is longer than expected.
        QVERIFY2(text.contains(element), qPrintable(text.mid(at, element.size() + 10)));
    }
}

void TestSettingsXml::changedValuesSurviveASave()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Curvalo.cfg"));
    {
        SettingsModel settings(path);
        SettingsFile facade(settings.root());
        QVERIFY(facade.setValue<char>(Types::NodeIds::LoadColSep, ';'));
        // Encoding 1 is expected in the file as the keyword "ansi", not as a number.
        QVERIFY(facade.setValue(Types::NodeIds::LoadTextEnc, Types::TextEncoding(1)));
        QVERIFY(facade.setValue(Types::NodeIds::MaxErrorCount, 7));
        QVERIFY(facade.setValue(Types::NodeIds::FirstDisableError + 3, true));
        QVERIFY(settings.save());
    }
    const QString text = readText(path);
    QVERIFY(text.contains(QStringLiteral(R"(<load-text-enc value="ansi")")));
    QVERIFY(text.contains(QStringLiteral(R"(<load-col-sep value=";" type="char"/>)")));
    SettingsModel settings(path);
    SettingsFile facade(settings.root());
    // Each variable below starts with a value other than the stored one (0 for ';', 2 for 1, 0 for
    // 7, false for true), so a getter that returned true without writing would be caught.
    char separator = 0;
    QVERIFY(facade.getValue<char>(Types::NodeIds::LoadColSep, separator));
    QCOMPARE(separator, ';');
    Types::TextEncoding encoding = Types::TextEncoding(2);
    QVERIFY(facade.getValue(Types::NodeIds::LoadTextEnc, encoding));
    QCOMPARE(static_cast<int>(encoding), 1);
    int count = 0;
    QVERIFY(facade.getValue(Types::NodeIds::MaxErrorCount, count));
    QCOMPARE(count, 7);
    bool disabled = false;
    QVERIFY(facade.getValue(Types::NodeIds::FirstDisableError + 3, disabled));
    QVERIFY(disabled);
}

void TestSettingsXml::storedLabelsReadInAnyCase()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Curvalo.cfg"));
    {
        SettingsModel settings(path);
        QVERIFY(settings.save());
    }
    QString text = readText(path);
    // If the default were no longer "mdy", nothing would be replaced and the comparison with DMY
    // below would fail.
    text.replace(QStringLiteral(R"(<load-date-fmt value="mdy")"),
                 QStringLiteral(R"(<load-date-fmt value="DmY")"));
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text.toUtf8());
    }
    {
        SettingsModel settings(path);
        // Starts as neither the default order nor the expected one, so DMY can only come from the
        // edited file.
        Types::CSVColumnDateFormat order = Types::CSVColumnDateFormat::YMD;
        QVERIFY(SettingsFile(settings.root()).getValue(Types::NodeIds::LoadDateFmt, order));
        QCOMPARE(static_cast<int>(order), static_cast<int>(Types::CSVColumnDateFormat::DMY));
        QVERIFY(settings.save());
    }
    // Written back as the keyword.
    QVERIFY(readText(path).contains(QStringLiteral(R"(<load-date-fmt value="dmy")")));
}

// Runs on a core application, so the test needs no display.
QTEST_GUILESS_MAIN(TestSettingsXml)

#include "tst_settingsxml.moc"
