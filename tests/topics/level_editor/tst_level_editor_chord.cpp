/*
 * Tests the chord page of the level editor, both inside the level form and alone, and the tree
 * that edits the contexts of a library chord. init() opens a database with the rows below, reads
 * the chord library and makes the test topic use the page; cleanup() undoes this. In a hosted test
 * the data goes from the L_CHORD tables into a level and on to the page, saveLevel() brings it
 * back to the level, and checkAndSave() writes it to the tables. The tests compare the data at
 * these stages.
 */
#include "level_page_fixture.h"

#include "content/theory_reference/chord.h"
#include "content/theory_reference/chord_data.h"
#include "topics/level_chord/level_chord.h"
#include "topics/level_editor/chord_contexts_editor.h"
#include "topics/level_editor/level_editor_chord.h"
#include "topics/level_editor/select_available.h"
#include "widget/controls/check_box_list.h"

#include <QtTest/QTest>
#include <QtWidgets/QToolButton>

namespace {

// Shared by all tests: init() sets up its page through usePage() and cleanup() takes it away
// again.
TLevelEditTestTopic levelEditTopic;

// The chord recognition topic, whose levels keep their chords in L_CHORD.
constexpr int ChordTopicNum = 124;

// The test topic's level with a chord block stored in L_CHORD and L_CHORD_CONTEXT.
using TChordPageLevel = TBlockLevel<TLevelChord, ChordTopicNum>;

using TChordPageEditor = TLevelPageEditor<TLevelEditorChord, TChordPageLevel>;

// Library chords 17 Major (contexts: major 1, 4, 5 and non-standard 10, 11; minor 23, 25,
// 26, 28; defaults 1 and 23), 18 Minor (defaults 2 and 21), 19 Diminished (7 and 22), 20
// Augmented (no major default, minor 23) and 34 Augmented seventh (no default).
// Level 5 asks Major in I, IV and i's III, and Minor in ii and i; level 6 asks Diminished
// with no stored context.
const QStringList levelRows{
    QStringLiteral("INSERT INTO L_CHORD VALUES (5, 17)"),
    QStringLiteral("INSERT INTO L_CHORD VALUES (5, 18)"),
    QStringLiteral("INSERT INTO L_CHORD_CONTEXT VALUES (5, 17, 1)"),
    QStringLiteral("INSERT INTO L_CHORD_CONTEXT VALUES (5, 17, 4)"),
    QStringLiteral("INSERT INTO L_CHORD_CONTEXT VALUES (5, 17, 23)"),
    QStringLiteral("INSERT INTO L_CHORD_CONTEXT VALUES (5, 18, 2)"),
    QStringLiteral("INSERT INTO L_CHORD_CONTEXT VALUES (5, 18, 21)"),
    QStringLiteral("INSERT INTO L_CHORD VALUES (6, 19)"),
};

// Sorted by chord and context, so two results can be compared whatever order the rows were written
// in. A row comes back as text with a bar between the columns, such as "17|4".
const QString contextRowsSql = QStringLiteral(
    "select CHORD_NUM, CHORD_CONTEXT_NUM from L_CHORD_CONTEXT where LEVEL_DEF_NUM = %1 order by 1, 2");

// Keeps the order in which the chord holds its contexts; the comparisons below expect major
// contexts before minor ones.
QList<int> contextNums(const TChord &chord)
{
    QList<int> numbers;
    for (const QSharedPointer<TChordContext> &context : chord.selectedContexts)
        numbers.append(context->contextNum);
    return numbers;
}

// Lists the values of all rows, ticked or not, while checkedValues() gives the ticked ones.
QList<int> rowValues(const TListWidget *list)
{
    QList<int> values;
    for (int row = 0; row < list->count(); ++row)
        values.append(list->rowValue(row));
    return values;
}

bool ticked(const QTreeWidgetItem *item, int column)
{
    return item->checkState(column) == Qt::Checked;
}

} // namespace

class TstLevelEditorChord : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void hostedLevelIsShownAndStoredUnchanged();
    void offeredChordsAndNames_data();
    void offeredChordsAndNames();
    void newCurrentChordGetsDefaults_data();
    void newCurrentChordGetsDefaults();
    void switchingChordsKeepsTheirTicks();
    void excludedChordIsDroppedOnScrape();
    void disabledContextsShowDefaults();

    void treeShowsAChordsContexts();
    void treeKeepsOneDefault();
    void treeScrapeReplacesTheTonalitysContexts();

private:
    // The cast is not checked. It holds because init() registers this editor type for the test
    // topic, and it needs a form opened by openForm().
    TChordPageEditor *editor() const { return static_cast<TChordPageEditor *>(mFixture.form->editor()); }
    TSelectAvailable *picker(TLevelEditorChord *page) const { return page->findChild<TSelectAvailable *>("chords"); }
    TCheckBoxList *contexts(TLevelEditorChord *page, const char *name) const
    {
        return page->findChild<TCheckBoxList *>(QLatin1String(name));
    }
    void include(TLevelEditorChord *page, int chordNum);

    TLevelPageFixture mFixture{QStringLiteral("dev_ln_chord_page")};
};

// Runs before every test and data row. The chord library is one shared instance that
// offeredChordsAndNames changes, so it is read anew here each time.
void TstLevelEditorChord::init()
{
    QVERIFY(mFixture.openDatabase(levelRows));
    TTaskResult result;
    QVERIFY2(TChordData::instance()->readDB(result, mFixture.database), qPrintable(result.fullMessage()));
    // The first function shows a level's block on the page, the second scrapes the page back into
    // the block. The form calls them when it shows and saves a level.
    usePage<TLevelEditorChord, TChordPageLevel>(
        levelEditTopic,
        [](TLevelEditorChord *page, const TChordPageLevel &level, int topic) { page->showChords(level.block, topic); },
        [](TLevelEditorChord *page, TChordPageLevel &level) { page->scrapeChords(level.block); });
}

// The form goes first, because it hosts the page whose registration is removed after it.
void TstLevelEditorChord::cleanup()
{
    mFixture.close();
    removePage(levelEditTopic);
}

// Moves a chord over as a user does, by selecting its row and clicking the button. The chord must
// still be in the available list, so one that is already included cannot be passed.
void TstLevelEditorChord::include(TLevelEditorChord *page, int chordNum)
{
    TListWidget *available = picker(page)->availableList();
    available->selectRow(available->rowOfValue(chordNum));
    QTest::mouseClick(picker(page)->findChild<QToolButton *>("btnInclude"), Qt::LeftButton);
}

void TstLevelEditorChord::hostedLevelIsShownAndStoredUnchanged()
{
    // Taken before the form opens, to be compared with the rows after an unchanged save.
    const QStringList stored = mFixture.rows(contextRowsSql.arg(5));
    QVERIFY(mFixture.openForm(5));
    TLevelEditorChord *page = editor()->page;
    QCOMPARE(picker(page)->selectedValues(), (QList<int>{17, 18}));
    // The two included chords leave the available list, and all others of the library must stand
    // in it.
    QCOMPARE(picker(page)->availableList()->count(), TChordData::instance()->count() - 2);
    // Major is current: I and IV of its major contexts, III of the minor ones.
    QCOMPARE(rowValues(contexts(page, "major")), (QList<int>{1, 4, 5, 10, 11}));
    QCOMPARE(contexts(page, "major")->checkedValues(), (QList<int>{1, 4}));
    QCOMPARE(contexts(page, "minor")->checkedValues(), (QList<int>{23}));
    QCOMPARE(contexts(page, "major")->item(3)->text(), QStringLiteral("6 b (Non standard)"));

    auto *level = static_cast<TChordPageLevel *>(mFixture.drill->currentLevel());
    // Brings the page into the level in memory; the tables are written by checkAndSave() further
    // down. Checking between the two shows on which side a difference arises.
    editor()->saveLevel();
    QCOMPARE(level->block.chordNumbers(), (QList<int>{17, 18}));
    // The ticks of both lists end up in one list, the major {1, 4} followed by the minor {23}.
    QCOMPARE(contextNums(*level->block.chords.at(0)), (QList<int>{1, 4, 23}));
    QCOMPARE(contextNums(*level->block.chords.at(1)), (QList<int>{2, 21}));
    QVERIFY(mFixture.form->checkAndSave());
    QCOMPARE(mFixture.rows(contextRowsSql.arg(5)), stored);
}

// Each row differs from the others in one respect: the topic decides which name style is shown,
// whether a chord without symbols is offered, and whether a chord without the recognition flag is
// offered.
void TstLevelEditorChord::offeredChordsAndNames_data()
{
    QTest::addColumn<int>("topicNum");
    QTest::addColumn<QString>("majorName");
    QTest::addColumn<bool>("powerChordOffered");
    QTest::addColumn<bool>("minorOffered");

    QTest::newRow("chord recognition: classical names") << 196 << "Classical major" << true << true;
    QTest::newRow("jazz chords: jazz names") << 127 << "Jazz major" << true << true;
    QTest::newRow("jazz symbols: chords with symbols") << 134 << "Jazz major" << false << true;
    QTest::newRow("chord recognition flag") << 211 << "Classical major" << true << false;
}

void TstLevelEditorChord::offeredChordsAndNames()
{
    QFETCH(int, topicNum);
    QFETCH(QString, majorName);
    QFETCH(bool, powerChordOffered);
    QFETCH(bool, minorOffered);

    // A school's names for the major triad; the power chord without symbols, the minor
    // triad kept from chord recognition.
    const QSharedPointer<TChordData> library = TChordData::instance();
    // These changes touch the shared library in memory and not the database. They must come before
    // showChords(), which fills the list from it.
    library->chords.findChord(17)->classicalName = QStringLiteral("Classical major");
    library->chords.findChord(17)->jazzName = QStringLiteral("Jazz major");
    library->chords.findChord(23)->symbols.clear();
    library->chords.findChord(18)->chordRecognition = false;

    // The page works without a form here, with an empty level, so no chord is already included and
    // missing from the available list.
    TLevelEditorChord page;
    TLevelChord level;
    page.showChords(level, topicNum);
    const TListWidget *available = picker(&page)->availableList();
    QCOMPARE(available->textOfValue(17), majorName);
    QCOMPARE(available->rowOfValue(23) >= 0, powerChordOffered);
    QCOMPARE(available->rowOfValue(18) >= 0, minorOffered);
    // Without a name of the style, the chord's own name.
    QCOMPARE(available->textOfValue(19), QStringLiteral("Diminished"));
}

// An empty pair of lists stands for a chord without any default; the test then works out the
// expected context from the library.
void TstLevelEditorChord::newCurrentChordGetsDefaults_data()
{
    QTest::addColumn<int>("chordNum");
    QTest::addColumn<QList<int>>("major");
    QTest::addColumn<QList<int>>("minor");

    QTest::newRow("both defaults") << 19 << QList<int>{7} << QList<int>{22};
    QTest::newRow("minor default only") << 20 << QList<int>{} << QList<int>{23};
    QTest::newRow("no default: the first context") << 34 << QList<int>{} << QList<int>{};
}

void TstLevelEditorChord::newCurrentChordGetsDefaults()
{
    QFETCH(int, chordNum);
    QFETCH(QList<int>, major);
    QFETCH(QList<int>, minor);

    // Level 7 has no rows in levelRows, so the picker starts empty and the included chord becomes
    // the current one in row 0.
    QVERIFY(mFixture.openForm(7));
    TLevelEditorChord *page = editor()->page;
    QCOMPARE(picker(page)->selectedValues(), QList<int>{});
    include(page, chordNum);
    QCOMPARE(picker(page)->includedList()->currentRow(), 0);
    const QSharedPointer<TChord> library = TChordData::instance()->chords.findChord(chordNum);
    // Works for either tonality: an entry with tonality 1 is expected in the major list, any other
    // in the minor list. The branch changes the fetched copies, so all comparisons below use the
    // completed values.
    if (major.isEmpty() && minor.isEmpty()) {
        // The chord's first context entry, in whichever list it stands.
        const TChordContext &first = *library->contexts.constFirst().context;
        (first.tonality == 1 ? major : minor).append(first.contextNum);
    }
    QCOMPARE(contexts(page, "major")->checkedValues(), major);
    QCOMPARE(contexts(page, "minor")->checkedValues(), minor);
    auto *level = static_cast<TChordPageLevel *>(mFixture.drill->currentLevel());
    editor()->saveLevel();
    QCOMPARE(level->block.chordNumbers(), QList<int>{chordNum});
    // Joined in the order in which the page stores them, for chord 19 {7} + {22} = {7, 22}.
    QCOMPARE(contextNums(*level->block.chords.at(0)), major + minor);
}

// Both lists are reused for whichever chord is current, so the page has to put the ticks of the
// chord being left aside before it shows the next one. The test goes from Major to Minor and back.
void TstLevelEditorChord::switchingChordsKeepsTheirTicks()
{
    QVERIFY(mFixture.openForm(5));
    TLevelEditorChord *page = editor()->page;
    TCheckBoxList *major = contexts(page, "major");
    TCheckBoxList *minor = contexts(page, "minor");
    // Major: IV off, V on; then Minor, whose every context goes off; then back.
    major->setValueChecked(4, false);
    major->setValueChecked(5, true);
    picker(page)->includedList()->selectRow(1);
    // Chord 18 now shows its own stored context, not the {1, 5} just ticked for chord 17.
    QCOMPARE(major->checkedValues(), QList<int>{2});
    major->uncheckAll();
    minor->uncheckAll();
    picker(page)->includedList()->selectRow(0);
    QCOMPARE(major->checkedValues(), (QList<int>{1, 5}));
    QCOMPARE(minor->checkedValues(), QList<int>{23});

    auto *level = static_cast<TChordPageLevel *>(mFixture.drill->currentLevel());
    editor()->saveLevel();
    QCOMPARE(contextNums(*level->block.chords.at(0)), (QList<int>{1, 5, 23}));
    // A chord whose contexts were all unticked stays empty. The defaults are for newly included
    // chords and must not come back here.
    QCOMPARE(contextNums(*level->block.chords.at(1)), QList<int>{});
}

// Takes out chord 18, which the level had stored, and puts in 19, which it had not, so one save
// has to remove and to add.
void TstLevelEditorChord::excludedChordIsDroppedOnScrape()
{
    QVERIFY(mFixture.openForm(5));
    TLevelEditorChord *page = editor()->page;
    picker(page)->includedList()->selectRow(1);
    QTest::mouseClick(picker(page)->findChild<QToolButton *>("btnExclude"), Qt::LeftButton);
    include(page, 19);
    auto *level = static_cast<TChordPageLevel *>(mFixture.drill->currentLevel());
    editor()->saveLevel();
    // The picker sorts by name: Diminished, Major.
    QCOMPARE(picker(page)->selectedValues(), (QList<int>{19, 17}));
    // The level keeps its chords by number, 17 before 19, although the picker shows them by name
    // the other way round. Index 0 is therefore still Major.
    QCOMPARE(level->block.chordNumbers(), (QList<int>{17, 19}));
    QCOMPARE(contextNums(*level->block.chords.at(0)), (QList<int>{1, 4, 23}));
    QVERIFY(mFixture.form->checkAndSave());
    // The rows of chord 18 are gone, and chord 19 has brought its two defaults, 7 and 22.
    QCOMPARE(mFixture.rows(contextRowsSql.arg(5)), (QStringList{"17|1", "17|4", "17|23", "19|7", "19|22"}));
}

void TstLevelEditorChord::disabledContextsShowDefaults()
{
    QVERIFY(mFixture.openForm(5));
    TLevelEditorChord *page = editor()->page;
    // Turning the contexts off replaces the level's ticks with the chord's defaults: major {1, 4}
    // becomes {1}, while minor {23} already was the default.
    page->setContextsEnabled(false);
    QVERIFY(!page->findChild<QWidget *>("contextGroup")->isEnabled());
    QCOMPARE(contexts(page, "major")->checkedValues(), QList<int>{1});
    QCOMPARE(contexts(page, "minor")->checkedValues(), QList<int>{23});
    page->setContextsEnabled(true);
    QVERIFY(page->findChild<QWidget *>("contextGroup")->isEnabled());
    // Turning them on again does not bring back context 4. The ticks that were replaced are lost.
    QCOMPARE(contexts(page, "major")->checkedValues(), QList<int>{1});

    auto *level = static_cast<TChordPageLevel *>(mFixture.drill->currentLevel());
    editor()->saveLevel();
    // The current chord loses context 4 in the saved level. The other chord had its defaults 2 and
    // 21 stored from the start, so it looks unchanged.
    QCOMPARE(contextNums(*level->block.chords.at(0)), (QList<int>{1, 23}));
    QCOMPARE(contextNums(*level->block.chords.at(1)), (QList<int>{2, 21}));
}

// The tree has one row per context with three check columns: 0 for belonging to the chord, 1 for
// the default and 2 for non-standard.
void TstLevelEditorChord::treeShowsAChordsContexts()
{
    TChordContextsEditor tree;
    tree.setMode(1);
    QCOMPARE(tree.headerItem()->text(2), QStringLiteral("Non-standard"));
    // Major contexts by degree, the lowered one first.
    QCOMPARE(tree.topLevelItemCount(), 11);
    const QSharedPointer<TChord> major = TChordData::instance()->chords.findChord(17);
    tree.showChordContexts(major);
    QStringList shown;
    for (int i = 0; i < tree.topLevelItemCount(); ++i) {
        // Turns a row into one string so that the whole tree fits one comparison. "1 CD-" is
        // degree 1, ticked and default; "6 b C-N" is the lowered sixth, ticked and non-standard.
        // Rows that the chord does not use have their first column spanned, which covers the other
        // two.
        const QTreeWidgetItem *row = tree.topLevelItem(i);
        shown.append(QStringLiteral("%1 %2%3%4%5")
                         .arg(row->text(0))
                         .arg(ticked(row, 0) ? "C" : "-")
                         .arg(ticked(row, 1) ? "D" : "-")
                         .arg(ticked(row, 2) ? "N" : "-")
                         .arg(row->isFirstColumnSpanned() ? " spanned" : ""));
    }
    QCOMPARE(shown, (QStringList{"1 CD-", "2 b --- spanned", "2 --- spanned", "3 b --- spanned", "3 --- spanned",
                                 "4 C--", "5 C--", "6 b C-N", "6 --- spanned", "7 b C-N", "7 --- spanned"}));
    // The minor tree defaults to III.
    tree.setMode(2);
    tree.showChordContexts(major);
    QCOMPARE(tree.topLevelItem(3)->text(0), QStringLiteral("3"));
    QVERIFY(ticked(tree.topLevelItem(3), 1));
}

// setCheckState() alone is no click, so each step sets the box and then calls the tree's click
// handler with the same item and column, in the order a real click has.
void TstLevelEditorChord::treeKeepsOneDefault()
{
    TChordContextsEditor tree;
    tree.setMode(1);
    tree.showChordContexts(TChordData::instance()->chords.findChord(17));
    // Rows 0, 5 and 6 are degrees 1, 4 and 5, because the lowered degrees 2 and 3 have rows of
    // their own in between.
    QTreeWidgetItem *tonic = tree.topLevelItem(0);
    QTreeWidgetItem *subdominant = tree.topLevelItem(5);
    QTreeWidgetItem *dominant = tree.topLevelItem(6);
    // A new default unticks the old one.
    dominant->setCheckState(1, Qt::Checked);
    tree.myItemClicked(dominant, 1);
    QVERIFY(!ticked(tonic, 1));
    // Leaving the default context moves the default to the first context left.
    dominant->setCheckState(0, Qt::Unchecked);
    tree.myItemClicked(dominant, 0);
    QVERIFY(dominant->isFirstColumnSpanned());
    QVERIFY(!ticked(dominant, 1));
    QVERIFY(ticked(tonic, 1));
    // Unticking the default itself puts it back on the first context.
    subdominant->setCheckState(1, Qt::Checked);
    tree.myItemClicked(subdominant, 1);
    subdominant->setCheckState(1, Qt::Unchecked);
    tree.myItemClicked(subdominant, 1);
    QVERIFY(ticked(tonic, 1));
    QVERIFY(!ticked(subdominant, 1));
    // A disabled tree takes no clicks.
    tree.setEnabled(false);
    // Had the handler acted, the default would have moved on to another context, as it did for the
    // dominant above. The tick in column 1 shows that it did not.
    tonic->setCheckState(0, Qt::Unchecked);
    tree.myItemClicked(tonic, 0);
    QVERIFY(ticked(tonic, 1));
}

void TstLevelEditorChord::treeScrapeReplacesTheTonalitysContexts()
{
    // The tree writes into the chord it is given, so the test works on one made for a level and
    // not on the library's chord.
    const QSharedPointer<TChord> chord = TLevelChord::makeChord(*TChordData::instance()->chords.findChord(17));
    TChordContextsEditor majorTree;
    majorTree.setMode(1);
    majorTree.showChordContexts(chord);
    // Only V, as a non-standard default.
    for (int i = 0; i < majorTree.topLevelItemCount(); ++i)
        majorTree.topLevelItem(i)->setCheckState(0, i == 6 ? Qt::Checked : Qt::Unchecked);
    // No click handler is called here: scraping reads the check boxes as they stand. Row 6 is
    // degree 5, whose context number is also 5.
    majorTree.topLevelItem(6)->setCheckState(1, Qt::Checked);
    majorTree.topLevelItem(6)->setCheckState(2, Qt::Checked);
    majorTree.scrapeChordContexts(chord);
    QCOMPARE(chord->defaultContextMajor, 5);
    QVERIFY(chord->modified());
    // Of the five major contexts the chord began with, only the ticked one may remain; scraping
    // replaces the list and does not add to it.
    const TChordContextEntries majorEntries = chord->contextsOfTonality(1);
    QCOMPARE(majorEntries.size(), 1);
    QCOMPARE(majorEntries.at(0).contextNum(), 5);
    QVERIFY(majorEntries.at(0).nonStandard);

    TChordContextsEditor minorTree;
    minorTree.setMode(2);
    minorTree.showChordContexts(chord);
    for (int i = 0; i < minorTree.topLevelItemCount(); ++i)
        minorTree.topLevelItem(i)->setCheckState(0, Qt::Unchecked);
    minorTree.scrapeChordContexts(chord);
    // With no context ticked the default becomes 0, which stands for none.
    QCOMPARE(chord->defaultContextMinor, 0);
    QVERIFY(chord->contextsOfTonality(2).isEmpty());
    // Scraping the minor tree must leave the major entry written before it alone.
    QCOMPARE(chord->contextsOfTonality(1).size(), 1);
}

QTEST_MAIN(TstLevelEditorChord)
#include "tst_level_editor_chord.moc"
