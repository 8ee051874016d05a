// What a library question needs beyond its extracts: choices, the extended-choice grid and
// the notation the student edits.

#include "content/files/content_extract.h"
#include "content/files/content_file.h"
#include "content/files/content_file_store.h"
#include "content/counterpoint/drill/drill.h"
#include "content/library/content_question.h"
#include "content/part_writing/drill/part_writing_drill.h"
#include "content/library/extended_choices.h"
#include "content/music/duration.h"
#include "content/topics/generic_drill_assessor.h"
#include "content/topics/generic_drill_choice.h"
#include "content/topics/generic_drill_info.h"
#include "content/topics/generic_drill_info_p.h"
#include "content/topics/generic_topic.h"
#include "content/topics/library_drill_records.h"
#include "core/random/random.h"
#include "core/task_result.h"
#include "core/text/html_helpers.h"
#include "notation/model/notation_score.h"
#include "notation/part/notation_part.h"
#include "topics/drill/drill_choice.h"
#include "topics/drill/drill_choice_sets.h"
#include "topics/drill/drill_choices.h"
#include "topics/drill/drill_question.h"
#include "widget/progress/long_running_task.h"

#include <QtCore/QScopeGuard>
#include <QtGui/QImage>

#include <cmath>

namespace {

using Q = TDrill::Question;
using U = TQuestionExtract;
using FKA = TFiguredChordsSelectionTypeNS::FiguredKeyAction;
using FST = TFiguredChordsSelectionTypeNS::TFiguredChordsSelectionType;

using enum GenericDrillInfo::ChoiceExtract;
using GenericDrillInfo::EntryModeFigured;

// Margins and the least space above or below a one-line staff of an answer notation.
constexpr int AnswerSystemMargin = 10;
constexpr int SingleLineStaffSpace = 20;
// Edit option: a chord is entered one note at a time.
constexpr int EditChordSingleNote = 128;
// Mouse modes of notation entry.
constexpr int MouseEditNotes = TNotationMouseModeNS::EditingNotes;
constexpr int MouseEditChords = TNotationMouseModeNS::EditingChords;
constexpr int MouseEditBarLines = TNotationMouseModeNS::EditingBarLines;
constexpr int MouseEditKeySig = TNotationMouseModeNS::EditingKeySig;
constexpr int MouseEditBeaming = TNotationMouseModeNS::EditingBeamingHard;

// Gives the name for an error message. An extract without a content file yields an empty string,
// so the message still appears, only without a name. The extract itself must not be null, as it is
// dereferenced here.
QString choiceExtractFileName(const QSharedPointer<TContentExtract> &extract)
{
    const QSharedPointer<TContentFile> file = extract->contentFile();
    return file ? file->fileName : QString();
}

// The number of checks allowed, scaled by the user's allowance and rounded up.
int scaledChecks(int checks, float allowance)
{
    // Three checks with an allowance of 1.5 make 4.5, which rounds up to 5. Zero and negative
    // values pass through unscaled.
    return checks > 0 ? int(std::ceil(double(checks) * double(allowance))) : checks;
}

// Adds the values that the list lacks, in ascending order, and leaves existing entries where they
// are. {5, 1} with the set {1, 4, 2} becomes {5, 1, 2, 4}.
void appendMissing(QList<int> &list, const QSet<int> &values)
{
    // A QSet has no defined iteration order, so the values are sorted first to give the same
    // result on every run.
    QList<int> sorted(values.cbegin(), values.cend());
    std::sort(sorted.begin(), sorted.end());
    for (int value : std::as_const(sorted)) {
        if (!list.contains(value))
            list.append(value);
    }
}

} // namespace

// Returns an empty string on success and a message otherwise. The media is loaded only while the
// choices list is empty; a later call keeps the loaded choices and works out just their order and
// the correct position again.
QString TGenericDrillInfo::buildChoices()
{
    const QSharedPointer<TContentQuestion> &question = state.question;
    state.hasTempo = question->choiceExtractType == ChoiceNotation
        && question->choiceNotationOption != TContentQuestion::ChoiceNotationShowOnly;
    // Stays at -1 on every error return and is set only by the scan at the end.
    state.correctChoicePosition = -1;
    const int n = int(question->choices.size());
    if (n < 2)
        return tr("Less than 2 choices available.");
    TGenericDrillAssessor *restore = restoreAssessor();
    // The loading loop reads the restored list at each position up to n, so both lists must have
    // the same length.
    if (restore && restore->drillChoices().size() != n)
        return QStringLiteral("buildChoices: drillChoice count %1 != choices count %2.")
            .arg(restore->drillChoices().size())
            .arg(n);

    if (choices.isEmpty()) {
        TLongRunningTask task(nullptr, tr("Fetching media"), true, 100);
        QMetaObject::Connection progress;
        if (TContentFileStore *store = TContentFileStore::global())
            progress = QObject::connect(store, &TContentFileStore::transferProgress, &task,
                                        &TLongRunningTask::setProgressPercent);
        // Drops the progress connection on every way out of this block, including the error
        // returns in the loop. It is declared after the task, so it runs before the task is
        // destroyed. Without a store the connection is empty and disconnecting it does nothing.
        const auto disconnect = qScopeGuard([&progress] { QObject::disconnect(progress); });
        for (int i = 0; i < n; ++i) {
            QSharedPointer<TGenericDrillChoice> choice;
            if (restore) {
                // A restored choice can stand at a different position than in the question. If the
                // entry at position 0 has questionChoiceIndex 2, it is tied to the question's
                // choice at index 2.
                choice = restore->drillChoices().at(i);
                const int index = choice ? choice->questionChoiceIndex : -1;
                // A null entry gets index -1 above and is refused here, as is an index outside the
                // question's list, before at() is called with it.
                if (!choice || index < 0 || index >= n)
                    return QStringLiteral("buildChoices: no output for choice %1.").arg(i + 1);
                choice->libraryChoice = question->choices.at(index);
            } else {
                choice = QSharedPointer<TGenericDrillChoice>::create();
                choice->questionChoiceIndex = i;
                choice->libraryChoice = question->choices.at(i);
            }
            choices.append(choice);
            const TQuestionChoicePtr &library = choice->libraryChoice;
            choice->drillLabel = TDuration::expandTags(library->choiceText.text(), state.rhythmTerminologyUS);
            ensureHtmlLineBreaks(choice->drillLabel);

            switch (question->choiceExtractType) {
            case ChoiceAudio:
            case ChoiceMidi:
                // A restored choice may already hold its extract, and then it is kept. If none is
                // found the loop goes on: the check at the end of the loop body decides whether
                // the choice still has something to show.
                if (!choice->playExtract)
                    choice->playExtract = library->extract(
                        question->choiceExtractType == ChoiceAudio ? U::ChoiceDrillAudio : U::ChoiceDrillMidi);
                break;
            case ChoiceImage: {
                if (!choice->imageExtract)
                    choice->imageExtract = library->extract(U::ChoiceDrillImage);
                // Unlike a missing audio or MIDI extract, a missing image ends the build at once,
                // even if the choice has a label.
                if (!choice->imageExtract)
                    return tr("Unable to get extract for image in choice %1.").arg(i + 1);
                const TQuestionExtractPtr link = library->questionExtract(U::ChoiceDrillImage);
                // The properties on the link between choice and extract win over those of the
                // extract itself, unless there is no link or the link asks for the defaults.
                choice->imageProperties = !link || link->imageProperties.useDefaults
                    ? choice->imageExtract->imageProperties
                    : link->imageProperties;
                TTaskResult result;
                choice->imageData = choice->imageExtract->loadBlob(result);
                if (!result.isOk())
                    return result.fullMessage();
                // Decoded only to prove that the bytes are a readable image. The decoded copy is
                // thrown away and the choice keeps the raw data.
                QImage image;
                if (!image.loadFromData(choice->imageData))
                    return tr("Unrecognised image in %1.").arg(choiceExtractFileName(choice->imageExtract));
                break;
            }
            case ChoiceNotation: {
                // The old score is released first, so a restored choice is loaded into a new one
                // instead of on top of what it held.
                choice->drillNotation.reset();
                ensureNotation(choice->drillNotation);
                const QString error = loadChoiceNotation(*choice->drillNotation, U::ChoiceDrillNotation, *choice, question);
                if (!error.isEmpty())
                    return error;
                break;
            }
            // With any other extract type the choice consists of its label alone.
            default:
                break;
            }
            // Done after the switch so that extracts kept from a restored choice get their numbers
            // recorded as well as those just fetched.
            if (choice->playExtract)
                choice->playExtractNum = choice->playExtract->extractNum;
            if (choice->imageExtract)
                choice->imageExtractNum = choice->imageExtract->extractNum;
            // A choice needs at least one of label, notation, playable extract or image data. A
            // choice with none of them would be blank, so the build stops.
            if (choice->drillLabel.isEmpty() && !choice->drillNotation && !choice->playExtract
                && choice->imageData.isEmpty())
                return QStringLiteral("buildChoices: no output for choice %1.").arg(i + 1);
        }
    }

    // Maps the position on display to an index in choices. With the order {2, 0, 1} the student
    // sees choices.at(2) first, and if choices.at(0) is the correct one, correctChoicePosition
    // becomes 1.
    state.choiceOrder.clear();
    for (int i = 0; i < choices.size(); ++i)
        state.choiceOrder.append(i);
    // Restored choices keep the order of the restored list; shuffling them again would change the
    // positions the student saw.
    if (!restore && question->choicePositionRandom)
        state.choiceOrder = TRandom::randomSequence(state.choiceOrder, 0);

    // Walks the choices in display order and stops at the first one marked correct, so any further
    // correct choices do not affect the position.
    for (int position = 0; position < state.choiceOrder.size(); ++position) {
        const QSharedPointer<TGenericDrillChoice> &choice = choices.at(state.choiceOrder.at(position));
        if (choice->libraryChoice && choice->libraryChoice->isCorrectAnswer) {
            state.correctChoicePosition = position;
            return {};
        }
    }
    return tr("No choice is marked as correct, or the correct answer's extract cannot be loaded.");
}

// Works in two stages. The first gets a record of choice numbers for each cell of the grid, either
// restored or newly made; the second turns that record into the sets on display. Both kinds of
// record go through the second stage, so a restored grid keeps its recorded order.
QString TGenericDrillInfo::buildExtendedChoices()
{
    const QSharedPointer<TContentQuestion> &question = state.question;
    state.hasTempo = false;
    TGenericDrillAssessor *restore = restoreAssessor();
    if (restore && restore->extended()) {
        extendedQuestions = *restore->extended();
    } else {
        LibraryDrill::AssessorExtendedQuestions record;
        const TExtendedChoices grid(question);
        // Counts on across the rows and is not reset for a new row. Two rows of three columns get
        // 0 to 2 and 3 to 5, and the answer count is then 6.
        int answerIndex = 0;
        for (const TExtendedChoices::RowPtr &row : grid.rows) {
            LibraryDrill::AssessorExtendedQuestion extended;
            extended.text = row->text;
            extended.delimiter = row->extendedDelimiter;
            for (const TExtendedChoices::ColumnPtr &column : row->columns) {
                LibraryDrill::AssessorExtendedAnswer answer;
                answer.answerIndex = answerIndex++;
                answer.score = column->score;
                for (const TQuestionChoicePtr &choice : std::as_const(column->choices)) {
                    answer.choiceNums.append(choice->choiceNum);
                    // Correct answers are kept as choice numbers, not positions, so the shuffle
                    // below does not disturb them. One cell may have several, or none.
                    if (choice->isCorrectAnswer)
                        answer.correctNums.append(choice->choiceNum);
                }
                // Shuffles only the choices within one cell; rows and columns stay in the order of
                // the grid.
                if (question->choicePositionRandom)
                    answer.choiceNums = TRandom::randomSequence(answer.choiceNums, 0);
                extended.answers.append(answer);
            }
            record.questions.append(extended);
        }
        record.answerCount = answerIndex;
        extendedQuestions = record;
    }

    auto sets = QSharedPointer<TDrill::ChoiceSets>::create();
    sets->labelOption = Q::ShowLabelLeft;
    sets->answerCount = extendedQuestions->answerCount;
    // The record holds only choice numbers, so the texts are looked up in the question by number.
    const QHash<int, TQuestionChoicePtr> byNumber = question->choices.choicesByNumber();
    for (const LibraryDrill::AssessorExtendedQuestion &extended : std::as_const(extendedQuestions->questions)) {
        TDrill::ChoiceSetRow row;
        row.rowLabel = extended.text;
        for (const LibraryDrill::AssessorExtendedAnswer &answer : extended.answers) {
            TDrill::Choices cell;
            cell.labelOption = Q::ShowLabelLeft;
            cell.fill = TDrill::Choices::AcrossThenDown;
            cell.fixed = 0;
            cell.wordWrap = false;
            cell.answerIndex = answer.answerIndex;
            for (int choiceNum : answer.choiceNums) {
                const TQuestionChoicePtr choice = byNumber.value(choiceNum);
                // value() gives a null pointer for an unknown number, which can happen when a
                // restored record names a choice that the question does not have.
                if (!choice)
                    return QStringLiteral("buildExtendedChoices: cannot find choice %1.").arg(choiceNum);
                cell.list.append(TDrill::Choice(htmlParagraphText(choice->choiceText.text())));
            }
            row.choices.append(cell);
        }
        sets->rows.append(row);
    }
    // Assigned only once every cell has been filled, so an error return above leaves the earlier
    // choiceSets in place.
    choiceSets = sets;
    return {};
}

// Validates the notations and then prepares updateNotation for the question type. A validation
// message does not stop the preparation: it is returned at the end, unless an early return in the
// switch gives its own message instead.
QString TGenericDrillInfo::buildNotation()
{
    const QSharedPointer<TContentQuestion> &question = state.question;
    QString result = validateQuestionNotation(true);
    // The comparison is checked only if the first validation passed, so its message cannot replace
    // an earlier one.
    if (result.isEmpty() && question->assessType == TContentQuestion::AssessCompareNotation)
        result = validateCompareNotation(true);
    if (!updateNotation)
        return result;
    TNotationScore &update = *updateNotation;
    EntryOptions &entry = state.entryOptions;

    update.systemMarginTop = AnswerSystemMargin;
    update.systemMarginBottom = AnswerSystemMargin;
    // With no parts, the index of the last part would be -1. The first part decides the space
    // above the system and the last part the space below; a single one-line part gets both.
    if (update.PartCount() > 0) {
        if (update.parts.Part(0)->staffLines < 2)
            update.minimumAboveDefault = SingleLineStaffSpace;
        if (update.parts.Part(update.PartCount() - 1)->staffLines < 2)
            update.minimumBelowDefault = SingleLineStaffSpace;
    }
    update.defaultInstruments = question->playPianoInstead;
    update.jazzSymbolMap = state.jazzChordSymbols;
    if (drill) {
        update.chordLabelOptions = drill->options.chordSymbolOptions();
        // The value in use is set back from the drill's setting on every build, so a change made
        // to it in between does not carry over.
        drill->assessInversions = drill->assessInversionsSetting;
    }
    update.ChordKeysUpdate(false);

    const int type = question->questionType;
    switch (type) {
    case Q::UpdateNotation:
    case Q::Creative:
    case Q::FourPartWriting:
    case Q::Counterpoint: {
        // v1 and v2 tell whether any part has events in voice 0 or voice 1. x tells whether at
        // least one part with events in voice 0 lets its stems go either way.
        bool v1 = false;
        bool v2 = false;
        bool x = false;
        for (int p = 0; p < update.PartCount(); ++p) {
            const TNotationPart *part = update.parts.Part(p);
            if (part->HasEvents(0)) {
                v1 = true;
                if (part->VoiceOptions(0).stemDir == TNotationStemDirectionNS::StemEither)
                    x = true;
            }
            if (part->HasEvents(1))
                v2 = true;
        }
        TNotePaletteFlags palette = entry.palette;
        update.promptFollowsDurations = state.selectionsAction == TNotationContentOptions::SelectionsRhythmStatic
            || state.selectionsAction == TNotationContentOptions::SelectionsNotesStatic;
        // Comes before the voice flags are set, so nothing cleared here can take them away again.
        if (update.promptFollowsDurations)
            palette.clearEntry(v2);
        // The first voice is offered only when it has events and its stems are fixed in every part
        // that uses it. One part with free stems is enough to leave it out.
        if (v1 && !x)
            palette.set(TNotePaletteFlags::Voice1, true);
        if (v2)
            palette.set(TNotePaletteFlags::Voice2, true);
        // Free stems in any part win. Otherwise events in voice 0 give StemUp, and StemDown
        // remains for music in voice 1 alone and for a score with no events in either voice.
        voiceMode = x ? TNotationStemDirectionNS::StemEither
                      : v1 ? TNotationStemDirectionNS::StemUp : TNotationStemDirectionNS::StemDown;

        if (question->editModePitches == TNotationContentOptions::PitchesSingle) {
            // With static notes, single pitches are entered in chord mode limited to one note at a
            // time; otherwise plain note mode is used.
            if (state.selectionsAction == TNotationContentOptions::SelectionsNotesStatic) {
                update.MouseModeSet(MouseEditChords, false);
                update.editOptions |= EditChordSingleNote;
            } else {
                update.MouseModeSet(MouseEditNotes, false);
            }
        } else {
            update.MouseModeSet(MouseEditChords, false);
            // Clears the single-note limit in case an earlier build left it set on this score.
            update.editOptions &= ~EditChordSingleNote;
        }

        if (type == Q::Creative) {
            if (!entry.creative)
                return QStringLiteral("buildNotation: creative options missing.");
            entry.creative->includeV7TimeSigs = true;
            // Text is taken out of the palette when it may go neither above nor below. This must
            // happen before the two entry flags below are worked out from the palette.
            if (!entry.creative->textAboveAllowed && !entry.creative->textBelowAllowed)
                palette.set(TNotePaletteFlags::Text, false);
            update.textEntryAbove = palette.test(TNotePaletteFlags::Text) && entry.creative->textAboveAllowed;
            update.textEntryBelow = palette.test(TNotePaletteFlags::Text) && entry.creative->textBelowAllowed;
            creativeEditModes = TNotationScore::EntryModeNames(true);
            const QList<int> selected = entry.creative->selectedEntryModes;
            // Runs from the end so that removing an entry does not shift those still to be
            // visited.
            for (qsizetype i = creativeEditModes.size() - 1; i >= 0; --i) {
                const int mode = creativeEditModes.at(i).value;
                // The mouse mode chosen above stays on offer even if the question does not list
                // it.
                if (mode != update.mouseMode && !selected.contains(mode))
                    creativeEditModes.removeAt(i);
            }
            // Tested after the filtering, so the chords are gathered only when the student can
            // really enter figured chords.
            if (creativeEditModes.indexOfValue(EntryModeFigured) >= 0)
                buildFiguredChordsPalette();
            // Replaces the mode chosen from the pitch setting with the first one left in the list.
            // If the list is empty, the earlier mode stands.
            if (!creativeEditModes.isEmpty())
                update.MouseModeSet(creativeEditModes.first().value, false);
        } else if (type == Q::FourPartWriting) {
            partWritingRules = QSharedPointer<TPartWriting::Drill>::create();
            if (drill)
                partWritingRules->setRulesJson(drill->partWritingRules);
            // Without a drill the limit is 0, which scaledChecks returns unchanged.
            state.checkAnswerLimit =
                scaledChecks(drill ? drill->options.parwriMaxChecks : 0, drill ? drill->allowanceChecks : 1.0f);
            // When the chords come from the Roman numerals the student may not edit them. In every
            // other case fourPartEnterRoman decides, and the palette is needed only if editing is
            // on.
            if (entry.fourPartSource == TFiguredChordsSelectionTypeNS::FromRoman) {
                entry.chordsEdit = false;
                if (state.figuredKeyAction == FKA::Edit) {
                    // Replaces both lists instead of adding to them, so earlier chord numbers do
                    // not remain.
                    state.figuredMajorChords = {1};
                    state.figuredMinorChords = {1};
                }
            } else {
                entry.chordsEdit = entry.fourPartEnterRoman;
                if (entry.chordsEdit)
                    buildFiguredChordsPalette();
            }
        } else if (type == Q::Counterpoint) {
            counterpointRules = QSharedPointer<TCounterpoint::Drill>::create();
            if (drill)
                counterpointRules->setRulesJson(drill->counterpointRules);
            // Set after the rules have been loaded, so the species from the entry options is the
            // last one applied.
            counterpointRules->setSpecies(entry.species);
            state.checkAnswerLimit =
                scaledChecks(drill ? drill->options.coupoiMaxChecks : 0, drill ? drill->allowanceChecks : 1.0f);
            entry.chordsEdit = false;
        } else {
            // Only UpdateNotation gets here, as the other three types of this case are handled
            // above. Text above and below both follow the one palette flag, with no separate
            // permission for each side as in the creative branch.
            update.legerLinesEnterMax = entry.legerLinesMax;
            update.textEntryAbove = palette.test(TNotePaletteFlags::Text);
            update.textEntryBelow = palette.test(TNotePaletteFlags::Text);
            if (question->enterChordSymbolType == TContentQuestion::EnterChordFigured)
                buildFiguredChordsPalette();
        }
        // A palette with nothing in it is stored with the Empty flag, so it differs from one that
        // was never filled. This has to come after every change to the flags.
        if (palette.isEmpty())
            palette.set(TNotePaletteFlags::Empty, true);
        paletteFlags = palette;
        break;
    }
    case Q::EnterChordSymbols:
        if (question->enterChordSymbolType == TContentQuestion::EnterChordFigured)
            buildFiguredChordsPalette();
        break;
    case Q::EnterNotationText:
        if (correctNotation) {
            using NT = TNotationContentOptions::NoteTextType;
            // Only one item can be selected at a time when the text type is radio or check box and
            // the selection is Single. Check boxes with any other selection setting, and all other
            // text types, are not exclusive.
            correctNotation->selectModeExclusive = (entry.noteTextType == NT::Radio || entry.noteTextType == NT::CheckBox)
                && entry.noteTextSelect == TNotationContentOptions::NoteTextSelect::Single;
        }
        break;
    case Q::EnterBeaming:
        for (int p = 0; p < update.PartCount(); ++p) {
            TNotationPart *part = update.parts.Part(p);
            for (int voice = 0; voice < 2; ++voice) {
                if (!part->HasEvents(voice))
                    continue;
                // Automatic beaming is turned off before the beams are cleared, so that the
                // student starts from unbeamed notes. Parts with no events in either voice are
                // left as they are.
                part->beamAuto = false;
                part->BeamsClear(voice);
            }
        }
        update.MouseModeSet(MouseEditBeaming, false);
        break;
    case Q::EnterBarLines: {
        update.barLinesEnterMax = entry.barLinesMax;
        update.barLinesOverBeams = entry.barLinesOverBeams;
        // The joining below works on part 0 alone, so a score with no parts or with several is
        // refused before anything in it is altered.
        if (update.PartCount() != 1)
            return QStringLiteral("buildNotation: Enter bar lines expects only 1 part, got %1.").arg(update.PartCount());
        TNotationPart *part = update.parts.Part(0);
        // Automatic beams and tuplets are on only while the score is laid out and its bars are
        // joined. They are turned off again before the student starts to edit.
        part->beamAuto = true;
        part->tupletAuto = true;
        update.Relayout();
        // Joins bar 1 to the bar before it until a single bar is left for the student to divide.
        // Four bars take three joins. The loop ends only because each join lowers the bar count.
        while (update.BarCount() > 1)
            update.BarJoinPrevious(1);
        part->beamAuto = false;
        part->tupletAuto = false;
        part->EditableSet(true);
        part->timeSigDraw = true;
        update.sizeBarsToEvents = true;
        update.MouseModeSet(MouseEditBarLines, false);
        break;
    }
    case Q::EnterKeySig:
        update.MouseModeSet(MouseEditKeySig, false);
        break;
    default:
        break;
    }
    return result;
}

// Fills the major and minor chord lists in state for the palette. It reads updateNotation and
// correctNotation, so both must be loaded before it is called.
void TGenericDrillInfo::buildFiguredChordsPalette()
{
    const EntryOptions &entry = state.entryOptions;
    // The selection type is in the low four bits and the higher bits are masked off: 0x12 would
    // give 2. Without a drill there is no restriction to a chosen set.
    FST type = drill ? FST(drill->figuredChordsSelection & 0xF) : FST::TonalityAll;
    // Here the drill leaves the decision to the question, whose own type replaces it. The
    // QuestionSelected case below is therefore reached only when the question names that type too.
    if (type == FST::QuestionSelected)
        type = entry.figuredSelectionType;
    switch (type) {
    case FST::TonalityAll:
        // Leaves both lists untouched and skips the notation's chords as well.
        return;
    case FST::QuestionSelected:
        // The question's selection comes first in the lists. Chords found in the notation are
        // added after it, so the palette also covers those that the selection leaves out.
        state.figuredMajorChords = entry.figuredMajorChords;
        state.figuredMinorChords = entry.figuredMinorChords;
        break;
    case FST::LevelRequired:
    case FST::LevelSelected:
    case FST::CourseRequired:
    case FST::CourseSelected:
        // The drill keeps no chord lists of its level or course yet: the question's own
        // chords below are what the palette offers.
        break;
    case FST::QuestionRequired:
        break;
    }
    // The correct notation supplies the chords only in a comparison question and only if it has
    // chord numbers for at least one mode. Otherwise they come from the notation the student
    // edits.
    const bool fromCorrect = state.question->assessType == TContentQuestion::AssessCompareNotation && correctNotation
        && (!correctNotation->chordNumbersMajor.isEmpty() || !correctNotation->chordNumbersMinor.isEmpty());
    const QSharedPointer<TNotationScore> &source = fromCorrect ? correctNotation : updateNotation;
    // With no notation to read from, the lists stay as the switch left them.
    if (source) {
        appendMissing(state.figuredMajorChords, source->chordNumbersMajor);
        appendMissing(state.figuredMinorChords, source->chordNumbersMinor);
    }
    qCDebug(lcGenericTopic) << "figured chords palette major" << state.figuredMajorChords << "minor"
                                << state.figuredMinorChords;
}
