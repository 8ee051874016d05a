#pragma once

class QWidget;

// The program settings that drills, their records and their windows take: they live in
// the program settings, which the drills cannot reach; the settings install a reader here
// when they are created, and every read asks it again, so a changed setting shows in the
// next record, question or window. Without a reader the factory values hold.
struct TDrillSettings
{
    int delayAfterStopMsecs = 1000; // wait after singing stops
    // How a practice run's score is summed up: 0 questions right, 1 questions and detailed
    // score, 2 questions and score.
    int scoreDisplay = 2;
    // A cloud session reads the supplied levels from its local copy.
    bool readSuppliedLocally = false;
    // Whether a student's own MIDI device may answer drill questions at all.
    bool midiInput = true;
    // The wait before a new question first plays.
    int delayBeforePlayMsecs = 1000;
    // Whether the drill windows offer their Help button.
    bool showHelp = true;
    // The running product's application number; -1 before the program sets it.
    int appNum = -1;
    // The program's rhythm terminology (LANG_RHYTHM): 1 American (half and whole steps),
    // 0 British (semitones and tones).
    int rhythmTerminology = 0;
    // The volume (20..120) new MIDI parts of a score take (program/midi_volume).
    int midiVolume = 100;

    using Reader = TDrillSettings (*)();
    // Asks for the drill information password over the parent window; true when the
    // right password was entered. Never shows or logs the password.
    using PasswordPrompt = bool (*)(QWidget *parent);

    static TDrillSettings current();
    // Any thread may read; install or remove (nullptr) the reader on the GUI thread. Returns
    // the reader it replaces.
    static Reader setReader(Reader reader);

    // Without an installed prompt the drill information stays closed.
    static bool askDrillInfoPassword(QWidget *parent);
    static void setPasswordPrompt(PasswordPrompt prompt);
};
