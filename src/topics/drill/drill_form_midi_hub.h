#pragma once

#include "sound/audio/audio_system.h"
#include "sound/midi/hub/midi_hub.h"
#include "sound/midi/player/midi_play.h"

#include <QtCore/QObject>

class QWidget;

// The MIDI hub of the audio system, and the connection of its note signals to a drill form's
// noteOn and noteOff, for the forms that take notes played on a MIDI keyboard; and the MIDI
// input and connections of the tapping forms, which take note-ons as taps and follow the
// player's beat.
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

// Before the taps of a question: where the student taps on a MIDI keyboard (enabled), opens
// the MIDI input for parent and listens to it without playing the notes through.
inline void listenForTaps(bool enabled, QWidget *parent)
{
    if (!enabled)
        return;
    TAudioSystem *audio = TAudioSystem::instance();
    audio->openMidiInput(parent);
    if (TMidiHub *midi = audio->midiHub()) {
        midi->setMidiThru(false);
        midi->setMidiInListening(true);
    }
}

// While a tapping form takes taps the player keeps its time with no output to be heard:
// the taps are timed on its clock, and the form ends its question by it.
inline void keepTimeWithoutSound(bool keep)
{
    TAudioSystem::instance()->midiPlay()->setKeepTimeWithoutOutput(keep);
}

// Connects the hub's note-ons to form's noteOn (nothing without a hub) and the player's
// callbacks, queued, to its metronomeSlot; each once. The player keeps time without sound.
template<class Form>
void connectTapping(Form *form)
{
    keepTimeWithoutSound(true);
    TAudioSystem *audio = TAudioSystem::instance();
    if (TMidiHub *midi = audio->midiHub())
        QObject::connect(midi, &TMidiHub::noteOn, form, &Form::noteOn, Qt::UniqueConnection);
    QObject::connect(audio->midiPlay(), &TMidiPlay::MidiCallback, form, &Form::metronomeSlot,
                     Qt::ConnectionType(Qt::QueuedConnection | Qt::UniqueConnection));
}

template<class Form>
void disconnectTapping(Form *form)
{
    TAudioSystem *audio = TAudioSystem::instance();
    if (TMidiHub *midi = audio->midiHub())
        QObject::disconnect(midi, &TMidiHub::noteOn, form, &Form::noteOn);
    QObject::disconnect(audio->midiPlay(), &TMidiPlay::MidiCallback, form, &Form::metronomeSlot);
    keepTimeWithoutSound(false);
}

} // namespace TDrillFormMidiHub
