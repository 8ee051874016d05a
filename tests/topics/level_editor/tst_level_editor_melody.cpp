/*
 * Runs the melody page inside a level-edit form and checks what it shows, what it puts into a
 * level's block and what reaches the database. Before a test, init() fills a database, loads the
 * tonality and melody data from it and registers the page with one lambda to show a block and one
 * to scrape it. A test then opens a level by number, works the page's widgets by object name,
 * saves through the form and compares rows read back with SQL. The form must be open before
 * page(), level() or child() is used, since they reach through it.
 */
#include "level_page_fixture.h"

#include "content/melody/melody_db.h"
#include "content/music/tonality_data.h"
#include "topics/level_editor/level_editor_melody.h"
#include "topics/level_melody/level_melody.h"
#include "widget/controls/check_box_list.h"
#include "widget/value/combo_box.h"

#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGroupBox>

namespace {

// One topic object serves the whole run: init() puts the page into it and cleanup() takes it out
// again, so the two calls must stay paired.
TLevelEditTestTopic levelEditTopic;

// The melody dictation topic, whose levels keep their melody material in L_MELODY_*.
constexpr int MelodyTopicNum = 130;

using TMelodyPageLevel = TBlockLevel<TLevelMelody, MelodyTopicNum>;

using TMelodyPageEditor = TLevelPageEditor<TLevelEditorMelody, TMelodyPageLevel>;

// Master note sets: major 1 (degrees 1-3), 2 (1-5), 3 (1-6), 4 to 6 (all seven); minor 11
// to 16 likewise. Level 5: only a minor block (degrees 1-3, set 11, at most a perfect 4th,
// required intervals 3 and 4); level 6: a major block (degrees 1-5, sets 1 and 2, at most a
// major 3rd) and a minor one (the tonic only, set 11, at most a 5th). Level 7 gets its
// block from each row of the maximum-interval table.
const QStringList levelRows{
    QStringLiteral("INSERT INTO L_MELODY_TONALITY VALUES (5, 2, 1, 5, 3, 4)"),
    QStringLiteral("INSERT INTO L_MELODY_SCADEG VALUES (5, 2, 1)"),
    QStringLiteral("INSERT INTO L_MELODY_SCADEG VALUES (5, 2, 2)"),
    QStringLiteral("INSERT INTO L_MELODY_SCADEG VALUES (5, 2, 3)"),
    QStringLiteral("INSERT INTO L_MELODY_NOTESET VALUES (5, 2, 11)"),
    QStringLiteral("INSERT INTO L_MELODY_TONALITY VALUES (6, 1, 0, 4, 0, 0)"),
    QStringLiteral("INSERT INTO L_MELODY_TONALITY VALUES (6, 2, 0, 7, 0, 0)"),
    QStringLiteral("INSERT INTO L_MELODY_SCADEG VALUES (6, 1, 1)"),
    QStringLiteral("INSERT INTO L_MELODY_SCADEG VALUES (6, 1, 2)"),
    QStringLiteral("INSERT INTO L_MELODY_SCADEG VALUES (6, 1, 3)"),
    QStringLiteral("INSERT INTO L_MELODY_SCADEG VALUES (6, 1, 4)"),
    QStringLiteral("INSERT INTO L_MELODY_SCADEG VALUES (6, 1, 5)"),
    QStringLiteral("INSERT INTO L_MELODY_NOTESET VALUES (6, 1, 1)"),
    QStringLiteral("INSERT INTO L_MELODY_NOTESET VALUES (6, 1, 2)"),
    QStringLiteral("INSERT INTO L_MELODY_SCADEG VALUES (6, 2, 1)"),
    QStringLiteral("INSERT INTO L_MELODY_NOTESET VALUES (6, 2, 11)"),
};

// Rows come back as text joined with bars, so level 5 reads "2|1|5|3|4". The ordering keeps
// comparisons independent of the order in which rows were written.
const QString tonalitySql =
    QStringLiteral("select TONALITY_NUM, SCA_DEG_SELECTION, INTERVAL_MAX, INTERVAL_REQ_1, INTERVAL_REQ_2 from "
                   "L_MELODY_TONALITY where LEVEL_DEF_NUM = %1 order by 1");
const QString degreeSql =
    QStringLiteral("select TONALITY_NUM, SCA_DEG_NUM from L_MELODY_SCADEG where LEVEL_DEF_NUM = %1 order by 1, 2");
const QString noteSetSql =
    QStringLiteral("select TONALITY_NUM, NOTESET_NUM from L_MELODY_NOTESET where LEVEL_DEF_NUM = %1 order by 1, 2");

} // namespace

class TstLevelEditorMelody : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void hostedLevelIsShownAndStoredUnchanged();
    void uncheckedTonalityShowsDisabledPanels();
    void degreesOfferTheirGroups();
    void switchingTonalitiesStoresTheRowLeft();
    void storedMaximumInterval_data();
    void storedMaximumInterval();

private:
    // The cast is unchecked. It holds because init() registers this very page and level type with
    // the topic, and only while a form is open.
    TLevelEditorMelody *page() const { return static_cast<TMelodyPageEditor *>(mFixture.form->editor())->page; }
    TMelodyPageLevel *level() const { return static_cast<TMelodyPageLevel *>(mFixture.drill->currentLevel()); }
    // Looks up by object name and type together; findChild() gives null if either differs, so a
    // widget renamed on the page must be renamed in these tests too.
    template<class T>
    T *child(const char *name) const
    {
        return page()->findChild<T *>(QLatin1String(name));
    }
    // Joins the three tables into one list for a single comparison. Level 5 gives "2|1|5|3|4",
    // then degrees "2|1", "2|2", "2|3", then note set "2|11".
    QStringList stored(int levelNum) const
    {
        return mFixture.rows(tonalitySql.arg(levelNum)) + mFixture.rows(degreeSql.arg(levelNum))
            + mFixture.rows(noteSetSql.arg(levelNum));
    }

    TLevelPageFixture mFixture{QStringLiteral("dev_ln_melody_page")};
};

void TstLevelEditorMelody::init()
{
    // The database comes first because both loads below read from it. A failed check in init()
    // makes QtTest skip the test function itself.
    QVERIFY(mFixture.openDatabase(levelRows));
    TTaskResult result;
    QVERIFY2(TTonalityData::instance().readDB(result, mFixture.database), qPrintable(result.fullMessage()));
    qint64 count = 0;
    const QStringList errors = loadMelodyData(mFixture.database, count);
    QVERIFY2(errors.isEmpty(), qPrintable(errors.join(QLatin1Char('\n'))));
    // The first lambda carries the block to the page, the second carries the page back into the
    // block; the level number passed to the first is not needed.
    usePage<TLevelEditorMelody, TMelodyPageLevel>(
        levelEditTopic,
        [](TLevelEditorMelody *page, const TMelodyPageLevel &level, int) { page->showMelody(level.block); },
        [](TLevelEditorMelody *page, TMelodyPageLevel &level) { page->scrapeMelody(level.block); });
}

// QtTest runs this after each test and each data row, also when a check has failed, so the next
// init() does not meet an open form or a page still registered.
void TstLevelEditorMelody::cleanup()
{
    mFixture.close();
    removePage(levelEditTopic);
}

void TstLevelEditorMelody::hostedLevelIsShownAndStoredUnchanged()
{
    // Read before the form opens, so the later comparison is with the rows as inserted and not
    // with anything the page has written.
    const QStringList before = stored(5);
    QVERIFY(mFixture.openForm(5));
    auto *tonalities = child<TCheckBoxList>("tonalities");
    // Row 0 is major and row 1 minor. Level 5 holds only tonality 2, so the page must go to the
    // ticked row 1 instead of resting on the first row.
    QVERIFY(!tonalities->rowChecked(0));
    QVERIFY(tonalities->rowChecked(1));
    QCOMPARE(tonalities->currentRow(), 1);
    QCOMPARE(child<QCheckBox>("sca_deg_1")->text(), QStringLiteral("Tonic / 1"));
    // The tonic is ticked and locked: a block cannot lose degree 1 through this page.
    QVERIFY(child<QCheckBox>("sca_deg_1")->isChecked() && !child<QCheckBox>("sca_deg_1")->isEnabled());
    QVERIFY(child<QCheckBox>("sca_deg_3")->isChecked());
    QVERIFY(!child<QCheckBox>("sca_deg_4")->isChecked());
    // Only the minor groups within degrees 1 to 3.
    QCOMPARE(child<TCheckBoxList>("noteSets")->count(), 1);
    QCOMPARE(child<TCheckBoxList>("noteSets")->checkedValues(), QList<int>{11});
    // The maximum is stored in semitones: 5 is a perfect 4th, as 7 is a perfect 5th.
    QCOMPARE(child<TComboBox>("interval_max")->currentText(), QStringLiteral("Perfect 4th"));
    QVERIFY(child<QGroupBox>("intervalBox")->isEnabled());

    QVERIFY(mFixture.form->checkAndSave());
    // The unticked major row is listed on the page but must not turn into a second block on
    // saving.
    QCOMPARE(level()->block.tonalities().size(), 1);
    QCOMPARE(stored(5), before);
}

void TstLevelEditorMelody::uncheckedTonalityShowsDisabledPanels()
{
    QVERIFY(mFixture.openForm(5));
    auto *tonalities = child<TCheckBoxList>("tonalities");
    // Makes the major row current without ticking it, so the page has to show a tonality for which
    // level 5 has no block.
    tonalities->setCurrentRow(0);
    // A block never stored: the tonic only and the fifth.
    QVERIFY(!child<QGroupBox>("intervalBox")->isEnabled());
    QVERIFY(!child<QWidget>("widgetRight")->isEnabled());
    QCOMPARE(child<TComboBox>("interval_max")->currentText(), QStringLiteral("Perfect 5th"));
    QVERIFY(child<QCheckBox>("sca_deg_1")->isChecked());
    QVERIFY(!child<QCheckBox>("sca_deg_2")->isChecked());
    // Ticking the row as a teacher does enables the panels.
    QTest::mouseClick(tonalities->viewport(), Qt::LeftButton, {}, tonalities->visualItemRect(tonalities->item(0)).center());
    // The click falls on the middle of the row, not on its box, and still has to tick it.
    QVERIFY(tonalities->rowChecked(0));
    QVERIFY(child<QGroupBox>("intervalBox")->isEnabled());
    QVERIFY(child<QWidget>("widgetRight")->isEnabled());
    QVERIFY(mFixture.form->checkAndSave());
    // The new major block is stored with the values that were shown while disabled: maximum 7, no
    // required intervals and, in the next check, degree 1 alone. The minor block keeps its row
    // although another row was current at the time of saving.
    QCOMPARE(mFixture.rows(tonalitySql.arg(5)), (QStringList{"1|0|7|0|0", "2|1|5|3|4"}));
    QCOMPARE(mFixture.rows(degreeSql.arg(5)), (QStringList{"1|1", "2|1", "2|2", "2|3"}));
}

void TstLevelEditorMelody::degreesOfferTheirGroups()
{
    QVERIFY(mFixture.openForm(6));
    auto *noteSets = child<TCheckBoxList>("noteSets");
    QCOMPARE(child<TCheckBoxList>("tonalities")->currentRow(), 0);
    // Degrees 1 to 5 admit sets 1 (1-3) and 2 (1-5); set 3 needs degree 6 and is not listed.
    QCOMPARE(noteSets->count(), 2);
    QCOMPARE(noteSets->checkedValues(), (QList<int>{1, 2}));
    // Set 2 uses degree 4; set 1 keeps its tick.
    child<QCheckBox>("sca_deg_4")->setChecked(false);
    QCOMPARE(noteSets->count(), 1);
    QCOMPARE(noteSets->checkedValues(), QList<int>{1});
    child<QCheckBox>("sca_deg_4")->setChecked(true);
    QCOMPARE(noteSets->count(), 2);
    // Set 2 is offered again once degree 4 is back, but its tick went when it left the list, so
    // only set 1 is still chosen.
    QCOMPARE(noteSets->checkedValues(), QList<int>{1});
    child<QCheckBox>("sca_deg_6")->setChecked(true);
    // Degree 6 brings in set 3 (1-6); sets 4 to 6 still lack degree 7.
    QCOMPARE(noteSets->count(), 3);
    QVERIFY(mFixture.form->checkAndSave());
    // Set 2 is gone from the major block. The minor block keeps set 11, though it has the tonic
    // only, because its row was never made current and its note sets were not scraped.
    QCOMPARE(mFixture.rows(noteSetSql.arg(6)), (QStringList{"1|1", "2|11"}));
    QCOMPARE(mFixture.rows(degreeSql.arg(6)), (QStringList{"1|1", "1|2", "1|3", "1|4", "1|5", "1|6", "2|1"}));
}

void TstLevelEditorMelody::switchingTonalitiesStoresTheRowLeft()
{
    QVERIFY(mFixture.openForm(6));
    auto *tonalities = child<TCheckBoxList>("tonalities");
    child<QCheckBox>("sca_deg_2")->setChecked(false);
    // Index 0 is the smallest interval on offer, the major 2nd, stored as 2.
    child<TComboBox>("interval_max")->setCurrentIndex(0);
    tonalities->setCurrentRow(1);
    // The minor block's own values must replace those of the row just left: its maximum is 7 and
    // it has the tonic only.
    QCOMPARE(child<TComboBox>("interval_max")->currentText(), QStringLiteral("Perfect 5th"));
    QVERIFY(!child<QCheckBox>("sca_deg_2")->isChecked());
    child<QCheckBox>("sca_deg_2")->setChecked(true);
    tonalities->setCurrentRow(0);
    // Coming back shows the edits made before the switch, which proves that leaving a row keeps
    // them without a save.
    QVERIFY(!child<QCheckBox>("sca_deg_2")->isChecked());
    QCOMPARE(child<TComboBox>("interval_max")->currentText(), QStringLiteral("Major 2nd"));
    QVERIFY(mFixture.form->checkAndSave());
    // Both blocks were edited in turn and one save writes both: major with maximum 2 and no degree
    // 2, minor with degree 2 added.
    QCOMPARE(mFixture.rows(tonalitySql.arg(6)), (QStringList{"1|0|2|0|0", "2|0|7|0|0"}));
    QCOMPARE(mFixture.rows(degreeSql.arg(6)), (QStringList{"1|1", "1|3", "1|4", "1|5", "2|1", "2|2"}));
    // Without degree 2 no major group is left, and the minor set 11 (degrees 1 to 3) was
    // never offered while the minor block showed degrees 1 and 2 only.
    QCOMPARE(mFixture.rows(noteSetSql.arg(6)), QStringList{});
}

void TstLevelEditorMelody::storedMaximumInterval_data()
{
    // A row gives the number put into the database, the text the combo box must show for it and
    // the number a save must write back.
    QTest::addColumn<int>("stored");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("saved");

    // Values past the octave come down to the nearest choice, so 13 and 40 both end as 12.
    QTest::newRow("above the octave") << 13 << "Perfect 8ve" << 12;
    QTest::newRow("far above") << 40 << "Perfect 8ve" << 12;
    QTest::newRow("the octave") << 12 << "Perfect 8ve" << 12;
    QTest::newRow("a major 2nd") << 2 << "Major 2nd" << 2;
    // Values under the smallest choice do not go up to 2 but become the default fifth: 0 and 1 are
    // both saved as 7.
    QTest::newRow("never set") << 0 << "Perfect 5th" << 7;
    QTest::newRow("below a major 2nd") << 1 << "Perfect 5th" << 7;
}

void TstLevelEditorMelody::storedMaximumInterval()
{
    QFETCH(int, stored);
    QFETCH(QString, shown);
    QFETCH(int, saved);

    // Level 7 is inserted here since its maximum differs from one data row to the next, and before
    // openForm() so that the form loads it.
    QVERIFY(TPackagedTestDatabase::run(
        mFixture.database, QStringLiteral("INSERT INTO L_MELODY_TONALITY VALUES (7, 1, 0, %1, 0, 0)").arg(stored)));
    QVERIFY(TPackagedTestDatabase::run(mFixture.database, QStringLiteral("INSERT INTO L_MELODY_SCADEG VALUES (7, 1, 1)")));
    QVERIFY(TPackagedTestDatabase::run(mFixture.database, QStringLiteral("INSERT INTO L_MELODY_NOTESET VALUES (7, 1, 1)")));
    QVERIFY(mFixture.openForm(7));
    QCOMPARE(child<TComboBox>("interval_max")->currentText(), shown);
    QVERIFY(mFixture.form->checkAndSave());
    // No widget was touched, so a changed number comes from showing and scraping alone: 13 goes in
    // and "1|0|12|0|0" comes out.
    QCOMPARE(mFixture.rows(tonalitySql.arg(7)), QStringList{QStringLiteral("1|0|%1|0|0").arg(saved)});
}

QTEST_MAIN(TstLevelEditorMelody)
#include "tst_level_editor_melody.moc"
