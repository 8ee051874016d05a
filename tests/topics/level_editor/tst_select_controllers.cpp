/*
 * Checks TSelectControllers, which gives each controller a check box and a radio button marking it
 * as the default, plus one box for disabling other entry. QTest calls init() and cleanup() around
 * every test row, so each row gets a fresh, shown selector and shares nothing with the others. A
 * test usually loads a block with showControllers(), clicks or calls setters, and compares what
 * scraped() reads back. Controllers are known by their index from 0 to 4, and -1 stands for no
 * default.
 */
#include "topics/level_controllers/level_controllers.h"
#include "topics/level_editor/select_controllers.h"

#include <QtTest/QtTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QRadioButton>

namespace {

// The position in this array is the controller's id, so the order has to match the ids used by the
// selector and by TLevelControllers. A radio button has the same name with "_default" added.
const char *const boxNames[] = {"piano", "guitar", "solfege", "midi_in", "piano_roll"};

// The ids in on index the array directly and have to be valid. The default is stored as given, so
// a row can ask for one that is not switched on, such as 4 with only 0 and 2 on.
TLevelControllers block(const QList<int> &on, int defaultIndex, bool disableOther)
{
    TLevelControllers controllers;
    for (int id : on)
        controllers.controllers[id] = true;
    controllers.defaultIndex = defaultIndex;
    controllers.disableOtherEntry = disableOther;
    return controllers;
}

QList<int> onIds(const TLevelControllers &controllers)
{
    QList<int> ids;
    for (int id = 0; id < TLevelControllers::ControllerCount; ++id) {
        if (controllers.controllers[id])
            ids.append(id);
    }
    return ids;
}

} // namespace

class TSelectControllersTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void clicksChooseTheDefault_data();
    void clicksChooseTheDefault();
    void showAndScrape_data();
    void showAndScrape();
    void disablingAControllerUnchecksIt();
    void disableOtherRule_data();
    void disableOtherRule();

private:
    QCheckBox *box(int id) const;
    QRadioButton *radio(int id) const;
    QCheckBox *disableBox() const;
    void click(QAbstractButton *button);
    TLevelControllers scraped() const;

    // Owns the widget for one row. Pointers from box(), radio() and disableBox() point to its
    // children and end with it in cleanup().
    std::unique_ptr<TSelectControllers> mSelector;
};

void TSelectControllersTest::init()
{
    mSelector = std::make_unique<TSelectControllers>();
    mSelector->show();
    // Clicks need a visible window. If this check fails, QTest skips the test function for the
    // row.
    QVERIFY(QTest::qWaitForWindowExposed(mSelector.get()));
}

void TSelectControllersTest::cleanup()
{
    mSelector.reset();
}

QCheckBox *TSelectControllersTest::box(int id) const
{
    return mSelector->findChild<QCheckBox *>(QLatin1String(boxNames[id]));
}

QRadioButton *TSelectControllersTest::radio(int id) const
{
    return mSelector->findChild<QRadioButton *>(QLatin1String(boxNames[id]) + QLatin1String("_default"));
}

QCheckBox *TSelectControllersTest::disableBox() const
{
    return mSelector->findChild<QCheckBox *>(QStringLiteral("disable_other_entry"));
}

void TSelectControllersTest::click(QAbstractButton *button)
{
    QVERIFY(button);
    // Aims at the indicator near the left edge, because a button can be wider than its text and
    // its centre may not react.
    QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, QPoint(5, button->height() / 2));
}

TLevelControllers TSelectControllersTest::scraped() const
{
    // Starts from a full block so that the scrape has to clear what it does not set.
    TLevelControllers result = block({0, 1, 2, 3, 4}, 2, true);
    mSelector->scrapeControllers(result);
    return result;
}

void TSelectControllersTest::clicksChooseTheDefault_data()
{
    QTest::addColumn<QList<int>>("shown");
    QTest::addColumn<int>("shownDefault");
    QTest::addColumn<QString>("hidden");
    QTest::addColumn<QList<int>>("clicks");
    QTest::addColumn<QList<int>>("checked");
    QTest::addColumn<int>("defaultIndex");
    QTest::addColumn<bool>("disableEnabled");

    const QList<int> none;
    // Controller 1 is checked first and becomes the default; checking 0 later does not take that
    // away, although 0 is the lower id.
    QTest::newRow("first chosen is the default") << none << -1 << QString() << QList<int>{1, 0} << QList<int>{0, 1} << 1 << true;
    // 4 becomes the default with the first click and is unchecked by the last. The default then
    // goes to 0, the lowest id still checked, and not to 2, which was chosen earlier.
    QTest::newRow("unchecking the default moves it in id order")
        << none << -1 << QString() << QList<int>{4, 2, 3, 0, 4} << QList<int>{0, 2, 3} << 0 << true;
    QTest::newRow("unchecking another keeps the default")
        << none << -1 << QString() << QList<int>{2, 4, 4} << QList<int>{2} << 2 << true;
    // With nothing checked there is no default, and the box for disabling other entry is disabled
    // too.
    QTest::newRow("unchecking the last leaves none")
        << none << -1 << QString() << QList<int>{1, 1} << QList<int>{} << -1 << false;
    // The block ticks the hidden piano box; it is passed over and never stored.
    QTest::newRow("hidden controller never becomes the default")
        << QList<int>{0, 1, 2} << 1 << QStringLiteral("showPiano") << QList<int>{1} << QList<int>{2} << 2 << true;
}

void TSelectControllersTest::clicksChooseTheDefault()
{
    QFETCH(QList<int>, shown);
    QFETCH(int, shownDefault);
    QFETCH(QString, hidden);
    QFETCH(QList<int>, clicks);
    QFETCH(QList<int>, checked);
    QFETCH(int, defaultIndex);
    QFETCH(bool, disableEnabled);

    // The column holds a property name. setProperty() returns false for an undeclared one, so a
    // misspelt name fails here. In the piano row, unchecking 1 would hand the default to 0 by id
    // order, but 0 is hidden, so 2 gets it.
    if (!hidden.isEmpty())
        QVERIFY(mSelector->setProperty(qPrintable(hidden), false));
    mSelector->showControllers(block(shown, shownDefault, false));
    for (int id : clicks)
        click(box(id));

    const TLevelControllers result = scraped();
    QCOMPARE(onIds(result), checked);
    QCOMPARE(result.defaultIndex, defaultIndex);
    // A radio button can be used only while its controller is checked. Hidden controllers are left
    // out, since their box may still be ticked without counting.
    for (int id = 0; id < TLevelControllers::ControllerCount; ++id) {
        if (!box(id)->isHidden())
            QCOMPARE(radio(id)->isEnabled(), checked.contains(id));
    }
    QCOMPARE(disableBox()->isEnabled(), disableEnabled);
}

void TSelectControllersTest::showAndScrape_data()
{
    QTest::addColumn<QList<int>>("shownOn");
    QTest::addColumn<int>("shownDefault");
    QTest::addColumn<bool>("shownDisable");
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QList<int>>("scrapedOn");
    QTest::addColumn<int>("scrapedDefault");
    QTest::addColumn<bool>("scrapedDisable");

    QTest::newRow("round trip") << QList<int>{1, 3} << 3 << true << QString() << QList<int>{1, 3} << 3 << true;
    // A default outside the chosen controllers is dropped, giving -1. It does not move to the
    // lowest id as it does when the user unchecks the default.
    QTest::newRow("default not among the controllers")
        << QList<int>{0, 2} << 4 << false << QString() << QList<int>{0, 2} << -1 << false;
    // Guitar is id 1, the block's default. Hidden, it is scraped as off, and the default becomes
    // -1 instead of passing to 2.
    QTest::newRow("hidden controller is off and no default")
        << QList<int>{1, 2} << 1 << false << QStringLiteral("hide guitar") << QList<int>{2} << -1 << false;
    // The scrape leaves this field alone while the box is hidden, so the true expected here is the
    // one scraped() starts with.
    QTest::newRow("hidden disable box keeps the block's value")
        << QList<int>{0} << 0 << true << QStringLiteral("hide disable") << QList<int>{0} << 0 << true;
    // A disabled selector clears the whole block, the disable flag included, even though its boxes
    // were filled before.
    QTest::newRow("disabled selector stores nothing")
        << QList<int>{0, 1} << 0 << true << QStringLiteral("disable") << QList<int>{} << -1 << false;
}

void TSelectControllersTest::showAndScrape()
{
    QFETCH(QList<int>, shownOn);
    QFETCH(int, shownDefault);
    QFETCH(bool, shownDisable);
    QFETCH(QString, setup);
    QFETCH(QList<int>, scrapedOn);
    QFETCH(int, scrapedDefault);
    QFETCH(bool, scrapedDisable);

    if (setup == QLatin1String("hide guitar"))
        QVERIFY(mSelector->setProperty("showGuitar", false));
    if (setup == QLatin1String("hide disable"))
        QVERIFY(mSelector->setProperty("showDisable", false));
    mSelector->showControllers(block(shownOn, shownDefault, shownDisable));
    // Disabled only after the block is shown, so the boxes hold values that the scrape then has to
    // ignore.
    if (setup == QLatin1String("disable"))
        mSelector->setEnabled(false);

    const TLevelControllers result = scraped();
    QCOMPARE(onIds(result), scrapedOn);
    QCOMPARE(result.defaultIndex, scrapedDefault);
    QCOMPARE(result.disableOtherEntry, scrapedDisable);
}

void TSelectControllersTest::disablingAControllerUnchecksIt()
{
    mSelector->showControllers(block({1, 2, 4}, 1, false));

    // Controller 1 is the default here. Disabling it removes its check, and the default moves to
    // 2, the lower of the remaining 2 and 4.
    mSelector->setControllerEnabled(1, false);
    QVERIFY(!box(1)->isChecked());
    QCOMPARE(scraped().defaultIndex, 2);

    // Enabling makes the box usable again but does not bring its check back, so its radio button
    // stays disabled.
    mSelector->setControllerEnabled(1, true);
    QVERIFY(box(1)->isEnabled());
    QVERIFY(!box(1)->isChecked());
    QVERIFY(!radio(1)->isEnabled());
    QCOMPARE(onIds(scraped()), (QList<int>{2, 4}));

    // No controller has these ids.
    mSelector->setControllerEnabled(5, false);
    mSelector->setControllerEnabled(-1, false);
    QCOMPARE(onIds(scraped()), (QList<int>{2, 4}));
}

void TSelectControllersTest::disableOtherRule_data()
{
    QTest::addColumn<bool>("allowed");
    QTest::addColumn<QList<int>>("shownOn");
    QTest::addColumn<bool>("enabledAfterShow");
    QTest::addColumn<bool>("enabledAfterClick");

    // The click toggles the piano box.
    QTest::newRow("allowed, none to one") << true << QList<int>{} << false << true;
    QTest::newRow("allowed, one to none") << true << QList<int>{0} << true << false;
    // Without permission the box stays disabled however many controllers are checked: one after
    // the show, two after the click.
    QTest::newRow("not allowed") << false << QList<int>{1} << false << false;
}

void TSelectControllersTest::disableOtherRule()
{
    QFETCH(bool, allowed);
    QFETCH(QList<int>, shownOn);
    QFETCH(bool, enabledAfterShow);
    QFETCH(bool, enabledAfterClick);

    // Permission is set first, so the state read right after the show already reflects it.
    mSelector->setDisableOtherAllowed(allowed);
    // The block names no default, so the box's state has to follow from the checked controllers
    // alone.
    mSelector->showControllers(block(shownOn, -1, true));
    QCOMPARE(disableBox()->isEnabled(), enabledAfterShow);
    click(box(0));
    QCOMPARE(disableBox()->isEnabled(), enabledAfterClick);
}

QTEST_MAIN(TSelectControllersTest)
#include "tst_select_controllers.moc"
