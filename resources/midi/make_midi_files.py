#!/usr/bin/env python3
"""Writes the standard MIDI files shipped under ":/midi/" into this folder:

    gmsetup.mid    the General MIDI reset: GM System On, then program, volume, pan,
                   expression, reverb and chorus for each of the 16 channels
    c10ap001.mid   a four-voice perfect cadence in C major (I IV V7 I), bass on track 3
    c10am001.mid   a four-bar tune in A minor

    resources/midi/make_midi_files.py     (run again after changing it; commit the files)
"""
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))


def vlq(value):
    groups = [value & 0x7F]
    value >>= 7
    while value:
        groups.append((value & 0x7F) | 0x80)
        value >>= 7
    return bytes(reversed(groups))


def chunk(ident, data):
    return ident + struct.pack('>I', len(data)) + data


def smf(division, tracks):
    """tracks: lists of (absolute tick, event bytes), each written with its deltas."""
    fmt = 0 if len(tracks) == 1 else 1
    out = chunk(b'MThd', struct.pack('>HHH', fmt, len(tracks), division))
    for events in tracks:
        data = b''
        now = 0
        for tick, body in sorted(events, key=lambda e: e[0]):
            data += vlq(tick - now) + body
            now = tick
        out += chunk(b'MTrk', data)
    return out


def time_sig(beats, power):
    return bytes([0xFF, 0x58, 4, beats, power, 24, 8])


def tempo(quarters_per_minute):
    return bytes([0xFF, 0x51, 3]) + struct.pack('>I', round(60000000 / quarters_per_minute))[1:]


def key_sig(sharps, minor):
    return bytes([0xFF, 0x59, 2, sharps & 0xFF, 1 if minor else 0])


END = bytes([0xFF, 0x2F, 0])


def gm_setup():
    events = [(0, time_sig(4, 2)), (0, tempo(120)), (0, bytes([0xF0, 5, 0x7E, 0x7F, 0x09, 0x01, 0xF7]))]
    tick = 96
    for channel in range(16):
        drums = channel == 9
        messages = []
        if not drums:
            messages.append(bytes([0xC0 | channel, 0]))
        messages.append(bytes([0xB0 | channel, 7, 100]))
        if not drums:
            messages.append(bytes([0xB0 | channel, 10, 64]))
        messages += [bytes([0xB0 | channel, 11, 127]), bytes([0xB0 | channel, 91, 40]), bytes([0xB0 | channel, 93, 0])]
        for message in messages:
            events.append((tick, message))
            tick += 2
    events.append((tick - 2 + 593, END))
    return smf(96, [events])


def notes(channel, voice, start, length, velocity=80):
    """Note on and off pairs for a voice given as MIDI numbers, each `length` ticks."""
    events = []
    tick = start
    for note, count in voice:
        events.append((tick, bytes([0x90 | channel, note, velocity])))
        tick += length * count
        events.append((tick, bytes([0x80 | channel, note, 0])))
    return events


def cadence():
    division = 480
    half = division * 2
    header = [(0, time_sig(4, 2)), (0, key_sig(0, False)), (0, tempo(80)), (4 * half, END)]
    # I - IV - V7 - I in four voices: soprano and alto share the first track.
    soprano = [(72, 1), (72, 1), (71, 1), (72, 1)]
    alto = [(64, 1), (65, 1), (65, 1), (64, 1)]
    tenor = [(55, 1), (57, 1), (62, 1), (60, 1)]
    bass = [(48, 1), (53, 1), (55, 1), (48, 1)]
    upper = [(0, bytes([0xC0, 0]))] + notes(0, soprano, 0, half) + notes(0, alto, 0, half)
    return smf(division, [sorted(header), sorted(upper + [(4 * half, END)]), notes(0, tenor, 0, half) + [(4 * half, END)],
                          notes(0, bass, 0, half) + [(4 * half, END)]])


def minor_tune():
    division = 480
    header = [(0, time_sig(4, 2)), (0, key_sig(0, True)), (0, tempo(96)), (16 * division, END)]
    # A minor: up the tonic triad, down by step, the leading tone before the close.
    tune = [(69, 1), (72, 1), (76, 1), (74, 1), (72, 1), (71, 1), (69, 2),
            (72, 1), (74, 1), (76, 1), (68, 1), (69, 4)]
    melody = [(0, bytes([0xC0, 0]))] + notes(0, tune, 0, division) + [(16 * division, END)]
    return smf(division, [header, melody])


def main():
    for name, data in (('gmsetup.mid', gm_setup()), ('c10ap001.mid', cadence()), ('c10am001.mid', minor_tune())):
        with open(os.path.join(HERE, name), 'wb') as file:
            file.write(data)


if __name__ == '__main__':
    main()
