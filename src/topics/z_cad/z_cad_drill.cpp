/*
 * Draws a cadence question, offers its choices and judges the student's answer. generateQuestion
 * settles the kind, the naming, the cadences and the key, then has prepareCadence find and load a
 * matching example, drawing again when that fails. The outcome stays in the public fields, which
 * fillQuestion copies into a question and its assessor, and which isAnswerCorrect compares with
 * the positions the form has written. Choices are handled by position in the sorted lists, while
 * the filter works with cadence indexes, so code that crosses between them must go through the
 * list entries.
 */
#include "topics/z_cad/z_cad_drill.h"

#include "core/random/random.h"
#include "notation/model/notation_enums.h"
#include "notation/model/notation_score.h"
#include "topics/drill/drill_choice.h"
#include "topics/drill/drill_choices.h"
#include "topics/drill/drill_question.h"
#include "topics/flag_pickers/random_enabled_index.h"
#include "topics/z_cad/z_cad_assessor.h"
#include "topics/z_cad/z_cad_level.h"

#include <algorithm>

namespace {

constexpr int MaxAccidentals = 3;
constexpr int AttemptCount = 10;

} // namespace

TZCadDrill::TZCadDrill(TTopic *topic, QObject *parent)
    : TDrillCadence(topic, parent)
{
}

TZCadDrill::~TZCadDrill() = default;

// Puts the fields back to their state before a question. The positions go to -1, meaning nothing
// chosen, and the answer's score pointer becomes null while the question gets an empty score.
void TZCadDrill::resetQuestion()
{
    questionFileName.clear();
    instructions.clear();
    questionSMF.reset();
    questionScore.reset(new TNotationScore);
    questionKind = 0;
    questionKey = TKey();
    cadence1 = 0;
    choices1.clear();
    correctChoice1 = -1;
    userChoice1 = -1;
    cadence2 = -1;
    choices2.clear();
    correctChoice2 = -1;
    userChoice2 = -1;
    correctAnswer.clear();
    userAnswer.clear();
    answerFileName.clear();
    answerScore.reset();
    answerSMF.reset();
    resetCadence();
}

// Works on a copy of the level's indexes, so the additions for a final cadence don't reach the
// level. For example, name indexes {3, 1} with final set gain 0 and sort to {0, 1, 3}, which puts
// cadence 3 at position 2; in terminology 1 index 2 joins as well and cadence 3 moves to position
// 3.
int TZCadDrill::buildCadenceChoices(const TZCadLevel &level, TIntTextList &choices, int correctIndex, bool byName,
                                    bool final, int tonality)
{
    QList<int> indexes = byName ? level.nameIndexes : level.numberIndexes;
    if (final) {
        for (int needed : {0, 1})
            if (!indexes.contains(needed))
                indexes.append(needed);
        if (byName && level.terminology == 1 && !indexes.contains(2))
            indexes.append(2);
    }
    std::sort(indexes.begin(), indexes.end());
    choices.clear();
    int position = -1;
    for (int index : std::as_const(indexes)) {
        if (index == correctIndex)
            position = int(choices.size());
        choices.add(index, TZCadLevel::cadenceText(index, byName, level.terminology, tonality));
    }
    return position;
}

// Answers an empty text on success, else the error. The reset comes before the level check, so a
// failure doesn't leave the previous question in the fields.
QString TZCadDrill::generateQuestion()
{
    auto *level = qobject_cast<TZCadLevel *>(currentLevel());
    resetQuestion();
    if (!level)
        return QStringLiteral("TZCadDrill.generateQuestion: No cadence level");
    questionKind = randomEnabledIndexOf3(level->playMethods, TRandom::defaultGenerator());
    if (questionKind < 0)
        return QStringLiteral("TZCadDrill.generateQuestion: No method of playing to choose from");
    // With both namings enabled a random draw decides; otherwise names are used if enabled, else
    // numbers.
    bool byName = level->cadenceNames;
    if (level->cadenceNames && level->cadenceNums)
        byName = TRandom::randomBool();
    const QList<int> &indexes = byName ? level->nameIndexes : level->numberIndexes;
    const QString emptyText = byName ? QStringLiteral("TZCadDrill.generateQuestion: No cadence_names to choose from")
                                     : QStringLiteral("TZCadDrill.generateQuestion: No cadence_numbers to choose from");
    // A major-only level whose numbers hold nothing but the minor-only cadence would draw
    // forever: it has nothing to ask.
    if (!byName && level->major && !level->minor
        && std::all_of(indexes.begin(), indexes.end(), [](int i) { return i == TZCadLevel::MinorOnlyNumber; }))
        return emptyText;

    // Counts failed loads: it goes from 9 down to 0, so the tenth failure ends the loop and
    // returns that error. A draw dropped by continue costs no attempt.
    int attemptsLeft = AttemptCount - 1;
    for (;;) {
        if (indexes.isEmpty())
            return emptyText;
        cadence1 = indexes.at(qsizetype(TRandom::randomInt64(indexes.size())));
        // A level with both modes draws one for this attempt; with one mode, major being off means
        // minor.
        bool majorKey = level->major;
        if (level->major && level->minor)
            majorKey = TRandom::randomBool();
        // Redraws the cadence and the mode together, so in a level with both modes the minor-only
        // cadence can still come up in minor. In a major-only level the check above has made sure
        // that another index exists.
        if (majorKey && !byName && cadence1 == TZCadLevel::MinorOnlyNumber)
            continue;
        // The final cadence is drawn from a fixed range, not from the level's list. The larger
        // bound has the same condition under which buildCadenceChoices adds index 2, so choices
        // and draw must be changed together.
        if (questionKind == TZCadLevel::PlayTwoMelody)
            cadence2 = TRandom::randomInt(byName && level->terminology == 1 ? 3 : 2);
        else
            cadence2 = -1;
        // Tonality is 1 for major and 2 for minor.
        const int tonality = majorKey ? 1 : 2;
        correctChoice1 = buildCadenceChoices(*level, choices1, cadence1, byName, false, tonality);
        choices2.clear();
        correctChoice2 = -1;
        if (questionKind == TZCadLevel::PlayTwoMelody)
            correctChoice2 = buildCadenceChoices(*level, choices2, cadence2, byName, true, tonality);
        instructions =
            questionKind == TZCadLevel::PlayTwoMelody ? tr("Identify both cadences.") : tr("Identify the cadence.");
        // The filter remains in the field after the loop; isAnswerCorrect and the assessor reuse
        // it and replace just the cadence types.
        filter.useMelody = questionKind != TZCadLevel::PlayOne;
        filter.terminology = level->terminology;
        filter.cadType1 = cadence1;
        filter.cadType2 = cadence2;
        filter.useMajor = majorKey;
        filter.useNames = byName;
        questionKey.randomiseWithin(majorKey, MaxAccidentals);
        // A new score for each attempt keeps a failed load from leaving parts behind for the next
        // one.
        questionScore.reset(new TNotationScore);
        const QString error = prepareCadence(filter, questionSMF, *questionScore, questionFileName, questionKey);
        if (error.isEmpty())
            break;
        if (attemptsLeft-- <= 0)
            return QStringLiteral("TZCadDrill.generateQuestion: %1").arg(error);
    }
    // The numbers are drawn once and kept, so the student's example can later be grouped by the
    // same draw even if its time signature differs.
    groupingNums = options.chooseAllGroupings();
    questionTimeSig = questionSMF.timeSig();
    questionGrouping = TDrillOptions::groupingText(groupingNums, questionTimeSig);
    return QString();
}

namespace {

// Applies the question's groupings and justification to a clone, leaving the drill's own score as
// it was loaded.
QSharedPointer<TNotationScore> displayCopy(const TNotationScore &score, const TGroupingPair &grouping, int justified)
{
    QSharedPointer<TNotationScore> copy(score.Clone(false, false, true));
    copy->defaultBeamGrouping = grouping.beam;
    copy->defaultBeatGrouping = grouping.beat;
    copy->justified = justified;
    copy->Relayout();
    return copy;
}

// Copies the texts alone, in list order. The cadence indexes are dropped here, which is why
// fillQuestion gives them to the assessor separately as values.
QSharedPointer<TDrill::Choices> choicesOf(const TIntTextList &list, const QString &title)
{
    auto choices = QSharedPointer<TDrill::Choices>::create();
    for (const TIntText &entry : list)
        choices->list.append(TDrill::Choice(entry.text));
    choices->title = title;
    return choices;
}

} // namespace

bool TZCadDrill::fillQuestion(TDrill::Question &question, TDrillAssessor *assessor)
{
    question.instructions = instructions;
    const QSharedPointer<TNotationScore> shown =
        displayCopy(*questionScore, questionGrouping,
                    questionKind == TZCadLevel::PlayOne ? TNotationJustifyNS::JustifySingle : TNotationJustifyNS::JustifyMulti);
    question.notation = shown;
    const bool two = questionKind == TZCadLevel::PlayTwoMelody;
    question.choices = choicesOf(choices1, two ? tr("First cadence") : QString());
    if (two)
        question.choices2 = choicesOf(choices2, tr("Second cadence"));

    auto *cadenceAssessor = qobject_cast<TZCadAssessor *>(assessor);
    // Without an assessor, filling the question is enough.
    if (!assessor)
        return true;
    assessor->setNotation(shown);
    assessor->setQuestionType(questionKind);
    assessor->setChoices(question.choices);
    assessor->setValues(choices1.values());
    assessor->setChoice(correctChoice1);
    if (two) {
        assessor->setChoices2(question.choices2);
        assessor->setValues2(choices2.values());
        assessor->setChoice2(correctChoice2);
    }
    // A cadence assessor gets a fresh clone in place of the display copy set above, plus what it
    // needs to load the student's cadence later. The MIDI file is copied, so the next question
    // can't change the stored one.
    if (cadenceAssessor) {
        cadenceAssessor->setNotation(QSharedPointer<TNotationScore>(questionScore->Clone(false, false, true)));
        cadenceAssessor->setCadenceFilter(filter);
        cadenceAssessor->setQuestionGrouping(questionGrouping);
        cadenceAssessor->setQuestionKey(questionKey);
        cadenceAssessor->setAnswerGroupingNums(groupingNums);
        cadenceAssessor->setQuestionSMF(QSharedPointer<TSMF>::create(questionSMF));
    }
    return true;
}

// Gives an empty text for a position outside the list, such as -1.
QString TZCadDrill::choiceText(const TIntTextList &list, int position) const
{
    return position >= 0 && position < list.size() ? list.at(position).text : QString();
}

QString TZCadDrill::answerText(int first, int second) const
{
    if (questionKind == TZCadLevel::PlayTwoMelody)
        return tr("%1, %2").arg(choiceText(choices1, first), choiceText(choices2, second));
    return choiceText(choices1, first);
}

// An empty text means right; otherwise the text is the verdict or says which selection is missing.
// The missing-selection cases return before any result is recorded.
QString TZCadDrill::isAnswerCorrect()
{
    const bool two = questionKind == TZCadLevel::PlayTwoMelody;
    if (userChoice1 < 0)
        return tr("Answer not selected.");
    if (two && userChoice2 < 0)
        return tr("Second answer not selected.");
    correctAnswer = answerText(correctChoice1, correctChoice2);
    const bool firstRight = userChoice1 == correctChoice1;
    const bool secondRight = !two || userChoice2 == correctChoice2;
    QString verdict;
    if (!firstRight || !secondRight) {
        verdict = QStringLiteral("Incorrect.");
        userAnswer = answerText(userChoice1, userChoice2);
    } else {
        userAnswer = correctAnswer;
    }
    if (two) {
        // One right of two gives setComplexResult(2, 1, 1): two expected, one wrong, one right.
        const int right = int(firstRight) + int(secondRight);
        setComplexResult(2, 2 - right, right);
    }
    if (!verdict.isEmpty()) {
        // The student's positions are turned into cadence indexes, and the question's key is kept
        // so both examples can be compared.
        TCadenceFilter chosen = filter;
        chosen.cadType1 = userChoice1 < choices1.size() ? choices1.at(userChoice1).value : -1;
        chosen.cadType2 = two && userChoice2 < choices2.size() ? choices2.at(userChoice2).value : -1;
        answerScore.reset(new TNotationScore);
        const QString error = prepareCadence(chosen, answerSMF, *answerScore, answerFileName, questionKey);
        // A failed load drops the example, but the verdict stands.
        if (!error.isEmpty()) {
            answerSMF.reset();
            answerScore.reset();
        } else {
            answerTimeSig = answerSMF.timeSig();
            answerGrouping = TDrillOptions::groupingText(groupingNums, answerTimeSig);
        }
    }
    return verdict;
}

QString TZCadDrill::drillInfo()
{
    QString text = QStringLiteral("Question file %1, cadence1 = %2")
                       .arg(questionFileName, choiceText(choices1, correctChoice1));
    if (questionKind == TZCadLevel::PlayTwoMelody)
        text += QStringLiteral(",  cadence2 = %1").arg(choiceText(choices2, correctChoice2));
    if (!answerFileName.isEmpty())
        text += QStringLiteral("\nAnswer file %1").arg(answerFileName);
    return text;
}
