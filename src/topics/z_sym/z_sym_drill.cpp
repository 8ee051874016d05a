/*
 * Builds a multiple-choice question from a symbol's rated answers: the right meaning at a random
 * place among four wrong ones. generateQuestion prepares the texts and the right index;
 * fillQuestion then passes them to a question and its assessor, while isAnswerCorrect compares the
 * index the form has written. Both sides use the same 0-based display order.
 */
#include "topics/z_sym/z_sym_drill.h"

#include "content/music/duration.h"
#include "topics/drill/drill_assessor.h"
#include "topics/drill/drill_choice.h"
#include "topics/drill/drill_choices.h"
#include "topics/drill/drill_image.h"
#include "topics/drill/drill_question.h"
#include "core/random/random.h"
#include "topics/z_sym/z_sym_assessor.h"
#include "topics/z_sym/z_sym_level.h"

TDrill::Image symbolImage(int symbolNum)
{
    TDrill::Image image;
    image.url = QStringLiteral("/static/img/symbols/symbol_%1.png").arg(symbolNum);
    const TSymbolList found = TSymbolData::instance().fromNums({symbolNum});
    // For an unknown number the list is empty and the image keeps its default size.
    if (!found.isEmpty())
        image.setSize(found.first()->pictureSize);
    image.alignment = TDrill::Image::AlignCenter;
    image.zoom = 25;
    return image;
}

TZSymDrill::TZSymDrill(TTopic *topic, QObject *parent)
    : TDrill(topic, parent)
{
    answerTexts.fill(QString(), ChoiceCount);
}

TZSymDrill::~TZSymDrill() = default;

QString TZSymDrill::generateQuestion()
{
    // Everything is cleared first, so an early return leaves no symbol, texts or feedback of the
    // previous question.
    currentSymbol.reset();
    answerTexts.fill(QString(), ChoiceCount);
    correctIndex = -1;
    chosenIndex = -1;
    mFeedback.clear();
    auto *level = qobject_cast<TZSymLevel *>(currentLevel());
    QSharedPointer<TSymbol> symbol = level ? level->takeNextSymbol() : nullptr;
    if (!symbol)
        return tr("There are no symbols to choose from.");
    // The last answer rated 1 is the right one; the others not rated 1 and not empty are the
    // wrong ones, four of which are offered, each once.
    const int terminology = options.chooseRhythmUS() ? TDuration::American : TDuration::British;
    QString right;
    QStringList wrong;
    for (int i = 0; i < TRatedAnswers::Count; ++i) {
        // Tags are expanded before the texts are tested and stored, so the window, the choices and
        // the feedback share one wording.
        const QString text = TDuration::expandTags(symbol->answers.at(size_t(i)).text(), terminology);
        if (symbol->ratings.at(size_t(i)) == 1)
            right = text;
        else if (!text.trimmed().isEmpty())
            wrong.append(text);
    }
    // Four wrong meanings are the least the loop below needs, as it takes one out of the list for
    // each wrong position.
    if (right.trimmed().isEmpty() || wrong.size() < ChoiceCount - 1)
        return tr("The symbol %1 has no right meaning or fewer than four other meanings.").arg(symbol->number);
    const int correct = TRandom::randomInt(ChoiceCount);
    // With correct = 2, positions 0, 1, 3 and 4 get wrong meanings. takeAt removes each drawn
    // entry, so six wrong ones leave 6, 5, 4 and 3 to draw from, and no entry is used twice.
    for (int position = 0; position < ChoiceCount; ++position) {
        if (position == correct)
            answerTexts[position] = right;
        else
            answerTexts[position] = wrong.takeAt(TRandom::randomInt(int(wrong.size())));
    }
    // Stored only after all checks have passed; until then the index is -1 and the symbol null.
    correctIndex = correct;
    currentSymbol = symbol;
    return {};
}

bool TZSymDrill::fillQuestion(TDrill::Question &question, TDrillAssessor *assessor)
{
    question.instructions = tr("Define:");
    const int number = currentSymbol ? currentSymbol->number : 0;
    question.image = symbolImage(number);
    auto list = QSharedPointer<TDrill::Choices>::create();
    for (const QString &text : std::as_const(answerTexts))
        list->list.append(TDrill::Choice(text));
    question.choices = list;
    if (assessor) {
        assessor->setChoice(correctIndex);
        assessor->setChoices(list);
        // The symbol number exists only on this topic's assessor; another kind gets just the
        // choices and the index.
        if (auto *own = qobject_cast<TZSymAssessor *>(assessor))
            own->setQuestionSymbolNum(number);
    }
    return true;
}

QString TZSymDrill::isAnswerCorrect()
{
    // Catches -1, nothing ticked, and keeps the at call below within the list.
    if (chosenIndex < 0 || chosenIndex >= answerTexts.size())
        mFeedback = tr("Answer not selected.");
    else if (chosenIndex == correctIndex)
        mFeedback.clear();
    else
        mFeedback = tr("The symbol means <i>%1</i>.<p>You chose <i>%2</i>, which is incorrect.")
                        .arg(answerTexts.value(correctIndex).toHtmlEscaped(), answerTexts.at(chosenIndex).toHtmlEscaped());
    return mFeedback;
}

QString TZSymDrill::drillInfo()
{
    return QStringLiteral("CorrectIndex = %1").arg(correctIndex);
}
