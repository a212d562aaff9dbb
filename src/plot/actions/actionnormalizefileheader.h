#pragma once

#include "plot/actions/actionmainwindow.h"

#include <QStringList>

namespace Zv::Plot {

// "&Normalize File Header" (5171): asks for data files and writes a header-normalised copy
// beside each; every file whose copy could not be written is named in a box of its own. Always
// enabled by the framework rule. GUI thread only.
class ActionNormalizeFileHeader : public ActionMainWindow
{
    Q_OBJECT

public:
    static constexpr int actionId = 5171;

    explicit ActionNormalizeFileHeader(MainWindow *window);

    QString text() const override;
    QString description() const override;

    // Normalises each file in order; answers the files that failed (each shown in a box).
    QStringList normalizeFiles(const QStringList &files);

protected:
    void onTriggered() override;
};

} // namespace Zv::Plot
