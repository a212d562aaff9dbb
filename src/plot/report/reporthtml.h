#pragma once

#include <QRegularExpression>
#include <QString>

class QMessageBox;

namespace Zv::Plot {

// Matches the image tag the document writes for path with a width and a height:
// <img src="path" width="W" height="H" />. The path is matched as the HTML writes it (escaped)
// and literally, so paths with "(" or "+" are found.
QRegularExpression imageTagPattern(const QString &path);
// The image tag for path with the size.
QString imageTag(const QString &path, int width, int height);
// Removes the image tags of path (see imageTagPattern), with the paragraph around one when it
// holds nothing else, so that no empty line is left in their place.
void removeImageTags(QString &html, const QString &path);
// Shows box as a button-less, application-modal wait box with text and the blanks after it,
// and lets it paint once.
void showBusyMessage(QMessageBox &box, const QString &text, int blanks);

// How many markers (or statistics) go into each table when count of them are split into tables
// of at most perTable: evenly spread (rounding up) with equalize, else perTable. 0 for none.
int reportItemsPerTable(int count, int perTable, bool equalize);

} // namespace Zv::Plot
