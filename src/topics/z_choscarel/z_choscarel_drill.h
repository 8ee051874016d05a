#pragma once

#include "content/music/key.h"
#include "content/theory_reference/chord_scale_relation.h"
#include "topics/drill/drill.h"

#include <QtCore/QStringList>

class TZChoScaRelLevel;

// The drill of the chord-scale relationship topic: which scale would most commonly be used
// when improvising on a chord of the level, shown as a jazz symbol in a random key. Up to
// six scales in that key are offered: one related to the chord and the others related only
// to other chords of the level. The drill form writes the ticked choice into userChoice.
class TZChoScaRelDrill : public TDrill
{
    Q_OBJECT

public:
    static constexpr int MaxChoices = 6;

    TZChoScaRelDrill(TTopic *topic, QObject *parent);
    ~TZChoScaRelDrill() override;

    QString generateQuestion() override;
    bool fillQuestion(TDrill::Question &question, TDrillAssessor *assessor) override;
    QString isAnswerCorrect() override;
    // The shared result page with the correct scale, or the feedback of a wrong answer.
    QWidget *resultForm(QWidget *parent) override;

    void resetQuestion();
    // The scale's name after the tonic of the question's key.
    QString choiceText(const TScale &scale) const;

    QSharedPointer<TChordScaleRelation> relation;
    TKey key;
    TScaleList choiceScales;
    QStringList choiceTexts;
    // For the jazz chord frame: the tonic, "|", and the symbol's quality.
    QString chordText;
    QString instructions;
    int answerIndex = 0;
    // The ticked choice; -1 none.
    int userChoice = 0;
};
