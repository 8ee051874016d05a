// Choosing the transposition a library question is shown in.

#include "content/library/content_question.h"
#include "content/music/pitch.h"
#include "content/topics/generic_drill_assessor.h"
#include "content/topics/generic_drill_choice.h"
#include "content/topics/generic_drill_info.h"
#include "content/topics/generic_drill_info_p.h"
#include "content/topics/generic_topic.h"
#include "core/random/random.h"
#include "notation/model/notation_score.h"
#include "notation/transpose/transpose_operations.h"
#include "notation/transpose/transpose_score_info.h"
#include "topics/drill/drill.h"
#include "topics/drill/drill_question.h"

#include <QtCore/QList>
#include <QtCore/QSharedPointer>

#include <memory>
#include <optional>
#include <vector>

namespace {

using Q = TDrill::Question;
using U = TQuestionExtract;
using ScoreList = QList<QSharedPointer<TNotationScore>>;

using GenericDrillInfo::NoNoteName;
// Needed just to form a complete pitch for the interval calculation in prepareTransposition; the
// octave of the result is dropped.
constexpr int StartNoteOctave = 5;

// The notations of one call, with the copies that undo a failed attempt.
struct Gathered
{
    // Position i here belongs to backups[i], so the list must be complete before the first
    // transposition. A later prepend would shift the notations away from their copies.
    ScoreList notations;
    // While set, a correct choice's feedback notation goes to the front of the list: the
    // first notation decides the key mode and the options that can apply.
    bool firstEmpty = true;
    // One copy per notation, made before the notation is first transposed.
    std::vector<std::unique_ptr<TNotationScore>> backups;
};

// The feedback notations shown with a choice, loaded as the result frame loads them.
void addChoiceFeedbackNotations(const TGenericDrillInfo &engine, const TGenericDrillChoice &choice,
                                const QSharedPointer<TContentQuestion> &question, Gathered &gathered)
{
    const TQuestionChoicePtr &library = choice.libraryChoice;
    if (!library)
        return;
    // A choice can add up to two notations, one for each usage it has.
    for (const U::TExtractUsage usage : {U::ChoiceResultNotationShow, U::ChoiceResultNotationShow2}) {
        if (!question->choiceUsesExtractUsage(*library, usage))
            continue;
        QSharedPointer<TNotationScore> score;
        engine.ensureNotation(score);
        const QString error = TGenericDrillInfo::loadChoiceNotation(*score, usage, choice, question);
        // A notation that fails to load is logged and left out, so it does not stop the others
        // from being transposed.
        if (!error.isEmpty()) {
            qCDebug(lcGenericTopic).noquote() << "Error loading choice feedback show notation" << error;
            continue;
        }
        // Happens once per gathering: clearing firstEmpty sends the feedback of later correct
        // choices to the end of the list.
        if (gathered.firstEmpty && library->isCorrectAnswer) {
            gathered.notations.prepend(score);
            gathered.firstEmpty = false;
        } else {
            gathered.notations.append(score);
        }
    }
}

// Transposes every notation or none: on the first failure the notations transposed so far
// (and the failing one) are given back their state from before the first attempt.
std::optional<Transpose::Error> transposeAllNotations(Gathered &gathered, const Transpose::Params &params)
{
    for (qsizetype i = 0; i < gathered.notations.size(); ++i) {
        TNotationScore &score = *gathered.notations.at(i);
        // Copies are made on the first attempt that reaches a notation and kept for later
        // attempts. That is valid because a failed attempt restores everything it touched, so the
        // notation is again in the state the copy holds.
        if (qsizetype(gathered.backups.size()) <= i)
            gathered.backups.emplace_back(score.Clone(true, false, true));
        if (std::optional<Transpose::Error> failure = Transpose::transposeScore(params, score)) {
            // With three notations and a failure at index 1, notations 1 and 0 are restored.
            // Notation 2 was not reached, so it needs no restoring and may not have a copy yet.
            for (qsizetype j = i; j >= 0; --j)
                gathered.notations.at(j)->Assign(*gathered.backups.at(size_t(j)), true, false, true);
            return failure;
        }
    }
    return std::nullopt;
}

// The notations the question shows, its own first, then those of its choices.
Gathered gatherNotations(const TGenericDrillInfo &engine)
{
    Gathered gathered;
    // The list shares the engine's score objects, so transposing them later changes the notations
    // the engine itself holds. The order matters too, as the first one present supplies the key
    // context.
    for (const QSharedPointer<TNotationScore> &score :
         {engine.correctNotation, engine.compareCopyNotation, engine.updateNotation, engine.displayNotation,
          engine.playNotation, engine.startingNotation, engine.display2Notation}) {
        if (score)
            gathered.notations.append(score);
    }
    // When the engine has a notation of its own, that one stays first and all choice feedback goes
    // behind it.
    gathered.firstEmpty = gathered.notations.isEmpty();

    const QSharedPointer<TContentQuestion> &question = engine.state.question;
    if (question->questionType == Q::MultipleChoice) {
        for (const int index : engine.state.choiceOrder) {
            const QSharedPointer<TGenericDrillChoice> choice = engine.choices.value(index);
            if (!choice)
                continue;
            // Notation that is only played is left out here, even though the choice has it loaded.
            if (choice->drillNotation && question->choiceExtractType == U::ChoiceDrillNotation
                && question->choiceNotationOption != TContentQuestion::ChoiceNotationPlayOnly)
                gathered.notations.append(choice->drillNotation);
            addChoiceFeedbackNotations(engine, *choice, question, gathered);
        }
    } else if (question->questionType == Q::ExtendedChoices && engine.extendedQuestions) {
        for (const LibraryDrill::AssessorExtendedQuestion &extended : engine.extendedQuestions->questions) {
            for (const LibraryDrill::AssessorExtendedAnswer &answer : extended.answers) {
                for (const int choiceNum : answer.choiceNums) {
                    // Extended choices are looked up by number, so a temporary choice carrying
                    // just the library choice is enough to load the feedback.
                    TGenericDrillChoice choice;
                    choice.libraryChoice = question->choices.findChoice(choiceNum);
                    if (choice.libraryChoice)
                        addChoiceFeedbackNotations(engine, choice, question, gathered);
                }
            }
        }
    }
    return gathered;
}

} // namespace

// Transposes the gathered notations in place, either as a stored question had them or by drawing
// from the drill's options, and keeps the result in appliedTranspose. Notations must be loaded
// before the call. A second run would start from music and a startNoteName that have already
// moved.
void TGenericDrillInfo::prepareTransposition()
{
    const QSharedPointer<TContentQuestion> &question = state.question;
    if (!drill || !question)
        return;
    const QString prefix = tr("Showing original key & clef: ");
    const bool preview = drill->previewMode;
    // Reasons are kept in preview mode only, and the first warning stands: a text already in
    // state.warning is not replaced.
    const auto warn = [this, preview, &prefix](const QString &reason) {
        if (preview && state.warning.isEmpty())
            state.warning = prefix + reason;
    };

    // Audio and video are not transposed, so neither is the notation that goes with them.
    if (question->usesAudio()) {
        warn(tr("Question uses audio or video extracts."));
        return;
    }

    Gathered gathered = gatherNotations(*this);
    if (gathered.notations.isEmpty())
        return;

    if (TGenericDrillAssessor *restore = restoreAssessor()) {
        // A stored question is shown again in the transposition it had.
        appliedTranspose = restore->appliedTranspose();
        if (appliedTranspose) {
            qCDebug(lcGenericTopic).noquote() << "Apply from assessor" << appliedTranspose->action;
            if (appliedTranspose->required) {
                const std::optional<Transpose::Error> failure = transposeAllNotations(gathered, *appliedTranspose);
                if (failure) {
                    qCDebug(lcGenericTopic).noquote() << "Apply from assessor failed" << failure->second;
                    warn(failure->second);
                }
            }
        }
    } else {
        // The first notation stands for all of them: its key decides between major and minor, and
        // its score information feeds paramsFromOptions.
        const Transpose::ScoreInfo context = Transpose::availableOptions(*gathered.notations.first());
        const bool minor = context.key.isMinor();
        QList<Transpose::SelectedOption> available;
        // Key options must match the mode of the music, so a minor key is not offered for a major
        // piece. Options of other types pass in both modes.
        for (const Transpose::SelectedOption &option : std::as_const(drill->transpositions)) {
            if (option.type != Transpose::Type::Key || option.key.isMinor() == minor)
                available.append(option);
        }
        // The two lists act as separate draw piles by mode, whatever their names say: minor music
        // draws from transpositionsUsed, major music from transpositionsPrepared. They belong to
        // the drill, so a round carries on from one question to the next.
        QList<Transpose::SelectedOption> &remaining = minor ? drill->transpositionsUsed : drill->transpositionsPrepared;
        const QList<Transpose::SelectedOption> &remainingOther =
            minor ? drill->transpositionsPrepared : drill->transpositionsUsed;
        qCDebug(lcGenericTopic).noquote() << "Options" << drill->transpositions.size() << "isMinor" << minor
                                          << "available" << available.size() << "remaining" << remaining.size()
                                          << "remOther" << remainingOther.size() << "previous"
                                          << (lastTranspose ? lastTranspose->toText() : QString());

        Transpose::Params params;
        bool succeeded = false;
        // There are at most as many draws as available options. With no option at all the loop is
        // skipped and the question stays in its original key.
        for (qsizetype attempt = 0; attempt < available.size() && !succeeded; ++attempt) {
            const bool lastAttempt = attempt == available.size() - 1;
            if (remaining.isEmpty()) {
                // A new round of the cards; the one just used does not come twice in a row.
                remaining = available;
                // With three cards a refill leaves two to draw from. With two or fewer nothing is
                // taken out, so the draw keeps its choice and the same card can come again.
                if (remaining.size() > 2 && lastTranspose)
                    remaining.removeOne(*lastTranspose);
            }
            // The card leaves the pile even if it then fails, so the rest of the round does not
            // offer it again.
            lastTranspose = remaining.takeAt(TRandom::randomInt(int(remaining.size())));
            params = Transpose::paramsFromOptions(context, *lastTranspose);
            if (!params.errors.isEmpty()) {
                // Reasons of earlier attempts are dropped because a later option may still work;
                // only the final failure explains why the original key is shown.
                if (lastAttempt)
                    warn(params.errors.first().second);
                continue;
            }
            succeeded = true;
            // An option that requires no change counts as a success without touching a notation.
            if (params.required) {
                // A failure has already restored the notations, so the next attempt starts from
                // the original music.
                if (const std::optional<Transpose::Error> failure = transposeAllNotations(gathered, params)) {
                    succeeded = false;
                    if (lastAttempt)
                        warn(failure->second);
                }
            }
        }
        if (succeeded) {
            appliedTranspose = params;
        } else {
            // Forgetting the last card as well means that the next refill holds nothing back.
            appliedTranspose.reset();
            lastTranspose.reset();
        }
    }

    // A starting-pitch prompt moves with the music.
    if (startNoteName != NoNoteName && appliedTranspose && appliedTranspose->required
        && appliedTranspose->interval.interval != TIntervalNameNS::intNone
        && appliedTranspose->interval.interval != TIntervalNameNS::intUnison) {
        // Only the note name is taken over: a prompt on C with an interval of a rising major third
        // becomes E.
        const TPitch moved =
            TPitch(TNoteName(startNoteName), StartNoteOctave).atInterval(appliedTranspose->interval);
        // If the interval leads to no pitch, the old prompt stays.
        if (!moved.isNone())
            startNoteName = moved.noteName;
    }
}
