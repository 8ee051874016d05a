#include "topics/z_ter/z_ter_drill.h"

#include "forms/results/result_form.h"
#include "topics/drill/drill_assessor.h"
#include "topics/drill/drill_choice.h"
#include "topics/drill/drill_choices.h"
#include "topics/drill/drill_question.h"
#include "topics/knowledge/knowledge_choices.h"
#include "topics/z_ter/z_ter_level.h"

TZTerDrill::TZTerDrill(TTopic *topic, QObject *parent)
    : TDrill(topic, parent)
{
    clearQuestion();
}

TZTerDrill::~TZTerDrill() = default;

void TZTerDrill::clearQuestion()
{
    currentTerm.reset();
    meanings = QStringList(ChoiceCount, QString());
    correctIndex = -1;
    chosenIndex = -1;
}

QString TZTerDrill::generateQuestion()
{
    auto *level = qobject_cast<TZTerLevel *>(currentLevel());
    clearQuestion();
    if (level)
        currentTerm = level->takeNextTerm();
    if (!currentTerm)
        return tr("No terms suitable for this country are available.");
    const TKnowledgeChoices drawn = TKnowledgeChoices::draw(currentTerm->ratings, ChoiceCount);
    if (!drawn.isValid()) {
        const QString term = currentTerm->question;
        currentTerm.reset();
        return tr("The term '%1' has no meaning marked as correct.").arg(term);
    }
    for (int i = 0; i < ChoiceCount; ++i)
        meanings[i] = currentTerm->answers.at(size_t(drawn.answers.at(i))).text();
    correctIndex = drawn.correctIndex;
    return {};
}

QString TZTerDrill::termText() const
{
    return currentTerm ? currentTerm->question : QString();
}

QString TZTerDrill::rightMeaning() const
{
    return correctIndex >= 0 ? meanings.at(correctIndex) : QString();
}

bool TZTerDrill::fillQuestion(TDrill::Question &question, TDrillAssessor *assessor)
{
    auto choices = QSharedPointer<TDrill::Choices>::create();
    question.instructions = tr("Define: '%1'.").arg(termText());
    for (const QString &meaning : std::as_const(meanings))
        choices->list.append(TDrill::Choice(meaning));
    question.choices = choices;
    if (assessor) {
        assessor->setChoice(correctIndex);
        assessor->setText(termText());
        assessor->setChoices(choices);
    }
    return true;
}

QString TZTerDrill::isAnswerCorrect()
{
    if (chosenIndex < 0)
        return tr("Answer not selected.");
    if (chosenIndex == correctIndex)
        return {};
    const QString chosen = chosenIndex < meanings.size() ? meanings.at(chosenIndex) : QString();
    return tr("The meaning of <i>'%1'</i> is<br><i>'%2'</i>.<br><br>You chose <i>'%3'</i>.")
        .arg(termText().toHtmlEscaped(), rightMeaning().toHtmlEscaped(), chosen.toHtmlEscaped());
}

QString TZTerDrill::drillInfo()
{
    return tr("Question: %1 - Answer: %2").arg(termText(), rightMeaning());
}

QWidget *TZTerDrill::resultForm(QWidget *parent)
{
    TResultForm *page = TResultForm::getForDrill(this, parent);
    const QString text = chosenIndex == correctIndex && correctIndex >= 0
                             ? tr("The meaning of <i>'%1'</i> is:<br> <i>'%2'</i>.")
                                   .arg(termText().toHtmlEscaped(), rightMeaning().toHtmlEscaped())
                             : isAnswerCorrect();
    page->showMessagePage(text, Qt::AlignCenter);
    return page;
}
