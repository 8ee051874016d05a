/*
 * Marks an answer from stored data alone, without the drill that asked the question. The choice
 * values and the question note are parsed from their strings and checked against the choice list
 * before any index is used. The feedback then gets captions and a copy of the question staff, plus
 * a second staff with the chosen value when the answer is wrong.
 */
#include "topics/z_rhynot/z_rhynot_assessor.h"

#include "core/task_result.h"
#include "notation/measure/notation_measure.h"
#include "notation/model/notation_score.h"
#include "notation/part/notation_part.h"
#include "sound/midi/midi_play_list.h"
#include "topics/drill/drill_choices.h"
#include "topics/drill/drill_feedback.h"
#include "topics/drill/drill_user_answer.h"
#include "topics/z_rhynot/z_rhynot_drill.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QMetaType>

TZRhyNotAssessor::TZRhyNotAssessor(QObject *parent)
    : TDrillAssessor(parent)
{
}

TZRhyNotAssessor::~TZRhyNotAssessor() = default;

bool TZRhyNotAssessor::assessAnswer(const TDrill::UserAnswer &answer, TDrill::Feedback &feedback,
                                    TTaskResult &result)
{
    TMidiPlayList values;
    values.appendRhythmString(mChoicesRhythm);
    TMidiPlayList asked;
    asked.setNoteString(mQuestionMP, true);
    // Without choices the count is -1, which no list size can equal, so the check below rejects
    // it. An empty list fails too, as no choice index is below 0 and at least 0 at once.
    const int count = choices() ? int(choices()->list.size()) : -1;
    if (!notation() || notation()->PartCount() < 1 || count != values.size() || choice() < 0 || choice() >= count
        || asked.isEmpty()) {
        result.setError(tr("Invalid answer data"), TErrorTypeNS::etGeneralError);
        return false;
    }
    // A bad index from the user gets its own error type, apart from damaged question data.
    if (answer.choice < 0 || answer.choice >= count) {
        result.setError(tr("Invalid user answer"), TErrorTypeNS::etInvalidUserAnswer);
        return false;
    }
    // The correct slot takes the full question note, because shownAnswer below reads the pitch
    // from it to place the wrong answer at the same height.
    values[choice()] = asked.first();
    const QList<TDrill::Choice> &texts = choices()->list;
    feedback.questionCaption = texts.at(choice()).text;
    feedback.correct = answer.choice == choice();
    feedback.questionNotation = QSharedPointer<TNotationScore>(notation()->Clone(false, false, true));
    if (!feedback.correct) {
        feedback.answerCaption = texts.at(answer.choice).text;
        const TMidiPlayNote &chosen = values.at(answer.choice);
        TMidiPlayList shown;
        shown.append(TZRhyNotDrill::shownAnswer(TDuration(chosen.duration, chosen.dotted, chosen.rest),
                                                values.at(choice())));
        // Working on a clone leaves the stored question staff unchanged; only the content of its
        // first measure is replaced.
        QSharedPointer<TNotationScore> score(notation()->Clone(false, false, true));
        if (score->Part(0)->MeasureCount() > 0) {
            TNotationMeasure *measure = score->Part(0)->MeasureAt(0);
            measure->VoicesClear();
            measure->VoicePlayNotesLoad(shown, 0, TNotationStemDirectionNS::StemEither);
        }
        score->Relayout();
        feedback.answerNotation = score;
    }
    return true;
}

namespace {

void registerNoteValueAssessor()
{
    qRegisterMetaType<TZRhyNotAssessor>();
}

} // namespace

// Runs when the application object is created, so the type is known by name before stored
// questions are read.
Q_COREAPP_STARTUP_FUNCTION(registerNoteValueAssessor)
