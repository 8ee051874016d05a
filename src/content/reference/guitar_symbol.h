#pragma once

#include "database/records/data_record_list.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QString>

#include <array>

class QSqlDatabase;
class TTaskResult;

// What the fingering text of one string says: nothing (empty or not understood), open,
// not played, a finger at a fret, or a barre at a fret reaching to another string.
struct TGuitarFingering
{
    enum Kind { None, Open, NotPlayed, Finger, Barre };

    static TGuitarFingering parse(const QString &text);

    Kind kind = None;
    int fret = 0;
    int barreTo = 0; // string 1 (high E) to 6 (low E)
};

// A guitar chord symbol of C_GUITAR_SYMBOL: the chord's text and its fingering on the six
// strings, string 1 (high E) first. A string's fingering is "O" open, "U" not played, "P"
// and a fret, or "B", a fret and the string a barre reaches to; empty draws nothing.
class TGuitarSymbol
{
public:
    static constexpr int stringCount = 6;

    int recordNum() const { return number; }

    int number = 0;
    QString chord;
    // The chord, followed by " (Barre)" for a barre fingering.
    QString description;
    bool barre = false;
    std::array<QString, stringCount> strings;
};

// Guitar symbols; the set read from the database owns them, the lists made from it do not.
class TGuitarSymbolList : public TDataRecordList<TGuitarSymbol>
{
public:
    using TDataRecordList<TGuitarSymbol>::TDataRecordList;

    TGuitarSymbol *findSymbol(int number) const { return findByNum(number); }
    // By description, with the thread's collator ignoring case; not stable.
    void sortByDesc();
};

// The guitar chord symbols in chord-text order; one set for the process, read after every
// sign-in on the GUI thread.
class TGuitarSymbolData : public TGuitarSymbolList
{
    Q_DECLARE_TR_FUNCTIONS(TGuitarSymbolData)

public:
    TGuitarSymbolData()
        : TGuitarSymbolList(true)
    {
    }

    static TGuitarSymbolData &instance();

    bool readDB(TTaskResult &result, const QSqlDatabase &database);
};
