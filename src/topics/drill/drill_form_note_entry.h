#pragma once

#include "notation/palette/note_palette_flags.h"

#include <QtCore/QtGlobal>

class QWidget;
class TDrillButtonBox;
class TfrmNotePalette;
class TMidiPlayList;
class TNotation;
class TPitch;
class TPitchList;
class TScreenDevices;

// What the drill forms share that take a question's notes from the staff, an on-screen
// instrument or a MIDI keyboard.
namespace TDrillNoteEntry {

// Voice 1, the five accidentals and the one note value enabled; only the accidentals are
// shown.
void setAccidentalPalette(TfrmNotePalette *palette, quint64 noteValue = TNotePaletteFlags::Bit::Note1);
// The given first note alone pressed on the on-screen instruments and in the MIDI hub, whose
// own sounding of the screen instruments is muted and which expects the second note next.
void pressGivenNote(TScreenDevices *devices, const TPitch &given);
// Entry from the instruments only: the staff takes no clicks and is seen only where the
// current controller shows it, and the palette is hidden.
void enterFromInstrumentsOnly(TNotation *notation, TScreenDevices *devices, TfrmNotePalette *palette);
// The notes held on the MIDI keyboard (fromHub) or on the on-screen instrument; none without
// either.
TPitchList pressedNotes(bool fromHub, TScreenDevices *devices);
// Before an attempt: the hub expects the notes, and its MIDI input is opened for parent and
// listened to, held open, while the attempt takes notes from a MIDI keyboard (midiEntry);
// else the input is closed.
void expectNotes(const TMidiPlayList &expected, bool defaultSharp, bool midiEntry, QWidget *parent);
// The focus of an attempt: the choices unless the student enters notes, else the staff while
// it takes clicks, else Submit.
void focusAnswer(bool entering, QWidget *choices, TNotation *notation, TDrillButtonBox *buttons);

} // namespace TDrillNoteEntry
