#pragma once

#include <QtCore/QStringList>

// The extensions of the audio files the program reads, "wav" first; with wildcards each is
// given as "*.ext".
const QStringList &audioFileExtensions(bool wildcards = false);
// The extensions read by the compressed-audio decoder: "mp3", "mp4", "m4a", "aac", "wma".
const QStringList &mediaFoundationExtensions();
