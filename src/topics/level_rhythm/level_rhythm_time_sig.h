#pragma once

#include "content/music/duration.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QList>
#include <QtCore/QString>

class TRhy_Generator;
class TSqlQuery;
class TTaskResult;

// The rhythm settings of one time signature of a rhythm level: the note values and
// fragments its rhythms are made of, how many bars, the tempo range, whether they are
// played on a drum or as a melody, and how exactly taps must land. One row of
// L_RHYTHM_TIME with its rows of L_RHYTHM_NOTE and L_RHYTHM_FRAGMENT.
class TLevelRhythmTimeSig
{
    Q_DECLARE_TR_FUNCTIONS(TLevelRhythmTimeSig)

public:
    // Empty when valid, else the first problem; minNotes is the least number of note
    // values and tuplet fragments a level must offer.
    QString check(int minNotes) const;
    // Takes the scalar columns of an L_RHYTHM_TIME row; the lists are emptied, and maxima
    // below their minima are raised to them.
    void readValues(const TSqlQuery &query);
    // Binds one L_RHYTHM_TIME row of the level.
    void bindValues(TSqlQuery &query, int levelNum) const;
    // Run the prepared inserts of L_RHYTHM_NOTE and L_RHYTHM_FRAGMENT once per row.
    bool writeNotes(TTaskResult &result, TSqlQuery &query, int levelNum) const;
    bool writeFragments(TTaskResult &result, TSqlQuery &query, int levelNum) const;

    int chooseTempo() const;
    // Whether the question's rhythm is played as a melody rather than on a drum.
    bool chooseMelodic() const;
    // The generator's settings for one question. Melodies may rest; a drum rhythm is only
    // notes, so includeRests leaves the rests out when false.
    void fillRhythmOptions(TRhy_Generator &generator, bool includeRests) const;
    // The note-value code of the shortest note value chosen, rests included; 0 for none.
    int shortestDuration() const;
    // Sets the tempo range to the tempo recommended for the shortest note value; false,
    // with nothing changed, when there is no recommendation.
    bool testShortestDuration();

    int timeSig = 8;
    QList<TDuration> notes;
    bool anacrusis = false;
    bool syncopated = false;
    int numberBar = 2;
    int numberBarMax = 2;
    bool playPercussive = false;
    bool playMelodic = true;
    int tempo = 90;
    int tempoMax = 90;
    // A Tapping::Accuracy.
    int accuracy = 2;
    bool useSpecificFragments = false;
    // Fragment numbers (RHYTHM_NUM): without a tuplet, and with one.
    QList<int> fragments;
    QList<int> tupletFragments;
};
