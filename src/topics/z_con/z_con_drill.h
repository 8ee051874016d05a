#pragma once

#include "content/reference/concept.h"
#include "topics/drill/drill.h"

#include <QtCore/QSharedPointer>
#include <QtCore/QStringList>

// The drill of the concepts topic: one concept of the level and five definitions, one of
// them right, their note values named as the drill options choose for the question. The
// drill form writes the student's choice into chosenIndex.
class TZConDrill : public TDrill
{
    Q_OBJECT

public:
    static constexpr int ChoiceCount = 5;

    TZConDrill(TTopic *topic, QObject *parent);
    ~TZConDrill() override;

    // No concept, no texts, no right or chosen index.
    void clearQuestion();

    QString generateQuestion() override;
    bool fillQuestion(TDrill::Question &question, TDrillAssessor *assessor) override;
    // Empty when the chosen definition is the right one.
    QString isAnswerCorrect() override;
    QString drillInfo() override;
    // The shared result page with the right definition, or the feedback of a wrong answer.
    QWidget *resultForm(QWidget *parent) override;

    QString rightDefinition() const;

    QSharedPointer<TConcept> currentConcept;
    // The concept's name, its duration tags expanded.
    QString conceptText;
    // Always five entries, in display order, their duration tags expanded.
    QStringList definitions;
    int correctIndex = -1;
    int chosenIndex = -1;
};
