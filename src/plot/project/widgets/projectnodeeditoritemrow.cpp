/*
 * Builds a settings row around the editor that the node creates and keeps its labels and help
 * texts up to date. A value change in the editor reaches the override label first and then
 * onEditorValueChanged(), which rewrites the texts; the editor's modified flag is passed on to the
 * row. Most other calls go straight to the editor, with a fallback for rows that have none.
 */
#include "plot/project/widgets/projectnodeeditoritemrow.h"

#include "base/util/formatting.h"
#include "plot/project/projectnode.h"
#include "plot/project/projectnodeargument.h"
#include "plot/project/widgets/projectnodeeditoroverridelabel.h"

#include <QHBoxLayout>
#include <QLabel>

namespace Zv::Plot {

namespace {

// Limits the text to keep tooltips readable when a value is very long; current, saved and default
// values all pass through here.
QString shownValueText(const ProjectNode &node, const QVariant &value)
{
    return Base::Util::truncateText(node.valueToText(value), 512, QStringLiteral("(truncated)\n"),
                                    false);
}

// The qt tag makes Qt treat the text as rich text, where plain newlines would collapse into
// spaces. So "a", newline, "b" becomes "<qt>a<br>b</qt>".
QString toolTipFromHelp(const QString &help)
{
    QString html = help;
    html.replace(QLatin1Char('\n'), QStringLiteral("<br>"));
    return QStringLiteral("<qt>%1</qt>").arg(html);
}

} // namespace

ProjectNodeEditorItemRow::ProjectNodeEditorItemRow(ProjectNode &node, QWidget *parent)
    : ProjectNodeEditorBase(node, parent)
{
    auto *layout = new QHBoxLayout;
    layout->setContentsMargins(0, 0, 0, 0);
    m_nameLabel = new QLabel(this);
    m_optionLabel = new QLabel(this);
    // Every value kind makes an editor; a kind without one gets a row of labels only.
    m_editor = node.createEditorRow(this, false);
    // The label needs a reference to an editor base. If there is no editor, or it is of another
    // type, the row itself stands in.
    auto *base = qobject_cast<ProjectNodeEditorBase *>(m_editor);
    m_overrideLabel = new ProjectNodeEditorOverrideLabel(base ? *base : *this, this);
    if (m_editor)
        connect(m_editor, &ProjectNodeEditor::valueChanged, m_overrideLabel,
                &ProjectNodeEditorOverrideLabel::onEditorValueChanged);
    m_overrideLabel->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    QPalette palette = m_overrideLabel->palette();
    palette.setColor(QPalette::WindowText, Qt::red);
    m_overrideLabel->setPalette(palette);
    // Called directly because the editor's signal has not told the label about the starting value.
    m_overrideLabel->onEditorValueChanged(node.value(), false);

    // Needs m_editor to be set already, since labelAlignment() asks the editor first.
    const Qt::Alignment alignment = labelAlignment();
    layout->addWidget(m_nameLabel, 0, alignment);
    if (m_editor)
        layout->addWidget(m_editor, 0);
    layout->addWidget(m_overrideLabel, 0, alignment);
    layout->addStretch();
    layout->addWidget(m_optionLabel, 0, alignment);
    // Index 1 is the editor, right after the name label. Without an editor that index belongs to
    // the override label, which must not stretch.
    if (m_editor)
        layout->setStretch(1, m_editor->rowStretch());

    // Fills the labels and help once by hand; later changes arrive through the connection below.
    onEditorValueChanged(node.value(), false);
    if (m_editor) {
        connect(m_editor, &ProjectNodeEditor::valueChanged, this,
                &ProjectNodeEditorItemRow::onEditorValueChanged);
        connect(m_editor, &ProjectNodeEditor::modifiedChanged, this,
                &ProjectNodeEditorItemRow::setModified);
    }
    setLayout(layout);
}

// The labels are children of the row, so Qt deletes them with it.
ProjectNodeEditorItemRow::~ProjectNodeEditorItemRow() = default;

// Works with the value passed in rather than node.value(), as an edit may not have been applied to
// the node yet. The second argument plays no part.
void ProjectNodeEditorItemRow::onEditorValueChanged(QVariant newValue, bool)
{
    const ProjectNode &node = this->node();
    QString name = node.name();
    if (node.requiresRestart())
        name += QStringLiteral(" [Requires Restart]");
    m_nameLabel->setText(name);

    const QString option = node.argument().optionName(true);
    m_optionLabel->setText(option.isEmpty() ? QString() : QStringLiteral("(%1)").arg(option));
    QFont italic = m_optionLabel->font();
    italic.setItalic(true);
    m_optionLabel->setFont(italic);

    const QString current = shownValueText(node, newValue);
    const QString defaultText = shownValueText(node, node.defaultValue());
    const QString saved = shownValueText(node, node.savedValue());

    QString description = node.shortDescription();
    // The long description is added only when it differs, so the help does not say the same thing
    // twice.
    if (node.longDescription() != node.shortDescription())
        description += QStringLiteral("\n\n") + node.longDescription();
    if (node.requiresRestart())
        description += QStringLiteral(
                "\n\nNOTE: This setting requires a RESTART before it is (fully) applied.");
    // Compares the shown texts, so the hint appears as soon as the editor's text differs from the
    // saved one.
    const QString pending = current == saved ? QString() : QStringLiteral(" (click OK to save)");
    // One arg() call with all the texts replaces the markers in a single pass. Chained calls would
    // also replace a "%1" that happens to occur inside a value or description.
    const QString help = QStringLiteral("%1\n\nArgument: %2\nCurrent: %3%4 \nSaved: %5\nDefault: %6")
                                 .arg(description, node.syntaxText(), current, pending, saved,
                                      defaultText);
    m_nameLabel->setWhatsThis(help);
    m_nameLabel->setToolTip(toolTipFromHelp(help));
    if (m_editor) {
        m_editor->setWhatsThis(help);
        m_editor->setToolTip(toolTipFromHelp(help));
    }
    if (!option.isEmpty()) {
        const QString optionHelp =
                QStringLiteral("Command line argument to override this option.\n\n%1\n\nArgument: "
                               "%2\nCurrent: %3%4\nSaved: %5\nDefault: %6")
                        .arg(description, node.syntaxText(), current, pending, saved, defaultText);
        m_optionLabel->setWhatsThis(optionHelp);
        m_optionLabel->setToolTip(toolTipFromHelp(optionHelp));
    }
    if (m_editor) {
        m_editor->setMinimumHeight(m_editor->rowMinimumHeight());
        // A minimum of 0 would undo the fixed width some editors give themselves.
        if (m_editor->minimumEditorWidth() > 0)
            m_editor->setMinimumWidth(m_editor->minimumEditorWidth());
    }
}

// An invalid QVariant means that the row has no editor.
QVariant ProjectNodeEditorItemRow::value() const
{
    return m_editor ? m_editor->value() : QVariant();
}

bool ProjectNodeEditorItemRow::setValue(const QVariant &value)
{
    return m_editor && m_editor->setValue(value);
}

// False for a row without an editor, as nothing was loaded; applyToNode() and setValue() answer
// the same way.
bool ProjectNodeEditorItemRow::loadFromNode(bool useDefault, bool force)
{
    return m_editor && m_editor->loadFromNode(useDefault, force);
}

bool ProjectNodeEditorItemRow::applyToNode(bool force)
{
    return m_editor && m_editor->applyToNode(force);
}

void ProjectNodeEditorItemRow::refreshReadOnly(bool recursive)
{
    if (m_editor)
        m_editor->refreshReadOnly(recursive);
}

bool ProjectNodeEditorItemRow::selectNode(std::list<Types::ProjectNodeID> idPath)
{
    return m_editor && m_editor->selectNode(idPath);
}

// The fallback names the base class explicitly, here and in the overrides below: an unqualified
// call would come back to this method and recurse without end.
int ProjectNodeEditorItemRow::rowMinimumHeight() const
{
    return m_editor ? m_editor->rowMinimumHeight() : ProjectNodeEditorBase::rowMinimumHeight();
}

int ProjectNodeEditorItemRow::pageStretch() const
{
    return m_editor ? m_editor->pageStretch() : ProjectNodeEditorBase::pageStretch();
}

Qt::Alignment ProjectNodeEditorItemRow::labelAlignment() const
{
    return m_editor ? m_editor->labelAlignment() : ProjectNodeEditorBase::labelAlignment();
}

std::pair<int, int> ProjectNodeEditorItemRow::overrideTextWidths() const
{
    return m_editor ? m_editor->overrideTextWidths() : ProjectNodeEditorBase::overrideTextWidths();
}

bool ProjectNodeEditorItemRow::breakOverrideTextAtColon() const
{
    return m_editor ? m_editor->breakOverrideTextAtColon()
                    : ProjectNodeEditorBase::breakOverrideTextAtColon();
}

// The flag is not passed on; the editor is asked to update its own read-only state instead.
void ProjectNodeEditorItemRow::applyReadOnly(bool)
{
    if (m_editor)
        m_editor->updateReadOnly();
}

} // namespace Zv::Plot

#include "moc_projectnodeeditoritemrow.cpp"
