// Filling the question record and the assessor of the question types whose answer is entered
// in a score: the score the student edits, its entry mode and palettes, and what marking needs.

#include "content/drill_metronome.h"
#include "content/library/content_question.h"
#include "content/music/clef_type.h"
#include "content/music/tonality_data.h"
#include "content/topics/generic_drill_assessor.h"
#include "content/topics/generic_drill_info.h"
#include "content/topics/generic_topic.h"
#include "content/topics/topic.h"
#include "notation/bar/widgets/notation_bar_chord.h"
#include "notation/measure/notation_measure.h"
#include "notation/model/notation_bar_widget_type.h"
#include "notation/model/notation_enums.h"
#include "notation/model/notation_score.h"
#include "notation/options/notation_creative_options.h"
#include "notation/part/notation_part.h"
#include "topics/drill/drill_play_notation.h"
#include "topics/drill/drill_question.h"

namespace {

using Q = TDrill::Question;
using FKA = TFiguredChordsSelectionTypeNS::FiguredKeyAction;
using namespace TNotationMouseModeNS;

// Used for the part that is added when a chord-symbol question comes without any part.
constexpr int ChordEntryEmptyPartClef = TClefTypeNS::ctPercussion;
// A beaming question spaces its events wider, so that beams are easy to click.
constexpr int BeamingEntryEventSpacing = 2;
// Applied to the accepted answers held by the assessor, while the score the student edits uses the
// wider value above.
constexpr int BeamingCorrectEventSpacing = 1;

// The error for question types that cannot work without a chord box. Four-part writing does not
// return it.
const QString ChordListEmpty = QStringLiteral("Enter chord symbols - chord list is empty.");

// The figured-chord entry settings of the question's score: which modulations the student
// may enter, what may be edited and the chords the palette offers in the score's key.
void fillFiguredParams(Q &question, const TGenericDrillInfo &engine)
{
    bool withPivot = false;
    bool withoutPivot = false;
    // KeyChangesFind reports through its two arguments. Without a score both stay false, and the
    // entry options alone decide which modulations are allowed.
    if (question.notation)
        question.notation->KeyChangesFind(withPivot, withoutPivot);
    // Parameters that are already there are kept and updated, so fields not assigned below hold
    // their values.
    if (!question.figuredParams)
        question.figuredParams = PrepareFiguredParams();
    PrepareFiguredParams &params = *question.figuredParams;
    const TGenericDrillInfo::EntryOptions &entry = engine.state.entryOptions;
    // Either source is enough: if the score reports a change with pivot, pivots are allowed even
    // though entry.allowPivot is false.
    params.allowDirect = withoutPivot || entry.allowDirect;
    params.allowPivot = withPivot || entry.allowPivot;
    params.symbolsEdit = entry.chordsEdit;
    params.assessInversions = engine.drill && engine.drill->assessInversions;
    params.startKeyAction = FKA(engine.state.figuredKeyAction);
    params.modsAction = FKA(engine.state.figuredModsAction);
    params.majorChords = engine.state.figuredMajorChords;
    params.minorChords = engine.state.figuredMinorChords;
    // The palette follows the key of the score. Without a score it falls back to the major chords.
    const bool minor = question.notation && TTonalityData::instance().isMinor(question.notation->keyTonality);
    question.figuredChordsPalette = minor ? params.minorChords : params.majorChords;
}

// Opens the chord-symbol boxes of the question's score for entry and offers the score's
// entry mode and chord-symbol entry as the two modes; false when the score has no box.
bool prepareQuestionChordSymbols(Q &question, bool jazz, bool displayFirst)
{
    // The score must exist already. For figured entry, fillFiguredParams must have run as well,
    // because the settings are read from question.figuredParams and defaults are used when it is
    // empty.
    TNotationScore &score = *question.notation;
    score.ChordRowSelect(jazz);
    // Whatever mode the score is in now becomes the first of the two modes offered, so a caller
    // that wants a certain mode has to set it before calling.
    const int mode = score.mouseMode;
    question.creativeEditModes.clear();
    question.creativeEditModes.add(mode, TNotationScore::EntryModeNames(true).textOf(mode));
    question.creativeEditModes.add(jazz ? DrillJazzChords : DrillFiguredChords, TGenericDrillInfo::tr("Chord symbols"));
    question.creativeOptions = QSharedPointer<TNotationCreativeOptions>::create();
    const PrepareFiguredParams params = question.figuredParams.value_or(PrepareFiguredParams());
    // Jazz entry turns the three figured options off whatever the parameters say. The result tells
    // the caller whether there is a box to type in.
    return TGenericDrillAssessor::prepareChordSymbolEntry(score, !jazz && params.symbolsEdit,
                                                          !jazz && params.modsAction == FKA::Edit,
                                                          !jazz && params.assessInversions, jazz, displayFirst, true);
}

// The chord-symbol boxes of the first chord row of a side; none without such a row.
QList<TNotationBarChord *> chordRowBoxes(TNotationScore &score, bool above)
{
    // A negative row index means that the side has no chord row. The empty list then lets callers
    // loop without a test of their own.
    const int row = score.RowIndexOf(above, TNotationBarWidgetTypeNS::bwtChordSymbol);
    return row < 0 ? QList<TNotationBarChord *>() : score.BarChordList(above, row);
}

int checkAnswerCount(const TGenericDrillInfo &engine)
{
    // A course entry keeps no check count of its own, so the drill's allowance decides.
    return engine.state.checkAnswerLimit;
}

} // namespace

// Prepares the student's score and the settings shared by the types, then lets the switch add what
// one type needs, and lays the score out last. It returns an empty string on success; an error
// return leaves early, without the final layout.
QString TGenericDrillInfo::fillNotationEntry(TDrill::Question &question, TGenericDrillAssessor &assessor)
{
    const TContentQuestion &library = *state.question;
    const EntryOptions &entry = state.entryOptions;
    const int type = library.questionType;
    question.submitEnabled = true;

    // The score the student edits is a copy of the update notation; the easy beaming part
    // must not beam itself while it is copied.
    if (updateNotation) {
        TNotationPart *easy = updateNotation->beamEasyPart;
        // The old value is remembered and put back after the clone, so a part that had automatic
        // beaming off does not come out with it on, and updateNotation ends as it began.
        const bool easyBeamAuto = easy && easy->beamAuto;
        if (easy)
            easy->beamAuto = false;
        question.notation.reset(updateNotation->Clone(true, false, true));
        if (easy)
            easy->beamAuto = easyBeamAuto;
    } else {
        // The code below dereferences question.notation without a test, so a score is needed even
        // when there is no update notation to copy.
        ensureNotation(question.notation);
    }

    // These types are marked against the compare copy if one exists and otherwise against the
    // correct notation. Other types, such as highlighting, get the correct notation even when a
    // copy exists.
    const bool comparesWithCopy = type == Q::UpdateNotation || type == Q::EnterChordSymbols || type == Q::Creative
        || type == Q::FourPartWriting || type == Q::Counterpoint;
    assessor.setNotation(comparesWithCopy && compareCopyNotation ? compareCopyNotation : correctNotation);

    if (library.showPlayAnswer) {
        TDrill::PlayNotationParams play;
        // The mixer is offered only when the drill's topic is in the four-part list. A missing
        // drill or topic simply leaves it out, and the answer can still be played.
        if (drill && drill->topic && fourPartMixerTopics().contains(drill->topic->topicNum)) {
            MidiMixer::Params mixer;
            mixer.mode = MidiMixer::Params::Mode(drill->options.mixerAvailable);
            mixer.minVolume = drill->options.mixerMinVolume;
            play.mixer = mixer;
        }
        if (drill && drill->useMetronome)
            play.metronome = metronomeOptionsOf(drill->options);
        question.playAnswer = play;
    }

    TNotationScore &score = *question.notation;
    // Starts with an empty palette in place of what the copy brought along. Types that offer one
    // assign paletteFlags again in their case below.
    score.libraryPalette = TNotePaletteFlags();
    score.defaultInstruments = library.playPianoInstead;
    score.jazzSymbolMap = state.jazzChordSymbols;
    if (drill)
        score.chordLabelOptions = drill->options.chordSymbolOptions();
    score.ChordKeysUpdate(false);

    const bool jazzEntry = library.enterChordSymbolType == TContentQuestion::EnterChordJazz;
    switch (type) {
    case Q::UpdateNotation:
    case Q::Creative:
    case Q::FourPartWriting:
    case Q::Counterpoint: {
        assessor.setOctavesSameStructure(state.octavesSameStructure);
        assessor.setOctavesUseIntervals(state.octavesUseIntervals);
        assessor.setScoringAllPitches(state.scoringAllPitches);
        assessor.setScoringMode(state.scoringMode);
        // The rule sets belong to the drill, so without one the assessor keeps those it has. The
        // settings around this block come from the engine's state and are applied either way.
        if (drill) {
            assessor.setParwriRuleset(drill->partWritingRules);
            assessor.setCounterpointRuleset(drill->counterpointRules);
        }
        assessor.setCounterpointSpecies(entry.species);
        assessor.setFiguredChordsEdit(entry.chordsEdit);
        // Only the Edit action makes the key something the student enters; any other action gives
        // false. The same holds for modulations on the next line.
        assessor.setFiguredKeyEnter(state.figuredKeyAction == FKA::Edit);
        assessor.setFiguredModsEnter(state.figuredModsAction == FKA::Edit);
        score.libraryPalette = paletteFlags;

        // Creative questions finish inside this block with their own break, so the comparison,
        // check-answer and chord-entry steps below do not apply to them.
        if (type == Q::Creative) {
            if (!entry.creative)
                return QStringLiteral("Creative options missing.");
            question.creativeEditModes = creativeEditModes;
            question.creativeOptions = entry.creative;
            // The list of edit modes decides which chord rows are opened: figured chords use the
            // row below the staff and jazz chords the row above.
            if (creativeEditModes.indexOfValue(EditingFiguredChords) >= 0) {
                fillFiguredParams(question, *this);
                const bool symbolsEdit = question.figuredParams->symbolsEdit;
                for (TNotationBarChord *box : chordRowBoxes(score, false)) {
                    // The order matters, because this line reads the editable flag that the next
                    // line overwrites. With symbolsEdit false, a box that was editable becomes
                    // enabled but locked, and one that was not editable is disabled. Swapped, both
                    // would end up disabled.
                    box->EnabledSet(symbolsEdit || box->editable);
                    box->EditableSet(symbolsEdit);
                }
            }
            if (creativeEditModes.indexOfValue(EditingJazzChords) >= 0) {
                for (TNotationBarChord *box : chordRowBoxes(score, true)) {
                    box->EnabledSet(true);
                    box->EditableSet(true);
                }
            }
            break;
        }
        // An explicit comparison uses the compare copy. Four-part writing with automatic marking
        // sets the correct notation instead, and as assessType holds one value the two do not
        // overwrite each other.
        if (library.assessType == TContentQuestion::AssessCompareNotation)
            assessor.setNotationCompare(compareCopyNotation);
        if (type == Q::FourPartWriting) {
            question.checkAnswerLabel = tr("Check My Answer");
            question.checkAnswerRemaining = checkAnswerCount(*this);
            if (library.assessType == TContentQuestion::AssessAuto)
                assessor.setNotationCompare(correctNotation);
            // Chord entry is opened if the student may edit the key or the modulations, or if the
            // parts are built from a bass and Roman numerals are to be entered. Otherwise the
            // question stays a plain part-writing score.
            if (state.figuredKeyAction == FKA::Edit || state.figuredModsAction == FKA::Edit
                || (entry.fourPartSource == TFiguredChordsSelectionTypeNS::FromBass && entry.fourPartEnterRoman)) {
                assessor.setFiguredKeyEnter(state.figuredKeyAction == FKA::Edit);
                assessor.setFiguredModsEnter(state.figuredModsAction == FKA::Edit);
                fillFiguredParams(question, *this);
                // A four-part question may have no chord boxes yet: the student adds them.
                prepareQuestionChordSymbols(question, false, false);
            }
        } else if (type == Q::Counterpoint) {
            question.checkAnswerLabel = tr("Check My Answer");
            question.checkAnswerRemaining = checkAnswerCount(*this);
        } else if (library.enterChordSymbolType == TContentQuestion::EnterChordFigured) {
            // Must come before the preparation call, which reads the parameters filled here.
            // Unlike in four-part writing, a score without chord boxes is an error in this case.
            fillFiguredParams(question, *this);
            if (!prepareQuestionChordSymbols(question, false, library.displayFirstNote))
                return ChordListEmpty;
        } else if (jazzEntry) {
            if (!prepareQuestionChordSymbols(question, true, library.displayFirstNote))
                return ChordListEmpty;
        }
        break;
    }
    case Q::HighlightNotation: {
        // The notes type highlights in the foreground mode; the other highlight types use the
        // background mode.
        score.MouseModeSet(library.enterHighlightType != TContentQuestion::HighlightNotes ? HighlightEventBG
                                                                                           : HighlightEventFG,
                           false);
        const auto mode = TNotationSelectModeNS::TNotationSelectMode(library.getHighlightSelectMode());
        // The same select mode goes to the score and to the parts reset below, so showing and
        // selecting work on the same unit.
        score.selectShowMode = mode;
        for (int p = 0; p < score.PartCount(); ++p)
            score.parts.Part(p)->SelectedSet(-1, false, mode);
        break;
    }
    case Q::EnterChordSymbols:
        if (score.PartCount() == 0) {
            // Chord symbols alone still stand on a staff: one line, no clef or key to read.
            TNotationPart *part = score.PartAdd(-1);
            part->keySigDraw = false;
            part->ClefSet(ChordEntryEmptyPartClef);
            part->StaffLinesSet(1);
            // Runs after the new part has been added, so that the measures of the score's parts
            // agree before the chord boxes are looked for.
            score.PartsMeasuresEqualize();
        }
        if (jazzEntry) {
            // The mouse mode is set in both branches before prepareQuestionChordSymbols is called,
            // because that function reads it to build the list of edit modes.
            score.MouseModeSet(DrillJazzChords, false);
        } else {
            fillFiguredParams(question, *this);
            assessor.setFiguredChordsEdit(entry.chordsEdit);
            assessor.setFiguredKeyEnter(state.figuredKeyAction == FKA::Edit);
            assessor.setFiguredModsEnter(state.figuredModsAction == FKA::Edit);
            score.MouseModeSet(DrillFiguredChords, false);
        }
        if (!prepareQuestionChordSymbols(question, jazzEntry, library.displayFirstNote))
            return ChordListEmpty;
        break;
    case Q::EnterNotationText: {
        using NT = TNotationContentOptions::NoteTextType;
        // The option says "below" and the assessor asks "above", hence the negation: textBelow
        // true gives false here.
        assessor.setNoteTextAbove(!entry.textBelow);
        assessor.setNoteTextOptional(entry.noteTextOptional);
        // The optional flag is given to the score as well as the assessor, so entry and marking
        // follow the same rule.
        score.libraryTextOptional = entry.noteTextOptional;
        // Selecting one note releases the others only for radio buttons or check boxes with single
        // selection. Check boxes with another selection setting, and other text types, leave this
        // off.
        score.selectModeExclusive = (entry.noteTextType == NT::Radio || entry.noteTextType == NT::CheckBox)
            && entry.noteTextSelect == TNotationContentOptions::NoteTextSelect::Single;
        assessor.setNoteTextType(entry.noteTextType);
        break;
    }
    case Q::EnterBeaming: {
        score.minimumEventSpacing = BeamingEntryEventSpacing;
        if (drill)
            assessor.setBeamingDrum(drill->options.drumNumber);
        // Part i is paired with grouping i in the loop below, so the counts must match: 2 parts
        // with 3 groupings is an error. A null part list counts as 0.
        const int partCount = state.beamingCorrectParts ? state.beamingCorrectParts->Count() : 0;
        const int groupingCount = int(state.beamingGroupings.size());
        if (partCount != groupingCount)
            return QStringLiteral("EnterBeaming correct groupings count %1 != partCount %2.")
                .arg(groupingCount)
                .arg(partCount);
        QList<QSharedPointer<TNotationScore>> accepted;
        // Makes one complete score for each accepted beaming. It starts from the settings of the
        // update notation, if there is one, and receives a single correct part.
        for (int i = 0; i < partCount; ++i) {
            auto correct = QSharedPointer<TNotationScore>::create();
            if (updateNotation)
                correct->Assign(*updateNotation, false, false, false);
            // Pairs hold the beam grouping first, the beat grouping second.
            correct->defaultBeamGrouping = state.beamingGroupings.at(i).first;
            correct->defaultBeatGrouping = state.beamingGroupings.at(i).second;
            correct->minimumEventSpacing = BeamingCorrectEventSpacing;
            // A clone is appended, so the part in state is neither changed nor tied to this score
            // and can be used again for another fill.
            TNotationPart *part = state.beamingCorrectParts->Part(i)->Clone(true, true, true);
            part->EditableSet(true);
            correct->PartAppend(part);
            correct->PartsMeasuresEqualize();
            // Layout comes last, when the groupings, the spacing and the part are in place; run
            // earlier, it would work without them.
            correct->Relayout();
            accepted.append(correct);
        }
        assessor.setBeamingCorrect(accepted);
        break;
    }
    case Q::EnterBarLines:
        score.sizeBarsToEvents = true;
        break;
    case Q::EnterKeySig: {
        if (!correctNotation)
            return QStringLiteral("EnterKeySig has not been setup correctly.");
        score.MouseModeSet(EditingKeySig, false);
        // The part count is tested first, and the "or" stops there if it is not 1, so Part(0) is
        // not asked for in an empty score. The MeasureAt(0) call below relies on this check as
        // well.
        if (score.PartCount() != 1 || score.parts.Part(0)->MeasureCount() != 1)
            return QStringLiteral("EnterKeySig expects single part and measure.");
        score.libraryPalette = paletteFlags;
        // Every measure carries its key signature, so the measure's one is what the student
        // fills in.
        score.parts.Part(0)->MeasureAt(0)->keySig.editMode = TNotationKeySigEditModeNS::KeySigEditEditable;
        break;
    }
    // Reached if getQuestion sends a type here that has no case above.
    default:
        return QStringLiteral("getQuestion unhandled notation qtype %1.").arg(type);
    }

    // One layout after the switch covers the changes made by any of the cases, so a case need not
    // lay out the student's score itself.
    score.Relayout();
    // Counts only chord rows above the staff, the side jazz chords use here. A null score gives
    // false.
    const auto hasJazzChords = [](const QSharedPointer<TNotationScore> &notation) {
        return notation && notation->BarWidgetCountOf(true, TNotationBarWidgetTypeNS::bwtChordSymbol) > 0;
    };
    // The symbol map is passed on when jazz chords are entered and also when they are merely
    // shown. A highlighting question with jazz chords only in its display score still gets it.
    if (score.mouseMode == DrillJazzChords || hasJazzChords(question.notation) || hasJazzChords(displayNotation))
        question.jazzChordSymbols = state.jazzChordSymbols;
    return {};
}
