#include "content/reference/instrument_data.h"

#include <span>

namespace {

constexpr int kDrumChannel = 10;

// A key range of an instrument. One that shows its key in the name is called
// "<key> <instrument>" or "<instrument> in <key>".
struct KeyRange
{
    int keyRangeNum;
    const char *key;
};

struct Instrument
{
    int instrumentNum;
    const char *name;
    int midiNumber;
    int midiDrumNumber;
    int defaultKeyRange;
    std::span<const KeyRange> keyRanges;
};

constexpr KeyRange kClarinetRanges[] = {{6, "B♭"}, {7, "A"}};
constexpr KeyRange kTrumpetRanges[] = {{9, "B♭"}, {10, "C"}};
constexpr KeyRange kHornRanges[] = {{16, "F"}};
constexpr KeyRange kSaxophoneRanges[] = {{18, "E♭"}};

// The built-in catalogue, in lookup order.
constexpr Instrument kInstruments[] = {
    {33, QT_TRANSLATE_NOOP("TInstrumentData", "Piano"), 1, 0, 35, {}},
    {1, QT_TRANSLATE_NOOP("TInstrumentData", "Violin"), 41, 0, 1, {}},
    {2, QT_TRANSLATE_NOOP("TInstrumentData", "Viola"), 42, 0, 2, {}},
    {3, QT_TRANSLATE_NOOP("TInstrumentData", "Cello"), 43, 0, 3, {}},
    {4, QT_TRANSLATE_NOOP("TInstrumentData", "Flute"), 74, 0, 4, {}},
    {5, QT_TRANSLATE_NOOP("TInstrumentData", "Clarinet"), 72, 0, 6, kClarinetRanges},
    {8, QT_TRANSLATE_NOOP("TInstrumentData", "Trumpet"), 57, 0, 9, kTrumpetRanges},
    {15, QT_TRANSLATE_NOOP("TInstrumentData", "Horn"), 61, 0, 16, kHornRanges},
    {17, QT_TRANSLATE_NOOP("TInstrumentData", "Alto Saxophone"), 66, 0, 18, kSaxophoneRanges},
    {11, QT_TRANSLATE_NOOP("TInstrumentData", "Guitar"), 25, 0, 12, {}},
    {13, QT_TRANSLATE_NOOP("TInstrumentData", "Voice"), 53, 0, 14, {}},
    // A drum kit plays on the drum channel; its sound is the acoustic snare's note.
    {19, QT_TRANSLATE_NOOP("TInstrumentData", "Drum Kit"), 0, 38, 20, {}},
};

// The General MIDI programs 1..128.
constexpr const char *kMidiPrograms[128] = {
    "Acoustic Grand Piano", "Bright Acoustic Piano", "Electric Grand Piano", "Honky-tonk Piano",
    "Electric Piano 1", "Electric Piano 2", "Harpsichord", "Clavinet",
    "Celesta", "Glockenspiel", "Music Box", "Vibraphone", "Marimba", "Xylophone", "Tubular Bells", "Dulcimer",
    "Drawbar Organ", "Percussive Organ", "Rock Organ", "Church Organ", "Reed Organ", "Accordion", "Harmonica",
    "Tango Accordion",
    "Acoustic Guitar (nylon)", "Acoustic Guitar (steel)", "Electric Guitar (jazz)", "Electric Guitar (clean)",
    "Electric Guitar (muted)", "Overdriven Guitar", "Distortion Guitar", "Guitar Harmonics",
    "Acoustic Bass", "Electric Bass (finger)", "Electric Bass (pick)", "Fretless Bass", "Slap Bass 1",
    "Slap Bass 2", "Synth Bass 1", "Synth Bass 2",
    "Violin", "Viola", "Cello", "Contrabass", "Tremolo Strings", "Pizzicato Strings", "Orchestral Harp",
    "Timpani",
    "String Ensemble 1", "String Ensemble 2", "Synth Strings 1", "Synth Strings 2", "Choir Aahs", "Voice Oohs",
    "Synth Voice", "Orchestra Hit",
    "Trumpet", "Trombone", "Tuba", "Muted Trumpet", "French Horn", "Brass Section", "Synth Brass 1",
    "Synth Brass 2",
    "Soprano Sax", "Alto Sax", "Tenor Sax", "Baritone Sax", "Oboe", "English Horn", "Bassoon", "Clarinet",
    "Piccolo", "Flute", "Recorder", "Pan Flute", "Blown Bottle", "Shakuhachi", "Whistle", "Ocarina",
    "Lead 1 (square)", "Lead 2 (sawtooth)", "Lead 3 (calliope)", "Lead 4 (chiff)", "Lead 5 (charang)",
    "Lead 6 (voice)", "Lead 7 (fifths)", "Lead 8 (bass + lead)",
    "Pad 1 (new age)", "Pad 2 (warm)", "Pad 3 (polysynth)", "Pad 4 (choir)", "Pad 5 (bowed)",
    "Pad 6 (metallic)", "Pad 7 (halo)", "Pad 8 (sweep)",
    "FX 1 (rain)", "FX 2 (soundtrack)", "FX 3 (crystal)", "FX 4 (atmosphere)", "FX 5 (brightness)",
    "FX 6 (goblins)", "FX 7 (echoes)", "FX 8 (sci-fi)",
    "Sitar", "Banjo", "Shamisen", "Koto", "Kalimba", "Bagpipe", "Fiddle", "Shanai",
    "Tinkle Bell", "Agogo", "Steel Drums", "Woodblock", "Taiko Drum", "Melodic Tom", "Synth Drum",
    "Reverse Cymbal",
    "Guitar Fret Noise", "Breath Noise", "Seashore", "Bird Tweet", "Telephone Ring", "Helicopter", "Applause",
    "Gunshot",
};

QString translatedName(const Instrument &instrument)
{
    return QCoreApplication::translate("TInstrumentData", instrument.name);
}

// Names compare without case, and a flat or sharp sign equals its letter form, so that
// "Clarinet in Bb" finds the range written "B♭".
QString comparable(const QString &name)
{
    QString text = name.trimmed().toCaseFolded();
    text.replace(QChar(0x266D), QLatin1Char('b'));
    text.replace(QChar(0x266F), QLatin1Char('#'));
    return text;
}

bool keyRangeNamed(const Instrument &instrument, const KeyRange &range, const QString &wanted)
{
    const QString name = translatedName(instrument);
    const QString key = QString::fromUtf8(range.key);
    return comparable(key + QLatin1Char(' ') + name) == wanted
        || comparable(TInstrumentData::tr("%1 in %2").arg(name, key)) == wanted;
}

} // namespace

bool TInstrumentData::instrumentFromName(const QString &text, int &instrumentNum, int &keyRangeNum,
                                         int &playChannel, int &playInstrument)
{
    const QString wanted = comparable(text);
    for (const Instrument &instrument : kInstruments) {
        int range = -1;
        if (comparable(translatedName(instrument)) == wanted) {
            range = instrument.defaultKeyRange;
        } else {
            for (const KeyRange &keyRange : instrument.keyRanges) {
                if (keyRangeNamed(instrument, keyRange, wanted)) {
                    range = keyRange.keyRangeNum;
                    break;
                }
            }
        }
        if (range < 0)
            continue;
        instrumentNum = instrument.instrumentNum;
        keyRangeNum = range;
        if (instrument.midiDrumNumber > 0) {
            playChannel = kDrumChannel;
            playInstrument = instrument.midiDrumNumber;
        } else if (instrument.midiNumber > 0) {
            playInstrument = instrument.midiNumber;
            if (playChannel == 0)
                playChannel = 1;
        }
        return true;
    }
    return false;
}

QString TInstrumentData::instrumentName(int instrumentNum)
{
    for (const Instrument &instrument : kInstruments) {
        if (instrument.instrumentNum == instrumentNum)
            return translatedName(instrument);
    }
    return QString();
}

QString TInstrumentData::keyRangeName(int keyRangeNum)
{
    for (const Instrument &instrument : kInstruments) {
        for (const KeyRange &range : instrument.keyRanges) {
            if (range.keyRangeNum == keyRangeNum)
                return QString::fromUtf8(range.key);
        }
    }
    return QString();
}

QString TInstrumentData::midiInstrumentName(int program)
{
    if (program < 1 || program > 128)
        return QString();
    return QString::fromLatin1(kMidiPrograms[program - 1]);
}
