/*
 * Asks a knowledge question about a random instrument of the level and marks the chosen answer.
 * generateQuestion() draws a question type, then an instrument that answers it, and fills the
 * members the other methods read; an empty return means success. One index selects the level's
 * flag, the instrument's answer and the question record, so those three lists must keep the same
 * order. One pairing of question and instrument accepts two answers, which isDoubleAnswer()
 * recognises for both the drill and the assessor.
 */
#include "topics/z_inskno/z_inskno_drill.h"

#include "content/reference/instrument_data.h"
#include "core/random/random.h"
#include "forms/results/result_form.h"
#include "topics/drill/drill_assessor.h"
#include "topics/drill/drill_choice.h"
#include "topics/drill/drill_choices.h"
#include "topics/drill/drill_question.h"
#include "topics/z_inskno/z_inskno_assessor.h"
#include "topics/z_inskno/z_inskno_level.h"

#include <QtCore/QList>

TZInsKnoDrill::TZInsKnoDrill(TTopic *topic, QObject *parent)
    : TDrill(topic, parent)
{
    clearQuestion();
}

TZInsKnoDrill::~TZInsKnoDrill() = default;

// chosenIndex goes back to -1, which isAnswerCorrect() reads as no answer given.
void TZInsKnoDrill::clearQuestion()
{
    instrument.reset();
    questionText.clear();
    questionIndex = -1;
    correctIndex = -1;
    choices.clear();
    chosenIndex = -1;
}

bool TZInsKnoDrill::isDoubleAnswer(int question, int instrumentNum)
{
    return question == DoubleAnswerQuestion && instrumentNum == DoubleAnswerInstrumentNum;
}

bool TZInsKnoDrill::isDoubleAnswer() const
{
    return instrument && isDoubleAnswer(questionIndex, instrument->number);
}

QString TZInsKnoDrill::generateQuestion()
{
    clearQuestion();
    const auto *level = qobject_cast<const TZInsKnoLevel *>(currentLevel());
    TInstrumentList available;
    if (level)
        level->instruments.instruments.withKnowledge(available);
    // Also covers a level that is null or of another type, since available then stays empty; level
    // can be read below this point.
    if (available.isEmpty())
        return QStringLiteral("TZInsKnoDrill.generateQuestion: Available list is empty");
    QList<int> enabled;
    for (int index = 0; index < TZInsKnoLevel::QuestionCount; ++index) {
        if (level->questions.at(size_t(index)))
            enabled.append(index);
    }
    if (enabled.isEmpty())
        return QStringLiteral("TZInsKnoDrill.generateQuestion: No question types selected.");

    // A type no instrument of the level answers is dropped before the next draw, so the
    // draws end once every enabled type has been tried.
    const QList<TInstrumentQuestion> &questions = TInstrumentData::instance().questions;
    while (!enabled.isEmpty()) {
        // The type is drawn before the instrument, so a type's chance in a draw does not depend on
        // how many instruments answer it. With types 0 and 3 enabled, position 1 gives type 3; if
        // no instrument answers that, only type 0 is left for the next draw.
        const qsizetype position = qsizetype(TRandom::randomInt64(enabled.size()));
        const int index = enabled.at(position);
        const QSharedPointer<TInstrument> drawn = available.randomInstrumentWithAnswer(index);
        const int answer = drawn ? drawn->knowledgeAnswers.at(size_t(index)) : -1;
        if (!drawn || index >= questions.size() || answer < 0 || answer >= questions.at(index).answers.size()) {
            enabled.removeAt(position);
            continue;
        }
        instrument = drawn;
        questionIndex = index;
        const TInstrumentQuestion &question = questions.at(index);
        questionText = question.text.text();
        for (const auto &text : question.answers)
            choices.append(text.text());
        correctIndex = answer;
        // A string instrument whose own answer is the key mechanism keeps it, so that the
        // right text stays the right one.
        if (questionIndex == SoundQuestion && !instrument->groups.isEmpty()
            && instrument->groups.constFirst() == TZInsKnoLevel::StringGroupNum
            && choices.size() > SoundAnswerNotForStrings && correctIndex != SoundAnswerNotForStrings) {
            choices.removeAt(SoundAnswerNotForStrings);
            // Removing a choice moves the later ones down by one. If the removed index were 2, a
            // right answer at 4 would become 3, and one at 1 would stay.
            if (correctIndex > SoundAnswerNotForStrings)
                --correctIndex;
        }
        return {};
    }
    return tr("None of the level's instruments has an answer to the question types it asks.");
}

QString TZInsKnoDrill::instrumentName() const
{
    return instrument ? instrument->name.text() : QString();
}

// QList::value() gives an empty string for an index out of range, so this also works while
// correctIndex is -1.
QString TZInsKnoDrill::correctText() const
{
    if (isDoubleAnswer())
        return tr("%1 or %2").arg(choices.value(DoubleAnswerFirst), choices.value(DoubleAnswerSecond));
    return choices.value(correctIndex);
}

QString TZInsKnoDrill::chosenText() const
{
    return choices.value(chosenIndex);
}

bool TZInsKnoDrill::fillQuestion(TDrill::Question &question, TDrillAssessor *assessor)
{
    question.instructions = questionText;
    question.instructions2 = instrumentName();
    question.submitEnabled = true;
    auto list = QSharedPointer<TDrill::Choices>::create();
    list->addTexts(choices);
    question.choices = list;
    if (assessor) {
        assessor->setChoice(correctIndex);
        assessor->setChoices(list);
        assessor->setQuestionType(questionIndex);
        if (auto *own = qobject_cast<TZInsKnoAssessor *>(assessor)) {
            own->setQuestionText(tr("%1 (%2)").arg(questionText, instrumentName()));
            // The assessor needs the number to recognise the question with two right answers; 0 is
            // stored when there is no instrument.
            own->setInstrumentNum(instrument ? instrument->number : 0);
        }
    }
    return true;
}

// Rich text: the record texts are escaped.
QString TZInsKnoDrill::isAnswerCorrect()
{
    if (chosenIndex < 0)
        return tr("Answer not selected.");
    // Tested before the plain comparison because correctIndex holds a single answer, while two are
    // accepted here.
    if (isDoubleAnswer()) {
        if (chosenIndex == DoubleAnswerFirst || chosenIndex == DoubleAnswerSecond)
            return {};
        return tr("The correct answer is %1 or %2.  You chose %3.")
            .arg(choices.value(DoubleAnswerFirst).toHtmlEscaped(), choices.value(DoubleAnswerSecond).toHtmlEscaped(),
                 chosenText().toHtmlEscaped());
    }
    if (chosenIndex == correctIndex)
        return {};
    return tr("The correct answer is \"%1\".  You chose \"%2\".")
        .arg(choices.value(correctIndex).toHtmlEscaped(), chosenText().toHtmlEscaped());
}

QString TZInsKnoDrill::drillInfo()
{
    return QStringLiteral("correct answer = ") + correctText();
}

QWidget *TZInsKnoDrill::resultForm(QWidget *parent)
{
    TResultForm *page = TResultForm::getForDrill(this, parent);
    const QString answerLine =
        correct ? QString() : tr("Your answer was <i>'%1'</i>.").arg(chosenText().toHtmlEscaped());
    // This form of arg() fills all markers in one pass, so a percent sign followed by a digit
    // inside a name is not taken for a marker. answerLine is markup whose text is already escaped,
    // so it goes in as it is; it is empty for a right answer.
    page->showMessagePage(tr("The answer to the question <i>'%1' (%2)</i> is <i>'%3'</i>.<br><br>%4")
                              .arg(questionText.toHtmlEscaped(), instrumentName().toHtmlEscaped(),
                                   correctText().toHtmlEscaped(), answerLine),
                          Qt::AlignHCenter | Qt::AlignVCenter);
    return page;
}
