#pragma once

#include "sound/audio/audio_system.h"
#include "sound/midi/hub/midi_hub.h"

#include <QtCore/QObject>

// The MIDI hub of the audio system, and the connection of its note signals to a drill form's
// noteOn and noteOff, for the forms that take notes played on a MIDI keyboard.
namespace TDrillFormMidiHub {

inline TMidiHub *hub()
{
    return TAudioSystem::instance()->midiHub();
}

// Connects the hub's notes to form's noteOn and noteOff, once; nothing without a hub.
template<class Form>
void connectNotes(Form *form)
{
    TMidiHub *midi = hub();
    if (!midi)
        return;
    QObject::connect(midi, &TMidiHub::noteOn, form, &Form::noteOn, Qt::UniqueConnection);
    QObject::connect(midi, &TMidiHub::noteOff, form, &Form::noteOff, Qt::UniqueConnection);
}

template<class Form>
void disconnectNotes(Form *form)
{
    TMidiHub *midi = hub();
    if (!midi)
        return;
    QObject::disconnect(midi, &TMidiHub::noteOn, form, &Form::noteOn);
    QObject::disconnect(midi, &TMidiHub::noteOff, form, &Form::noteOff);
}

} // namespace TDrillFormMidiHub
