#!/usr/bin/env python3
"""Writes the synthetic signals the analysers are tested on, with the truth beside them.

Usage: make_analysis_corpus.py <output folder>

Each signal is a 16-bit mono WAV file; corpus.json lists, per file, its rate, the notes it
holds (MIDI number, start and end in seconds) and the onsets of its clicks. Everything is
seeded, so two runs write the same files.
"""
import json
import os
import sys
import wave

import numpy as np

RNG = np.random.default_rng(20261218)


def midi_hz(note):
    return 440.0 * 2.0 ** ((note - 69.0) / 12.0)


def write_wave(folder, name, rate, samples):
    pcm = np.clip(np.round(samples * 32767.0), -32768, 32767).astype('<i2')
    with wave.open(os.path.join(folder, name), 'wb') as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(rate)
        out.writeframes(pcm.tobytes())


def envelope(count, rate, fade=0.01):
    """Flat with 10 ms raised-cosine ends, so that onsets do not click."""
    env = np.ones(count)
    ramp = min(int(fade * rate), count // 2)
    if ramp > 0:
        shape = 0.5 - 0.5 * np.cos(np.pi * np.arange(ramp) / ramp)
        env[:ramp] = shape
        env[-ramp:] = shape[::-1]
    return env


def tone(phase, shape):
    """One waveform from a running phase in cycles; band-limited sums below 11 kHz."""
    if shape == 'sine':
        return np.sin(2 * np.pi * phase)
    if shape == 'saw':
        return sum(np.sin(2 * np.pi * k * phase) / k for k in range(1, 16)) * (2 / np.pi)
    if shape == 'square':
        return sum(np.sin(2 * np.pi * k * phase) / k for k in range(1, 16, 2)) * (4 / np.pi)
    if shape == 'upper harmonics':  # harmonics 2 to 6 only: no fundamental in the signal
        return sum(np.sin(2 * np.pi * k * phase) for k in range(2, 7)) / 5
    raise ValueError(shape)


def note_sequence(rate, notes, shape, amplitude=0.3, length=1.0, gap=0.5):
    """Notes of `length` seconds, each after `gap` seconds of silence."""
    parts = []
    truth = []
    position = 0.0
    for note in notes:
        silence = np.zeros(int(gap * rate))
        count = int(length * rate)
        phase = midi_hz(note) * np.arange(count) / rate
        parts += [silence, amplitude * envelope(count, rate) * tone(phase, shape)]
        position += gap
        truth.append({'note': note, 'start': position, 'end': position + length})
        position += length
    parts.append(np.zeros(int(1.5 * rate)))  # room for the last note's end to be decided
    return np.concatenate(parts), truth


def glide_or_vibrato(rate, pitch_of_time, seconds, amplitude=0.3, shape='saw'):
    count = int(seconds * rate)
    times = np.arange(count) / rate
    frequency = midi_hz(pitch_of_time(times))
    phase = np.cumsum(frequency) / rate
    lead = np.zeros(int(0.5 * rate))
    body = amplitude * envelope(count, rate) * tone(phase, shape)
    return np.concatenate([lead, body, lead])


def pink_noise(count):
    white = RNG.standard_normal(count)
    spectrum = np.fft.rfft(white)
    spectrum[1:] /= np.sqrt(np.arange(1, len(spectrum)))
    pink = np.fft.irfft(spectrum, count)
    return pink / np.max(np.abs(pink))


def click_train(rate, onsets, seconds, floor_db=-60.0):
    """Noise bursts decaying over about 50 ms, like a clap, at the onsets over a quiet
    noise floor."""
    count = int(seconds * rate)
    signal = 10 ** (floor_db / 20) * RNG.standard_normal(count)
    burst_length = int(0.08 * rate)
    decay = np.exp(-np.arange(burst_length) / (0.015 * rate))
    for onset in onsets:
        start = int(round(onset * rate))
        signal[start:start + burst_length] += 0.5 * decay * RNG.uniform(-1, 1, burst_length)
    return signal


def main():
    folder = sys.argv[1]
    os.makedirs(folder, exist_ok=True)
    corpus = {}
    rate = 44100
    span = [36, 43, 48, 55, 60, 67, 72, 79, 84]
    for shape in ('sine', 'saw', 'square'):
        signal, truth = note_sequence(rate, span, shape)
        name = f'{shape}_notes.wav'
        write_wave(folder, name, rate, signal)
        corpus[name] = {'rate': rate, 'notes': truth}
    signal, truth = note_sequence(rate, [48, 57, 64], 'upper harmonics')
    write_wave(folder, 'upper_harmonics.wav', rate, signal)
    corpus['upper_harmonics.wav'] = {'rate': rate, 'notes': truth}
    for other in (22050, 48000):
        for shape in ('saw', 'square'):
            signal, truth = note_sequence(other, [45, 60, 76], shape)
            name = f'{shape}_notes_{other}.wav'
            write_wave(folder, name, other, signal)
            corpus[name] = {'rate': other, 'notes': truth}

    # Sawtooth voices (every harmonic, as a voice has): vibrato of ±0.3 semitones at 5.5 Hz around 69; a glide from 55 up to 67.
    write_wave(folder, 'vibrato.wav', rate,
               glide_or_vibrato(rate, lambda t: 69 + 0.3 * np.sin(2 * np.pi * 5.5 * t), 2.0))
    corpus['vibrato.wav'] = {'rate': rate, 'notes': [{'note': 69, 'start': 0.5, 'end': 2.5}]}
    write_wave(folder, 'glide.wav', rate, glide_or_vibrato(rate, lambda t: 55 + 6 * t, 2.0))
    corpus['glide.wav'] = {'rate': rate, 'glide': {'from': 55, 'to': 67, 'start': 0.5, 'end': 2.5}}

    # A sung change without a break: 60 for a second, then 64.
    write_wave(folder, 'legato_change.wav', rate, glide_or_vibrato(rate, lambda t: np.where(t < 1.0, 60, 64), 2.0))
    corpus['legato_change.wav'] = {'rate': rate, 'notes': [{'note': 60, 'start': 0.5, 'end': 1.5},
                                                          {'note': 64, 'start': 1.5, 'end': 2.5}]}

    # What must give no note: a tone under the -40 dB gate, silence, white and pink noise.
    quiet, _ = note_sequence(rate, [60], 'sine', amplitude=0.005, length=2.0)
    write_wave(folder, 'below_gate.wav', rate, quiet)
    write_wave(folder, 'silence.wav', rate, np.zeros(3 * rate))
    write_wave(folder, 'white_noise.wav', rate, 0.3 * np.clip(RNG.standard_normal(3 * rate) / 3, -1, 1))
    write_wave(folder, 'pink_noise.wav', rate, 0.3 * pink_noise(3 * rate))
    for name in ('below_gate.wav', 'silence.wav', 'white_noise.wav', 'pink_noise.wav'):
        corpus[name] = {'rate': rate, 'notes': []}

    # Clicks at known times: a regular train and one with a pair 80 ms apart.
    for other in (44100, 48000):
        onsets = [0.5 + 0.25 * i for i in range(8)]
        write_wave(folder, f'clicks_{other}.wav', other, click_train(other, onsets, 3.0))
        corpus[f'clicks_{other}.wav'] = {'rate': other, 'onsets': onsets}
    close = [0.5, 0.58, 1.0, 1.5]
    write_wave(folder, 'clicks_close.wav', rate, click_train(rate, close, 2.0))
    corpus['clicks_close.wav'] = {'rate': rate, 'onsets': close}

    with open(os.path.join(folder, 'corpus.json'), 'w') as out:
        json.dump(corpus, out, indent=1)


if __name__ == '__main__':
    main()
