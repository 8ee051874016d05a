#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QObject>
#include <QtCore/QString>

#include <array>
#include <atomic>

// A MIDI port that takes short messages (status | data1 << 8 | data2 << 16) and, where it
// can, system-exclusive ones. It keeps track of the notes it was told to sound, so that
// all of them can be silenced.
class TMidiOutput : public QObject
{
    Q_OBJECT

public:
    explicit TMidiOutput(const QString &name, QObject *parent = nullptr);

    const QString &name() const { return mName; }
    bool isOpen() const { return mOpened; }

    // Note-offs for every sounding note and All Sound Off on every channel.
    virtual void allNotesOff();
    virtual void sendShortMessage(quint32 message) = 0;
    // An empty text when the port opened, else why not.
    virtual QString open() = 0;
    virtual void close() = 0;
    virtual void reset() = 0;
    virtual void sendLongMessage(const QByteArray &bytes) = 0;
    virtual bool acceptsSysex() const = 0;
    // The universal master-volume message; volumes outside 0-127 are ignored.
    virtual void setMasterVolume(int volume);
    // How much later than sent the sound is heard.
    virtual int latencyMsecs() const = 0;
    virtual bool isSynthesizer() const { return false; }

    bool isSounding(int channel0, int note) const { return mSounding[index(channel0, note)].load() != 0; }

protected:
    // Called by a port's sendShortMessage before it sends.
    void trackNote(quint32 message);
    void clearSounding();
    void setOpened(bool opened) { mOpened = opened; }
    // A real port gets a moment to pass the silencing on.
    virtual int allNotesOffPauseMsecs() const { return 10; }

private:
    static int index(int channel0, int note) { return (channel0 & 0x0F) * 128 + (note & 0x7F); }

    QString mName;
    std::atomic<bool> mOpened{ false };
    std::array<std::atomic<quint8>, 16 * 128> mSounding{};
};
