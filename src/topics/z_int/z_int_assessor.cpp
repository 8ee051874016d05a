/*
 * Judges an answer against a question stored as plain values and note strings, and prepares the
 * feedback. assessAnswer first has storedDataValid check the values, then turns the answer into an
 * interval or notes, lets TZIntAssessment judge it, and builds scores and playback from the
 * outcome. Invalid data or an unusable answer gives false and an error in the result; a wrong but
 * usable answer gives true with feedback.correct false.
 */
#include "topics/z_int/z_int_assessor.h"

#include "content/music/interval.h"
#include "core/task_result.h"
#include "notation/measure/notation_measure.h"
#include "notation/model/notation_enums.h"
#include "notation/part/notation_part.h"
#include "sound/midi/midi_play_list.h"
#include "sound/midi/smf.h"
#include "topics/drill/drill_choices.h"
#include "topics/drill/drill_feedback.h"
#include "topics/drill/drill_user_answer.h"
#include "topics/z_int/z_int_assessment.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QMetaType>

#include <algorithm>

using namespace TIntervalNameNS;

namespace {

constexpr int IdentifyQuestion = 0;
constexpr int NotateQuestion = 1;
constexpr int InverseQuestion = 2;

constexpr int TonalityMax = TTonalityNS::tonMajorPentatonic;
constexpr int AccidentalsMax = 7;

// Keeps values inside the interval table; intNone fails here, so a caller that permits it must
// test for it separately.
bool isInterval(int value)
{
    return value >= 0 && value < NUM_INTERVALS;
}

// Counts notes without rests, so two notes and a rest give 2.
int soundingCount(const TMidiPlayList &notes)
{
    return int(std::count_if(notes.begin(), notes.end(), [](const TMidiPlayNote &note) { return note.isNote(); }));
}

// preferSharps comes from the question's key, so that pitches read from the text are spelled to
// suit it.
TMidiPlayList notesOf(const QString &text, bool preferSharps)
{
    TMidiPlayList notes;
    notes.setNoteString(text, preferSharps);
    return notes;
}

QSharedPointer<TSMF> smfOf(const TMidiPlayList &notes)
{
    auto smf = QSharedPointer<TSMF>::create();
    smf->setPlayList(notes, 0);
    return smf;
}

} // namespace

TZIntAssessor::TZIntAssessor(QObject *parent)
    : TDrillAssessor(parent)
{
}

TZIntAssessor::~TZIntAssessor() = default;

// Must pass before the stored values are used as enum values or as indexes. The tests run from
// plain ranges to parsed notes to the choice list.
bool TZIntAssessor::storedDataValid() const
{
    const int type = questionType();
    if (type < IdentifyQuestion || type > InverseQuestion)
        return false;
    if (mQuestionClef < TClefTypeNS::ctTreble || mQuestionClef > TClefTypeNS::ctTenor)
        return false;
    if (mQuestionDirection != TDirectionNS::dirUp && mQuestionDirection != TDirectionNS::dirDown)
        return false;
    // The question interval may be missing, but the correct interval tested next may not, since
    // the judgement rests on it.
    if (mQuestionInterval != intNone && !isInterval(mQuestionInterval))
        return false;
    if (!isInterval(mCorrectInterval))
        return false;
    const int tonality = mQuestionKey.keyTonality;
    const int accidentals = mQuestionKey.keySignature.accidentals;
    if (tonality < TTonalityNS::tonNone || tonality > TonalityMax || accidentals < 0 || accidentals > AccidentalsMax)
        return false;
    const bool preferSharps = mQuestionKey.keySignature.sharps;
    if (soundingCount(notesOf(mQuestionMP, preferSharps)) != 2)
        return false;
    // The correct notes matter just for inverse questions, where they are shown and played after
    // the question.
    if (type == InverseQuestion && soundingCount(notesOf(mCorrectMP, preferSharps)) != 2)
        return false;
    // A notate question has no choices, so the checks on the list below do not apply to it.
    if (type == NotateQuestion)
        return true;
    if (!choices())
        return false;
    const QList<int> intervals = values();
    // One interval is needed for each listed choice, because assessAnswer uses the choice as an
    // index into values(). Two empty lists pass here, but then no choice is within range there.
    return intervals.size() == choices()->list.size() && std::all_of(intervals.begin(), intervals.end(), isInterval);
}

// Builds a fresh score holding one part on the question's clef. A second list, if given, goes into
// a measure of its own after the first, as with a question and its inversion.
QSharedPointer<TNotationScore> TZIntAssessor::feedbackScore(const TMidiPlayList &notes,
                                                            const TMidiPlayList *secondNotes) const
{
    auto score = QSharedPointer<TNotationScore>::create();
    score->defaultClefValue = mQuestionClef;
    score->timeSigDraw = false;
    score->justified = TNotationJustifyNS::JustifySingleMiddle;
    TNotationPart *part = score->PartAdd(0);
    part->ClefSet(mQuestionClef);
    if (mQuestionShowKeySig)
        part->KeySigSet(mQuestionKey.keySignature);
    part->PlayNotesLoad(notes, nullptr, 0, TNotationStemDirectionNS::StemEither, true);
    if (secondNotes)
        part->MeasureAdd(-1)->VoicePlayNotesLoad(*secondNotes, 0, TNotationStemDirectionNS::StemEither);
    // Runs after the last measure is added, and before the layout that depends on the measures.
    score->PartsMeasuresEqualize();
    score->MouseModeSet(TNotationMouseModeNS::SelectToPlay, true);
    score->Relayout();
    return score;
}

bool TZIntAssessor::assessAnswer(const TDrill::UserAnswer &answer, TDrill::Feedback &feedback, TTaskResult &result)
{
    if (!storedDataValid()) {
        result.setError(tr("Invalid answer data"), TErrorTypeNS::etGeneralError);
        return false;
    }
    const bool preferSharps = mQuestionKey.keySignature.sharps;
    TMidiPlayList questionNotes = notesOf(mQuestionMP, preferSharps);
    TMidiPlayList correctNotes = notesOf(mCorrectMP, preferSharps);
    const bool inverse = questionType() == InverseQuestion;

    TZIntAssessment::Answer judged;
    if (questionType() == NotateQuestion) {
        const QSharedPointer<TNotationScore> &entered = answer.notation;
        // The entered score must hold exactly one part with one measure, because the notes are
        // read from that measure alone.
        if (!entered || entered->PartCount() != 1 || entered->Part(0)->MeasureCount() != 1) {
            result.setError(tr("Invalid user answer notation"), TErrorTypeNS::etInvalidUserAnswer);
            return false;
        }
        entered->Part(0)->MeasureAt(0)->PlayNotesGet(judged.notes, 0);
    } else {
        // Covers both no choice, a negative value, and an index beyond the stored intervals; with
        // four values, 0 to 3 are accepted.
        if (answer.choice < 0 || answer.choice >= values().size()) {
            result.setError(tr("Invalid user answer"), TErrorTypeNS::etInvalidUserAnswer);
            return false;
        }
        judged.interval = values().at(answer.choice);
    }

    // The message serves here just as a flag: empty means correct. The call also completes judged,
    // whose interval and notes are used below, so it must come before the captions and scores.
    const QString message = TZIntAssessment::assess(questionType(), mQuestionDirection, mQuestionInterval,
                                                    questionNotes, mCorrectInterval, QString(), judged);
    feedback.correct = message.isEmpty();

    // The notation comes from the separate feedback string, while judging and playback use
    // questionNotes.
    feedback.questionNotation =
        feedbackScore(notesOf(mQuestionMPFeedback, preferSharps), inverse ? &correctNotes : nullptr);
    feedback.questionCaption =
        inverse ? tr("%1 & %2 (inverse)").arg(intervalName(mQuestionInterval), intervalName(mCorrectInterval))
                : intervalName(mQuestionInterval);

    // Read after assess, which for a wrong choice has replaced the notes with the chosen interval.
    // If that could not be spelled there are fewer than two, and a caption stands in for the
    // score.
    const bool answerShown = soundingCount(judged.notes) == 2;
    if (!feedback.correct) {
        feedback.answerCaption = intervalName(judged.interval);
        if (answerShown)
            feedback.answerNotation = feedbackScore(judged.notes, nullptr);
        else
            feedback.answerCaption += tr(" - cannot be represented in notation");
    }

    feedback.questionSMF = smfOf(TZIntAssessment::questionPlayback(questionNotes, correctNotes, inverse));
    // A right answer gets no playback of its own, since the question's already covers it.
    if (!feedback.correct && answerShown)
        feedback.answerSMF = smfOf(TZIntAssessment::answerPlayback(judged.notes));
    return true;
}

namespace {

// Called through the macro below when the QCoreApplication object is constructed, so the type is
// registered before the event loop starts.
void registerIntervalAssessor()
{
    qRegisterMetaType<TZIntAssessor>();
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(registerIntervalAssessor)
