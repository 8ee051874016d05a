#pragma once

#include <QtCore/QIODevice>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtCore/QStringList>

class TTaskResult;

// Everything the program can play or convert: decoded audio, MIDI files and notation. A
// source reads from a device it does not own, knows its length once open, may be limited
// to a play range and answers a few questions about its music.
class TMediaSource : public QObject
{
    Q_OBJECT

public:
    enum MetadataType {
        MetaKeyTonality = 0,
        MetaKeySignature = 1,
        MetaTempo = 3,
        MetaTimeSig = 4,
    };

    explicit TMediaSource(QIODevice *device, QObject *parent = nullptr);

    virtual int durationMsecs() = 0;
    virtual bool open(TTaskResult *result) = 0;
    virtual bool read(TTaskResult *result) = 0;
    virtual bool seek(TTaskResult *result) = 0;
    virtual bool metadataText(int type, QString *out);
    virtual bool metadataInt(int type, int *out);
    virtual bool encode(QIODevice *output, TTaskResult *result);
    // What the last open left out of the data because the program cannot hold it, one line
    // each; most sources leave nothing out.
    virtual QStringList warnings() const { return {}; }

    QIODevice *device() const { return mDevice; }
    void setPlayRange(int startMs, int endMs);
    void setBeatRange(int startBeat, int endAfterBeat);
    int startPos() const { return mStartPos; }
    int endPos() const { return mEndPos; }
    int startBeat() const { return mStartBeat; }
    int endAfterBeat() const { return mEndAfterBeat; }

Q_SIGNALS:
    void encodingProgress(int percentComplete);

protected:
    QPointer<QIODevice> mDevice;
    int mStartPos = 0;
    int mEndPos = 0;
    int mStartBeat = 0;
    int mEndAfterBeat = 0;
};
