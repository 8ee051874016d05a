/*
 * Checks TSelectClefs, a group of clef check boxes, through its setters, mouse clicks and the
 * exchange with a TLevelClefs block. Boxes are addressed by id: 0 treble, 1 bass, 2 alto, 3 tenor
 * and 5 percussion; 4 has no box and is what selectedClef() returns when nothing is checked.
 * Whether a box is shown and whether it is checked are separate states. The layout tests read
 * positions back from the live layout, which the selector deletes and replaces on a rebuild, so
 * they fetch it after the last setter call.
 */
#include "topics/level_duration/level_clefs.h"
#include "topics/level_editor/select_clefs.h"

#include <QtCore/QPointer>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QVBoxLayout>

namespace {

QCheckBox *clefBox(const TSelectClefs &selector, const char *name)
{
    return selector.findChild<QCheckBox *>(QLatin1String(name));
}

// Every box shown, for the layout and mouse tests.
void showAll(TSelectClefs &selector)
{
    // Treble and bass are shown from the start, as constructed() checks, so only these three need
    // turning on.
    selector.setAltoClef(true);
    selector.setTenorClef(true);
    selector.setPercussionClef(true);
}

// Where a box stands in a grid: "row,column,row span,column span".
QString gridPlace(QGridLayout *grid, QWidget *widget)
{
    // These values remain when the widget is not in the grid. The result is then "-1,-1,0,0",
    // which equals no expected place.
    int row = -1;
    int column = -1;
    int rowSpan = 0;
    int columnSpan = 0;
    grid->getItemPosition(grid->indexOf(widget), &row, &column, &rowSpan, &columnSpan);
    return QStringLiteral("%1,%2,%3,%4").arg(row).arg(column).arg(rowSpan).arg(columnSpan);
}

} // namespace

class TstSelectClefs : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void constructed();
    void selectedClefs_data();
    void selectedClefs();
    void setSelectedClefs_data();
    void setSelectedClefs();
    void hiddenBoxStaysChecked();
    void levelBlock_data();
    void levelBlock();
    void columnOrder_data();
    void columnOrder();
    void gridPlaces_data();
    void gridPlaces();
    void relayoutOnlyWhenNeeded();
    void clicksReportTheirClef();
    void percussionLabel();
};

void TstSelectClefs::constructed()
{
    TSelectClefs selector;
    QCOMPARE(selector.title(), QStringLiteral("Clefs"));
    QVERIFY(selector.trebleClef());
    QVERIFY(selector.bassClef());
    QVERIFY(!selector.altoClef());
    QVERIFY(!selector.tenorClef());
    QVERIFY(!selector.percussionClef());
    QVERIFY(selector.verticalLayout());
    QVERIFY(!selector.percussionFirst());
    QVERIFY(!selector.selectSingle());
    QVERIFY(selector.selectedClefs().isEmpty());
    // With no box checked the answer is 4, an id without a box, so callers can tell it from every
    // real choice.
    QCOMPARE(selector.selectedClef(), 4);
    QVERIFY(qobject_cast<QVBoxLayout *>(selector.layout()));
}

void TstSelectClefs::selectedClefs_data()
{
    QTest::addColumn<QList<int>>("checked"); // through setClefChecked, one by one
    QTest::addColumn<QList<int>>("expected");
    QTest::addColumn<int>("first");

    // Ids ascend (treble 0, bass 1, alto 2), not the order in which the boxes stand.
    QTest::newRow("treble alto bass") << QList<int>{2, 0, 1} << QList<int>{0, 1, 2} << 0;
    QTest::newRow("alto bass") << QList<int>{2, 1} << QList<int>{1, 2} << 1;
    QTest::newRow("percussion only") << QList<int>{5} << QList<int>{5} << 5;
    // None of these ids has a box, so the calls change nothing. The 4 in the last column is the
    // answer for an empty selection, not the 4 that was passed in.
    QTest::newRow("ids without a box") << QList<int>{4, 9, -1} << QList<int>() << 4;
}

void TstSelectClefs::selectedClefs()
{
    QFETCH(QList<int>, checked);
    QFETCH(QList<int>, expected);
    QFETCH(int, first);

    TSelectClefs selector;
    for (int clef : checked)
        selector.setClefChecked(clef, true);
    QCOMPARE(selector.selectedClefs(), expected);
    QCOMPARE(selector.selectedClef(), first);
    // Runs past both ends of the ids and over the gap at 4, where the answer has to be false.
    for (int clef = -1; clef <= 9; ++clef)
        QCOMPARE(selector.isClefChecked(clef), expected.contains(clef));
}

void TstSelectClefs::setSelectedClefs_data()
{
    QTest::addColumn<bool>("single");
    QTest::addColumn<QList<int>>("before");
    QTest::addColumn<QList<int>>("clefs");
    QTest::addColumn<QList<int>>("expected");

    // The listed ids replace the earlier choice: 0, 2 and 3 lose their checks although the list
    // does not mention them.
    QTest::newRow("multiple: exactly the listed") << false << QList<int>{0, 2, 3} << QList<int>{1, 5}
                                                  << QList<int>{1, 5};
    QTest::newRow("multiple: none") << false << QList<int>{0, 1} << QList<int>() << QList<int>();
    // One choice: the last listed id with a box wins; with none the checked box stays.
    QTest::newRow("single: last listed") << true << QList<int>{0} << QList<int>{0, 3} << QList<int>{3};
    QTest::newRow("single: no box listed") << true << QList<int>{1} << QList<int>{4} << QList<int>{1};
    QTest::newRow("single: empty list") << true << QList<int>{2} << QList<int>() << QList<int>{2};
}

void TstSelectClefs::setSelectedClefs()
{
    QFETCH(bool, single);
    QFETCH(QList<int>, before);
    QFETCH(QList<int>, clefs);
    QFETCH(QList<int>, expected);

    TSelectClefs selector;
    // Set before any box is checked, because the mode decides what the calls below do to the other
    // boxes.
    selector.setSelectSingle(single);
    QCOMPARE(selector.selectSingle(), single);
    for (int clef : before)
        selector.setClefChecked(clef, true);
    selector.setSelectedClefs(clefs);
    QCOMPARE(selector.selectedClefs(), expected);
}

// Hiding a box does not uncheck it: it still counts in selectedClefs(), and scraping still writes
// it to the level.
void TstSelectClefs::hiddenBoxStaysChecked()
{
    TSelectClefs selector;
    selector.setSelectedClefs({0, 2});
    selector.setProperty("trebleClef", false);
    QVERIFY(!selector.trebleClef());
    QVERIFY(selector.isClefChecked(0));
    QCOMPARE(selector.selectedClefs(), (QList<int>{0, 2}));

    TLevelClefs clefs;
    // Preset to false, so the true found below has to come from the hidden treble box.
    clefs.treble = false;
    selector.scrapeClefs(clefs);
    QVERIFY(clefs.treble);
    QVERIFY(clefs.alto);
}

void TstSelectClefs::levelBlock_data()
{
    QTest::addColumn<bool>("offered");
    QTest::addColumn<QList<int>>("shown");
    QTest::addColumn<bool>("scrapedPercussion");

    // The level's percussion flag is on; the percussion box starts checked too, and the
    // check is then cleared by hand before scraping.
    QTest::newRow("percussion offered") << true << QList<int>{1, 3, 5} << false;
    // With no offer the scrape leaves the level's percussion flag alone, so it stays true although
    // the box is unchecked.
    QTest::newRow("percussion not offered") << false << QList<int>{1, 3} << true;
}

void TstSelectClefs::levelBlock()
{
    QFETCH(bool, offered);
    QFETCH(QList<int>, shown);
    QFETCH(bool, scrapedPercussion);

    TSelectClefs selector;
    // Treble and alto are off in the block, so showing it has to uncheck them as well as check
    // bass and tenor.
    selector.setSelectedClefs({0, 2});
    TLevelClefs clefs;
    clefs.treble = false;
    clefs.alto = false;
    clefs.tenor = true;
    clefs.bass = true;
    clefs.percussion = true;
    clefs.percussionOffered = offered;
    selector.showClefs(clefs);
    // Without the offer the percussion box keeps its state (here unchecked).
    QCOMPARE(selector.selectedClefs(), shown);

    // These edits come between show and scrape, so a scrape that returned the values shown earlier
    // would fail for treble, and for percussion where it is offered.
    selector.setClefChecked(5, false);
    selector.setClefChecked(0, true);
    selector.scrapeClefs(clefs);
    QVERIFY(clefs.treble);
    QVERIFY(!clefs.alto);
    QVERIFY(clefs.tenor);
    QVERIFY(clefs.bass);
    QCOMPARE(clefs.percussion, scrapedPercussion);
    // The offer is input only; scraping does not change it.
    QCOMPARE(clefs.percussionOffered, offered);
}

void TstSelectClefs::columnOrder_data()
{
    QTest::addColumn<bool>("percussionFirst");
    QTest::addColumn<QStringList>("order");

    // The boxes stand in the order treble, alto, tenor, bass, which differs from their ids 0, 2,
    // 3, 1.
    QTest::newRow("percussion last") << false
                                     << QStringList{"clef_treble", "clef_alto", "clef_tenor", "clef_bass",
                                                    "clef_percussion"};
    QTest::newRow("percussion first") << true
                                      << QStringList{"clef_percussion", "clef_treble", "clef_alto", "clef_tenor",
                                                     "clef_bass"};
}

void TstSelectClefs::columnOrder()
{
    QFETCH(bool, percussionFirst);
    QFETCH(QStringList, order);

    TSelectClefs selector;
    selector.setPercussionFirst(percussionFirst);
    auto *column = qobject_cast<QVBoxLayout *>(selector.layout());
    QVERIFY(column);
    QStringList found;
    // Hidden boxes keep their places in the column, so all five names appear although only two
    // boxes are shown. Every entry has to be a widget: for a stretch or a nested layout widget()
    // is null.
    for (int i = 0; i < column->count(); ++i)
        found.append(column->itemAt(i)->widget()->objectName());
    QCOMPARE(found, order);
}

void TstSelectClefs::gridPlaces_data()
{
    QTest::addColumn<bool>("percussionFirst");
    QTest::addColumn<QStringList>("places"); // treble, alto, bass, tenor, percussion

    // Treble and alto share the first row, bass and tenor the second, and percussion spans both
    // columns below them. Put first, percussion takes row 0 and the others move down by one:
    // treble goes from "0,0,1,1" to "1,0,1,1".
    QTest::newRow("percussion last") << false << QStringList{"0,0,1,1", "0,1,1,1", "1,0,1,1", "1,1,1,1", "2,0,1,2"};
    QTest::newRow("percussion first") << true << QStringList{"1,0,1,1", "1,1,1,1", "2,0,1,1", "2,1,1,1", "0,0,1,2"};
}

void TstSelectClefs::gridPlaces()
{
    QFETCH(bool, percussionFirst);
    QFETCH(QStringList, places);

    TSelectClefs selector;
    showAll(selector);
    selector.setVerticalLayout(false);
    selector.setPercussionFirst(percussionFirst);
    auto *grid = qobject_cast<QGridLayout *>(selector.layout());
    QVERIFY(grid);
    QStringList found;
    for (const char *name : {"clef_treble", "clef_alto", "clef_bass", "clef_tenor", "clef_percussion"})
        found.append(gridPlace(grid, clefBox(selector, name)));
    QCOMPARE(found, places);
}

void TstSelectClefs::relayoutOnlyWhenNeeded()
{
    TSelectClefs selector;
    // Four different margins, so that a mix-up of sides in the copy would show.
    selector.layout()->setContentsMargins(3, 4, 5, 7);
    // A QPointer turns null when its object is deleted, which is how the test tells a rebuilt
    // layout from one that was kept.
    QPointer<QLayout> before = selector.layout();
    selector.setVerticalLayout(true);
    QVERIFY(before);
    QCOMPARE(selector.layout(), before.data());

    // This setter rebuilds even when the value stays the same, unlike setVerticalLayout() above,
    // which kept the layout.
    selector.setPercussionFirst(false);
    QVERIFY(!before);
    // The margins survive a rebuild.
    QCOMPARE(selector.layout()->contentsMargins(), QMargins(3, 4, 5, 7));
    before = selector.layout();
    selector.setVerticalLayout(false);
    // The event loop does not run in between, so the old layout has to be deleted within the call
    // itself.
    QVERIFY(!before);
    QVERIFY(qobject_cast<QGridLayout *>(selector.layout()));
}

void TstSelectClefs::clicksReportTheirClef()
{
    TSelectClefs selector;
    // The percussion box is hidden by default and has to be shown before it can be clicked.
    showAll(selector);
    selector.show();
    QVERIFY(QTest::qWaitForWindowExposed(&selector));
    QSignalSpy clicked(&selector, &TSelectClefs::buttonClicked);

    QCheckBox *bass = clefBox(selector, "clef_bass");
    QTest::mouseClick(bass, Qt::LeftButton, {}, bass->rect().center());
    QCheckBox *percussion = clefBox(selector, "clef_percussion");
    QTest::mouseClick(percussion, Qt::LeftButton, {}, percussion->rect().center());
    QCOMPARE(clicked.count(), 2);
    QCOMPARE(clicked.at(0).at(0).toInt(), 1);
    QCOMPARE(clicked.at(1).at(0).toInt(), 5);
    QCOMPARE(selector.selectedClefs(), (QList<int>{1, 5}));

    // buttonClicked reports the user's clicks only; choosing a clef from code leaves the count at
    // 2.
    selector.setSelectedClef(0);
    QCOMPARE(clicked.count(), 2);

    // With one choice a click moves the check, and clicking the checked box keeps it.
    selector.setSelectSingle(true);
    QCheckBox *treble = clefBox(selector, "clef_treble");
    QTest::mouseClick(bass, Qt::LeftButton, {}, bass->rect().center());
    QVERIFY(!treble->isChecked());
    QTest::mouseClick(bass, Qt::LeftButton, {}, bass->rect().center());
    QCOMPARE(selector.selectedClefs(), QList<int>{1});
    // Code cannot empty a single choice either: unchecking the checked box has no effect.
    selector.setClefChecked(1, false);
    QCOMPARE(selector.selectedClefs(), QList<int>{1});
}

void TstSelectClefs::percussionLabel()
{
    TSelectClefs selector;
    selector.setProperty("percussionLabel", QStringLiteral("Original"));
    QCOMPARE(clefBox(selector, "clef_percussion")->text(), QStringLiteral("Original"));
    QCOMPARE(selector.percussionLabel(), QStringLiteral("Original"));
    // Retranslating puts the standard label back, so a caller with a label of its own has to set
    // it again afterwards.
    selector.retranslate();
    QCOMPARE(selector.percussionLabel(), QStringLiteral("Percussion"));
}

QTEST_MAIN(TstSelectClefs)
#include "tst_select_clefs.moc"
