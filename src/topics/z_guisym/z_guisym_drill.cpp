/*
 * Keeps a question as a list of offered symbols and two indexes into it, the correct one and the
 * student's. generateQuestion must succeed first; the form then sets userIndex, and the checks and
 * the result page read both. For use without the form, fillQuestion hands the same question out as
 * plain data and gives the assessor what it needs to mark it.
 */
#include "topics/z_guisym/z_guisym_drill.h"

#include "topics/drill/drill_assessor.h"
#include "topics/drill/drill_choice.h"
#include "topics/drill/drill_choices.h"
#include "topics/drill/drill_question.h"
#include "topics/z_guisym/z_guisym_image.h"
#include "topics/z_guisym/z_guisym_level.h"

TZGuiSymDrill::TZGuiSymDrill(TTopic *topic, QObject *parent)
    : TDrill(topic, parent)
{
}

TZGuiSymDrill::~TZGuiSymDrill() = default;

QString TZGuiSymDrill::generateQuestion()
{
    // The last question is wiped first, so that a failure can't leave an index pointing into old
    // symbols.
    symbols.clear();
    correctIndex = -1;
    userIndex = -1;
    const auto *level = qobject_cast<const TZGuiSymLevel *>(currentLevel());
    if (level)
        correctIndex = level->chooseSymbols(symbols, ChoiceCount);
    // Covers both a level of another topic, which leaves the index at -1, and a level none of
    // whose symbols was found. An empty return text means success.
    if (correctIndex < 0)
        return tr("TZGuiSymDrill.generateQuestion: Unable to choose symbols");
    return {};
}

const TGuitarSymbol *TZGuiSymDrill::correctSymbol() const
{
    // The lower bound also catches the -1 of a question not yet made.
    return correctIndex >= 0 && correctIndex < symbols.size() ? symbols.at(correctIndex) : nullptr;
}

const TGuitarSymbol *TZGuiSymDrill::chosenSymbol() const
{
    return userIndex >= 0 && userIndex < symbols.size() ? symbols.at(userIndex) : nullptr;
}

bool TZGuiSymDrill::fillQuestion(TDrill::Question &question, TDrillAssessor *assessor)
{
    question.instructions = tr("Which of these chord symbols best represents this chord?");
    if (const TGuitarSymbol *correct = correctSymbol())
        question.image = guitarSymbolImage(correct->number);
    auto list = QSharedPointer<TDrill::Choices>::create();
    // Filled in step with the choices, so that one index picks both a text and its number. The
    // assessor refuses data in which the two lengths differ.
    QList<int> numbers;
    for (const TGuitarSymbol *symbol : std::as_const(symbols)) {
        list->list.append(TDrill::Choice(symbol->description));
        numbers.append(symbol->number);
    }
    question.choices = list;
    if (assessor) {
        assessor->setValues(numbers);
        assessor->setChoice(correctIndex);
        assessor->setChoices(list);
    }
    return true;
}

QString TZGuiSymDrill::isAnswerCorrect()
{
    // Has a meaning only after a question was generated, as both indexes start at -1. From then
    // on, no choice counts as incorrect.
    if (userIndex == correctIndex)
        return {};
    return QStringLiteral("Incorrect.");
}

QString TZGuiSymDrill::drillInfo()
{
    const TGuitarSymbol *correct = correctSymbol();
    return correct ? correct->description : QString();
}
