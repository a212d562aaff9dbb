/*
 * Provides a configuration in a temporary directory for tests that need settings but no data view
 * or plot; setOption writes straight into its options tree.
 */
#pragma once

#include "plot/project/projectmodel.h"
#include "plot/project/projectnode.h"
#include "plot/project/projectsubmodel.h"
#include "plot/project/xmlfile.h"
#include "plot/schema/config.h"

#include <QTemporaryDir>

#include <memory>

// A configuration with the default settings tree, never saved.
struct SettingsFixture
{
    SettingsFixture()
        : file(dir.filePath(QStringLiteral("Curvalo.cfg")))
        , config(file)
    {
        config.project().setSaveDisabled(true);
    }

    template<typename T>
    bool setOption(Zv::Plot::Types::ProjectNodeID id, const T &value)
    {
        return config.options().rootNode()->setValue(id, value);
    }

    // Keep this order: file is built from dir, and config from file.
    QTemporaryDir dir;
    Zv::Plot::XMLFile file;
    Zv::Plot::Config config;
};
