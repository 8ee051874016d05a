#pragma once

#include <QtCore/QList>

class TPcmSource;
class QString;
class TTaskResult;

// Fills the buffer with up to maxFrames interleaved frames read from the source; any failed
// read (the end of data or not) ends the input, and readResult holds its failure. Returns
// the frames read.
int readInterleavedFrames(TPcmSource *source, QList<float> &buffer, int maxFrames, TTaskResult &readResult);

// The failure an encoder throws when it cannot go on (etGeneralError).
TTaskResult encoderError(const QString &message);
