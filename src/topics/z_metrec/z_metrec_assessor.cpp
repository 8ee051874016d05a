/*
 * Marks an answer according to its question type and fills the feedback. Time signature and meter
 * questions compare the chosen index with the stored one; bar line questions go on to
 * assessBarLines, which compares two scores and adds a section with the marked score and its
 * playback. Both paths read the question from the assessor's own state, which must be set
 * beforehand.
 */
#include "topics/z_metrec/z_metrec_assessor.h"

#include "application/settings/program_settings.h"
#include "content/topics/generic_drill_info.h"
#include "core/task_result.h"
#include "notation/measure/notation_measure.h"
#include "notation/model/notation_score.h"
#include "notation/part/notation_part.h"
#include "sound/midi/midi_play_parts.h"
#include "topics/drill/drill_feedback.h"
#include "topics/drill/drill_feedback_section.h"
#include "topics/drill/drill_user_answer.h"
#include "topics/z_metrec/z_metrec_drill.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QMetaType>

TZMetRecAssessor::TZMetRecAssessor(QObject *parent)
    : TDrillAssessor(parent)
{
}

TZMetRecAssessor::~TZMetRecAssessor() = default;

void TZMetRecAssessor::setQuestionSMFMetro(const QSharedPointer<TSMF> &value)
{
    if (mSMF != value)
        mSMF = value;
}

// The return value tells whether the answer could be assessed, not whether it is right: a wrong
// choice returns true with feedback.correct false.
bool TZMetRecAssessor::assessAnswer(const TDrill::UserAnswer &answer, TDrill::Feedback &feedback,
                                    TTaskResult &result)
{
    switch (questionType()) {
    case TZMetRecDrill::BarLineType:
        return assessBarLines(answer, feedback, result);
    case TZMetRecDrill::TimeSigType:
    case TZMetRecDrill::MeterType: {
        const QSharedPointer<TDrill::Choices> list = choices();
        // Both indexes are checked before the list is read. With four choices, 0 to 3 pass, while
        // -1 and 4 are refused.
        if (!list || answer.choice < 0 || answer.choice >= list->list.size()) {
            result.setError(tr("Invalid user answer"), TErrorTypeNS::etInvalidUserAnswer);
            // Whether an invalid user answer counts as a failure is left to the result object,
            // unlike the errors below, which return false outright.
            return result.isOk();
        }
        // A bad stored index is a fault in the question's data, not in the answer, hence the
        // different error type.
        if (choice() < 0 || choice() >= list->list.size()) {
            result.setError(tr("Invalid answer data"), TErrorTypeNS::etGeneralError);
            return false;
        }
        feedback.correct = answer.choice == choice();
        feedback.questionNotation = notation();
        feedback.questionCaption = list->list.at(choice()).text;
        // The given choice is named only when it differs from the right one, whose text is already
        // in questionCaption.
        if (!feedback.correct)
            feedback.answerCaption = list->list.at(answer.choice).text;
        return true;
    }
    default:
        result.setError(QStringLiteral("invalid question type"), TErrorTypeNS::etGeneralError);
        return false;
    }
}

bool TZMetRecAssessor::assessBarLines(const TDrill::UserAnswer &answer, TDrill::Feedback &feedback,
                                      TTaskResult &result)
{
    if (!answer.notation) {
        result.setError(tr("Missing user answer notation"), TErrorTypeNS::etInvalidUserAnswer);
        return result.isOk();
    }
    // The answer is const, but the score behind its pointer is not, so this changes the caller's
    // score.
    answer.notation->ModifiedSet(true);
    auto section = QSharedPointer<TDrill::FeedbackSection>::create();
    section->notation = QSharedPointer<TNotationScore>::create();
    int expected = 0;
    int incorrect = 0;
    int correct = 0;
    // Fills the section's score and the three counts, and returns an empty text when the bar lines
    // are right.
    const QString text = TGenericDrillInfo::compareBarLines(notation(), answer.notation, section->notation, expected,
                                                            incorrect, correct);
    // Any text but the wrong-answer marker means the stored scores could not be compared.
    if (!text.isEmpty() && text != QLatin1String("Incorrect.")) {
        result.setError(tr("Invalid answer data"), TErrorTypeNS::etGeneralError, text);
        return false;
    }
    feedback.complexExpected = expected;
    feedback.complexIncorrect = incorrect;
    feedback.complexCorrect = correct;
    // After the test above the text is either empty or the wrong-answer marker, so emptiness alone
    // decides.
    feedback.correct = text.isEmpty();
    if (!feedback.correct)
        section->notation->sizeBarsToEvents = true;

    TMidiPlayParts parts;
    parts.tempo = 90;
    parts.timeSig = 8;
    // Built from the question's score, not the student's, so a section labelled as the student's
    // answer also plays the question.
    notation()->SMFBuild(parts, -1, true);
    auto smf = QSharedPointer<TSMF>::create();
    smf->setParts(parts);
    const TProgramSettings *settings = TProgramSettings::instance();
    const TNotationPart *first = notation()->Part(0);
    // A part without measures gives an empty grouping, as there is no first measure to ask.
    const QString grouping = first->MeasureCount() > 0 ? first->MeasureAt(0)->BeatGroupingGet() : QString();
    // Without a settings instance the emphasis is 0.
    smf->addBeatAccents(1, settings ? settings->emphasisRhythm() : 0, notation()->defaultMeter, grouping);
    section->notationSMF = smf;

    feedback.useSectionGroups = true;
    TDrill::FeedbackSectionGroup group;
    // The one section is filed under a heading that depends on the outcome.
    group.kind = feedback.correct ? TDrill::FeedbackSectionGroup::CorrectAnswer
                                  : TDrill::FeedbackSectionGroup::YourAnswer;
    group.sections.append(section);
    feedback.sectionGroups.append(group);
    return true;
}

namespace {

void registerMetRecAssessor()
{
    qRegisterMetaType<TZMetRecAssessor>();
    qRegisterMetaType<QSharedPointer<TSMF>>();
}

} // namespace

// Qt calls the function while the QCoreApplication is being constructed, so both types are
// registered before the event loop starts.
Q_COREAPP_STARTUP_FUNCTION(registerMetRecAssessor)
