#pragma once

#include <QtCore/QStringList>

// The file extensions of the audio files the program reads: WAV, Ogg Vorbis and Opus of
// its own, and the compressed formats its decoder reads. With the prefix, each as "*.wav".
QStringList audioFileExtensions(bool withPrefix);
