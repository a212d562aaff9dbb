#pragma once

#include "plot/markers/singlelineconnectedmarker.h"

#include <QString>

#include <functional>

class QCPItemText;
class QWidget;

namespace Zv::Plot {

// A note: a short text in a box on the label point of a single line connected marker. A double
// click edits the text in the note dialog; a press on the box drags the label. The text is the
// box's text. GUI thread only.
class NoteMarker : public SingleLineConnectedMarker
{
    Q_OBJECT

public:
    // Asks the user for a new text, pre-filled with the current one; true when accepted.
    using TextEditor = std::function<bool(QString &text, QWidget *parent)>;

    NoteMarker(ProjectSubModel *settings, PlotLayers &layers, PlottableMarker &marker,
               const UniqueMarkerID &markerId,
               std::optional<Types::ConnectedMarkerID> id = std::nullopt);

    QString text() const;
    // The box takes the text (textChanged when it differs); the items are laid out again in
    // every case.
    void setText(const QString &text);
    QCPItemText *textBox() const { return m_textBox; }

    // The editor a double click opens; editNoteText unless replaced (an empty editor restores
    // it).
    static void setTextEditor(TextEditor editor);
    // Asks for a text with the editor a double click opens; true when the user accepted.
    static bool askText(QString &text, QWidget *parent);

signals:
    void textChanged(const Zv::Plot::NoteMarker &connectedMarker, QString text);

protected:
    bool hitTest(const MousePos &pos) const override;
    void setItemsVisible(bool visible) override;
    void applyFocusLook(bool focused) override;
    void applySelectedLook(bool selected) override;
    void handleDoubleClick(int modifiers) override;
    void collectDragItems(const Types::Point &pressPoint,
                          std::set<QCPAbstractItem *> &draggedItems) override;
    bool setupAttachedItems() override;

private:
    QCPItemText *m_textBox = nullptr;
};

// Shows the note dialog ("Enter Note", "Note:") pre-filled with text. The text becomes the
// dialog's result (empty when cancelled); true when the user accepted.
bool editNoteText(QString &text, QWidget *parent);
// The text proposed for a new note on the marker: the display names (and descriptions) of its
// plottable's sources that are not time sources; empty without marker or plottable.
QString defaultNoteText(Marker *marker);

} // namespace Zv::Plot
