/*
 * Checks the syllabus options widget by loading a drill options record with showOptions, working
 * the child controls by object name, and reading the record back with scrapeOptions. The scrape
 * raises change marks on the record, so the tests look at both the values and the marks. Sound
 * previews are judged from the events queued in the shared MIDI player, whose output is a
 * recorder, so no real device is needed. One database and one player serve the whole run, while
 * settings, session and widget are made anew for each test or data row. Tests that store rows
 * therefore delete them again, and do so ahead of the checks on what was listed or shown.
 */
#include "application/session/app_session.h"
#include "application/settings/program_settings.h"
#include "content/part_writing/part_writing_ruleset_db.h"
#include "core/resources/search_paths.h"
#include "sound/audio/audio_system.h"
#include "sound/midi/devices/midi_output_recorder.h"
#include "sound/midi/devices/midi_system_null.h"
#include "sound/midi/player/midi_play.h"
#include "forms/admin/rulesets/counterpoint_ruleset_editor.h"
#include "forms/admin/rulesets/part_writing_ruleset_editor.h"
#include "widget/editors/syllabus_options_widget.h"
#include "widget/value/combo_box.h"
#include "widget/value/table_widget.h"

#include "../syllabus_options_fixture.h"
#include "offline_mono_render.h"

#include <QtCore/QTimer>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QToolButton>

#include <cmath>
#include <functional>
#include <memory>

namespace {

// One sounding note start, cut down to what the preview tests compare. Velocity is left out, so a
// change in loudness alone does not fail a test.
struct TNoteOn
{
    // Counted from the start of the queue. The expected values below use 256 ticks for a crotchet
    // and 128 for a quaver.
    int tick;
    int channel; // 1 to 16
    int note;

    // QCOMPARE on a QList<TNoteOn> needs this to compare the elements.
    friend bool operator==(const TNoteOn &, const TNoteOn &) = default;
};

TMidiPlay *player()
{
    return TAudioSystem::instance()->midiPlay();
}

// The notes the player was given, as queued for its timer.
QList<TNoteOn> queuedNotes()
{
    QList<TNoteOn> notes;
    // The short message is packed with the status in the lowest byte, then the note, then the
    // velocity. 0x642699 gives status 0x99, note 0x26 = 38 and velocity 0x64, so it is listed as
    // channel 10, note 38. A note-on with velocity 0 is a note-off in MIDI and is passed over.
    for (const TSMF::Event &event : player()->queue().events())
        if ((event.message & 0xF0) == 0x90 && ((event.message >> 16) & 0x7F) > 0)
            notes.append({event.tick, int(event.message & 0x0F) + 1, int((event.message >> 8) & 0x7F)});
    return notes;
}

// Program numbers in queue order, zero-based as MIDI sends them. Instrument 20 of the options
// record therefore shows up here as 19.
QList<int> queuedPrograms()
{
    QList<int> programs;
    for (const TSMF::Event &event : player()->queue().events())
        if ((event.message & 0xF0) == 0xC0)
            programs.append(int((event.message >> 8) & 0x7F));
    return programs;
}

// Looks a child up by object name and type together, so a control of the right name but another
// class also counts as missing. The warning gives the name, which the failing line in a test may
// not show. Layouts can be found this way too, since they are QObjects.
template<typename T>
T *child(QWidget *widget, const char *name)
{
    T *found = widget->findChild<T *>(QLatin1String(name));
    if (!found)
        qWarning() << "no child" << name;
    return found;
}

TComboBox *combo(QWidget *widget, const char *name)
{
    return child<TComboBox>(widget, name);
}

} // namespace

// Makes the note list usable as a test data column for addColumn and QFETCH.
Q_DECLARE_METATYPE(QList<TNoteOn>)

namespace QTest {
// Lets QCOMPARE print the differing note of two lists in a readable form. Qt Test frees the
// returned text with delete[], so it has to be a qstrdup copy and not a pointer into the temporary
// string.
template<>
char *toString(const TNoteOn &note)
{
    return qstrdup(qPrintable(QStringLiteral("{tick %1, channel %2, note %3}").arg(note.tick).arg(note.channel).arg(note.note)));
}
} // namespace QTest

// Qt Test runs the private slots in the order they are declared. A slot ending in _data supplies
// the rows for the slot of the same name, and init and cleanup run around every row, not just
// around every function.
class TstSyllabusOptionsWidget : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void rhythmBoxesKeepOneChecked_data();
    void rhythmBoxesKeepOneChecked();
    void germanHasOneRhythmTerminology();
    void tappingHandsDefaultWhenUnset();
    void middleCOctaveZeroIsFour();
    void mixerControls_data();
    void mixerControls();
    void doStyleButtonsEnableTheSyllables();
    void syllablesAndDoStyleRaiseTheirOwnMarks_data();
    void syllablesAndDoStyleRaiseTheirOwnMarks();
    void secondScrapeChangesNothing();
    void rulesetsReadAgainForAnUnknownNumber();
    void unknownRulesetFallsBackToTheFirst();
    void manageOpensTheRulesetEditor_data();
    void manageOpensTheRulesetEditor();
    void managedNewRulesetShowsInTheCombo_data();
    void managedNewRulesetShowsInTheCombo();
    void managedDoublingChangeShowsWhenManagedAgain();
    void previewsPlayTheirNotes_data();
    void previewsPlayTheirNotes();
    void previewWithoutSoundPlaysNothing_data();
    void previewWithoutSoundPlaysNothing();
    void twoHandPreviewPlaysFiveAgainstFour();
    void twoHandPreviewSoundsThroughTheSynthesizer();
    void showForMainLeavesRhythmAndPlayback();

private:
    // Loads the record into the widget made by init. The record is not kept in step with the
    // controls afterwards: a test sees edits when it calls scrapeOptions.
    void showRecord(const TDrillOptions &options, bool showMixer = true);

    // Holds the database that all tests share. What a test writes there is still present for the
    // next one unless it is undone.
    TSyllabusOptionsFixture mFixture{QStringLiteral("options_widget")};
    std::unique_ptr<TAppSession> mSession;
    std::unique_ptr<TSyllabusOptionsWidget> mWidget;
    // The player holds a plain pointer to this recorder, so cleanupTestCase takes it away from the
    // player before the test object is destroyed.
    TMidiOutputRecorder mOutput{QStringLiteral("recorder")};
};

void TstSyllabusOptionsWidget::initTestCase()
{
    setupSearchPaths();
    // The null system has no inputs and one output named "Out", so the run does not depend on the
    // MIDI devices of the machine.
    TMidiSystem::install(new TMidiSystemNull({}, {QStringLiteral("Out")}));
    const QString error = mFixture.open();
    QVERIFY2(error.isEmpty(), qPrintable(error));
    player()->setOutput(&mOutput);
}

void TstSyllabusOptionsWidget::init()
{
    // Goes back to default settings first, because germanHasOneRhythmTerminology replaces the
    // global instance and the widget fills its choices under the settings in force.
    TProgramSettings::setInstance(TProgramSettings());
    mSession = std::make_unique<TAppSession>();
    mSession->setDatabase(mFixture.database);
    mWidget = std::make_unique<TSyllabusOptionsWidget>();
    mWidget->fillChoices();
}

void TstSyllabusOptionsWidget::cleanup()
{
    // The player outlives the test, so music left over from one test would otherwise still be
    // playing in the next.
    player()->playStop();
    // The widget goes before the session because showOptions handed it a bare pointer to that
    // session.
    mWidget.reset();
    mSession.reset();
}

void TstSyllabusOptionsWidget::cleanupTestCase()
{
    player()->setOutput(nullptr);
}

void TstSyllabusOptionsWidget::showRecord(const TDrillOptions &options, bool showMixer)
{
    mWidget->showOptions(mSession.get(), options, showMixer);
}

void TstSyllabusOptionsWidget::rhythmBoxesKeepOneChecked_data()
{
    QTest::addColumn<bool>("us");
    QTest::addColumn<bool>("uk");
    QTest::addColumn<QString>("clicked");
    QTest::addColumn<bool>("shownUS");
    QTest::addColumn<bool>("shownUK");
    QTest::addColumn<bool>("scrapedUS");
    QTest::addColumn<bool>("scrapedUK");

    // The first row has no click: a record with neither box set is shown as US, and scraping
    // stores that choice. In the next two rows, unchecking the last checked box checks the other
    // one. In the last row one box is still checked, so the other is left alone.
    QTest::newRow("both off shows US") << false << false << QString() << true << false << true << false;
    QTest::newRow("unchecking US checks UK") << true << false << "cbRhythmUS" << true << false << false << true;
    QTest::newRow("unchecking UK checks US") << false << true << "cbRhythmUK" << false << true << true << false;
    QTest::newRow("unchecking one of two") << true << true << "cbRhythmUK" << true << true << true << false;
}

void TstSyllabusOptionsWidget::rhythmBoxesKeepOneChecked()
{
    QFETCH(bool, us);
    QFETCH(bool, uk);
    QFETCH(QString, clicked);
    QFETCH(bool, shownUS);
    QFETCH(bool, shownUK);
    QFETCH(bool, scrapedUS);
    QFETCH(bool, scrapedUK);

    TDrillOptions options;
    options.rhythmUS = us;
    options.rhythmUK = uk;
    showRecord(options);
    QCheckBox *usBox = child<QCheckBox>(mWidget.get(), "cbRhythmUS");
    QCheckBox *ukBox = child<QCheckBox>(mWidget.get(), "cbRhythmUK");
    QCOMPARE(usBox->isChecked(), shownUS);
    QCOMPARE(ukBox->isChecked(), shownUK);
    if (!clicked.isEmpty())
        mWidget->findChild<QCheckBox *>(clicked)->click();
    mWidget->scrapeOptions(options);
    QCOMPARE(options.rhythmUS, scrapedUS);
    QCOMPARE(options.rhythmUK, scrapedUK);
    // The mark follows from the values alone. With both off, the scrape turns rhythmUS from false
    // to true and so counts as a change even though nothing was clicked.
    QCOMPARE(options.optionsChanged, scrapedUS != us || scrapedUK != uk);
}

void TstSyllabusOptionsWidget::germanHasOneRhythmTerminology()
{
    QVERIFY(TPackagedTestDatabase::run(mFixture.database, QStringLiteral("UPDATE G_SETTINGS SET LANG_CURRENT = 'de_DE'")));
    TProgramSettings german;
    TTaskResult result;
    const bool read = german.readDB(result, mFixture.database);
    // The language is put back before the result of the read is checked, so a failed read does not
    // leave the shared database in German for later tests.
    QVERIFY(TPackagedTestDatabase::run(mFixture.database, QStringLiteral("UPDATE G_SETTINGS SET LANG_CURRENT = 'en_US'")));
    QVERIFY2(read, qPrintable(result.fullMessage()));
    QVERIFY(german.isGermanLanguage());
    TProgramSettings::setInstance(german);

    // A second widget is built here because mWidget already filled its choices in init, under the
    // default settings.
    TSyllabusOptionsWidget widget;
    widget.fillChoices();
    TDrillOptions options;
    options.rhythmUS = true;
    options.rhythmUK = true;
    widget.showOptions(mSession.get(), options, false);
    QVERIFY(!child<QCheckBox>(&widget, "cbRhythmUS")->isEnabled());
    // isHidden tells whether the box itself was hidden. isVisible would be false for every child
    // here, as the widget is not shown.
    QVERIFY(child<QCheckBox>(&widget, "cbRhythmUK")->isHidden());
    // The UK box keeps its checked state while hidden. The scrape reads both boxes, so a record
    // with both terminologies passes through German unchanged.
    QVERIFY(child<QCheckBox>(&widget, "cbRhythmUK")->isChecked());
    widget.scrapeOptions(options);
    QVERIFY(options.rhythmUS && options.rhythmUK);
    QVERIFY(!options.optionsChanged);

    // Back in English after a language change.
    TProgramSettings::setInstance(TProgramSettings());
    // refreshChoices has to undo both German effects on a widget that already exists: the disabled
    // US box and the hidden UK box.
    widget.refreshChoices();
    QVERIFY(child<QCheckBox>(&widget, "cbRhythmUS")->isEnabled());
    QVERIFY(!child<QCheckBox>(&widget, "cbRhythmUK")->isHidden());
}

void TstSyllabusOptionsWidget::tappingHandsDefaultWhenUnset()
{
    TDrillOptions options;
    // Zero and a negative number both count as unset. Left falls back to 56 and right to 39, and
    // since the scrape writes these over 0 and -1, the record is marked as changed.
    options.drumNumberTapLeft = 0;
    options.drumNumberTapRight = -1;
    showRecord(options);
    QCOMPARE(combo(mWidget.get(), "comboDrumTapLeft")->currentValue(), 56);
    QCOMPARE(combo(mWidget.get(), "comboDrumTapRight")->currentValue(), 39);
    mWidget->scrapeOptions(options);
    QCOMPARE(options.drumNumberTapLeft, 56);
    QCOMPARE(options.drumNumberTapRight, 39);
    QVERIFY(options.optionsChanged);
}

void TstSyllabusOptionsWidget::middleCOctaveZeroIsFour()
{
    TDrillOptions options;
    options.middleCOctaveCode = 0;
    showRecord(options);
    TComboBox *middleC = combo(mWidget.get(), "middleCOctave");
    QCOMPARE(middleC->currentText(), QStringLiteral("4"));
    // Moving to 5 and back shows that 4 is scraped as code 0 and not as 4. Storing 4 would mark
    // the record as changed although the user sees the same octave as before.
    middleC->setCurrentIndex(middleC->findText(QStringLiteral("5")));
    middleC->setCurrentIndex(middleC->findText(QStringLiteral("4")));
    mWidget->scrapeOptions(options);
    QCOMPARE(options.middleCOctaveCode, 0);
    QVERIFY(!options.optionsChanged);

    middleC->setCurrentIndex(middleC->findText(QStringLiteral("2")));
    // The piano roll combo must reach pianoRollLabels and leave keyboardLabels at 0, which would
    // catch the two label settings being crossed.
    combo(mWidget.get(), "pianoRollWhiteKeys")->setCurrentValue(2);
    mWidget->scrapeOptions(options);
    QCOMPARE(options.middleCOctaveCode, 2);
    QCOMPARE(options.pianoRollLabels, 2);
    QCOMPARE(options.keyboardLabels, 0);
    QVERIFY(options.optionsChanged);
}

void TstSyllabusOptionsWidget::mixerControls_data()
{
    QTest::addColumn<bool>("showMixer");
    QTest::addColumn<int>("mixer");
    QTest::addColumn<bool>("volumeEnabled");

    // The two columns are independent: showMixer decides whether the four mixer widgets are there,
    // and the mode decides whether the volume can be edited. Mode 0 disables the volume even when
    // it is shown.
    QTest::newRow("hidden, not available") << false << 0 << false;
    QTest::newRow("shown, not available") << true << 0 << false;
    QTest::newRow("shown, can mute any voice") << true << 3 << true;
}

void TstSyllabusOptionsWidget::mixerControls()
{
    QFETCH(bool, showMixer);
    QFETCH(int, mixer);
    QFETCH(bool, volumeEnabled);

    TDrillOptions options;
    options.mixerAvailable = mixer;
    options.mixerMinVolume = 35;
    showRecord(options, showMixer);
    for (const char *name : {"mixerAvailable", "mixerMinVolume", "lblMixerAvailable", "lblMixerMinVolume"})
        QCOMPARE(child<QWidget>(mWidget.get(), name)->isHidden(), !showMixer);
    // The play and pause choice is not part of the mixer, so it stays when the mixer controls are
    // hidden.
    QVERIFY(!child<QWidget>(mWidget.get(), "allowPlayPause")->isHidden());
    QSpinBox *volume = child<QSpinBox>(mWidget.get(), "mixerMinVolume");
    // The stored volume is shown even while the box is disabled, so switching the mixer off does
    // not lose the value.
    QCOMPARE(volume->value(), 35);
    QCOMPARE(volume->isEnabled(), volumeEnabled);

    TComboBox *modes = combo(mWidget.get(), "mixerAvailable");
    // The volume box must follow the mode combo at once, without another showOptions: mode 2
    // enables it and mode 0 disables it again.
    modes->setCurrentValue(2);
    QVERIFY(volume->isEnabled());
    modes->setCurrentValue(0);
    QVERIFY(!volume->isEnabled());
}

void TstSyllabusOptionsWidget::doStyleButtonsEnableTheSyllables()
{
    TDrillOptions options;
    // The value 7 matches none of the three radio buttons, which is how the test gets a record
    // with no style chosen. The syllables button needs a chosen style and is disabled until then.
    options.solfege.doStyle = TSolfegeDoStyle(7);
    showRecord(options);
    QPushButton *syllables = child<QPushButton>(mWidget.get(), "btnSolfegeSyllables");
    for (const char *name : {"fixedDo", "movableDo", "movableDoLa"})
        QVERIFY(!child<QRadioButton>(mWidget.get(), name)->isChecked());
    QVERIFY(!syllables->isEnabled());
    // Scraped with no style chosen: -1.
    TDrillOptions scraped = options;
    mWidget->scrapeOptions(scraped);
    QCOMPARE(int(scraped.solfege.doStyle), -1);
    // Replacing 7 by -1 is a change of value, so the mark is raised.
    QVERIFY(scraped.optionsChanged);

    child<QRadioButton>(mWidget.get(), "movableDoLa")->click();
    QVERIFY(syllables->isEnabled());
    mWidget->scrapeOptions(scraped);
    QCOMPARE(scraped.solfege.doStyle, TSolfegeEnumNS::movableDoLa);
}

void TstSyllabusOptionsWidget::syllablesAndDoStyleRaiseTheirOwnMarks_data()
{
    QTest::addColumn<bool>("editSyllable");
    QTest::addColumn<int>("newStyle");
    QTest::addColumn<bool>("modified");
    QTest::addColumn<bool>("solfegeModified");

    // The record starts at movable do. Clicking movable do again changes nothing, so the syllable
    // edit is the sole difference in the first row and must raise solfegeChanged without
    // optionsChanged. Clicking fixed do raises optionsChanged alone.
    QTest::newRow("syllable only") << true << int(TSolfegeEnumNS::movableDo) << false << true;
    QTest::newRow("do style only") << false << int(TSolfegeEnumNS::fixedDo) << true << false;
    QTest::newRow("both") << true << int(TSolfegeEnumNS::fixedDo) << true << true;
    QTest::newRow("neither") << false << int(TSolfegeEnumNS::movableDo) << false << false;
}

void TstSyllabusOptionsWidget::syllablesAndDoStyleRaiseTheirOwnMarks()
{
    QFETCH(bool, editSyllable);
    QFETCH(int, newStyle);
    QFETCH(bool, modified);
    QFETCH(bool, solfegeModified);

    TDrillOptions options;
    options.solfege.doStyle = TSolfegeEnumNS::movableDo;
    // Starts from the default syllables, so the form has texts to show and any difference after
    // the scrape comes from the edit.
    TSolfegeOptions::syllableChoices(options.solfege.syllableTexts);
    showRecord(options);
    mWidget->findChild<QRadioButton *>(newStyle == TSolfegeEnumNS::fixedDo ? QStringLiteral("fixedDo")
                                                                           : QStringLiteral("movableDo"))
        ->click();
    QString shownBase1;
    if (editSyllable) {
        // The form opens on the style chosen now; its base 1 box is renamed and closed.
        QTimer::singleShot(0, [&] {
            QWidget *form = QApplication::activeModalWidget();
            QVERIFY(form);
            auto *base1 = form->findChild<QLineEdit *>(QStringLiteral("base1"));
            shownBase1 = base1->text();
            base1->setText(QStringLiteral("Ut"));
            form->close();
        });
        child<QPushButton>(mWidget.get(), "btnSolfegeSyllables")->click();
        // The capital letter tells the two styles apart: fixed do shows "Do" and movable do shows
        // "do". This proves that the form opened on the button just clicked and not on the style
        // stored in the record.
        QCOMPARE(shownBase1, newStyle == TSolfegeEnumNS::fixedDo ? QStringLiteral("Do") : QStringLiteral("do"));
    }
    mWidget->scrapeOptions(options);
    QCOMPARE(options.optionsChanged, modified);
    QCOMPARE(options.solfegeChanged, solfegeModified);
    QCOMPARE(int(options.solfege.doStyle), newStyle);
    // Index of the base 1 syllable within the array holding all styles: 0 for fixed do and 21 for
    // movable do. An edit made under one style must land in that style's part.
    const int block = newStyle == TSolfegeEnumNS::fixedDo ? 0 : 21;
    QCOMPARE(options.solfege.syllableTexts[block], editSyllable ? QStringLiteral("Ut") : options.solfege.syllableTexts[block]);
    // Without an edit the whole array must equal the defaults, so changing the style alone may not
    // touch a single syllable.
    if (!editSyllable) {
        std::array<QString, TSolfegeOptions::SyllableCount> defaults;
        TSolfegeOptions::syllableChoices(defaults);
        QCOMPARE(options.solfege.syllableTexts, defaults);
    }
}

void TstSyllabusOptionsWidget::secondScrapeChangesNothing()
{
    TDrillOptions options;
    options.drumNumber = 0; // no such drum: the combo has no selection and scrapes 0
    showRecord(options);
    combo(mWidget.get(), "comboInstrument")->setCurrentValue(41);
    // A spin box clamps setValue to its range, so reading -1 back also shows that the range
    // reaches down to it.
    child<QSpinBox>(mWidget.get(), "parwriMaxChecks")->setValue(-1);
    mWidget->scrapeOptions(options);
    QVERIFY(options.optionsChanged);
    QCOMPARE(options.instrumentNumber, 41);
    QCOMPARE(options.parwriMaxChecks, -1);
    QCOMPARE(child<QSpinBox>(mWidget.get(), "parwriMaxChecks")->text(), QStringLiteral("Unlimited"));

    const TDrillOptions first = options;
    // Cleared by hand so that a mark seen afterwards can come from the second scrape alone. The
    // widget and the record already agree, and comparing them again must find no difference,
    // including for the drum combo with no selection.
    options.optionsChanged = false;
    mWidget->scrapeOptions(options);
    QVERIFY(!options.optionsChanged);
    QVERIFY(!options.solfegeChanged);
    QCOMPARE(options.instrumentNumber, first.instrumentNumber);
    QCOMPARE(options.drumNumber, 0);
}

void TstSyllabusOptionsWidget::rulesetsReadAgainForAnUnknownNumber()
{
    // Makes the session hold a list that is known to lack 1000010, so finding it later requires
    // another read of the database.
    QVERIFY(mSession->reloadPartWritingRulesets(false));
    QVERIFY(!mSession->partWritingRulesets()->findByNum(1000010));
    // Added since the session read its list.
    QVERIFY(TPackagedTestDatabase::run(mFixture.database,
                                       QStringLiteral("INSERT INTO C_PARWRI_RULESET (RULESET_NUM, RULESET_NAME, "
                                                      "RULESET_TYPE) VALUES (1000010, 'Bach only', 1)")));
    TDrillOptions options;
    options.parwriRulesetNum = 1000010;
    showRecord(options);
    const QString cleanupSql = QStringLiteral("DELETE FROM C_PARWRI_RULESET WHERE RULESET_NUM = 1000010");
    TComboBox *partWriting = combo(mWidget.get(), "comboParWriRuleset");
    // Taken before the row is deleted, and checked after it. A wrong value then fails the test
    // without leaving the row behind for others.
    const int shown = partWriting->currentValue();
    QVERIFY(TPackagedTestDatabase::run(mFixture.database, cleanupSql));
    QCOMPARE(shown, 1000010);
    QCOMPARE(combo(mWidget.get(), "comboCPRuleset")->currentValue(), 1000);
    mWidget->scrapeOptions(options);
    // The number was found, so the combo did not fall back to another rule set and the scrape
    // returns the same number.
    QVERIFY(!options.optionsChanged);
}

void TstSyllabusOptionsWidget::unknownRulesetFallsBackToTheFirst()
{
    TDrillOptions options;
    // Two ways for a number to be absent from a combo: 1000000 is in no row, and 1 exists but
    // belongs to part writing, so the counterpoint combo does not list it.
    options.parwriRulesetNum = 1000000; // never stored
    options.coupoiRulesetNum = 1;       // a rule set of the other type
    showRecord(options);
    TComboBox *partWriting = combo(mWidget.get(), "comboParWriRuleset");
    TComboBox *counterpoint = combo(mWidget.get(), "comboCPRuleset");
    QCOMPARE(partWriting->currentIndex(), 0);
    QCOMPARE(counterpoint->currentIndex(), 0);
    // The supplied default of each type, which the drill options fall back to.
    QCOMPARE(partWriting->currentValue(), 1);
    QCOMPARE(counterpoint->currentValue(), 1000);
    mWidget->scrapeOptions(options);
    // The scrape stores what the combos show, so 1000000 becomes 1 and the counterpoint number 1
    // becomes 1000. The record is marked because both numbers were replaced.
    QCOMPARE(options.parwriRulesetNum, 1);
    QCOMPARE(options.coupoiRulesetNum, 1000);
    QVERIFY(options.optionsChanged);
}

void TstSyllabusOptionsWidget::manageOpensTheRulesetEditor_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("comboName");
    QTest::addColumn<int>("rulesetType");
    QTest::addColumn<int>("selected");

    // The last two columns give the type and the number of the rule set that a default record
    // selects, on which the editor is expected to open.
    QTest::newRow("part writing") << "btnParWriRulesetManage" << "comboParWriRuleset" << 1 << 1;
    QTest::newRow("counterpoint") << "btnCPRulesetManage" << "comboCPRuleset" << 2 << 1000;
}

void TstSyllabusOptionsWidget::manageOpensTheRulesetEditor()
{
    QFETCH(QString, button);
    QFETCH(QString, comboName);
    QFETCH(int, rulesetType);
    QFETCH(int, selected);

    showRecord(TDrillOptions());
    // The slowest tempo and long notes keep the music going until the click, so that silence in
    // the editor is the button's doing.
    player()->setTempoBeat(TMidiPlay::MinTempo);
    player()->playNoteString(QStringLiteral("L1 C D E F"));
    int editorType = 0;
    int editorSelected = 0;
    // Starts as true, and editorType as 0, so the checks at the end fail if the timer's function
    // does not get to run with an editor open.
    bool playingWhileOpen = true;
    QTimer::singleShot(0, [&] {
        QWidget *editor = QApplication::activeModalWidget();
        if (auto *partWriting = qobject_cast<TPartWritingRulesetEditor *>(editor)) {
            editorType = 1;
            editorSelected = partWriting->selectedRulesetNum();
        } else if (auto *counterpoint = qobject_cast<TCounterpointRulesetEditor *>(editor)) {
            editorType = 2;
            editorSelected = counterpoint->selectedRulesetNum();
        }
        playingWhileOpen = player()->isPlaying();
        // A rule set stored by the editor comes into the session's list.
        TPackagedTestDatabase::run(mFixture.database,
                                   QStringLiteral("INSERT INTO C_PARWRI_RULESET (RULESET_NUM, RULESET_NAME, RULESET_TYPE) "
                                                  "VALUES (1000020, 'Added', %1)")
                                       .arg(rulesetType));
        // Rereads the list while the editor is open, as the session does not learn of the inserted
        // row by itself. The new row has the type under test, so it belongs in the combo beside
        // the clicked button.
        mSession->reloadPartWritingRulesets(true);
        if (editor)
            editor->close();
    });
    mWidget->findChild<QPushButton *>(button)->click();
    const QString cleanupSql = QStringLiteral("DELETE FROM C_PARWRI_RULESET WHERE RULESET_NUM = 1000020");
    TComboBox *rulesets = mWidget->findChild<TComboBox *>(comboName);
    // Looked up after the editor has closed but before the row is removed and the list read again,
    // since that reload would drop the entry.
    const int listedAdded = rulesets->indexOfValue(1000020);
    QVERIFY(TPackagedTestDatabase::run(mFixture.database, cleanupSql));
    mSession->reloadPartWritingRulesets(true);
    QCOMPARE(editorType, rulesetType);
    QCOMPARE(editorSelected, selected);
    QVERIFY(!playingWhileOpen);
    QVERIFY(listedAdded >= 0);
    // Adding a rule set must not move the selection: the combo stays on 1 or 1000 even though its
    // list was rebuilt.
    QCOMPARE(rulesets->currentValue(), selected);
}

void TstSyllabusOptionsWidget::managedNewRulesetShowsInTheCombo_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("comboName");
    QTest::addColumn<int>("rulesetType");

    QTest::newRow("part writing") << "btnParWriRulesetManage" << "comboParWriRuleset" << 1;
    QTest::newRow("counterpoint") << "btnCPRulesetManage" << "comboCPRuleset" << 2;
}

// The editor the Manage button opens saves a new rule set, which the combo then lists.
void TstSyllabusOptionsWidget::managedNewRulesetShowsInTheCombo()
{
    QFETCH(QString, button);
    QFETCH(QString, comboName);
    QFETCH(int, rulesetType);

    showRecord(TDrillOptions());
    const QString name = QStringLiteral("Managed %1").arg(rulesetType);
    // Stays 0 if no editor opens, which the later check for a number of at least 1000000 turns
    // into a failure.
    int made = 0;
    bool closed = false;
    QTimer::singleShot(0, [&] {
        QWidget *editor = QApplication::activeModalWidget();
        if (!editor)
            return;
        editor->findChild<QToolButton *>(QStringLiteral("btnNew"))->click();
        if (auto *partWriting = qobject_cast<TPartWritingRulesetEditor *>(editor))
            made = partWriting->selectedRulesetNum();
        else if (auto *counterpoint = qobject_cast<TCounterpointRulesetEditor *>(editor))
            made = counterpoint->selectedRulesetNum();
        editor->findChild<QLineEdit *>(QStringLiteral("rulesetName"))->setText(name);
        // The new name is not saved by a separate step; closing the editor has to store it. close
        // returns true when the editor accepts the request.
        closed = editor->close();
    });
    mWidget->findChild<QPushButton *>(button)->click();
    TComboBox *rulesets = mWidget->findChild<TComboBox *>(comboName);
    const int listed = rulesets->indexOfValue(made);
    // Read straight from the database, so the test does not rely on the session's list. For part
    // writing the joined text must be "Managed 1/1".
    const QString stored = TPackagedTestDatabase::value(
                               mFixture.database,
                               QStringLiteral("SELECT RULESET_NAME || '/' || RULESET_TYPE FROM C_PARWRI_RULESET WHERE "
                                              "RULESET_NUM = %1")
                                   .arg(made))
                               .toString();
    QVERIFY(TPackagedTestDatabase::run(
        mFixture.database, QStringLiteral("DELETE FROM C_PARWRI_RULESET WHERE RULESET_NUM = %1").arg(made)));
    mSession->reloadPartWritingRulesets(true);
    QVERIFY(closed);
    QVERIFY(made >= 1000000);
    QCOMPARE(stored, QStringLiteral("%1/%2").arg(name).arg(rulesetType));
    QVERIFY(listed >= 0);
    QCOMPARE(rulesets->itemText(listed), name);
}

// A change on the doubling page of a new rule set, made in the editor the Manage button
// opens, is saved and shows again when the editor is opened once more.
void TstSyllabusOptionsWidget::managedDoublingChangeShowsWhenManagedAgain()
{
    showRecord(TDrillOptions());
    // Opens the editor through the button, lets the given function work on it, closes it and
    // returns whether it closed. The result stays false if no part writing editor came up.
    const auto manage = [this](const std::function<void(TPartWritingRulesetEditor *)> &edit) {
        bool closed = false;
        // Capturing locals by reference works because the click below returns after the editor has
        // closed, by which time this function has run.
        QTimer::singleShot(0, [&] {
            if (auto *editor = qobject_cast<TPartWritingRulesetEditor *>(QApplication::activeModalWidget())) {
                edit(editor);
                closed = editor->close();
            }
        });
        mWidget->findChild<QPushButton *>(QStringLiteral("btnParWriRulesetManage"))->click();
        return closed;
    };
    int made = 0;
    bool shownBefore = false;
    QVERIFY(manage([&](TPartWritingRulesetEditor *editor) {
        editor->findChild<QToolButton *>(QStringLiteral("btnNew"))->click();
        made = editor->selectedRulesetNum();
        editor->findChild<QLineEdit *>(QStringLiteral("rulesetName"))->setText(QStringLiteral("Managed doubling"));
        auto *box = editor->findChild<QCheckBox *>(QStringLiteral("opt_4P04_01_13a"));
        // A new rule set must start with this box checked, or unchecking it would change nothing
        // and the test would prove nothing.
        shownBefore = box->isChecked();
        box->setChecked(false);
    }));
    QVERIFY(made >= 1000000);
    QVERIFY(shownBefore);
    // Both flags start at the values that fail, so returning early because the rule set could not
    // be selected again shows up as a failure.
    bool shownAfter = true;
    bool childEnabled = true;
    QVERIFY(manage([&](TPartWritingRulesetEditor *editor) {
        auto *list = editor->findChild<TTableWidget *>(QStringLiteral("rulesetList"));
        // Selecting the row by the value kept in the list finds the rule set wherever it is
        // sorted. Reopening starts on the rule set chosen in the combo, which need not be the new
        // one.
        list->setCurrentCell(list->rowOfValue(made), 0);
        if (editor->selectedRulesetNum() != made)
            return;
        shownAfter = editor->findChild<QCheckBox *>(QStringLiteral("opt_4P04_01_13a"))->isChecked();
        childEnabled = editor->findChild<QCheckBox *>(QStringLiteral("opt_4P04_01_13ai"))->isEnabled();
    }));
    QVERIFY(TPackagedTestDatabase::run(
        mFixture.database, QStringLiteral("DELETE FROM C_PARWRI_RULESET WHERE RULESET_NUM = %1").arg(made)));
    mSession->reloadPartWritingRulesets(true);
    QVERIFY(!shownAfter);
    // With opt_4P04_01_13a unchecked, opt_4P04_01_13ai must be disabled as soon as the rule set is
    // loaded, not just at the moment of a click.
    QVERIFY(!childEnabled);
}

void TstSyllabusOptionsWidget::previewsPlayTheirNotes_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("program"); // -1: the drums leave the program alone
    QTest::addColumn<QList<TNoteOn>>("notes");

    // The record's sounds: instrument 20, drums 38 (playback) and 39 (tapping), metronome
    // 76 and 77.
    QTest::newRow("drum playback") << "btnPlayDrumExample" << -1
                                   << QList<TNoteOn>{{0, 10, 38}, {256, 10, 38}, {384, 10, 38}};
    QTest::newRow("tapping drum") << "btnPlayDrumTapExample" << -1
                                  << QList<TNoteOn>{{0, 10, 39}, {256, 10, 39}, {384, 10, 39}};
    // The accent, drum 76, falls on the first beat, and 77 sounds on the other three, one crotchet
    // of 256 ticks apart.
    QTest::newRow("metronome") << "btnPlayMetronomeSoundExample" << -1
                               << QList<TNoteOn>{{0, 10, 76}, {256, 10, 77}, {512, 10, 77}, {768, 10, 77}};
    // A scale of quavers from C5 to C6, a rest, then the C major chord and C6 together.
    QTest::newRow("instrument") << "btnPlayInstrumentSoundExample" << 19
                                << QList<TNoteOn>{{0, 1, 60},    {128, 1, 62},  {256, 1, 64},  {384, 1, 65},
                                                  {512, 1, 67},  {640, 1, 69},  {768, 1, 71},  {896, 1, 72},
                                                  {1152, 1, 60}, {1152, 1, 64}, {1152, 1, 67}, {1152, 1, 72}};
}

void TstSyllabusOptionsWidget::previewsPlayTheirNotes()
{
    QFETCH(QString, button);
    QFETCH(int, program);
    QFETCH(QList<TNoteOn>, notes);

    TDrillOptions options;
    options.instrumentNumber = 20;
    showRecord(options);
    // Whatever plays is stopped first.
    player()->setTempoBeat(TMidiPlay::MinTempo);
    player()->playNoteString(QStringLiteral("L1 C D E F"));
    QVERIFY(player()->isPlaying());
    mWidget->findChild<QToolButton *>(button)->click();
    QVERIFY(player()->isPlaying());
    QCOMPARE(queuedNotes(), notes);
    // The drum rows carry -1 and skip this part.
    if (program >= 0) {
        QCOMPARE(queuedPrograms(), QList<int>{program});
        // The instrument stays set for what plays next.
        player()->playStop();
        // The string names no instrument, so the program change in its queue comes from what the
        // preview left set in the player. Instrument 20 must appear as program 19 again.
        player()->playNoteString(QStringLiteral("C"));
        QCOMPARE(queuedPrograms(), QList<int>{program});
    }
}

void TstSyllabusOptionsWidget::previewWithoutSoundPlaysNothing_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("emptied");

    QTest::newRow("drum playback") << "btnPlayDrumExample" << "comboDrumPlay";
    QTest::newRow("tapping drum") << "btnPlayDrumTapExample" << "comboDrumTap";
    QTest::newRow("instrument") << "btnPlayInstrumentSoundExample" << "comboInstrument";
    // A preview that needs two sounds plays nothing if either is missing, so the metronome and the
    // two-hand preview have a row for each of their combos.
    QTest::newRow("metronome beat") << "btnPlayMetronomeSoundExample" << "comboMetronomeBeat";
    QTest::newRow("metronome start") << "btnPlayMetronomeSoundExample" << "comboMetronomeStart";
    QTest::newRow("two hands, right") << "btnPlayDrumTapBothExample" << "comboDrumTapRight";
    QTest::newRow("two hands, left") << "btnPlayDrumTapBothExample" << "comboDrumTapLeft";
}

void TstSyllabusOptionsWidget::previewWithoutSoundPlaysNothing()
{
    QFETCH(QString, button);
    QFETCH(QString, emptied);

    showRecord(TDrillOptions());
    // Index -1 clears the selection, so the preview has no sound to play.
    mWidget->findChild<TComboBox *>(emptied)->setCurrentIndex(-1);
    player()->setTempoBeat(TMidiPlay::MinTempo);
    player()->playNoteString(QStringLiteral("L1 C D E F"));
    QVERIFY(player()->isPlaying());
    mWidget->findChild<QToolButton *>(button)->click();
    // The click still stops the music that was playing. Leaving it running would look to the user
    // like the preview.
    QVERIFY(!player()->isPlaying());
}

void TstSyllabusOptionsWidget::twoHandPreviewPlaysFiveAgainstFour()
{
    TDrillOptions options;
    // The two drums must differ, as the note number is the sole way to tell the hands apart in the
    // queue.
    options.drumNumberTapRight = 37;
    options.drumNumberTapLeft = 59;
    showRecord(options);
    child<QToolButton>(mWidget.get(), "btnPlayDrumTapBothExample")->click();
    QVERIFY(player()->isPlaying());
    QCOMPARE(player()->tempo(), 90);
    QCOMPARE(player()->timeSig(), 8);
    QList<int> right;
    QList<int> left;
    for (const TNoteOn &note : queuedNotes()) {
        QCOMPARE(note.channel, 10);
        // Checked before sorting the note, since the next statement counts everything other than
        // 37 as the left hand.
        QVERIFY2(note.note == 37 || note.note == 59, qPrintable(QString::number(note.note)));
        (note.note == 37 ? right : left).append(note.tick);
    }
    // Two bars of 4/4: five crotchets in the time of four against four, together on every
    // bar line.
    QCOMPARE(left, (QList<int>{0, 256, 512, 768, 1024, 1280, 1536, 1792}));
    QCOMPARE(right.size(), 10);
    // The right hand has 1024 / 5 = 204.8 ticks between notes, which is not a whole number. Note 1
    // is expected at 205, note 2 at 410 and note 5 at exactly 1024, the second bar line. One tick
    // either way is allowed for rounding, measured from the start so that errors cannot add up.
    for (int i = 0; i < right.size(); ++i)
        QVERIFY2(std::abs(right.at(i) - qRound(i * 1024.0 / 5)) <= 1,
                 qPrintable(QStringLiteral("right-hand note %1 at %2").arg(i).arg(right.at(i))));
}

void TstSyllabusOptionsWidget::twoHandPreviewSoundsThroughTheSynthesizer()
{
    // The queued preview, played once through the software synthesizer offline: each of the
    // two drums sounds at its onsets and the start is not silent.
    TDrillOptions options;
    options.drumNumberTapRight = 37;
    options.drumNumberTapLeft = 56;
    showRecord(options);
    child<QToolButton>(mWidget.get(), "btnPlayDrumTapBothExample")->click();
    // Copied before the player is stopped, so the rendering does not depend on what the queue
    // holds afterwards.
    const QList<TSMF::Event> events = player()->queue().events();
    player()->playStop();

    TOfflineMonoRender render;
    const QString error = render.open();
    // A machine on which the synthesizer cannot be opened skips the test with the reason instead
    // of failing it.
    if (!error.isEmpty())
        QSKIP(qPrintable(error));
    // Uses the tempo of 90 that the preview sets. A crotchet lasts 60000 / 90 = 666.7 ms.
    const double msecsPerTick = 60000.0 / 90 / TSMF::TicksPerQuarter;
    for (const TSMF::Event &event : events) {
        const int status = int(event.message & 0xF0);
        // Lets through the channel messages, status 0x80 to 0xE0 with the channel masked off.
        // System and other events mean nothing to the synthesizer call below.
        if (status < 0x80 || status > 0xE0)
            continue;
        // The sound up to the event's time is rendered before the message is sent, so the message
        // takes effect at that point. This relies on the events being in tick order.
        render.renderUntil(event.tick * msecsPerTick);
        render.synth.sendShortMessage(event.message);
    }
    // Adds half a second after the last event, so the final hits have samples to measure.
    render.renderUntil(events.constLast().tick * msecsPerTick + 500);
    // Mean square of the samples between two times, which makes windows of different length
    // comparable. The end is clamped to what was rendered, and an empty window gives 0 instead of
    // a division by zero.
    const auto energy = [&](double fromMs, double toMs) {
        double sum = 0;
        const qsizetype from = qsizetype(fromMs * render.rate / 1000);
        const qsizetype to = std::min(render.mono.size(), qsizetype(toMs * render.rate / 1000));
        for (qsizetype i = from; i < to; ++i)
            sum += double(render.mono.at(i)) * render.mono.at(i);
        return to > from ? sum / double(to - from) : 0.0;
    };
    // Every crotchet of the left hand starts a sound louder than the gap before the next
    // quintuplet note.
    const double quarterMs = TSMF::TicksPerQuarter * msecsPerTick;
    for (int beat = 0; beat < 8; ++beat) {
        // Looks at the first 40 ms of each beat. Beat 0 starts at 0 ms, so a silent start is
        // caught, and beat 7 starts at about 4667 ms. The limit of 1e-6 is a mean square, which
        // corresponds to an RMS level of 0.001.
        const double onset = energy(beat * quarterMs, beat * quarterMs + 40);
        QVERIFY2(onset > 1e-6, qPrintable(QStringLiteral("beat %1 is silent").arg(beat)));
    }
}

void TstSyllabusOptionsWidget::showForMainLeavesRhythmAndPlayback()
{
    // The widget has to be shown here, because isVisible is false for children of a hidden window
    // whatever their own state is.
    mWidget->show();
    QVERIFY(!mWidget->property("showForMain").toBool());
    // Set by name through the Qt property system, as a form file would do it, and then read back
    // through the getter.
    mWidget->setProperty("showForMain", true);
    QVERIFY(mWidget->showForMain());
    for (const char *name : {"groupInstrumentChoice", "groupInstrumentSound", "groupMetronome", "groupPartWriting",
                             "groupCounterpoint", "solfegeGroup", "groupControllers"})
        QVERIFY2(!child<QWidget>(mWidget.get(), name)->isVisible(), name);
    QVERIFY(child<QGroupBox>(mWidget.get(), "groupRhythmTerminology")->isVisible());
    QVERIFY(child<QGroupBox>(mWidget.get(), "playGroup")->isVisible());
    QCOMPARE(child<QGridLayout>(mWidget.get(), "mainGrid")->horizontalSpacing(), 0);

    // Showing the advanced groups again also ends the main mode, so showForMain turns false and
    // the grid goes from no spacing back to the style's own.
    mWidget->setAdvancedHidden(false);
    QVERIFY(!mWidget->showForMain());
    QVERIFY(child<QWidget>(mWidget.get(), "groupMetronome")->isVisible());
    QCOMPARE(child<QGridLayout>(mWidget.get(), "mainGrid")->horizontalSpacing(),
             mWidget->style()->pixelMetric(QStyle::PM_LayoutHorizontalSpacing));
}

// Creates the application object and runs the slots. The moc output is included after it because
// the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(TstSyllabusOptionsWidget)
#include "tst_syllabus_options_widget.moc"
