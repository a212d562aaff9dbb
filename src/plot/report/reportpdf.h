#pragma once

#include <QByteArray>

class QPageLayout;
class QString;
class QTextDocument;

namespace Zv::Plot {

// The pages of a document a PDF is made of, as a print dialog chooses them: first to last,
// counted from 1 and cut to the document's pages (0 and 0 for every page), the last one first
// with lastFirst.
struct ReportPdfPages
{
    int first = 0;
    int last = 0;
    bool lastFirst = false;
};

// A PDF of the pages of a paginated document (one whose page size is set), made in memory: each
// page of the document fills the printable area of a sheet of the layout, drawn as the
// document prints itself, at the resolution (dots per inch). The title goes into the file's
// information, with the program as its creator. Empty when no page is chosen.
QByteArray reportPdf(const QTextDocument &document, const QPageLayout &layout, int resolution,
                     const QString &title, const ReportPdfPages &pages = ReportPdfPages());

} // namespace Zv::Plot
