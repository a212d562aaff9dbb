#pragma once

#include "../plot/plotfixture.h"

#include "plot/data/system.h"
#include "plot/tables/dataviewtablecontext.h"

#include <memory>

// The default settings with data view "0" in the project, and a System over them, so that
// tables read their copy settings and keep their sort state in the data view's node.
struct TablesFixture
{
    TablesFixture()
        : system(nullptr, &project.config, &project.config.project(), false)
    { }

    Zv::Plot::DataViewTableContext context(QObject *subject = nullptr)
    {
        Zv::Plot::DataViewTableContext made;
        made.dataViewId = 0;
        made.system = &system;
        made.subject = subject;
        return made;
    }

    // Takes the setting out of the tree: reading it fails from then on.
    void removeOption(Zv::Plot::Types::ProjectNodeID id)
    {
        Zv::Plot::ProjectNode *node = project.config.options().rootNode()->findNode(id, true);
        if (node && node->parent())
            node->parent()->takeChild(id);
    }

    ProjectFixture project;
    Zv::Plot::System system;
};
