// Feeds each input to the note-string reader of the play list, as the program reads the
// note strings of chords, voicings, scales and lesson sounds and the rhythm strings of its
// rhythm fragments, then plays the result as the MIDI player does (the list queued as MIDI
// events) and writes it back as a note string and as a standard MIDI file.
//
// The first byte picks the reader: '0' (or any byte that leaves 0 when divided by 3) the
// note form spelled with flats, '1' the note form spelled with sharps, '2' the rhythm form.
// The rest of the input is the text, as UTF-8.

#include "fuzz_start.h"
#include "sound/midi/midi_play_list.h"
#include "sound/midi/smf.h"

#include <QtCore/QBuffer>
#include <QtCore/QCoreApplication>
#include <QtCore/QString>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    // The areas register their types while the application object is constructed.
    kdfuzz::start<QCoreApplication>(argc, argv, kdfuzz::TQuiet::Nothing, kdfuzz::TLifetime::ToExit);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const int mode = data[0] % 3;
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));

    TMidiPlayList list;
    if (mode == 2)
        list.parseRhythmString(text);
    else
        list.parseNoteString(text, mode == 1);

    // What the MIDI player does with a note string it is asked to play.
    TSMF queue;
    queue.addProgramChange(0, 1, 1, 0);
    queue.addPlayList(list, 0, 1, 0);
    queue.sortEvents();
    QBuffer device;
    device.open(QIODevice::WriteOnly);
    queue.write(&device);

    list.toNoteString(true);
    list.toRhythmString();
    TMidiPlayList again;
    again.parseNoteString(list.toNoteString(false), mode == 1);
    return 0;
}
