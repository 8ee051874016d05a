/*
 * Drives the scale drill form through its own widgets and checks what it shows on the staff, on
 * the on-screen piano and in the MIDI hub, and what it reads back as the answer. init() builds a
 * new drill, form and set of screen devices for each run, and clickIn() or identify() then fills
 * the drill before showDrill() puts it on the form. Staff, piano and hub are all read back as
 * spelled note text, so the same string can be compared with each of them. The hub is installed
 * once and shared by all the tests, so its state can outlive the form that changed it.
 */
#include "message_box_catcher.h"

#include "core/drill_settings.h"
#include "notation/measure/notation_measure.h"
#include "notation/model/notation_enums.h"
#include "notation/part/notation_part.h"
#include "notation/widget/notation_widget.h"
#include "sound/audio/audio_system.h"
#include "sound/instruments/pressed_key.h"
#include "sound/midi/hub/midi_hub.h"
#include "topics/drill/desktop_screen_devices.h"
#include "topics/z_sca/z_sca_drill.h"
#include "topics/z_sca/z_sca_drill_form.h"
#include "widget/drill/drill_button_box.h"
#include "widget/forms/dpi_scale.h"
#include "widget/skin/skinning.h"
#include "widget/sound/piano_widget_desktop.h"
#include "z_sca_test_scales.h"

#include <QtTest/QTest>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>

namespace {

// Handed to TDrillSettings::setReader() by address. Only appNum is set; the other settings keep
// the values a new TDrillSettings has.
TDrillSettings testSettings()
{
    TDrillSettings values;
    values.appNum = 1;
    return values;
}

// Fills in only the name and the number, which is enough for a choice that is offered by its
// display name.
QSharedPointer<TScale> scaleNamed(const QString &name, int num)
{
    auto scale = QSharedPointer<TScale>::create();
    scale->customName = name;
    scale->scaleNum = num;
    return scale;
}

// Takes the first part and its first measure without checking that they exist, so call it once a
// drill is on the form.
QString measureNotes(TNotation &notation)
{
    TMidiPlayList notes;
    notation.Part(0)->MeasureAt(0)->PlayNotesGet(notes, 0);
    return spelledNotes(notes);
}

// spelledNotes() takes a play list, so each pitch is wrapped as a note of duration 1 first. The
// pitches keep the order of the list, and an empty list gives an empty text.
QString pitchesText(const TPitchList &pitches)
{
    TMidiPlayList notes;
    for (const TPitch &pitch : pitches)
        notes.addPitch(pitch, 1);
    return spelledNotes(notes);
}

// One octave with the two sharps, F# and C#, that the key signature set in clickIn() stands for.
// The octave number changes at C, which is why C#6 follows B5.
const QString DMajor = QStringLiteral("D5 E5 F#5 G5 A5 B5 C#6 D6");

} // namespace

// QtTest runs init() and cleanup() around every data row, so the pointers below are valid only
// inside a test and no row sees the widgets of another.
class TstZScaDrillForm : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    // QtTest pairs a slot ending in _data with the test of the same name and runs that test once
    // for each row.
    void offeredScales_data();
    void offeredScales();
    void hiddenNotation();
    void clickInStartsWithTheFirstNote_data();
    void clickInStartsWithTheFirstNote();
    void pianoEntryAndClear();
    void fixShowsTheAlteredScale();
    void incompleteAnswers_data();
    void incompleteAnswers();
    void submitWithOnlyTheFirstNote();
    void midiInput_data();
    void midiInput();
    void midiKeyboardEntry();
    void staffEntryPressesTheKeyboard();

private:
    // With the defaults left alone, only the staff takes notes, or the staff and the piano when
    // keyboard is true.
    void clickIn(bool keyboard, bool disableOther = false, bool midi = false);
    void identify(int offered, bool keyboard = false, bool hide = false);
    void clickKey(int midi);
    QString pianoNotes() const;
    QString hubNotes() const;
    // Searches by object name on each call, and gives null if the form has no such child.
    TNotation *notation() const { return mForm->findChild<TNotation *>(QStringLiteral("notation")); }

    QWidget *mHost = nullptr;
    TZScaDrill *mDrill = nullptr;
    TZScaDrillForm *mForm = nullptr;
    TDesktopScreenDevices *mDevices = nullptr;
};

void TstZScaDrillForm::initTestCase()
{
    // The simulated resolution, the colour table and the settings reader are in place before
    // init() builds the first form.
    setSimulatedDpi(96);
    TSkinning::buildColorTable(2);
    TDrillSettings::setReader(&testSettings);
    // hubNotes() and the MIDI tests fetch this same object again through midiHub().
    TAudioSystem::instance()->setMidiHub(new TMidiHub);
}

void TstZScaDrillForm::init()
{
    mHost = new QWidget;
    mDrill = new TZScaDrill(nullptr, nullptr);
    mForm = new TZScaDrillForm(mDrill);
    mDevices = new TDesktopScreenDevices(nullptr, mHost);
    // The devices are created on the host widget and then moved to the form, before the form is
    // given them.
    mDevices->setParentWidget(mForm);
    mForm->setScreenDevices(mDevices);
    mForm->setMidiHubConnected(true);
}

void TstZScaDrillForm::cleanup()
{
    // The hub lives on after this test, so the form is disconnected from it while it still exists.
    // The devices go before the form they were parented to, and the drill goes after the form that
    // was built on it.
    mForm->setMidiHubConnected(false);
    delete mDevices;
    delete mForm;
    delete mDrill;
    delete mHost;
}

// Sets up a D major question in which the student enters the notes. All drill fields and the
// controller source must be set before showDrill(), because that call lays the question out from
// them.
void TstZScaDrillForm::clickIn(bool keyboard, bool disableOther, bool midi)
{
    mDrill->questionType = TZScaDrill::NotateQuestion;
    mDrill->instructions = QStringLiteral("Enter this scale: D Major ASCENDING.");
    mDrill->key = TKey(TTonalityNS::tonMajor, 2, true);
    mDrill->showKeySig = true;
    mDrill->correctList = notesOfText(DMajor);
    // Starts from default controllers, so a second call within one test inherits nothing from the
    // first.
    mDrill->controllers = TLevelControllers();
    if (keyboard || midi) {
        mDrill->controllers.controllers[TLevelControllers::Keyboard] = keyboard;
        mDrill->controllers.controllers[TLevelControllers::MidiDevice] = midi;
        // The keyboard wins when both are asked for: clickIn(true, false, true) allows both
        // controllers and makes Keyboard the default.
        mDrill->controllers.defaultIndex = keyboard ? TLevelControllers::Keyboard : TLevelControllers::MidiDevice;
        mDrill->controllers.enabled = true;
        mDrill->controllers.entryEnabled = true;
        mDrill->controllers.stickyKeys = true;
    }
    // Set outside the block above, so it takes effect even when neither controller is enabled.
    mDrill->controllers.disableOtherEntry = disableOther;
    mDevices->setControllerSource(mDrill);
    mForm->show();
    mForm->showDrill();
}

// Sets up a question in which the whole scale is shown and one of the offered names is chosen.
// offered may be at most 6, the number of names below. The scales are numbered from 1, so offered
// = 3 gives Blues 1, Dorian 2 and Lydian 3.
void TstZScaDrillForm::identify(int offered, bool keyboard, bool hide)
{
    mDrill->questionType = TZScaDrill::IdentifyQuestion;
    mDrill->instructions = QStringLiteral("Identify this scale.");
    mDrill->correctList = notesOfText(DMajor);
    mDrill->choiceScales.clear();
    const QStringList names{QStringLiteral("Blues"), QStringLiteral("Dorian"), QStringLiteral("Lydian"),
                            QStringLiteral("Major"), QStringLiteral("Phrygian"), QStringLiteral("Whole tone")};
    for (int i = 0; i < offered; ++i)
        mDrill->choiceScales.append(scaleNamed(names.at(i), i + 1));
    mDrill->correctIndex = 0;
    mDrill->hideNotation = hide;
    mDrill->controllers = TLevelControllers();
    // Unlike clickIn(), this leaves entryEnabled and stickyKeys at their defaults: the keyboard is
    // there to show the scale, not to enter one.
    if (keyboard) {
        mDrill->controllers.controllers[TLevelControllers::Keyboard] = true;
        mDrill->controllers.defaultIndex = TLevelControllers::Keyboard;
        mDrill->controllers.enabled = true;
    }
    mDevices->setControllerSource(mDrill);
    mForm->show();
    mForm->showDrill();
}

// Aims at the middle of a white key, 5 pixels above its lower end, where no black key lies, so it
// suits white keys only. A failed check returns from this helper alone, and the calling test
// carries on to its own comparisons.
void TstZScaDrillForm::clickKey(int midi)
{
    TPianoWidgetDesktop *piano = mDevices->piano();
    QVERIFY(piano);
    QVERIFY(piano->isEnabled());
    const QPoint point(piano->keyX(midi) + piano->whitePitch() / 2, piano->whiteKeyHeight() - 5);
    // Confirms that the point really falls on the wanted key, so that a miss is reported here and
    // not as a wrong note later.
    QCOMPARE(piano->keyAt(point.x(), point.y()).midiNum, midi);
    QTest::mouseClick(piano, Qt::LeftButton, Qt::NoModifier, point);
}

QString TstZScaDrillForm::pianoNotes() const
{
    TPitchList held;
    mDevices->getPressedNotes(held);
    return pitchesText(held);
}

// Asks the hub directly and not the screen devices, so the two can differ: with no keyboard in the
// question the hub still holds D5 while pianoNotes() is empty.
QString TstZScaDrillForm::hubNotes() const
{
    TPitchList held;
    TAudioSystem::instance()->midiHub()->getPressedNotes(held);
    return pitchesText(held);
}

// The second column starts at the fourth button, so two scales stay in the first column, five
// reach into the second, and six use every name identify() has.
void TstZScaDrillForm::offeredScales_data()
{
    QTest::addColumn<int>("offered");
    QTest::newRow("two") << 2;
    QTest::newRow("five") << 5;
    QTest::newRow("six") << 6;
}

// The first buttons carry the offered names, down the first column and then the second;
// the others are hidden and nothing is checked.
void TstZScaDrillForm::offeredScales()
{
    QFETCH(int, offered);
    identify(offered);
    for (int i = 0; i < TZScaDrillForm::AnswerCount; ++i) {
        // The object names count from 1 and i from 0: with two offered, answer1 and answer2 are
        // visible and the rest are hidden.
        auto *button = mForm->findChild<QRadioButton *>(QStringLiteral("answer%1").arg(i + 1));
        QVERIFY(button);
        QCOMPARE(button->isVisible(), i < offered);
        QVERIFY(!button->isChecked());
        if (i < offered)
            QCOMPARE(button->text(), mDrill->choiceScales.at(i)->displayName());
    }
    const auto *first = mForm->findChild<QRadioButton *>(QStringLiteral("answer1"));
    const auto *second = mForm->findChild<QRadioButton *>(QStringLiteral("answer2"));
    const auto *fourth = mForm->findChild<QRadioButton *>(QStringLiteral("answer4"));
    QCOMPARE(second->x(), first->x());
    QVERIFY(second->y() > first->y());
    QVERIFY(fourth->x() > first->x());
    QVERIFY(mForm->findChild<QWidget *>(QStringLiteral("answerGroup"))->isVisible());
    QVERIFY(!mForm->findChild<QWidget *>(QStringLiteral("notePalette"))->isVisible());
    // An identify question writes all eight notes, where a click-in question writes only the
    // first, and the staff ignores the mouse.
    QCOMPARE(measureNotes(*notation()), DMajor);
    QCOMPARE(notation()->mouseMode, int(TNotationMouseModeNS::Nothing));
    QVERIFY(!mForm->findChild<TDrillButtonBox *>()->button(TDrillButtonBox::ClearAnswer)->isVisible());
    mForm->findChild<QRadioButton *>(QStringLiteral("answer2"))->click();
    // The choice is read from the drill only after scrapeDrill(). Button answer2 gives index 1,
    // since answerIndex counts from 0.
    mForm->scrapeDrill();
    QCOMPARE(mDrill->answerIndex, 1);
}

// Shown on the keyboard with the notation hidden, the scale is pressed on the keyboard alone.
void TstZScaDrillForm::hiddenNotation()
{
    identify(3, true, true);
    QVERIFY(!notation()->isVisible());
    QCOMPARE(pianoNotes(), DMajor);
    // The same form is used again, which shows that a hidden notation comes back with the next
    // question.
    identify(3, true, false);
    QVERIFY(notation()->isVisible());
    QCOMPARE(measureNotes(*notation()), DMajor);
}

// staffEntry is the expected result and not an input: it is false only when a keyboard is allowed
// and other entry is disabled.
void TstZScaDrillForm::clickInStartsWithTheFirstNote_data()
{
    QTest::addColumn<bool>("keyboard");
    QTest::addColumn<bool>("disableOther");
    QTest::addColumn<bool>("staffEntry");
    QTest::newRow("staff only") << false << false << true;
    QTest::newRow("staff and keyboard") << true << false << true;
    QTest::newRow("keyboard only") << true << true << false;
}

// Mouse mode, justification, the editable flag and the note palette must all agree on whether the
// staff takes notes, so each is compared with the same staffEntry value.
void TstZScaDrillForm::clickInStartsWithTheFirstNote()
{
    QFETCH(bool, keyboard);
    QFETCH(bool, disableOther);
    QFETCH(bool, staffEntry);
    clickIn(keyboard, disableOther);
    QCOMPARE(measureNotes(*notation()), QStringLiteral("D5"));
    QCOMPARE(notation()->mouseMode,
             int(staffEntry ? TNotationMouseModeNS::EditingNotes : TNotationMouseModeNS::Nothing));
    QCOMPARE(notation()->justified,
             int(staffEntry ? TNotationJustifyNS::JustifySingleLeft : TNotationJustifyNS::JustifySingle));
    QCOMPARE(notation()->Part(0)->editable, staffEntry);
    QCOMPARE(notation()->Part(0)->KeySigGet(), TKeySignature(2, true));
    QCOMPARE(!mForm->findChild<QWidget *>(QStringLiteral("notePalette"))->isHidden(), staffEntry);
    QVERIFY(mForm->findChild<QWidget *>(QStringLiteral("answerGroup"))->isHidden());
    QVERIFY(mForm->findChild<TDrillButtonBox *>()->button(TDrillButtonBox::ClearAnswer)->isVisible());
    // The first note is pressed in the hub in every row, but on the piano only when the keyboard
    // belongs to the question.
    QCOMPARE(hubNotes(), QStringLiteral("D5"));
    QCOMPARE(pianoNotes(), keyboard ? QStringLiteral("D5") : QString());
}

// Keys clicked on the keyboard become whole notes on the staff; clearing brings back the
// first note alone, on the staff, on the keyboard and in the hub.
void TstZScaDrillForm::pianoEntryAndClear()
{
    clickIn(true);
    // 64 is E5 and 67 is G5 in this program's octave numbering. The keys stay down after the click
    // because clickIn() turns on stickyKeys, so the notes add up.
    clickKey(64);
    clickKey(67);
    QCOMPARE(measureNotes(*notation()), QStringLiteral("D5 E5 G5"));
    QCOMPARE(pianoNotes(), QStringLiteral("D5 E5 G5"));
    // An empty text means that nothing is missing. The answer list is compared after this call, by
    // which time it must hold the notes from the staff.
    QCOMPARE(mForm->isAnswerComplete(), QString());
    QCOMPARE(spelledNotes(mDrill->answerList), QStringLiteral("D5 E5 G5"));
    for (const TMidiPlayNote &note : std::as_const(mDrill->answerList))
        QCOMPARE(note.duration, 1);
    // A second click lets a key go again.
    clickKey(64);
    QCOMPARE(measureNotes(*notation()), QStringLiteral("D5 G5"));

    mForm->findChild<TDrillButtonBox *>()->button(TDrillButtonBox::ClearAnswer)->click();
    QCOMPARE(measureNotes(*notation()), QStringLiteral("D5"));
    QCOMPARE(pianoNotes(), QStringLiteral("D5"));
    QCOMPARE(hubNotes(), QStringLiteral("D5"));
    // The given first note does not count as an answer, so after clearing the form is incomplete
    // again.
    QCOMPARE(mForm->isAnswerComplete(), QStringLiteral("You have not entered any notes!"));
}

// The altered scale differs from D major in two places: the third note is F5 for F#5 and the sixth
// is Bb5 for B5.
void TstZScaDrillForm::fixShowsTheAlteredScale()
{
    mDrill->questionType = TZScaDrill::FixQuestion;
    mDrill->instructions = QStringLiteral("Correct the two wrong notes in this D Major scale.");
    mDrill->key = TKey(TTonalityNS::tonMajor, 2, true);
    mDrill->showKeySig = true;
    mDrill->correctList = notesOfText(DMajor);
    mDrill->wrongList = notesOfText(QStringLiteral("D5 E5 F5 G5 A5 Bb5 C#6 D6"));
    mDrill->controllers = TLevelControllers();
    mForm->show();
    mForm->showDrill();
    QCOMPARE(mForm->findChild<QLabel *>(QStringLiteral("instructions"))->text(), mDrill->instructions);
    QCOMPARE(measureNotes(*notation()), QStringLiteral("D5 E5 F5 G5 A5 Bb5 C#6 D6"));
    // The key signature is not written: the accidentals are the question.
    QCOMPARE(notation()->Part(0)->KeySigGet().accidentals, 0);
    QCOMPARE(notation()->mouseMode, int(TNotationMouseModeNS::EditingNotes));
    QCOMPARE(notation()->editOptions, 0);
    QVERIFY(notation()->showAllAccidentals);
    QVERIFY(notation()->Part(0)->editable);
    QVERIFY(!mForm->findChild<QWidget *>(QStringLiteral("notePalette"))->isHidden());
    QVERIFY(!mForm->findChild<TDrillButtonBox *>()->button(TDrillButtonBox::ClearAnswer)->isVisible());
    // The untouched wrong scale already counts as complete; whether it is right is not judged by
    // this call.
    QCOMPARE(mForm->isAnswerComplete(), QString());
    QCOMPARE(spelledNotes(mDrill->answerList), QStringLiteral("D5 E5 F5 G5 A5 Bb5 C#6 D6"));
}

// An empty message would mean a complete answer, so every row expects a text. Type 7 matches no
// question type and checks the fallback message, which includes the number.
void TstZScaDrillForm::incompleteAnswers_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("message");
    QTest::newRow("click in with the first note alone") << 0 << "You have not entered any notes!";
    QTest::newRow("identify without a choice") << 2 << "You have not selected an answer!";
    QTest::newRow("an unknown type") << 7 << "TZScaTopic.isAnswerComplete: Unhandled question type 7.";
}

void TstZScaDrillForm::incompleteAnswers()
{
    QFETCH(int, type);
    QFETCH(QString, message);
    if (type == 2)
        identify(3);
    else
        clickIn(false);
    // The type is changed after the form is shown, so the unknown type is laid out as a click-in
    // question and only isAnswerComplete() meets the value 7.
    mDrill->questionType = type;
    QCOMPARE(mForm->isAnswerComplete(), message);
}

// Submit with only the given note keeps the question and says why.
void TstZScaDrillForm::submitWithOnlyTheFirstNote()
{
    clickIn(false);
    // Created before the click, so that it is already in place when the message box opens.
    TMessageBoxCatcher boxes;
    mForm->findChild<TDrillButtonBox *>()->button(TDrillButtonBox::Submit)->click();
    // QTRY_COMPARE keeps the event loop running until the text has arrived or the wait runs out.
    QTRY_COMPARE(boxes.texts, QStringList{QStringLiteral("You have not entered any notes!")});
    QCOMPARE(measureNotes(*notation()), QStringLiteral("D5"));
}

void TstZScaDrillForm::midiInput_data()
{
    QTest::addColumn<bool>("midi");
    QTest::newRow("MIDI device allowed") << true;
    QTest::newRow("MIDI device not allowed") << false;
}

void TstZScaDrillForm::midiInput()
{
    QFETCH(bool, midi);
    TMidiHub *hub = TAudioSystem::instance()->midiHub();
    // The hub is shared, so an earlier test may have left this on. Clearing it makes the next
    // comparison show what clickIn() caused.
    hub->setMidiInSticky(false);
    // Exactly one controller is allowed in each row: the MIDI device, or the keyboard in its
    // place.
    clickIn(!midi, false, midi);
    QCOMPARE(hub->midiInSticky(), midi);
    if (!midi)
        QVERIFY(!hub->midiInOpen());
    // identify() puts the controllers back to their defaults, so MIDI input must be closed even
    // after a question that allowed it.
    identify(3);
    QVERIFY(!hub->midiInOpen());
}

// Keys held on the student's MIDI keyboard become the notes on the staff, the given one
// included, one whole note each.
void TstZScaDrillForm::midiKeyboardEntry()
{
    clickIn(false, true, true);
    TMidiHub *hub = TAudioSystem::instance()->midiHub();
    QVERIFY(!notation()->isHidden());
    QCOMPARE(notation()->mouseMode, int(TNotationMouseModeNS::Nothing));
    // Imitates a key press on the MIDI input. The pitch is pressed in the hub and the source is
    // set before the signal goes out, so a slot called by noteOn already finds both.
    const auto play = [hub](const QString &name) {
        const TPitch pitch = notesOfText(name).pitches().constFirst();
        hub->addPressedNote(pitch, true);
        hub->lastNoteOnSource = TMidiHub::SourceMidiInput;
        Q_EMIT hub->noteOn(pitch.noteName, pitch.octave, 0);
    };
    play(QStringLiteral("E5"));
    play(QStringLiteral("F#5"));
    // The given D5 is still held in the hub, so it comes before the two played notes.
    QCOMPARE(measureNotes(*notation()), QStringLiteral("D5 E5 F#5"));
    QCOMPARE(hubNotes(), QStringLiteral("D5 E5 F#5"));
    QCOMPARE(mForm->isAnswerComplete(), QString());
    QCOMPARE(spelledNotes(mDrill->answerList), QStringLiteral("D5 E5 F#5"));
}

// Notes written on the staff are pressed on the keyboard and in the hub.
void TstZScaDrillForm::staffEntryPressesTheKeyboard()
{
    clickIn(true);
    TNotationMeasure *measure = notation()->Part(0)->MeasureAt(0);
    // Removes the D5 that clickIn() wrote, so that the three loaded notes are the whole content of
    // the measure.
    measure->VoicesClear();
    measure->VoicePlayNotesLoad(notesOfText(QStringLiteral("D5 E5 G5")), 0, TNotationStemDirectionNS::StemEither);
    notation()->Relayout();
    // Loading the measure directly involves no mouse, so the signal is emitted by hand to tell the
    // form that the staff was edited.
    Q_EMIT notation()->Clicked();
    QCOMPARE(pianoNotes(), QStringLiteral("D5 E5 G5"));
    QCOMPARE(hubNotes(), QStringLiteral("D5 E5 G5"));
}

// The moc include that follows is needed because the Q_OBJECT class is defined in this source file
// and not in a header.
QTEST_MAIN(TstZScaDrillForm)
#include "tst_z_sca_drill_form.moc"
