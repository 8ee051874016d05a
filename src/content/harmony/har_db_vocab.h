#pragma once

#include "content/harmony/har_db_chord.h"
#include "content/harmony/har_db_list.h"

// A chord vocabulary of the progression exercises.
class THar_DBVocab
{
public:
    QString chordsText(const TChordLabelOptions &options, int tonality) const;
    bool hasChord(int chordNum) const { return chords.findChord(chordNum) != nullptr; }
    bool isActive(int tonality) const;

    bool major = false;
    bool minor = false;
    bool allowRepeatPairs = false;
    int vocabNum = 0;
    THar_DBChordList chords;
};

class THar_DBVocabList : public THar_DBList<THar_DBVocab>
{
public:
    using THar_DBList::THar_DBList;

    void vocabsByNumbers(const QList<int> &numbers, THar_DBVocabList &out) const;
};
