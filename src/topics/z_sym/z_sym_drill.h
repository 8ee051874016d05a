#pragma once

#include "content/reference/symbol.h"
#include "topics/drill/drill.h"

#include <QtCore/QStringList>

// The drill of the musical symbols topic: a symbol's picture and five meanings, one of
// them right. The drill form writes the student's choice into chosenIndex.
class TZSymDrill : public TDrill
{
    Q_OBJECT

public:
    static constexpr int ChoiceCount = 5;

    TZSymDrill(TTopic *topic, QObject *parent);
    ~TZSymDrill() override;

    QString generateQuestion() override;
    bool fillQuestion(TDrill::Question &question, TDrillAssessor *assessor) override;
    QString isAnswerCorrect() override;
    QString drillInfo() override;
    QWidget *resultForm(QWidget *parent) override;

    // The symbol asked; null between questions.
    QSharedPointer<TSymbol> currentSymbol;
    // The five choices in display order, duration tags expanded.
    QStringList answerTexts;
    int correctIndex = -1;
    int chosenIndex = -1;

private:
    // The feedback of the last check; the result page shows it after a wrong answer.
    QString mFeedback;
};

// The picture address and stored size of a symbol's question image; 0 by 0 for a number
// outside the symbol list.
TDrill::Image symbolImage(int symbolNum);
