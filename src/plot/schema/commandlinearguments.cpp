/*
 * Registers the options the programs accept and carries the parsed values into the settings tree.
 * defineOptions has to run before parse, since the root node can only read options it has added.
 * Both leave the tree out when there is no configuration.
 */
#include "plot/schema/commandlinearguments.h"

#include "plot/project/projectmodel.h"
#include "plot/project/projectnode.h"
#include "plot/schema/config.h"

#include <QCommandLineOption>
#include <QCoreApplication>

namespace Zv::Plot {

namespace {

// Looks the text up at the time of the call, so a translator has to be installed before
// defineOptions runs.
QString tr(const char *text)
{
    return QCoreApplication::translate("cmdline", text);
}

} // namespace

CommandLineArguments::CommandLineArguments(int argc, char **argv, Config *configuration)
    : Base::App::CommandLineArguments(argc, argv)
    , m_configuration(configuration)
{ }

void CommandLineArguments::defineOptions()
{
    parser().addPositionalArgument(QStringLiteral("files"), tr("Files to open, optionally."),
                                   QStringLiteral("[files...]"));
    const QString console = QStringLiteral("console");
    addOption(QCommandLineOption(
                      {QStringLiteral("x"), QStringLiteral("export")},
                      tr("[Console Only] Exports the corresponding (in order) input file to "
                         "<file>. (Multiple Allowed)"),
                      QStringLiteral("file")),
              console);
    // "all" is also what reading the value gives when the option is absent, so its presence has to
    // be tested separately.
    addOption(QCommandLineOption({QStringLiteral("t"), QStringLiteral("test")},
                                 tr("[Console Only] Runs <fast|all> self tests."),
                                 QStringLiteral("fast|all"), QStringLiteral("all")),
              console);
    addOption(QCommandLineOption({QStringLiteral("p"), QStringLiteral("progress")},
                                 tr("[Console Only] Show progress of operations.")),
              console);
    Base::App::CommandLineArguments::defineOptions();
    if (m_configuration)
        m_configuration->project().rootNode()->addCommandLineOption(*this);
}

bool CommandLineArguments::parse(QStringList &errors)
{
    // A failure here returns before any node has read a value.
    if (!Base::App::CommandLineArguments::parse(errors))
        return false;
    if (!m_configuration)
        return true;
    // Node errors are appended after those already in the list.
    std::list<QString> nodeErrors;
    const bool ok = m_configuration->project().rootNode()->readCommandLine(*this, nodeErrors);
    for (const QString &error : nodeErrors)
        errors << error;
    return ok;
}

} // namespace Zv::Plot
