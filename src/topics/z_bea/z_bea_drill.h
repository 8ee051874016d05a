#pragma once

#include "content/music/grouping_pair.h"
#include "content/music/key_signature.h"
#include "notation/part/notation_part.h"
#include "notation/part/notation_part_list.h"
#include "sound/midi/midi_play_list.h"
#include "sound/midi/smf.h"
#include "topics/drill/drill.h"

#include <QtCore/QList>
#include <QtCore/QSharedPointer>

class TNotationScore;

// The drill of the beaming topic: a rhythm of unbeamed notes in one of the level's time
// signatures, on which the student draws the beams. Every grouping that the drill options
// enable for the time signature gives an accepted beaming (groupings that beam the rhythm
// alike count once); the answer is judged against the closest of them.
class TZBeaDrill : public TDrill
{
    Q_OBJECT

public:
    TZBeaDrill(TTopic *topic, QObject *parent);
    ~TZBeaDrill() override;

    QString generateQuestion() override;
    QString drillInfo() override;
    bool fillQuestion(TDrill::Question &question, TDrillAssessor *assessor) override;
    QString isAnswerCorrect() override;
    // The two-score page: the closest accepted beaming, the answer when it was wrong, and
    // the other accepted beamings below.
    QWidget *resultForm(QWidget *parent) override;

    // Back to an empty question.
    void reset();

    int numBars = 0;
    int clefKind = 4;
    TKeySignature keySig;
    TMidiPlayList rhythmNotes;
    int staffLines = 5;
    int tempo = 90;
    int timeSigNum = 8;
    // One part per accepted beaming and the groupings behind it, in the same order.
    TNotationPartList answerParts;
    QList<TGroupingPair> answerGroupings;
    TSMF questionSmf;
    // The student's part, copied by the form.
    TNotationPart userPart;
    int matchedAnswer = -1;
    // The student's part regrouped and compared with each accepted beaming.
    TNotationPartList userParts;
};
