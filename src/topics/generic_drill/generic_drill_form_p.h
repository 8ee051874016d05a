#pragma once

#include <QtCore/QSharedPointer>
#include <QtCore/QString>

class TMidiPlay;
class TSMF;

// What the library drill form's playback and recording share.
namespace GenericDrillForm {

// The time of day that debug lines of playback and recording begin with.
QString now();

// A MIDI file counts for playing only when it holds an event.
bool hasEvents(const QSharedPointer<TSMF> &smf);

// The audio system's MIDI player.
TMidiPlay *midiPlayer();

} // namespace GenericDrillForm
