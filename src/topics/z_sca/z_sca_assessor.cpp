#include "topics/z_sca/z_sca_assessor.h"

#include "content/music/note_name.h"
#include "content/theory_reference/scale.h"
#include "core/task_result.h"
#include "notation/measure/notation_measure.h"
#include "notation/model/notation_enums.h"
#include "notation/part/notation_part.h"
#include "sound/midi/midi_play_list.h"
#include "sound/midi/note_compare_result.h"
#include "sound/midi/smf.h"
#include "topics/drill/drill_choice.h"
#include "topics/drill/drill_choices.h"
#include "topics/drill/drill_feedback.h"
#include "topics/drill/drill_user_answer.h"
#include "topics/z_sca/z_sca_level.h"
#include "topics/z_sca/z_sca_scale_notes.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QMetaType>

namespace {


QSharedPointer<TSMF> smfOf(TMidiPlayList notes)
{
    notes.replaceDurations(ScaleNotes::QuarterNoteCode);
    auto smf = QSharedPointer<TSMF>::create();
    smf->setPlayList(notes, 0);
    return smf;
}

QSharedPointer<TNotationScore> playableCopy(const TNotationScore &score)
{
    QSharedPointer<TNotationScore> copy(score.Clone(false, false, true));
    copy->MouseModeSet(TNotationMouseModeNS::SelectToPlay, true);
    return copy;
}

} // namespace

TZScaAssessor::TZScaAssessor(QObject *parent)
    : TDrillAssessor(parent)
{
}

TZScaAssessor::~TZScaAssessor() = default;

void TZScaAssessor::setSolfege(const std::optional<TSolfegeOptions> &value)
{
    if (mSolfege != value)
        mSolfege = value;
}

bool TZScaAssessor::assessAnswer(const TDrill::UserAnswer &answer, TDrill::Feedback &feedback, TTaskResult &result)
{
    const QSharedPointer<TScaleData> library = TScaleData::instance();
    const QSharedPointer<TScale> asked = library->findScale(questionValue());
    const QSharedPointer<TNotationScore> stored = notation();
    if (!asked || !stored || stored->PartCount() < 1) {
        result.setError(tr("Invalid answer data"), TErrorTypeNS::etGeneralError);
        return false;
    }

    feedback.questionNotation = playableCopy(*stored);
    TMidiPlayList expected;
    feedback.questionNotation->Part(0)->PlayNotesGet(expected, 0);
    const TPitch first = ScaleNotes::firstPitch(expected);
    const QString firstName = noteNameWords(first.noteName, false);
    feedback.questionCaption = QStringLiteral("%1 %2").arg(firstName, asked->displayName());

    TMidiPlayList user;
    const int type = questionType();
    if (type == TZScaLevel::NotateQuestion || type == TZScaLevel::FixQuestion) {
        const QSharedPointer<TNotationScore> &entered = answer.notation;
        if (!entered || entered->PartCount() != 1 || entered->Part(0)->MeasureCount() != 1) {
            result.setError(tr("Invalid user answer notation"), TErrorTypeNS::etInvalidUserAnswer);
            return false;
        }
        entered->Part(0)->PlayNotesGet(user, 0);
        TNoteCompareResult compared;
        compared.byNoteNumber = asked->enharmonicEntry;
        feedback.correct = expected.comparePitches(user, compared);
        if (!feedback.correct) {
            if (compared.soundsCorrect())
                feedback.answerCaption =
                    tr("Your answer would sound correct, but the notes on the staff weren't correct.");
            feedback.answerNotation = playableCopy(*entered);
            feedback.answerNotation->justified = TNotationJustifyNS::JustifySingle;
            feedback.answerNotation->Relayout();
        }
        int expectedCount = compared.expected;
        int correctCount = compared.correct;
        if (type == TZScaLevel::NotateQuestion && expectedCount > 0 && correctCount > 0) {
            --expectedCount;
            --correctCount;
        }
        feedback.complexExpected = expectedCount;
        feedback.complexCorrect = correctCount;
        feedback.complexIncorrect = compared.extra + expectedCount - correctCount;
    } else if (type == TZScaLevel::IdentifyQuestion) {
        const int count = choices() ? int(choices()->list.size()) : 0;
        if (answer.choice < 0 || answer.choice >= count) {
            result.setError(tr("Invalid user answer"), TErrorTypeNS::etInvalidUserAnswer);
            return false;
        }
        feedback.correct = answer.choice == choice();
        if (!feedback.correct) {
            const QSharedPointer<TScale> chosen =
                answer.choice < values().size() ? library->findScale(values().at(answer.choice)) : nullptr;
            if (!chosen) {
                result.setError(tr("Invalid answer data"), TErrorTypeNS::etGeneralError);
                return false;
            }
            feedback.answerCaption = QStringLiteral("%1 %2").arg(firstName, choices()->list.at(answer.choice).text);
            const TKeySignature answerKey = ScaleNotes::onStartPitch(*chosen, mQuestionDirection, first, user);
            user.replaceDurations(ScaleNotes::WholeNoteCode);
            feedback.answerNotation = playableCopy(*stored);
            TNotationPart *part = feedback.answerNotation->Part(0);
            if (mQuestionShowKeySig)
                part->KeySigApply(answerKey, -1);
            if (part->MeasureCount() > 0) {
                part->MeasureAt(0)->VoicesClear();
                part->MeasureAt(0)->VoicePlayNotesLoad(user, 0, TNotationStemDirectionNS::StemEither);
            }
            feedback.answerNotation->Relayout();
        }
    }

    if (mSolfege)
        feedback.applySolfege(*mSolfege);
    feedback.questionSMF = smfOf(expected);
    if (!feedback.correct && !user.isEmpty())
        feedback.answerSMF = smfOf(user);
    return true;
}

namespace {

void registerScaleAssessor()
{
    qRegisterMetaType<TZScaAssessor>();
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(registerScaleAssessor)
