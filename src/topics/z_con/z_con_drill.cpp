#include "topics/z_con/z_con_drill.h"

#include "content/music/duration.h"
#include "forms/results/result_form.h"
#include "topics/drill/drill_assessor.h"
#include "topics/drill/drill_choice.h"
#include "topics/drill/drill_choices.h"
#include "topics/drill/drill_question.h"
#include "topics/knowledge/knowledge_choices.h"
#include "topics/z_con/z_con_level.h"

TZConDrill::TZConDrill(TTopic *topic, QObject *parent)
    : TDrill(topic, parent)
{
    clearQuestion();
}

TZConDrill::~TZConDrill() = default;

void TZConDrill::clearQuestion()
{
    currentConcept.reset();
    conceptText.clear();
    definitions = QStringList(ChoiceCount, QString());
    correctIndex = -1;
    chosenIndex = -1;
}

QString TZConDrill::generateQuestion()
{
    auto *level = qobject_cast<TZConLevel *>(currentLevel());
    clearQuestion();
    if (level)
        currentConcept = level->takeNextConcept();
    if (!currentConcept)
        return tr("None of the level's concepts can be asked.");
    const int terminology = options.chooseRhythmUS() ? TDuration::American : TDuration::British;
    const QString name = TDuration::expandTags(currentConcept->question.text(), terminology);
    const TKnowledgeChoices drawn = TKnowledgeChoices::draw(currentConcept->ratings, ChoiceCount);
    if (!drawn.isValid()) {
        currentConcept.reset();
        return tr("The concept '%1' has no definition marked as correct.").arg(name);
    }
    conceptText = name;
    for (int i = 0; i < ChoiceCount; ++i)
        definitions[i] =
            TDuration::expandTags(currentConcept->answers.at(size_t(drawn.answers.at(i))).text(), terminology);
    correctIndex = drawn.correctIndex;
    return {};
}

QString TZConDrill::rightDefinition() const
{
    return correctIndex >= 0 ? definitions.at(correctIndex) : QString();
}

bool TZConDrill::fillQuestion(TDrill::Question &question, TDrillAssessor *assessor)
{
    auto choices = QSharedPointer<TDrill::Choices>::create();
    question.instructions = tr("Define: '%1'.").arg(conceptText);
    choices->fixed = 1;
    for (const QString &definition : std::as_const(definitions))
        choices->list.append(TDrill::Choice(definition));
    question.choices = choices;
    if (assessor) {
        assessor->setChoice(correctIndex);
        assessor->setText(conceptText);
        assessor->setChoices(choices);
    }
    return true;
}

QString TZConDrill::isAnswerCorrect()
{
    if (chosenIndex < 0)
        return tr("Answer not selected.");
    if (chosenIndex == correctIndex)
        return {};
    const QString chosen = chosenIndex < definitions.size() ? definitions.at(chosenIndex) : QString();
    return tr("<i>%1</i><br>The answer is <i>%2</i>.<br><br>You chose <i>%3</i>.")
        .arg(conceptText.toHtmlEscaped(), rightDefinition().toHtmlEscaped(), chosen.toHtmlEscaped());
}

QString TZConDrill::drillInfo()
{
    return tr("Question: %1 - Answer: %2").arg(conceptText, rightDefinition());
}

QWidget *TZConDrill::resultForm(QWidget *parent)
{
    TResultForm *page = TResultForm::getForDrill(this, parent);
    const QString text = chosenIndex == correctIndex && correctIndex >= 0
                             ? tr("<i>%1</i><br>The answer is <i>%2</i>.")
                                   .arg(conceptText.toHtmlEscaped(), rightDefinition().toHtmlEscaped())
                             : isAnswerCorrect();
    page->showMessagePage(text, Qt::AlignCenter);
    return page;
}
