#pragma once

#include "core/int_text_list.h"
#include "database/translated/translated_field.h"

#include <QtCore/QList>
#include <QtCore/QSharedPointer>

class QSqlDatabase;
class TTaskResult;

// A General MIDI program of G_MIDI, numbered from 1 (a program change sends one less).
class TMidiInstrument
{
public:
    int number = 0;
    TTranslatedField<64> name;
};

// The General MIDI programs in the order the database gives them; one list for the
// process, read after every sign-in on the GUI thread.
class TMidiInstrumentList : public QList<QSharedPointer<TMidiInstrument>>
{
public:
    // The programs a drill picks from for a random instrument.
    static constexpr int randomProgramCount = 33;
    static const int randomPrograms[randomProgramCount];

    static TMidiInstrumentList &instance();

    bool readDB(TTaskResult &result, const QSqlDatabase &database);
    void retranslate();
    // (number, name) sorted by name with the thread's collator.
    TIntTextList values() const;
    // One of the random programs, chosen with the calling thread's generator.
    static int randomProgram();
};
