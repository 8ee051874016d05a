#pragma once

#include "content/music/key.h"
#include "content/theory_reference/scale.h"
#include "content/theory_reference/scale_home_key.h"
#include "topics/drill/drill.h"

#include <QtCore/QList>
#include <QtCore/QSharedPointer>
#include <QtCore/QStringList>

// The drill of the scale home key topic. Question type 1 names a mode on a tonic and offers
// six scales on tonics, one of them the scale the mode comes from on its tonic; question
// type 2 names a mode and asks for the degree (1 to 7) and the scale (of the scales numbered
// 1, 2 and 3) it starts on. The questions are text only. The drill form writes the ticked
// answers back (-1 where nothing is ticked) and the drill checks them. Its declarations
// are those of every choice drill; the question state is its own.
class TZScaHomKeyDrill : public TDrill
{
    Q_OBJECT

public:
    static constexpr int ChoiceCount = 6;
    static constexpr int DegreeCount = 7;
    static constexpr int SourceScaleCount = 3;
    static constexpr int HomeScaleType = 1;
    static constexpr int DegreeType = 2;

    TZScaHomKeyDrill(TTopic *topic, QObject *parent);
    ~TZScaHomKeyDrill() override;

    // An error text, and no question, for a level without a question type or a mode, for a
    // mode whose scales are not loaded and when the scales 1 to 3 are missing.
    QString generateQuestion() override;
    bool fillQuestion(TDrill::Question &question, TDrillAssessor *assessor) override;
    QString isAnswerCorrect() override;
    // The shared result page with the correct statement, or the feedback of a wrong answer.
    QWidget *resultForm(QWidget *parent) override;

    // Back to no question: no type, no mode, six empty slots, the source scales looked up
    // again and every answer 0.
    void resetQuestion();
    // The tonic, the six choices and the question text of a type 1 question; an error text
    // when no tonic or distractor could be drawn.
    QString generateHomeScaleChoices();

    // "1st Degree" .. "7th Degree" for the positions 0 to 6.
    static QString degreeChoiceText(int index);
    // The statements of the right answer of each type.
    QString homeScaleStatement() const;
    QString degreeStatement() const;
    // The position of the mode's source scale among the source scales, by number; -1 when
    // it is none of them.
    int sourceScaleIndex() const;

    // The state of the current question.
    int questionType = 0; // 0 before a question, then 1 or 2
    QSharedPointer<TScaleHomeKey> mode;
    QString questionText;
    QString correctStatement;
    TKey sourceKey;
    TNoteName modeTonic = TNoteNameNS::nnNone;
    QStringList choiceTexts;
    QList<TNoteName> choiceTonics;
    TScaleList choiceScales;
    int correctIndex = 0;
    // The scales numbered 1, 2 and 3 of the scale data, those of them that exist.
    TScaleList sourceScales;
    // Written by the drill form: the ticked choice (type 1), the ticked degree position
    // 0..6 and source-scale position 0..2 (type 2); -1 for nothing ticked.
    int answer = 0;
    int answerDegree = 0;
    int answerScale = 0;

private:
    // Six empty slots.
    void clearChoices();
    QString modeName() const;
};
