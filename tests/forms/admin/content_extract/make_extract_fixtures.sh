#!/bin/sh
# Builds the sound files of the extract editor tests with Debian's tools:
# make_extract_fixtures.sh <output folder>.
set -eu
out=$1
here=$(cd "$(dirname "$0")" && pwd)
mkdir -p "$out"
cd "$out"
# Four seconds of stereo: silence 0-1 s, a tone at half scale 1-3 s, silence 3-4 s.
sox -n -r 44100 -c 2 -b 16 silence.wav trim 0 1
sox -n -r 44100 -c 2 -b 16 tone.wav synth 2 sine 440 gain -6
sox silence.wav tone.wav silence.wav steps.wav
oggenc -Q -o steps.ogg steps.wav
# The reference envelope of the decoded file at 1,000 points, read by Python's wave module.
oggdec -Q -o steps.decoded.wav steps.ogg
python3 "$here/envelope_reference.py" steps.decoded.wav 1000 steps.envelope.csv
# Other data for the same file: three seconds of a quieter tone throughout.
sox -n -r 44100 -c 2 -b 16 other.wav synth 3 sine 660 gain -12
oggenc -Q -o other.ogg other.wav
# Thirty seconds of a tone, for a chart several times wider than the editor.
sox -n -r 22050 -c 1 -b 16 long.wav synth 30 sine 330 gain -6
oggenc -Q -o long.ogg long.wav
touch stamp
