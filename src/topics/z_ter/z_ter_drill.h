#pragma once

#include "content/reference/term.h"
#include "topics/drill/drill.h"

#include <QtCore/QSharedPointer>
#include <QtCore/QStringList>

// The drill of the musical terms topic: one term of the level and five meanings, one of
// them right. The drill form writes the student's choice into chosenIndex.
class TZTerDrill : public TDrill
{
    Q_OBJECT

public:
    static constexpr int ChoiceCount = 5;

    TZTerDrill(TTopic *topic, QObject *parent);
    ~TZTerDrill() override;

    // No term, five empty meanings, no right or chosen index.
    void clearQuestion();

    QString generateQuestion() override;
    bool fillQuestion(TDrill::Question &question, TDrillAssessor *assessor) override;
    // Empty when the chosen meaning is the right one.
    QString isAnswerCorrect() override;
    QString drillInfo() override;
    // The shared result page with the right meaning, or the feedback of a wrong answer.
    QWidget *resultForm(QWidget *parent) override;

    // Empty before a question.
    QString termText() const;
    QString rightMeaning() const;

    QSharedPointer<TTerm> currentTerm;
    // Always five entries, in display order.
    QStringList meanings;
    int correctIndex = -1;
    int chosenIndex = -1;
};
