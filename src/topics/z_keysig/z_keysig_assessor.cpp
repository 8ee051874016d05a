/*
 * Judges an answer from the stored question data alone, without the drill that made them.
 * assessAnswer first has storedDataValid check the data, then fills the feedback with captions,
 * staves and, for an entered signature, the counts from judgeKeySigEntry. Choice questions are
 * decided by comparing indexes, and the key codes serve only to name the keys and draw the chosen
 * signature.
 */
#include "topics/z_keysig/z_keysig_assessor.h"

#include "core/task_result.h"
#include "notation/measure/notation_measure.h"
#include "notation/part/notation_part.h"
#include "topics/drill/drill_feedback.h"
#include "topics/drill/drill_user_answer.h"
#include "topics/z_keysig/z_keysig_drill.h"
#include "topics/z_keysig/z_keysig_entry_judge.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QMetaType>

namespace {

using ZKeySig::WhichKeyType;
using ZKeySig::RelativeMajorType;
using ZKeySig::RelativeMinorType;
using ZKeySig::EnterKeyType;

constexpr int KeyCodeTonalityMax = 5;
constexpr int KeyCodeAccidentalsMax = 7;

// A code of TKey::toCode: tonality * 256 + signed accidental count + 7.
bool keyCodeValid(int code)
{
    // Refused first because division and remainder keep the sign: -256 would give tonality -1 and
    // count -7 and pass both tests below.
    if (code < 0)
        return false;
    // Code 260 splits into tonality 1 and remainder 4, a signed count of -3. Code 15 gives a count
    // of 8 and is refused; 1294 (5 * 256 + 14) is the highest code accepted.
    const int tonality = code / 256;
    const int signedCount = code % 256 - KeyCodeAccidentalsMax;
    return tonality <= KeyCodeTonalityMax && signedCount >= -KeyCodeAccidentalsMax
        && signedCount <= KeyCodeAccidentalsMax;
}

} // namespace

TZKeySigAssessor::TZKeySigAssessor(QObject *parent)
    : TDrillAssessor(parent)
{
}

TZKeySigAssessor::~TZKeySigAssessor() = default;

// Has to succeed before assessAnswer decodes a key or reads a choice type's codes by index.
bool TZKeySigAssessor::storedDataValid() const
{
    const int type = questionType();
    if (type < WhichKeyType || type > EnterKeyType || !keyCodeValid(questionValue()))
        return false;
    if (type == EnterKeyType)
        return true;
    // The caption of a wrong answer to "which key" shows the stored staff with the
    // chosen key's signature.
    if (!choices() || (type == WhichKeyType && !notation()))
        return false;
    // Choices and codes run in parallel, so entry i of both means the same key. Four choices need
    // four codes and a correct index from 0 to 3.
    const QList<int> codes = values();
    if (codes.size() != choices()->list.size() || choice() < 0 || choice() >= codes.size())
        return false;
    return std::all_of(codes.begin(), codes.end(), keyCodeValid);
}

// Returns false only for unusable data or an unusable answer, with the error in result. A wrong
// answer is a normal outcome: true is returned and feedback.correct is false.
bool TZKeySigAssessor::assessAnswer(const TDrill::UserAnswer &answer, TDrill::Feedback &feedback,
                                    TTaskResult &result)
{
    if (!storedDataValid()) {
        result.setError(tr("Invalid answer data"), TErrorTypeNS::etGeneralError);
        return false;
    }
    const TKey questionKey = TKey::fromCode(questionValue());
    TKey correctKey;
    TKey chosenKey;
    if (choices()) {
        // For the choice types the codes are as many as the choices, so this test also covers the
        // at() calls below.
        if (answer.choice < 0 || answer.choice >= choices()->list.size()) {
            result.setError(tr("Invalid user answer"), TErrorTypeNS::etInvalidUserAnswer);
            return false;
        }
        feedback.correct = answer.choice == choice();
        correctKey = TKey::fromCode(values().at(choice()));
        chosenKey = TKey::fromCode(values().at(answer.choice));
    }

    switch (questionType()) {
    case WhichKeyType:
        feedback.questionCaption = tr("The key was %1.").arg(correctKey.name());
        feedback.questionNotation = notation();
        if (!feedback.correct) {
            feedback.answerCaption = chosenKey.name();
            // A clone takes the chosen key's signature, because changing the stored staff would
            // also change the question staff put into the feedback above. If the key has two
            // sharps and the student chose one with three flats, the feedback holds both staves.
            // The shared pointer takes over the new score.
            QSharedPointer<TNotationScore> chosen(notation()->Clone(false, false, true));
            if (chosen->PartCount() > 0)
                chosen->Part(0)->KeySigApply(chosenKey.keySignature, -1);
            chosen->Relayout();
            feedback.answerNotation = chosen;
        }
        break;
    case RelativeMajorType:
    case RelativeMinorType:
        // The question type alone picks the sentence; %1 is the key asked about and %2 the right
        // choice.
        feedback.questionCaption = (questionType() == RelativeMajorType ? tr("The relative major of %1 is %2.")
                                                                        : tr("The relative minor of %1 is %2."))
                                       .arg(questionKey.name(), correctKey.name());
        if (!feedback.correct)
            feedback.answerCaption = chosenKey.name();
        break;
    case EnterKeyType: {
        const QSharedPointer<TNotationScore> &entered = answer.notation;
        // The judgement reads the first bar of the first part, so any other shape is refused as an
        // invalid answer, not marked wrong.
        if (!entered || entered->PartCount() != 1 || entered->Part(0)->MeasureCount() != 1) {
            result.setError(tr("Invalid user answer notation"), TErrorTypeNS::etInvalidUserAnswer);
            return false;
        }
        feedback.questionCaption = questionKey.name();
        feedback.answerNotation = entered;
        feedback.questionNotation = notation();
        const TZKeySigEntryJudgement judgement =
            judgeKeySigEntry(entered->Part(0)->MeasureAt(0)->keySig, questionKey);
        feedback.complexExpected = judgement.expected;
        feedback.complexIncorrect = judgement.incorrect;
        feedback.correct = judgement.correct;
        if (judgement.correct) {
            // A right entry needs no second staff, as the question staff already shows the
            // signature.
            feedback.answerNotation.reset();
        } else {
            feedback.message = tr("Your answer did not match the key signature of %1.").arg(questionKey.name());
            // Another key is named only if the entry matched one; otherwise matched is empty and
            // must not be dereferenced.
            if (judgement.matched)
                feedback.answerCaption =
                    tr("Your answer matched the key signature of %1.").arg(judgement.matched->name());
        }
        feedback.complexCorrect = judgement.correctCount();
        break;
    }
    default:
        break;
    }
    return true;
}

namespace {

// Registers the class with Qt's meta-type system so that it can be found by its name.
void registerKeySigAssessor()
{
    qRegisterMetaType<TZKeySigAssessor>();
}

} // namespace

// Qt runs the function when the application object is constructed, so the name is not known before
// that.
Q_COREAPP_STARTUP_FUNCTION(registerKeySigAssessor)
