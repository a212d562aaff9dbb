// The Tags panel with its filter bar: typing a pattern hides tags and the notice says how many,
// the edit button opens the "Edit Filter" dialog over the table's filter. Screenshots of both
// go to CURVALO_SHOTS_DIR when it is set.

#include "panelsfixture.h"

#include "plot/dataview/displaylabel.h"
#include "plot/tables/setfilterdialog.h"
#include "plot/tables/tagtable.h"
#include "plot/tables/tagtablefilterwidget.h"

#include "../../common/widgetfixture.h"

#include <QApplication>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QToolButton>

using namespace Zv::Plot;

namespace {

// Five tags, two of them with "flow" in their names.
struct FiveTagsFixture : PanelsFixture
{
    FiveTagsFixture()
    {
        five = dataSets.addDataSet(Types::TagProduceInfo(QStringLiteral("/data/plant.csv"), 1));
        five->addTagInfo({TagInfo(0, QStringLiteral("Pressure"), QStringLiteral("Inlet")),
                          TagInfo(1, QStringLiteral("Flow"), QStringLiteral("Main line")),
                          TagInfo(2, QStringLiteral("Level"), QStringLiteral("Tank 1")),
                          TagInfo(3, QStringLiteral("Temperature"), QStringLiteral("Outlet")),
                          TagInfo(4, QStringLiteral("FlowRate"), QStringLiteral("Bypass"))});
        five->addTagData({TagData(1000, 0, 1.5f), TagData(1000, 1, 20.f), TagData(1000, 2, 3.f),
                          TagData(1000, 3, 48.25f), TagData(1000, 4, 0.75f)});
    }

    Zv::Plot::TagDataSet *five = nullptr;
};

} // namespace

class TestTagsPanel : public QObject
{
    Q_OBJECT

private slots:
    void typingHidesTagsAndTheNoticeCountsThem()
    {
        FiveTagsFixture f;
        TagDisplay tags(f.tableContext(nullptr));
        tags.setCurrentDataSet(f.five);
        TestCommon::WidgetFixture shown(tags, QSize(360, 280));
        QVERIFY(shown.isExposed());
        QVERIFY(!tags.filterLabel()->isVisible());
        QSignalSpy hidden(&tags, &TagDisplay::filteredSourceRowsUpdated);

        QTest::keyClicks(tags.filterBar()->patternEdit(), QStringLiteral("flow"));
        QVERIFY(tags.filterBar()->enableButton()->isChecked());
        QCOMPARE(tags.table()->model()->rowCount(), 2);
        QVERIFY(tags.filterLabel()->isVisible());
        QCOMPARE(tags.filterLabel()->text(), QStringLiteral("Filter active: 3 tags hidden"));
        QCOMPARE(hidden.last().at(0).value<QVector<int>>(), (QVector<int>{0, 2, 3}));
        QVERIFY(shown.saveShot(QStringLiteral("tags-panel-filter-active")));

        // Switched off with the button, every tag is back and the notice goes.
        tags.filterBar()->enableButton()->click();
        QCOMPARE(tags.table()->model()->rowCount(), 5);
        QVERIFY(!tags.filterLabel()->isVisible());
        QCOMPARE(tags.filterBar()->patternEdit()->text(), QStringLiteral("flow"));
    }

    void editButtonOpensTheDialogOnTheTablesFilter()
    {
        FiveTagsFixture f;
        TagDisplay tags(f.tableContext(nullptr));
        tags.setCurrentDataSet(f.five);
        TestCommon::WidgetFixture shown(tags, QSize(360, 280));
        QVERIFY(shown.isExposed());
        QTest::keyClicks(tags.filterBar()->patternEdit(), QStringLiteral("flow"));

        // The panel runs the dialog modally; the test looks at it and cancels it from there.
        QString seenTitle;
        QString seenPattern;
        QTimer::singleShot(0, this, [&seenTitle, &seenPattern] {
            QWidget *modal = QApplication::activeModalWidget();
            auto *dialog = qobject_cast<SetFilterDialog *>(modal);
            if (!dialog) {
                if (modal)
                    modal->close();
                return;
            }
            seenTitle = dialog->windowTitle();
            seenPattern = dialog->patternEdit()->text();
            dialog->patternEdit()->setText(QStringLiteral("Level"));
            const QString folder = qEnvironmentVariable("CURVALO_SHOTS_DIR");
            if (!folder.isEmpty())
                dialog->grab().save(folder + QStringLiteral("/tags-panel-edit-filter.png"));
            dialog->reject();
        });
        tags.filterBar()->editButton()->click();
        QCOMPARE(seenTitle, QStringLiteral("Edit Filter"));
        QCOMPARE(seenPattern, QStringLiteral("flow"));
        // Cancel put the pattern back, and the bar shows it.
        QCOMPARE(tags.table()->model()->rowCount(), 2);
        QCOMPARE(tags.filterBar()->patternEdit()->text(), QStringLiteral("flow"));
    }
};

QTEST_MAIN(TestTagsPanel)
#include "tst_tagspanel.moc"
