#pragma once

#include "topics/drill/drill_form.h"

#include <QtCore/QList>
#include <QtCore/QStringList>

#include <memory>

class QAbstractButton;
class QLabel;
class TKnowledgeChoiceButtons;

// The drill window of a knowledge topic's multiple-choice question: a question label over
// radio buttons, one of which the student ticks. It plays nothing. A topic's form sets its
// designer form up, hands the label and the buttons over, and shows its drill's texts.
class TKnowledgeChoiceForm : public TDrillForm
{
    Q_OBJECT

public:
    ~TKnowledgeChoiceForm() override;

    // "You have not selected an answer!" while no button is ticked.
    QString isAnswerComplete() override;
    // The ticked button's id (-1 for none) into the drill's chosen index.
    void scrapeDrill() override;

    // Null outside the buttons' ids.
    QAbstractButton *answerButton(int id) const;
    QLabel *questionLabel() const;

protected:
    // chosenIndex is the drill's field that the student's choice is written to; null for
    // no drill.
    TKnowledgeChoiceForm(TDrill *drill, int *chosenIndex, QWidget *parent);

    // The label and the buttons of the designer form, ids 0, 1, 2 ... in the order given.
    void setChoiceWidgets(QLabel *question, const QList<QAbstractButton *> &buttons);
    // Button i shows text i; buttons beyond the texts are hidden and none is ticked.
    void showChoices(const QStringList &texts);

private:
    int *mChosenIndex = nullptr;
    QLabel *mQuestion = nullptr;
    std::unique_ptr<TKnowledgeChoiceButtons> mButtons;
};
