#pragma once

// The program setting that decides whether a student's own MIDI device may answer drill
// questions at all. It lives in the program settings, which the drills cannot reach; the
// settings install a reader here when they are created, and every question asks it again,
// so a changed setting shows in the next question. Without a reader MIDI input is allowed,
// as the settings' own default is.
struct TControllerSettings
{
    bool midiInput = true;

    using Reader = TControllerSettings (*)();

    static TControllerSettings current();
    // Any thread may read; install or remove (nullptr) the reader on the GUI thread.
    static void setReader(Reader reader);
};
