/*
 * Makes multiple-choice questions from the terms of a level. generateQuestion clears the old
 * question, takes the next term and draws the meanings to show; it returns an empty string on
 * success, else a message for the user.
 */
#include "topics/z_ter/z_ter_drill.h"

#include "topics/knowledge/knowledge_choices.h"
#include "topics/z_ter/z_ter_level.h"

TZTerDrill::TZTerDrill(TTopic *topic, QObject *parent)
    : TKnowledgeDefinitionDrill(topic, parent)
{
    clearQuestion();
}

TZTerDrill::~TZTerDrill() = default;

void TZTerDrill::clearQuestion()
{
    currentTerm.reset();
    // Keeps an entry for every index that generateQuestion assigns later.
    meanings = QStringList(ChoiceCount, QString());
    correctIndex = -1;
    chosenIndex = -1;
}

QString TZTerDrill::generateQuestion()
{
    auto *level = qobject_cast<TZTerLevel *>(currentLevel());
    clearQuestion();
    // A level of another type leaves the term null and ends in the same message as a level with no
    // term left.
    if (level)
        currentTerm = level->takeNextTerm();
    if (!currentTerm)
        return tr("No terms suitable for this country are available.");
    const TKnowledgeChoices drawn = TKnowledgeChoices::draw(currentTerm->ratings, ChoiceCount);
    if (!drawn.isValid()) {
        const QString term = currentTerm->question;
        // Dropped so that termText() is empty again after the failure.
        currentTerm.reset();
        return tr("The term '%1' has no meaning marked as correct.").arg(term);
    }
    // The drawn values are indexes into the term's answers: if the first is 3, answers[3] is shown
    // first.
    for (int i = 0; i < ChoiceCount; ++i)
        meanings[i] = currentTerm->answers.at(size_t(drawn.answers.at(i))).text();
    correctIndex = drawn.correctIndex;
    return {};
}

QString TZTerDrill::termText() const
{
    return currentTerm ? currentTerm->question : QString();
}

QString TZTerDrill::wrongAnswerTemplate() const
{
    return tr("The meaning of <i>'%1'</i> is<br><i>'%2'</i>.<br><br>You chose <i>'%3'</i>.");
}

QString TZTerDrill::rightAnswerTemplate() const
{
    return tr("The meaning of <i>'%1'</i> is:<br> <i>'%2'</i>.");
}
