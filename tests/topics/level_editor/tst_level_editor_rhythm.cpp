/*
 * Runs the rhythm page inside a level-edit form and checks its settings per time signature, from
 * the database through the page and back. Before a test, init() fills a database, loads the time
 * signatures and rhythm fragments and registers the page with its show and scrape lambdas and an
 * optional set-up hook. The tests open a level and work the widgets by object name. Some then save
 * only into the level's block, others through to the database. Message boxes and the modal
 * fragment dialog are answered by helpers that must be in place before the click that opens them.
 */
#include "../../forms/level_edit/recorded_boxes.h"
#include "level_page_fixture.h"

#include "content/music/time_sig.h"
#include "content/music/time_sig_data.h"
#include "content/rhythm_gen/rhy_db_fragment_list.h"
#include "notation/fonts/notation_fonts.h"
#include "topics/level_editor/level_edit_rhythm_fragments.h"
#include "topics/level_editor/level_editor_rhythm.h"
#include "topics/level_rhythm/level_rhythm.h"
#include "widget/controls/check_box_list.h"
#include "widget/controls/check_box_wrap.h"
#include "widget/message/scripted_answers.h"

#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QTableWidget>

namespace {

using namespace TTimeSigNS;

// Shared by the whole run; init() registers the page with it and cleanup() removes it.
TLevelEditTestTopic levelEditTopic;

// The rhythm tapping topic, whose levels keep their rhythm settings in L_RHYTHM_*.
constexpr int RhythmTopicNum = 122;

using TRhythmPageLevel = TBlockLevel<TLevelRhythm, RhythmTopicNum>;

using TRhythmPageEditor = TLevelPageEditor<TLevelEditorRhythm, TRhythmPageLevel>;

// Builds one L_RHYTHM_TIME row. The parameters are not in column order: anacrusis comes last here
// but third in the row, so that the rarer arguments can have defaults. timeRow(5, ts24, 1, 2, 1,
// 0, 60, 90, 0, 1) gives the values 5, ts24, 1, 0, 1, 2, 1, 0, 60, 90, 0, 2. The closing 2 is the
// accuracy that later checks expect to find again.
QString timeRow(int level, int timeSig, int bars, int barsMax, int percussive, int melodic, int tempo, int tempoMax,
                int specific = 0, int anacrusis = 0)
{
    return QStringLiteral("INSERT INTO L_RHYTHM_TIME VALUES (%1, %2, %3, 0, %4, %5, %6, %7, %8, %9, %10, 2)")
        .arg(level)
        .arg(timeSig)
        .arg(anacrusis)
        .arg(bars)
        .arg(barsMax)
        .arg(percussive)
        .arg(melodic)
        .arg(tempo)
        .arg(tempoMax)
        .arg(specific);
}

// Builds one L_RHYTHM_NOTE row with the dotted column fixed at 0. A note and a rest of the same
// duration are two rows, so noteRow(6, ts34, 4) and noteRow(6, ts34, 4, 1) stand side by side.
QString noteRow(int level, int timeSig, int duration, int rest = 0)
{
    return QStringLiteral("INSERT INTO L_RHYTHM_NOTE VALUES (%1, %2, %3, 0, %4)").arg(level).arg(timeSig).arg(duration).arg(rest);
}

// Level 5: 4/4 then 2/4, crotchets and quavers, percussive, with an anacrusis in 2/4.
// Level 6: 5/2 (not offered) and 3/4 at tempo 12 with 10 bars, melodic with a crotchet rest.
// Level 7: 3/4 of minims only, with the minim chosen as its specific fragment.
const QStringList levelRows{
    timeRow(5, ts44, 2, 4, 1, 0, 80, 100),
    noteRow(5, ts44, 4),
    noteRow(5, ts44, 8),
    timeRow(5, ts24, 1, 2, 1, 0, 60, 90, 0, 1),
    noteRow(5, ts24, 4),
    timeRow(6, ts52, 2, 2, 1, 0, 90, 90),
    noteRow(6, ts52, 2),
    timeRow(6, ts34, 10, 10, 0, 1, 12, 12),
    noteRow(6, ts34, 4),
    noteRow(6, ts34, 4, 1),
    timeRow(7, ts34, 2, 2, 1, 0, 90, 90, 1),
    noteRow(7, ts34, 2),
    QStringLiteral("INSERT INTO L_RHYTHM_FRAGMENT VALUES (7, %1, 9)").arg(ts34),
};

// The column order matters to the tests: expected rows are spelled out field by field, and
// fixedNumberOfBars() cuts out fields 2 and 3 by position.
const QString timeSql =
    QStringLiteral("select TIME_SIG_NUM, ANACRUSIS, NUMBER_BAR, NUMBER_BAR_MAX, PLAY_PERCUSSIVE, PLAY_MELODIC, TEMPO, "
                   "TEMPO_MAX, USE_SPECIFIC_FRAGMENTS, ACCURACY from L_RHYTHM_TIME where LEVEL_DEF_NUM = %1 order by 1");
const QString noteSql = QStringLiteral(
    "select TIME_SIG_NUM, DURATION, DOTTED, REST from L_RHYTHM_NOTE where LEVEL_DEF_NUM = %1 order by 1, 2, 3, 4");

} // namespace

class TstLevelEditorRhythm : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void hostedLevelIsShownAndStoredUnchanged();
    void unofferedDroppedAndValuesClamped();
    void fixedNumberOfBars();
    void untickedTimeSigKeepsItsSettings();
    void onePlayModeStays_data();
    void onePlayModeStays();
    void restsFollowMelodicPlay();
    void hiddenOptionsStoreTheirDefaults();
    void fragmentChoiceWithoutCandidatesWarns();
    void unusedFragmentsStayInTheBlock();
    void fragmentChoiceGoesBackToTheBlock();
    void optionsDisabledByTheHost();

private:
    // Unchecked cast, valid once openForm() has succeeded, because init() registers exactly this
    // page and level type.
    TRhythmPageEditor *editor() const { return static_cast<TRhythmPageEditor *>(mFixture.form->editor()); }
    TLevelEditorRhythm *page() const { return editor()->page; }
    TRhythmPageLevel *level() const { return static_cast<TRhythmPageLevel *>(mFixture.drill->currentLevel()); }
    // Finds a widget by object name and type; null comes back if either does not match, so the
    // names must agree with those the page sets.
    template<class T>
    T *child(const char *name) const
    {
        return page()->findChild<T *>(QLatin1String(name));
    }
    // Makes the row of a time signature current and so brings its settings onto the page. It does
    // not change the row's tick.
    void selectTimeSig(int timeSig) const
    {
        auto *list = child<TCheckBoxList>("timesigs");
        list->setCurrentRow(list->rowOfValue(timeSig));
    }
    QStringList stored(int levelNum) const
    {
        return mFixture.rows(timeSql.arg(levelNum)) + mFixture.rows(noteSql.arg(levelNum));
    }

    TLevelPageFixture mFixture{QStringLiteral("dev_ln_rhythm_page")};
    // Set-up to apply to the page before a test sees it. It has to be assigned before openForm();
    // cleanup() empties it so that one test's options do not reach the next.
    std::function<void(TLevelEditorRhythm *)> mConfigure;
};

// Runs once before the first test, as the fonts do not depend on the database that init() sets up
// anew for each test.
void TstLevelEditorRhythm::initTestCase()
{
    notationFontsLoad();
}

void TstLevelEditorRhythm::init()
{
    QVERIFY(mFixture.openDatabase(levelRows));
    TTaskResult result;
    // Both loads read the database just opened, and both have to be done before a form shows a
    // level that refers to time signatures and fragments by number.
    QVERIFY2(TTimeSigData::readDB(result, mFixture.database), qPrintable(result.fullMessage()));
    QVERIFY2(TRhy_DBFragmentList::instance().loadRhythmData(result, mFixture.database), qPrintable(result.fullMessage()));
    usePage<TLevelEditorRhythm, TRhythmPageLevel>(
        levelEditTopic,
        [](TLevelEditorRhythm *page, const TRhythmPageLevel &level, int) { page->showRhythm(level.block); },
        [](TLevelEditorRhythm *page, TRhythmPageLevel &level) { page->scrapeRhythm(level.block); },
        [this](TLevelEditorRhythm *page) {
            // The hook is looked up when the page is configured, not when init() runs, so a test
            // can still set it. The check is needed since calling an empty std::function throws.
            if (mConfigure)
                mConfigure(page);
        });
}

void TstLevelEditorRhythm::cleanup()
{
    mFixture.close();
    // The answers are held statically, so one left over would otherwise meet a message box of the
    // next test.
    TScriptedAnswers::clear();
    mConfigure = nullptr;
    removePage(levelEditTopic);
}

void TstLevelEditorRhythm::hostedLevelIsShownAndStoredUnchanged()
{
    const QStringList before = stored(5);
    QVERIFY(mFixture.openForm(5));
    auto *timesigs = child<TCheckBoxList>("timesigs");
    QCOMPARE(timesigs->count(), int(TLevelRhythm().availableTimeSigs.size()));
    // The values come in the order of the list, 2/4 before 4/4, although the level's rows were
    // inserted the other way round.
    QCOMPARE(timesigs->checkedValues(), (QList<int>{ts24, ts44}));
    // The first ticked row in offer order: 2/4.
    QCOMPARE(timesigs->currentRow(), timesigs->rowOfValue(ts24));
    QVERIFY(child<QGroupBox>("box_master")->isEnabled());
    QVERIFY(child<TCheckBoxWrap>("anacrusis")->isChecked());
    // 60 belongs to 2/4; the 4/4 block starts at 80, so this tells which settings are on the page.
    QCOMPARE(child<QSpinBox>("tempo_min")->value(), 60);
    selectTimeSig(ts44);
    // After the switch the fields must hold the 4/4 values, with nothing left of 2/4, whose
    // maximum is 2 bars and which has an anacrusis.
    QCOMPARE(child<QSpinBox>("bars_max")->value(), 4);
    QVERIFY(!child<TCheckBoxWrap>("anacrusis")->isChecked());
    QVERIFY(mFixture.form->checkAndSave());
    QCOMPARE(stored(5), before);
}

void TstLevelEditorRhythm::unofferedDroppedAndValuesClamped()
{
    QVERIFY(mFixture.openForm(6));
    QCOMPARE(child<TCheckBoxList>("timesigs")->checkedValues(), QList<int>{ts34});
    // The fields limit what the level stored: tempo 12 rises to 20 and 10 bars fall to 8.
    QCOMPARE(child<QSpinBox>("tempo_min")->value(), 20);
    QCOMPARE(child<QSpinBox>("bars_min")->value(), 8);
    QVERIFY(mFixture.form->checkAndSave());
    // Saving makes the limits permanent, for minimum and maximum alike, and leaves no row for 5/2,
    // which the list could not show.
    QCOMPARE(mFixture.rows(timeSql.arg(6)), QStringList{QStringLiteral("%1|0|8|8|0|1|20|20|0|2").arg(ts34)});
    // Melodic play offers rests, so the crotchet rest stays.
    QCOMPARE(mFixture.rows(noteSql.arg(6)), (QStringList{QStringLiteral("%1|4|0|0").arg(ts34), QStringLiteral("%1|4|0|1").arg(ts34)}));
}

void TstLevelEditorRhythm::fixedNumberOfBars()
{
    // The page must know the fixed number before the level is shown, hence the hook and not a call
    // after openForm().
    mConfigure = [](TLevelEditorRhythm *page) { page->setFixedNumBars(3); };
    QVERIFY(mFixture.openForm(5));
    QVERIFY(!child<QSpinBox>("bars_min")->isEnabled());
    QVERIFY(!child<QSpinBox>("bars_max")->isEnabled());
    QCOMPARE(child<QSpinBox>("bars_min")->value(), 3);
    QCOMPARE(child<QSpinBox>("bars_max")->value(), 3);
    QVERIFY(mFixture.form->checkAndSave());
    // Both time signatures must have 3 bars, also 4/4, which was never current. Fields count from
    // 0, so for 2/4 the row "ts24|1|3|3|1|0|60|90|0|2" yields "3|3".
    for (const QString &row : mFixture.rows(timeSql.arg(5)))
        QCOMPARE(row.section(QLatin1Char('|'), 2, 3), QStringLiteral("3|3"));
}

void TstLevelEditorRhythm::untickedTimeSigKeepsItsSettings()
{
    QVERIFY(mFixture.openForm(5));
    auto *timesigs = child<TCheckBoxList>("timesigs");
    selectTimeSig(ts44);
    // Changed from the stored 100 so that the value can be recognised when it comes back.
    child<QSpinBox>("tempo_max")->setValue(150);
    const int row = timesigs->rowOfValue(ts44);
    // Unticking the current row disables the settings but must not throw them away.
    timesigs->item(row)->setCheckState(Qt::Unchecked);
    QVERIFY(!child<QGroupBox>("box_master")->isEnabled());
    selectTimeSig(ts24);
    // Saves into the level's block, which is what the next checks read; the database is not
    // consulted in this test.
    editor()->saveLevel();
    QCOMPARE(level()->block.timeSigs.size(), 1);
    QCOMPARE(level()->block.timeSigs.at(0)->timeSig, int(ts24));
    timesigs->item(row)->setCheckState(Qt::Checked);
    selectTimeSig(ts44);
    // The edit survives both the switch to 2/4 and a save that left 4/4 out: the page keeps
    // settings for unticked rows as well.
    QCOMPARE(child<QSpinBox>("tempo_max")->value(), 150);
    // Written in offer order, whatever order the level had.
    editor()->saveLevel();
    QCOMPARE(level()->block.timeSigs.size(), 2);
    QCOMPARE(level()->block.timeSigs.at(0)->timeSig, int(ts24));
    QCOMPARE(level()->block.timeSigs.at(1)->tempoMax, 150);
}

void TstLevelEditorRhythm::onePlayModeStays_data()
{
    // The object name of the box that the test unticks while it is the only play mode left.
    QTest::addColumn<QString>("box");

    QTest::newRow("percussive off") << "play_percussive";
    QTest::newRow("melodic off") << "play_melodic";
}

void TstLevelEditorRhythm::onePlayModeStays()
{
    QFETCH(QString, box);

    QVERIFY(mFixture.openForm(5));
    auto *percussive = child<TCheckBoxWrap>("play_percussive");
    auto *melodic = child<TCheckBoxWrap>("play_melodic");
    QVERIFY(percussive->isChecked() && !melodic->isChecked());
    // Level 5 starts with percussive play alone. For the melodic case the two are swapped first,
    // so that in both cases the box about to be unticked is the last one on.
    if (box == QLatin1String("play_melodic")) {
        melodic->setChecked(true);
        percussive->setChecked(false);
    }
    auto *clicked = child<TCheckBoxWrap>(qPrintable(box));
    clicked->setChecked(false);
    // setChecked() does not send clicked() on a Qt button, so the signal is emitted by hand to
    // stand for the user's click.
    emit clicked->clicked();
    // The answer is the same for both rows: unticked percussive comes straight back, and unticked
    // melodic hands over to percussive.
    QVERIFY(percussive->isChecked());
}

void TstLevelEditorRhythm::restsFollowMelodicPlay()
{
    QVERIFY(mFixture.openForm(6));
    auto *melodic = child<TCheckBoxWrap>("play_melodic");
    QVERIFY(melodic->isChecked());
    // Melodic is the only mode in level 6, so unticking it must bring in percussive play, and with
    // that the rests go.
    melodic->setChecked(false);
    emit melodic->clicked();
    // Percussive play takes over and the crotchet rest is no longer offered.
    QVERIFY(child<TCheckBoxWrap>("play_percussive")->isChecked());
    QVERIFY(mFixture.form->checkAndSave());
    // Only the crotchet itself is left; its rest, stored with the level, is no longer written.
    QCOMPARE(mFixture.rows(noteSql.arg(6)), QStringList{QStringLiteral("%1|4|0|0").arg(ts34)});
}

void TstLevelEditorRhythm::hiddenOptionsStoreTheirDefaults()
{
    // Syncopation stays visible on purpose, so that the options group still has something to show
    // when the form opens.
    mConfigure = [](TLevelEditorRhythm *page) {
        page->setShowAnacrusis(false);
        page->setShowAccuracy(false);
    };
    QVERIFY(mFixture.openForm(5));
    QVERIFY(!page()->showAnacrusis());
    QVERIFY(page()->showSyncopation());
    // isHidden() tells whether the group itself was hidden, whatever the state of the window
    // around it.
    QVERIFY(!child<QGroupBox>("box_options")->isHidden());
    // The 2/4 block was stored with an anacrusis, but a hidden option is shown at its default, and
    // the save below writes that default.
    QVERIFY(!child<TCheckBoxWrap>("anacrusis")->isChecked());
    editor()->saveLevel();
    // 2/4 was shown: no anacrusis and the hidden selector's accuracy, 0.
    const TLevelRhythmTimeSig *shown = level()->block.timeSigs.at(0);
    QCOMPARE(shown->timeSig, int(ts24));
    QVERIFY(!shown->anacrusis);
    QCOMPARE(shown->accuracy, 0);
    // With the remaining option hidden too, the whole group must disappear.
    page()->setShowSyncopation(false);
    QVERIFY(child<QGroupBox>("box_options")->isHidden());
}

void TstLevelEditorRhythm::fragmentChoiceWithoutCandidatesWarns()
{
    // Level 7 without its minim: no value ticked, so no fragment fits.
    QVERIFY(TPackagedTestDatabase::run(mFixture.database, QStringLiteral("DELETE FROM L_RHYTHM_NOTE WHERE LEVEL_DEF_NUM = 7")));
    QVERIFY(mFixture.openForm(7));
    // Must exist before the click, since the message box appears while the click is being handled.
    TRecordedBoxes boxes;
    QVERIFY(child<QPushButton>("choose_fragments")->isEnabled());
    QTest::mouseClick(child<QPushButton>("choose_fragments"), Qt::LeftButton);
    QCOMPARE(boxes.boxes.size(), 1);
    QCOMPARE(boxes.boxes.at(0).text, QStringLiteral("There are no matching fragments for these options."));
    editor()->saveLevel();
    // A choice that could not be opened must leave the stored fragments as they were.
    QCOMPARE(level()->block.timeSigs.at(0)->fragments, QList<int>{9});
}

void TstLevelEditorRhythm::unusedFragmentsStayInTheBlock()
{
    QVERIFY(mFixture.openForm(7));
    QCOMPARE(child<QLabel>("numFragments")->text(), QStringLiteral("1 fragment selected."));
    // isVisibleTo() asks whether the label would show if the page did, so the check does not
    // depend on the window being on screen.
    QVERIFY(child<QLabel>("numFragments")->isVisibleTo(page()));
    QVERIFY(child<QPushButton>("choose_fragments")->isEnabled());
    // click() acts as the user does: it toggles the box and sends clicked().
    child<QCheckBox>("use_specific_fragments")->click();
    QVERIFY(!child<QPushButton>("choose_fragments")->isEnabled());
    QVERIFY(!child<QLabel>("numFragments")->isVisibleTo(page()));
    editor()->saveLevel();
    // Only the flag changes. Fragment 9 stays in the list, so ticking the box again need not mean
    // choosing anew.
    QVERIFY(!level()->block.timeSigs.at(0)->useSpecificFragments);
    QCOMPARE(level()->block.timeSigs.at(0)->fragments, QList<int>{9});
}

// The minim alone cannot fill 3/4: the dialog keeps the teacher until the crotchet (the
// minim's companion, so offered too) joins it, and only then does the block take the choice.
void TstLevelEditorRhythm::fragmentChoiceGoesBackToTheBlock()
{
    QVERIFY(mFixture.openForm(7));
    // Answers the warning expected at the first attempt to close; its text is part of the entry,
    // and queueProblems() is checked once the dialog is done.
    TScriptedAnswers::enqueue({QStringLiteral("warning"), QMessageBox::Ok, std::nullopt,
                               QStringLiteral("Cannot generate a rhythm with these selections!")});
    int closes = 0;
    QTimer hand;
    // The click further down does not return until the dialog closes, so this timer plays the
    // teacher from within the dialog's event loop. First pass: it asks for a close, which is
    // refused as the minim alone leaves a beat of 3/4 empty. Second pass: it ticks the crotchet's
    // fragment and asks again, and closes reaches 2.
    connect(&hand, &QTimer::timeout, [&] {
        for (QWidget *window : QApplication::topLevelWidgets()) {
            auto *dialog = qobject_cast<TLevelEditRhythmFragments *>(window);
            // Skips other windows and a dialog whose close is already queued, so that a timer
            // firing in between does not count one attempt twice.
            if (!dialog || !dialog->isVisible() || dialog->property("closing").toBool())
                continue;
            if (closes == 1) {
                auto *fragments = dialog->findChild<QTableWidget *>(QStringLiteral("fragments"));
                for (int row = 0; row < fragments->rowCount(); ++row) {
                    // A fragment's number is kept as user data in the first column, so the row is
                    // found by number and not by position.
                    if (fragments->item(row, 0)->data(Qt::UserRole).toInt() == 1)
                        fragments->item(row, 0)->setCheckState(Qt::Checked);
                }
            }
            ++closes;
            dialog->setProperty("closing", true);
            // Queued, so that the dialog closes after the timer's slot has returned. The mark is
            // cleared before close(), since a refused close must leave the dialog open to the next
            // attempt.
            QMetaObject::invokeMethod(
                dialog,
                [dialog] {
                    dialog->setProperty("closing", false);
                    dialog->close();
                },
                Qt::QueuedConnection);
        }
    });
    hand.start(0);
    QTest::mouseClick(child<QPushButton>("choose_fragments"), Qt::LeftButton);
    hand.stop();
    QCOMPARE(closes, 2);
    QVERIFY2(TScriptedAnswers::queueProblems().isEmpty(), qPrintable(TScriptedAnswers::queueProblems()));
    QCOMPARE(child<QLabel>("numFragments")->text(), QStringLiteral("2 fragments selected."));
    editor()->saveLevel();
    QList<int> chosen = level()->block.timeSigs.at(0)->fragments;
    // The test asks which fragments were chosen, not in what order the block holds them.
    std::sort(chosen.begin(), chosen.end());
    QCOMPARE(chosen, (QList<int>{1, 9}));
}

void TstLevelEditorRhythm::optionsDisabledByTheHost()
{
    QVERIFY(mFixture.openForm(5));
    page()->setOptionsEnabled(false);
    QVERIFY(!child<QGroupBox>("box_master")->isEnabled());
    // 4/4 is ticked and would normally enable its settings; the host's switch has to win over the
    // change of row.
    selectTimeSig(ts44);
    QVERIFY(!child<QGroupBox>("box_master")->isEnabled());
    page()->setOptionsEnabled(true);
    // Once the host allows options again, the current row's tick decides, and 4/4 is ticked.
    QVERIFY(child<QGroupBox>("box_master")->isEnabled());
}

QTEST_MAIN(TstLevelEditorRhythm)
#include "tst_level_editor_rhythm.moc"
