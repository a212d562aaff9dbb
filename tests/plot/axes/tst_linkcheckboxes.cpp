// Link check boxes: the first checked box leads, followers cycle between linked and unlinked
// with each click, unchecking the leader unlinks everything, and auto-follow links every box.

#include "plot/axes/linkcheckbox.h"
#include "plot/axes/linkcheckboxgroup.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>
#include <vector>

using namespace Zv::Plot;

namespace {

// Four boxes in one group; each link change recorded as "leader>follower+" or "-".
struct Column
{
    Column()
    {
        for (int i = 0; i < 4; ++i) {
            boxes.push_back(std::make_unique<LinkCheckBox>());
            boxes.back()->setObjectName(QString::number(i));
            group.addCheckBox(boxes.back().get());
        }
        QObject::connect(&group, &LinkCheckBoxGroup::linkChanged, &group,
                         [this](LinkCheckBox *leader, LinkCheckBox *follower, bool linked) {
                             changes << (leader ? leader->objectName() : QStringLiteral("?"))
                                             + QLatin1Char('>') + follower->objectName()
                                             + QLatin1Char(linked ? '+' : '-');
                         });
    }

    // Check states as a string: L leader, p partially checked, . unchecked.
    QString states() const
    {
        QString result;
        for (const auto &box : boxes)
            result += box->checkState() == Qt::Checked          ? QLatin1Char('L')
                    : box->checkState() == Qt::PartiallyChecked ? QLatin1Char('p')
                                                                : QLatin1Char('.');
        return result;
    }
    QStringList takeChanges()
    {
        const QStringList taken = changes;
        changes.clear();
        return taken;
    }
    void click(int i) { boxes[std::size_t(i)]->click(); }

    std::vector<std::unique_ptr<LinkCheckBox>> boxes;
    LinkCheckBoxGroup group;
    QStringList changes;
};

} // namespace

class TestLinkCheckBoxes : public QObject
{
    Q_OBJECT

private slots:
    void boxesAreTristate();
    void clickCycle();
    void autoFollowLinksEveryBox();
    void groupWithoutLeaderOrBoxes();
};

void TestLinkCheckBoxes::boxesAreTristate()
{
    LinkCheckBox box;
    QVERIFY(box.isTristate());
    QCOMPARE(box.checkState(), Qt::Unchecked);
}

void TestLinkCheckBoxes::clickCycle()
{
    Column c;
    c.click(1);
    QCOMPARE(c.states(), QStringLiteral(".L.."));
    QCOMPARE(c.group.leader(), c.boxes[1].get());
    QVERIFY(c.takeChanges().isEmpty());

    // A follower toggles between linked and unlinked.
    c.click(2);
    QCOMPARE(c.states(), QStringLiteral(".Lp."));
    QCOMPARE(c.takeChanges(), QStringList{"1>2+"});
    c.click(2);
    QCOMPARE(c.states(), QStringLiteral(".L.."));
    QCOMPARE(c.takeChanges(), QStringList{"1>2-"});
    c.click(2);
    c.click(3);
    c.click(0);
    QCOMPARE(c.states(), QStringLiteral("pLpp"));
    QCOMPARE(c.takeChanges(), QStringList({"1>2+", "1>3+", "1>0+"}));

    // Unchecking the leader unchecks everything and reports every link as ended, once.
    c.click(1);
    QCOMPARE(c.states(), QStringLiteral("...."));
    QCOMPARE(c.group.leader(), nullptr);
    QStringList ended = c.takeChanges();
    ended.sort();
    QCOMPARE(ended, QStringList({"1>0-", "1>2-", "1>3-"}));
    QVERIFY(c.group.linked().empty());

    // The next box checked leads.
    c.click(3);
    QCOMPARE(c.states(), QStringLiteral("...L"));
    QCOMPARE(c.group.leader(), c.boxes[3].get());
}

void TestLinkCheckBoxes::autoFollowLinksEveryBox()
{
    Column c;
    c.group.setAutoFollowAll(true);
    QVERIFY(c.takeChanges().isEmpty());
    c.click(2);
    QCOMPARE(c.states(), QStringLiteral("ppLp"));
    QStringList linked = c.takeChanges();
    linked.sort();
    QCOMPARE(linked, QStringList({"2>0+", "2>1+", "2>3+"}));

    // Turning auto-follow off keeps the links; unlinking one and turning it on links it again.
    c.group.setAutoFollowAll(false);
    QCOMPARE(c.states(), QStringLiteral("ppLp"));
    c.click(0);
    QCOMPARE(c.takeChanges(), QStringList{"2>0-"});
    c.group.setAutoFollowAll(true);
    QCOMPARE(c.states(), QStringLiteral("ppLp"));
    QCOMPARE(c.takeChanges(), QStringList{"2>0+"});

    // The dialog's unlinkAll unchecks every box, the leader too.
    c.group.unlinkAll();
    QCOMPARE(c.states(), QStringLiteral("...."));
    QCOMPARE(c.takeChanges().size(), 3);
}

void TestLinkCheckBoxes::groupWithoutLeaderOrBoxes()
{
    Column c;
    c.group.addCheckBox(nullptr);
    QCOMPARE(c.group.boxes().size(), std::size_t(4));
    // linkAll does nothing without a leader, even with auto-follow.
    c.group.setAutoFollowAll(true);
    c.group.linkAll();
    QCOMPARE(c.states(), QStringLiteral("...."));
    QVERIFY(c.takeChanges().isEmpty());

    // A box deleted before the group leaves it; the others go on working.
    c.click(0);
    c.boxes[1].reset();
    QCOMPARE(c.group.boxes().size(), std::size_t(3));
    QCOMPARE(c.group.linked().size(), std::size_t(2));
    c.click(0);
    QVERIFY(c.group.linked().empty());

    // A box of no group, or another sender, is ignored.
    LinkCheckBox stranger;
    stranger.click();
    QCOMPARE(c.group.leader(), nullptr);
}

QTEST_MAIN(TestLinkCheckBoxes)
#include "tst_linkcheckboxes.moc"
