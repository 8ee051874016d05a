#!/usr/bin/env python3
"""Writes the generated seeds of this harness into seeds/ (the shipped files under
resources/midi are copied there beside them): a format-1 band of five tracks with tempo,
metre and key, running status, a system-exclusive message, an escape, the one- and
two-byte system messages and pitch bends; a file with a frame-based division; and a
format-0 file whose time signature changes mid-piece.

    fuzz/sound/midi/fuzz_midi_file/make_seeds.py    (run again after changing it; commit the files)
"""
import os
import struct
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, 'seeds')
# The variable-length numbers and chunks are written as for the shipped files.
sys.path.insert(0, os.path.join(HERE, '..', '..', '..', '..', 'resources', 'midi'))
from make_midi_files import chunk, vlq  # noqa: E402


def track(events):
    """events: (delta, bytes) pairs; the end of track is added."""
    return chunk(b'MTrk', b''.join(vlq(d) + body for d, body in events) + b'\x00\xff\x2f\x00')


def smf(fmt, division, tracks):
    return chunk(b'MThd', struct.pack('>HHH', fmt, len(tracks), division)) + b''.join(tracks)


def meta_tempo(bpm):
    return b'\xff\x51\x03' + struct.pack('>I', 60000000 // bpm)[1:]


def notes(channel, pitches, length, velocity=90, running=False):
    events = []
    for i, pitch in enumerate(pitches):
        on = bytes([0x90 | channel, pitch, velocity])
        off = bytes([pitch, 0]) if running else bytes([0x80 | channel, pitch, 64])
        events.append((0, on if not (running and i) else bytes([pitch, velocity])))
        events.append((length, off))
    return events


def band():
    tempo = track([(0, b'\xff\x58\x04\x04\x02\x18\x08'), (0, b'\xff\x59\x02\xfe\x00'), (0, meta_tempo(132)),
                   (0, b'\xff\x03\x04Band'), (1920, meta_tempo(120))])
    bass = track([(0, b'\xc0\x21'), (0, b'\xb0\x07\x64')] + notes(0, [36, 38, 40, 41, 43, 41, 40, 38], 240))
    drums = track([(0, b'\xf0\x05\x7e\x7f\x09\x01\xf7'), (0, b'\xc9\x00')]
                  + notes(9, [36, 42, 38, 42] * 2, 240, running=True))
    chords = track([(0, b'\xb1\x0a\x40'), (0, b'\xe1\x00\x40'), (0, b'\x91\x3c\x50'), (0, b'\x40\x50'),
                    (0, b'\x43\x50'), (960, b'\x81\x3c\x00'), (0, b'\x40\x00'), (0, b'\x43\x00'),
                    (0, b'\xa1\x3c\x20'), (0, b'\xd1\x30'), (0, b'\xe1\x7f\x7f')])
    system = track([(0, b'\xf7\x03\x01\x02\x03'), (0, b'\xf2\x10\x00'), (0, b'\xf1\x21'), (0, b'\xf3\x02'),
                    (0, b'\xf6'), (480, b'\xff\x01\x03abc')])
    melody = track([(0, b'\xc1\x49')] + notes(1, [72, 74, 76, 77, 79], 480))
    return smf(1, 480, [tempo, bass, drums, chords, system, melody])


def frames():
    return smf(0, 0xE728, [track([(0, meta_tempo(100))] + notes(0, [60, 62, 64], 40))])


def metre_change():
    events = [(0, b'\xff\x58\x04\x03\x02\x18\x08'), (0, meta_tempo(90))] + notes(0, [67, 65, 64], 96)
    events += [(0, b'\xff\x58\x04\x06\x03\x18\x08'), (0, b'\xff\x59\x02\x03\x01')] + notes(0, [69, 71, 72, 74, 76, 77], 48)
    return smf(0, 96, [track(events)])


for name, data in (('band.mid', band()), ('frames.mid', frames()), ('metre_change.mid', metre_change())):
    with open(os.path.join(OUT, name), 'wb') as out:
        out.write(data)
