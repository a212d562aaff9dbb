// The width of the terminal that progress lines are fitted to: read from a pseudo-terminal of a
// known size, and none for a pipe or a file.

#include "base/platform/terminalcolumns.h"

#include <QTemporaryFile>
#include <QtTest>

#include <fcntl.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <unistd.h>

using Zv::Base::Platform::terminalColumns;

class TestTerminalColumns : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls followsThePseudoTerminalsSize() once for each row added here.
    void followsThePseudoTerminalsSize_data()
    {
        QTest::addColumn<int>("columns");
        QTest::newRow("80") << 80;
        QTest::newRow("resized to 132") << 132;
    }
    void followsThePseudoTerminalsSize()
    {
        QFETCH(int, columns);
        // O_NOCTTY keeps the new pseudo-terminal from becoming the controlling terminal of the
        // test process.
        const int master = posix_openpt(O_RDWR | O_NOCTTY);
        QVERIFY(master >= 0);
        // The other end cannot be opened before access is granted and the pair is unlocked, so
        // both calls come ahead of open().
        QVERIFY(grantpt(master) == 0 && unlockpt(master) == 0);
        const int terminal = open(ptsname(master), O_RDWR | O_NOCTTY);
        QVERIFY(terminal >= 0);
        winsize size{};
        size.ws_row = 24;
        size.ws_col = static_cast<unsigned short>(columns);
        // Both ends share one window size, so what is set on the master is what the terminal end
        // reports.
        QVERIFY(ioctl(master, TIOCSWINSZ, &size) == 0);
        QCOMPARE(terminalColumns(terminal), columns);
        close(terminal);
        close(master);
    }

    void noTerminalHasNoColumns()
    {
        int ends[2];
        QVERIFY(pipe(ends) == 0);
        // A pipe has no window size; the answer is 0, not an assumed width.
        QCOMPARE(terminalColumns(ends[1]), 0);
        close(ends[0]);
        close(ends[1]);
        QTemporaryFile file;
        QVERIFY(file.open());
        QCOMPARE(terminalColumns(file.handle()), 0);
        // No open descriptor has the value -1; it gives 0 as well.
        QCOMPARE(terminalColumns(-1), 0);
    }
};

QTEST_GUILESS_MAIN(TestTerminalColumns)
#include "tst_terminalcolumns.moc"
