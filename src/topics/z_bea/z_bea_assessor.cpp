/*
 * Judges a drawn beaming by handing it, with the first part and the groupings of the accepted
 * scores, to TGenericDrillInfo::compareBeaming, then builds the feedback sections and a percussion
 * version of the rhythm. One index means the same beaming in mBeamingCorrect, correctParts and
 * groupings, and is used for regrouped too. Unusable data leaves through fail with an error set; a
 * wrong beaming is no error and returns true with feedback.correct false.
 */
#include "topics/z_bea/z_bea_assessor.h"

#include "application/settings/program_settings.h"
#include "content/topics/generic_drill_info.h"
#include "core/task_result.h"
#include "notation/measure/notation_measure.h"
#include "notation/part/notation_part.h"
#include "notation/part/notation_part_list.h"
#include "sound/midi/midi_play_parts.h"
#include "sound/midi/smf.h"
#include "topics/drill/drill_feedback.h"
#include "topics/drill/drill_feedback_section.h"
#include "topics/drill/drill_user_answer.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QMetaType>

namespace {

using Group = TDrill::FeedbackSectionGroup;
using SectionPtr = QSharedPointer<TDrill::FeedbackSection>;

const QString Incorrect = QStringLiteral("Incorrect.");

// Answers the state of the result after the error is set, so that a caller can record the error
// and leave in one statement.
bool fail(TTaskResult &result, const QString &message, TErrorTypeNS::TErrorType type)
{
    result.setError(message, type, QString(), 0);
    return result.isOk();
}

// The section shares the score instead of copying it, so the layout acts on the very score passed
// in, including those held in mBeamingCorrect.
SectionPtr sectionOf(const QSharedPointer<TNotationScore> &score)
{
    auto section = SectionPtr::create();
    section->notation = score;
    score->Relayout();
    return section;
}

} // namespace

TZBeaAssessor::TZBeaAssessor(QObject *parent)
    : TDrillAssessor(parent)
{
}

TZBeaAssessor::~TZBeaAssessor() = default;

bool TZBeaAssessor::assessAnswer(const TDrill::UserAnswer &answer, TDrill::Feedback &feedback, TTaskResult &result)
{
    if (!answer.notation)
        return fail(result, QStringLiteral("Invalid user answer notation beaming"), TErrorTypeNS::etInvalidUserAnswer);
    // The accepted beamings index everything below: a stored list with a gap is not marked.
    if (!notation() || mBeamingCorrect.isEmpty() || mBeamingCorrect.contains(nullptr))
        return fail(result, QStringLiteral("Invalid answer data"), TErrorTypeNS::etGeneralError);
    // The answer is const, but its notation is a shared pointer, so this mark lands on the
    // caller's score.
    answer.notation->ModifiedSet(true);

    TNotationPartList correctParts;
    QList<QPair<QString, QString>> groupings;
    for (const QSharedPointer<TNotationScore> &score : std::as_const(mBeamingCorrect)) {
        // Part(0) is read next, so a score without parts has to be turned away first.
        if (score->PartCount() == 0)
            return fail(result, QStringLiteral("Invalid answer data"), TErrorTypeNS::etGeneralError);
        correctParts.Append(score->Part(0)->Clone(true, true, true));
        groupings.append({score->defaultBeamGrouping, score->defaultBeatGrouping});
    }
    TNotationPartList regrouped;
    // The comparison reports the closest accepted beaming in choice; it gets a copy because the
    // answer itself is const.
    TDrill::UserAnswer judged = answer;
    const QString text =
        TGenericDrillInfo::compareBeaming(notation(), answer.notation, regrouped, groupings, correctParts, judged,
                                          feedback.complexExpected, feedback.complexIncorrect, feedback.complexCorrect);
    // Three outcomes: empty text is a right answer, exactly "Incorrect." is a wrong one that still
    // gets full feedback, and other text is treated as an invalid answer.
    if (!text.isEmpty() && text != Incorrect)
        return fail(result, QStringLiteral("Invalid user answer notation beaming"), TErrorTypeNS::etInvalidUserAnswer);
    const int closest = judged.choice;
    if (closest < 0 || closest >= mBeamingCorrect.size())
        return fail(result, QStringLiteral("Invalid answer data"), TErrorTypeNS::etGeneralError);

    feedback.correct = text.isEmpty();
    feedback.useSectionGroups = true;
    Group right;
    right.kind = Group::CorrectAnswer;
    // The closest beaming leads and the others keep their stored order: with three beamings and
    // closest 1 the sections run 1, 0, 2.
    right.sections.append(sectionOf(mBeamingCorrect.at(closest)));
    for (qsizetype i = 0; i < mBeamingCorrect.size(); ++i) {
        if (i != closest)
            right.sections.append(sectionOf(mBeamingCorrect.at(i)));
    }
    feedback.sectionGroups.append(right);
    // A right answer gets no section of its own, as it would show the accepted beaming again.
    if (!feedback.correct && closest < regrouped.Count()) {
        auto shown = QSharedPointer<TNotationScore>::create();
        shown->Assign(*notation(), true, false, true);
        shown->PartAppend(regrouped.Part(closest)->Clone(true, true, true));
        Group yours;
        yours.kind = Group::YourAnswer;
        yours.sections.append(sectionOf(shown));
        feedback.sectionGroups.append(yours);
    }

    TMidiPlayParts parts;
    parts.tempo = 90;
    parts.timeSig = 8;
    notation()->SMFBuild(parts, -1, true);
    if (!parts.isEmpty()) {
        // Entries that are not notes keep their values; the notes of the first part all move to
        // the one percussion note.
        for (TMidiPlayNote &note : parts.first().notes()) {
            if (note.isNote())
                note.setNoteNum(mBeamingDrum, true);
        }
    }
    auto smf = QSharedPointer<TSMF>::create();
    smf->setParts(parts);
    const TProgramSettings *settings = TProgramSettings::instance();
    smf->addBeatAccents(1, settings ? settings->emphasisRhythm() : 0, notation()->defaultMeter,
                        notation()->defaultBeatGrouping);
    // A question that already has a sound, be it audio, MIDI or an SMF, keeps it, and the rhythm
    // goes into the separate notation field. Otherwise the rhythm becomes the question's sound.
    if (!feedback.questionPlayAudioUrl.isEmpty() || !feedback.questionPlayMidiUrl.isEmpty() || feedback.questionSMF)
        feedback.questionNotationSMF = smf;
    else
        feedback.questionSMF = smf;
    return true;
}

namespace {

void registerBeaAssessor()
{
    qRegisterMetaType<TZBeaAssessor>();
}

} // namespace

// Qt runs the function when the application object is constructed, so the registration needs no
// explicit call.
Q_COREAPP_STARTUP_FUNCTION(registerBeaAssessor)
