#pragma once

#include "topics/drill/drill.h"

#include <QtCore/QStringList>

// The drill of a knowledge topic that names one record of the level and offers five texts
// (what the record means), one of them right. The topic's drill draws the question and
// gives its texts and feedback templates; the drill form writes the student's choice into
// chosenIndex.
class TKnowledgeDefinitionDrill : public TDrill
{
    Q_OBJECT

public:
    static constexpr int ChoiceCount = 5;

    ~TKnowledgeDefinitionDrill() override;

    // "Define: '%1'." over the five texts; the assessor gets the right index, the asked
    // text and the choices.
    bool fillQuestion(TDrill::Question &question, TDrillAssessor *assessor) override;
    // Empty when the chosen text is the right one.
    QString isAnswerCorrect() override;
    QString drillInfo() override;
    // The shared result page with the right text, or the feedback of a wrong answer.
    QWidget *resultForm(QWidget *parent) override;

    int correctIndex = -1;
    int chosenIndex = -1;

protected:
    TKnowledgeDefinitionDrill(TTopic *topic, QObject *parent);

    // The record's name as the question shows it.
    virtual QString askedText() const = 0;
    // Always five entries, in display order.
    virtual const QStringList &choiceTexts() const = 0;
    // The columns of the choice grid (TDrill::Choices::fixed); 0 leaves them undecided.
    virtual int choiceColumns() const { return 0; }
    // Rich text with %1 the asked text, %2 the right text and %3 the chosen one.
    virtual QString wrongAnswerTemplate() const = 0;
    // Rich text with %1 the asked text and %2 the right text.
    virtual QString rightAnswerTemplate() const = 0;

    // Empty before a question.
    QString rightChoice() const;
};
