#!/bin/sh
# Builds the audio fixtures of the media tests with Debian's tools, and the reference
# decodings the tests compare with: make_audio_fixtures.sh <output folder>.
set -eu
out=$1
mkdir -p "$out"
cd "$out"
q="-Q"
# Two seconds of stereo, a different tone on each side.
sox -n -r 44100 -c 2 -b 16 tone.wav synth 2 sine 440 sine 660 gain -6
# Every accepted integer and float WAV format (plain headers, not the extensible form).
sox -n -r 8000 -c 1 -b 8 -e unsigned-integer -t wavpcm u8.wav synth 0.5 sine 300 gain -3
sox -n -r 8000 -c 1 -b 16 -e signed-integer -t wavpcm s16.wav synth 0.5 sine 300 gain -3
sox -n -r 8000 -c 1 -b 24 -e signed-integer -t wavpcm s24.wav synth 0.5 sine 300 gain -3
sox -n -r 8000 -c 1 -b 32 -e signed-integer -t wavpcm s32.wav synth 0.5 sine 300 gain -3
sox -n -r 8000 -c 1 -b 32 -e floating-point -t wavpcm f32.wav synth 0.5 sine 300 gain -3
sox -n -r 8000 -c 4 -b 16 -e signed-integer extensible.wav synth 0.5 sine 300
for f in u8 s16 s24 s32 f32; do sox "$f.wav" -t f32 -c 1 "$f.ref.f32"; done
sox tone.wav -t f32 tone.ref.f32
# Ogg Vorbis: one file, a chain of two links at one rate and a chain of two rates.
oggenc $q -o tone.ogg tone.wav
sox -n -r 22050 -c 2 -b 16 low.wav synth 0.5 sine 220 gain -6
sox -n -r 44100 -c 2 -b 16 short.wav synth 0.5 sine 550 gain -6
oggenc $q -o low.ogg low.wav
oggenc $q -o short.ogg short.wav
cat tone.ogg low.ogg > chained-rates.ogg
cat tone.ogg short.ogg > chained.ogg
oggdec $q -R -o tone.ogg.ref.s16 tone.ogg
# Ogg Opus: stereo and mono.
opusenc --quiet tone.wav tone.opus
sox -n -r 48000 -c 1 -b 16 mono48.wav synth 1 sine 440 gain -6
opusenc --quiet mono48.wav mono.opus
opusdec --quiet --no-dither --rate 48000 --force-wav tone.opus tone.opus.ref.wav
opusdec --quiet --no-dither --rate 48000 --force-wav mono.opus mono.opus.ref.wav
# MP3 with and without an ID3v2 tag.
lame --quiet -b 128 tone.wav tone.mp3
lame --quiet -b 128 --id3v2-only --tt "Two tones" --ta Zentoria tone.wav tagged.mp3
mpg123 -q -s tone.mp3 > tone.mp3.ref.s16
# MP4/M4A, raw AAC and WMA.
ffmpeg -v error -y -i tone.wav -c:a aac -b:a 128k tone.m4a
ffmpeg -v error -y -i tone.wav -c:a aac -b:a 128k -f mp4 tone.mp4
ffmpeg -v error -y -i tone.wav -c:a aac -b:a 128k -f adts tone.aac
ffmpeg -v error -y -i tone.wav -c:a wmav2 -b:a 128k tone.wma
touch stamp
