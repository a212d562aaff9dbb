/*
 * Builds, finds and removes image tags in a report's HTML, shows a wait box and works out how
 * items are split into tables. The tag and its pattern must keep the same attribute order and
 * spacing, or written tags are no longer found.
 */
#include "plot/report/reporthtml.h"

#include <QCoreApplication>
#include <QMessageBox>

#include <algorithm>
#include <cmath>

namespace Zv::Plot {

QRegularExpression imageTagPattern(const QString &path)
{
    return QRegularExpression(
            QStringLiteral("<img src=\"%1\" width=\"[0-9]+\" height=\"[0-9]+\" />")
                    .arg(QRegularExpression::escape(path.toHtmlEscaped())));
}

QString imageTag(const QString &path, int width, int height)
{
    // The three-argument form fills the places in one pass, so a "%2" inside the path stays as it
    // is.
    return QStringLiteral("<img src=\"%1\" width=\"%2\" height=\"%3\" />")
            .arg(path.toHtmlEscaped(), QString::number(width), QString::number(height));
}

void removeImageTags(QString &html, const QString &path)
{
    const QString tag = imageTagPattern(path).pattern();
    // The paragraph form goes first; once the bare tag is removed it could no longer match.
    html.remove(QRegularExpression(QStringLiteral("<p[^>]*>\\s*%1\\s*</p>").arg(tag)));
    html.remove(QRegularExpression(tag));
}

void showBusyMessage(QMessageBox &box, const QString &text, int blanks)
{
    box.setText(text + QString(std::max(blanks, 0), QLatin1Char(' ')));
    box.setWindowModality(Qt::ApplicationModal);
    box.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    box.setStandardButtons(QMessageBox::NoButton);
    box.show();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

int reportItemsPerTable(int count, int perTable, bool equalize)
{
    if (count <= 0 || perTable <= 0)
        return 0;
    if (!equalize)
        return std::min(perTable, count);
    // With 9 items and at most 8, ceil(0.125) + 1 gives 2 tables and ceil(4.5) gives 5 items, so 5
    // and 4 and not 8 and 1.
    const double tables = std::ceil(double(count) / perTable - 1) + 1;
    return int(std::ceil(count / tables));
}

} // namespace Zv::Plot
