#pragma once

#include "content/music/note_name.h"
#include "content/music/pitch.h"
#include "content/music/pitch_list.h"
#include "content/music/spelling_map.h"
#include "sound/analysis/wave_analyser_base.h"
#include "sound/instruments/pressed_key.h"
#include "sound/midi/midi_play_list.h"

#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QString>

#include <functional>

class TMidiInput;
class TMidiPlay;
class TScreenInstrument;
class TWaveAnalyser;
class TWaveInput;
class TWaveRecorder;

// Where every note the student gives comes together: MIDI keyboard, the on-screen
// instruments, sung notes and claps all leave as noteOn and noteOff with a spelled name.
// On the way a note is mirrored on the other instruments, may sound on the MIDI output
// and may stop a running playback; in sticky mode notes stay down until given again.
// The hub also keeps the inputs' devices open or closed as the program wishes while it is
// enabled. The audio system owns the program's one hub; it lives on the GUI thread.
class TMidiHub : public QObject
{
    Q_OBJECT

public:
    // Where a note came from (lastNoteOnSource, lastNoteOffSource).
    enum InputSource {
        SourceGuitar = 0,
        SourceMidiInput = 1,
        SourcePiano = 2,
        SourceSolfege = 3,
        SourceMicrophone = 4,
        SourcePianoRoll = 5,
        SourceNone = 6,
    };

    explicit TMidiHub(QObject *parent = nullptr);
    ~TMidiHub() override;

    // Beats per minute by which expected notes are timed (0 counts as 90).
    virtual void setTempo(int tempo);
    // The time-signature code by which expected notes are timed.
    virtual void setTimeSig(int timeSig);
    // When set, only notes from MIDI input sound, not those of the on-screen instruments.
    virtual void setMuteScreenInstruments(bool mute);

    // Instruments and devices; not owned, watched for destruction. Attaching the one
    // already attached does nothing. The MIDI input is not opened by attaching it; the
    // player is opened or closed at once as the MIDI output wish says.
    void setGuitar(TScreenInstrument *guitar);
    void setPiano(TScreenInstrument *piano);
    void setPianoRoll(TScreenInstrument *pianoRoll);
    void setSolfege(TScreenInstrument *solfege);
    void setMidiInput(TMidiInput *input);
    void setMidiPlay(TMidiPlay *play);
    // Moves the analyser and the recorder (made with the first input) to the input.
    void setWaveIn(TWaveInput *input);

    // Wishes: recorded, then applied while the hub is enabled. Without their device they
    // do nothing. Each leaves the device's error text (empty on success) readable below.
    void setMidiInOpen(bool open);
    void setMidiInListening(bool listening);
    void setMidiOutOpen(bool open);
    void setWaveInOpen(bool open);
    void setWaveInRecording(bool recording);
    // Disabling closes every device but keeps the wishes; enabling applies them again.
    void setEnabled(bool enabled);
    // Stops recording, closes the wave input, stops listening to and closes MIDI input.
    void stopInputs();
    // Whether the program takes microphone input at all (asked at each wave-input open;
    // without a policy it does).
    void setMicInputPolicy(std::function<bool()> used) { mMicInputUsed = std::move(used); }

    void setStopUponInput(bool stop) { mStopUponInput = stop; }
    void setMidiThru(bool thru) { mMidiThru = thru; }
    void setMidiInSticky(bool sticky);
    void setTreatAsSharp(bool sharp);
    void setKeepRecording(bool keep) { mKeepRecording = keep; }
    // The analyser's clap detector on or off; nothing before the first wave input.
    void setClapDetection(bool on);
    // The wave input's level in percent; nothing without a volume control.
    void setWaveInputGain(float percent);

    // Sticky notes.
    void clearPressedNotes() { mPressedNotes.clear(); }
    void addPressedNote(const TPitch &pitch, bool editable);
    void setPressedNotes(const TPitchList &pitches, bool firstEditable);
    // Appends the pressed pitches not yet in the list.
    void getPressedNotes(TPitchList &pitches) const;
    const QList<TPressedKey> &pressedNotes() const { return mPressedNotes; }

    // Expected notes of singing drills: their spellings decide how numbers are spelled,
    // and the pitch analyser is told the note and length at the index.
    void setExpectedNotes(const TMidiPlayList &notes, bool defaultSharp);
    void setExpectedIndex(int index);
    const TMidiPlayList &expectedNotes() const { return mExpectedNotes; }
    const TSpellingMap &expectedSpellings() const { return mExpectedSpellings; }

    TWaveInput *waveInput() const;
    // The wave input's level × 100; 0 without one.
    float waveInputVolumePercent() const;
    TWaveRecorder *waveRecorder() const;
    TWaveAnalyser *waveAnalyser() const;
    bool isWaveInputCapturing() const;

    const QString &midiInError() const { return mMidiInError; }
    const QString &listenError() const { return mListenError; }
    const QString &midiOutError() const { return mMidiOutError; }
    const QString &waveInError() const { return mWaveInError; }
    const QString &recordError() const { return mRecordError; }
    bool midiInOpen() const { return mMidiInOpen; }
    bool midiInListening() const { return mMidiInListening; }
    bool midiOutOpen() const { return mMidiOutOpen; }
    bool waveInOpen() const { return mWaveInOpen; }
    bool waveInRecording() const { return mWaveInRecording; }
    bool isEnabled() const { return mEnabled; }
    bool stopUponInput() const { return mStopUponInput; }
    bool midiThru() const { return mMidiThru; }
    bool muteScreenInstruments() const { return mMuteScreenInstruments; }
    bool midiInSticky() const { return mMidiInSticky; }
    bool treatAsSharp() const { return mTreatAsSharp; }
    bool keepRecording() const { return mKeepRecording; }
    int tempo() const { return mTempo; }
    int timeSig() const { return mTimeSig; }

    // Set in pairs by the screen devices as they attach and put away an instrument:
    // take notes from the instrument, and show the notes of the other inputs on it.
    bool acceptGuitar = true;
    bool showOnGuitar = true;
    bool acceptPiano = true;
    bool showOnPiano = true;
    bool acceptPianoRoll = true;
    bool showOnPianoRoll = true;
    bool acceptSolfege = true;
    bool showOnSolfege = true;

    // InputSource of the last noteOn and noteOff.
    int lastNoteOnSource = SourceGuitar;
    int lastNoteOffSource = SourceNone;

Q_SIGNALS:
    void noteOff(TNoteNameNS::TNoteName noteName, int octave, uint msecSinceStarted);
    void noteOn(TNoteNameNS::TNoteName noteName, int octave, uint msecSinceStarted);
    void waveSoundDetected(int msecSinceStarted, Float32 dB, Float32 dBSmoothed);
    void wavePitchDetected(int msecSinceStarted, int noteNum, Float32 noteError, Float32 confidence);
    // Percent: the wave input's level × 100.
    void waveInputVolumeLevelChanged(float volume);
    // The wave input's run has ended, whether asked to or by itself.
    void waveInputRecordingHasStopped();

public Q_SLOTS:
    void clapEvent(int clapTime, Float32 clapLevel);
    void guitarEvent(TNoteNameNS::TNoteName noteName, int octave, bool pNoteOn);
    void midiInputShort(uint msg, uint msecSinceStarted);
    void pianoEvent(TNoteNameNS::TNoteName noteName, int octave, int velocity);
    void pianoRollEvent(TNoteNameNS::TNoteName noteName, int octave, int velocity);
    void solfegeEvent(TNoteNameNS::TNoteName noteName, int octave, bool pNoteOn);
    void waveInputNoteChanged(int time, int note, bool pNoteOn);
    void waveInputRhythmEvent(int time, Float32 strength);
    void waveInVolumeChangedEvent(float volume);

private:
    // One attached on-screen instrument: the interface and its object, so that a
    // destroyed instrument is noticed.
    struct Instrument
    {
        TScreenInstrument *get() const { return object ? instrument : nullptr; }

        QPointer<QObject> object;
        TScreenInstrument *instrument = nullptr;
        QMetaObject::Connection connection;
    };

    bool attachInstrument(Instrument &slot, TScreenInstrument *instrument, bool withSpelling);
    void applyMidiInOpen(bool open);
    void applyMidiInListening(bool listening);
    void applyMidiOutOpen(bool open);
    void applyWaveInOpen(bool open);
    void applyWaveInRecording(bool recording);
    TPitch spell(int midiNote) const;
    void soundNote(int midiNote, bool on);
    void stopPlayback();
    void handleNote(const TPitch &pitch, bool on, bool sound, uint msecSinceStarted, int source);
    void mirrorNote(const TPitch &pitch, bool on, int source);
    void midiInputSticky(int midiNote, int velocity, uint msecSinceStarted);

    bool mStopUponInput = false;
    bool mMidiThru = false;
    bool mMuteScreenInstruments = false;
    bool mTreatAsSharp = true;
    TSpellingMap mExpectedSpellings;
    TMidiPlayList mExpectedNotes;
    bool mListPrefersSharps = true;
    int mTimeSig = 8;
    int mTempo = 90;
    bool mMidiInSticky = false;
    QList<TPressedKey> mPressedNotes;
    bool mMidiInOpen = false;
    bool mMidiInListening = false;
    bool mMidiOutOpen = false;
    bool mWaveInOpen = false;
    bool mWaveInRecording = false;
    bool mKeepRecording = true;
    bool mEnabled = true;
    Instrument mGuitar;
    QPointer<TMidiPlay> mMidiPlay;
    QPointer<TMidiInput> mMidiInput;
    Instrument mPiano;
    Instrument mPianoRoll;
    QPointer<TWaveAnalyser> mWaveAnalyser;
    Instrument mSolfege;
    QPointer<TWaveInput> mWaveIn;
    QPointer<TWaveRecorder> mWaveRecorder;
    QString mMidiInError;
    QString mListenError;
    QString mMidiOutError;
    QString mWaveInError;
    QString mRecordError;
    std::function<bool()> mMicInputUsed;
    QMetaObject::Connection mMidiInputConnection;
    QMetaObject::Connection mWaveInFinishedConnection;
    QMetaObject::Connection mWaveInVolumeConnection;
};
