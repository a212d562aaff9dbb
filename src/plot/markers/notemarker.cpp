/*
 * Puts an editable text box on the label point of a connected marker. The box item is the only
 * store of the text: text() reads it and setText writes it. Focus and selection each change their
 * own part of the box's look on top of the base class's. A double click fetches a new text through
 * the shared editor, or through the standard dialog when none is installed.
 */
#include "plot/markers/notemarker.h"

#include "plot/axes/axissource.h"
#include "plot/markers/measuredtextitem.h"
#include "plot/plot/fpsplot.h"
#include "plot/plot/plottable.h"

#include <QInputDialog>
#include <qcustomplot.h>

namespace Zv::Plot {

namespace {

// One editor for all notes, created empty at the first call; askText takes an empty one to mean
// editNoteText.
NoteMarker::TextEditor &installedEditor()
{
    static NoteMarker::TextEditor editor;
    return editor;
}

// The display name, and on the next line the description when there is one.
QString sourceText(const AxisSource &source)
{
    QString text = source.displayName();
    const QString description = source.description();
    if (!description.isEmpty())
        text += QLatin1Char('\n') + description;
    return text;
}

} // namespace

NoteMarker::NoteMarker(ProjectSubModel *settings, PlotLayers &layers, PlottableMarker &marker,
                       const UniqueMarkerID &markerId, std::optional<Types::ConnectedMarkerID> id)
    : SingleLineConnectedMarker(settings, layers, marker, markerId, id)
{
    // The chart owns its items, so m_textBox is a plain pointer that is not deleted here. The pen
    // width of 0 set below is Qt's cosmetic pen, one pixel wide at any scale.
    m_textBox = newMeasuredTextItem(&plot());
    addItem(m_textBox);
    m_textBox->setPen(QPen(QBrush(Qt::black), 0, Qt::SolidLine));
    m_textBox->setSelectedPen(line()->selectedPen());
    m_textBox->setBrush(QBrush(Qt::white, Qt::SolidPattern));
    m_textBox->setPadding(QMargins(4, 2, 4, 2));
    m_textBox->setAntialiased(false);
    m_textBox->setText(QStringLiteral("New Note"));
}

QString NoteMarker::text() const
{
    return m_textBox->text();
}

void NoteMarker::setText(const QString &text)
{
    if (text != m_textBox->text()) {
        m_textBox->setText(text);
        emit textChanged(*this, text);
    }
    updateItems();
}

void NoteMarker::setTextEditor(TextEditor editor)
{
    installedEditor() = std::move(editor);
}

bool NoteMarker::askText(QString &text, QWidget *parent)
{
    const TextEditor &editor = installedEditor();
    return editor ? editor(text, parent) : editNoteText(text, parent);
}

bool NoteMarker::hitTest(const MousePos &pos) const
{
    return SingleLineConnectedMarker::hitTest(pos) || itemHit(pos.x, pos.y, m_textBox);
}

void NoteMarker::setItemsVisible(bool visible)
{
    SingleLineConnectedMarker::setItemsVisible(visible);
    m_textBox->setVisible(visible);
}

void NoteMarker::applyFocusLook(bool focused)
{
    SingleLineConnectedMarker::applyFocusLook(focused);
    // The pen is copied and only its width changed, so the colour set by applySelectedLook
    // survives. That method in turn leaves the width alone, and the two can run in any order.
    QPen pen = m_textBox->pen();
    pen.setWidth(focused ? 2 : 0);
    m_textBox->setPen(pen);
}

void NoteMarker::applySelectedLook(bool selected)
{
    SingleLineConnectedMarker::applySelectedLook(selected);
    const QColor &color = selected ? selectedColor() : normalColor();
    QPen pen = m_textBox->pen();
    pen.setColor(color);
    m_textBox->setPen(pen);
    m_textBox->setColor(color);
    QFont font = m_textBox->font();
    // Bold text is wider; the box follows because the text item measures again when its font
    // differs.
    font.setBold(selected);
    m_textBox->setFont(font);
}

void NoteMarker::handleDoubleClick(int modifiers)
{
    handleClick(modifiers);
    // Edited in a copy, since the dialog empties the text when it is cancelled. An accepted but
    // empty text leaves the note unchanged too.
    QString edited = text();
    const bool accepted = askText(edited, &plot());
    if (accepted && !edited.isEmpty())
        setText(edited);
}

void NoteMarker::collectDragItems(const Types::Point &pressPoint,
                                  std::set<QCPAbstractItem *> &draggedItems)
{
    if (itemHit(pressPoint.x, pressPoint.y, m_textBox))
        draggedItems.insert(m_textBox);
}

bool NoteMarker::setupAttachedItems()
{
    // The base class comes first, and its failure ends the setup. Afterwards the box is centred on
    // the label anchor and moves with it.
    if (!SingleLineConnectedMarker::setupAttachedItems())
        return false;
    m_textBox->setPositionAlignment(Qt::AlignCenter);
    m_textBox->position->setParentAnchor(labelAnchor());
    return true;
}

bool editNoteText(QString &text, QWidget *parent)
{
    bool accepted = false;
    text = QInputDialog::getMultiLineText(
            parent, QStringLiteral("Enter Note"), QStringLiteral("Note:"), text, &accepted,
            Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint,
            Qt::ImhNone);
    return accepted;
}

// Each source gives its name and, on a further line, its description if it has one. The line break
// between the sources is added only when the horizontal one was written: "Speed" with description
// "km/h" and "Force" with none give the three lines Speed, km/h, Force, while a time source on the
// horizontal axis gives just Force.
QString defaultNoteText(Marker *marker)
{
    QString text;
    Plottable *plottable = marker ? marker->plottable() : nullptr;
    if (!plottable)
        return text;
    const AxisSource *horizontal = plottable->horizontalSource();
    const AxisSource *vertical = plottable->verticalSource();
    const bool horizontalShown = horizontal && horizontal->sourceType() != SourceType::time();
    if (horizontalShown)
        text += sourceText(*horizontal);
    if (vertical && vertical->sourceType() != SourceType::time()) {
        if (horizontalShown)
            text += QLatin1Char('\n');
        text += sourceText(*vertical);
    }
    return text;
}

} // namespace Zv::Plot

#include "moc_notemarker.cpp"
