#pragma once

#include "content/theory_reference/chord_list.h"
#include "core/random/decaying_sequence_distribution.h"
#include "core/random/range_generator_impl.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QList>
#include <QtCore/QSharedPointer>
#include <QtCore/QString>

class QSqlDatabase;
class TKeyList;
class TLevelStartNoteRange;
class TSqlQuery;
class TTaskResult;
class TTopicLevelBatch;

// The chords of a chord-recognition level, each a copy of its chord-library record that
// carries the major and minor contexts chosen for this level (L_CHORD and
// L_CHORD_CONTEXT), and the directions in which a chord may be built from the starting
// note. The answer generator keeps the right answer from sitting at the same place of
// the choices question after question.
class TLevelChord
{
    Q_DECLARE_TR_FUNCTIONS(TLevelChord)

public:
    // The directions are columns only of levels that ask for them (withDirections).
    void bindValues(TSqlQuery &query, bool withDirections) const;
    void readValues(TSqlQuery &query, bool withDirections);
    // Chords and contexts the library no longer holds are left out; a chord without a
    // stored context gets its default contexts.
    bool readChildren(TTaskResult &result, TTopicLevelBatch &batch, int levelNum);
    // Replaces the level's rows of both tables; the caller's transaction keeps the old
    // ones on failure.
    bool writeChildren(TTaskResult &result, const QSqlDatabase &database, int levelNum) const;

    // The first chord without a context; empty when every chord has one.
    QString check() const;
    // Whether the selected contexts and the level's keys fit together: a context of a
    // tonality without keys, or keys of a tonality without contexts.
    QString checkKeys(const TKeyList &keys) const;

    // Fills choices with up to count chords drawn at random (only chords with voicings
    // when voicedOnly and the level has any), sorted by name, and answers the position of
    // the right one; -1 and no choices when the level has no chords.
    qint64 chooseChord(TChordList &choices, int count, bool voicedOnly);
    // The room the level's chords need above (and below) the starting note: the widest
    // chord's span, in the directions the level allows, or upwards only.
    void fillStartNoteRange(TLevelStartNoteRange &range, bool upOnly) const;

    // Level editing.
    // Copies of the given chords with their selected contexts.
    void setChords(const TChordList &list);
    QList<int> chordNumbers() const;
    // Keeps the chords (with their contexts) whose numbers are listed and appends the
    // library's chords for the numbers the level lacks, in list order.
    void mergeChords(const QList<int> &numbers);
    // The level's chord with the number, appended from the library when the level has
    // none; null when the library has none either.
    QSharedPointer<TChord> chordByNumber(int chordNum);
    // Appends a copy of the library's chord without contexts; null when the library has
    // no such chord.
    QSharedPointer<TChord> addChord(int chordNum);
    // Every chord back to its default contexts.
    void resetContexts();
    static QSharedPointer<TChord> makeChord(const TChord &chord);

    TChordList chords;
    TRandom::RangeGeneratorImpl<TRandom::decaying_sequence_distribution<qint64>> answerGenerator;
    bool chordUp = true;
    bool chordDown = false;
};
