#pragma once

#include <QtCore/QObject>

// The platform's audio session: asked for with the capabilities the program needs, given
// up, and reporting interruptions and whether recording is available.
class TAudioSession : public QObject
{
    Q_OBJECT

public:
    // Bit 3 of the options asks for recording.
    static constexpr int RecordingOption = 8;

    explicit TAudioSession(QObject *parent = nullptr);

    virtual bool activate(int options) = 0;
    virtual bool deactivate() = 0;
    bool recordingAvailable() const { return mRecordingAvailable; }

Q_SIGNALS:
    void interrupted();
    void resumed();
    void recordingAvailableChanged(bool available);

protected:
    bool mRecordingAvailable = false;
};

// The desktop has no audio session: every request is answered at once.
class TAudioSessionNull : public TAudioSession
{
    Q_OBJECT

public:
    explicit TAudioSessionNull(QObject *parent = nullptr);

    bool activate(int options) override;
    bool deactivate() override;
};
