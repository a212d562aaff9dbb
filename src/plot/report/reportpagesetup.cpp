/*
 * Moves a report's page setup between the project's root node, a plain record and a printer.
 * Margins go through one table for reading and writing, while orientation and page size are stored
 * as texts and converted on the way. Without a root node, loading keeps the record as it is and
 * saving does nothing.
 */
#include "plot/report/reportpagesetup.h"

#include "plot/project/projectmodel.h"
#include "plot/project/projectnode.h"
#include "plot/types/nodeids.h"
#include "plot/types/reporttexts.h"

#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>

namespace Zv::Plot {

namespace {

namespace Ids = Types::NodeIds;

// Ties a margin field to its setting, so that load and save cannot pair them differently.
struct PageMargin
{
    double ReportPageSetup::*field;
    Types::ProjectNodeID id;
};

constexpr PageMargin pageMargins[] = {
        {&ReportPageSetup::marginLeft, Ids::ReportGenMarginLeft},
        {&ReportPageSetup::marginTop, Ids::ReportGenMarginTop},
        {&ReportPageSetup::marginRight, Ids::ReportGenMarginRight},
        {&ReportPageSetup::marginBottom, Ids::ReportGenMarginBottom},
};

} // namespace

void ReportPageSetup::load(const ProjectModel &model)
{
    const ProjectNode *root = model.rootNode();
    if (!root)
        return;
    for (const PageMargin &margin : pageMargins)
        root->getValue<double>(margin.id, this->*(margin.field));
    // Shared by both reads; a text is parsed only after its own read succeeded, so the
    // orientation's text is not taken for a page size.
    QString text;
    if (root->getValue<QString>(Ids::ReportGenPageOrientation, text))
        Types::pageOrientationFromText(text, orientation);
    if (root->getValue<QString>(Ids::ReportGenPageSize, text))
        Types::pageSizeFromText(text, pageSize);
}

void ReportPageSetup::save(ProjectModel &model) const
{
    ProjectNode *root = model.rootNode();
    if (!root)
        return;
    for (const PageMargin &margin : pageMargins)
        root->setValue<double>(margin.id, this->*(margin.field));
    root->setValue<QString>(Ids::ReportGenPageOrientation,
                            Types::pageOrientationToText(orientation));
    root->setValue<QString>(Ids::ReportGenPageSize, Types::pageSizeToText(pageSize));
}

void ReportPageSetup::applyTo(QPrinter &printer) const
{
    // The casts need both numbers to follow Qt's enums; nothing is converted here.
    printer.setPageSize(QPageSize(static_cast<QPageSize::PageSizeId>(pageSize)));
    printer.setPageOrientation(static_cast<QPageLayout::Orientation>(orientation));
    printer.setPageMargins(QMarginsF(marginLeft, marginTop, marginRight, marginBottom),
                           QPageLayout::Millimeter);
}

} // namespace Zv::Plot
