// Marking the notation answers of library questions: updated and creative notation,
// highlights, chord symbols, note texts, beaming, bar lines, four-part writing,
// counterpoint, and the extended choices.

#include "application/settings/program_settings.h"
#include "content/counterpoint/drill/drill.h"
#include "content/counterpoint/feedback/counterpoint_rule_feedback_table_model.h"
#include "content/part_writing/part_writing_rule_feedback_table_model.h"
#include "content/library/content_question.h"
#include "content/library/content_question_data.h"
#include "content/part_writing/drill/part_writing_drill.h"
#include "content/topics/generic_drill_assessor.h"
#include "content/topics/generic_drill_info.h"
#include "content/topics/generic_drill_info_p.h"
#include "core/task_result.h"
#include "notation/measure/notation_measure.h"
#include "notation/model/notation_compare_context.h"
#include "notation/part/notation_part.h"
#include "sound/midi/midi_play_parts.h"
#include "topics/drill/drill_counterpoint_feedback.h"
#include "topics/drill/drill_feedback.h"
#include "topics/drill/drill_part_writing_feedback.h"
#include "topics/drill/drill_question.h"
#include "topics/drill/drill_user_answer.h"

#include <QtCore/QCoreApplication>

namespace {

using Q = TDrill::Question;
using U = TQuestionExtract;
using Group = TDrill::FeedbackSectionGroup;
using SectionPtr = QSharedPointer<TDrill::FeedbackSection>;
using NoteTextType = TNotationContentOptions::NoteTextType;
using GenericDrillInfo::addGroup;
using GenericDrillInfo::cloneOf;
using GenericDrillInfo::fail;
using GenericDrillInfo::IncorrectText;
using GenericDrillInfo::markModified;
using GenericDrillInfo::trAssessor;

using GenericDrillInfo::ResultPlayMode;

// Builds the MIDI file of a score from its play parts. With always set, the beat accents go in
// without looking at the score; otherwise they need a first part with at least one measure. The
// grouping text is handed on as it is, so it may be empty when always is true.
QSharedPointer<TSMF> accentedPlayback(const TNotationScore &score, const QString &grouping, bool always)
{
    const TMidiPlayParts parts = GenericDrillInfo::playPartsOf(score);
    auto smf = QSharedPointer<TSMF>::create();
    smf->setParts(parts);
    if (always || (score.parts.Count() > 0 && score.parts.Part(0)->MeasureCount() > 0)) {
        const TProgramSettings *settings = TProgramSettings::instance();
        // Without program settings the emphasis falls back to 0. The time signature comes from the
        // play parts just built, not from the score's measure.
        smf->addBeatAccents(1, settings ? settings->emphasisRhythm() : 0, parts.timeSig, grouping);
    }
    return smf;
}

// Reads the beat grouping of the first measure of the first part. The count checks come first
// because both index 0 lookups need an element; a score without parts or measures gives an empty
// text.
QString firstGrouping(const TNotationScore &score)
{
    if (score.parts.Count() == 0 || score.parts.Part(0)->MeasureCount() == 0)
        return {};
    return score.parts.Part(0)->Measure(0)->BeatGroupingGet();
}

// The playback of a result score: beat accents of its first measure when it has one.
QSharedPointer<TSMF> resultPlayback(const TNotationScore &score)
{
    return accentedPlayback(score, firstGrouping(score), false);
}

// A result score plays what is clicked (all, part, bar, measure or event), with piano when
// the question asks for it.
void resultScoreSetUp(TNotationScore &score, const TContentQuestion &question)
{
    score.MouseModeSet(TNotationMouseModeNS::SelectToPlay, false);
    score.playMode = ResultPlayMode;
    score.defaultInstruments = question.playPianoInstead;
}

// Decides whether anything has been put into the feedback that a student would see. It looks at
// the message, the two captions and the sections, not at the verdict or the counts.
bool isFeedbackEmpty(const TDrill::Feedback &feedback)
{
    if (!feedback.message.isEmpty() || !feedback.questionCaption.isEmpty() || !feedback.answerCaption.isEmpty())
        return false;
    // A group without sections counts as empty, so adding a bare group does not change the answer;
    // one section in any group does.
    for (const Group &group : feedback.sectionGroups) {
        if (!group.sections.isEmpty())
            return false;
    }
    return true;
}

// The verdict of a comparison that returns a text: empty right, "Incorrect." wrong, any
// other text an error recorded with the prefix.
bool verdictOf(const QString &text, const QString &errorPrefix, bool &correct, TTaskResult &result)
{
    // The return value says whether a verdict was reached, not whether the answer is right: a
    // wrong answer sets correct to false and still returns true. Callers stop only when this
    // returns false, and correct is left untouched in that case.
    if (text.isEmpty()) {
        correct = true;
        return true;
    }
    if (text == IncorrectText) {
        correct = false;
        return true;
    }
    return fail(result, errorPrefix + text, TErrorTypeNS::etInvalidUserAnswer);
}

} // namespace

// Translates the scoring mode and the question's flags into compare options and returns the
// comparison's text, which assessUpdated reads through verdictOf. The three counts are filled
// through the references.
QString TGenericDrillAssessor::compareUpdatedNotation(const TContentQuestion &question,
                                                      const QSharedPointer<TNotationScore> &correctScore,
                                                      const QSharedPointer<TNotationScore> &answerScore,
                                                      bool staticSelections, int &expected, int &incorrect,
                                                      int &correct) const
{
    TNotationCompareContext options;
    const TProgramSettings *settings = TProgramSettings::instance();
    // Content is scored per note when no program settings exist.
    options.scoreContentPerNote = settings ? settings->scoreContentPerNote() : true;
    // Only pitch-only scoring can widen the comparison beyond the editable notes, and only with
    // mScoringAllPitches set. In pitch-only mode that flag gives false here; in every other mode
    // the value is true whatever the flag says.
    options.editableOnly = mScoringMode == TNotationContentOptions::ScoringPitchOnly ? !mScoringAllPitches : true;
    options.enharmonic = question.allowEnharmonicNotes;
    options.markErrors = true;
    options.markColor = QColorConstants::Black;
    options.ignoreFirstNote = false;
    options.octavesAssess = question.allowDifferentOctaves;
    options.octavesSameStructure = mOctavesSameStructure;
    options.octavesUseIntervals = mOctavesUseIntervals;
    options.comparePitches = true;
    options.rhythmOnly = mScoringMode == TNotationContentOptions::ScoringRhythmOnly;
    // Static selections force the pitch comparison whatever the scoring mode, because the student
    // could not change the rhythm or the notes as a whole. The pitch-bars flag is worked out
    // separately, so both can be true together.
    const bool pitchMode = mScoringMode == TNotationContentOptions::ScoringPitchOnly || staticSelections;
    const bool pitchBarsMode = mScoringMode == TNotationContentOptions::ScoringPitchBars;
    return TGenericDrillInfo::compareNotation(pitchMode, pitchBarsMode, options, correctScore, answerScore, expected,
                                              incorrect, correct);
}

// Marks an edited or composed score. The notation comparison gives the first verdict, chord
// symbols can then turn it wrong, and the result is either one section for a right notation or two
// groups, correct and student's, for a wrong one.
bool TGenericDrillAssessor::assessUpdated(const TContentQuestion &question, const TDrill::UserAnswer &answer,
                                          TDrill::Feedback &feedback, const TNotationContentOptions &options,
                                          TTaskResult &result)
{
    if (!answer.notation)
        return fail(result, QStringLiteral("Invalid user answer notation update/creative"),
                    TErrorTypeNS::etInvalidUserAnswer);
    markModified(answer.notation);
    // Teacher-marked questions leave before the check for a correct score, so they work without
    // one. They get a playback of the student's own score and no comparison.
    if (question.assessType == TContentQuestion::AssessTeacher) {
        instructorAssessment(feedback);
        // The student's score keeps its own instruments once the playback is built.
        const bool ownInstruments = answer.notation->defaultInstruments;
        // The score is shared with the answer, so the piano setting is put in only for the time
        // the playback is built. Leaving it in would change the instruments of the student's score
        // afterwards.
        answer.notation->defaultInstruments = question.playPianoInstead;
        feedback.answerSMF = resultPlayback(*answer.notation);
        answer.notation->defaultInstruments = ownInstruments;
        return true;
    }
    if (!mNotationCompare || !notation())
        return fail(result, QStringLiteral("Invalid user answer notation update/creative"),
                    TErrorTypeNS::etInvalidUserAnswer);

    auto answerSection = SectionPtr::create();
    answerSection->notation = cloneOf(answer.notation);
    bool staticSelections = false;
    if (const TQuestionExtractPtr link = question.questionExtract(U::NotationUpdate)) {
        TNotationContentOptions update;
        // An empty text from fromString means the options were read. If they can't be read,
        // staticSelections stays false and the marking goes on.
        if (update.fromString(link->optionsText).isEmpty()) {
            int action = update.selectionsAction;
            // The link may defer to the question, in which case editModeDurations supplies the
            // action. Only the rhythm-static and notes-static actions make the selections static.
            if (action == TNotationContentOptions::SelectionsUseQuestion)
                action = question.editModeDurations;
            staticSelections = action == TNotationContentOptions::SelectionsRhythmStatic
                || action == TNotationContentOptions::SelectionsNotesStatic;
        }
    }
    // The answer is compared with mNotationCompare, while the score shown as correct further down
    // is a clone of notation(). Both are required above for that reason.
    const QString text = compareUpdatedNotation(question, mNotationCompare, answer.notation, staticSelections,
                                                feedback.complexExpected, feedback.complexIncorrect,
                                                feedback.complexCorrect);
    if (!verdictOf(text, QStringLiteral("notation update/creative compareNotation error: "), feedback.correct, result))
        return false;
    // From here on a null answerSection means the notation itself was right. The chord symbol step
    // and the layout of the result both depend on it.
    if (feedback.correct)
        answerSection.reset();

    auto correctSection = SectionPtr::create();
    correctSection->notation = cloneOf(notation());
    if (question.enterChordSymbolType != TContentQuestion::SymbolsNotEditable) {
        TChordSymbolCompare compare;
        compare.jazz = question.enterChordSymbolType == TContentQuestion::EnterChordJazz;
        compare.firstChordGiven = false;
        compare.notationCorrect = correctSection->notation;
        compare.notationAnswer = answer.notation;
        // Chord marks go on the student's copy when the notation was wrong. When it was right
        // there is no such copy, so they go on the correct score, with the answer rows shown there
        // as well.
        compare.notationFeedback = answerSection ? answerSection->notation : correctSection->notation;
        compare.showAnswerRows = !answerSection;
        compare.assessInversions = mChoproAssessInversions;
        if (!TGenericDrillInfo::compareChordSymbols(result, compare))
            return false;
        // Chord counts are added to the notation counts, not put in their place. With 8 of 8 notes
        // and 3 of 4 chords the totals are 11 of 12, and the next test makes the whole answer
        // wrong.
        feedback.complexExpected += compare.expected;
        feedback.complexIncorrect += compare.incorrect;
        feedback.complexCorrect += compare.correct;
        // This can only turn a right verdict into a wrong one; right chords never repair wrong
        // notation. The single-section layout still applies when only the chords were wrong.
        if (compare.correct != compare.expected)
            feedback.correct = false;
    }
    // The set-up has to come before the playback, since it decides whether the question's piano
    // setting is on the score the playback is built from.
    resultScoreSetUp(*correctSection->notation, question);
    const QSharedPointer<TSMF> playback = resultPlayback(*correctSection->notation);
    // This test has to run before any section is added, because a section would make the feedback
    // count as filled. With nothing else to show, the playback takes the main play slot; otherwise
    // it belongs to the notation.
    if (isFeedbackEmpty(feedback))
        correctSection->playSMF = playback;
    else
        correctSection->notationSMF = playback;

    // One section carries the whole result, and its text follows the final verdict, chords
    // included.
    if (!answerSection) {
        correctSection->feedbackText = feedbackTextByResult(feedback, options);
        feedback.addResultSection(correctSection);
        return true;
    }
    feedback.useSectionGroups = true;
    correctSection->feedbackText = options.feedbackCorrect;
    // While an answer is being checked both groups are of the Custom kind; otherwise they carry
    // the correct-answer and your-answer kinds. The correct score is added first in either case.
    addGroup(feedback, feedback.inCheckAnswer ? Group::Custom : Group::CorrectAnswer).sections.append(correctSection);
    answerSection->feedbackText = options.feedbackIncorrect;
    TNotationScore &shown = *answerSection->notation;
    // The student's copy takes its chord display from the assessor and the compare score, and its
    // selection scope from the correct score, so that both results are drawn by the same settings.
    // This is done before its playback is built.
    shown.jazzSymbolMap = mJazzChordSymbols;
    shown.chordLabelOptions = mNotationCompare->chordLabelOptions;
    shown.selectionScope = notation()->selectionScope;
    resultScoreSetUp(shown, question);
    answerSection->playSMF = resultPlayback(shown);
    addGroup(feedback, feedback.inCheckAnswer ? Group::Custom : Group::YourAnswer).sections.append(answerSection);
    return true;
}

// Compares highlighted notes or measures. The comparison works on a clone of the answer, which
// then becomes the result section, so the answer's own score is not the one handed over.
bool TGenericDrillAssessor::assessHighlight(const TContentQuestion &question, const TDrill::UserAnswer &answer,
                                            TDrill::Feedback &feedback, const TNotationContentOptions &options,
                                            TTaskResult &result)
{
    if (!answer.notation || !notation())
        return fail(result, QStringLiteral("Invalid user answer notation highlight"), TErrorTypeNS::etInvalidUserAnswer);
    markModified(answer.notation);
    auto section = SectionPtr::create();
    section->notation = cloneOf(answer.notation);
    Tapping::TapCounts counts;
    TGenericDrillInfo::CompareVerdict verdict;
    bool ok = false;
    if (question.enterHighlightType == TContentQuestion::HighlightNotes) {
        ok = TGenericDrillInfo::compareHighlightNotes(result, notation(), section->notation, counts, verdict,
                                                      feedback.complexExpected, feedback.complexIncorrect,
                                                      feedback.complexCorrect);
    } else {
        // Stored measure selections must be applied on both scores before they are compared, and
        // the clone's list may be cleared only after it was applied, or the student's selection
        // would be lost.
        section->notation->LibrarySelectedMeasuresApply();
        section->notation->librarySelectedMeasures.clear();
        notation()->LibrarySelectedMeasuresApply();
        ok = TGenericDrillInfo::compareHighlightMeasures(result, notation(), section->notation,
                                                         question.getHighlightSelectMode(), counts, verdict,
                                                         feedback.complexExpected, feedback.complexIncorrect,
                                                         feedback.complexCorrect);
    }
    if (!ok)
        return false;
    // The verdict comes from the comparison's agrees flag and not from the counts, which are kept
    // for display.
    feedback.correct = verdict.agrees;
    feedback.tappingCounts = counts.toTapCounts();
    section->notation->defaultInstruments = question.playPianoInstead;
    section->feedbackText = feedbackTextByResult(feedback, options);
    feedback.addResultSection(section);
    return true;
}

// Marks chord symbols alone. The correct score is cloned for display and takes the marks, so
// notation() stays the reference for the comparison.
bool TGenericDrillAssessor::assessChordSymbolAnswer(const TContentQuestion &question, const TDrill::UserAnswer &answer,
                                                    TDrill::Feedback &feedback, const TNotationContentOptions &options,
                                                    TTaskResult &result)
{
    if (!answer.notation || !notation())
        return fail(result, QStringLiteral("Invalid user answer notation chord symbols"),
                    TErrorTypeNS::etInvalidUserAnswer);
    markModified(answer.notation);
    if (question.assessType == TContentQuestion::AssessTeacher) {
        instructorAssessment(feedback);
        return true;
    }
    auto section = SectionPtr::create();
    section->notation = cloneOf(notation());
    TChordSymbolCompare compare;
    compare.jazz = question.enterChordSymbolType == TContentQuestion::EnterChordJazz;
    // A displayed first note means the first chord was given to the student. In assessUpdated this
    // flag is fixed to false.
    compare.firstChordGiven = question.displayFirstNote;
    compare.notationCorrect = notation();
    compare.notationAnswer = answer.notation;
    compare.notationFeedback = section->notation;
    compare.showAnswerRows = true;
    compare.assessInversions = mChoproAssessInversions;
    if (!TGenericDrillInfo::compareChordSymbols(result, compare))
        return false;
    // The counts are assigned here, since chords are the whole answer, whereas assessUpdated adds
    // them to its notation counts.
    feedback.complexExpected = compare.expected;
    feedback.complexIncorrect = compare.incorrect;
    feedback.complexCorrect = compare.correct;
    section->notation->defaultInstruments = question.playPianoInstead;
    // Right means every expected symbol was matched: 4 of 5 is wrong, and a score that expects
    // none gives 0 of 0 and is right.
    feedback.correct = compare.correct == compare.expected;
    section->feedbackText = feedbackTextByResult(feedback, options);
    feedback.addResultSection(section);
    return true;
}

bool TGenericDrillAssessor::assessNotationText(const TContentQuestion &question, const TDrill::UserAnswer &answer,
                                               TDrill::Feedback &feedback, const TNotationContentOptions &options,
                                               TTaskResult &result)
{
    if (!answer.notation)
        return fail(result, QStringLiteral("Invalid user answer notation text"), TErrorTypeNS::etInvalidUserAnswer);
    // Free text goes to the instructor whatever the question's assess type says. It leaves before
    // the check for a correct score because nothing is compared.
    if (mNoteTextType == NoteTextType::Edit) {
        markModified(answer.notation);
        instructorAssessment(feedback);
        return true;
    }
    const bool combos = mNoteTextType == NoteTextType::Combo;
    // A text type that is not combo, radio or check box returns success with the feedback
    // untouched and without marking the answer as modified.
    if (!combos && mNoteTextType != NoteTextType::Radio && mNoteTextType != NoteTextType::CheckBox)
        return true;
    if (!notation())
        return fail(result, QStringLiteral("Invalid user answer notation text"), TErrorTypeNS::etInvalidUserAnswer);
    markModified(answer.notation);
    auto section = SectionPtr::create();
    section->notation = cloneOf(notation());
    resultScoreSetUp(*section->notation, question);
    // Combos and buttons have separate comparisons, and only the combo one takes the setting for
    // optional texts. Both write into the cloned section score and fill the same three counts.
    const QString text = combos
        ? TGenericDrillInfo::compareNotationCombos(notation(), answer.notation, section->notation, mNoteTextAbove,
                                                   mNoteTextOptional, feedback.complexExpected,
                                                   feedback.complexIncorrect, feedback.complexCorrect)
        : TGenericDrillInfo::compareNotationButtons(notation(), answer.notation, section->notation, mNoteTextAbove,
                                                    feedback.complexExpected, feedback.complexIncorrect,
                                                    feedback.complexCorrect);
    feedback.correct = text.isEmpty();
    section->feedbackText = feedbackTextByResult(feedback, options);
    feedback.addResultSection(section);
    return true;
}

// Compares one answer with several accepted beamings and shows the closest one first. The position
// in mBeamingCorrect is the key that ties together the part clones, the labels, answer.choice and
// the answer clones.
bool TGenericDrillAssessor::assessBeaming(TDrill::UserAnswer &answer, TDrill::Feedback &feedback,
                                          const TNotationContentOptions &options, TTaskResult &result)
{
    markModified(answer.notation);
    // Every accepted beaming must be there before anything is indexed by it.
    if (mBeamingCorrect.isEmpty() || mBeamingCorrect.contains(nullptr) || !notation())
        return fail(result, QStringLiteral("assessAnswer: No correct beaming to compare with."),
                    TErrorTypeNS::etGeneralError);
    TNotationPartList correctParts;
    QList<QPair<QString, QString>> labels;
    // Parts and labels are appended in the same step, so entry i of each belongs to accepted score
    // i. A score without parts ends the marking, since skipping it would shift all later entries.
    for (const QSharedPointer<TNotationScore> &score : std::as_const(mBeamingCorrect)) {
        if (score->parts.Count() == 0)
            return fail(result, QStringLiteral("assessAnswer: No correct beaming to compare with."),
                        TErrorTypeNS::etGeneralError);
        correctParts.Append(score->parts.Part(0)->Clone(true, true, true));
        labels.append({score->defaultBeamGrouping, score->defaultBeatGrouping});
    }
    TNotationPartList clones;
    // The choice is reset first so that an old value can't pass for a result. If the comparison
    // picks nothing, -1 remains and the range check below ends the marking.
    answer.choice = -1;
    const QString text =
        TGenericDrillInfo::compareBeaming(notation(), answer.notation, clones, labels, correctParts, answer,
                                          feedback.complexExpected, feedback.complexIncorrect, feedback.complexCorrect);
    if (!text.isEmpty() && text != IncorrectText)
        return fail(result, text, TErrorTypeNS::etInvalidUserAnswer);
    const int closest = answer.choice;
    // The index is checked before it is used on the list: with three accepted beamings only 0, 1
    // and 2 get through.
    if (closest < 0 || closest >= mBeamingCorrect.size())
        return fail(result, QStringLiteral("assessAnswer: No correct beaming to compare with."),
                    TErrorTypeNS::etGeneralError);
    feedback.correct = text.isEmpty();
    feedback.useSectionGroups = true;
    const QSharedPointer<TNotationScore> &accepted = mBeamingCorrect.at(closest);
    accepted->Relayout();
    Group &right = addGroup(feedback, Group::CorrectAnswer);
    auto shown = SectionPtr::create();
    // The accepted scores are put into the sections as they are, not cloned, so the layout done
    // here acts on the assessor's own scores.
    shown->notation = accepted;
    if (feedback.correct)
        shown->feedbackText = options.feedbackCorrect;
    right.sections.append(shown);
    // The other accepted beamings follow in their list order. With three of them and closest 1,
    // the group shows 1, 0, 2.
    for (qsizetype i = 0; i < mBeamingCorrect.size(); ++i) {
        if (i == closest)
            continue;
        auto other = SectionPtr::create();
        other->notation = mBeamingCorrect.at(i);
        other->notation->Relayout();
        right.sections.append(other);
    }
    // The student's beaming is shown only when wrong. It is the clone at the same index as the
    // closest accepted score, and the count check covers a comparison that returned fewer clones.
    if (!feedback.correct && closest < clones.Count()) {
        auto section = SectionPtr::create();
        section->feedbackText = options.feedbackIncorrect;
        section->notation = QSharedPointer<TNotationScore>::create();
        section->notation->Assign(*accepted, true, false, false);
        // The list of clones ends with this method, so the section's score is given its own copy
        // of the part.
        section->notation->parts.Append(clones.Part(closest)->Clone(true, true, true));
        section->notation->Relayout();
        addGroup(feedback, Group::YourAnswer).sections.append(section);
    }

    // The drum instrument is set on a local copy, so the accepted score that is on display keeps
    // its own instrument.
    TNotationScore played;
    played.Assign(*accepted, true, false, true);
    if (played.parts.Count() > 0)
        played.parts.Part(0)->playInstrument = mBeamingDrum;
    // Accents are forced here, unlike in resultPlayback, because beaming is heard against the
    // beat.
    const QSharedPointer<TSMF> playback = accentedPlayback(played, firstGrouping(played), true);
    // Any audio, MIDI address or MIDI file the question already has keeps its place, and the
    // beaming playback then moves to the notation's slot.
    if (!feedback.questionPlayAudioUrl.isEmpty() || !feedback.questionPlayMidiUrl.isEmpty() || feedback.questionSMF)
        feedback.questionNotationSMF = playback;
    else
        feedback.questionSMF = playback;
    return true;
}

bool TGenericDrillAssessor::assessBarLines(TDrill::UserAnswer &answer, TDrill::Feedback &feedback,
                                           const TNotationContentOptions &options, TTaskResult &result)
{
    if (!answer.notation || !notation())
        return fail(result, QStringLiteral("Invalid user answer notation bar lines"), TErrorTypeNS::etInvalidUserAnswer);
    markModified(answer.notation);
    auto section = SectionPtr::create();
    // The result score starts empty and is handed to the comparison along with the correct and the
    // answered score.
    section->notation = QSharedPointer<TNotationScore>::create();
    const QString text =
        TGenericDrillInfo::compareBarLines(notation(), answer.notation, section->notation, feedback.complexExpected,
                                           feedback.complexIncorrect, feedback.complexCorrect);
    feedback.correct = text.isEmpty();
    if (!feedback.correct)
        section->notation->wrongAnswer = true;
    // What plays is the correct score with forced accents, whether or not the student's bar lines
    // were right.
    section->notationSMF = accentedPlayback(*notation(), firstGrouping(*notation()), true);
    section->feedbackText = feedbackTextByResult(feedback, options);
    feedback.addResultSection(section);
    return true;
}

bool TGenericDrillAssessor::assessFourPart(const TContentQuestion &question, const TDrill::UserAnswer &answer,
                                           TDrill::Feedback &feedback, int mode, TTaskResult &result)
{
    if (!answer.notation)
        return fail(result, QStringLiteral("Invalid user answer notation four-part"), TErrorTypeNS::etInvalidUserAnswer);
    markModified(answer.notation);
    // Mode 1 is marked by the rules even for a teacher question; any other mode hands such a
    // question to the instructor.
    if (mode != 1 && question.assessType == TContentQuestion::AssessTeacher) {
        instructorAssessment(feedback);
        return true;
    }
    auto section = SectionPtr::create();
    section->notation = QSharedPointer<TNotationScore>::create();
    // The rule set lives only for this call. The comparison leaves its findings in it, so they
    // have to be copied into the feedback before the method returns.
    TPartWriting::Drill rules;
    rules.setRulesJson(mParwriRuleset);
    const QString text = TGenericDrillInfo::comparePartWriting(
        mode, rules, mNotationCompare, answer.notation, section->notation, mFiguredKeyEnter,
        mFiguredChordsEdit || mFiguredModsEnter, feedback.complexExpected, feedback.complexIncorrect,
        feedback.complexCorrect);
    // A comparison error leaves before the section is added, so no half-marked score reaches the
    // feedback.
    if (!verdictOf(text, QStringLiteral("notation comparePartWriting error: "), feedback.correct, result))
        return false;
    feedback.addResultSection(section);
    if (rules.feedbackModel()) {
        // The score setting goes in before the summary is taken from the rules on the next line.
        rules.showDrillScore = mShowDrillScore;
        feedback.partWriting = QSharedPointer<TDrill::PartWritingFeedback>::create(rules.feedbackSummary());
        feedback.partWriting->items = rules.feedbackModel()->items();
    }
    return true;
}

bool TGenericDrillAssessor::assessCounterpointAnswer(const TContentQuestion &question, const TDrill::UserAnswer &answer,
                                                     TDrill::Feedback &feedback, int mode, TTaskResult &result)
{
    if (!answer.notation)
        return fail(result, QStringLiteral("Invalid user answer notation counterpoint"),
                    TErrorTypeNS::etInvalidUserAnswer);
    markModified(answer.notation);
    if (mode != 1 && question.assessType == TContentQuestion::AssessTeacher) {
        instructorAssessment(feedback);
        return true;
    }
    auto section = SectionPtr::create();
    // The rules are run on a clone of the answer, and that same clone is shown as the result.
    section->notation = cloneOf(answer.notation);
    TCounterpoint::Drill rules;
    rules.setRulesJson(mCounterpointRuleset);
    rules.setSpecies(mCounterpointSpecies);
    // The comparison takes a shared question pointer and only a reference is at hand, so the
    // question is looked up again by its number.
    const TContentQuestionPtr shared = TContentQuestionData::instance()->findQuestion(question.questionNum);
    const QString text =
        TGenericDrillInfo::compareCounterpoint(shared, rules, section->notation, feedback.complexExpected,
                                               feedback.complexIncorrect, feedback.complexCorrect);
    if (!verdictOf(text, QStringLiteral("notation compareCounterpoint error: "), feedback.correct, result))
        return false;
    feedback.addResultSection(section);
    const TCounterpoint::FeedbackFlags flags = rules.feedbackFlags();
    // The detailed feedback needs both a rule model and a maximum that isn't negative. A maximum
    // of 0 still gets the table; -1 gets none.
    if (rules.feedbackModel() && flags.maxMarks >= 0) {
        rules.showDrillScore = mShowDrillScore;
        auto counterpoint = QSharedPointer<TDrill::CounterpointFeedback>::create();
        counterpoint->showDetail = flags.showDetail;
        counterpoint->showPosition = flags.showPosition;
        counterpoint->showScore = flags.showScore;
        counterpoint->showType = flags.showType;
        counterpoint->score = flags.awardedMarks;
        counterpoint->maximum = flags.maxMarks;
        counterpoint->percentage = flags.percent;
        counterpoint->spellingErrors = flags.spellingErrors;
        counterpoint->voiceLeadingErrors = flags.voiceLeadingErrors;
        counterpoint->tipHeading = flags.text1;
        counterpoint->tipHeadingColor = flags.color1;
        counterpoint->tipMessage = flags.text2;
        counterpoint->tipMessageColor = flags.color2;
        for (const TCounterpoint::RuleFeedbackItem &item : rules.feedbackModel()->items()) {
            // Bars count from 1 here: an item with bar 3 goes to the list by bar, while 0 or a
            // negative number goes to the general items. Both lists keep the order of the model.
            if (item.barNumber > 0)
                counterpoint->items.append(item);
            else
                counterpoint->generalItems.append(item);
        }
        feedback.counterpoint = counterpoint;
    }
    return true;
}

// Marks all parts of an extended question in one comparison, then builds one group for each
// returned item with the right answer, the student's answer if it was wrong, and sections for
// playing the choices.
bool TGenericDrillAssessor::assessExtended(const TContentQuestion &question, const TDrill::UserAnswer &answer,
                                           TDrill::Feedback &feedback, TTaskResult &result)
{
    const TContentQuestionPtr shared = TContentQuestionData::instance()->findQuestion(question.questionNum);
    QList<TExtendedAnswerItem> items;
    if (!TGenericDrillInfo::compareExtendedChoices(result, shared, answer, mExtended, items, feedback.complexExpected,
                                                   feedback.complexCorrect))
        return false;
    feedback.correct = feedback.complexExpected == feedback.complexCorrect;
    // The comparison returns only the expected and correct counts, so the incorrect one is their
    // difference. With 6 expected and 4 correct, 2 are incorrect and the answer is wrong.
    feedback.complexIncorrect = feedback.complexExpected - feedback.complexCorrect;
    feedback.useSectionGroups = true;
    // Returns false only when filling the section failed, which ends the marking. A choice with
    // nothing to show is left out and still returns true.
    const auto addChoice = [&](Group &group, const TQuestionChoicePtr &library, const QString &caption,
                               bool dedupe) {
        TGenericDrillChoice choice;
        choice.libraryChoice = library;
        auto section = SectionPtr::create();
        bool content = false;
        if (!fillChoiceSection(question, choice, *section, caption, result, &content))
            return false;
        // A repeated playback is looked for before the section is appended, so that the section
        // isn't compared with itself.
        if (dedupe)
            dropRepeatedPlay(feedback, *section);
        if (content)
            group.sections.append(section);
        return true;
    };
    for (const TExtendedAnswerItem &item : std::as_const(items)) {
        // A group of its own heading shows the icon of its outcome.
        Group &group = addGroup(feedback, Group::Custom, item.questionText);
        group.iconText = Group::iconName(item.allRight ? Group::CorrectAnswer : Group::IncorrectAnswer);
        auto correctSection = SectionPtr::create();
        correctSection->caption = trAssessor("Correct answer: %1").arg(item.correctText);
        group.sections.append(correctSection);
        if (!item.allRight) {
            auto answerSection = SectionPtr::create();
            answerSection->caption = trAssessor("Your answer: %1").arg(item.answerText);
            group.sections.append(answerSection);
        }
        // The group just added is the last one, and the loops below reach it through its index in
        // the feedback.
        const int groupIndex = int(feedback.sectionGroups.size()) - 1;
        for (const TExtendedAnswerItem::Answer &slot : item.answers) {
            // A slot can accept several choices, and each one gets its own play section. Null
            // entries are passed over.
            for (const TQuestionChoicePtr &accepted : slot.accepted) {
                if (accepted && !addChoice(feedback.sectionGroups[groupIndex], accepted, trAssessor("Play correct"), true))
                    return false;
            }
            // The student's wrong choice is added without the check for repeats, so its playback
            // stays even when the same sound is already offered elsewhere.
            if (slot.wrong && !addChoice(feedback.sectionGroups[groupIndex], slot.wrong, trAssessor("Play answer"), false))
                return false;
        }
    }
    return true;
}
