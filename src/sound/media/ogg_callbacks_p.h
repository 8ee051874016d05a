#pragma once

#include <QtCore/QIODevice>

#include <cstddef>
#include <cstdint>

// Device callbacks of the Ogg decoders; the user data is the QIODevice.
size_t oggReadCallback(void *buffer, size_t size, size_t count, void *device);
int opusReadCallback(void *device, unsigned char *buffer, int bytes);
int oggSeekCallback(void *device, int64_t offset, int origin);
long oggTellCallback(void *device);
int64_t opusTellCallback(void *device);
