#pragma once

#include "sound/midi/midi_play_list.h"
#include "sound/midi/smf.h"
#include "topics/drill/drill.h"
#include "topics/drill/tapping_question.h"

#include <QtCore/QSharedPointer>
#include <QtCore/QString>

class TMetronomeOptions;
class TNotationScore;
class TTappingAssessor;

// What the drills of the tapping topics share: the tapping question, which lives in the
// drill and is shared with the form's recorder (it is refilled for every question, never
// replaced), the check of the recorded taps, and the pieces of a question that every
// tapping drill builds the same way.
class TTappingDrill : public TDrill
{
    Q_OBJECT

public:
    TTappingDrill(TTopic *topic, QObject *parent);
    ~TTappingDrill() override;

    // Matches the recorded taps of the main hand (Tapping::isAnswerCorrect).
    QString isAnswerCorrect() override;
    QSharedPointer<Tapping::Question> tapQuestion() override { return tapping; }

    QSharedPointer<Tapping::Question> tapping;

protected:
    // Empties the tapping question; with keepOptions its options stay for the next one.
    void clearTapping(bool keepOptions);
    // The shortest sounding length of the notes, ties added together; the longest note.
    static int shortestTiedLength(const TMidiPlayList &notes);
    static int longestNoteLength(const TMidiPlayList &notes);
    // The question's metronome: one bar of clicks in the metre at the tempo.
    static QSharedPointer<TSMF> metronomeBar(int timeSig, int tempo, const TMetronomeOptions &metronome,
                                             const QString &beatGrouping, int countInTimeSig = TSMF::NoTimeSig,
                                             int countInTempo = 0);
    // Hands the assessor what it marks the taps by: the score they are drawn on, the
    // tapping options, the main hand's expected taps and a copy of the file to play.
    void fillAssessor(TTappingAssessor &assessor, const QSharedPointer<TNotationScore> &score, const TSMF &smf) const;
};
