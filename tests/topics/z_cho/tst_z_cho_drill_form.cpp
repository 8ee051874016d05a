/*
 * Drives the chord drill form the way a user would and compares what the staff, the piano widget,
 * the MIDI hub and the drill object hold afterwards. Most tests skip the question generator:
 * identify() and enter() write the fields of mDrill directly, hand the drill to the screen devices
 * and call showDrill(), while questionsOfTheDrill() lets the drill build its own questions from a
 * level. Answers go in as mouse events on answer buttons, piano keys or the staff, or as notes put
 * into the hub. isAnswerComplete() then returns an empty string or the message for the user, and
 * the tests read userChoice or userNotes after calling it. The form, drill and devices are new for
 * each test, but the hub in TAudioSystem is shared by them all.
 */
#include "core/drill_settings.h"
#include "notation/bar/notation_bar.h"
#include "notation/measure/notation_measure.h"
#include "notation/model/notation_enums.h"
#include "notation/model/notation_staff_position.h"
#include "notation/part/notation_part.h"
#include "notation/symbols/notation_event.h"
#include "notation/symbols/notation_event_division.h"
#include "notation/symbols/notation_note.h"
#include "notation/system/notation_system.h"
#include "notation/voice/notation_voice.h"
#include "notation/widget/notation_widget.h"
#include "sound/audio/audio_system.h"
#include "sound/instruments/pressed_key.h"
#include "sound/midi/hub/midi_hub.h"
#include "topics/drill/desktop_screen_devices.h"
#include "topics/z_cho/z_cho_drill.h"
#include "topics/z_cho/z_cho_drill_form.h"
#include "topics/z_cho/z_cho_level.h"
#include "widget/drill/drill_button_box.h"
#include "widget/forms/dpi_scale.h"
#include "widget/skin/skinning.h"
#include "widget/sound/piano_widget_desktop.h"

#include <QtCore/QLoggingCategory>
#include <QtTest/QTest>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>

using namespace TNoteNameNS;

namespace {

// Installed as the settings reader in initTestCase(), so the settings come from here and not from
// the machine running the test.
TDrillSettings testSettings()
{
    TDrillSettings values;
    values.appNum = 1;
    return values;
}

// Puts all the pitches into one chord, sounding together, which is the form the drill keeps its
// correct notes in.
TMidiPlayList chordOf(const TPitchList &pitches)
{
    TMidiPlayList notes;
    notes.setChord(pitches, 1);
    return notes;
}

// A chord of its own, not read from any library: its name, its stacked notes and one
// voicing.
QSharedPointer<TChord> chordNamed(int number, const QString &name, const QString &notes,
                                  const QString &bass = QString(), const QString &treble = QString())
{
    auto chord = QSharedPointer<TChord>::create();
    chord->chordNum = number;
    chord->setName(0, name);
    chord->notes = notes;
    // A voicing is added only when treble notes are given, so a bass passed without them is
    // dropped. The chords of identify() and enter() pass neither and have no voicings; those of
    // questionsOfTheDrill() have one each.
    if (!treble.isEmpty()) {
        auto voicing = QSharedPointer<TChordVoicing>::create();
        voicing->bassNotes = bass;
        voicing->trebleNotes = treble;
        voicing->enabled = true;
        chord->voicings.append(voicing);
    }
    return chord;
}

// Octave 5 starts at MIDI note 60, so c5 is 60, e5 is 64, g5 is 67 and bb5 is 70. This one is
// built with octave 4, an octave below c5, and serves as the bass note of the grand staff test.
const TPitch c3(nnC, 4);
const TPitch c5(nnC, 5);
const TPitch e5(nnE, 5);
const TPitch g5(nnG, 5);
const TPitch bb5(nnBfl, 5);

// The notes of one part's first measure, as "C5,E5", and whether each is given.
QString partNotes(TNotation &notation, int part = 0, QList<bool> *given = nullptr)
{
    TPitchList pitches;
    // A missing part or measure gives a marker text that no list of pitches matches, so a
    // comparison fails with a readable message instead of reading out of range.
    if (part >= notation.PartCount() || notation.Part(part)->MeasureCount() == 0)
        return QStringLiteral("<none>");
    const TNotationVoice *voice = notation.Part(part)->MeasureAt(0)->VoiceAt(0);
    for (int e = 0; voice && e < voice->Count(); ++e) {
        const TNotationEvent *event = voice->Event(e);
        // Rests are passed over, so they leave no trace in the text.
        for (int n = 0; !event->rest && n < event->NoteCount(); ++n) {
            pitches.append(event->NoteAt(n)->Pitch());
            // A note counts as given when the user cannot edit it. The flags are appended to the
            // caller's list, one per pitch and in the same order, so a list used twice has to be
            // cleared in between, as pianoEntry() does.
            if (given)
                given->append(!event->NoteAt(n)->editable);
        }
    }
    return pitches.toString();
}

} // namespace

// Qt Test runs each private slot as a test, and once per row where a slot with the same name plus
// _data supplies rows. init() and cleanup() surround every such run, so no row sees the form or
// drill of the row before.
class TstZChoDrillForm : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void scaledSizes();
    void answerButtons_data();
    void answerButtons();
    void voicedGrandStaff_data();
    void voicedGrandStaff();
    void hiddenNotationOnController();
    void pianoEntry();
    void staffEntry();
    void midiKeyboardEntry();
    void clearRestoresGivenNote();
    void incompleteAnswers_data();
    void incompleteAnswers();
    void questionsOfTheDrill_data();
    void questionsOfTheDrill();

private:
    // A naming question of C major among the first count of four chords.
    void identify(int count, bool controller = false, bool hideNotation = false);
    // A writing question of a dominant seventh on C5.
    void enter(bool controller, bool disableOther = false, bool midi = false);
    void clickKey(int midi);
    void clickStaff(int noteName, int octave);
    QString pianoNotes() const;
    QString heldNotes() const;
    // Looks the staff up by object name, so renaming it in the form breaks nearly every test here.
    // The result is null if there is no such child.
    TNotation *notation() const { return mForm->findChild<TNotation *>(QStringLiteral("notation")); }

    // These four are created in init() and deleted in cleanup(), and are valid only between the
    // two.
    QWidget *mHost = nullptr;
    TZChoDrill *mDrill = nullptr;
    TZChoDrillForm *mForm = nullptr;
    TDesktopScreenDevices *mDevices = nullptr;
};

// Runs once, before the first init(). The simulated DPI has to be in place before a form is built,
// since scaledSizes() checks sizes that follow from it. The hub installed here stays for the whole
// run and is the one heldNotes() and midiKeyboardEntry() use.
void TstZChoDrillForm::initTestCase()
{
    QLoggingCategory::setFilterRules(QStringLiteral("kd.topic.z_cho.debug=false"));
    setSimulatedDpi(120);
    TSkinning::buildColorTable(2);
    TDrillSettings::setReader(&testSettings);
    TAudioSystem::instance()->setMidiHub(new TMidiHub);
}

// The order follows the dependencies: the form is built on the drill, and the devices take the
// form as their parent widget before the form is told about them. The hub is connected last, when
// the form has its devices.
void TstZChoDrillForm::init()
{
    mHost = new QWidget;
    mDrill = new TZChoDrill(nullptr, nullptr);
    mForm = new TZChoDrillForm(mDrill);
    mDevices = new TDesktopScreenDevices(nullptr, mHost);
    mDevices->setParentWidget(mForm);
    mForm->setScreenDevices(mDevices);
    mForm->setMidiHubConnected(true);
}

// The form is disconnected from the hub first, because the hub lives on into the next test and the
// form does not. The rest goes in reverse order of creation, except that the devices go before the
// form they were attached to; the drill outlives the form built on it.
void TstZChoDrillForm::cleanup()
{
    mForm->setMidiHubConnected(false);
    delete mDevices;
    delete mForm;
    delete mDrill;
    delete mHost;
}

void TstZChoDrillForm::identify(int count, bool controller, bool hideNotation)
{
    const TChordList all{chordNamed(20, QStringLiteral("Augmented"), QStringLiteral("CEG#")),
                         chordNamed(19, QStringLiteral("Diminished"), QStringLiteral("CE-G-")),
                         chordNamed(17, QStringLiteral("Major"), QStringLiteral("CEG")),
                         chordNamed(18, QStringLiteral("Minor"), QStringLiteral("CE-G"))};
    mDrill->questionType = TZChoDrill::IdentifyQuestion;
    mDrill->instruction = QStringLiteral("What chord is this?");
    mDrill->choices = all;
    // Keeps the first count entries, so count may be 1 to 4 here; the tests pass 2, 3 or 4.
    mDrill->choices.resize(count);
    // Keeps the index inside the shortened list. With 3 or 4 choices it is 2, the Major entry;
    // with 2 choices that entry has been cut off and index 0 is used.
    mDrill->correctIndex = count > 2 ? 2 : 0;
    mDrill->questionChord = mDrill->choices.at(mDrill->correctIndex);
    mDrill->correctNotes = chordOf(TPitchList({c5, e5, g5}));
    mDrill->correctUpper = mDrill->correctNotes;
    mDrill->correctLower = TMidiPlayList();
    mDrill->voiced = false;
    mDrill->hideNotation = hideNotation;
    // Starts from empty controllers, so a second call within one test, as in
    // hiddenNotationOnController(), inherits nothing from the first.
    mDrill->controllers = TLevelControllers();
    if (controller) {
        mDrill->controllers.controllers[TLevelControllers::Keyboard] = true;
        mDrill->controllers.defaultIndex = TLevelControllers::Keyboard;
        mDrill->controllers.enabled = true;
    }
    // The controllers are complete before the drill is handed to the devices, and the devices are
    // set up before the form shows the question. enter() keeps the same order.
    mDevices->setControllerSource(mDrill);
    mForm->show();
    mForm->showDrill();
}

// With controller the notes are entered on the screen piano, with midi on a MIDI device; if both
// are true, midi wins. The question offers a single chord, so correctIndex is 0.
void TstZChoDrillForm::enter(bool controller, bool disableOther, bool midi)
{
    mDrill->questionType = TZChoDrill::EnterQuestion;
    mDrill->instruction = QStringLiteral("Enter a Dominant seventh chord.");
    mDrill->choices = {chordNamed(29, QStringLiteral("Dominant seventh"), QStringLiteral("CEGB-"))};
    mDrill->correctIndex = 0;
    mDrill->questionChord = mDrill->choices.constFirst();
    mDrill->correctNotes = chordOf(TPitchList({c5, e5, g5, bb5}));
    mDrill->correctUpper = mDrill->correctNotes;
    mDrill->correctLower = TMidiPlayList();
    mDrill->voiced = false;
    mDrill->controllers = TLevelControllers();
    if (controller || midi) {
        const int device = midi ? TLevelControllers::MidiDevice : TLevelControllers::Keyboard;
        mDrill->controllers.controllers[device] = true;
        mDrill->controllers.defaultIndex = device;
        mDrill->controllers.enabled = true;
        mDrill->controllers.entryEnabled = true;
        // With sticky keys a note stays held after the mouse button or key is released, so a chord
        // can be built note by note and a second click lets a note go.
        mDrill->controllers.stickyKeys = true;
    }
    // Set outside the condition above, so it takes effect whether or not a controller is chosen.
    mDrill->controllers.disableOtherEntry = disableOther;
    mDevices->setControllerSource(mDrill);
    mForm->show();
    mForm->showDrill();
}

// A failed check in here ends this helper but not the test that called it; the test is still
// marked as failed and runs on.
void TstZChoDrillForm::clickKey(int midi)
{
    TPianoWidgetDesktop *piano = mDevices->piano();
    QVERIFY(piano);
    QVERIFY(piano->isEnabled());
    // Aims at the middle of a white key, 5 pixels above its front edge and so below the black
    // keys. That suits white keys, which are what the tests pass: 60, 64, 67 and 71. The
    // comparison with keyAt() catches a point that lands on another key before anything is
    // clicked.
    const QPoint point(piano->keyX(midi) + piano->whitePitch() / 2, piano->whiteKeyHeight() - 5);
    QCOMPARE(piano->keyAt(point.x(), point.y()).midiNum, midi);
    QTest::mouseClick(piano, Qt::LeftButton, Qt::NoModifier, point);
}

// A click in the notation at the staff place of a pitch, on the column of the chord.
void TstZChoDrillForm::clickStaff(int noteName, int octave)
{
    TNotation *staff = notation();
    QVERIFY(staff && staff->isVisible());
    const TNotationBar *bar = staff->BarAt(0);
    int index = 0;
    const TNotationDivision *column = bar->EventDivisionAt(0, index);
    const TNotationMeasure *measure = bar->Measure(0);
    // Adds up the offsets of system, bar and column for x, and of system, bar, measure and staff
    // position for y, all in notation units. Without an event column the click falls at the start
    // of the bar. The position is worked out for treble clef, so the helper fits the upper staff.
    const QPoint units(bar->System()->x + bar->x + (column ? column->x : 0),
                       bar->System()->y + bar->y + measure->y
                           + staffPosition(noteName, octave, false, TClefTypeNS::ctTreble, 0));
    const QPoint pixels(staff->UnitsToPixels(units.x()), staff->UnitsToPixels(units.y()));
    QWidget *inner = staff->InnerWidget();
    // The pointer first goes one pixel off and then onto the exact spot, so the staff has seen it
    // move there before the button is pressed.
    QTest::mouseMove(inner, pixels + QPoint(1, 1));
    QTest::mouseMove(inner, pixels);
    QTest::mouseClick(inner, Qt::LeftButton, Qt::NoModifier, pixels);
}

// What the piano on screen shows as pressed. heldNotes() below asks the MIDI hub instead, and
// staffEntry() and clearRestoresGivenNote() compare both to show that the two agree.
QString TstZChoDrillForm::pianoNotes() const
{
    TPitchList held;
    mDevices->getPressedNotes(held);
    return held.toString();
}

QString TstZChoDrillForm::heldNotes() const
{
    TPitchList pitches;
    for (const TPressedKey &key : TAudioSystem::instance()->midiHub()->pressedNotes())
        pitches.append(key.pitch);
    return pitches.toString();
}

// 725 by 375 divided by 1.25 is 580 by 300, the minimum size at scale 1.
void TstZChoDrillForm::scaledSizes()
{
    // 120 DPI scales by 1.25.
    QCOMPARE(notation()->minimumSize(), QSize(725, 375));
}

void TstZChoDrillForm::answerButtons_data()
{
    QTest::addColumn<int>("count");
    QTest::newRow("two chords") << 2;
    QTest::newRow("three chords") << 3;
    QTest::newRow("four chords") << 4;
}

// One button per offered chord, in display order with its name; the others are hidden,
// not disabled; the button clicked is the choice scraped.
void TstZChoDrillForm::answerButtons()
{
    QFETCH(int, count);
    identify(count);
    auto *box = mForm->findChild<QGroupBox *>(QStringLiteral("answerBox"));
    QVERIFY(box && box->isVisible());
    // Note entry aids have no place in a naming question: the palette and the Clear button must be
    // hidden.
    QVERIFY(mForm->findChild<QWidget *>(QStringLiteral("notePalette"))->isHidden());
    QVERIFY(mForm->findChild<TDrillButtonBox *>(QStringLiteral("drillButtons"))
                ->button(TDrillButtonBox::ClearAnswer)
                ->isHidden());
    QCOMPARE(mForm->findChild<QLabel *>(QStringLiteral("instructions"))->text(), QStringLiteral("What chord is this?"));
    for (int i = 0; i < TZChoDrillForm::AnswerCount; ++i) {
        QRadioButton *button = mForm->answerButton(i);
        QCOMPARE(button->objectName(), QStringLiteral("answer%1").arg(i + 1));
        // isHidden() reports whether the button itself was hidden, whatever its parents do. With
        // count 3 the buttons 0 to 2 must not be hidden and those from 3 on must be.
        QCOMPARE(button->isHidden(), i >= count);
        QVERIFY(button->isEnabled());
        QVERIFY(!button->isChecked());
        if (i < count)
            QCOMPARE(button->text(), mDrill->choiceText(i));
    }
    QCOMPARE(partNotes(*notation()), TPitchList({c5, e5, g5}).toString());
    QCOMPARE(notation()->mouseMode, int(TNotationMouseModeNS::Nothing));

    // Nothing is checked yet, so the form answers with its message; after the click below it
    // returns an empty string, meaning the answer is complete.
    QCOMPARE(mForm->isAnswerComplete(), QStringLiteral("You have not selected an answer!"));
    QRadioButton *last = mForm->answerButton(count - 1);
    // Clicks near the left edge, on the round indicator. A radio button reacts to clicks on its
    // indicator and label, and the middle of a wide button may lie beyond both.
    QTest::mouseClick(last, Qt::LeftButton, Qt::NoModifier, QPoint(5, last->height() / 2));
    QCOMPARE(mForm->isAnswerComplete(), QString());
    QCOMPARE(mDrill->userChoice, count - 1);
}

// Two parts need both a voiced question and a bass. The second row lacks the bass and the third is
// not voiced, so each falls back to one part.
void TstZChoDrillForm::voicedGrandStaff_data()
{
    QTest::addColumn<bool>("voiced");
    QTest::addColumn<QString>("lower");
    QTest::addColumn<int>("parts");
    QTest::newRow("voiced with a bass note") << true << "C4" << 2;
    QTest::newRow("voiced without a bass part") << true << "" << 1;
    QTest::newRow("stacked") << false << "C4" << 1;
}

// A voiced chord with notes on both sides of middle C is shown on a grand staff: the upper
// part in treble clef with the brace, the lower in bass clef.
void TstZChoDrillForm::voicedGrandStaff()
{
    QFETCH(bool, voiced);
    QFETCH(QString, lower);
    QFETCH(int, parts);
    // Shows an ordinary question first and then changes the drill and shows it again, so the staff
    // also has to switch layout on a form already in use.
    identify(3);
    const TMidiPlayList upper = chordOf(TPitchList({e5, g5}));
    // The text in lower serves only as a flag: any non-empty value gives the bass c3.
    const TMidiPlayList bass = lower.isEmpty() ? TMidiPlayList() : chordOf(TPitchList({c3}));
    mDrill->voiced = voiced;
    mDrill->correctNotes = chordOf(lower.isEmpty() ? TPitchList({e5, g5}) : TPitchList({c3, e5, g5}));
    mDrill->correctUpper = upper;
    mDrill->correctLower = bass;
    mForm->showDrill();
    TNotation *staff = notation();
    QCOMPARE(staff->PartCount(), parts);
    if (parts == 2) {
        QCOMPARE(staff->Part(0)->clefType, int(TClefTypeNS::ctTreble));
        QVERIFY(staff->Part(0)->hasBrace);
        QCOMPARE(staff->Part(1)->clefType, int(TClefTypeNS::ctBass));
        QCOMPARE(partNotes(*staff, 0), TPitchList({e5, g5}).toString());
        QCOMPARE(partNotes(*staff, 1), TPitchList({c3}).toString());
    } else {
        // On a single staff the whole chord is expected: e5 and g5 without a bass, but c3, e5 and
        // g5 in the stacked row, although correctLower is filled there too.
        QCOMPARE(partNotes(*staff, 0), mDrill->correctNotes.pitches().toString());
    }
}

// With a controller and the level's hide-notation flag, the chord is shown only on the
// instrument.
void TstZChoDrillForm::hiddenNotationOnController()
{
    identify(3, true, true);
    QVERIFY(notation()->isHidden());
    QCOMPARE(pianoNotes(), TPitchList({c5, e5, g5}).toString());
    // The second call on the same form checks that the staff comes back once the flag is off.
    identify(3, true, false);
    QVERIFY(!notation()->isHidden());
}

// The given first note is on the staff and the piano and cannot be let go; the keys
// clicked join it as one chord, which is the answer scraped.
void TstZChoDrillForm::pianoEntry()
{
    enter(true);
    QList<bool> given;
    // Of the four notes of the chord only the first is shown at the start, and it is not editable.
    QCOMPARE(partNotes(*notation(), 0, &given), c5.toString());
    QCOMPARE(given, QList<bool>{true});
    QCOMPARE(pianoNotes(), c5.toString());
    QVERIFY(mForm->findChild<QGroupBox *>(QStringLiteral("answerBox"))->isHidden());
    QCOMPARE(notation()->mouseMode, int(TNotationMouseModeNS::EditingChords));

    clickKey(64);
    clickKey(67);
    // 71 is B natural, while the chord asked for has B flat, 70. The test is about entering notes,
    // not about a right answer.
    clickKey(71);
    given.clear();
    partNotes(*notation(), 0, &given);
    QCOMPARE(given, QList<bool>({true, false, false, false}));
    // Compares MIDI numbers rather than note names, so the result does not depend on how the form
    // spells a clicked key.
    TMidiPlayList shown;
    notation()->Part(0)->PlayNotesGet(shown, 0);
    QList<int> numbers;
    for (const TPitch &pitch : shown.pitches())
        numbers.append(pitch.midiNote());
    QCOMPARE(numbers, QList<int>({60, 64, 67, 71}));
    QCOMPARE(mForm->isAnswerComplete(), QString());
    // The given note counts as part of the answer: one given and three clicked make 4.
    QCOMPARE(mDrill->userNotes.countAbove(0), 4);
    QCOMPARE(mDrill->userNotes.pitches().constFirst(), c5);

    // A key clicked again lets it go.
    clickKey(71);
    QCOMPARE(mForm->isAnswerComplete(), QString());
    QCOMPARE(mDrill->userNotes.countAbove(0), 3);
    // 60 is the given note c5. Clicking it must not release it, so it is still the first entry in
    // the piano's list.
    clickKey(60);
    QCOMPARE(pianoNotes().section(QLatin1Char(','), 0, 0), c5.toString());
}

// Notes clicked on the staff join the chord and are shown on the piano.
void TstZChoDrillForm::staffEntry()
{
    // Unlike a piano key, a staff position fixes the note name, so names can be compared here
    // directly.
    enter(true);
    clickStaff(nnE, 5);
    clickStaff(nnG, 5);
    QCOMPARE(partNotes(*notation()), TPitchList({c5, e5, g5}).toString());
    QCOMPARE(pianoNotes(), TPitchList({c5, e5, g5}).toString());
    QCOMPARE(heldNotes(), TPitchList({c5, e5, g5}).toString());
    QCOMPARE(mForm->isAnswerComplete(), QString());
    QCOMPARE(mDrill->userNotes.pitches().toString(), TPitchList({c5, e5, g5}).toString());
}

// Answered on the MIDI keyboard alone, the held notes fill the staff.
void TstZChoDrillForm::midiKeyboardEntry()
{
    enter(false, true, true);
    QCOMPARE(heldNotes(), c5.toString());
    // Other ways of entry are disabled for this question, so the staff must not react to the
    // mouse.
    QCOMPARE(notation()->mouseMode, int(TNotationMouseModeNS::Nothing));
    TMidiHub *hub = TAudioSystem::instance()->midiHub();
    QVERIFY(hub->midiInSticky());
    for (const TPitch &pitch : {e5, g5, bb5}) {
        // Imitates a key arriving from a MIDI device. The note and its source are stored before
        // the signal is emitted, because directly connected slots run during the emit and must
        // already find them in the hub. No release is sent; sticky input keeps the notes held.
        hub->addPressedNote(pitch, true);
        hub->lastNoteOnSource = TMidiHub::SourceMidiInput;
        Q_EMIT hub->noteOn(pitch.noteName, pitch.octave, 0);
    }
    QList<bool> given;
    QCOMPARE(partNotes(*notation(), 0, &given), TPitchList({c5, e5, g5, bb5}).toString());
    QCOMPARE(given.value(0), true);
    QCOMPARE(mForm->isAnswerComplete(), QString());
    QCOMPARE(mDrill->userNotes.pitches().toString(), TPitchList({c5, e5, g5, bb5}).toString());
    // An empty string means correct: c5, e5, g5 and bb5 are exactly the notes asked for.
    QCOMPARE(mDrill->isAnswerCorrect(), QString());
}

// Clear removes the two added notes but has to leave the given one, still not editable, on the
// staff, on the piano and in the hub alike.
void TstZChoDrillForm::clearRestoresGivenNote()
{
    enter(true);
    clickKey(64);
    clickKey(67);
    QCOMPARE(partNotes(*notation()), TPitchList({c5, e5, g5}).toString());
    QPushButton *clear =
        mForm->findChild<TDrillButtonBox *>(QStringLiteral("drillButtons"))->button(TDrillButtonBox::ClearAnswer);
    QVERIFY(clear && !clear->isHidden());
    QTest::mouseClick(clear, Qt::LeftButton);
    QList<bool> given;
    QCOMPARE(partNotes(*notation(), 0, &given), c5.toString());
    QCOMPARE(given, QList<bool>{true});
    QCOMPARE(pianoNotes(), c5.toString());
    QCOMPARE(heldNotes(), c5.toString());
}

// A key of -1 means that nothing is clicked, and an empty message means that the answer counts as
// complete. One added note is enough for that, even though the chord has four; the given note
// alone is not.
void TstZChoDrillForm::incompleteAnswers_data()
{
    QTest::addColumn<bool>("enterType");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("message");
    QTest::newRow("given note only") << true << -1 << "You have not entered any notes!";
    QTest::newRow("one note added") << true << 64 << "";
    QTest::newRow("nothing chosen") << false << -1 << "You have not selected an answer!";
}

void TstZChoDrillForm::incompleteAnswers()
{
    QFETCH(bool, enterType);
    QFETCH(int, key);
    QFETCH(QString, message);
    if (enterType)
        enter(true);
    else
        identify(3);
    if (key >= 0)
        clickKey(key);
    QCOMPARE(mForm->isAnswerComplete(), message);
}

// The first character of types switches naming questions on, the second writing questions, so "10"
// asks only for names.
void TstZChoDrillForm::questionsOfTheDrill_data()
{
    QTest::addColumn<int>("topic");
    QTest::addColumn<QString>("types");
    QTest::newRow("classical naming") << 124 << "10";
    QTest::newRow("jazz naming, voiced") << 127 << "10";
    QTest::newRow("classical writing") << 124 << "01";
}

// Questions the drill makes are shown as it made them, and the answer injected through
// the form is the one the drill reads.
void TstZChoDrillForm::questionsOfTheDrill()
{
    QFETCH(int, topic);
    QFETCH(QString, types);
    TZChoLevel level;
    level.topicNum = topic;
    // The defaults are filled in after the topic is set and before the question types and chords
    // are assigned, so they cannot overwrite what the test chooses.
    level.initDefaults();
    level.identifyQuestion = types.at(0) == u'1';
    level.enterQuestion = types.at(1) == u'1';
    level.chords.chords = {chordNamed(17, QStringLiteral("Major"), QStringLiteral("CEG"), QStringLiteral("O4C"),
                                      QStringLiteral("O5EG>C")),
                           chordNamed(18, QStringLiteral("Minor"), QStringLiteral("CE-G"), QStringLiteral("O4C"),
                                      QStringLiteral("O5E-G>C")),
                           chordNamed(19, QStringLiteral("Diminished"), QStringLiteral("CE-G-"), QStringLiteral("O4C"),
                                      QStringLiteral("O5E-G-"))};
    // The drill gets a pointer to the local level, which stays alive until the loop below has
    // finished.
    mDrill->setSingleLevel(&level, {});
    mForm->show();
    for (int question = 0; question < 12; ++question) {
        QCOMPARE(mDrill->generateQuestion(), QString());
        mDevices->setControllerSource(mDrill);
        mForm->showDrill();
        TNotation *staff = notation();
        if (mDrill->questionType == TZChoDrill::EnterQuestion) {
            QList<bool> given;
            // In a writing question the staff starts with the first of the correct notes, given
            // and not editable. That alone is not an answer, and the round ends here.
            QCOMPARE(partNotes(*staff, 0, &given), mDrill->correctNotes.pitches().constFirst().toString());
            QCOMPARE(given, QList<bool>{true});
            QCOMPARE(mForm->isAnswerComplete(), QStringLiteral("You have not entered any notes!"));
            continue;
        }
        // The same rule as in voicedGrandStaff(): voiced, with notes in both halves. The check on
        // the topic then makes sure that the voiced topic really produces grand staves and the
        // other does not.
        const bool grand = mDrill->voiced && !mDrill->correctLower.isEmpty() && !mDrill->correctUpper.isEmpty();
        QCOMPARE(staff->PartCount(), grand ? 2 : 1);
        QCOMPARE(grand, topic == 127);
        QStringList shown;
        for (int p = 0; p < staff->PartCount(); ++p)
            shown.append(partNotes(*staff, p));
        // Parts are joined from the top down, so the upper notes come before the bar and the lower
        // ones after it.
        const QString expected = grand ? QStringList{mDrill->correctUpper.pitches().toString(),
                                                     mDrill->correctLower.pitches().toString()}
                                             .join(u'|')
                                       : mDrill->correctNotes.pitches().toString();
        QCOMPARE(shown.join(u'|'), expected);
        // Moves the choice on by one each round so that right and wrong answers both occur. With
        // three choices and correctIndex 2, round 0 picks 2, which is right, round 1 picks 0,
        // which is wrong, and round 3 picks 2 again.
        const int chosen = (mDrill->correctIndex + question) % int(mDrill->choices.size());
        QRadioButton *button = mForm->answerButton(chosen);
        QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, QPoint(5, button->height() / 2));
        QCOMPARE(mForm->isAnswerComplete(), QString());
        QCOMPARE(mDrill->userChoice, chosen);
        QCOMPARE(mDrill->isAnswerCorrect().isEmpty(), chosen == mDrill->correctIndex);
    }
}

// Supplies main() with an application object, which widgets need. The moc output is included below
// because the Q_OBJECT class is defined in this source file rather than in a header.
QTEST_MAIN(TstZChoDrillForm)
#include "tst_z_cho_drill_form.moc"
