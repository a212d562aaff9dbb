// The settings file: the node file read into the program's whole settings tree, as the program
// reads its settings file at start-up.

#include "fuzzinput.h"

#include "plot/project/projectmodel.h"
#include "plot/project/projectnode.h"
#include "plot/project/projectnodeloadoptions.h"
#include "plot/project/xmlfile.h"
#include "plot/schema/config.h"

#include <exception>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using namespace Zv::Plot;
    FuzzInput::quietLog();
    static const QString path = FuzzInput::scratchFile("Curvalo.cfg");
    // The tree of some thousand nodes is built once, from no file; every input is then read into
    // it from the defaults. Building it for each input took most of the time of a run.
    static XMLFile noFile(FuzzInput::scratchFile("none.cfg"));
    // Resetting the whole tree took a third of a run: it is reset only after a run that changed
    // a node. After a reset no value is overridden, so every change a load makes to a value
    // changes the node's current value, which the model reports.
    static bool changed = true;
    static Config *const config = [] {
        XMLFile::ErrorList errors;
        noFile.read(errors);
        auto *made = new Config(noFile);
        made->project().setSaveDisabled(true);
        QObject::connect(&made->project(), &ProjectModel::nodeChanged, [] { changed = true; });
        return made;
    }();
    if (!FuzzInput::writeFile(path, data, size))
        return 0;
    ProjectModel &project = config->project();
    if (changed) {
        if (ProjectNode *root = project.rootNode())
            root->resetToDefault(true);
        changed = false;
    }
    ProjectModel::ErrorList errors;
    try {
        project.loadProject(errors, path, ProjectNodeLoadOptions());
    } catch (const std::exception &) {
        // A file the tree cannot take is refused with a message; that is the expected outcome.
    }
    return 0;
}
