#include "base/app/widgets/abstractaboutdialog.h"

#include "base/app/versioninfo.h"
#include "base/app/widgets/mainwindow.h"
#include "base/util/formatting.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace Zv::Base::App {

namespace {

QLabel *logoLabel(const QPixmap &picture, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setPixmap(picture);
    // The fixed policy keeps the label at the size of its picture when the header is given more
    // room.
    label->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return label;
}

QLabel *selectableLabel(const QString &text, const QString &whatsThis, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    // Replaces the default interaction flags, so that the user can mark and copy the text.
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    if (!whatsThis.isEmpty())
        label->setWhatsThis(whatsThis);
    return label;
}

} // namespace

const char *const AbstractAboutDialog::headerHomepage = "https://curvalo.example.org";

AbstractAboutDialog::AbstractAboutDialog(MainWindow *mainWindow)
    : CenteredDialog(mainWindow)
    , m_mainWindow(mainWindow)
{ }

// The outer row holds the left logo and a column; the column holds the title row, a line and the
// build details. The result is a child of the dialog, and the caller still has to put it into a
// layout.
QWidget *AbstractAboutDialog::createHeaderWidget()
{
    auto *outer = new QWidget(this);
    auto *outerLayout = new QHBoxLayout(outer);
    outerLayout->setContentsMargins(0, 0, 0, 0);
    outer->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Fixed);

    auto *column = new QWidget(outer);
    auto *columnLayout = new QVBoxLayout(column);
    columnLayout->setContentsMargins(0, 0, 0, 0);

    // Position 1 is the logo left of the whole column, 2 the one before the name block and 3 the
    // one after it.
    const QPixmap leftLogo = logo(1);

    auto *titleRow = new QWidget(column);
    auto *titleLayout = new QHBoxLayout(titleRow);
    titleLayout->setContentsMargins(0, 0, 0, 0);
    auto *nameBlock = new QWidget(titleRow);
    auto *nameLayout = new QVBoxLayout(nameBlock);
    nameLayout->setContentsMargins(0, 0, 0, 0);
    nameBlock->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Expanding);
    // This form of arg fills both places in one pass, so a "%2" inside the application name is not
    // taken for a placeholder.
    nameLayout->addWidget(selectableLabel(
            QStringLiteral("%1 (%2)").arg(fullApplicationName(),
                                          Util::truncateText(programPath(), 80,
                                                             QStringLiteral("..."), false)),
            tr("Name of the application"), nameBlock));
    nameLayout->addWidget(selectableLabel(versionLine(), tr("Version of the application"), nameBlock));
    nameLayout->addWidget(selectableLabel(copyrightText(), tr("Copyright information"), nameBlock));
    auto *link = new QLabel(QStringLiteral("<a href=\"%1\">%1</a>")
                                    .arg(QString::fromLatin1(headerHomepage)),
                            nameBlock);
    link->setOpenExternalLinks(true);
    // Setting the flags replaces the defaults, so link access has to be named here or the link
    // could not be clicked.
    link->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::LinksAccessibleByMouse);
    nameLayout->addWidget(link);

    const QPixmap titleLogo = logo(2);
    // A null picture adds neither a label nor the gap of 8 pixels, so the name block moves to the
    // left edge.
    if (!titleLogo.isNull()) {
        titleLayout->addWidget(logoLabel(titleLogo, titleRow));
        titleLayout->addSpacing(8);
    }
    titleLayout->addWidget(nameBlock);
    const QPixmap rightLogo = logo(3);
    if (!rightLogo.isNull())
        titleLayout->addWidget(logoLabel(rightLogo, titleRow));

    columnLayout->addWidget(titleRow);
    auto *line = new QFrame(column);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    columnLayout->addWidget(line);
    // Takes up any spare height, which keeps the build details at the bottom of the column.
    columnLayout->addItem(new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Expanding));
    columnLayout->addWidget(new QLabel(tr("Build:"), column));
    columnLayout->addWidget(selectableLabel(buildDateTime(), tr("Build info"), column));
    columnLayout->addWidget(selectableLabel(fullVersionText(), tr("Build info"), column));
    columnLayout->addWidget(selectableLabel(commitHash(), tr("Build info"), column));

    // Fetched earlier but added only now, before the column, because the order of adding decides
    // the order from left to right.
    if (!leftLogo.isNull())
        outerLayout->addWidget(logoLabel(leftLogo, outer));
    outerLayout->addWidget(column);
    return outer;
}

QString AbstractAboutDialog::buildDateTime() const
{
    return QStringLiteral("%1 %2").arg(buildDate(), buildTime());
}

QString AbstractAboutDialog::buildDate() const
{
    // The preprocessor sets the date when this source file is compiled, so a build that does not
    // recompile it keeps the earlier date; the same holds for the time below.
    return QStringLiteral(__DATE__);
}

QString AbstractAboutDialog::buildTime() const
{
    return QStringLiteral(__TIME__);
}

QString AbstractAboutDialog::applicationName() const
{
    return m_mainWindow ? m_mainWindow->applicationName() : QString();
}

QString AbstractAboutDialog::fullApplicationName() const
{
    return m_mainWindow ? m_mainWindow->fullApplicationName() : QString();
}

QString AbstractAboutDialog::programPath() const
{
    return m_mainWindow ? m_mainWindow->programPath() : QString();
}

QPixmap AbstractAboutDialog::logo(int position) const
{
    return m_mainWindow ? m_mainWindow->aboutLogo(position) : QPixmap();
}

QString AbstractAboutDialog::versionLine() const
{
    // With version 1.4.27, 64-bit pointers and no floating-point description this reads "Version
    // 1.4.27 (64-bit)".
    return QStringLiteral("Version %1 %2").arg(versionNumber(), architectureText());
}

QString AbstractAboutDialog::versionNumber() const
{
    VersionInfo info;
    readVersionInfo(info);
    return QStringLiteral("%1.%2.%3").arg(info.major, info.minor, info.patch);
}

QString AbstractAboutDialog::architectureText() const
{
    const QString floatingPoint = floatingPointDescription();
    // Without a description the floating-point part is left out entirely, not shown with an empty
    // value.
    if (floatingPoint.isEmpty())
        return QStringLiteral("(%1-bit)").arg(pointerBits());
    return QStringLiteral("(%1-bit, Floating Point: %2)").arg(pointerBits(), floatingPoint);
}

QString AbstractAboutDialog::pointerBits() const
{
    // The constant counts bytes, so 8 gives "64". It describes the program as built, not the
    // system it runs on.
    return QString::number(QT_POINTER_SIZE * 8);
}

QString AbstractAboutDialog::floatingPointDescription() const
{
    return m_mainWindow ? m_mainWindow->floatingPointDescription() : QString();
}

QString AbstractAboutDialog::buildType() const
{
    return QStringLiteral("Release");
}

QString AbstractAboutDialog::copyrightText() const
{
    // The placeholders are part of the translated text, so a translation may put the year and the
    // company in another order.
    return tr("Copyright © %1 %2. All rights reserved.").arg(copyrightYear(), companyName());
}

QString AbstractAboutDialog::copyrightYear() const
{
    return m_mainWindow ? m_mainWindow->copyrightYear() : QString();
}

QString AbstractAboutDialog::companyName() const
{
    return m_mainWindow ? m_mainWindow->companyName() : QString();
}

QString AbstractAboutDialog::homepage() const
{
    return m_mainWindow ? m_mainWindow->homepage() : QString();
}

void AbstractAboutDialog::readVersionInfo(VersionInfo &info) const
{
    // Without a main window the record stays as the caller passed it; the callers here pass a new
    // one, so its texts are empty.
    if (m_mainWindow)
        m_mainWindow->readVersionInfo(info);
}

QString AbstractAboutDialog::fullVersionText() const
{
    // A new record for each call: only the full text is kept from it, and commitHash below does
    // the same for its own field.
    VersionInfo info;
    readVersionInfo(info);
    return info.fullText;
}

QString AbstractAboutDialog::commitHash() const
{
    VersionInfo info;
    readVersionInfo(info);
    return info.commitHash;
}

} // namespace Zv::Base::App

#include "moc_abstractaboutdialog.cpp"
