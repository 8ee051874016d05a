/*
 * Makes key signature questions, marks the answers and packs a question with its assessor data.
 * generateQuestion resets the state, picks type and clef, and hands over to one generator per
 * type, which sets questionKey, answerKey and, for the choice types, the choices. The form's
 * answer arrives in chosenChoice or enteredSignature, which isAnswerCorrect reads. fillQuestion
 * must follow a successful generateQuestion, since it only copies what that left in the fields.
 */
#include "topics/z_keysig/z_keysig_drill.h"

#include "core/random/random.h"
#include "notation/bar/notation_bar.h"
#include "notation/measure/notation_measure.h"
#include "notation/model/notation_score.h"
#include "notation/part/notation_part.h"
#include "topics/drill/drill_assessor.h"
#include "topics/drill/drill_choice.h"
#include "topics/drill/drill_choices.h"
#include "topics/drill/drill_question.h"
#include "topics/flag_pickers/random_enabled_index.h"
#include "topics/z_keysig/z_keysig_entry_judge.h"
#include "topics/z_keysig/z_keysig_level.h"

#include <algorithm>

namespace {

using ZKeySig::WhichKeyType;
using ZKeySig::RelativeMajorType;
using ZKeySig::RelativeMinorType;
using ZKeySig::EnterKeyType;

// The clef value for no clef; results of both clef sources are compared with it.
constexpr int NoClef = 4;
// Bounds the accidental counts that generateChoices offers.
constexpr int MaxAccidentals = 7;
// Choices reach this many accidentals either side of the answer's count.
constexpr int ChoiceSpread = 2;
// The key with the answer's count on the other side is offered this many times as often.
constexpr int OtherSideWeight = 3;

} // namespace

TZKeySigDrill::TZKeySigDrill(TTopic *topic, QObject *parent)
    : TDrill(topic, parent)
{
}

TZKeySigDrill::~TZKeySigDrill() = default;

// An empty return means success, any other text is the error. The state is reset before the first
// test, so a failed call does not leave the previous question behind.
QString TZKeySigDrill::generateQuestion()
{
    mLevel = qobject_cast<TZKeySigLevel *>(currentLevel());

    questionType = 0;
    clef = 0;
    questionKey = TKey();
    answerKey = TKey();
    choices.fill(TKey());
    instructions.clear();
    showBarLineFinal = false;
    correctChoice = -1;
    chosenChoice = -1;
    // A key without tonality marks that nothing has been chosen yet; isAnswerCorrect replaces it
    // once there is a valid choice or a matched signature.
    chosenKey = TKey(TTonalityNS::tonNone, 0, false);
    enteredSignature.Clear();

    if (!mLevel)
        return QStringLiteral("TZKeySigDrill.generateQuestion: No level.");
    showBarLineFinal = mLevel->showBarLineFinal;

    questionType = randomEnabledIndexOf4(mLevel->questionTypes, mQuestionTypeGenerator);
    if (questionType < 0) {
        // Put back to a valid type, so that a negative value does not stay in the field after the
        // error.
        questionType = 0;
        return QStringLiteral("TZKeySigTopic.generateQuestion: No question types selected.");
    }

    // The instrument's clef takes precedence; the level's clefs are asked only when the instrument
    // gives none.
    clef = instrumentClef();
    if (clef == NoClef)
        clef = mLevel->clefs.chooseClef();
    if (clef == NoClef)
        return QStringLiteral("TZKeySigDrill.generateQuestion: Unable to choose clef type");

    switch (questionType) {
    case WhichKeyType:
        return generateWhichKey();
    case RelativeMajorType:
        return generateRelMajor();
    case RelativeMinorType:
        return generateRelMinor();
    case EnterKeyType:
        return generateEnterKey();
    default:
        return {};
    }
}

QString TZKeySigDrill::generateWhichKey()
{
    const TKeyList &keys = mLevel->keys.keys;
    if (keys.isEmpty())
        return QStringLiteral("TZKeySigTopic.generateWhichKey: No keys selected.");
    // The upper bound is inclusive, hence size - 1: five keys give 0 to 4. An empty list has to be
    // refused before this. The entry question shares this generator and draws from the same list.
    questionKey = keys.at(mWhichEnterGenerator.generate(0, int(keys.size()) - 1));
    instructions = tr("Which key has this key signature?");
    answerKey = questionKey;
    return generateChoices(answerKey, false);
}

// asked is the tonality of the key in the question, not of the answer: the relative major is asked
// of harmonic minor keys, as A minor with the answer C major. Keys of other tonalities are passed
// over, and noneError is returned if none remain.
QString TZKeySigDrill::generateRelative(TTonality asked, Generator &generator, const QString &format,
                                        const QString &noneError)
{
    QList<TKey> candidates;
    for (const TKey &key : mLevel->keys.keys) {
        if (key.keyTonality == asked)
            candidates.append(key);
    }
    if (candidates.isEmpty())
        return noneError;
    questionKey = candidates.at(generator.generate(0, int(candidates.size()) - 1));
    instructions = format.arg(questionKey.name());
    answerKey = questionKey.relative();
    // With relative true the wrong choices keep the answer's tonality, as the question already
    // says whether a major or a minor key is wanted.
    return generateChoices(answerKey, true);
}

QString TZKeySigDrill::generateRelMajor()
{
    return generateRelative(TTonalityNS::tonHarmonicMinor, mRelMajorGenerator,
                            tr("What is the relative major of %1?"),
                            QStringLiteral("TZKeySigTopic.generateRelMajor: No minor keys selected."));
}

QString TZKeySigDrill::generateRelMinor()
{
    return generateRelative(TTonalityNS::tonMajor, mRelMinorGenerator, tr("What is the relative minor of %1?"),
                            QStringLiteral("TZKeySigTopic.generateRelMinor: No major keys selected."));
}

QString TZKeySigDrill::generateEnterKey()
{
    const TKeyList &keys = mLevel->keys.keys;
    if (keys.isEmpty())
        return QStringLiteral("TZKeySigTopic.generateEnterKey: No keys selected.");
    questionKey = keys.at(mWhichEnterGenerator.generate(0, int(keys.size()) - 1));
    instructions = tr("Enter the key signature of %1").arg(questionKey.name());
    answerKey = questionKey;
    return {};
}

// Collects wrong keys near the answer in a weighted pool, then fills the slots around the right
// one. For D major with relative true the counts run from 0 to 4 and the pool gets 10 entries for
// 8 keys: C, G, F, A, E flat, E and A flat once each, and B flat three times. With relative false
// each entry is joined by the same signature in the other tonality, which makes 20.
QString TZKeySigDrill::generateChoices(const TKey &answer, bool relative)
{
    const int count = answer.keySignature.accidentals;
    const bool sharps = answer.keySignature.sharps;
    const TTonality tonality = answer.keyTonality;
    // Any tonality but major gets major as its counterpart.
    const TTonality other = tonality == TTonalityNS::tonMajor ? TTonalityNS::tonHarmonicMinor : TTonalityNS::tonMajor;

    QList<TKey> pool;
    const auto add = [&pool, relative, other](TTonality ton, int k, bool side, int times) {
        for (int i = 0; i < times; ++i) {
            pool.append(TKey(ton, k, side));
            if (!relative)
                pool.append(TKey(other, k, side));
        }
    };
    for (int k = count - ChoiceSpread; k <= count + ChoiceSpread; ++k) {
        // Cuts the range at both ends: an answer with 7 accidentals uses 5 to 7, one with none
        // uses 0 to 2.
        if (k < 0 || k > MaxAccidentals)
            continue;
        // The answer's own signature is left out in both tonalities. Otherwise B minor could stand
        // beside D major for two sharps, and "which key" would have two right choices.
        if (k != count)
            add(tonality, k, sharps, 1);
        // Without accidentals sharps and flats mean the same signature, so the second side is
        // skipped for 0 and that key is not added twice.
        if (k != 0)
            add(tonality, k, !sharps, k == count ? OtherSideWeight : 1);
    }

    correctChoice = TRandom::randomInt(ChoiceCount);
    for (int slot = 0; slot < ChoiceCount; ++slot) {
        if (slot == correctChoice) {
            choices[slot] = answer;
            continue;
        }
        if (pool.isEmpty())
            return QStringLiteral("TZKeySigTopic.generateChoices: Not enough answers for ") + answer.name();
        // Copied out of the pool, because the list is changed two lines further on.
        const TKey picked = pool.at(TRandom::randomInt(int(pool.size())));
        choices[slot] = picked;
        // Removes every copy of the key, the weighted ones too, so that it cannot fill a second
        // slot.
        pool.removeAll(picked);
    }
    return {};
}

QString TZKeySigDrill::drillInfo()
{
    return answerKey.name();
}

// Returns an empty text for a right answer, else the message for the student. It also updates
// chosenKey and, for an entry, the complex counts, so it does more than compare.
QString TZKeySigDrill::isAnswerCorrect()
{
    switch (questionType) {
    case WhichKeyType:
    case RelativeMajorType:
    case RelativeMinorType: {
        // An index outside the choices leaves chosenKey without a tonality.
        if (chosenChoice >= 0 && chosenChoice < ChoiceCount)
            chosenKey = choices[chosenChoice];
        if (chosenChoice == correctChoice)
            return {};
        if (questionType == WhichKeyType)
            return tr("The key was %1.  You chose %2.").arg(answerKey.name(), chosenKey.name());
        // The tonality of the question key tells which relative was asked: a major key means its
        // relative minor.
        const QString format = questionKey.keyTonality == TTonalityNS::tonMajor
            ? tr("The relative minor of %1 is %2.  You chose %3.")
            : tr("The relative major of %1 is %2.  You chose %3.");
        return format.arg(questionKey.name(), answerKey.name(), chosenKey.name());
    }
    case EnterKeyType: {
        const TZKeySigEntryJudgement judgement = judgeKeySigEntry(enteredSignature, questionKey);
        // The counts are stored before the early return, so a right entry has them as well.
        complexExpected = judgement.expected;
        complexIncorrect = judgement.incorrect;
        complexCorrect = judgement.correctCount();
        if (judgement.correct)
            return {};
        QString text = tr("Your answer did not match the key signature of %1.").arg(questionKey.name());
        if (judgement.matched) {
            chosenKey = *judgement.matched;
            text += QStringLiteral("  ") + tr("Your answer matched the key signature of %1.").arg(chosenKey.name());
        }
        return text;
    }
    default:
        return {};
    }
}

// Fills the question for display and, if an assessor is given, stores in it what TZKeySigAssessor
// later reads. The assessor may be null; each use is guarded.
bool TZKeySigDrill::fillQuestion(TDrill::Question &question, TDrillAssessor *assessor)
{
    if (assessor) {
        assessor->setQuestionType(questionType);
        assessor->setQuestionValue(questionKey.toCode());
    }
    question.instructions = instructions;

    if (questionType != EnterKeyType) {
        auto list = QSharedPointer<TDrill::Choices>::create();
        QList<int> codes;
        // Names and codes are added in the same order, because correctChoice indexes both lists
        // and the assessor refuses lists of different length.
        for (const TKey &key : choices) {
            list->list.append(TDrill::Choice(key.name()));
            codes.append(key.toCode());
        }
        question.choices = list;
        if (assessor) {
            assessor->setValues(codes);
            assessor->setChoices(list);
            assessor->setChoice(correctChoice);
        }
    }

    // This staff carries the question key's signature and goes to the assessor as it is. For an
    // entry question it is therefore the solution.
    auto score = QSharedPointer<TNotationScore>::create();
    score->defaultClefValue = clef;
    score->barRestsDraw = false;
    score->timeSigDraw = false;
    score->justified = TNotationJustifyNS::JustifySingleLeft;
    score->barLineTypesAuto = showBarLineFinal;
    TNotationPart *part = score->PartAdd(0);
    part->ClefSet(clef);
    part->MeasureAdd(0);
    part->KeySigApply(questionKey.keySignature, -1);
    score->BarAdd(0)->barLineType = showBarLineFinal ? TBarLineTypeNS::blDoubleThickRight : TBarLineTypeNS::blNone;
    score->Relayout();
    if (assessor)
        assessor->setNotation(score);

    // The relative questions name their key in the instructions, so their staff is stored with the
    // assessor but not shown.
    if (questionType != WhichKeyType && questionType != EnterKeyType)
        return true;

    // The question gets its own copy, so that emptying the signature for an entry leaves the
    // assessor's staff intact.
    QSharedPointer<TNotationScore> shown(score->Clone(false, false, true));
    question.notation = shown;
    if (questionType == EnterKeyType) {
        TNotationPart *entryPart = shown->Part(0);
        entryPart->editable = true;
        entryPart->EditableSet(true);
        // The clone still carries the signature asked for, so part and bar are both set back to an
        // empty one before the staff is shown. Leaving this out would give the answer away.
        entryPart->KeySigSet(TKey().keySignature);
        TNotationMeasure *measure = entryPart->MeasureAt(0);
        measure->KeySigSet(TKey().keySignature);
        measure->keySig.Clear();
        measure->keySig.editMode = TNotationKeySigEditModeNS::KeySigEditEditable;
        shown->MouseModeSet(TNotationMouseModeNS::EditingKeySig, true);
        // Laid out again because the signature has changed since the score was cloned.
        shown->Relayout();
        question.submitEnabled = true;
    }
    return true;
}
