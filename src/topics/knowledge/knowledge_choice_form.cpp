/*
 * Connects a multiple-choice form to its drill: texts go out to the buttons, and the ticked id
 * comes back through a pointer to the drill's field. setChoiceWidgets must run before the other
 * methods that use the buttons, because the button object does not exist until then.
 */
#include "topics/knowledge/knowledge_choice_form.h"

#include "topics/knowledge/knowledge_choice_buttons.h"

TKnowledgeChoiceForm::TKnowledgeChoiceForm(TDrill *drill, int *chosenIndex, QWidget *parent)
    : TDrillForm(drill, parent)
    , mChosenIndex(chosenIndex)
{
}

TKnowledgeChoiceForm::~TKnowledgeChoiceForm() = default;

void TKnowledgeChoiceForm::setChoiceWidgets(QLabel *question, const QList<QAbstractButton *> &buttons)
{
    mQuestion = question;
    mButtons = std::make_unique<TKnowledgeChoiceButtons>(this, buttons);
}

QAbstractButton *TKnowledgeChoiceForm::answerButton(int id) const
{
    return mButtons->button(id);
}

QLabel *TKnowledgeChoiceForm::questionLabel() const
{
    return mQuestion;
}

void TKnowledgeChoiceForm::showChoices(const QStringList &texts)
{
    mButtons->show(texts);
}

void TKnowledgeChoiceForm::scrapeDrill()
{
    // With nothing ticked, -1 replaces an earlier choice.
    if (mChosenIndex)
        *mChosenIndex = mButtons->checkedId();
}

QString TKnowledgeChoiceForm::isAnswerComplete()
{
    if (mButtons->checkedId() < 0)
        return tr("You have not selected an answer!");
    return {};
}
