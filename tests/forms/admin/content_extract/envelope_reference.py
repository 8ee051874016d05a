#!/usr/bin/env python3
# The waveform envelope of a 16-bit WAV file read with Python's wave module, as the
# extract editor's chart draws it: the channels averaged, the frames cut into the given
# number of buckets (bucket j ends at floor((j + 1) * frames / points + 0.5)), and the
# minimum and maximum of each bucket at full scale 1, one "min,max" line a bucket.
# envelope_reference.py <wav> <points> <csv>
import struct
import sys
import wave

path, points, out = sys.argv[1], int(sys.argv[2]), sys.argv[3]
with wave.open(path, 'rb') as w:
    channels = w.getnchannels()
    frames = w.getnframes()
    if w.getsampwidth() != 2:
        sys.exit('16-bit samples only')
    data = w.readframes(frames)
samples = struct.unpack('<%dh' % (frames * channels), data)
mixed = [sum(samples[i * channels:(i + 1) * channels]) / channels / 32768.0 for i in range(frames)]
factor = frames / points
lines = []
start = 0
for j in range(points):
    end = min(int((j + 1) * factor + 0.5), frames)
    bucket = mixed[start:end] or [0.0]
    lines.append('%.6f,%.6f' % (min(bucket), max(bucket)))
    start = end
with open(out, 'w') as f:
    f.write('\n'.join(lines) + '\n')
