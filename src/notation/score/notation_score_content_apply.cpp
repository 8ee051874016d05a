/*
 * Turns a set of content options into the state of a score: what is drawn, which voices show, play
 * or can be edited, and which events are left for the student to fill in. Selections are checked
 * first, then drawing flags, keys and parts are set, then chord and label rows, and last the
 * selections are applied and hidden parts removed. The order matters, because selections read the
 * editable flags that the parts step sets, and removal reads its active flags. The helpers share
 * no state of their own; they work on the score, its parts and the options passed in.
 */
#include "notation/model/notation_score.h"

#include "notation/bar/notation_bar.h"
#include "notation/bar/widgets/notation_bar_chord.h"
#include "notation/measure/notation_measure.h"
#include "notation/options/content_apply_context.h"
#include "notation/options/notation_content_options.h"
#include "notation/part/notation_part.h"
#include "notation/symbols/notation_colors.h"
#include "notation/voice/notation_voice.h"

using namespace TNotationBarWidgetTypeNS;
using namespace TNotationMouseModeNS;
using Options = TNotationContentOptions;
using Usage = TNotationContentOptions::VoiceUsage;
using PartsUsage = TNotationContentOptions::PartsUsage;

namespace {

// What the selections do: a question that leaves it to the question makes them rests.
Options::SelectionsAction effectiveAction(const Options &options)
{
    return options.selectionsAction == Options::SelectionsUseQuestion ? Options::SelectionsAsRests
                                                                      : options.selectionsAction;
}

bool wholeMeasures(const Options::SelectionEntry &entry)
{
    // A negative firstOffset also changes what last means: here it is the last measure, otherwise
    // the end offset inside the one measure. With measure 2, firstOffset -1 and last 4, the entry
    // covers measures 2, 3 and 4.
    return entry.firstOffset < 0;
}

// Whether every selection entry names a part and measures the score has, so that a bad
// entry is refused before anything changes.
bool selectionsValid(const TNotationScore &score, const Options &options)
{
    for (const Options::SelectionEntry &entry : options.selections) {
        if (entry.part < 0 || entry.part >= score.PartCount())
            return false;
        const int measures = score.Part(entry.part)->MeasureCount();
        if (entry.measure < 0 || entry.measure >= measures)
            return false;
        // An entry for part of a measure skips this test, since its last is an offset and not a
        // measure index.
        if (wholeMeasures(entry) && (entry.last < entry.measure || entry.last >= measures))
            return false;
    }
    return true;
}

// The part entry of part n, all zero when the options have none.
Options::PartEntry partEntryOf(const Options &options, int n)
{
    return n < options.parts.size() ? options.parts.at(n) : Options::PartEntry();
}

void voicesShownSet(TNotationPart &part, bool voice1, bool voice2)
{
    part.voiceOptions[0].active = voice1;
    part.voiceOptions[1].active = voice2;
}

void voicesPlayedSet(TNotationPart &part, bool voice1, bool voice2)
{
    part.voiceOptions[0].play = voice1;
    part.voiceOptions[1].play = voice2;
}

// A percussion entry that uses some voice makes a one-line percussion staff of the part;
// when voice 1 is not used, voice 2 takes its place.
void percussionApply(TNotationPart &part, const Options::PartEntry &entry, bool voice1Used, bool voice2Used)
{
    if (entry.percussion && (voice1Used || voice2Used))
        part.PercussionSet(voice1Used ? 0 : 1);
}

// The parts step under Edit: shown and editable voices from the entry, stems by the rule.
void partEditApply(TNotationPart &part, const Options::PartEntry &entry, const TAllowedVoicesRule &rule,
                   const ContentApplyContext &context, bool keepEditing)
{
    part.playable = false;
    voicesPlayedSet(part, false, false);
    const bool shown1 = entry.voice1 != Usage::NotActive;
    const bool shown2 = entry.voice2 != Usage::NotActive;
    voicesShownSet(part, shown1, shown2);
    part.voiceOptions[0].editable = entry.voice1 == Usage::Editable;
    part.voiceOptions[1].editable = entry.voice2 == Usage::Editable;
    // The part counts as editable as soon as one of its voices is. This flag later decides whether
    // selections reach the part when the context asks for selected parts only.
    part.editable = part.voiceOptions[0].editable || part.voiceOptions[1].editable;
    if (entry.percussion && (shown1 || shown2)) {
        part.PercussionSet(entry.voice1 == Usage::NotActive ? 1 : 0);
        // Read again after PercussionSet, and from slot 0 alone, so an editable flag in slot 1 no
        // longer makes a percussion part editable.
        part.editable = part.voiceOptions[0].editable;
    }
    // Stem directions are left alone while editing goes on, when the stems are to stay as loaded,
    // or when the context does not ask for them. Otherwise only editable voices get the rule's
    // direction, so shown but fixed voices keep theirs.
    if (keepEditing || context.allowedVoices == Options::StemsAsLoaded || !context.setStemDirections)
        return;
    if (part.voiceOptions[0].editable)
        part.StemDirSet(0, rule.stem1);
    if (part.voiceOptions[1].editable)
        part.StemDirSet(1, rule.stem2);
}

// Under Play and View a voice takes part when its entry marks it active.
void partPlayOrViewApply(TNotationPart &part, const Options::PartEntry &entry, bool play, bool keepEditing)
{
    // The test is for Active exactly. A voice marked Editable is therefore not shown here, unlike
    // under Edit, where anything but NotActive is.
    const bool active1 = entry.voice1 == Usage::Active;
    const bool active2 = entry.voice2 == Usage::Active;
    voicesShownSet(part, active1, active2);
    if (play) {
        voicesPlayedSet(part, active1, active2);
        part.playable = active1 || active2;
    } else {
        part.playable = false;
        voicesPlayedSet(part, false, false);
        // Viewing allows editing only while the score is kept in its editing state; then both
        // voices are opened, whatever the entry says about them.
        part.editable = keepEditing;
        part.voiceOptions[0].editable = keepEditing;
        part.voiceOptions[1].editable = keepEditing;
    }
    percussionApply(part, entry, active1, active2);
}

// In strings without per-part usage letters the level's voice rule decides which voices
// may be edited: an editable voice the rule does not allow is only shown.
void legacyVoicesAdjust(Options &options, const TAllowedVoicesRule &rule)
{
    // Lowering to Active rather than NotActive keeps the voice visible, because partEditApply
    // shows every voice that is not NotActive. If the rule allows voice 1 only, an entry with both
    // voices Editable ends as Editable and Active.
    for (Options::PartEntry &entry : options.parts) {
        if (entry.voice1 == Usage::Editable && !rule.voice1)
            entry.voice1 = Usage::Active;
        if (entry.voice2 == Usage::Editable && !rule.voice2)
            entry.voice2 = Usage::Active;
    }
}

// The voices of a selection entry in one measure, by the mouse mode and the action.
void measureSelectionApply(TNotationScore &score, TNotationPart &part, int measureIndex, int voice,
                           Options::SelectionsAction action)
{
    TNotationMeasure *measure = part.MeasureAt(measureIndex);
    // The mouse mode is looked at first and the action only counts when the mode has no case of
    // its own. The library modes change nothing here, as their content is added by the calling
    // method.
    switch (score.mouseMode) {
    case HighlightEventFG:
    case SelectSticky:
        if (score.selectShowMode == TNotationSelectModeNS::SelectModeHighlightNotes)
            measure->SelectionSet(&part, voice, 0, -1, true);
        else
            measure->HighlightDefaultSet(true);
        return;
    case HighlightEventBG:
    case EditingLibraryEdits:
    case EditingLibraryCombos:
    case EditingLibraryRadios:
    case EditingLibraryCheckboxes:
        return;
    case DrillFiguredChords:
    case DrillJazzChords:
        // Selections are checked against the part's measures, not against the score's bars, so the
        // index needs its own test before it is used on a bar.
        if (measureIndex < score.BarCount())
            score.BarAt(measureIndex)->ChordSymbolsClear(score.mouseMode == DrillJazzChords);
        return;
    default:
        break;
    }
    switch (action) {
    case Options::SelectionsNotesStatic:
        measure->EditableRangeSet(&part, voice, 0, -1, true);
        break;
    case Options::SelectionsAsBlanks:
        // A blank measure also loses its bar line, by colour only, before its events are opened
        // for the student. The range 0 to -1 stands for the whole measure.
        measure->blank = true;
        measure->barLineColor = Qt::transparent;
        measure->EditableRangeSet(&part, voice, 0, -1, false);
        break;
    case Options::SelectionsHighlight:
        measure->SelectionSet(&part, voice, 0, -1, true);
        break;
    default:
        measure->EditableRangeSet(&part, voice, 0, -1, false);
        break;
    }
}

// One selection entry (already checked against the score).
void selectionApply(TNotationScore &score, const Options::SelectionEntry &entry, Options::SelectionsAction action,
                    const ContentApplyContext &context)
{
    TNotationPart *part = score.Part(entry.part);
    // Voice -1 means both voices. The marks are set before the return below, so a part that is
    // skipped for not being editable still has its voices marked.
    if (entry.voice == -1 || entry.voice == 0)
        part->voiceOptions[0].marked = true;
    if (entry.voice == -1 || entry.voice == 1)
        part->voiceOptions[1].marked = true;
    if (context.selectedPartsOnly && !part->editable)
        return;
    if (wholeMeasures(entry)) {
        for (int m = entry.measure; m <= entry.last; ++m)
            measureSelectionApply(score, *part, m, entry.voice, action);
        return;
    }
    TNotationMeasure *measure = part->MeasureAt(entry.measure);
    // Two mouse modes highlight whatever the action is; in the other modes the action decides.
    // SelectionsAsBlanks on a range only opens the events and, unlike for whole measures, does not
    // set the measure's blank flag or bar line colour here.
    const bool highlight = score.mouseMode == SelectSticky || score.mouseMode == HighlightEventFG
        || action == Options::SelectionsHighlight;
    if (highlight)
        measure->SelectionSet(part, entry.voice, entry.firstOffset, entry.last, true);
    else if (score.mouseMode != HighlightEventBG)
        measure->EditableRangeSet(part, entry.voice, entry.firstOffset, entry.last,
                                  action == Options::SelectionsNotesStatic);
}

// What the selections leave to the student: rests in place of the editable events, or
// gaps where they stood.
void selectedEventsClear(TNotationScore &score, Options::SelectionsAction action, bool restFlag)
{
    for (int p = 0; p < score.PartCount(); ++p) {
        TNotationPart *part = score.Part(p);
        for (int m = 0; m < part->MeasureCount(); ++m) {
            TNotationMeasure *measure = part->MeasureAt(m);
            // The caller comes here for rests or blanks only, so what passes this test is the
            // blanks case. All measures of all parts are visited, not just the selected ones; the
            // editable ranges set earlier tell the events apart.
            if (action == Options::SelectionsAsRests) {
                measure->VoicesRebuild(false);
                continue;
            }
            for (int v = 0; v < measure->VoiceCount(); ++v)
                measure->VoiceAt(v)->EditableEventsClear(restFlag);
        }
    }
}

// Voices and parts that show nothing go, last part first; a shown voice 2 without a shown
// voice 1 becomes voice 1.
void unusedPartsRemove(TNotationScore &score)
{
    // Counting down keeps the indices still to be visited valid: deleting part 2 of three leaves
    // parts 1 and 0 where they are, while counting up would skip the part that moves into the gap.
    for (int p = score.PartCount() - 1; p >= 0; --p) {
        TNotationPart *part = score.Part(p);
        const bool shown1 = part->voiceOptions[0].active;
        const bool shown2 = part->voiceOptions[1].active;
        // Four cases: only voice 2 shown drops voice 1, neither shown deletes the part, only voice
        // 1 shown drops voice 2, and both shown changes nothing.
        if (!shown1 && shown2)
            part->VoiceRemove(0);
        else if (!shown1)
            score.PartDelete(p);
        else if (!shown2)
            part->VoiceRemove(1);
    }
}

} // namespace

// Returns false only for a bad selection entry. While keepEditingState is set, the drawing flags,
// parts and selections are still applied, but the steps that lose content, such as clearing
// events, deleting rows and removing parts, are left out so that the score can be edited further.
bool TNotationScore::ContentOptionsApply(const TNotationContentOptions &options, const ContentApplyContext &context)
{
    // The entries are checked before anything changes: a bad one must not leave a score
    // half applied, its answer still showing in events that were never cleared.
    const bool selectionsUsed = options.partsUsage != PartsUsage::Play;
    // Under Play the selections are never applied, so bad entries there do not matter and are not
    // refused.
    if (selectionsUsed && !selectionsValid(*this, options))
        return false;
    const bool keepEditing = keepEditingState;
    const Options::SelectionsAction action = effectiveAction(options);
    const bool blanks = action == Options::SelectionsAsBlanks;

    // Everything is locked first, so that afterwards only what the parts step and the selections
    // open can be edited.
    if (!keepEditing) {
        for (int p = 0; p < PartCount(); ++p) {
            TNotationPart *part = Part(p);
            part->editable = false;
            part->voiceOptions[0].editable = false;
            part->voiceOptions[1].editable = false;
            part->EditableSet(false);
        }
    }

    barRestsDraw = options.barRestsShown;
    clefDraw = options.clefsShown;
    partNamesDraw = options.partNamesShown;
    timeSigDraw = options.timeSigShown;
    justified = options.notesAlign;
    minimumStretch = options.minimumStretch;
    libraryShowZoom = options.zoomShown;
    // Whole notes entered into blanks of a left-aligned score need room to be told apart.
    if (minimumEventSpacing == 1 && justified == TNotationJustifyNS::JustifySingleLeft && !options.checkBarLength
        && blanks && options.palette.wholeNoteOnly())
        minimumEventSpacing = 3;

    // Blanks let the student insert and delete events and leave gaps unfilled; with any other
    // action the reverse holds and empty room is filled with rests.
    if (!keepEditing) {
        EditOptionSet(TNotationEditOptionNS::CheckBarLength, options.checkBarLength);
        EditOptionSet(TNotationEditOptionNS::AllowDelete, blanks);
        EditOptionSet(TNotationEditOptionNS::AllowInsert, blanks);
        EditOptionSet(TNotationEditOptionNS::FillEmptyWithRests, !blanks);
        spaceLastEvent = false;
    }

    if (!options.barLinesShown) {
        // Bar lines are hidden by colour and not removed. An editor that asks for its own colours
        // sees them in the disabled colour instead, so they can still be found.
        const QColor colour = keepEditing && context.editorColours ? notationDisabledColor() : QColor(Qt::transparent);
        for (int p = 0; p < PartCount(); ++p)
            Part(p)->BarLineColorSet(colour, false);
    }
    libraryAccidentalsAsOneBar = !options.barLinesShown && options.accidentalsAsOneBar;
    if (!options.finalBarLineShown) {
        for (int p = 0; p < PartCount(); ++p)
            Part(p)->BarLineColorSet(Qt::transparent, true);
    } else if (!options.finalBarLineThick && BarCount() > 0) {
        BarAt(BarCount() - 1)->barLineType = TBarLineTypeNS::blDouble;
    }

    if (!options.keySigShown) {
        // The key lives on in the jazz key, which chord symbols are spelt in.
        jazzKeyUse = true;
        // The key has to be read before the next lines clear it in the score, its parts and every
        // measure; read afterwards, the jazz key would be empty too.
        jazzKeyValue = KeySigSigned();
        const TKeySignature none;
        KeySigSet(none);
        for (int p = 0; p < PartCount(); ++p) {
            TNotationPart *part = Part(p);
            part->KeySigSet(none);
            for (int m = 0; m < part->MeasureCount(); ++m)
                part->MeasureAt(m)->KeySigSet(none);
        }
    }
    showAllAccidentals = !options.barLinesShown && !options.keySigShown;
    for (int p = 0; p < PartCount(); ++p)
        Part(p)->voiceEditMode = int(options.partsUsage);

    // The voice rule may lower entries, so it works on a copy. The parts step and the receiver use
    // this copy, while the drawing, library and selection steps read the options as they were
    // passed in.
    Options adjusted = options;
    const TAllowedVoicesRule rule = allowedVoicesRule(context.allowedVoices, context.bothVoices);
    if (options.partsUsage == PartsUsage::Edit && options.legacyFormat)
        legacyVoicesAdjust(adjusted, rule);
    // Parts beyond the end of the options list get an all-zero entry. This loop has to run before
    // the selections and before unusedPartsRemove, which depend on the flags it sets.
    for (int p = 0; p < PartCount(); ++p) {
        const Options::PartEntry entry = partEntryOf(adjusted, p);
        if (options.partsUsage == PartsUsage::Edit)
            partEditApply(*Part(p), entry, rule, context, keepEditing);
        else
            partPlayOrViewApply(*Part(p), entry, options.partsUsage == PartsUsage::Play, keepEditing);
    }
    if (context.optionsReceiver)
        context.optionsReceiver->ContentOptionsReceive(adjusted);

    if (!options.staffLinesShown) {
        for (int p = 0; p < PartCount(); ++p)
            Part(p)->StaffLinesSet(0, -1);
    }

    // The numbers are gathered before the chord rows can be deleted below, so chords that the
    // student no longer sees still count. Numbers of zero or less are left out.
    for (const TNotationBarChord *chord : BarChordList(false, -1)) {
        if (chord->chordNum > 0)
            (chord->figureKeyMinor ? chordNumbersMinor : chordNumbersMajor).insert(chord->chordNum);
    }
    FiguredChordsApply(keepEditing, context.figuredEditable, context.figuredCreate, options);

    // The first argument of RowsOfTypeDelete picks the side of the staff, true for above and false
    // for below. Chord symbols below go only if the figured chords are not shown and both key
    // settings are Hide; one visible key part is enough to keep the row.
    if (!keepEditing) {
        using namespace TFiguredChordsSelectionTypeNS;
        if (!options.jazzChordsShown)
            RowsOfTypeDelete(true, bwtChordSymbol);
        if (!options.showFiguredBass)
            RowsOfTypeDelete(false, bwtLabelFiguredBass);
        if (!options.figuredChordsShown && options.figuredKeyStart == Hide && options.figuredKeyMods == Hide)
            RowsOfTypeDelete(false, bwtChordSymbol);
        if (!options.textAboveShown)
            RowsOfTypeDelete(true, bwtLabel);
        if (!options.textBelowShown)
            RowsOfTypeDelete(false, bwtLabel);
    }

    switch (mouseMode) {
    case EditingLibraryEdits:
        LibraryEditsAdd(options);
        break;
    case EditingLibraryCombos:
        LibraryCombosAdd(options, true, -1);
        break;
    case EditingLibraryCheckboxes:
        LibraryCheckBoxesAdd(options, true);
        break;
    case EditingLibraryRadios:
        LibraryRadiosAdd(options, true);
        break;
    default:
        break;
    }

    if (selectionsUsed) {
        for (const Options::SelectionEntry &entry : options.selections)
            selectionApply(*this, entry, action, context);
        // Clearing waits until every entry has set its ranges, and runs once for the whole score.
        if (!keepEditing && (action == Options::SelectionsAsRests || blanks))
            selectedEventsClear(*this, action, context.setStemDirections);
    }

    // Parts may go only now, since option entries and selections address them by index. If hidden
    // part 0 went earlier, a selection for part 1 would reach the wrong part or none.
    if (!keepEditing)
        unusedPartsRemove(*this);
    // Counted after the removal, so a score of two parts with one hidden counts as a single part
    // here, unless editing is kept and both remain.
    systemLineAuto = PartCount() == 1;
    systemLineDraw = options.systemLineShown;
    return true;
}
