#include "plot/schema/settingsgroups.h"
#include "plot/schema/settingsoptions.h"
#include "plot/types/nodeids.h"

#include <QFile>
#include <QRegularExpression>
#include <QtTest>

#include <map>

using namespace Zv::Plot;
using Types::ProjectNodeID;

namespace {

QString readSource(const QString &relativePath)
{
    QFile file(QStringLiteral(CURVALO_SOURCE_DIR "/src/") + relativePath);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return QString();
    return QString::fromUtf8(file.readAll());
}

// Every "constexpr ProjectNodeID Name = number;" of the identifier header, by name.
std::map<QString, ProjectNodeID> namedIds()
{
    std::map<QString, ProjectNodeID> ids;
    static const QRegularExpression constant(
            QStringLiteral(R"(constexpr\s+ProjectNodeID\s+(\w+)\s*=\s*(\d+)\s*;)"));
    auto it = constant.globalMatch(readSource(QStringLiteral("plot/types/nodeids.h")));
    while (it.hasNext()) {
        const QRegularExpressionMatch match = it.next();
        ids.emplace(match.captured(1), ProjectNodeID(match.captured(2).toInt()));
    }
    return ids;
}

bool isNamed(ProjectNodeID id, const std::map<ProjectNodeID, QString> &byValue)
{
    // The disable-error options form one named range.
    if (id >= Types::NodeIds::FirstDisableError && id <= Types::NodeIds::LastDisableError)
        return true;
    return byValue.count(id) != 0;
}

} // namespace

class TestNodeIds : public QObject
{
    Q_OBJECT

private slots:
    void everyIdIsNamedOnce();
    void everyTreeNodeHasANamedId();
    void tablesNameTheirIds_data();
    void tablesNameTheirIds();
};

void TestNodeIds::everyIdIsNamedOnce()
{
    const std::map<QString, ProjectNodeID> ids = namedIds();
    QVERIFY2(ids.size() > 200, "the identifier header was not read");
    std::map<ProjectNodeID, QString> byValue;
    for (const auto &[name, id] : ids) {
        const auto [it, inserted] = byValue.emplace(id, name);
        QVERIFY2(
                inserted,
                qPrintable(QStringLiteral("%1 and %2 both name %3").arg(it->second, name).arg(id)));
        QVERIFY2(id < Types::firstRuntimeProjectNodeId, qPrintable(name));
    }
}

void TestNodeIds::everyTreeNodeHasANamedId()
{
    std::map<ProjectNodeID, QString> byValue;
    for (const auto &[name, id] : namedIds())
        byValue.emplace(id, name);

    std::map<ProjectNodeID, QString> usedBy;
    auto checkUnique = [&usedBy](ProjectNodeID id, const QString &what) {
        const auto [it, inserted] = usedBy.emplace(id, what);
        QVERIFY2(inserted,
                 qPrintable(
                         QStringLiteral("id %1 given to %2 and %3").arg(id).arg(it->second, what)));
    };
    for (const SettingsGroupSpec &group : settingsGroupSpecs()) {
        const QString what = QStringLiteral("group ") + QLatin1String(group.key);
        QVERIFY2(isNamed(group.id, byValue), qPrintable(what));
        QVERIFY2(isNamed(group.parent, byValue), qPrintable(what + QStringLiteral(" (parent)")));
        checkUnique(group.id, what);
    }
    for (const SettingsOptionSpec &option : settingsOptionSpecs()) {
        const QString what = QStringLiteral("option ")
                + (option.key.isEmpty() ? option.longOption : option.key);
        QVERIFY2(isNamed(option.id, byValue), qPrintable(what));
        QVERIFY2(isNamed(option.group, byValue), qPrintable(what + QStringLiteral(" (group)")));
        checkUnique(option.id, what);
    }
}

// A table row that gives its id (or its group) as a bare number, as in option(274, g, ...) or
// {301, "key", ...}, is caught in the table's source.
void TestNodeIds::tablesNameTheirIds_data()
{
    QTest::addColumn<QString>("source");
    for (const char *file :
         {"plot/schema/behaviouroptions.cpp", "plot/schema/displayoptions.cpp",
          "plot/schema/fileformatoptions.cpp", "plot/schema/markeroptions.cpp",
          "plot/schema/reportoptions.cpp", "plot/schema/statisticsoptions.cpp",
          "plot/schema/settingsgroups.cpp", "plot/schema/projectnodesettings.cpp",
          "plot/project/projecttreebuilder.cpp", "plot/project/projectmodel.cpp"})
        QTest::newRow(file) << QString::fromLatin1(file);
}

void TestNodeIds::tablesNameTheirIds()
{
    QFETCH(QString, source);
    const QString text = readSource(source);
    QVERIFY2(!text.isEmpty(), qPrintable(source));
    static const QRegularExpression bareIds[] = {
            // A call or row whose first argument is a number followed by a group and a key.
            QRegularExpression(
                    QStringLiteral(R"([({]\s*\d+\s*,\s*[A-Za-z_][\w:]*\s*,\s*(K::\w+\s*,\s*)?")")),
            // A row of a table that starts with its id and key.
            QRegularExpression(QStringLiteral(R"(\{\s*\d+\s*,\s*")")),
            // A builder call that passes the model and a numeric id.
            QRegularExpression(QStringLiteral(R"(\(\s*model\s*,\s*\d+\s*,)")),
            // A named local constant with a number of its own.
            QRegularExpression(QStringLiteral(R"(ProjectNodeID\s+\w+\s*=\s*\d+\s*;)")),
            // A group given by number in a settings-group row: ..., 186},
            QRegularExpression(QStringLiteral(R"(,\s*\d{2,3}\s*\},)")),
    };
    for (const QRegularExpression &pattern : bareIds) {
        const QRegularExpressionMatch match = pattern.match(text);
        QVERIFY2(!match.hasMatch(), qPrintable(source + QStringLiteral(": ") + match.captured()));
    }
}

QTEST_GUILESS_MAIN(TestNodeIds)
#include "tst_nodeids.moc"
