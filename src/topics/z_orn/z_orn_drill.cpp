/*
 * Draws an ornaments question from the level, hands it to the form or to a stored question, and
 * judges the chosen index. generateQuestion clears the old state, checks the level, then picks the
 * kind and the ornament; an empty string means success. correctIndex is a position among the
 * examples for kind 0 and an ornament type number for kind 1, and chosenIndex must be read in the
 * same way. fillQuestion and isAnswerCorrect work from the state this leaves behind.
 */
#include "topics/z_orn/z_orn_drill.h"

#include "core/random/random.h"
#include "topics/drill/drill_assessor.h"
#include "topics/drill/drill_choice.h"
#include "topics/drill/drill_choices.h"
#include "topics/drill/drill_question.h"
#include "topics/z_orn/z_orn_assessor.h"
#include "topics/z_orn/z_orn_level.h"

namespace {

TDrill::Image pictureImage(const QString &url)
{
    TDrill::Image image;
    image.url = url;
    image.width = 600;
    image.height = 200;
    image.alignment = TDrill::Image::AlignCenter;
    image.zoom = 50;
    return image;
}

} // namespace

TZOrnDrill::TZOrnDrill(TTopic *topic, QObject *parent)
    : TDrill(topic, parent)
{
    clearQuestion();
}

TZOrnDrill::~TZOrnDrill() = default;

void TZOrnDrill::clearQuestion()
{
    questionKind = 0;
    ornament.reset();
    accidentals = false;
    turns = false;
    correctIndex = 0;
    instructions.clear();
    examples = QList<QSharedPointer<TOrnament>>(ExampleCount);
    typeNames = TOrnamentData::ornamentTypeNames();
    chosenIndex = 0;
}

QString TZOrnDrill::generateQuestion()
{
    const auto *level = qobject_cast<const TZOrnLevel *>(currentLevel());
    // Cleared before the early returns, so a failed call leaves no part of the previous question.
    clearQuestion();
    if (!level)
        return tr("There is no ornaments level to draw a question from.");
    // A level read from storage need not have passed its check when it was saved, and
    // ornaments that left the list are dropped: the draws below end only on a level that
    // passes.
    const QString failure = level->check();
    if (!failure.isEmpty())
        return failure;

    do {
        // Redraws until the kind is switched on in the level: with just names on, a 0 is thrown
        // away and drawn again until a 1 comes.
        questionKind = TRandom::randomInt(2);
    } while (!(questionKind == 0 ? level->examplesOn : level->namesOn));

    // Name questions draw from the ornaments usable for them, the same set whose size the level's
    // check tests. The conditional yields a temporary list, which the const reference keeps alive
    // to the end of the method.
    const QList<QSharedPointer<TOrnament>> &pool = questionKind == 1 ? level->typeOrnaments() : level->ornaments;
    ornament = pool.at(qsizetype(TRandom::randomInt64(pool.size())));
    accidentals = level->accidentals;
    turns = level->trillTurns;

    if (questionKind == 1) {
        instructions = tr("What is this ornament called?");
        // The type number serves as the index because the names are offered in type order.
        correctIndex = ornament->type;
        return {};
    }
    instructions = tr("Which of these examples shows how this ornament would be played or interpreted?");
    if (!chooseExamples())
        return tr("There are not enough other ornaments to show as examples.");
    return {};
}

bool TZOrnDrill::chooseExamples()
{
    const TOrnamentData &all = TOrnamentData::instance();
    examples = QList<QSharedPointer<TOrnament>>(ExampleCount);
    QList<QSharedPointer<TOrnament>> sameGroup;
    QList<QSharedPointer<TOrnament>> otherGroups;
    all.sameGroupOthers(ornament->group, ornament->number, sameGroup);
    all.otherGroups(ornament->group, otherGroups);
    // Three others are needed from both lists together: two from the group and one from elsewhere
    // will do, two and none will not.
    if (sameGroup.size() + otherGroups.size() < ExampleCount - 1)
        return false;

    // The right example takes its place first and the others fill what is left. With one other in
    // the group and correctIndex 2, that one goes to a random free place, and the last two places
    // are filled from the other groups.
    correctIndex = TRandom::randomInt(ExampleCount);
    examples[correctIndex] = ornament;
    QList<QSharedPointer<TOrnament>> candidates = sameGroup;
    bool replaced = false;
    for (int i = 0; i < ExampleCount - 1; ++i) {
        int position = 0;
        do {
            // A null pointer marks a free place. At most three of the four are taken here, so the
            // loop can end.
            position = TRandom::randomInt(ExampleCount);
        } while (examples.at(position));
        // Switches to the other groups once, when the own group is used up or was empty from the
        // start. The count check above ensures that enough remain after the switch.
        if (candidates.isEmpty() && !replaced) {
            candidates = otherGroups;
            replaced = true;
        }
        // takeAt removes the ornament from the candidates, so it cannot be drawn for a second
        // place.
        examples[position] = candidates.takeAt(qsizetype(TRandom::randomInt64(candidates.size())));
    }
    return true;
}

bool TZOrnDrill::fillQuestion(TDrill::Question &question, TDrillAssessor *assessor)
{
    question.instructions = instructions;
    question.image = pictureImage(ornament ? ornament->questionImagePath(accidentals) : QString());
    auto list = QSharedPointer<TDrill::Choices>::create();
    if (questionKind == 1) {
        for (const QString &name : std::as_const(typeNames))
            list->list.append(TDrill::Choice(name));
    } else {
        list->fixed = 2;
        for (const auto &example : std::as_const(examples)) {
            TDrill::Choice choice;
            choice.image = pictureImage(example ? example->answerImagePath(accidentals, turns) : QString());
            list->list.append(choice);
        }
    }
    question.choices = list;
    if (assessor) {
        assessor->setQuestionType(questionKind);
        assessor->setChoice(correctIndex);
        assessor->setChoices(list);
        // The sign's picture belongs to the ornaments assessor alone; the setters above work on
        // the base class.
        if (auto *own = qobject_cast<TZOrnAssessor *>(assessor))
            own->setQuestionImage(*question.image);
    }
    return true;
}

QString TZOrnDrill::isAnswerCorrect()
{
    // Tested before the comparison, so that a missing choice is reported as such and not as a
    // wrong answer.
    if (chosenIndex < 0)
        return tr("Answer not selected.");
    if (chosenIndex == correctIndex)
        return {};
    if (questionKind == 0)
        return QStringLiteral("Incorrect.");
    return tr("The correct answer was '%1'.  You chose '%2'")
        .arg(TOrnamentData::ornamentTypeName(ornament ? ornament->type : -1),
             TOrnamentData::ornamentTypeName(chosenIndex));
}

QString TZOrnDrill::drillInfo()
{
    return QStringLiteral("correctIndex: %1").arg(correctIndex);
}
