/*
 * Tests the harmony page of the level editor, where each tonality has its own chords, vocabularies
 * and cadences. init() fills a database, loads the harmony data and registers the page with the
 * test topic; the page then takes its settings from the global host when the form opens. A choice
 * narrows the next one: checked chords decide which vocabularies are listed, and chords and
 * vocabularies decide which cadences are. Only one tonality is on show at a time, so many tests
 * switch the row in the tonality list, save, and read the level's block or the L_HARMONY tables.
 */
#include "level_page_fixture.h"
#include "../../forms/level_edit/recorded_boxes.h"

#include "content/harmony/har_data.h"
#include "content/music/time_sig_data.h"
#include "content/music/tonality_data.h"
#include "topics/level_editor/level_editor_harmony.h"
#include "topics/level_harmony/level_harmony.h"
#include "widget/controls/button_group.h"
#include "widget/controls/check_box_list.h"

#include <QtCore/QDir>
#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>

namespace {

// One topic for the whole program; init() gives it the harmony page before each test and cleanup()
// removes it.
TLevelEditTestTopic levelEditTopic;

// An advanced chord-progression topic: its levels keep chords, vocabularies and both kinds of
// cadence in L_HARMONY_*.
constexpr int ProgressionTopicNum = 158;

// The harmony block of a progression level, read and written as that topic does.
class THarmonyPageBlock : public TLevelHarmony
{
public:
    // The block template reads and writes a block without passing a topic number. This overload
    // and the next add the number that TLevelHarmony needs.
    bool readChildren(TTaskResult &result, TTopicLevelBatch &batch, int levelNum)
    {
        return TLevelHarmony::readChildren(result, batch, levelNum, ProgressionTopicNum);
    }
    bool writeChildren(TTaskResult &result, const QSqlDatabase &database, int levelNum) const
    {
        return TLevelHarmony::writeChildren(result, database, levelNum, ProgressionTopicNum);
    }
};

using THarmonyPageLevel = TBlockLevel<THarmonyPageBlock, ProgressionTopicNum>;

using THarmonyPageEditor = TLevelPageEditor<TLevelEditorHarmony, THarmonyPageLevel>;

// What the hosting editor passes to the page and how it sets it up; each test sets them
// before it opens the window.
struct THostSettings
{
    QList<int> offered;
    int topicNum = ProgressionTopicNum;
    bool showVocab = true;
    bool showCadence = true;
};
// The functions registered in init() read this when the form shows its page, so a change made
// after openForm() comes too late for the page already open.
THostSettings host;

// A run of numbers from 1 to 200 that covers all the chord numbers used in this test. Tests that
// need a smaller offer remove numbers or set their own list.
QList<int> everyChordNumber()
{
    QList<int> numbers;
    for (int number = 1; number <= 200; ++number)
        numbers.append(number);
    return numbers;
}

// Supplied sequences (cadence type as the page reads it): 1 V-I and 2 V7-I perfect, 3 IV-I
// plagal, 11 I-V and 12 IV-V imperfect, 21 V-vi and 22 the same chords, interrupted.
// Vocabularies 10001 and 20001 are I, IV and V of each mode.
// Level 5: major I, IV, V with vocabulary 10001, internal I-V and final V-I; minor I, IV, V
// and the melodic-minor IV (47) with vocabulary 20001 and final IV-I. Level 6: minor I, V,
// VI with only the second interrupted sequence (22) as internal cadence. Level 7: no block.
const QStringList levelRows{
    QStringLiteral("INSERT INTO L_HARMONY_CHORD VALUES (5, 1, 1)"),
    QStringLiteral("INSERT INTO L_HARMONY_CHORD VALUES (5, 1, 10)"),
    QStringLiteral("INSERT INTO L_HARMONY_CHORD VALUES (5, 1, 13)"),
    QStringLiteral("INSERT INTO L_HARMONY_VOCAB VALUES (5, 1, 10001)"),
    QStringLiteral("INSERT INTO L_HARMONY_CAD_INTERNAL VALUES (5, 1, 11)"),
    QStringLiteral("INSERT INTO L_HARMONY_CAD_FINAL VALUES (5, 1, 1)"),
    QStringLiteral("INSERT INTO L_HARMONY_CHORD VALUES (5, 2, 1)"),
    QStringLiteral("INSERT INTO L_HARMONY_CHORD VALUES (5, 2, 10)"),
    QStringLiteral("INSERT INTO L_HARMONY_CHORD VALUES (5, 2, 13)"),
    QStringLiteral("INSERT INTO L_HARMONY_CHORD VALUES (5, 2, 47)"),
    QStringLiteral("INSERT INTO L_HARMONY_VOCAB VALUES (5, 2, 20001)"),
    QStringLiteral("INSERT INTO L_HARMONY_CAD_FINAL VALUES (5, 2, 3)"),
    QStringLiteral("INSERT INTO L_HARMONY_CHORD VALUES (6, 2, 1)"),
    QStringLiteral("INSERT INTO L_HARMONY_CHORD VALUES (6, 2, 13)"),
    QStringLiteral("INSERT INTO L_HARMONY_CHORD VALUES (6, 2, 16)"),
    QStringLiteral("INSERT INTO L_HARMONY_CAD_INTERNAL VALUES (6, 2, 22)"),
    // The half cadence of the minor key from the Neapolitan sixth (bII6-V), a chord the minor
    // default vocabulary 20038 does not hold.
    QStringLiteral("INSERT INTO C_CHOPRO_SEQ (SEQUENCE_NUM, CADENCE, MAJOR, MINOR, START_BEAT_STRONG, START_BEAT_WEAK) "
                   "VALUES (901, 5, 0, 1, 1, 1)"),
    QStringLiteral("INSERT INTO C_CHOPRO_SEQ_L (SEQUENCE_NUM, CHORD_POSITION, CHORD_NUM, CHORD_GROUP_INDEX) "
                   "VALUES (901, 1, 58, 0)"),
    QStringLiteral("INSERT INTO C_CHOPRO_SEQ_L (SEQUENCE_NUM, CHORD_POSITION, CHORD_NUM, CHORD_GROUP_INDEX) "
                   "VALUES (901, 2, 13, 0)"),
    QStringLiteral("INSERT INTO C_CHOPRO_SEQ_VOICE (SEQUENCE_NUM, VL_POSITION, VOICE, VOICELEADING) VALUES (901, 0, -1, '-27')"),
};

// The order counts: stored() picks the number column of a table by its index here, 0 for chords, 1
// for vocabularies and the rest for sequences.
const QStringList childTables{QStringLiteral("L_HARMONY_CHORD"), QStringLiteral("L_HARMONY_VOCAB"),
                              QStringLiteral("L_HARMONY_CAD_INTERNAL"), QStringLiteral("L_HARMONY_CAD_FINAL")};

QList<int> rowValues(const TListWidget *list)
{
    QList<int> values;
    for (int row = 0; row < list->count(); ++row)
        values.append(list->rowValue(row));
    return values;
}

// The texts come back as set on the tabs, so an ampersand shows as "&&", the way Qt escapes it
// from being a shortcut.
QStringList tabTitles(const QTabWidget *tabs)
{
    QStringList titles;
    for (int index = 0; index < tabs->count(); ++index)
        titles.append(tabs->tabText(index));
    return titles;
}

} // namespace

class TstLevelEditorHarmony : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void hostedLevelIsShownAndStoredUnchanged();
    void levelWithoutTonalities();
    void everyChordBoxNamesASuppliedChord();
    void boxNumbers_data();
    void boxNumbers();
    void offeredChordsChooseBoxesAndTabs();
    void uncheckedTonalityShowsNothingUntilChecked();
    void majorSubdominantInMinor_data();
    void majorSubdominantInMinor();
    void allAndNoneOnTheCurrentPage();
    void vocabularyFollowsItsChords();
    void cadenceRowStandsForItsSeries();
    void hiddenVocabularyUsesTheDefault();
    void internalCadencesTurnedOff();
    void instructionText_data();
    void instructionText();
    void pageDrawsItsBoxes();

private:
    // These unchecked casts hold after openForm(), because init() registers exactly these types
    // for the test topic.
    THarmonyPageEditor *editor() const { return static_cast<THarmonyPageEditor *>(mFixture.form->editor()); }
    TLevelEditorHarmony *page() const { return static_cast<THarmonyPageEditor *>(mFixture.form->editor())->page; }
    THarmonyPageLevel *level() const { return static_cast<THarmonyPageLevel *>(mFixture.drill->currentLevel()); }
    // Finds a part of the page by its object name. It gives null when no child of type T has that
    // name, and the tests mostly use the result directly.
    template<class T>
    T *child(const char *name) const
    {
        return page()->findChild<T *>(QLatin1String(name));
    }
    // The button ids in this group are the chord numbers, so checkedIds() reads as a list of
    // chords.
    TButtonGroup *chordGroup() const { return page()->findChild<TButtonGroup *>(); }
    QAbstractButton *box(int chordNum) const { return chordGroup()->button(chordNum); }
    // Reads the four child tables of a level into one list. Each row starts with its table's name,
    // so equal numbers in two tables stay distinct, and is sorted by tonality and number, so the
    // order of writing does not matter.
    QStringList stored(int levelNum) const
    {
        QStringList rows;
        for (const QString &table : childTables)
            rows += mFixture.rows(QStringLiteral("select '%1', TONALITY, %2 from %1 where LEVEL_DEF_NUM = %3 order by 2, 3")
                                      .arg(table, table == childTables.at(0)   ? QStringLiteral("CHORD_NUM")
                                                  : table == childTables.at(1) ? QStringLiteral("VOCAB_NUM")
                                                                               : QStringLiteral("SEQUENCE_NUM"))
                                      .arg(levelNum));
        return rows;
    }
    // Gives null when the level has no block for the tonality. The object belongs to the level's
    // block, so it is fetched again after each save and not kept.
    const TLevelHarmonyTonality *storedTonality(int tonality) const
    {
        const int index = level()->block.tonalityIndex(tonality);
        return index < 0 ? nullptr : level()->block.tonalities().at(index).get();
    }
    // Row 0 is tonality 1, major, and row 1 is tonality 2, minor. This changes which one is on
    // show and leaves the check marks as they are.
    void selectTonality(int row) const { child<TCheckBoxList>("tonalities")->setCurrentRow(row); }

    TLevelPageFixture mFixture{QStringLiteral("dev_har_harmony_page")};
};

void TstLevelEditorHarmony::init()
{
    // The rows go in before the harmony data is loaded below. Sequence 901 is among them and would
    // be unknown to THarData in the other order.
    QVERIFY(mFixture.openDatabase(levelRows));
    TTaskResult result;
    QVERIFY2(TTimeSigData::readDB(result, mFixture.database), qPrintable(result.fullMessage()));
    QVERIFY2(TTonalityData::instance().readDB(result, mFixture.database), qPrintable(result.fullMessage()));
    // This loader reports through a list of texts and not through a TTaskResult, so an empty list
    // means success.
    QStringList errors;
    THarData::instance().loadHarmonyData(mFixture.database, errors);
    QVERIFY2(errors.isEmpty(), qPrintable(errors.join(QLatin1Char('\n'))));
    // Undoes what the previous test changed, and then offers all chords. The struct itself starts
    // with an empty offer.
    host = THostSettings();
    host.offered = everyChordNumber();
    // The functions show the level, scrape the page and set the page up. They read host each time
    // they run, so a test can still change it after init().
    usePage<TLevelEditorHarmony, THarmonyPageLevel>(
        levelEditTopic,
        [](TLevelEditorHarmony *page, const THarmonyPageLevel &level, int) {
            page->showHarmony(level.block, host.offered, host.topicNum);
        },
        [](TLevelEditorHarmony *page, THarmonyPageLevel &level) { page->scrapeHarmony(level.block); },
        [](TLevelEditorHarmony *page) {
            page->setShowVocab(host.showVocab);
            page->setShowCadence(host.showCadence);
        });
}

void TstLevelEditorHarmony::cleanup()
{
    mFixture.close();
    removePage(levelEditTopic);
}

void TstLevelEditorHarmony::hostedLevelIsShownAndStoredUnchanged()
{
    const QStringList before = stored(5);
    // Seven chord rows, two vocabularies, one internal and two final cadences. The count guards
    // against comparing two empty lists at the end.
    QCOMPARE(before.size(), 12);
    QVERIFY(mFixture.openForm(5));
    auto *tonalities = child<TCheckBoxList>("tonalities");
    QCOMPARE(rowValues(tonalities), (QList<int>{1, 2}));
    QVERIFY(tonalities->rowChecked(0) && tonalities->rowChecked(1));
    QCOMPARE(tonalities->currentRow(), 0);
    QCOMPARE(chordGroup()->checkedIds(), (QList<int>{1, 10, 13}));
    // 10001 holds I, IV and V; the vocabularies of larger sets lack a chord.
    QCOMPARE(rowValues(child<TCheckBoxList>("vocabs")), (QList<int>{10001}));
    QCOMPARE(child<TCheckBoxList>("vocabs")->checkedValues(), (QList<int>{10001}));
    // V7-I, number 2, is missing because vocabulary 10001 holds no V7; V-I needs only chords that
    // are there.
    QCOMPARE(rowValues(child<TCheckBoxList>("internal_perfect")), (QList<int>{1}));
    QCOMPARE(rowValues(child<TCheckBoxList>("internal_plagal")), (QList<int>{3}));
    QCOMPARE(rowValues(child<TCheckBoxList>("internal_imperfect")), (QList<int>{11, 12}));
    QCOMPARE(child<TCheckBoxList>("internal_imperfect")->checkedValues(), (QList<int>{11}));
    QCOMPARE(child<TCheckBoxList>("final_perfect")->checkedValues(), (QList<int>{1}));
    QCOMPARE(child<TCheckBoxList>("final_plagal")->checkedValues(), QList<int>{});
    QCOMPARE(child<TCheckBoxList>("internal_perfect")->item(0)->text(), QStringLiteral("V I"));

    // The minor tonality, with the melodic-minor subdominant on its own page.
    selectTonality(1);
    QCOMPARE(chordGroup()->checkedIds(), (QList<int>{1, 10, 13, 47}));
    QCOMPARE(tabTitles(child<QTabWidget>("chords")),
             (QStringList{"Triads && Sevenths", "Minor Key Chords", "Chromatic Chords"}));
    QCOMPARE(child<TCheckBoxList>("final_plagal")->checkedValues(), (QList<int>{3}));

    editor()->saveLevel();
    // The tonality shown first must survive the switch to the other one: its choice was kept when
    // row 1 became current.
    QCOMPARE(storedTonality(1)->chords, (QList<int>{1, 10, 13}));
    QCOMPARE(storedTonality(2)->chords, (QList<int>{1, 10, 13, 47}));
    QCOMPARE(storedTonality(2)->vocabGroups, (QList<int>{20001}));
    QVERIFY(mFixture.form->checkAndSave());
    QCOMPARE(stored(5), before);
}

// Level 7 has no rows at all. A tonality is current but unchecked, so the panels are disabled and
// saving must not create an empty block for it.
void TstLevelEditorHarmony::levelWithoutTonalities()
{
    QVERIFY(mFixture.openForm(7));
    auto *tonalities = child<TCheckBoxList>("tonalities");
    QVERIFY(!tonalities->rowChecked(0) && !tonalities->rowChecked(1));
    QCOMPARE(tonalities->currentRow(), 0);
    QVERIFY(!child<QWidget>("chords_vocab_box")->isEnabled());
    QVERIFY(!child<QWidget>("cadence_box")->isEnabled());
    QVERIFY(chordGroup()->checkedIds().isEmpty());
    editor()->saveLevel();
    QVERIFY(level()->block.tonalities().empty());
}

// Other parts of the program keep these numbers in levels: a box must stand for the chord
// its row names.
void TstLevelEditorHarmony::everyChordBoxNamesASuppliedChord()
{
    QVERIFY(mFixture.openForm(5));
    const QList<QAbstractButton *> boxes = chordGroup()->buttons();
    QVERIFY(!boxes.isEmpty());
    const THarData &data = THarData::instance();
    for (QAbstractButton *button : boxes) {
        const int chordNum = chordGroup()->id(button);
        // A number that the harmony data does not know gives null, and the message then names the
        // number and the box.
        const THar_DBChord *chord = data.chord(chordNum);
        QVERIFY2(chord, qPrintable(QStringLiteral("%1 (%2)").arg(chordNum).arg(button->objectName())));
        QVERIFY2(!chord->chordNameBase.text().isEmpty(), qPrintable(QString::number(chordNum)));
    }
    // Each grid row is labelled by its root-position chord's name.
    for (QLabel *label : page()->findChildren<QLabel *>()) {
        const QString name = label->objectName();
        // A row's label and its first box differ by a final "a": the label triad_I belongs to the
        // box triad_Ia, chord 1. Labels without such a box are not row labels and are skipped.
        const QCheckBox *first = page()->findChild<QCheckBox *>(name + QLatin1Char('a'));
        if (!first)
            continue;
        // id() takes a pointer to a non-const button, hence the cast; the box is not changed.
        const int chordNum = chordGroup()->id(const_cast<QCheckBox *>(first));
        QCOMPARE(label->text(), data.chord(chordNum)->chordNameBase.text());
    }
    // A fixed case beside the loop, which would pass without comparing anything if the names
    // stopped matching. Chord 26 fits box triad_IV7d in boxNumbers_data: the inversions a to d are
    // 26 to 29.
    QCOMPARE(child<QLabel>("triad_IV7")->text(), data.chord(26)->chordNameBase.text());
}

void TstLevelEditorHarmony::boxNumbers_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<int>("chordNum");

    QTest::newRow("tonic") << "triad_Ia" << 1;
    QTest::newRow("subdominant seventh, third inversion") << "triad_IV7d" << 29;
    QTest::newRow("diminished leading-note seventh of major") << "major_VII7c" << 98;
    QTest::newRow("mixture subdominant seventh") << "major_IV7c" << 94;
    QTest::newRow("half-diminished seventh of minor") << "minor_VII7hd" << 156;
    QTest::newRow("major mediant of minor") << "minor_III_maja" << 104;
    QTest::newRow("German sixth in major") << "chkMajAug65" << 68;
    QTest::newRow("French sixth in minor") << "chkMinAug43" << 64;
    QTest::newRow("Neapolitan sixth in minor") << "chkMinNeo6" << 58;
}

void TstLevelEditorHarmony::boxNumbers()
{
    QFETCH(QString, box);
    QFETCH(int, chordNum);

    // A page on its own is enough, since the numbers are given to the boxes when it is built and
    // do not depend on a level or an offer.
    TLevelEditorHarmony harmonyPage;
    auto *button = harmonyPage.findChild<QCheckBox *>(box);
    QVERIFY(button);
    QCOMPARE(harmonyPage.findChild<TButtonGroup *>()->id(button), chordNum);
}

void TstLevelEditorHarmony::offeredChordsChooseBoxesAndTabs()
{
    // Triads, the dominant seventh, the minor tonic and one chromatic box of each mode.
    host.offered = {1, 2, 3, 13, 30, 38, 66, 63};
    QVERIFY(mFixture.openForm(5));
    // isHidden() tells whether the box itself was hidden. isVisible() would also depend on the
    // window and on which tab is in front.
    QVERIFY(!box(1)->isHidden() && box(1)->isEnabled());
    QVERIFY(box(10)->isHidden() && !box(10)->isEnabled());
    QVERIFY(!child<QLabel>("triad_I")->isHidden());
    // The label goes with its boxes: none of the chords 10, 11 and 12 is in the offer.
    QVERIFY(child<QLabel>("triad_IV")->isHidden());
    QCOMPARE(child<QLabel>("triad_V7")->text(), THarData::instance().chord(30)->chordNameBase.text());
    // Stored chords the topic does not offer are not checked.
    QCOMPARE(chordGroup()->checkedIds(), (QList<int>{1, 13}));
    // The major key page offers nothing; chromatic boxes stay in sight, disabled.
    QCOMPARE(tabTitles(child<QTabWidget>("chords")), (QStringList{"Triads && Sevenths", "Chromatic Chords"}));
    QVERIFY(!child<QCheckBox>("chkMajNeo6")->isEnabled());
    QVERIFY(!child<QCheckBox>("chkMajNeo6")->isHidden());

    // The major tonality was current, so it keeps only what its page showed, and neither the
    // vocabulary nor the cadences that were not listed. The minor one was never current
    // and is written back as read, the chords the topic does not offer included.
    editor()->saveLevel();
    QCOMPARE(storedTonality(1)->chords, (QList<int>{1, 13}));
    QCOMPARE(storedTonality(1)->vocabGroups, QList<int>{});
    QCOMPARE(storedTonality(1)->finalCadences, QList<int>{});
    QCOMPARE(storedTonality(2)->chords, (QList<int>{1, 10, 13, 47}));
    QCOMPARE(storedTonality(2)->finalCadences, (QList<int>{3}));

    // Being shown once is enough to change the minor block: the next save drops 10 and 47, which
    // this offer does not contain, and keeps 1 and 13.
    selectTonality(1);
    QCOMPARE(tabTitles(child<QTabWidget>("chords")),
             (QStringList{"Triads && Sevenths", "Minor Key Chords", "Chromatic Chords"}));
    editor()->saveLevel();
    QCOMPARE(storedTonality(2)->chords, (QList<int>{1, 13}));
}

void TstLevelEditorHarmony::uncheckedTonalityShowsNothingUntilChecked()
{
    QVERIFY(mFixture.openForm(5));
    auto *tonalities = child<TCheckBoxList>("tonalities");
    // The teacher unticks the major tonality and comes back to it.
    tonalities->item(0)->setCheckState(Qt::Unchecked);
    QVERIFY(!child<QWidget>("chords_vocab_box")->isEnabled());
    // Going to the other row and back makes the page show the tonality afresh, which proves that
    // the old choice is not brought back from the level.
    selectTonality(1);
    selectTonality(0);
    QVERIFY(chordGroup()->checkedIds().isEmpty());
    QCOMPARE(child<TCheckBoxList>("vocabs")->checkedCount(), 0);
    QCOMPARE(child<TCheckBoxList>("final_perfect")->checkedCount(), 0);
    editor()->saveLevel();
    // An unchecked tonality loses its whole block on saving, although level 5 had one stored.
    QCOMPARE(storedTonality(1), nullptr);

    // Ticking it again enables the empty panels; what is chosen then replaces its block.
    tonalities->item(0)->setCheckState(Qt::Checked);
    QVERIFY(child<QWidget>("chords_vocab_box")->isEnabled());
    QVERIFY(child<QWidget>("cadence_box")->isEnabled());
    QVERIFY(chordGroup()->checkedIds().isEmpty());
    // click() and not setChecked(), so that the page reacts as it does to a user.
    box(1)->click();
    box(13)->click();
    editor()->saveLevel();
    QCOMPARE(storedTonality(1)->chords, (QList<int>{1, 13}));
    // The cadences stored before, 11 and 1, must not come back with the tonality.
    QCOMPARE(storedTonality(1)->internalCadences, QList<int>{});
    QCOMPARE(storedTonality(1)->finalCadences, QList<int>{});
}

// The partner is the major form that belongs to the clicked chord, 47 for 10 and 48 for 11. An
// empty message means that no box may appear.
void TstLevelEditorHarmony::majorSubdominantInMinor_data()
{
    QTest::addColumn<int>("tonalityRow");
    QTest::addColumn<int>("clicked");
    QTest::addColumn<bool>("partnerOffered");
    QTest::addColumn<bool>("partnerChecked");
    QTest::addColumn<int>("partner");
    QTest::addColumn<QString>("message");

    const QString rootMessage = QStringLiteral(
        "The Major Subdominant chord will also be enabled, to allow use of the Melodic Minor scale.  You can disable "
        "this chord on the Minor tab if you wish.");
    const QString firstMessage = QStringLiteral(
        "The Major Subdominant First Inversion chord will also be enabled, to allow use of the Melodic Minor scale.  "
        "You can disable this chord on the Minor tab if you wish.");
    QTest::newRow("minor: IV adds its major form") << 1 << 10 << true << false << 47 << rootMessage;
    QTest::newRow("minor: IV6 adds its major form") << 1 << 11 << true << false << 48 << firstMessage;
    QTest::newRow("minor: major form already chosen") << 1 << 10 << true << true << 47 << QString();
    // A partner outside the offer can be neither checked nor announced.
    QTest::newRow("minor: major form not offered") << 1 << 10 << false << false << 47 << QString();
    QTest::newRow("minor: another chord") << 1 << 12 << true << false << 47 << QString();
    QTest::newRow("major: never") << 0 << 10 << true << false << 47 << QString();
}

void TstLevelEditorHarmony::majorSubdominantInMinor()
{
    QFETCH(int, tonalityRow);
    QFETCH(int, clicked);
    QFETCH(bool, partnerOffered);
    QFETCH(bool, partnerChecked);
    QFETCH(int, partner);
    QFETCH(QString, message);

    // Has to happen before openForm(), which builds the page from the offer.
    if (!partnerOffered)
        host.offered.removeAll(partner);
    // Level 6's minor tonality, and a major one to compare.
    QVERIFY(TPackagedTestDatabase::run(mFixture.database, QStringLiteral("INSERT INTO L_HARMONY_CHORD VALUES (6, 1, 1)")));
    if (partnerChecked)
        QVERIFY(TPackagedTestDatabase::run(mFixture.database,
                                           QStringLiteral("INSERT INTO L_HARMONY_CHORD VALUES (6, 2, %1)").arg(partner)));
    QVERIFY(mFixture.openForm(6));
    selectTonality(tonalityRow);
    TRecordedBoxes boxes;
    box(clicked)->click();
    QVERIFY(box(clicked)->isChecked());
    QCOMPARE(boxes.boxes.size(), message.isEmpty() ? 0 : 1);
    if (!message.isEmpty()) {
        QCOMPARE(boxes.boxes.at(0).text, message);
        QCOMPARE(boxes.boxes.at(0).icon, QMessageBox::Information);
    }
    // The partner ends up checked if it was stored or has just been added. For "IV adds its major
    // form" this is true && (false || true), and for "another chord" true && (false || false), so
    // it stays unchecked.
    const bool partnerNowChecked = partnerOffered && (partnerChecked || !message.isEmpty());
    QCOMPARE(box(partner)->isChecked(), partnerNowChecked);

    // Unchecking the chord again says nothing and leaves the partner.
    box(clicked)->click();
    // The total is still the same after the second click, so unchecking has shown no box of its
    // own.
    QCOMPARE(boxes.boxes.size(), message.isEmpty() ? 0 : 1);
    QCOMPARE(box(partner)->isChecked(), partnerNowChecked);
}

void TstLevelEditorHarmony::allAndNoneOnTheCurrentPage()
{
    // Without the vocabulary part the cadence lists follow the chords directly, with no vocabulary
    // to tick first.
    host.showVocab = false;
    host.offered.removeAll(12);
    QVERIFY(mFixture.openForm(6));
    TRecordedBoxes boxes;
    auto *chords = child<QTabWidget>("chords");
    auto *imperfect = child<TCheckBoxList>("internal_imperfect");
    QCOMPARE(chords->currentWidget()->objectName(), QStringLiteral("triads"));
    QTest::mouseClick(child<QPushButton>("btnChordsSelect"), Qt::LeftButton);
    // Every offered box of the triads page; checking IV this way adds no major form.
    QVERIFY(box(10)->isChecked() && box(33)->isChecked());
    // Chord 12 was taken out of the offer, so All must pass over its box.
    QVERIFY(!box(12)->isChecked());
    QVERIFY(!box(47)->isChecked());
    QVERIFY(boxes.boxes.isEmpty());
    // Sequence 901 needs chord 58, which is on another tab and not checked yet.
    QVERIFY(!rowValues(imperfect).contains(901));

    // All and None act on the page on show only, and the cadence lists follow as after a
    // click: the Neapolitan sixth brings bII6-V.
    chords->setCurrentWidget(child<QWidget>("min_chromatic_chords"));
    QTest::mouseClick(child<QPushButton>("btnChordsSelect"), Qt::LeftButton);
    QVERIFY(box(58)->isChecked() && box(65)->isChecked());
    // The sequence goes from chord 58 to 13. 13 was checked on the triads page, so the list is
    // worked out from the chords of all tabs, not from the one on show.
    QVERIFY(rowValues(imperfect).contains(901));
    QTest::mouseClick(child<QPushButton>("btnChordsClear"), Qt::LeftButton);
    QVERIFY(!box(58)->isChecked() && !box(65)->isChecked());
    // None has cleared the chromatic page only; the triads chosen before stay.
    QVERIFY(box(10)->isChecked());
    QVERIFY(!rowValues(imperfect).contains(901));
    QVERIFY(boxes.boxes.isEmpty());
    editor()->saveLevel();
    // The saved chords agree with the boxes: 10 from All, no 12 because it was not offered, and no
    // 58 because None took it back.
    QVERIFY(storedTonality(2)->chords.contains(10));
    QVERIFY(!storedTonality(2)->chords.contains(12));
    QVERIFY(!storedTonality(2)->chords.contains(58));
}

void TstLevelEditorHarmony::vocabularyFollowsItsChords()
{
    QVERIFY(mFixture.openForm(5));
    auto *vocabs = child<TCheckBoxList>("vocabs");
    QCOMPARE(vocabs->checkedValues(), (QList<int>{10001}));
    // Vocabulary 10001 needs I, IV and V. Taking V away removes it from the list, and its tick is
    // lost with the row.
    box(13)->click();
    QCOMPARE(vocabs->count(), 0);
    // Without a vocabulary no sequence is usable.
    QCOMPARE(child<TCheckBoxList>("final_perfect")->count(), 0);
    box(13)->click();
    QCOMPARE(rowValues(vocabs), (QList<int>{10001}));
    // The vocabulary is listed again but not ticked. Its cadences stay away until it is, and a
    // save at this point stores neither.
    QVERIFY(!vocabs->rowChecked(0));
    editor()->saveLevel();
    QCOMPARE(storedTonality(1)->vocabGroups, QList<int>{});
    QCOMPARE(storedTonality(1)->finalCadences, QList<int>{});

    // Ticking the vocabulary offers its cadences again.
    vocabs->item(0)->setCheckState(Qt::Checked);
    QCOMPARE(rowValues(child<TCheckBoxList>("final_perfect")), (QList<int>{1}));
}

void TstLevelEditorHarmony::cadenceRowStandsForItsSeries()
{
    // Level 6's minor tonality holds only 22, the second of the series V-vi (21 and 22).
    host.showVocab = false;
    QVERIFY(mFixture.openForm(6));
    auto *interrupted = child<TCheckBoxList>("internal_interrupted");
    QCOMPARE(rowValues(interrupted), (QList<int>{21}));
    // Only a complete series ticks the row. The level holds 22 without 21, so the row stays clear,
    // and saving the untouched page drops 22.
    QVERIFY(!interrupted->rowChecked(0));
    editor()->saveLevel();
    QCOMPARE(storedTonality(2)->internalCadences, QList<int>{});

    interrupted->item(0)->setCheckState(Qt::Checked);
    // A perfect sequence is listed in both perfect lists; the two checks are apart.
    QVERIFY(rowValues(child<TCheckBoxList>("internal_perfect")).contains(1));
    // Value 1 is in the internal and the final list of perfect cadences. Ticking it in the final
    // one must not put it among the internal cadences checked below.
    child<TCheckBoxList>("final_perfect")->setValueChecked(1, true);
    editor()->saveLevel();
    // One ticked row is stored as all the sequences it stands for, here 21 and 22.
    QCOMPARE(storedTonality(2)->internalCadences, (QList<int>{21, 22}));
    QCOMPARE(storedTonality(2)->finalCadences, (QList<int>{1}));
}

void TstLevelEditorHarmony::hiddenVocabularyUsesTheDefault()
{
    host.showVocab = false;
    QVERIFY(mFixture.openForm(6));
    QVERIFY(child<QWidget>("vocab_box")->isHidden());
    // Minor I, V and VI with the default vocabulary 20038, which lacks the Neapolitan sixth.
    auto *finalPerfect = child<TCheckBoxList>("final_perfect");
    auto *imperfect = child<TCheckBoxList>("internal_imperfect");
    // More is listed than for vocabulary 10001 in level 5, for example the V7-I with number 2,
    // because the default vocabulary supplies chords that are not checked themselves.
    QCOMPARE(rowValues(finalPerfect), (QList<int>{1, 2, 4, 5, 6}));
    QCOMPARE(rowValues(child<TCheckBoxList>("final_plagal")), (QList<int>{3}));
    QCOMPARE(rowValues(imperfect), (QList<int>{11, 12, 13, 14}));
    finalPerfect->setValueChecked(2, true);
    // A chosen chord joins the default vocabulary; the cadences chosen stay chosen.
    box(58)->click();
    // Checking 58 completes sequence 901, from 58 to 13, and the rows listed before stay in place.
    QCOMPARE(rowValues(imperfect), (QList<int>{11, 12, 13, 14, 901}));
    QCOMPARE(finalPerfect->checkedValues(), (QList<int>{2}));
    editor()->saveLevel();
    QCOMPARE(storedTonality(2)->chords, (QList<int>{1, 13, 16, 58}));
    // The default is used for listing only. The level stores no vocabulary, neither 20038 nor
    // another.
    QCOMPARE(storedTonality(2)->vocabGroups, QList<int>{});
    QCOMPARE(storedTonality(2)->finalCadences, (QList<int>{2}));
}

void TstLevelEditorHarmony::internalCadencesTurnedOff()
{
    QVERIFY(mFixture.openForm(5));
    page()->setInternalCadencesEnabled(false);
    QVERIFY(!child<QWidget>("cadence_internal_box")->isEnabled());
    QCOMPARE(child<TCheckBoxList>("internal_imperfect")->checkedCount(), 0);
    editor()->saveLevel();
    // Clearing the ticks removes the stored internal cadence 11 on saving, and the final cadence 1
    // is not affected.
    QCOMPARE(storedTonality(1)->internalCadences, QList<int>{});
    QCOMPARE(storedTonality(1)->finalCadences, (QList<int>{1}));

    // With the cadence part hidden the call changes nothing.
    page()->setInternalCadencesEnabled(true);
    // The box is enabled again before the cadence part is hidden, so that it would show if the
    // last call still had an effect.
    page()->setShowCadence(false);
    page()->setInternalCadencesEnabled(false);
    QVERIFY(child<QWidget>("cadence_internal_box")->isEnabled());
}

// Topic number 0 gives the general text, which is put together from the two flags. Topics 128 and
// 213 have texts of their own that do not start with the common head.
void TstLevelEditorHarmony::instructionText_data()
{
    QTest::addColumn<bool>("showVocab");
    QTest::addColumn<bool>("showCadence");
    QTest::addColumn<int>("topicNum");
    QTest::addColumn<QString>("text");

    const QString head = QStringLiteral("Select your tonalities using the check boxes below.\n\n");
    QTest::newRow("chords only") << false << false << 0 << head + "For EACH selected tonality, you need to choose some chords.";
    QTest::newRow("with cadences")
        << false << true << 0
        << head + "For EACH selected tonality, you need to choose some chords, a final cadence, and optionally internal cadences.";
    QTest::newRow("with vocabularies")
        << true << true << 0
        << head
            + "For EACH selected tonality, you need to choose at least one vocab, a final cadence, and optionally internal "
              "cadences.\n\nSelecting chords will show the applicable vocabs.";
    QTest::newRow("diatonic chords topic")
        << false << false << 128 << "Select your tonalities and choose the chords that you wish to include for each.";
    QTest::newRow("basic progression topic")
        << true << true << 213
        << "Select your tonalities and choose the chords that you wish to include for each.\n\nYou need to select at "
           "least one vocab group and final cadence for EACH tonality.";
}

void TstLevelEditorHarmony::instructionText()
{
    QFETCH(bool, showVocab);
    QFETCH(bool, showCadence);
    QFETCH(int, topicNum);
    QFETCH(QString, text);

    // The form is opened after these three are set, since its page takes them over on opening.
    host.showVocab = showVocab;
    host.showCadence = showCadence;
    host.topicNum = topicNum;
    QVERIFY(mFixture.openForm(5));
    QCOMPARE(page()->showVocab(), showVocab);
    QCOMPARE(page()->showCadence(), showCadence);
    QCOMPARE(child<QLabel>("instructionLabel")->text(), text);
}

// The page's picture (kept under Xvfb): every offered box of the current page, and its row
// label, put ink where they stand.
void TstLevelEditorHarmony::pageDrawsItsBoxes()
{
    QVERIFY(mFixture.openForm(5));
    // get() lends the form for this test; the fixture keeps it and closes it in cleanup().
    QWidget *window = mFixture.form.get();
    window->resize(1000, 640);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    const QImage image = window->grab().toImage();
    // A picture is saved only when the variable is set; a value of "_a" gives harmony_page_a.png
    // beside the test program.
    const QString suffix = qEnvironmentVariable("KD_SCREENSHOT_SUFFIX");
    if (!suffix.isEmpty())
        image.save(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("harmony_page%1.png").arg(suffix)));
    // Turns the widgets' logical coordinates into the image's device pixels, as a grab on a scaled
    // screen is larger than the window's size.
    const qreal ratio = image.devicePixelRatio();
    // Text counts below a mid grey; an unchecked box's frame is lighter than that.
    const auto inkIn = [&](const QWidget *widget, int below = 160) {
        // The position is taken relative to the window, since the widgets sit several parents
        // deep. Pixels outside the picture count as no ink, so a widget that is cut off fails for
        // lack of ink and not for reading out of range.
        const QRect area(widget->mapTo(window, QPoint(0, 0)) * ratio, widget->size() * ratio);
        int ink = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                ink += image.rect().contains(x, y) && qGray(image.pixel(x, y)) < below ? 1 : 0;
        return ink;
    };
    // Only the tab in front is drawn, so the boxes are taken from it and not from the whole page.
    QWidget *current = child<QTabWidget>("chords")->currentWidget();
    const QList<QCheckBox *> boxes = current->findChildren<QCheckBox *>();
    QVERIFY(!boxes.isEmpty());
    for (const QCheckBox *shown : boxes) {
        // All numbers up to 200 are offered here, so no box of this tab may be hidden.
        QVERIFY2(shown->isVisible(), qPrintable(shown->objectName()));
        // The higher limit of 215 lets the light frame of an unchecked box count; with the usual
        // 160 it would be missed.
        QVERIFY2(inkIn(shown, 215) > 10, qPrintable(shown->objectName()));
    }
    QVERIFY(inkIn(child<QLabel>("triad_V7")) > 20);
    QVERIFY(inkIn(child<TCheckBoxList>("final_perfect")) > 20);
}

// The moc output follows because the test class with its Q_OBJECT is declared in this .cpp file.
QTEST_MAIN(TstLevelEditorHarmony)
#include "tst_level_editor_harmony.moc"
