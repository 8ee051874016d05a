/*
 * Builds a concepts question from the level's next concept. The concept's ratings decide which
 * definitions are drawn, and the drawn numbers are then turned into display texts. Failure is
 * reported as a message and success as an empty string. Every attempt starts from a cleared
 * question, so nothing of the previous one survives a failure.
 */
#include "topics/z_con/z_con_drill.h"

#include "content/music/duration.h"
#include "topics/knowledge/knowledge_choices.h"
#include "topics/z_con/z_con_level.h"

TZConDrill::TZConDrill(TTopic *topic, QObject *parent)
    : TKnowledgeDefinitionDrill(topic, parent)
{
    clearQuestion();
}

TZConDrill::~TZConDrill() = default;

void TZConDrill::clearQuestion()
{
    currentConcept.reset();
    conceptText.clear();
    // Filled with empty entries up front, because generateQuestion assigns by index and does not
    // append.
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
    // Chosen once per question, so the concept and its definitions use the same note names.
    const int terminology = options.chooseRhythmUS() ? TDuration::American : TDuration::British;
    const QString name = TDuration::expandTags(currentConcept->question.text(), terminology);
    const TKnowledgeChoices drawn = TKnowledgeChoices::draw(currentConcept->ratings, ChoiceCount);
    if (!drawn.isValid()) {
        // The texts are still empty at this point, so dropping the concept leaves the question
        // fully cleared.
        currentConcept.reset();
        return tr("The concept '%1' has no definition marked as correct.").arg(name);
    }
    conceptText = name;
    // Each drawn entry is an index into the concept's answers: if the first is 3, display row 0
    // shows answers[3].
    for (int i = 0; i < ChoiceCount; ++i)
        definitions[i] =
            TDuration::expandTags(currentConcept->answers.at(size_t(drawn.answers.at(i))).text(), terminology);
    correctIndex = drawn.correctIndex;
    return {};
}

QString TZConDrill::wrongAnswerTemplate() const
{
    return tr("<i>%1</i><br>The answer is <i>%2</i>.<br><br>You chose <i>%3</i>.");
}

QString TZConDrill::rightAnswerTemplate() const
{
    return tr("<i>%1</i><br>The answer is <i>%2</i>.");
}
