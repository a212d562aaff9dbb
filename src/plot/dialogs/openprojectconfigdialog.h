#pragma once

#include "base/util/widgets/centereddialog.h"

class QCheckBox;
class QDialogButtonBox;
class QLabel;

namespace Zv::Plot {

// Asks which parts of a project file to load: the workspace (checked at first) and the global
// settings (tool bars and key sequences, unchecked at first). The caller reads the two boxes
// after exec. GUI thread only.
class OpenProjectConfigDialog : public Base::Util::CenteredDialog
{
    Q_OBJECT

public:
    OpenProjectConfigDialog(const QString &projectPath, QWidget *parent);

    bool loadWorkspace() const;
    bool loadGlobalSettings() const;
    QCheckBox *workspaceBox() const { return m_workspace; }
    QCheckBox *globalSettingsBox() const { return m_global; }
    QDialogButtonBox *buttonBox() const { return m_buttons; }
    QLabel *label() const { return m_label; }

private:
    QLabel *m_label = nullptr;
    QCheckBox *m_workspace = nullptr;
    QCheckBox *m_global = nullptr;
    QDialogButtonBox *m_buttons = nullptr;
};

} // namespace Zv::Plot
