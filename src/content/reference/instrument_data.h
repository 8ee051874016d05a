#pragma once

#include <QtCore/QCoreApplication>
#include <QtCore/QString>

// The instrument catalogue: instruments with their key ranges and MIDI sounds. Until the
// catalogue is read from the content tables a small built-in one serves, behind the same
// lookups.
class TInstrumentData
{
    Q_DECLARE_TR_FUNCTIONS(TInstrumentData)

public:
    // Finds, in catalogue order, the first instrument whose translated name equals the
    // text (case-insensitive), or one of whose key ranges that show their key in the name
    // is named so (in either of its two spellings). Sets the instrument and the key range
    // (the instrument's default range when the instrument itself matched); a drum
    // instrument gets play channel 10 and its drum note, any other its MIDI program and
    // channel 1 when playChannel was 0. False, with nothing changed, when nothing matches.
    static bool instrumentFromName(const QString &text, int &instrumentNum, int &keyRangeNum, int &playChannel,
                                   int &playInstrument);
    // The translated name of the instrument with that number; empty when none has it.
    static QString instrumentName(int instrumentNum);
    // The name of a key range that shows its key in the name: the key ("B♭" of the B♭
    // clarinet), which goes before the instrument's name; empty for any other range.
    static QString keyRangeName(int keyRangeNum);
    // The General MIDI name of a program 1..128; empty outside.
    static QString midiInstrumentName(int program);
};
