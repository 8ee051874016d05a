#pragma once

#include "sound/midi/hub/midi_hub.h"

#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QVariant>

// A hub that keeps what it is told, in order: the ear of the tests of drill forms.
class TMidiHubRecorder : public TMidiHub
{
    Q_OBJECT

public:
    struct Call
    {
        QByteArray name; // the operation, "setTempo"
        QVariant value;

        friend bool operator==(const Call &, const Call &) = default;
    };

    explicit TMidiHubRecorder(QObject *parent = nullptr);
    ~TMidiHubRecorder() override;

    void setTempo(int tempo) override;
    void setTimeSig(int timeSig) override;
    void setMuteScreenInstruments(bool mute) override;

    const QList<Call> &calls() const { return mCalls; }
    void clearCalls() { mCalls.clear(); }

    // The last values set; 0, 0 and false before any.
    int tempo() const { return mTempo; }
    int timeSig() const { return mTimeSig; }
    bool muteScreenInstruments() const { return mMuteScreenInstruments; }

private:
    QList<Call> mCalls;
    int mTempo = 0;
    int mTimeSig = 0;
    bool mMuteScreenInstruments = false;
};
