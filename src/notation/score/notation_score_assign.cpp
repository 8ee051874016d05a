/*
 * Makes one score a copy of another. Assign settles the source's geometry, resets this score, then
 * takes over the widget rows, the settings through SettingsCopy and, if wanted, clones of the
 * parts and bars. Clone does the same into a new score. Nearly everything relies on Reset having
 * run first: it empties the part and bar lists that are appended to here, and puts defaults into
 * the fields that SettingsCopy does not carry.
 */
#include "notation/bar/notation_bar.h"
#include "notation/model/notation_score.h"
#include "notation/part/notation_part.h"

void TNotationScore::Assign(const TNotationScore &other, bool keepPartEditable, bool editablePartsOnly,
                            bool withContent)
{
    // Reset would empty the source first.
    if (&other == this)
        return;
    // The copy takes over spacing that the placement of the source settles.
    other.GeometryEnsure();
    // Frees an owned beamEasyPart and leaves that pointer null, so a source without one needs no
    // further handling below.
    Reset();
    currentRowAbove = other.currentRowAbove;
    currentRow = other.currentRow;
    // Delete mode is not taken over, even when the source is in it.
    deleteMode = false;
    // An editor widget belongs to the score that created it.
    rowsAbove = other.rowsAbove;
    rowsBelow = other.rowsBelow;
    for (TNotationWidgetRow &row : rowsAbove)
        row.rowEditor = nullptr;
    for (TNotationWidgetRow &row : rowsBelow)
        row.rowEditor = nullptr;
    // Must come after Reset, which would put the defaults back over the copied values.
    SettingsCopy(other);
    if (!withContent)
        return;

    if (other.beamEasyPart) {
        // The clone belongs to this score, and the flag set next makes Reset and the destructor
        // delete it. Without the flag it would leak.
        beamEasyPart = other.beamEasyPart->Clone(true, false, true);
        beamEasyPartOwned = true;
    }
    for (int n = 0; n < other.parts.Count(); ++n) {
        const TNotationPart *part = other.parts.Part(n);
        // Skipped parts close up the numbering: if parts 0 and 2 of three are editable, they
        // become parts 0 and 1 here. A part index of the source is then no longer valid in the
        // copy.
        if (editablePartsOnly && !part->editable)
            continue;
        parts.Append(part->Clone(true, keepPartEditable, true));
    }
    for (int n = 0; n < other.bars.Count(); ++n)
        bars.Append(static_cast<const TNotationBar *>(other.bars.At(n))->Clone(true));
    phrases = other.phrases;
    EditorsUpdate();
    // Comes last, when parts, bars and phrases are in place. The systems of the source are not
    // copied; Reset left this score's list empty.
    Relayout();
}

// The caller owns the returned score. It is a plain TNotationScore without a host widget, whatever
// the class of the source, so its EditorParent is null and its editor hooks do nothing.
TNotationScore *TNotationScore::Clone(bool keepPartEditable, bool editablePartsOnly, bool withContent) const
{
    auto *copy = new TNotationScore(nullptr);
    copy->Assign(*this, keepPartEditable, editablePartsOnly, withContent);
    return copy;
}

// Plain member copies. Play position, selection, marker and description are not among them, so
// after Assign they hold the defaults from Reset. A new setting has to be added here as well as in
// SettingsDefaultsSet, or a copy silently falls back to the default.
void TNotationScore::SettingsCopy(const TNotationScore &other)
{
    rowsAboveOrigin = other.rowsAboveOrigin;
    rowsBelowOrigin = other.rowsBelowOrigin;
    // Reset leaves the viewport size alone, so a cloned score learns it only from here.
    viewportHeight = other.viewportHeight;
    viewportWidth = other.viewportWidth;
    mouseMode = other.mouseMode;
    documentMouseMode = other.documentMouseMode;
    barSpacing = other.barSpacing;
    currentBarSpacing = other.currentBarSpacing;
    tag = other.tag;
    zoom = other.zoom;
    clefDraw = other.clefDraw;
    keySigDraw = other.keySigDraw;
    timeSigDraw = other.timeSigDraw;
    barRestsDraw = other.barRestsDraw;
    bracesDraw = other.bracesDraw;
    partNamesDraw = other.partNamesDraw;
    systemLineDraw = other.systemLineDraw;
    partNamesOnAllSystems = other.partNamesOnAllSystems;
    partLayoutFlag = other.partLayoutFlag;
    partLayoutFlag2 = other.partLayoutFlag2;
    evenOutLastSystem = other.evenOutLastSystem;
    proportionalStretch = other.proportionalStretch;
    barLineTypesAuto = other.barLineTypesAuto;
    barLinesEnterMax = other.barLinesEnterMax;
    barLinesOverBeams = other.barLinesOverBeams;
    editOptions = other.editOptions;
    legerLinesEnterMax = other.legerLinesEnterMax;
    leftMarginExtra = other.leftMarginExtra;
    highlightColor = other.highlightColor;
    justified = other.justified;
    minimumStretch = other.minimumStretch;
    minimumEventSpacing = other.minimumEventSpacing;
    playMode = other.playMode;
    playCountIn = other.playCountIn;
    playMetronome = other.playMetronome;
    playPositionFactor = other.playPositionFactor;
    defaultInstruments = other.defaultInstruments;
    playTempo = other.playTempo;
    tempoFromScore = other.tempoFromScore;
    showPlayPosition = other.showPlayPosition;
    promptFollowsDurations = other.promptFollowsDurations;
    snapToEvents = other.snapToEvents;
    stickySelectScope = other.stickySelectScope;
    selectShowMode = other.selectShowMode;
    selectModeExclusive = other.selectModeExclusive;
    textEntryAbove = other.textEntryAbove;
    textEntryBelow = other.textEntryBelow;
    showAllAccidentals = other.showAllAccidentals;
    sizeBarsToEvents = other.sizeBarsToEvents;
    spaceLastEvent = other.spaceLastEvent;
    measureMarginBottom = other.measureMarginBottom;
    measureMarginTop = other.measureMarginTop;
    minimumAboveDefault = other.minimumAboveDefault;
    minimumBelowDefault = other.minimumBelowDefault;
    systemMarginBottom = other.systemMarginBottom;
    systemMarginTop = other.systemMarginTop;
    systemLineAuto = other.systemLineAuto;
    systemsVAlign = other.systemsVAlign;
    textAboveNoteAlign = other.textAboveNoteAlign;
    textBelowNoteAlign = other.textBelowNoteAlign;
    zoomToFit = other.zoomToFit;
    defaultClefValue = other.defaultClefValue;
    defaultClefKind = other.defaultClefKind;
    keySigCount = other.keySigCount;
    keySigKind = other.keySigKind;
    jazzKeyUse = other.jazzKeyUse;
    jazzKeyValue = other.jazzKeyValue;
    keyTonality = other.keyTonality;
    anacrusisCompensating = other.anacrusisCompensating;
    anacrusisLength = other.anacrusisLength;
    defaultBarLine = other.defaultBarLine;
    defaultBeatGrouping = other.defaultBeatGrouping;
    defaultBeamGrouping = other.defaultBeamGrouping;
    defaultMeter = other.defaultMeter;
    // Reset does not touch these options either. Without this line a reused score would keep its
    // own figured system, which FiguredSystemApply reads.
    chordLabelOptions = other.chordLabelOptions;
    // Shared with the source, as the text model below.
    jazzSymbolMap = other.jazzSymbolMap;
    jazzSymbolSingle = other.jazzSymbolSingle;
    libraryTextModel = other.libraryTextModel;
    libraryTextFirstDisabled = other.libraryTextFirstDisabled;
    libraryTextOptional = other.libraryTextOptional;
    libraryShowZoom = other.libraryShowZoom;
    libraryAccidentalsAsOneBar = other.libraryAccidentalsAsOneBar;
    libraryFiguredQuestionRows = other.libraryFiguredQuestionRows;
    // Copied even when the content is left out. Clear empties this list, another reason for
    // copying after Reset.
    librarySelectedMeasures = other.librarySelectedMeasures;
    wrongAnswer = other.wrongAnswer;
    questionKeySigMissing = other.questionKeySigMissing;
    libraryPalette = other.libraryPalette;
    useVoiceEditable = other.useVoiceEditable;
    octavesText = other.octavesText;
    elementIndexesText = other.elementIndexesText;
}
