/*
 * Gathers note events from MIDI, microphone and on-screen instruments and turns them into spelled
 * noteOn and noteOff signals. Most sources go through handleNote, which stops playback, sounds the
 * note, mirrors it and then emits; claps and sticky MIDI presses do the same steps in their own
 * methods. Device control keeps two things apart: the wish flags, which the setters record, and
 * the apply methods, which act on the device and store its error text. The spelling state set by
 * setExpectedNotes and setExpectedIndex is shared by the MIDI and microphone paths and the
 * instruments.
 */
#include "sound/midi/hub/midi_hub.h"

#include "sound/analysis/wave_analyser.h"
#include "sound/midi/devices/midi_input.h"
#include "sound/midi/midi_message.h"
#include "sound/midi/hub/screen_instrument.h"
#include "sound/midi/player/midi_play.h"
#include "sound/wave/volume_control.h"
#include "sound/wave/wave_input.h"
#include "sound/wave/wave_recorder.h"

#include <QtCore/QLoggingCategory>

#include <algorithm>

Q_LOGGING_CATEGORY(lcMidiHub, "kd.midihub")

namespace {

// Note-on and note-off for thru must use the same channel, or a sounding note would not be ended.
constexpr int kThruChannel = 1;

} // namespace

TMidiHub::TMidiHub(QObject *parent)
    : QObject(parent)
{
}

TMidiHub::~TMidiHub()
{
    // The analyser joins its threads in its destructor: do it while the hub still exists,
    // so that nothing queued to the hub arrives half-way through its destruction.
    delete mWaveAnalyser.data();
}

void TMidiHub::setTempo(int tempo)
{
    // Only stored: the length given to the pitch analyser changes at the next setExpectedIndex.
    // The time signature works the same way.
    mTempo = tempo;
}

void TMidiHub::setTimeSig(int timeSig)
{
    mTimeSig = timeSig;
}

void TMidiHub::setMuteScreenInstruments(bool mute)
{
    mMuteScreenInstruments = mute;
}

// Puts an instrument into a slot and moves the note connection to it; null empties the slot. The
// result is true only when the slot changed. Spelling is passed on before that check, so attaching
// the same instrument again still refreshes its spelling.
bool TMidiHub::attachInstrument(Instrument &slot, TScreenInstrument *instrument, bool withSpelling)
{
    if (instrument && withSpelling) {
        instrument->setExpectedSpellings(mExpectedSpellings);
        instrument->setTreatAsSharp(mTreatAsSharp);
    }
    // get() gives null once the object is destroyed, so a new instrument that happens to have the
    // old one's address still counts as a change and gets connected.
    if (instrument == slot.get())
        return false;
    QObject::disconnect(slot.connection);
    slot.instrument = instrument;
    // The interface itself is not watched, so the QObject behind it is needed for the QPointer. If
    // the cast gave null in a build without asserts, the slot would act as empty: no connection,
    // and get() returns null.
    slot.object = instrument ? dynamic_cast<QObject *>(instrument) : nullptr;
    Q_ASSERT(!instrument || slot.object);
    slot.connection = slot.object ? instrument->connectNotesTo(this) : QMetaObject::Connection();
    return true;
}

void TMidiHub::setGuitar(TScreenInstrument *guitar)
{
    attachInstrument(mGuitar, guitar, true);
}

void TMidiHub::setPiano(TScreenInstrument *piano)
{
    attachInstrument(mPiano, piano, true);
}

void TMidiHub::setPianoRoll(TScreenInstrument *pianoRoll)
{
    attachInstrument(mPianoRoll, pianoRoll, true);
}

void TMidiHub::setSolfege(TScreenInstrument *solfege)
{
    // Solfege gets no spelling here, and setTreatAsSharp and setExpectedNotes leave it out as
    // well. Keep the three places in step.
    attachInstrument(mSolfege, solfege, false);
}

void TMidiHub::setMidiInput(TMidiInput *input)
{
    if (input == mMidiInput)
        return;
    if (mMidiInput) {
        // Closed before the disconnect, so a message emitted synchronously while closing still
        // reaches the hub. The open and listening wishes stay as they were; they reach the new
        // input at the next setMidiInOpen or setEnabled(true).
        mMidiInput->close();
        QObject::disconnect(mMidiInputConnection);
    }
    mMidiInput = input;
    if (input) {
        // The port's signal carries ints; the slot takes the packed message as it is.
        mMidiInputConnection = connect(input, &TMidiInput::msgShort, this, [this](int msg, int msecs) {
            midiInputShort(uint(msg), uint(msecs));
        });
    }
}

void TMidiHub::setMidiPlay(TMidiPlay *play)
{
    if (play == mMidiPlay)
        return;
    if (mMidiPlay)
        mMidiPlay->setOpen(false);
    mMidiPlay = play;
    if (play)
        play->setOpen(mMidiOutOpen);
}

void TMidiHub::setWaveIn(TWaveInput *input)
{
    if (input == mWaveIn)
        return;
    if (mWaveIn) {
        qCDebug(lcMidiHub).noquote() << "TMidiHub::setWaveIn - closing (" + mWaveIn->name() + ")";
        // The old input is closed first, while the sinks and signals are still attached, so an end
        // of the run signalled synchronously during close is still passed on.
        mWaveIn->close();
        if (mWaveAnalyser)
            mWaveAnalyser->disconnectSink();
        if (mWaveRecorder)
            mWaveRecorder->disconnectSink();
        QObject::disconnect(mWaveInFinishedConnection);
        QObject::disconnect(mWaveInVolumeConnection);
    }
    mWaveIn = input;
    if (!input)
        return;
    // Analyser and recorder are made once and then moved from input to input, so these connections
    // must be made only here. Repeating them for each input would deliver every note several
    // times.
    if (!mWaveAnalyser) {
        mWaveAnalyser = new TWaveAnalyser(this);
        connect(mWaveAnalyser, &TWaveAnalyser::noteChanged, this, &TMidiHub::waveInputNoteChanged);
        connect(mWaveAnalyser, &TWaveAnalyser::rhythmEvent, this, &TMidiHub::waveInputRhythmEvent);
        connect(mWaveAnalyser, &TWaveAnalyser::clapEvent, this, &TMidiHub::clapEvent);
        connect(mWaveAnalyser, &TWaveAnalyser::soundDetected, this, &TMidiHub::waveSoundDetected);
        connect(mWaveAnalyser, &TWaveAnalyser::pitchDetected, this, &TMidiHub::wavePitchDetected);
    }
    if (!mWaveRecorder)
        mWaveRecorder = new TWaveRecorder(this);
    mWaveAnalyser->connectTo(input);
    mWaveRecorder->connectTo(input);
    mWaveInFinishedConnection = connect(input, &TWaveInput::bufferingFinished, this, &TMidiHub::waveInputRecordingHasStopped);
    if (TVolumeControl *volume = input->volumeControl())
        mWaveInVolumeConnection = connect(volume, &TVolumeControl::volumeLevelChanged, this, &TMidiHub::waveInVolumeChangedEvent);
    qCDebug(lcMidiHub).noquote() << "TMidiHub::setWaveIn - Setting (" + input->name() + ")";
}

// The apply methods use their device without a null check, so callers must have checked it. They
// change no wish, only the device and its error text.
void TMidiHub::applyMidiInOpen(bool open)
{
    mMidiInError.clear();
    if (open)
        mMidiInError = mMidiInput->open();
    else
        mMidiInput->close();
}

void TMidiHub::applyMidiInListening(bool listening)
{
    mListenError.clear();
    if (listening)
        mListenError = mMidiInput->startRecording();
    else
        mMidiInput->stopRecording();
}

void TMidiHub::applyMidiOutOpen(bool open)
{
    mMidiOutError.clear();
    mMidiOutError = mMidiPlay->setOpen(open);
}

void TMidiHub::applyWaveInOpen(bool open)
{
    mWaveInError.clear();
    if (open)
        mWaveInError = mWaveIn->open();
    else
        mWaveIn->close();
}

void TMidiHub::applyWaveInRecording(bool recording)
{
    mRecordError.clear();
    if (recording) {
        // The recorder is prepared before the input starts, so the first samples already meet an
        // empty recorder. A changed setKeepRecording therefore counts only from the next start.
        if (mWaveRecorder) {
            mWaveRecorder->setKeepSamples(mKeepRecording);
            mWaveRecorder->clear();
        }
        mRecordError = mWaveIn->start();
    } else {
        mWaveIn->stop();
    }
}

void TMidiHub::setMidiInOpen(bool open)
{
    if (!mMidiInput)
        return;
    mMidiInOpen = open;
    // The wish is kept even while disabled, but the device then gets a close. For example,
    // setMidiInOpen(true) on a disabled hub sets mMidiInOpen and closes the port; setEnabled(true)
    // opens it later.
    applyMidiInOpen(mEnabled && open);
    // Listening follows the port: it starts again after a successful open and stops after a close
    // or an error. mMidiInListening itself stays true, so the next open resumes it.
    if (mMidiInListening)
        applyMidiInListening(mEnabled && mMidiInOpen && mMidiInError.isEmpty());
}

void TMidiHub::setMidiInListening(bool listening)
{
    if (!mMidiInput)
        return;
    mMidiInListening = listening;
    applyMidiInListening(mEnabled && mMidiInOpen && mMidiInError.isEmpty() && listening);
}

void TMidiHub::setMidiOutOpen(bool open)
{
    if (!mMidiPlay)
        return;
    mMidiOutOpen = open;
    applyMidiOutOpen(mEnabled && open);
}

void TMidiHub::setWaveInOpen(bool open)
{
    if (!mWaveIn)
        return;
    mWaveInError.clear();
    // A refusal also drops the wish, so enabling the hub later does not open the input until it is
    // asked for anew.
    if (mMicInputUsed && !mMicInputUsed()) {
        qCDebug(lcMidiHub) << "midihub.setWaveInOpen: App doesn't require wave in";
        mWaveInOpen = false;
        return;
    }
    qCDebug(lcMidiHub) << "midihub.setWaveInOpen: value" << open;
    mWaveInOpen = open;
    applyWaveInOpen(mEnabled && open);
    // The argument is the wish, not the outcome: setWaveInRecording still stops the input if it is
    // now closed, disabled or in error. When the open succeeded this is a new start, which clears
    // the recorder.
    if (mWaveInRecording)
        setWaveInRecording(true);
}

void TMidiHub::setWaveInRecording(bool recording)
{
    if (!mWaveIn) {
        qCDebug(lcMidiHub) << "**** FWaveIn was nullptr in midihub.setWaveInRecording: value" << recording;
        return;
    }
    qCDebug(lcMidiHub) << "midihub.setWaveInRecording: value" << recording << "enabled" << mEnabled << "waveInOpen"
                       << mWaveInOpen;
    mWaveInRecording = recording;
    // Relies on mWaveInError from the latest open, so opening must come before this. After a
    // failed open the wish is kept but the input is stopped instead of started.
    applyWaveInRecording(mEnabled && mWaveInOpen && mWaveInError.isEmpty() && recording);
}

// Enabling goes through the setters, which also bring back listening and recording. Disabling acts
// on the devices directly, because the setters would overwrite the wishes that a later enabling
// needs.
void TMidiHub::setEnabled(bool enabled)
{
    qCDebug(lcMidiHub) << "midihub.setEnabled: value" << enabled;
    mEnabled = enabled;
    if (enabled) {
        if (mMidiPlay)
            applyMidiOutOpen(mMidiOutOpen);
        setMidiInOpen(mMidiInOpen);
        setWaveInOpen(mWaveInOpen);
        return;
    }
    if (mWaveInOpen && mWaveIn) {
        mWaveInError.clear();
        mWaveIn->close();
    }
    // Listening is stopped before the port is closed below.
    if (mMidiInListening && mMidiInput) {
        mListenError.clear();
        mMidiInput->stopRecording();
    }
    if (mMidiInOpen && mMidiInput) {
        mMidiInError.clear();
        mMidiInput->close();
    }
    if (mMidiOutOpen && mMidiPlay)
        applyMidiOutOpen(false);
}

// Unlike disabling, this clears the wishes of the attached inputs, so enabling the hub afterwards
// does not start them again.
void TMidiHub::stopInputs()
{
    // Recording goes first: with its wish cleared, setWaveInOpen below has no recording to apply
    // again.
    if (mWaveInRecording)
        setWaveInRecording(false);
    if (mWaveInOpen)
        setWaveInOpen(false);
    if (mMidiInListening && mMidiInput) {
        mMidiInListening = false;
        applyMidiInListening(false);
    }
    if (mMidiInOpen && mMidiInput) {
        mMidiInOpen = false;
        applyMidiInOpen(false);
    }
}

void TMidiHub::setMidiInSticky(bool sticky)
{
    qCDebug(lcMidiHub) << "midihub.setMidiInSticky: value" << sticky;
    // Notes already held stay in mPressedNotes when the mode is left; clearPressedNotes empties
    // the list.
    mMidiInSticky = sticky;
}

// setExpectedIndex calls this too, so a value set by hand lasts only until the next expected note
// is chosen.
void TMidiHub::setTreatAsSharp(bool sharp)
{
    qCDebug(lcMidiHub) << "midihub.setTreatAsSharp: value" << sharp;
    mTreatAsSharp = sharp;
    for (const Instrument *slot : { &mGuitar, &mPiano, &mPianoRoll }) {
        if (TScreenInstrument *instrument = slot->get())
            instrument->setTreatAsSharp(sharp);
    }
}

void TMidiHub::setClapDetection(bool on)
{
    if (mWaveAnalyser)
        mWaveAnalyser->clapDetector.setEnabled(on);
}

void TMidiHub::setWaveInputGain(float percent)
{
    // The volume control takes a fraction: 50 percent is passed on as 0.5.
    if (mWaveIn && mWaveIn->volumeControl())
        mWaveIn->volumeControl()->setVolume(percent / 100);
}

// A number such as 61 may be C sharp or D flat; the sharp preference and the expected spellings
// settle which.
TPitch TMidiHub::spell(int midiNote) const
{
    TPitch pitch;
    pitch.setFromMidi(midiNote, mTreatAsSharp, mExpectedSpellings);
    return pitch;
}

void TMidiHub::soundNote(int midiNote, bool on)
{
    // mMidiOutOpen is the wish and does not tell whether the hub is enabled. The event handlers
    // check mEnabled before they get here.
    if (!mMidiThru || !mMidiOutOpen || !mMidiPlay)
        return;
    if (on)
        mMidiPlay->sendNoteOn(kThruChannel, midiNote);
    else
        mMidiPlay->sendNoteOff(kThruChannel, midiNote);
}

void TMidiHub::stopPlayback()
{
    if (mStopUponInput && mMidiPlay)
        mMidiPlay->playStop();
}

// Shows or releases the note on each attached instrument whose show flag is set, except the one it
// came from. MIDI input and microphone match no target, so their notes can reach all four.
void TMidiHub::mirrorNote(const TPitch &pitch, bool on, int source)
{
    const struct
    {
        const Instrument &slot;
        bool show;
        int source;
    } targets[] = {
        { mPiano, showOnPiano, SourcePiano },
        { mPianoRoll, showOnPianoRoll, SourcePianoRoll },
        { mGuitar, showOnGuitar, SourceGuitar },
        { mSolfege, showOnSolfege, SourceSolfege },
    };
    for (const auto &target : targets) {
        TScreenInstrument *instrument = target.slot.get();
        if (!instrument || !target.show || target.source == source)
            continue;
        if (on)
            instrument->pressNote(pitch, true);
        else
            instrument->releaseNote(pitch);
    }
}

// The common path for a note given or released. Callers must already have checked mEnabled and
// their accept flag. Playback is stopped before the note sounds, and the signals come last, when
// mirrors, held notes and the last-source fields are up to date.
void TMidiHub::handleNote(const TPitch &pitch, bool on, bool sound, uint msecSinceStarted, int source)
{
    const int number = pitch.midiNote();
    stopPlayback();
    // Muting spares MIDI input: with it set, a piano click is shown and emitted but not sounded,
    // while a key on the MIDI keyboard still sounds.
    if (sound && (!mMuteScreenInstruments || source == SourceMidiInput))
        soundNote(number, on);
    mirrorNote(pitch, on, source);
    // In sticky mode, notes from the other sources are held as well. A repeated press is stored
    // once but emits noteOn each time; a release takes the note out of the list and goes on to the
    // noteOff below.
    if (mEnabled && mMidiInListening && mMidiInSticky && source != SourceMidiInput) {
        if (on) {
            addPressedNote(pitch, true);
            lastNoteOnSource = source;
            Q_EMIT noteOn(pitch.noteName, pitch.octave, msecSinceStarted);
            return;
        }
        TPressedKey key;
        key.setFromPitch(pitch);
        // Compared by number, so a note held as C sharp is also removed by a release spelled D
        // flat.
        mPressedNotes.removeIf([&key](const TPressedKey &pressed) { return pressed.midiNum == key.midiNum; });
    }
    if (on) {
        lastNoteOnSource = source;
        Q_EMIT noteOn(pitch.noteName, pitch.octave, msecSinceStarted);
    } else {
        lastNoteOffSource = source;
        Q_EMIT noteOff(pitch.noteName, pitch.octave, msecSinceStarted);
    }
}

void TMidiHub::guitarEvent(TNoteNameNS::TNoteName noteName, int octave, bool pNoteOn)
{
    if (mEnabled && acceptGuitar)
        handleNote(TPitch(noteName, octave), pNoteOn, true, 0, SourceGuitar);
}

void TMidiHub::pianoEvent(TNoteNameNS::TNoteName noteName, int octave, int velocity)
{
    // Velocity only tells press from release: 0 releases, and any value above it presses with the
    // same effect.
    if (mEnabled && acceptPiano)
        handleNote(TPitch(noteName, octave), velocity > 0, true, 0, SourcePiano);
}

void TMidiHub::pianoRollEvent(TNoteNameNS::TNoteName noteName, int octave, int velocity)
{
    if (mEnabled && acceptPianoRoll)
        handleNote(TPitch(noteName, octave), velocity > 0, true, 0, SourcePianoRoll);
}

void TMidiHub::solfegeEvent(TNoteNameNS::TNoteName noteName, int octave, bool pNoteOn)
{
    if (mEnabled && acceptSolfege)
        handleNote(TPitch(noteName, octave), pNoteOn, true, 0, SourceSolfege);
}

void TMidiHub::midiInputShort(uint msg, uint msecSinceStarted)
{
    int status = 0;
    int number = 0;
    int velocity = 0;
    midiSplitShortMessage(msg, status, number, velocity);
    // The low four bits are the channel, which is ignored: status 0x93 becomes 0x90 and is taken
    // as a note-on like any other.
    const int kind = status & 0xF0;
    if (kind != 0x90 && kind != 0x80)
        return;
    if (!mEnabled || !mMidiInListening)
        return;
    // MIDI lets a note-on with velocity 0 stand for a note-off, so 0x90 with number 60 and
    // velocity 0 is a release.
    const bool on = kind == 0x90 && velocity > 0;
    if (!mMidiInSticky) {
        handleNote(spell(number), on, true, msecSinceStarted, SourceMidiInput);
        return;
    }
    if (on) {
        midiInputSticky(number, velocity, msecSinceStarted);
        return;
    }
    // A sticky note stays down when the key comes up: only its sound ends.
    if (mMidiThru && mMidiOutOpen && mMidiPlay)
        mMidiPlay->sendNoteOff(kThruChannel, number);
}

// Each key press toggles the note. Pressing 60 holds it and emits noteOn; letting go ends only the
// sound; pressing 60 again removes it and emits noteOff. A number for which holdsKey() is false is
// dropped before anything changes.
void TMidiHub::midiInputSticky(int midiNote, int velocity, uint msecSinceStarted)
{
    TPressedKey key;
    key.setFromMidi(midiNote, mTreatAsSharp, mExpectedSpellings);
    if (!key.holdsKey())
        return;
    key.velocity = velocity;
    const auto held = std::find_if(mPressedNotes.begin(), mPressedNotes.end(),
                                   [midiNote](const TPressedKey &pressed) { return pressed.midiNum == midiNote; });
    if (held != mPressedNotes.end()) {
        if (!held->editable) {
            // A given note cannot be taken back; pressing it only sounds it.
            soundNote(midiNote, true);
            return;
        }
        qCDebug(lcMidiHub) << "midiInputSticky release: midiNum" << midiNote << held->name;
        // The erase invalidates held, so anything needed from the entry must be read before it.
        mPressedNotes.erase(held);
        const TPitch pitch = spell(midiNote);
        stopPlayback();
        // This second press takes the note back, so it ends the sound instead of starting it.
        soundNote(midiNote, false);
        mirrorNote(pitch, false, SourceMidiInput);
        lastNoteOffSource = SourceMidiInput;
        Q_EMIT noteOff(pitch.noteName, pitch.octave, msecSinceStarted);
        return;
    }
    key.editable = true;
    mPressedNotes.append(key);
    qCDebug(lcMidiHub) << "midiInputSticky pressed:midiNum" << midiNote << key.name << "velocity" << velocity;
    const TPitch pitch = spell(midiNote);
    stopPlayback();
    soundNote(midiNote, true);
    mirrorNote(pitch, true, SourceMidiInput);
    lastNoteOnSource = SourceMidiInput;
    Q_EMIT noteOn(pitch.noteName, pitch.octave, msecSinceStarted);
}

void TMidiHub::waveInputNoteChanged(int time, int note, bool pNoteOn)
{
    qCDebug(lcMidiHub) << "waveInputNoteChanged"
                       << "note" << note << "on" << pNoteOn;
    // Passes false for sound, so notes heard by the microphone are not played on the MIDI output.
    if (mEnabled && mWaveInRecording)
        handleNote(spell(note), pNoteOn, false, uint(time), SourceMicrophone);
}

void TMidiHub::clapEvent(int clapTime, Float32 clapLevel)
{
    qCDebug(lcMidiHub) << "clapEvent"
                       << "time" << clapTime << "level" << clapLevel;
    if (!mEnabled || !mWaveInRecording)
        return;
    // A clap has no pitch of its own; C in octave 5 stands for every clap. It skips handleNote and
    // so is never sounded, and no noteOff follows.
    const TPitch clap(TNoteNameNS::nnC, 5);
    stopPlayback();
    // Claps are shown but never released on the instruments.
    mirrorNote(clap, true, SourceMicrophone);
    // The list holds the clap's note once however often it is repeated, while noteOn is emitted
    // for each clap.
    if (mMidiInListening && mMidiInSticky)
        addPressedNote(clap, true);
    lastNoteOnSource = SourceMicrophone;
    Q_EMIT noteOn(clap.noteName, clap.octave, uint(clapTime));
}

void TMidiHub::waveInputRhythmEvent(int time, Float32 strength)
{
    qCDebug(lcMidiHub) << "TMidiHub::waveInputRhythmEvent" << time << strength;
}

void TMidiHub::waveInVolumeChangedEvent(float volume)
{
    Q_EMIT waveInputVolumeLevelChanged(volume * 100);
}

void TMidiHub::addPressedNote(const TPitch &pitch, bool editable)
{
    TPressedKey key;
    key.setFromPitch(pitch);
    if (!key.holdsKey())
        return;
    key.editable = editable;
    key.velocity = TMidiPlayNote::DefaultVelocity;
    // The entry already present wins, with its editable flag and velocity. Adding a given note
    // again as editable does not make it removable.
    const bool present = std::any_of(mPressedNotes.cbegin(), mPressedNotes.cend(),
                                     [&key](const TPressedKey &pressed) { return pressed.midiNum == key.midiNum; });
    if (!present)
        mPressedNotes.append(key);
}

// Replaces the held notes without emitting signals or touching the instruments. With three
// different pitches and firstEditable false, the first is fixed and the other two can be taken
// back.
void TMidiHub::setPressedNotes(const TPitchList &pitches, bool firstEditable)
{
    qCDebug(lcMidiHub) << "midiInSticky: setPressedNotes" << pitches.toString() << "firstEditable" << firstEditable;
    mPressedNotes.clear();
    for (qsizetype i = 0; i < pitches.size(); ++i)
        addPressedNote(pitches.at(i), i > 0 || firstEditable);
}

void TMidiHub::getPressedNotes(TPitchList &pitches) const
{
    for (const TPressedKey &key : mPressedNotes) {
        // Compared by name and octave, not by number as in addPressedNote, so C sharp does not
        // count as present when the list has D flat.
        const bool present = std::any_of(pitches.cbegin(), pitches.cend(), [&key](const TPitch &pitch) {
            return pitch.noteName == key.pitch.noteName && pitch.octave == key.pitch.octave;
        });
        if (!present)
            pitches.append(key.pitch);
    }
    qCDebug(lcMidiHub) << "midiInSticky: getPressedNotes" << pitches.toString();
}

void TMidiHub::setExpectedNotes(const TMidiPlayList &notes, bool defaultSharp)
{
    mExpectedSpellings.clear();
    for (const TMidiPlayNote &note : notes) {
        // Rests and notes without a name have no spelling to add.
        if (note.isNote() && note.noteName != TNoteNameNS::nnNone)
            addToSpellingMap(mExpectedSpellings, note.noteName);
    }
    for (const Instrument *slot : { &mGuitar, &mPiano, &mPianoRoll }) {
        if (TScreenInstrument *instrument = slot->get())
            instrument->setExpectedSpellings(mExpectedSpellings);
    }
    mExpectedNotes = notes;
    // Must be set before setExpectedIndex(0), which starts from this preference and passes the
    // result to the instruments.
    mListPrefersSharps = notes.prefersSharps(defaultSharp);
    setExpectedIndex(0);
}

// An index outside the list, or any index with an empty list, is allowed: the list's own sharp
// preference is used, and the analyser gets note 0 and length 0.
void TMidiHub::setExpectedIndex(int index)
{
    bool sharp = mListPrefersSharps;
    int expectedNumber = 0;
    int lengthMsecs = 0;
    if (index >= 0 && index < mExpectedNotes.size()) {
        const TMidiPlayNote &note = mExpectedNotes.at(index);
        sharp = note.isSharpSpelling(sharp);
        expectedNumber = note.noteNum;
        const int ticks = note.ticks();
        // Uses the tempo and time signature of this moment, so set both before choosing the index.
        lengthMsecs = int(TMidiPlay::ticksToMsecsAt(ticks, mTempo, mTimeSig));
        qCDebug(lcMidiHub).noquote() << "TMidiHub::setExpectedIndex - note " + note.pitch().toString() + " ticks = "
                + QString::number(ticks) + " duration = " + QString::number(lengthMsecs);
    }
    setTreatAsSharp(sharp);
    if (mWaveAnalyser)
        mWaveAnalyser->pitchAnalyser.setExpectedNote(expectedNumber, lengthMsecs);
}

TWaveInput *TMidiHub::waveInput() const
{
    return mWaveIn;
}

float TMidiHub::waveInputVolumePercent() const
{
    return mWaveIn ? mWaveIn->inputLevel() * 100 : 0;
}

TWaveRecorder *TMidiHub::waveRecorder() const
{
    return mWaveRecorder;
}

// Null until the first setWaveIn with an input, like the recorder. Afterwards it stays, even when
// the input is taken away.
TWaveAnalyser *TMidiHub::waveAnalyser() const
{
    return mWaveAnalyser;
}

bool TMidiHub::isWaveInputCapturing() const
{
    // Asks the device itself, whereas waveInRecording() tells only the wish, which can be true
    // while the hub is disabled or the open failed.
    return mWaveIn && mWaveIn->isStarted();
}
