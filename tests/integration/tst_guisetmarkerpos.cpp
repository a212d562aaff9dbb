// A marker placed by a typed date-time, end to end on a display server: the program started on
// a file of one sample a second, its first tag plotted with M0 and M1, M0 selected, "Set Marker
// &Pos" opened from its command, Ctrl+A in M0's time field and "2024-05-06 12:00:00.500" typed
// key by key with Auto Apply on (as the dialog opens), then OK clicked. M0 then stands at
// 12:00:00.500 (between two samples, as Interpolate is on), the field has shown the user's text
// all along, and the Markers panel reads that time. Run under xvfb-run (QT_QPA_PLATFORM=xcb) by
// its CTest entry.

#include "base/app/widgets/action.h"
#include "integration/guiprogram.h"
#include "integration/guisession.h"
#include "plot/dataview/dataview.h"
#include "plot/dataview/markerdisplay.h"
#include "plot/dialogs/setmarkerposdialog.h"
#include "plot/mainwindow/mainwindow.h"
#include "plot/markers/markerlocationeditorimpl.h"
#include "plot/markers/plottablemarker.h"
#include "plot/markers/timemarkerlocationeditor.h"
#include "plot/plot/markeronplottable.h"
#include "plot/plot/plot.h"
#include "plot/plot/plottable.h"
#include "plot/plot/plottablegroup.h"
#include "plot/tables/markertable.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateTimeEdit>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <cmath>

using namespace Zv::Plot;

namespace {

constexpr int setPositionTimeoutMs = 60000;

// Two minutes of tag A, one sample a second from 11:59:00.
bool writeSecondsFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
        return false;
    QByteArray text = "$DateTime_YMD,A\n";
    for (int row = 0; row < 120; ++row) {
        const QTime at = QTime(11, 59, 0).addSecs(row);
        text += "2024-05-06 " + at.toString(QStringLiteral("hh:mm:ss.zzz")).toLatin1() + ','
                + QByteArray::number(row) + '\n';
    }
    return file.write(text) == text.size();
}

// What happened in the dialog, for the checks after it closed.
struct TypedInDialog
{
    bool typed = false;
    bool autoApply = false;
    bool closedByOk = false;
    QStringList shownWhileTyping;
};

} // namespace

class TestGuiSetMarkerPos : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        GuiSession::startSession(m_dir.path());
        QVERIFY(writeSecondsFile(m_dir.filePath("seconds.csv")));
    }

    void cleanupTestCase() { GuiSession::removeSettingsBesideTheProgram(); }

    void typedDateTimeWithMillisecondsPlacesTheMarker()
    {
        GuiSession::Program s(
                {QStringLiteral("--auto-plot-first-tags=1"), m_dir.filePath("seconds.csv")},
                QMessageBox::Ok);
        QVERIFY(s.window);
        Plottable *plottable = nullptr;
        QVERIFY(QTest::qWaitFor(
                [&] {
                    DataView *view = GuiSession::onlyViewWhenIdle(*s.window);
                    if (!view || !view->plot())
                        return false;
                    for (const auto &group : view->plot()->groups())
                        for (const auto &entry : group.second->plottables())
                            plottable = entry.second.get();
                    return plottable && plottable->isAttached() && plottable->feed().pending() == 0
                            && plottable->findMarker(0) && plottable->findMarker(1);
                },
                setPositionTimeoutMs));
        DataView &view = *s.window->dataViews().front();
        const QString typedText = QStringLiteral("2024-05-06 12:00:00.500");
        const QDateTime wanted
                = QDateTime::fromString(typedText, QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz"));
        QVERIFY(wanted.isValid());

        view.setMarkerSelection({plottable->uniqueMarkerId(0)});
        Zv::Base::App::Action *setPosition = s.window->findAction(5347);
        QVERIFY(setPosition);
        QTRY_VERIFY(setPosition->isEnabled());
        TypedInDialog seen;
        QTimer::singleShot(0, [&] {
            auto *dialog = qobject_cast<SetMarkerPosDialog *>(QApplication::activeModalWidget());
            TimeMarkerLocationEditor *editor = nullptr;
            if (dialog)
                for (auto *candidate : dialog->findChildren<TimeMarkerLocationEditor *>())
                    if (candidate->impl().firstMarker()
                        && candidate->impl().firstMarker()
                                == dynamic_cast<PlottableMarker *>(plottable->findMarker(0)))
                        editor = candidate;
            if (!editor) {
                if (dialog)
                    dialog->reject();
                return;
            }
            seen.autoApply = dialog->autoApplyBox()->isChecked();
            QDateTimeEdit *field = editor->dateTimeEdit();
            // A click in the field, Ctrl+A and the date-time typed key by key.
            QTest::mouseClick(field, Qt::LeftButton, Qt::NoModifier,
                              QPoint(field->width() / 4, field->height() / 2));
            QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
            for (const QChar c : typedText) {
                QTest::keyClicks(field, QString(c));
                seen.shownWhileTyping << field->text();
            }
            seen.typed = true;
            QTest::mouseClick(dialog->okButton(), Qt::LeftButton);
            // OK refused (the position not valid): the dialog goes without it.
            seen.closedByOk = !dialog->isVisible();
            if (!seen.closedByOk)
                dialog->reject();
        });
        setPosition->trigger();
        QVERIFY(seen.typed);
        QVERIFY(seen.autoApply);
        QVERIFY(seen.closedByOk);
        // The field showed what was typed so far after every key.
        QCOMPARE(seen.shownWhileTyping.size(), typedText.size());
        for (int i = 0; i < typedText.size(); ++i)
            QCOMPARE(seen.shownWhileTyping.at(i), typedText.left(i + 1));

        const MarkerOnPlottable *m0 = plottable->findMarker(0);
        QVERIFY(m0);
        QCOMPARE(qint64(std::llround(m0->position().x * 1000.0)), wanted.toMSecsSinceEpoch());
        // Between the samples of 12:00:00 (60) and 12:00:01 (61).
        QCOMPARE(m0->position().y, 60.5);

        // The Markers panel reads the typed time.
        MarkerTable *table = view.markerDisplay()->table();
        QVERIFY(table && table->model());
        const QAbstractItemModel &model = *table->model();
        int m0x = -1;
        for (int c = 0; c < model.columnCount(); ++c)
            if (model.headerData(c, Qt::Horizontal).toString() == QLatin1String("M0.X"))
                m0x = c;
        QVERIFY(m0x >= 0);
        QTRY_VERIFY2(model.index(0, m0x).data().toString().contains(QStringLiteral("12:00:00.500")),
                     qPrintable(model.index(0, m0x).data().toString()));
        s.window->close();
    }

private:
    QTemporaryDir m_dir;
};

QTEST_MAIN(TestGuiSetMarkerPos)
#include "tst_guisetmarkerpos.moc"
