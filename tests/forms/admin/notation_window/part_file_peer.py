#!/usr/bin/env python3
"""Reads a standard MIDI file with mido and prints what decides how its parts sound:
"volume <channel> <value>" for each channel volume (controller 7) and
"note <channel> <beat> <note>" for each sounding note-on, the beat counted in quarter notes
from the start of the file."""
import sys

import mido


def main():
    midi = mido.MidiFile(sys.argv[1])
    lines = []
    for track in midi.tracks:
        tick = 0
        for message in track:
            tick += message.time
            if message.type == 'control_change' and message.control == 7:
                lines.append('volume %d %d' % (message.channel + 1, message.value))
            elif message.type == 'note_on' and message.velocity > 0:
                lines.append('note %d %g %d' % (message.channel + 1, tick / midi.ticks_per_beat, message.note))
    for line in lines:
        print(line)


if __name__ == '__main__':
    main()
