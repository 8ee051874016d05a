#pragma once

#include "content/harmony/har_db_list.h"

#include <QtCore/QString>

// The rhythm of one phrase of a progression: "|" a bar line, each W, M or C one chord.
struct THar_DBPhrase
{
    // Bars, chords and whether the rhythm begins or ends between bar lines, from the rhythm.
    void setRhythm(const QString &text);
    // The phrase closes a cadence phrase: in aural drills by its aural flag.
    bool endsWithCadence(bool aural) const { return endExercise || (aural ? endPhraseAural : endPhrase); }

    int phraseNum = 0;
    int timeSignature = 42;
    double barCount = 0.0;
    int chordCount = 0;
    QString rhythm;
    bool anacrusis = false;
    bool standalonePhrase = false;
    bool startExercise = false;
    bool startExerciseOnlyAural = false;
    bool endExercise = false;
    bool endPhrase = false;
    bool endPhraseAural = false;
    bool endsMidBar = false;
    bool startsMidBar = false;
};

class THar_DBPhraseList : public THar_DBList<THar_DBPhrase>
{
public:
    using THar_DBList::THar_DBList;

    void internalPhrases(int timeSignature, bool anacrusis, bool skipAuralOnlyStarts, THar_DBPhraseList &out) const;
    void standalonePhrases(int timeSignature, bool anacrusis, THar_DBPhraseList &out) const;
    void startingPhrases(int timeSignature, bool anacrusis, THar_DBPhraseList &out) const;
};
