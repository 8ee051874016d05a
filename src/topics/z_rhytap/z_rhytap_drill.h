#pragma once

#include "content/music/key.h"
#include "sound/midi/midi_play_list.h"
#include "sound/midi/smf.h"
#include "topics/drill/tapping_drill.h"
#include "topics/drill/tapping_staff.h"

#include <QtCore/QSharedPointer>

class TNotationScore;

// The drill of the rhythm tapping topic: a rhythm generated in one of the level's time
// signatures, shown on a staff (one line for a drum, five for a melody) and tapped back
// while the metronome runs. The form's recorder appends the taps to the tapping question,
// whose matching decides the answer.
class TZRhyTapDrill : public TTappingDrill
{
    Q_OBJECT

public:
    TZRhyTapDrill(TTopic *topic, QObject *parent);
    ~TZRhyTapDrill() override;

    QString generateQuestion() override;
    bool fillQuestion(TDrill::Question &question, TDrillAssessor *assessor) override;
    // The one-score result page with the taps drawn on the rhythm and their counts.
    QWidget *resultForm(QWidget *parent) override;

    // Empties the question; the tapping options stay.
    void clearQuestion();
    // The staff of the rhythm, as the drill and the form draw it.
    TTappingStaff staff(int justification) const;
    // A score of the question's rhythm with its clef, key, metre and groupings.
    QSharedPointer<TNotationScore> questionScore(int justification) const;

    int barCount = 0;
    int clef = 4;
    TKey keySig;
    bool melodic = false;
    TMidiPlayList notes;
    TSMF questionSMF;
    int staffLines = 5;
    int tempo = 90;
    int timeSig = 8;
    QString beamGrouping;
    QString beatGrouping;
    QString instructions;
};
