/*
 * Runs the scale page inside a level-edit form and checks how a level's scales move between the
 * available and the included list and back into the database. Before a test, init() fills a
 * database, loads the scale library from it and registers the page with its show and scrape
 * lambdas. The library must be loaded before a level is opened, since levels refer to scales by
 * number. Except for the test that builds a page on its own, a form must be open before page() or
 * level() is called.
 */
#include "level_page_fixture.h"

#include "content/theory_reference/scale.h"
#include "topics/level_editor/level_editor_scale.h"
#include "topics/level_scale/level_scale.h"
#include "widget/value/list_widget.h"

#include <QtTest/QTest>
#include <QtWidgets/QToolButton>

namespace {

// Shared by the tests; init() registers the page with it and cleanup() removes it.
TLevelEditTestTopic levelEditTopic;

// The scale topic, whose levels keep their scales in L_SCALE.
constexpr int ScaleTopicNum = 112;

using TScalePageLevel = TBlockLevel<TLevelScale, ScaleTopicNum>;

using TScalePageEditor = TLevelPageEditor<TLevelEditorScale, TScalePageLevel>;

// Level 5: harmonic minor (4) and major (1), stored by name; level 6: major, then a scale
// the library no longer holds, then the harmonic minor; level 7: the natural minor (2).
const QStringList levelRows{
    QStringLiteral("INSERT INTO L_SCALE VALUES (5, 4)"),   QStringLiteral("INSERT INTO L_SCALE VALUES (5, 1)"),
    QStringLiteral("INSERT INTO L_SCALE VALUES (6, 1)"),   QStringLiteral("INSERT INTO L_SCALE VALUES (6, 999)"),
    QStringLiteral("INSERT INTO L_SCALE VALUES (6, 4)"),   QStringLiteral("INSERT INTO L_SCALE VALUES (7, 2)"),
};

// Has no ordering of its own: one test compares two results of this same query, another appends
// "order by 1".
const QString storedSql = QStringLiteral("select SCALE_NUM from L_SCALE where LEVEL_DEF_NUM = %1");

// Reads the names from top to bottom, so comparing the result checks the order shown as well as
// the contents.
QStringList texts(const TListWidget *list)
{
    QStringList result;
    for (int row = 0; row < list->count(); ++row)
        result.append(list->item(row)->text());
    return result;
}

} // namespace

class TstLevelEditorScale : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void hostedLevelIsShownAndStoredUnchanged();
    void anotherLevelReplacesTheIncludedScales();
    void unknownScaleIsDroppedAndTheRestSorted();
    void levelWithoutScales();

private:
    // The unchecked casts here and in level() rely on the types that init() registers with the
    // topic.
    TLevelEditorScale *page() const { return static_cast<TScalePageEditor *>(mFixture.form->editor())->page; }
    TScalePageLevel *level() const { return static_cast<TScalePageLevel *>(mFixture.drill->currentLevel()); }

    TLevelPageFixture mFixture{QStringLiteral("dev_ln_scale_page")};
};

void TstLevelEditorScale::init()
{
    QVERIFY(mFixture.openDatabase(levelRows));
    TTaskResult result;
    QVERIFY2(TScaleData::instance()->readDB(result, mFixture.database), qPrintable(result.fullMessage()));
    // The lambdas pass only the block's list of scales, not the block, so the page deals with
    // nothing else in the level.
    usePage<TLevelEditorScale, TScalePageLevel>(
        levelEditTopic,
        [](TLevelEditorScale *page, const TScalePageLevel &level, int) { page->showScales(level.block.scales); },
        [](TLevelEditorScale *page, TScalePageLevel &level) { page->scrapeScales(level.block.scales); });
}

void TstLevelEditorScale::cleanup()
{
    mFixture.close();
    removePage(levelEditTopic);
}

void TstLevelEditorScale::hostedLevelIsShownAndStoredUnchanged()
{
    const QStringList stored = mFixture.rows(storedSql.arg(5));
    QVERIFY(mFixture.openForm(5));
    QCOMPARE(page()->availableTitle(), QStringLiteral("Available Scales"));
    QCOMPARE(page()->selectedTitle(), QStringLiteral("Included Scales"));
    // Sorted by name, not number: "Harmonic minor" (4) stands before "Major" (1).
    QCOMPARE(page()->selectedValues(), (QList<int>{4, 1}));
    // An included scale leaves the available list, so the two together make up the library.
    QCOMPARE(page()->availableList()->count(), TScaleData::instance()->count() - 2);
    // Fills the block from the page first, so that its contents can be checked apart from the
    // write to the database.
    static_cast<TScalePageEditor *>(mFixture.form->editor())->saveLevel();
    QCOMPARE(level()->block.scales.nums(), (QList<int>{4, 1}));
    QVERIFY(mFixture.form->checkAndSave());
    QCOMPARE(mFixture.rows(storedSql.arg(5)), stored);
}

void TstLevelEditorScale::anotherLevelReplacesTheIncludedScales()
{
    QVERIFY(mFixture.openForm(5));
    // Positions count from 0, so 2 is the third level, number 7, after 5 and 6.
    mFixture.form->showLevelAt(2);
    QCOMPARE(level()->levelNum, 7);
    QCOMPARE(page()->selectedValues(), QList<int>{2});
    // Scales 4 and 1 were included in level 5 and must be available again; a row of 0 or more
    // means the value was found.
    QCOMPARE(page()->availableList()->rowOfValue(4) >= 0, true);
    QCOMPARE(page()->availableList()->rowOfValue(1) >= 0, true);
}

void TstLevelEditorScale::unknownScaleIsDroppedAndTheRestSorted()
{
    QVERIFY(mFixture.openForm(6));
    // Number 999 has no entry in the library and so cannot be listed; the two others are put in
    // name order although they were stored as 1, then 4.
    QCOMPARE(texts(page()->includedList()), (QStringList{"Harmonic minor", "Major"}));
    QStringList available = texts(page()->availableList());
    QStringList sorted = available;
    // Comparing the list with a sorted copy of itself checks the order without tying the test to
    // the library's contents.
    std::sort(sorted.begin(), sorted.end(), [](const QString &a, const QString &b) { return a.localeAwareCompare(b) < 0; });
    QCOMPARE(available, sorted);
    QVERIFY(mFixture.form->checkAndSave());
    QCOMPARE(level()->block.scales.nums(), (QList<int>{4, 1}));
    // The save also removes 999 from the table. Here the order is by number, 1 before 4, while the
    // block just checked keeps the order by name.
    QCOMPARE(mFixture.rows(storedSql.arg(6) + QStringLiteral(" order by 1")), (QStringList{"1", "4"}));
}

void TstLevelEditorScale::levelWithoutScales()
{
    // No form is needed: the page works by itself as long as init() has loaded the library.
    TLevelEditorScale scales;
    scales.showScales({});
    QCOMPARE(scales.availableList()->count(), TScaleData::instance()->count());
    QCOMPARE(scales.includedList()->count(), 0);
    QVERIFY(!scales.findChild<QToolButton *>("btnExclude")->isEnabled());
    // Starts with major in the list, so that an empty result shows that scraping replaces the
    // contents and does not add to them.
    TScaleList saved = TScaleData::instance()->fromNums({1});
    scales.scrapeScales(saved);
    QVERIFY(saved.isEmpty());
}

QTEST_MAIN(TstLevelEditorScale)
#include "tst_level_editor_scale.moc"
