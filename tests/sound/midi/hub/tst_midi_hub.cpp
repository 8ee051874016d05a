/*
 * Drives the MIDI hub with notes from a scripted keyboard, on-screen instruments and a null
 * microphone, and compares what comes out: its signals, what it shows on the instruments, the
 * messages sent to the player and the keys it holds down. Tests that need the whole arrangement
 * build a HubRig, which wires the parts together and logs each signal as text; the others use a
 * bare hub. A log entry such as "on C5 at 7 from 1" gives the pitch, the time stamp in
 * milliseconds and the source number. Octaves are counted so that MIDI note 60 is C5. The
 * table-driven tests read their inputs and expected results from the matching _data slot.
 */
#include "content/music/pitch_list.h"
#include "sound/analysis/wave_analyser.h"
#include "sound/midi/devices/midi_input_scripted.h"
#include "sound/midi/devices/midi_output_recorder.h"
#include "sound/midi/hub/midi_hub.h"
#include "sound/midi/hub/screen_instrument.h"
#include "sound/midi/midi_message.h"
#include "sound/midi/midi_play_list.h"
#include "sound/midi/player/midi_play.h"
#include "sound/midi/timer/steady_clock.h"
#include "sound/wave/volume_control.h"
#include "sound/wave/wave_input_null.h"
#include "sound/wave/wave_recorder.h"
#include "widget/sound/guitar_widget_desktop.h"
#include "widget/sound/piano_roll_widget.h"
#include "widget/sound/piano_widget_desktop.h"
#include "widget/sound/solfege_widget.h"

#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include <cmath>
#include <functional>

using namespace TNoteNameNS;

namespace {

// An on-screen instrument that keeps what the hub shows on it and gives notes as the
// instrument of its kind would.
class TFakeInstrument : public QObject, public TScreenInstrument
{
    Q_OBJECT

public:
    // The source decides which of the hub's entry points a given note goes to, so one class can
    // stand for all four kinds of instrument.
    explicit TFakeInstrument(int source)
        : mSource(source)
    {
    }

    // The connection is returned so that the caller can cut it when another instrument takes this
    // one's place. With the hub as context object, Qt also drops the connection when either side
    // is destroyed.
    QMetaObject::Connection connectNotesTo(TMidiHub *hub) override
    {
        return connect(this, &TFakeInstrument::given, hub, [this, hub](TNoteName name, int octave, int value) {
            switch (mSource) {
            case TMidiHub::SourceGuitar:
                // The guitar and the solfege ladder report only on or off, so the value shrinks to
                // a bool here: 90 becomes true and 0 becomes false. The piano and the piano roll
                // pass the value itself.
                hub->guitarEvent(name, octave, value > 0);
                break;
            case TMidiHub::SourcePiano:
                hub->pianoEvent(name, octave, value);
                break;
            case TMidiHub::SourcePianoRoll:
                hub->pianoRollEvent(name, octave, value);
                break;
            default:
                hub->solfegeEvent(name, octave, value > 0);
            }
        });
    }
    void pressNote(const TPitch &pitch, bool editable) override
    {
        // The word "given" marks a note that is not editable, so a test can tell the two kinds of
        // press apart in one list of strings.
        shown.append((editable ? "press " : "press given ") + pitch.toString());
    }
    void releaseNote(const TPitch &pitch) override { shown.append("release " + pitch.toString()); }
    void setExpectedSpellings(const TSpellingMap &map) override { spellings = map; }
    void setTreatAsSharp(bool on) override { sharp = on; }

    QStringList shown;
    TSpellingMap spellings;
    // Starts as false so that a later true can only have come from the hub;
    // expectedSpellingsReachInstruments relies on this for an instrument attached late.
    bool sharp = false;

Q_SIGNALS:
    // Tests emit this to play a note. A value above 0 is a press and 0 is a release.
    void given(TNoteName name, int octave, int value);

private:
    int mSource;
};

// A keyboard that cannot be opened: open() returns an error text without calling the base. The hub
// has to keep that text and must not go on to start listening.
class TFailingMidiInput : public TMidiInputScripted
{
    Q_OBJECT

public:
    using TMidiInputScripted::TMidiInputScripted;
    QString open() override { return QStringLiteral("The keyboard is unplugged."); }
};

// A null microphone with a level control of its own, and optionally one that refuses.
class TTestWaveInput : public TWaveInputNull
{
    Q_OBJECT

public:
    // With an error text, each open() fails with that text; without one, the input opens as the
    // null input does.
    explicit TTestWaveInput(const QString &name, const QString &openError = QString())
        : TWaveInputNull(name, nullptr)
        , mOpenError(openError)
    {
        // The base made a control of its own, which this one replaces.
        delete mVolumeControl;
        // The starting gain of 0.5 is what waveInputMoves reads back from the hub as 50 percent.
        mVolumeControl = new TVolumeControlGain(0.5f);
    }

    QString open() override { return mOpenError.isEmpty() ? TWaveInputNull::open() : mOpenError; }

private:
    QString mOpenError;
};

// The hub with a player on a stepped clock, a scripted keyboard and the four instruments.
struct HubRig
{
    // Declared before the output and the player because both take its address. Members are
    // destroyed in reverse order, so the clock also outlives them.
    TManualSteadyClock clock;
    TMidiOutputRecorder output{ QStringLiteral("recorder"), &clock };
    TMidiPlay player{ nullptr, &output, &clock };
    TMidiInputScripted keyboard{ QStringLiteral("keyboard") };
    TFakeInstrument guitar{ TMidiHub::SourceGuitar };
    TFakeInstrument piano{ TMidiHub::SourcePiano };
    TFakeInstrument pianoRoll{ TMidiHub::SourcePianoRoll };
    TFakeInstrument solfege{ TMidiHub::SourceSolfege };
    // Comes after the player, the keyboard and the instruments it is given pointers to, so it is
    // destroyed while they still exist.
    TMidiHub hub;
    QStringList events;

    // Attaches the devices but opens none of them. A test calls listen() or expresses its own
    // wishes, so that the opening itself can be tested too.
    HubRig()
    {
        hub.setMidiPlay(&player);
        hub.setMidiInput(&keyboard);
        hub.setGuitar(&guitar);
        hub.setPiano(&piano);
        hub.setPianoRoll(&pianoRoll);
        hub.setSolfege(&solfege);
        // The source is not an argument of the signal, so it is read from the hub while the signal
        // is being delivered. The hub must therefore have set lastNoteOnSource before it emits, or
        // the log would name the previous source.
        QObject::connect(&hub, &TMidiHub::noteOn, [this](TNoteName name, int octave, uint msecs) {
            events.append(QStringLiteral("on %1 at %2 from %3")
                              .arg(TPitch(name, octave).toString())
                              .arg(msecs)
                              .arg(hub.lastNoteOnSource));
        });
        QObject::connect(&hub, &TMidiHub::noteOff, [this](TNoteName name, int octave, uint msecs) {
            events.append(QStringLiteral("off %1 at %2 from %3")
                              .arg(TPitch(name, octave).toString())
                              .arg(msecs)
                              .arg(hub.lastNoteOffSource));
        });
    }

    // The body runs while all members are still alive: the hub lets go of the player first, and
    // only then is the player stopped.
    ~HubRig()
    {
        hub.setMidiPlay(nullptr);
        player.playStop();
    }

    // Puts the hub in the state in which notes flow: output open, keyboard open and listening.
    // With thru on, keyboard notes are also sent to the player.
    void listen(bool thru)
    {
        hub.setMidiThru(thru);
        hub.setMidiOutOpen(true);
        clock.settle();
        // Anything sent while the output was being opened is thrown away here, so that sounded()
        // holds only what the test itself caused. The keyboard is opened after this point.
        output.clearMessages();
        hub.setMidiInOpen(true);
        hub.setMidiInListening(true);
    }

    // The note messages the player sent out.
    QList<quint32> sounded() const
    {
        QList<quint32> notes;
        for (quint32 message : output.shortMessages()) {
            // The status is in the lowest byte, and the mask ignores the channel and the bit that
            // separates note off (0x80) from note on (0x90). Both therefore pass, while a
            // controller, 0xB0, masks to 0xA0 and is left out.
            if ((message & 0xE0) == 0x80)
                notes.append(message);
        }
        return notes;
    }

    // The keys the hub holds down, in its own order. The prefix "given " marks the keys that are
    // not editable.
    QStringList pressed() const
    {
        QStringList keys;
        for (const TPressedKey &key : hub.pressedNotes())
            keys.append((key.editable ? "" : "given ") + key.pitch.toString());
        return keys;
    }
};

// The velocity of 100 differs on purpose from the 80 expected at the output, so a result of 80
// shows that the hub sounds notes at its own velocity and does not forward the one it received.
quint32 noteOnMessage(int number)
{
    return midiNoteOn(1, number, 100);
}

quint32 noteOffMessage(int number)
{
    return midiNoteOff(1, number, 0);
}

TMidiPlayList listOf(std::initializer_list<TMidiPlayNote> notes)
{
    TMidiPlayList list;
    for (const TMidiPlayNote &note : notes)
        list.append(note);
    return list;
}

// The duration is the divisor of a whole note: 4 is a quarter and 8 an eighth, and dotted = 1 adds
// one dot.
TMidiPlayNote playNote(TNoteName name, int octave, int duration, int dotted = 0)
{
    TMidiPlayNote note{ TDuration(duration, dotted) };
    note.setNoteNameOctave(name, octave);
    return note;
}

} // namespace

// Qt Test runs the private slots as tests and calls a slot whose name ends in _data first to fill
// the table for its namesake. Each test makes its own hub, so no state passes from one test or row
// to the next.
class tst_MidiHub : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void midiInput_data();
    void midiInput();
    void givenStickyNoteOnlySounds();
    void screenInstruments_data();
    void screenInstruments();
    void microphone_data();
    void microphone();
    void pressedNotesReadBack();
    void expectedNotes_data();
    void expectedNotes();
    void expectedSpellingsReachInstruments();
    void wishesFollowEnabling();
    void deviceErrorsStopWhatDependsOnThem();
    void microphoneNotUsed();
    void waveInputMoves();
    void realInstruments_data();
    void realInstruments();
    void sungNoteReachesNoteOn();
};

// The last four columns are the expected results, one for each place where a keyboard note can
// leave a trace. A row with empty lists states that the messages must have no effect there.
void tst_MidiHub::midiInput_data()
{
    QTest::addColumn<QList<quint32>>("messages");
    QTest::addColumn<bool>("sticky");
    QTest::addColumn<bool>("sharp");
    QTest::addColumn<QList<int>>("spellings");
    QTest::addColumn<QStringList>("events");
    QTest::addColumn<QStringList>("onPiano");
    QTest::addColumn<QList<quint32>>("sounded");
    QTest::addColumn<QStringList>("pressed");

    const QList<int> none;
    QTest::newRow("pressed and released")
        << QList<quint32>{ noteOnMessage(60), noteOffMessage(60) } << false << true << none
        << QStringList{ "on C5 at 7 from 1", "off C5 at 7 from 1" } << QStringList{ "press C5", "release C5" }
        << QList<quint32>{ midiNoteOn(1, 60, 80), midiNoteOff(1, 60, 80) } << QStringList();
    // By the MIDI standard a note on with velocity 0 is a note off, so this row must end the same
    // way as a real release, including the message sent to the player.
    QTest::newRow("velocity 0 ends the note")
        << QList<quint32>{ noteOnMessage(61), midiNoteOn(1, 61, 0) } << false << true << none
        << QStringList{ "on C#5 at 7 from 1", "off C#5 at 7 from 1" } << QStringList{ "press C#5", "release C#5" }
        << QList<quint32>{ midiNoteOn(1, 61, 80), midiNoteOff(1, 61, 80) } << QStringList();
    // Channel 5 goes in and channel 1 comes out: the hub listens to other channels but plays on
    // its own, here with velocity 80 in place of 90.
    QTest::newRow("another channel counts")
        << QList<quint32>{ midiNoteOn(5, 62, 90) } << false << true << none
        << QStringList{ "on D5 at 7 from 1" } << QStringList{ "press D5" } << QList<quint32>{ midiNoteOn(1, 62, 80) }
        << QStringList();
    QTest::newRow("a controller is no note")
        << QList<quint32>{ quint32(0xB0 | 7 << 8 | 100 << 16) } << false << true << none << QStringList()
        << QStringList() << QList<quint32>() << QStringList();
    QTest::newRow("flats by the switch")
        << QList<quint32>{ noteOnMessage(63) } << false << false << none << QStringList{ "on Eb5 at 7 from 1" }
        << QStringList{ "press Eb5" } << QList<quint32>{ midiNoteOn(1, 63, 80) } << QStringList();
    // Note 61 has pitch class 1, which the map spells as Db. Note 63 has pitch class 3, which is
    // not in the map, so the switch makes it D#.
    QTest::newRow("the map decides its pitch class, the switch the rest")
        << QList<quint32>{ noteOnMessage(61), noteOnMessage(63) } << false << true << QList<int>{ nnDfl }
        << QStringList{ "on Db5 at 7 from 1", "on D#5 at 7 from 1" } << QStringList{ "press Db5", "press D#5" }
        << QList<quint32>{ midiNoteOn(1, 61, 80), midiNoteOn(1, 63, 80) } << QStringList();
    // Note 71 is B5, but spelled as C flat it belongs to the C above, so the name must be Cb6.
    // Keeping the 5 would name a pitch an octave lower, note 59.
    QTest::newRow("the map's spelling keeps the sounding octave")
        << QList<quint32>{ noteOnMessage(71) } << false << true << QList<int>{ nnCfl } << QStringList{ "on Cb6 at 7 from 1" }
        << QStringList{ "press Cb6" } << QList<quint32>{ midiNoteOn(1, 71, 80) } << QStringList();
    // Three messages give two signals but three sounds. The release only sends a note off; the
    // second press ends the held note, which adds the off signal and another note off.
    QTest::newRow("sticky: held until pressed again; releasing the key only silences it")
        << QList<quint32>{ noteOnMessage(64), noteOffMessage(64), noteOnMessage(64) } << true << true << none
        << QStringList{ "on E5 at 7 from 1", "off E5 at 7 from 1" } << QStringList{ "press E5", "release E5" }
        << QList<quint32>{ midiNoteOn(1, 64, 80), midiNoteOff(1, 64, 80), midiNoteOff(1, 64, 80) } << QStringList();
    // Letting go of a key gives no off signal and no release on the instruments, so both notes are
    // still listed as pressed at the end.
    QTest::newRow("sticky: two keys stay down")
        << QList<quint32>{ noteOnMessage(60), noteOffMessage(60), noteOnMessage(67), noteOffMessage(67) } << true << true
        << none << QStringList{ "on C5 at 7 from 1", "on G5 at 7 from 1" } << QStringList{ "press C5", "press G5" }
        << QList<quint32>{ midiNoteOn(1, 60, 80), midiNoteOff(1, 60, 80), midiNoteOn(1, 67, 80), midiNoteOff(1, 67, 80) }
        << QStringList{ "C5", "G5" };
    // Note 110 lies beyond the highest key the hub can hold down. It is dropped altogether: no
    // signal, no sound and no pressed key.
    QTest::newRow("sticky: keys above the keyboard are dropped")
        << QList<quint32>{ noteOnMessage(110) } << true << true << none << QStringList() << QStringList()
        << QList<quint32>() << QStringList();
}

// Sends one row's messages through the keyboard device and checks every place they can show up.
// The constant time stamp 7 must arrive unchanged in the signals.
void tst_MidiHub::midiInput()
{
    QFETCH(QList<quint32>, messages);
    QFETCH(bool, sticky);
    QFETCH(bool, sharp);
    QFETCH(QList<int>, spellings);

    HubRig rig;
    rig.listen(true);
    rig.hub.setMidiInSticky(sticky);
    rig.hub.setTreatAsSharp(sharp);
    if (!spellings.isEmpty()) {
        TMidiPlayList expected;
        for (int name : spellings)
            expected.append(playNote(TNoteName(name), 5, 4));
        rig.hub.setExpectedNotes(expected, sharp);
        // Set again because setExpectedNotes moves the switch to suit the first note. For the row
        // with Db the switch would otherwise stand on flats, and note 63 would come out as Eb5 and
        // not D#5.
        rig.hub.setTreatAsSharp(sharp);
    }
    for (quint32 message : messages)
        rig.keyboard.receiveShort(message, 7);
    // Messages can travel from the device to the hub through the event queue, so the queue is
    // emptied before anything is compared.
    QCoreApplication::processEvents();

    QTEST(rig.events, "events");
    QTEST(rig.piano.shown, "onPiano");
    // The piano roll and the guitar must show exactly what the piano shows, so one expected column
    // serves all three.
    QCOMPARE(rig.pianoRoll.shown, rig.piano.shown);
    QCOMPARE(rig.guitar.shown, rig.piano.shown);
    QTEST(rig.sounded(), "sounded");
    QTEST(rig.pressed(), "pressed");
}

// Covers the difference between a held key that belongs to the exercise (not editable) and one the
// player may release. Both are pressed again in sticky mode.
void tst_MidiHub::givenStickyNoteOnlySounds()
{
    HubRig rig;
    rig.listen(true);
    rig.hub.setMidiInSticky(true);
    rig.hub.setPressedNotes(TPitchList({ TPitch(nnC, 5), TPitch(nnE, 5) }), false);
    QCOMPARE(rig.pressed(), (QStringList{ "given C5", "E5" }));

    rig.hub.midiInputShort(noteOnMessage(60), 3);
    rig.hub.midiInputShort(noteOnMessage(64), 4);

    // Only E5 reacts as a second press, with an off signal and its removal. C5 stays down and
    // gives no signal.
    QCOMPARE(rig.events, QStringList{ "off E5 at 4 from 1" });
    QCOMPARE(rig.pressed(), QStringList{ "given C5" });
    // C5 sounds as a new note on, while E5 sends the note off of its release. Setting the pressed
    // notes earlier sent nothing, or there would be more than two messages.
    QCOMPARE(rig.sounded(), (QList<quint32>{ midiNoteOn(1, 60, 80), midiNoteOff(1, 64, 80) }));
}

// The number after "from" in the expected events is the source of the instrument: 0 guitar, 2
// piano, 3 solfege ladder, 5 piano roll. A sounded count of 2 is one note on and one note off.
void tst_MidiHub::screenInstruments_data()
{
    QTest::addColumn<int>("source");
    QTest::addColumn<bool>("mute");
    QTest::addColumn<bool>("sticky");
    QTest::addColumn<bool>("listening");
    QTest::addColumn<QStringList>("events");
    QTest::addColumn<int>("soundedCount");
    QTest::addColumn<QStringList>("pressedAfterOn");

    const QStringList guitarEvents{ "on F#4 at 0 from 0", "off F#4 at 0 from 0" };
    QTest::newRow("guitar") << int(TMidiHub::SourceGuitar) << false << false << true << guitarEvents << 2 << QStringList();
    QTest::newRow("piano") << int(TMidiHub::SourcePiano) << false << false << true
                           << QStringList{ "on F#4 at 0 from 2", "off F#4 at 0 from 2" } << 2 << QStringList();
    QTest::newRow("piano roll") << int(TMidiHub::SourcePianoRoll) << false << false << true
                                << QStringList{ "on F#4 at 0 from 5", "off F#4 at 0 from 5" } << 2 << QStringList();
    QTest::newRow("solfege ladder") << int(TMidiHub::SourceSolfege) << false << false << true
                                    << QStringList{ "on F#4 at 0 from 3", "off F#4 at 0 from 3" } << 2 << QStringList();
    QTest::newRow("muted piano is not heard") << int(TMidiHub::SourcePiano) << true << false << true
                                              << QStringList{ "on F#4 at 0 from 2", "off F#4 at 0 from 2" } << 0
                                              << QStringList();
    // A note from the screen is not latched as a keyboard note is: it is in the pressed list only
    // between press and release, and one release is enough to end it.
    QTest::newRow("sticky and listening: held while down") << int(TMidiHub::SourceGuitar) << false << true << true
                                                           << guitarEvents << 2 << QStringList{ "F#4" };
    // Without listening, the sticky setting does not touch the pressed list, yet the signals and
    // the sound are the same as in the plain row.
    QTest::newRow("sticky but not listening: plain notes") << int(TMidiHub::SourceGuitar) << false << true << false
                                                           << guitarEvents << 2 << QStringList();
}

void tst_MidiHub::screenInstruments()
{
    QFETCH(int, source);
    QFETCH(bool, mute);
    QFETCH(bool, sticky);
    QFETCH(bool, listening);
    QFETCH(QStringList, pressedAfterOn);

    HubRig rig;
    rig.listen(true);
    rig.hub.setMidiInListening(listening);
    rig.hub.setMidiInSticky(sticky);
    rig.hub.setMuteScreenInstruments(mute);
    // Indexed by source number. Places 1 and 4 belong to the keyboard and the microphone, which
    // have no screen instrument, so no row may use them.
    TFakeInstrument *instruments[] = { &rig.guitar, nullptr, &rig.piano, &rig.solfege, nullptr, &rig.pianoRoll };
    TFakeInstrument *from = instruments[source];

    Q_EMIT from->given(nnFsh, 4, 90);
    // Has to be checked between press and release, because the list is empty again after the
    // release in all rows.
    QCOMPARE(rig.pressed(), pressedAfterOn);
    Q_EMIT from->given(nnFsh, 4, 0);

    QTEST(rig.events, "events");
    QCOMPARE(rig.pressed(), QStringList());
    QTEST(int(rig.sounded().size()), "soundedCount");
    for (TFakeInstrument *instrument : { &rig.guitar, &rig.piano, &rig.pianoRoll, &rig.solfege }) {
        // The instrument that gave the note must not get it back from the hub; the other three
        // must show both its press and its release.
        const QStringList shown = instrument == from ? QStringList() : QStringList{ "press F#4", "release F#4" };
        QCOMPARE(instrument->shown, shown);
    }

    // Muting leaves the keyboard heard; a refused instrument gives nothing.
    if (listening) {
        // Clears the messages of the screen instrument's note, so that the single note on expected
        // below can only come from the keyboard.
        rig.output.clearMessages();
        rig.hub.midiInputShort(noteOnMessage(60), 0);
        QCOMPARE(rig.sounded(), QList<quint32>{ midiNoteOn(1, 60, 80) });
    }
    rig.events.clear();
    // All four flags are cleared together, so the row's own instrument is refused whichever one it
    // is.
    rig.hub.acceptGuitar = rig.hub.acceptPiano = rig.hub.acceptPianoRoll = rig.hub.acceptSolfege = false;
    Q_EMIT from->given(nnG, 4, 90);
    QCOMPARE(rig.events, QStringList());
}

void tst_MidiHub::microphone_data()
{
    QTest::addColumn<bool>("recording");
    QTest::addColumn<bool>("sticky");
    QTest::addColumn<QStringList>("events");
    QTest::addColumn<QStringList>("onPiano");
    QTest::addColumn<QStringList>("pressed");

    // Note 70 is the sung A#5. The clap has no pitch of its own and arrives as C5, with an on but
    // no off, so its press stays without a release.
    QTest::newRow("sung note and clap while recording")
        << true << false << QStringList{ "on A#5 at 1200 from 4", "off A#5 at 1500 from 4", "on C5 at 2000 from 4" }
        << QStringList{ "press A#5", "release A#5", "press C5" } << QStringList();
    // In sticky mode only the clap is kept as a pressed key. The sung note ends by itself and
    // leaves nothing in the list.
    QTest::newRow("a sticky clap stays down") << true << true << QStringList{ "on A#5 at 1200 from 4", "off A#5 at 1500 from 4", "on C5 at 2000 from 4" }
                                              << QStringList{ "press A#5", "release A#5", "press C5" }
                                              << QStringList{ "C5" };
    QTest::newRow("not recording: nothing") << false << false << QStringList() << QStringList() << QStringList();
}

// Calls the hub's microphone entry points directly, with no audio analysed, so that the time
// stamps and the note number are exact. sungNoteReachesNoteOn covers the way through the analyser.
void tst_MidiHub::microphone()
{
    QFETCH(bool, recording);
    QFETCH(bool, sticky);

    HubRig rig;
    rig.listen(true);
    rig.hub.setMidiInSticky(sticky);
    TTestWaveInput microphone(QStringLiteral("mic"));
    rig.hub.setWaveIn(&microphone);
    rig.hub.setWaveInOpen(true);
    rig.hub.setWaveInRecording(recording);
    rig.hub.setStopUponInput(true);
    // Opening the output may already have reset it, so only the difference from this count is
    // compared.
    const int resets = rig.output.resetCount();

    rig.hub.waveInputNoteChanged(1200, 70, true);
    rig.hub.waveInputNoteChanged(1500, 70, false);
    rig.hub.clapEvent(2000, -12.0f);

    QTEST(rig.events, "events");
    QTEST(rig.piano.shown, "onPiano");
    QTEST(rig.pressed(), "pressed");
    QCOMPARE(rig.sounded(), QList<quint32>()); // the singer is heard already
    // Three calls follow the starting count: a note on, a note off and a clap. With stop upon
    // input switched on, the resets must rise by 3 while recording and not at all otherwise.
    QCOMPARE(rig.output.resetCount() - resets, recording ? 3 : 0);
    // Stops the recording while the microphone still exists. It was declared after the rig and so
    // is destroyed before the hub.
    rig.hub.setWaveInRecording(false);
}

// Keys are compared by how they sound, not by how they are spelled, both when they are added and
// when they are read back.
void tst_MidiHub::pressedNotesReadBack()
{
    TMidiHub hub;
    hub.setPressedNotes(TPitchList({ TPitch(nnC, 5), TPitch(nnEfl, 5), TPitch(nnG, 5) }), true);
    hub.addPressedNote(TPitch(nnDsh, 5), true); // sounds as E flat: already down
    // With C5 at 60, C9 is 60 + 4 * 12 = 108, which must be dropped without disturbing the keys
    // already held.
    hub.addPressedNote(TPitch(nnC, 9), true);   // above the keyboard

    TPitchList pitches({ TPitch(nnEfl, 5), TPitch(nnB, 3) });
    hub.getPressedNotes(pitches);
    // Reading back adds to the caller's list and does not replace it. Eb5 and B3 keep their
    // places, the held Eb5 is not added twice, and C5 and G5 follow.
    QCOMPARE(pitches.toString(), QStringLiteral("Eb5,B3,C5,G5"));

    hub.clearPressedNotes();
    TPitchList none;
    hub.getPressedNotes(none);
    QVERIFY(none.isEmpty());
}

// The time signature is passed as an index: in these rows 8 is 4/4, 20 is 6/8 and 0 is 2/2. The
// tempo counts beats of that signature, so a note's length depends on both.
void tst_MidiHub::expectedNotes_data()
{
    QTest::addColumn<int>("tempo");
    QTest::addColumn<int>("timeSig");
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("note");
    QTest::addColumn<int>("lengthMs");
    QTest::addColumn<bool>("sharp");

    // The list: quarter C#5, dotted quarter Bb4, eighth D5, half rest.
    QTest::newRow("quarter at 120 in 4/4") << 120 << 8 << 0 << 61 << 500 << true;
    // 60000 / 90 is 666.67 ms, and the fraction is cut off, not rounded.
    QTest::newRow("tempo 0 counts as 90") << 0 << 8 << 0 << 61 << 666 << true;
    QTest::newRow("dotted quarter is one beat of 6/8") << 60 << 20 << 1 << 58 << 1000 << false;
    // A beat at tempo 60 lasts 1000 ms and holds three eighths in 6/8, which gives 333 ms after
    // cutting.
    QTest::newRow("eighth in 6/8") << 60 << 20 << 2 << 62 << 333 << true;
    // The beat is a half note here, 1000 ms at tempo 60, so a quarter gets half of it.
    QTest::newRow("quarter in 2/2") << 60 << 0 << 0 << 61 << 500 << true;
    // The list has the indexes 0 to 3. At 4 and at -1 the analyser must expect no note, which
    // reads as note 0 with length 0, and the spelling stays on sharps.
    QTest::newRow("past the end") << 120 << 8 << 4 << 0 << 0 << true;
    QTest::newRow("before the start") << 120 << 8 << -1 << 0 << 0 << true;
}

void tst_MidiHub::expectedNotes()
{
    QFETCH(int, tempo);
    QFETCH(int, timeSig);
    QFETCH(int, index);

    HubRig rig;
    TTestWaveInput microphone(QStringLiteral("mic"));
    // The hub has no analyser until it gets its first wave input, so without this line
    // waveAnalyser() would return null below.
    rig.hub.setWaveIn(&microphone);
    rig.hub.setTempo(tempo);
    rig.hub.setTimeSig(timeSig);
    TMidiPlayNote rest{ TDuration(2, 0, true) };
    // The flag passed is false, yet most rows end on sharps because the list begins with C#. Only
    // the row that moves to Bb turns the switch to flats; the D has no accidental and leaves it
    // alone.
    rig.hub.setExpectedNotes(listOf({ playNote(nnCsh, 5, 4), playNote(nnBfl, 4, 4, 1), playNote(nnD, 5, 8), rest }), false);
    rig.hub.setExpectedIndex(index);

    const CPitchEventHandler &handler = rig.hub.waveAnalyser()->pitchAnalyser.handler();
    QTEST(handler.expectedNote(), "note");
    QTEST(handler.expectedLengthMs(), "lengthMs");
    QTEST(rig.hub.treatAsSharp(), "sharp");
    // The instruments must follow the switch as well, not just the hub.
    QTEST(rig.piano.sharp, "sharp");
}

void tst_MidiHub::expectedSpellingsReachInstruments()
{
    HubRig rig;
    rig.hub.setExpectedNotes(listOf({ playNote(nnCsh, 5, 4), playNote(nnGfl, 4, 4), playNote(nnDfl, 5, 4) }), true);

    // Keys are pitch classes. C# and Db both belong to class 1, and the later note in the list
    // wins, so C# disappears from the map while Gb takes class 6.
    const TSpellingMap expected{ { 1, nnDfl }, { 6, nnGfl } };
    QCOMPARE(rig.hub.expectedSpellings(), expected);
    QCOMPARE(rig.piano.spellings, expected);
    QCOMPARE(rig.pianoRoll.spellings, expected);
    QCOMPARE(rig.guitar.spellings, expected);
    // The solfege ladder is the one instrument that is not given the spelling map.
    QVERIFY(rig.solfege.spellings.isEmpty());
    QVERIFY(rig.hub.treatAsSharp()); // the first note is C#

    // A later instrument gets the same spelling when it is attached.
    TFakeInstrument other(TMidiHub::SourcePiano);
    rig.hub.setPiano(&other);
    QCOMPARE(other.spellings, expected);
    QVERIFY(other.sharp);
}

// The hub keeps what was asked for apart from what is open. Disabling closes the devices but
// leaves the wishes, and enabling opens the devices again from them.
void tst_MidiHub::wishesFollowEnabling()
{
    HubRig rig;
    TTestWaveInput microphone(QStringLiteral("mic"));
    rig.hub.setWaveIn(&microphone);
    rig.hub.setMidiOutOpen(true);
    rig.hub.setMidiInOpen(true);
    rig.hub.setMidiInListening(true);
    rig.hub.setWaveInOpen(true);
    rig.hub.setWaveInRecording(true);
    QVERIFY(rig.output.isOpen());
    QVERIFY(rig.keyboard.isRecording());
    QVERIFY(microphone.isOpen());
    QVERIFY(rig.hub.recordError().isEmpty());

    rig.hub.setEnabled(false);
    QVERIFY(!rig.output.isOpen());
    QVERIFY(!rig.keyboard.isOpen());
    QVERIFY(!rig.keyboard.isRecording());
    QVERIFY(!microphone.isOpen());
    // The wishes must still read as true here, or there would be nothing to restore the devices
    // from.
    QVERIFY(rig.hub.midiInListening() && rig.hub.waveInRecording());
    rig.keyboard.receiveShort(noteOnMessage(60), 0);
    rig.hub.midiInputShort(noteOnMessage(60), 0); // what was queued before closing
    Q_EMIT rig.piano.given(nnC, 5, 90);
    rig.hub.setMidiInListening(true); // a wish while disabled opens nothing
    QVERIFY(!rig.keyboard.isRecording());
    // Delivers whatever is still queued before the log is checked, so that a late message cannot
    // slip past the check for no events.
    QCoreApplication::processEvents();
    QCOMPARE(rig.events, QStringList());

    rig.hub.setEnabled(true);
    QVERIFY(rig.output.isOpen());
    QVERIFY(rig.keyboard.isRecording());
    QVERIFY(microphone.isOpen());
    rig.hub.midiInputShort(noteOnMessage(60), 5);
    QCOMPARE(rig.events, QStringList{ "on C5 at 5 from 1" });

    // Another player is opened as the wish says and the old one closed.
    TMidiOutputRecorder otherOutput(QStringLiteral("other"), &rig.clock);
    TMidiPlay otherPlayer(nullptr, &otherOutput, &rig.clock);
    rig.hub.setMidiPlay(&otherPlayer);
    QVERIFY(!rig.output.isOpen());
    QVERIFY(otherOutput.isOpen());
    // Puts the rig's player back before the local one goes out of scope, because the hub outlives
    // it.
    rig.hub.setMidiPlay(&rig.player);
    QVERIFY(!otherOutput.isOpen());

    rig.hub.stopInputs();
    QVERIFY(!rig.keyboard.isOpen());
    QVERIFY(!microphone.isOpen());
    // Unlike disabling, stopInputs() withdraws the input wishes themselves. The output is not an
    // input and stays open.
    QVERIFY(!rig.hub.midiInOpen() && !rig.hub.midiInListening());
    QVERIFY(!rig.hub.waveInOpen() && !rig.hub.waveInRecording());
    QVERIFY(rig.output.isOpen());

    // Without its device a wish is not recorded.
    TMidiHub bare;
    // A wish is dropped, not remembered, when there is no device for it, so callers must attach
    // the device first and ask for it to be opened afterwards.
    bare.setMidiInOpen(true);
    bare.setMidiOutOpen(true);
    bare.setWaveInOpen(true);
    bare.setWaveInRecording(true);
    QVERIFY(!bare.midiInOpen() && !bare.midiOutOpen() && !bare.waveInOpen() && !bare.waveInRecording());
}

void tst_MidiHub::deviceErrorsStopWhatDependsOnThem()
{
    HubRig rig;
    TFailingMidiInput keyboard(QStringLiteral("unplugged"));
    rig.hub.setMidiInput(&keyboard);
    rig.hub.setMidiInOpen(true);
    rig.hub.setMidiInListening(true);
    QCOMPARE(rig.hub.midiInError(), QStringLiteral("The keyboard is unplugged."));
    // Listening was never tried because the keyboard did not open, so there is only the one error
    // to report, at the step that failed.
    QVERIFY(rig.hub.listenError().isEmpty());
    QVERIFY(!keyboard.isRecording());

    TTestWaveInput microphone(QStringLiteral("mic"), QStringLiteral("The microphone is busy."));
    rig.hub.setWaveIn(&microphone);
    rig.hub.setWaveInOpen(true);
    rig.hub.setWaveInRecording(true);
    QCOMPARE(rig.hub.waveInError(), QStringLiteral("The microphone is busy."));
    QVERIFY(rig.hub.recordError().isEmpty());
    QVERIFY(!rig.hub.isWaveInputCapturing());

    rig.output.setOpenError(QStringLiteral("The synthesizer is gone."));
    rig.hub.setMidiOutOpen(true);
    QCOMPARE(rig.hub.midiOutError(), QStringLiteral("The synthesizer is gone."));

    // A keyboard that opens clears the old error and listens.
    rig.hub.setMidiInput(&rig.keyboard);
    // Listening is not asked for again, yet the keyboard listens: the earlier wish survived both
    // the failed open and the change of keyboard.
    rig.hub.setMidiInOpen(true);
    QVERIFY(rig.hub.midiInError().isEmpty());
    QVERIFY(rig.keyboard.isRecording());
}

// When the policy answers no, the wish to open is refused and reads as false, although a working
// input is attached.
void tst_MidiHub::microphoneNotUsed()
{
    TMidiHub hub;
    TTestWaveInput microphone(QStringLiteral("mic"));
    hub.setWaveIn(&microphone);
    hub.setMicInputPolicy([] { return false; });
    hub.setWaveInOpen(true);
    hub.setWaveInRecording(true);
    QVERIFY(!microphone.isOpen());
    QVERIFY(!hub.waveInOpen());
    QVERIFY(!hub.isWaveInputCapturing());
}

// Follows one hub through attaching, replacing and removing its wave input. The analyser and the
// recorder are made with the first input and stay the same objects from then on, so pointers to
// them remain valid.
void tst_MidiHub::waveInputMoves()
{
    TMidiHub hub;
    QSignalSpy stopped(&hub, &TMidiHub::waveInputRecordingHasStopped);
    QSignalSpy level(&hub, &TMidiHub::waveInputVolumeLevelChanged);
    TTestWaveInput first(QStringLiteral("first"));
    TTestWaveInput second(QStringLiteral("second"));
    QVERIFY(!hub.waveAnalyser());
    QCOMPARE(hub.waveInputVolumePercent(), 0.0f);

    hub.setWaveIn(&first);
    TWaveAnalyser *analyser = hub.waveAnalyser();
    TWaveRecorder *recorder = hub.waveRecorder();
    QVERIFY(analyser && recorder);
    hub.setWaveInOpen(true);
    // Attaching the input that is already attached must not close it.
    hub.setWaveIn(&first);
    QVERIFY(first.isOpen());
    QCOMPARE(hub.waveInputVolumePercent(), 50.0f);

    hub.setWaveInputGain(25);
    // The hub counts the gain in percent and the control as a fraction, so 25 becomes 0.25. One
    // change must give exactly one level signal.
    QCOMPARE(first.volumeControl()->volume(), 0.25f);
    QCOMPARE(level.size(), 1);
    QCOMPARE(level.at(0).at(0).toFloat(), 25.0f);

    hub.setWaveIn(&second);
    QVERIFY(!first.isOpen());
    QCOMPARE(hub.waveInput(), &second);
    QCOMPARE(hub.waveAnalyser(), analyser);
    QCOMPARE(hub.waveRecorder(), recorder);
    // The hub must have disconnected from the replaced input, so a change to its volume adds no
    // level signal.
    first.volumeControl()->setVolume(0.9f);
    QCOMPARE(level.size(), 1);

    // Only the attached input's end of a run is passed on.
    QCOMPARE(first.start(), QString());
    first.stop();
    QCOMPARE(stopped.size(), 0);
    hub.setWaveInOpen(true);
    hub.setWaveInRecording(true);
    QVERIFY(hub.isWaveInputCapturing());
    hub.setWaveInRecording(false);
    QCOMPARE(stopped.size(), 1);

    // Detaches the second input before it goes out of scope, and shows that the analyser outlasts
    // having no input at all.
    hub.setWaveIn(nullptr);
    QVERIFY(!hub.waveInput());
    QCOMPARE(hub.waveAnalyser(), analyser);

    hub.setClapDetection(true);
    QVERIFY(analyser->clapDetector.isEnabled());
    hub.setClapDetection(false);
    QVERIFY(!analyser->clapDetector.isEnabled());
}

void tst_MidiHub::realInstruments_data()
{
    QTest::addColumn<int>("source");
    QTest::newRow("piano") << int(TMidiHub::SourcePiano);
    QTest::newRow("piano roll") << int(TMidiHub::SourcePianoRoll);
    QTest::newRow("guitar") << int(TMidiHub::SourceGuitar);
    QTest::newRow("solfege ladder") << int(TMidiHub::SourceSolfege);
}

// Repeats the basic exchange with the real widgets in place of the fakes: a keyboard note must be
// shown on the widget, and a note from the widget must reach the hub's signals.
void tst_MidiHub::realInstruments()
{
    QFETCH(int, source);

    HubRig rig;
    rig.listen(false);
    QWidget *widget = nullptr;
    // The widgets differ in how they list their held notes and in the signal they give, so each
    // case wraps both in functions and the checks below stay common. The functions hold a plain
    // pointer and must not be called once the widget is deleted.
    std::function<qsizetype()> held;
    std::function<void(bool)> give;
    switch (source) {
    case TMidiHub::SourcePiano: {
        auto *piano = new TPianoWidgetDesktop(nullptr, Qt::Window);
        rig.hub.setPiano(piano);
        held = [piano] { return piano->pressedKeys().size(); };
        give = [piano](bool on) { Q_EMIT piano->pianoEvent(nnC, 5, on ? 100 : 0); };
        widget = piano;
        break;
    }
    case TMidiHub::SourcePianoRoll: {
        auto *roll = new TPianoRollWidget(nullptr, Qt::Window);
        rig.hub.setPianoRoll(roll);
        held = [roll] { return roll->pressedKeys().size(); };
        give = [roll](bool on) { Q_EMIT roll->pianoRollEvent(nnC, 5, on ? 100 : 0); };
        widget = roll;
        break;
    }
    case TMidiHub::SourceGuitar: {
        auto *guitar = new TGuitarWidgetDesktop(nullptr, Qt::Window);
        rig.hub.setGuitar(guitar);
        held = [guitar] { return guitar->pressedNotes().size(); };
        give = [guitar](bool on) { Q_EMIT guitar->guitarEvent(nnC, 5, on); };
        widget = guitar;
        break;
    }
    default: {
        auto *ladder = new TSolfegeWidget(nullptr, Qt::Window);
        TSolfegeOptions options; // a ladder of C major from middle C
        TSolfegeOptions::syllableChoices(options.syllableTexts);
        options.doNoteName = nnC;
        options.octaveCount = 1;
        options.visible = true;
        options.updateNoteNames();
        ladder->setOptions(options);
        rig.hub.setSolfege(ladder);
        held = [ladder] { return ladder->pressedSteps().size(); };
        give = [ladder](bool on) { Q_EMIT ladder->solfegeEvent(nnC, 5, on); };
        widget = ladder;
    }
    }

    rig.hub.midiInputShort(noteOnMessage(60), 1);
    QCOMPARE(held(), 1);
    rig.hub.midiInputShort(noteOffMessage(60), 2);
    QCOMPARE(held(), 0);

    give(true);
    give(false);
    const QString from = QString::number(source);
    // Notes passed in with a time stamp keep it, 1 and 2 here, while notes from a widget carry 0.
    QCOMPARE(rig.events, (QStringList{ "on C5 at 1 from 1", "off C5 at 2 from 1", "on C5 at 0 from " + from,
                                       "off C5 at 0 from " + from }));

    // A closed instrument is let go of.
    delete widget;
    rig.hub.midiInputShort(noteOnMessage(67), 3);
    // Four events came from the two notes above and the fifth is the on of G5. Reaching it shows
    // that the hub does not call the deleted widget.
    QCOMPARE(rig.events.size(), 5);
}

void tst_MidiHub::sungNoteReachesNoteOn()
{
    // A second of A4 between two silences, through the null microphone as fast as it reads.
    constexpr int kRate = 44100;
    HubRig rig;
    TTestWaveInput microphone(QStringLiteral("mic"));
    // Two seconds of silence, of which the loop fills samples 22050 to 66149, from 0.5 s to 1.5 s.
    QList<float> samples(kRate * 2, 0.0f);
    for (int i = kRate / 2; i < kRate * 3 / 2; ++i)
    {
        // A sung vowel has overtones: the first five partials, softer as they rise.
        double value = 0;
        for (int k = 1; k <= 5; ++k)
            value += std::sin(2 * M_PI * 440.0 * k * i / kRate) / k;
        // The partials' peaks add up to at most 1 + 1/2 + 1/3 + 1/4 + 1/5, about 2.28, so the
        // factor 0.3 keeps the signal below 0.69 and within full scale.
        samples[i] = float(0.3 * value);
    }
    microphone.setSamples(samples);
    // Must be watching before the recording starts, because the input can run through its samples
    // very quickly.
    QSignalSpy stopped(&rig.hub, &TMidiHub::waveInputRecordingHasStopped);
    rig.hub.setWaveIn(&microphone);
    rig.hub.setWaveInOpen(true);
    rig.hub.setWaveInRecording(true);
    // The run may be over by now, so having already stopped is accepted as proof that it started.
    QVERIFY(rig.hub.isWaveInputCapturing() || !stopped.isEmpty());

    // Returns as soon as two events are there and fails after 20 seconds, so the at(0) and at(1)
    // below are always within the list.
    QTRY_VERIFY_WITH_TIMEOUT(rig.events.size() >= 2, 20000);
    // Times count in the stream's milliseconds: the note begins at 500 and ends at 1,500.
    const QRegularExpression on(QStringLiteral("^on A5 at (\\d+) from 4$"));
    // 440 Hz is MIDI note 69, nine semitones above the C5 at 60, hence A5.
    const QRegularExpression off(QStringLiteral("^off A5 at (\\d+) from 4$"));
    const QRegularExpressionMatch began = on.match(rig.events.at(0));
    const QRegularExpressionMatch ended = off.match(rig.events.at(1));
    QVERIFY2(began.hasMatch() && ended.hasMatch(), qPrintable(rig.events.join('|')));
    // The analyser needs some sound before it can decide, so a note may be reported up to 300 ms
    // late but never before it begins.
    QVERIFY(began.captured(1).toInt() >= 500 && began.captured(1).toInt() < 800);
    QVERIFY(ended.captured(1).toInt() >= 1500 && ended.captured(1).toInt() < 1800);
    // Exactly two: the overtones must not show up as notes of their own, nor the tone break into
    // several.
    QCOMPARE(rig.events.size(), 2);
    QCOMPARE(rig.piano.shown, (QStringList{ "press A5", "release A5" }));
    rig.hub.setWaveInRecording(false);
}

// Supplies main() with an application object, which the widgets in realInstruments need. The moc
// file is included after it because classes with Q_OBJECT are defined in this source file itself.
QTEST_MAIN(tst_MidiHub)
#include "tst_midi_hub.moc"
