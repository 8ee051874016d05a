#pragma once

#include "content/harmony/har_db_chord.h"
#include "content/harmony/har_db_list.h"
#include "content/music/sca_deg.h"

#include <QtCore/QList>
#include <QtCore/QString>

class THar_DBVocab;

// A fixed line of one voice through a sequence: the note at chord position p (from 0) is
// notes[p - vlPosition]; degree -1 marks a place where the voice has no note of its own.
struct THar_DBVoicing
{
    int vlPosition = 0;
    int voice = 0;
    QString voiceleading;
    qint64 notesBefore = 0;
    qint64 notesWithin = 0;
    qint64 notesAfter = 0;
    QList<TScaDeg> notes;
};

// A fixed chord succession; one with a cadence type is a cadence.
class THar_DBSequence
{
public:
    THar_DBSequence();
    ~THar_DBSequence();
    THar_DBSequence(const THar_DBSequence &) = delete;
    THar_DBSequence &operator=(const THar_DBSequence &) = delete;

    bool fitsVocab(const QList<THar_DBVocab *> &vocabs) const;
    bool fitsVocabWithExtras(const QList<THar_DBVocab *> &vocabs, const QList<int> &extraChordNums) const;
    bool isActive(int tonality) const;
    bool sameChords(const THar_DBSequence &other) const;
    static int shortestLength(const QList<THar_DBSequence *> &sequences);

    bool major = false;
    bool minor = false;
    int cadence = 0;
    THar_DBChordList chords;
    QList<int> chordGroupIndexes;
    bool startBeatStrong = false;
    bool startBeatWeak = false;
    int sequenceNum = 0;
    QList<THar_DBVoicing *> voicings; // owned
    qint64 maxNotesBefore = 0;
    qint64 maxNotesWithin = 0;
    qint64 maxNotesAfter = 0;
};

class THar_DBSequenceList : public THar_DBList<THar_DBSequence>
{
public:
    using THar_DBList::THar_DBList;

    bool anyListedSequenceFits(const QList<int> &sequenceNums, const THar_DBVocab *vocab) const;
    void cadenceSequences(THar_DBSequenceList &out) const;
    void distinctCadenceSequences(THar_DBSequenceList &out) const;
    THar_DBSequenceList finalCadencesFor(const THar_DBVocab *vocab) const;
    THar_DBSequence *findSequence(int sequenceNum) const;
    THar_DBSequenceList internalCadencesFor(const THar_DBVocab *vocab) const;
    void numbersOfSameSequences(const THar_DBSequence *sequence, QList<int> &numbers) const;
    void sequencesByNumbers(const QList<int> &numbers, THar_DBSequenceList &out) const;
    THar_DBSequenceList sequencesStartingWith(const THar_DBChord *chord, int group, int maxChords) const;
    THar_DBSequenceList sequencesUsing(int chordNum) const;

private:
    THar_DBSequenceList cadencesFor(const THar_DBVocab *vocab, int lastType) const;
};
