/*
 * Runs a "define this" question from the texts and templates that a topic's subclass supplies.
 * fillQuestion hands the same choices to the question and the assessor, and the form later sets
 * chosenIndex. isAnswerCorrect and resultForm then compare that index with correctIndex, both
 * being positions in choiceTexts.
 */
#include "topics/knowledge/knowledge_definition_drill.h"

#include "forms/results/result_form.h"
#include "topics/drill/drill_assessor.h"
#include "topics/drill/drill_choice.h"
#include "topics/drill/drill_choices.h"
#include "topics/drill/drill_question.h"

TKnowledgeDefinitionDrill::TKnowledgeDefinitionDrill(TTopic *topic, QObject *parent)
    : TDrill(topic, parent)
{
}

TKnowledgeDefinitionDrill::~TKnowledgeDefinitionDrill() = default;

QString TKnowledgeDefinitionDrill::rightChoice() const
{
    return correctIndex >= 0 ? choiceTexts().at(correctIndex) : QString();
}

bool TKnowledgeDefinitionDrill::fillQuestion(TDrill::Question &question, TDrillAssessor *assessor)
{
    auto choices = QSharedPointer<TDrill::Choices>::create();
    const QString asked = askedText();
    question.instructions = tr("Define: '%1'.").arg(asked);
    choices->fixed = choiceColumns();
    for (const QString &text : choiceTexts())
        choices->list.append(TDrill::Choice(text));
    question.choices = choices;
    // The assessor is optional; without one only the question is filled.
    if (assessor) {
        assessor->setChoice(correctIndex);
        assessor->setText(asked);
        assessor->setChoices(choices);
    }
    return true;
}

QString TKnowledgeDefinitionDrill::isAnswerCorrect()
{
    // This test must come before the comparison: when no question is drawn both indexes are -1,
    // and they would otherwise count as a right answer.
    if (chosenIndex < 0)
        return tr("Answer not selected.");
    if (chosenIndex == correctIndex)
        return {};
    const QStringList &texts = choiceTexts();
    // An index past the texts gives an empty chosen text in the message instead of an out-of-range
    // access.
    const QString chosen = chosenIndex < texts.size() ? texts.at(chosenIndex) : QString();
    return wrongAnswerTemplate().arg(askedText().toHtmlEscaped(), rightChoice().toHtmlEscaped(),
                                     chosen.toHtmlEscaped());
}

QString TKnowledgeDefinitionDrill::drillInfo()
{
    return tr("Question: %1 - Answer: %2").arg(askedText(), rightChoice());
}

QWidget *TKnowledgeDefinitionDrill::resultForm(QWidget *parent)
{
    TResultForm *page = TResultForm::getForDrill(this, parent);
    // The second condition keeps two indexes of -1 from showing the right-answer page;
    // isAnswerCorrect then supplies "Answer not selected."
    const QString text = chosenIndex == correctIndex && correctIndex >= 0
                             ? rightAnswerTemplate().arg(askedText().toHtmlEscaped(), rightChoice().toHtmlEscaped())
                             : isAnswerCorrect();
    page->showMessagePage(text, Qt::AlignCenter);
    return page;
}
