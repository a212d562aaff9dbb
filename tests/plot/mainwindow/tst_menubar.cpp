// The main window's menus: the menu bar from left to right, the File menu in order, the shared
// menu's build order, what every program menu holds, the File menu as the window's context menu,
// and pictures of the File, Tags and View menus for a look by eye (CURVALO_SHOTS_DIR).

#include "dataviewprogram.h"

#include "base/app/widgets/action.h"
#include "base/app/widgets/menu.h"
#include "plot/mainwindow/menulabelaction.h"

#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>
#include <QtTest>

using namespace DataViewTesting;

namespace {

// An item of a menu as the tables below write it: a registered command (separators included) by
// its identifier, a submenu as "M" and its identifier, a label as "L:" and its caption.
QString menuToken(QAction *action)
{
    if (auto *command = qobject_cast<Zv::Base::App::Action *>(action))
        return QString::number(command->id());
    if (auto *submenu = qobject_cast<Zv::Base::App::Menu *>(action->menu()))
        return QStringLiteral("M%1").arg(submenu->id());
    if (auto *label = qobject_cast<MenuLabelAction *>(action))
        return QStringLiteral("L:%1").arg(label->caption());
    return QStringLiteral("?");
}

QString menuTokens(const QMenu &menu)
{
    QStringList tokens;
    for (QAction *action : menu.actions())
        tokens << menuToken(action);
    return tokens.join(QLatin1Char(' '));
}

// The menu shown by a call, read and closed on the first turn of its own loop.
QMenu *popupShownBy(const std::function<void()> &show)
{
    QMenu *shown = nullptr;
    QTimer::singleShot(0, [&shown] {
        if (auto *popup = qobject_cast<QMenu *>(QApplication::activePopupWidget())) {
            shown = popup;
            popup->close();
        }
    });
    show();
    return shown;
}

} // namespace

class TestMenuBar : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void menuBarLeftToRight();
    void fileMenuInOrder();
    void fileMenuIsTheWindowsContextMenu();
    void sharedMenuBuildOrder();
    void menuContents_data();
    void menuContents();
    void panelMenusFollowTheCurrentDataView();
    void menuPictures();

private:
    std::unique_ptr<DataViewProgram> m_program;
};

void TestMenuBar::initTestCase()
{
    // On a real screen (the pictures are taken under Xvfb) start-up shows its information
    // boxes, such as the one about a new settings file; they have nothing to do with menus.
    QTimer closer;
    connect(&closer, &QTimer::timeout, [] {
        if (QWidget *box = QApplication::activeModalWidget())
            box->close();
    });
    closer.start(50);
    m_program = std::make_unique<DataViewProgram>();
    QVERIFY(m_program->started);
}

void TestMenuBar::cleanupTestCase()
{
    m_program.reset();
}

void TestMenuBar::menuBarLeftToRight()
{
    QStringList titles;
    for (QAction *action : m_program->window->menuBar()->actions())
        titles << action->text();
    QCOMPARE(titles,
             QStringList({"&File", "Data&sets", "&Tags", "&View", "&Data", "&Plots", "&Axes",
                          "&Markers", "&Statistics", "Settin&gs", "&Window", "&Help"}));
}

void TestMenuBar::fileMenuInOrder()
{
    Zv::Base::App::Menu *file = m_program->window->findMenu(0);
    QVERIFY(file);
    QStringList texts;
    for (QAction *action : file->actions())
        texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
    QCOMPARE(texts,
             QStringList({"New &Data View",
                          "-",
                          "&Load Dataset",
                          "Load Dataset &Custom...",
                          "&Unload Dataset",
                          "&Abort Load",
                          "Recent &Datasets",
                          "-",
                          "&New Project",
                          "&Open Project",
                          "Open &Project Custom...",
                          "&Save Project",
                          "&Save Project As...",
                          "&Close Project",
                          "Recent &Projects",
                          "-",
                          "Edit Project &Info...",
                          "&Create Project Report...",
                          "-",
                          "E&xport Datasets",
                          "-",
                          "New Tag &Error View",
                          "&Clear Tag Errors",
                          "-",
                          "-",
                          "&Restart",
                          "E&xit"}));
    QCOMPARE(menuTokens(*file),
             QStringLiteral("5200 5186 5162 5163 5277 5278 M45 5187 5169 5166 "
                            "5167 5164 5165 5168 M46 5188 5346 5172 5189 M40 "
                            "5190 5201 5279 5191 2 1 0"));

    // The program's last separator and the framework's stand together: one line shows.
    file->popup(QPoint(0, 0));
    QVERIFY(QTest::qWaitForWindowExposed(file));
    const QList<QAction *> actions = file->actions();
    int visibleBeforeRestart = 0;
    for (int index = actions.indexOf(m_program->window->findAction(5279)) + 1;
         actions.at(index)->text() != QLatin1String("&Restart"); ++index) {
        QVERIFY(actions.at(index)->isSeparator());
        if (!file->actionGeometry(actions.at(index)).isEmpty())
            ++visibleBeforeRestart;
    }
    file->close();
    QCOMPARE(visibleBeforeRestart, 1);
}

void TestMenuBar::fileMenuIsTheWindowsContextMenu()
{
    MainWindow *window = m_program->window.get();
    QMenu *shown = popupShownBy([window] {
        QVERIFY(QMetaObject::invokeMethod(window, "customContextMenuRequested",
                                          Q_ARG(QPoint, QPoint(50, 60))));
    });
    QCOMPARE(shown, static_cast<QMenu *>(window->findMenu(0)));
}

void TestMenuBar::sharedMenuBuildOrder()
{
    MainWindow *window = m_program->window.get();
    // Menu 4 owns the shared items; it is never shown and not registered.
    QVERIFY(!window->findMenu(4));
    Zv::Base::App::Menu *shared = nullptr;
    for (auto *menu :
         window->findChildren<Zv::Base::App::Menu *>(QString(), Qt::FindDirectChildrenOnly)) {
        if (menu->id() == 4)
            shared = menu;
    }
    QVERIFY(shared);
    QCOMPARE(shared->title(), QStringLiteral("shared"));
    QCOMPARE(menuTokens(*shared),
             QStringLiteral("5177 5178 5179 5180 5181 5182 5252 5253 5256 5257 5258 5259 5260 "
                            "5261 5301 5302 5303 5304 5305 5306 5307 5308 5309 5242 5243 5239 "
                            "5240 5241 5312 5255 5254 5293 5294 5344 5171 5235 5236 5237 M35 "
                            "M21 M22 M19 M20 "
                            "M6 M5 M16 M18 M37 M33 M42 M48 M47 M41 M34 M24 M23"));
    // One object wherever it shows: the command of menu 48 is the one of menu 10.
    QAction *toggle = window->findAction(5304);
    QVERIFY(window->findMenu(48)->actions().contains(toggle));
    QVERIFY(window->findMenu(10)->actions().contains(toggle));
}

void TestMenuBar::menuContents_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("items");
    QTest::newRow("7 Datasets")
            << 7 << QStringLiteral("Data&sets")
            << QStringLiteral(
                       "L:Datasets 5202 5177 5162 5163 5277 5278 5178 M40 5179 M5 M6 5180 5350");
    QTest::newRow("8 Tags") << 8 << QStringLiteral("&Tags")
                            << QStringLiteral(
                                       "L:Tags 5203 5177 5312 M23 5178 5244 5179 M5 M6 5180 5351");
    QTest::newRow("10 View") << 10 << QStringLiteral("&View")
                             << QStringLiteral(
                                        "L:View 5205 5177 M23 M34 M35 M33 5178 5242 5304 5306 5301 "
                                        "5257 5179 M37 M48 M47 M42 5180 M39 5238 5181 M5 M6");
    QTest::newRow("9 Data") << 9 << QStringLiteral("&Data")
                            << QStringLiteral("L:Data 5204 5177 5337 5178 M5 M6 5179 5354");
    QTest::newRow("11 Plots") << 11 << QStringLiteral("&Plots")
                              << QStringLiteral(
                                         "L:Plots 5206 5177 5242 5304 5306 5301 5178 5260 5261 "
                                         "5258 5259 5179 M23 M34 M48 M47 M42 M33 5180 M5 M6");
    QTest::newRow("12 Axes") << 12 << QStringLiteral("&Axes")
                             << QStringLiteral("L:Axes 5207 5177 5254 5255 5256 5257 5252 5253 "
                                               "5178 M23 M33 M48 M47 M42 5179 M5 M6");
    QTest::newRow("13 Markers") << 13 << QStringLiteral("&Markers")
                                << QStringLiteral("L:Markers 5208 5177 M34 M23 5178 5242 5304 5306 "
                                                  "5301 5179 M48 M47 M42 5180 M5 M6 5181 5352");
    QTest::newRow("14 Statistics")
            << 14 << QStringLiteral("&Statistics")
            << QStringLiteral("L:Statistics 5209 5177 5295 5296 5178 5179 M5 M6 5180 5353");
    QTest::newRow("15 Settings") << 15 << QStringLiteral("Settin&gs")
                                 << QStringLiteral("5175 5176 5173 5174 5170 5177 5345");
    QTest::newRow("5 Show Window")
            << 5 << QStringLiteral("&Show Window")
            << QStringLiteral("5210 5211 5177 5202 5203 5204 5205 5206 5207 5208 5209");
    QTest::newRow("6 Focus") << 6 << QStringLiteral("&Focus")
                             << QStringLiteral("5212 5177 5213 5214 5215 5216 5217 5218 5219 5220");
    QTest::newRow("16 Pan") << 16 << QStringLiteral("&Pan")
                            << QStringLiteral("5221 5222 5223 5224");
    QTest::newRow("18 Zoom") << 18 << QStringLiteral("&Zoom")
                             << QStringLiteral("5225 5226 5227 5228");
    QTest::newRow("19 Add") << 19 << QStringLiteral("&Add") << QStringLiteral("5256 5258");
    QTest::newRow("20 Remove") << 20 << QStringLiteral("&Remove")
                               << QStringLiteral("5257 5259 5301");
    QTest::newRow("21 Assign") << 21 << QStringLiteral("A&ssign") << QStringLiteral("5252 5260");
    QTest::newRow("22 Unassign") << 22 << QStringLiteral("&Unassign")
                                 << QStringLiteral("5253 5261");
    QTest::newRow("23 Plot")
            << 23 << QStringLiteral("&Plot")
            << QStringLiteral("5312 5242 5177 M25 M26 M27 5178 M28 M24 5179 M29 5180 5301 5243");
    QTest::newRow("24 Empty Plot")
            << 24 << QStringLiteral("&Empty Plot") << QStringLiteral("5297 5298 5299 5300");
    QTest::newRow("25 Plot on Selected Axes")
            << 25 << QStringLiteral("&Plot on Selected Axes") << QStringLiteral("5314 5315 5316");
    QTest::newRow("26 Plot on Single New Axis")
            << 26 << QStringLiteral("&Plot on Single New Axis") << QStringLiteral("5321 5322 5323");
    QTest::newRow("27 Plot on Multiple New Axes")
            << 27 << QStringLiteral("&Plot on Multiple New Axes")
            << QStringLiteral("5318 5319 5320");
    QTest::newRow("28 Scatter Plot")
            << 28 << QStringLiteral("&Scatter Plot") << QStringLiteral("5313 5317");
    QTest::newRow("29 Manual Plot")
            << 29 << QStringLiteral("&Manual Plot") << QStringLiteral("M21 M22 5177 M19 M20");
    QTest::newRow("30 Show/Hide Axes") << 30 << QStringLiteral("&Show/Hide Axes")
                                       << QStringLiteral("5246 5247 5248 5250 5249 5251");
    QTest::newRow("31 Select Axes") << 31 << QStringLiteral("Select &Axes")
                                    << QStringLiteral("5229 5230 5231 5232 5233 5234");
    QTest::newRow("32 Grid Show Mode")
            << 32 << QStringLiteral("&Grid Show Mode") << QStringLiteral("5274 5275 5276");
    QTest::newRow("33 Axes") << 33 << QStringLiteral("&Axes")
                             << QStringLiteral("M37 5280 5256 5257 5348 5349 5177 M30 M32 M31");
    QTest::newRow("34 Markers") << 34 << QStringLiteral("&Markers")
                                << QStringLiteral(
                                           "5347 5264 5177 5287 5283 5285 5281 5178 5282 5179 M35 "
                                           "5180 5293 5294 5181 M41 5182 5289 5290");
    QTest::newRow("35 Marker Items")
            << 35 << QStringLiteral("Marker &Items")
            << QStringLiteral("5342 5343 5177 5338 5340 5341 5339 5178 5291 5292");
    QTest::newRow("37 Range/Zoom")
            << 37 << QStringLiteral("&Range/Zoom")
            << QStringLiteral("5241 5177 5262 5263 5178 5293 5294 5179 5239 5240 5180 M16 M18");
    QTest::newRow("39 Show Data Points")
            << 39 << QStringLiteral("Show &Data Points") << QStringLiteral("5328 5329 5330");
    QTest::newRow("40 Export Datasets")
            << 40 << QStringLiteral("E&xport Datasets") << QStringLiteral("5331 5332");
    QTest::newRow("41 Export between Markers") << 41 << QStringLiteral("E&xport between Markers")
                                               << QStringLiteral("5334 5333 5335 5336");
    QTest::newRow("42 Color")
            << 42 << QStringLiteral("&Color")
            << QStringLiteral("5265 5266 5177 5271 5272 5178 5267 5268 5179 5269 5270 5180 5273");
    QTest::newRow("47 Plot Highlight") << 47 << QStringLiteral("Plot &Highlight")
                                       << QStringLiteral("5305 5306 5307 5308 5309 5177 5310 5311");
    QTest::newRow("48 Plot Visibility")
            << 48 << QStringLiteral("Plot &Visibility") << QStringLiteral("5303 5302 5304");
}

void TestMenuBar::menuContents()
{
    QFETCH(int, id);
    QFETCH(QString, title);
    QFETCH(QString, items);
    Zv::Base::App::Menu *menu = m_program->window->findMenu(id);
    QVERIFY(menu);
    QCOMPARE(menu->title(), title);
    QCOMPARE(menu->parent(), static_cast<QObject *>(m_program->window.get()));
    QCOMPARE(menuTokens(*menu), items);
}

void TestMenuBar::panelMenusFollowTheCurrentDataView()
{
    MainWindow *window = m_program->window.get();
    const auto enabledPanelMenus = [window] {
        int enabled = 0;
        for (int id = 7; id <= 14; ++id)
            enabled += window->findMenu(id)->isEnabled() ? 1 : 0;
        return enabled;
    };
    QCOMPARE(enabledPanelMenus(), 0);
    DataView *view = m_program->addDataView(1);
    QVERIFY(view);
    QTRY_COMPARE(enabledPanelMenus(), 8);
    QVERIFY(window->findMenu(15)->isEnabled());
    view->close();
    QTRY_COMPARE(enabledPanelMenus(), 0);
}

void TestMenuBar::menuPictures()
{
    MainWindow *window = m_program->window.get();
    DataView *view = m_program->addDataView(2);
    QVERIFY(view);
    const QString folder = qEnvironmentVariable("CURVALO_SHOTS_DIR");
    for (const auto &[id, name] :
         {std::pair<int, const char *>{0, "menu-file"}, {8, "menu-tags"}, {10, "menu-view"}}) {
        Zv::Base::App::Menu *menu = window->findMenu(id);
        QVERIFY(menu && menu->isEnabled());
        menu->popup(window->mapToGlobal(QPoint(10, 30)));
        QVERIFY(QTest::qWaitForWindowExposed(menu));
        // Every text fits: the menu is at least as wide as its widest text.
        for (QAction *action : menu->actions()) {
            if (!action->isSeparator() && !qobject_cast<MenuLabelAction *>(action))
                QVERIFY(menu->actionGeometry(action).width()
                        > menu->fontMetrics().horizontalAdvance(action->text()));
        }
        if (!folder.isEmpty())
            QVERIFY(menu->grab().save(folder + QLatin1Char('/') + name + ".png"));
        menu->close();
    }
    view->close();
}

QTEST_MAIN(TestMenuBar)
#include "tst_menubar.moc"
