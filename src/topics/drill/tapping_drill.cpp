/*
 * Supplies the common parts of a tapping drill: one Question object that is emptied and refilled
 * in place, note length helpers, a metronome file and the handover to an assessor. The Question
 * pointer is created once, so whoever shares it sees each new question.
 */
#include "topics/drill/tapping_drill.h"

#include "content/music/metronome_options.h"
#include "notation/model/notation_score.h"
#include "sound/midi/midi_play_part.h"
#include "topics/drill/tapping_assessor.h"

TTappingDrill::TTappingDrill(TTopic *topic, QObject *parent)
    : TDrill(topic, parent)
    , tapping(QSharedPointer<Tapping::Question>::create())
{
}

TTappingDrill::~TTappingDrill() = default;

QString TTappingDrill::isAnswerCorrect()
{
    return Tapping::isAnswerCorrect(*tapping, *this);
}

void TTappingDrill::clearTapping(bool keepOptions)
{
    // The options are copied out first, because the assignment below wipes them; without
    // keepOptions they return to their defaults.
    const Tapping::Options kept = keepOptions ? tapping->options : Tapping::Options();
    *tapping = Tapping::Question();
    tapping->options = kept;
}

int TTappingDrill::shortestTiedLength(const TMidiPlayList &notes)
{
    TMidiPlayPart part;
    part.setNotes(notes);
    return part.shortestTiedLength();
}

int TTappingDrill::longestNoteLength(const TMidiPlayList &notes)
{
    TMidiPlayPart part;
    part.setNotes(notes);
    return part.longestNoteLength();
}

QSharedPointer<TSMF> TTappingDrill::metronomeBar(int timeSig, int tempo, const TMetronomeOptions &metronome,
                                                 const QString &beatGrouping, int countInTimeSig, int countInTempo)
{
    auto smf = QSharedPointer<TSMF>::create();
    smf->setTimeSig(timeSig);
    smf->setTempo(tempo);
    // Metre and tempo are set before the clicks are added to the file.
    smf->addMetronome(1, 0, metronome, beatGrouping, countInTimeSig, countInTempo, 0);
    return smf;
}

void TTappingDrill::fillAssessor(TTappingAssessor &assessor, const QSharedPointer<TNotationScore> &score,
                                 const TSMF &smf) const
{
    assessor.setNotation(score);
    assessor.setOptions(tapping->options);
    assessor.setCorrectTimes(tapping->expectedTaps);
    // The assessor gets its own file object, so it does not depend on how long the caller's lives.
    assessor.setQuestionSMF(QSharedPointer<TSMF>::create(smf));
}
