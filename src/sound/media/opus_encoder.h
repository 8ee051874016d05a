#pragma once

#include "core/task_result.h"

#include <QtCore/QObject>

class QIODevice;
class TPcmSource;

// Writes the frames of an opened PCM source to the device as Ogg Opus (libopusenc).
class TOpusEncoder : public QObject
{
    Q_OBJECT

public:
    TOpusEncoder(QIODevice *output, TPcmSource *source);

    bool encode(TTaskResult &result);
    // The conversion proper; throws a TTaskResult when it fails.
    void encodeStream();
    bool finished() const { return mFinished; }

Q_SIGNALS:
    void progress(int percentComplete);
    void complete(TTaskResult result);

private:
    QIODevice *mOutput;
    TPcmSource *mSource;
    bool mFinished = false;
};
