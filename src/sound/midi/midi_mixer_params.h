#pragma once

#include "core/int_text_list.h"

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QMetaType>
#include <QtCore/QObject>
#include <QtCore/QString>

// What the MIDI mixer offers for a played example: one strip per voice with a volume
// slider and, depending on the mode, a mute button. Drills send it with their questions.
namespace MidiMixer {

// One strip: the channel whose volume it controls.
class Channel
{
    Q_GADGET
    Q_PROPERTY(int channelNum MEMBER channelNum)
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(int volume MEMBER volume)

public:
    friend bool operator==(const Channel &a, const Channel &b) = default;

    int channelNum = 1; // 1-16
    QString name;       // the voice's name
    int volume = 100;
    bool muted = false; // set by the mixer window; not sent
};

class Params
{
    Q_GADGET
    Q_PROPERTY(MidiMixer::Params::Mode mode MEMBER mode)
    Q_PROPERTY(int minVolume MEMBER minVolume)
    Q_PROPERTY(QList<MidiMixer::Channel> channels MEMBER channels)

public:
    enum class Mode {
        NotAvailable = 0,
        NoMute,
        SingleMute,
        MultipleMute
    };
    Q_ENUM(Mode)

    friend bool operator==(const Params &a, const Params &b) = default;

    // Channel number to volume; a muted channel keeps its volume here.
    QHash<int, int> channelVolumes() const;

    Mode mode = Mode::NotAvailable;
    int minVolume = 50; // lowest value of every volume slider
    QList<Channel> channels;
};

// The four modes with the labels level editors offer them by.
TIntTextList modeList();

} // namespace MidiMixer

Q_DECLARE_METATYPE(MidiMixer::Channel)
Q_DECLARE_METATYPE(MidiMixer::Params)
