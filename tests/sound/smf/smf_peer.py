#!/usr/bin/env python3
"""Reads a standard MIDI file with mido and prints its messages one a line as
"tick kind channel data1 data2" (ticks absolute, in the file's own division), then the
division; with a second path, saves mido's own copy of the file there (mido writes with
running status)."""
import sys

import mido


def main():
    midi = mido.MidiFile(sys.argv[1])
    lines = []
    for track in midi.tracks:
        tick = 0
        for message in track:
            tick += message.time
            if message.type in ('note_on', 'note_off', 'polytouch'):
                lines.append((tick, message.type, message.channel, message.note, getattr(message, 'velocity', getattr(message, 'value', 0))))
            elif message.type == 'control_change':
                lines.append((tick, message.type, message.channel, message.control, message.value))
            elif message.type == 'program_change':
                lines.append((tick, message.type, message.channel, message.program, 0))
            elif message.type == 'set_tempo':
                lines.append((tick, message.type, 0, message.tempo, 0))
            elif message.type == 'time_signature':
                lines.append((tick, message.type, 0, message.numerator, message.denominator))
            elif message.type == 'key_signature':
                lines.append((tick, message.type, 0, 0, 0, message.key))
    for line in sorted(lines, key=lambda l: (l[0], l[1], l[2], l[3])):
        print(' '.join(str(part) for part in line))
    print('division', midi.ticks_per_beat)
    if len(sys.argv) > 2:
        midi.save(sys.argv[2])


if __name__ == '__main__':
    main()
