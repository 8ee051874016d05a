#pragma once

#include "content/music/duration_list.h"
#include "sound/midi/midi_play_note.h"
#include "topics/drill/drill.h"

#include <QtCore/QSharedPointer>
#include <QtCore/QString>

class TNotationScore;
class TZRhyNotLevel;

// The drill of the note value topic: one note or rest of the level shown alone on a
// treble staff, named from up to six values of the level in the British or American
// terminology of the drill options. The form writes the chosen index back.
class TZRhyNotDrill : public TDrill
{
    Q_OBJECT

public:
    static constexpr int MaxChoices = 6;

    TZRhyNotDrill(TTopic *topic, QObject *parent);
    ~TZRhyNotDrill() override;

    QString generateQuestion() override;
    bool fillQuestion(TDrill::Question &question, TDrillAssessor *assessor) override;
    QString isAnswerCorrect() override;
    QString drillInfo() override;
    QWidget *resultForm(QWidget *parent) override;

    // The name of choice index in the question's terminology; empty outside the choices.
    QString durationName(int index) const;
    // The question's staff: treble clef, no time signature or bar rests, the note alone.
    static QSharedPointer<TNotationScore> questionScore(const TMidiPlayNote &note);
    // The chosen value as the answer staff shows it: a note on the question's pitch (E in
    // octave 5 when the question is a rest), a rest as it is.
    static TMidiPlayNote shownAnswer(const TDuration &chosen, const TMidiPlayNote &question);

    void resetQuestion();

    TMidiPlayNote questionNote;
    bool americanNames = true;
    TDurationList choices;
    int answerIndex = -1;
    int chosenIndex = -1;

private:
    TZRhyNotLevel *level() const;
};
