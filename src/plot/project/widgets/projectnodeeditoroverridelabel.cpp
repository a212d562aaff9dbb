/*
 * Composes the label text and its tooltip from the state of the edited node and from who made the
 * last change. The constructor leaves the label empty; text first appears when the change slot
 * runs.
 */
#include "plot/project/widgets/projectnodeeditoroverridelabel.h"

#include "base/util/formatting.h"
#include "plot/project/projectnode.h"
#include "plot/project/widgets/projectnodeeditorbase.h"

namespace Zv::Plot {

ProjectNodeEditorOverrideLabel::ProjectNodeEditorOverrideLabel(ProjectNodeEditorBase &editor,
                                                               QWidget *parent)
    : QLabel(parent)
    , m_editor(editor)
{ }

void ProjectNodeEditorOverrideLabel::onEditorValueChanged(QVariant, bool changedFromUI)
{
    // Stored first, because updateText() reads it to decide on the override part. A later change
    // that does not come from the user brings that part back while the node is still overridden.
    m_lastChangeFromUser = changedFromUI;
    updateText();
}

void ProjectNodeEditorOverrideLabel::updateText()
{
    const ProjectNode &node = m_editor.node();
    const bool showOverride = !m_lastChangeFromUser && node.isOverridden();
    const bool readOnly = node.isReadOnly();
    const QString source = node.overrideSource();
    const QString saved = node.valueToText(node.savedValue());
    QString shortText = QStringLiteral("(%1 override, saved value: %2)").arg(source, saved);
    const auto [labelWidth, helpWidth] = m_editor.overrideTextWidths();
    // When the editor asks for it, the text up to the first colon stays on one line and only the
    // rest is wrapped to labelWidth.
    const int colon = shortText.indexOf(QLatin1Char(':'));
    if (m_editor.breakOverrideTextAtColon() && colon >= 0) {
        shortText = shortText.left(colon + 1) + QLatin1Char('\n')
                + Base::Util::wrapText(shortText.mid(colon + 1), labelWidth);
    } else {
        shortText = Base::Util::wrapText(shortText, labelWidth);
    }
    QString text;
    if (readOnly)
        text = QStringLiteral("(read only)");
    // Both parts can show together, separated by a space: "(read only) (X override, saved value:
    // 5)".
    if (showOverride) {
        if (!text.isEmpty())
            text += QLatin1Char(' ');
        text += shortText;
    }
    setText(text);
    QString help;
    if (showOverride) {
        help = Base::Util::wrapText(
                QStringLiteral("Overridden by %1.\nThis value is not saved.\nOriginal (saved) value: %2")
                        .arg(source, saved),
                helpWidth);
    }
    // An empty string removes the help left from an earlier override.
    setWhatsThis(help);
    setToolTip(help);
}

} // namespace Zv::Plot

#include "moc_projectnodeeditoroverridelabel.cpp"
