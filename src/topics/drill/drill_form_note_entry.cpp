/*
 * Sets up the staff, note palette, on-screen instruments and MIDI hub for an attempt, reads the
 * pressed notes back and places the focus. The functions keep no state of their own: settings go
 * into the objects passed in and the audio system's one hub, where they stay until something
 * changes them. A missing hub or null screen devices is passed over, but the palette and the staff
 * must exist where they are used.
 */
#include "topics/drill/drill_form_note_entry.h"

#include "content/music/pitch_list.h"
#include "notation/controls/note_palette.h"
#include "notation/widget/notation_widget.h"
#include "sound/instruments/screen_devices.h"
#include "topics/drill/drill_form_midi_hub.h"
#include "widget/drill/drill_button_box.h"

#include <QtWidgets/QPushButton>

namespace TDrillNoteEntry {

void setAccidentalPalette(TfrmNotePalette *palette, quint64 noteValue)
{
    using Bit = TNotePaletteFlags::Bit;
    constexpr quint64 accidentals = Bit::Natural | Bit::Sharp | Bit::Flat | Bit::DoubleSharp | Bit::DoubleFlat;
    palette->setEnabledAndVoice(TNotePaletteFlags(Bit::Voice1 | accidentals | noteValue));
    palette->setButtons(TNotePaletteFlags(accidentals));
}

void pressGivenNote(TScreenDevices *devices, const TPitch &given)
{
    if (devices) {
        devices->clearAll();
        devices->pressNote(given, false);
    }
    if (TMidiHub *hub = TDrillFormMidiHub::hub()) {
        hub->setMuteScreenInstruments(true);
        hub->clearPressedNotes();
        hub->addPressedNote(given, false);
        // The index counts from zero: the given note is 0, so 1 awaits the second.
        hub->setExpectedIndex(1);
    }
}

void enterFromInstrumentsOnly(TNotation *notation, TScreenDevices *devices, TfrmNotePalette *palette)
{
    notation->MouseModeSet(TNotationMouseModeNS::Nothing, true);
    notation->setVisible(devices && devices->currentControllerFlag());
    palette->hide();
}

TPitchList pressedNotes(bool fromHub, TScreenDevices *devices)
{
    TPitchList pitches;
    // The two sources never stand in for each other: with fromHub set and no hub, the list stays
    // empty even if screen devices exist.
    if (fromHub) {
        if (TMidiHub *hub = TDrillFormMidiHub::hub())
            hub->getPressedNotes(pitches);
    } else if (devices) {
        devices->getPressedNotes(pitches);
    }
    return pitches;
}

void expectNotes(const TMidiPlayList &expected, bool defaultSharp, bool midiEntry, QWidget *parent)
{
    TMidiHub *hub = TDrillFormMidiHub::hub();
    // Set before listening starts, so the first key heard meets this attempt's notes.
    if (hub)
        hub->setExpectedNotes(expected, defaultSharp);
    if (midiEntry) {
        TAudioSystem::instance()->openMidiInput(parent);
        if (hub) {
            hub->setMidiInSticky(true);
            hub->setMidiInListening(true);
        }
    } else if (hub) {
        hub->setMidiInOpen(false);
    }
}

void focusAnswer(bool entering, QWidget *choices, TNotation *notation, TDrillButtonBox *buttons)
{
    if (!entering)
        choices->setFocus();
    else if (notation->mouseMode != TNotationMouseModeNS::Nothing)
        notation->setFocus();
    else if (QPushButton *submit = buttons->button(TDrillButtonBox::Submit))
        submit->setFocus();
}

} // namespace TDrillNoteEntry
