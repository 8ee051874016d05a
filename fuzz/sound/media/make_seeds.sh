#!/bin/sh
# Writes the seeds of the sound file harnesses with Debian's audio tools, short sounds in
# every layout the sources read: fuzz/sound/media/make_seeds.sh (run again after changing
# it; commit the files).
set -eu
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

wave="$here/fuzz_wave_source/seeds"
vorbis="$here/fuzz_vorbis_source/seeds"
opus="$here/fuzz_opus_source/seeds"
rm -f "$wave"/* "$vorbis"/* "$opus"/*
mkdir -p "$wave" "$vorbis" "$opus"

# WAV: each accepted sample format, plain headers, a twentieth of a second at 8 kHz.
sox -n -r 8000 -c 1 -b 8 -e unsigned-integer -t wavpcm "$wave/u8.wav" synth 0.05 sine 300 gain -3
sox -n -r 8000 -c 1 -b 16 -e signed-integer -t wavpcm "$wave/s16.wav" synth 0.05 sine 300 gain -3
sox -n -r 8000 -c 2 -b 24 -e signed-integer -t wavpcm "$wave/s24_stereo.wav" synth 0.05 sine 300 sine 450 gain -3
sox -n -r 8000 -c 1 -b 32 -e signed-integer -t wavpcm "$wave/s32.wav" synth 0.05 sine 300 gain -3
sox -n -r 8000 -c 1 -b 32 -e floating-point -t wavpcm "$wave/f32.wav" synth 0.05 sine 300 gain -3
# The extensible header (refused) and a list chunk of odd length before the data.
sox -n -r 8000 -c 4 -b 16 -e signed-integer "$wave/extensible.wav" synth 0.02 sine 300
sox -n -r 8000 -c 1 -b 16 -e signed-integer -t wavpcm plain.wav synth 0.05 sine 300 gain -3
python3 - plain.wav "$wave/odd_chunk.wav" <<'PY'
import struct, sys
data = open(sys.argv[1], 'rb').read()
fmt_end = 12 + 8 + struct.unpack('<I', data[16:20])[0]
extra = b'LIST' + struct.pack('<I', 5) + b'INFOa' + b'\0'
body = data[12:fmt_end] + extra + data[fmt_end:]
open(sys.argv[2], 'wb').write(b'RIFF' + struct.pack('<I', 4 + len(body)) + b'WAVE' + body)
PY
# Floats kept in a 32-bit integer container, as some editors write them.
python3 - "$wave/f32.wav" "$wave/float_in_int32.wav" <<'PY'
import struct, sys
data = bytearray(open(sys.argv[1], 'rb').read())
assert data[12:16] == b'fmt ' and struct.unpack('<H', data[20:22])[0] == 3
data[20:22] = struct.pack('<H', 1)
open(sys.argv[2], 'wb').write(bytes(data))
PY

# Ogg Vorbis: stereo, mono, a chain of two links and a chain of two rates.
sox -n -r 22050 -c 2 -b 16 stereo.wav synth 0.1 sine 440 sine 660 gain -6
sox -n -r 22050 -c 1 -b 16 mono.wav synth 0.1 sine 440 gain -6
sox -n -r 11025 -c 2 -b 16 low.wav synth 0.1 sine 220 gain -6
oggenc -Q -q 0 -o "$vorbis/stereo.ogg" stereo.wav
oggenc -Q -q 0 -o "$vorbis/mono.ogg" mono.wav
oggenc -Q -q 0 -o low.ogg low.wav
cat "$vorbis/stereo.ogg" "$vorbis/stereo.ogg" > "$vorbis/chained.ogg"
cat "$vorbis/stereo.ogg" low.ogg > "$vorbis/chained_rates.ogg"

# Ogg Opus: stereo, mono and a chain of the two.
sox -n -r 48000 -c 2 -b 16 stereo48.wav synth 0.1 sine 440 sine 660 gain -6
sox -n -r 48000 -c 1 -b 16 mono48.wav synth 0.1 sine 440 gain -6
opusenc --quiet --bitrate 16 stereo48.wav "$opus/stereo.opus"
opusenc --quiet --bitrate 12 mono48.wav "$opus/mono.opus"
cat "$opus/stereo.opus" "$opus/mono.opus" > "$opus/chained.opus"
