#pragma once

#include "content/reference/instrument.h"
#include "topics/drill/drill.h"

#include <QtCore/QSharedPointer>
#include <QtCore/QStringList>

// The drill of the instrument knowledge topic: one of the level's knowledge questions on
// one of its instruments, answered from every answer the catalogue knows for the question.
// The drill form writes the student's choice into chosenIndex.
class TZInsKnoDrill : public TDrill
{
    Q_OBJECT

public:
    // The family question on the piano takes both of its families, keyboard and percussion.
    static constexpr int DoubleAnswerQuestion = 0;
    static constexpr int DoubleAnswerInstrumentNum = 33;
    static constexpr int DoubleAnswerFirst = 4;
    static constexpr int DoubleAnswerSecond = 3;
    // The answer of sound production that no string instrument takes (a key mechanism).
    static constexpr int SoundQuestion = 1;
    static constexpr int SoundAnswerNotForStrings = 4;

    TZInsKnoDrill(TTopic *topic, QObject *parent);
    ~TZInsKnoDrill() override;

    QString generateQuestion() override;
    bool fillQuestion(TDrill::Question &question, TDrillAssessor *assessor) override;
    QString isAnswerCorrect() override;
    QString drillInfo() override;
    QWidget *resultForm(QWidget *parent) override;

    void clearQuestion();
    bool isDoubleAnswer() const;
    // The text of the right answer: "%1 or %2" for the double answer.
    QString correctText() const;
    QString chosenText() const;
    QString instrumentName() const;

    // True for the question and instrument of the double answer.
    static bool isDoubleAnswer(int questionIndex, int instrumentNum);

    QSharedPointer<TInstrument> instrument;
    QString questionText;
    int questionIndex = -1;
    int correctIndex = -1;
    QStringList choices;
    int chosenIndex = -1;
};
