#pragma once

#include "content/reference/instrument.h"
#include "core/int_text_list.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QHash>
#include <QtCore/QSharedPointer>
#include <QtCore/QString>

class QSqlDatabase;
class TTaskResult;

// The instrument catalogue: instruments with their key ranges, groups and knowledge
// questions, read after the login into one program-wide object (instance()).
class TInstrumentData
{
    Q_DECLARE_TR_FUNCTIONS(TInstrumentData)

public:
    static TInstrumentData &instance();

    // Replaces the catalogue with the rows of the instrument tables. Rows that name a
    // question below 1, a knowledge question above 9, or a question or instrument that
    // was not read are skipped with a warning.
    bool readDB(TTaskResult &result, const QSqlDatabase &database);
    void retranslate();
    int count() const { return rowsRead; }

    // The key range with that number; a new default one (number 0) when it is unknown.
    QSharedPointer<TInstrumentKeyRange> findKeyRange(int rangeNum) const;
    void instrumentsByNumbers(const QList<int> &numbers, TInstrumentList &result) const;

    // "Not selected" (0), then every key range by its name.
    TIntTextList values() const;
    TIntTextList keyRangeValues() const;
    // The unpitched instruments that stand for one sound.
    TIntTextList unpitchedValues() const;

    // Finds, in catalogue order, the first instrument whose name equals the text
    // (case-insensitive; a flat or sharp sign equals its letter form), or one of whose key
    // ranges that show their key in the name is named so, in either spelling. Sets the
    // instrument and the key range (the default one when the instrument itself matched); a
    // drum instrument gets channel 10 and its drum note, any other its MIDI program and
    // channel 1 when the channel was 0. False, with nothing changed, when nothing matches.
    bool findByName(const QString &name, int &instrumentNum, int &keyRangeNum, int &playChannel,
                    int &playInstrument) const;
    // The instrument standing for a MIDI program (on channel 10 a drum note): program 1 is
    // always the piano (33, key range 35), another the first MIDI-default instrument of it.
    bool instrumentForMidi(int channel, int program, int &instrumentNum, int &keyRangeNum) const;

    // The current name of the instrument with that number; empty when none has it.
    static QString instrumentName(int instrumentNum);
    // The key of a key range that shows its key in the name ("Bb" of the B flat clarinet,
    // which goes before the instrument's name); empty for any other range.
    static QString keyRangeName(int keyRangeNum);
    // The General MIDI name of a program 1..128; empty outside.
    static QString midiInstrumentName(int program);

    static constexpr int PianoInstrumentNum = 33;
    static constexpr int PianoKeyRangeNum = 35;
    static constexpr int DrumChannel = 10;

    QHash<int, QSharedPointer<TInstrumentKeyRange>> keyRanges;
    int rowsRead = 0;
    TInstrumentList instruments;
    QList<QSharedPointer<TInstrumentGroup>> groups;
    QList<TInstrumentQuestion> questions;
};
