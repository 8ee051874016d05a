#pragma once

#include "core/task_result.h"

#include <QtCore/QObject>

class QIODevice;
class TPcmSource;

// Turns the frames of an opened PCM source into a compressed stream on a device; the
// source's reading progress is the encoder's progress.
class TAudioEncoder : public QObject
{
    Q_OBJECT

public:
    TAudioEncoder(QIODevice *output, TPcmSource *source);

    // The whole conversion: false with the result when encodeStream throws one; progress
    // ends at 100 either way.
    bool encode(TTaskResult &result);
    // The conversion proper; throws a TTaskResult when it fails.
    virtual void encodeStream() = 0;
    bool finished() const { return mFinished; }

Q_SIGNALS:
    void progress(int percentComplete);
    void complete(TTaskResult result);

protected:
    QIODevice *mOutput;
    TPcmSource *mSource;
    bool mFinished = false;
};
