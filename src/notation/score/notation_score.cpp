#include "notation/model/notation_score.h"
#include "notation/delegates/notation_delegate.h"

#include "notation/fonts/notation_fonts.h"
#include "notation/part/notation_part.h"

#include <QtGui/QGuiApplication>

TNotationScore::TNotationScore(QWidget *host)
    : hostWidget(host)
{
    playPositionColor = notationPlayColor();
    chordLabelOptions.figuredSystem = FiguredSystemNS::FiguredSystem::Unknown;
    // Fonts can only be registered in a GUI application; a process without one never
    // draws a score.
    if (qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        notationFontsLoad();
    prompt = std::make_unique<TNotationPrompt>();
    TNotationScore::Reset();
}

TNotationScore::~TNotationScore()
{
    if (beamEasyPartOwned)
        delete beamEasyPart;
    beamEasyPart = nullptr;
    feedbackItems.clear();
    highlightedSymbols.Clear();
    RowsClear();
    // The prompt lets go of the events it borrowed beams from while they still exist.
    prompt.reset();
    // Systems only refer to bars and unlink them as they go; bars refer to the measures
    // that the parts own.
    systems.Clear();
    bars.Clear();
    parts.Clear();
}

bool TNotationScore::BarChordEditable()
{
    return false;
}

bool TNotationScore::BarLabelClicked()
{
    return false;
}

void TNotationScore::BarWidgetClicked()
{
}

void TNotationScore::Clear()
{
    // The content goes: nothing is left to place.
    geometryPending = false;
    prompt->CurrentEventClear();
    if (activeDelegate && activeDelegate->IsActive())
        activeDelegate->Stop();
    // The prompt must not hold on to events that are about to be deleted: letting go
    // writes their borrowed beam slots back now rather than into freed memory later.
    prompt->VoiceEventSet(0, nullptr);
    prompt->VoiceEventSet(1, nullptr);
    HighlightClear();
    selection = TNotationSelection();
    Update();
    librarySelectedMeasures.clear();
    FeedbackItemsDetach();
    cursor = TNotationCursor();
    cursor.score = this;
    systems.Clear();
    bars.Clear();
    parts.Clear();
    phrases.rangesClear();
    extractStartOffset = 0;
}

QWidget *TNotationScore::EditorParent() const
{
    return nullptr;
}

void TNotationScore::EditorsCreate()
{
}

void TNotationScore::EditorsDelete()
{
}

void TNotationScore::EditorsPlace()
{
}

void TNotationScore::EditorsUpdate()
{
}

void TNotationScore::EnsureVisible(const QRect &, int, int)
{
}

void TNotationScore::PaletteSync()
{
}

void TNotationScore::Reset()
{
    Clear();
    if (beamEasyPartOwned)
        delete beamEasyPart;
    beamEasyPart = nullptr;
    beamEasyPartOwned = false;
    RowsClear();
    rowsAboveOrigin = 0;
    rowsBelowOrigin = 0;
    currentRowAbove = false;
    deleteMode = false;
    currentRow = -1;
    keepEditingState = false;
    barSpacing = 0;
    currentBarSpacing = 0;
    modified = false;
    mouseMode = TNotationMouseModeNS::Nothing;
    zoom = 100;
    documentZoom = 100;
    importWarnings.clear();
    SettingsDefaultsSet();
}

void TNotationScore::SettingsDefaultsSet()
{
    // What the host writes (viewport, resizing, size to contents, the active tool) and
    // what layout computes are not settings and stay.
    documentMouseMode = TNotationMouseModeNS::Nothing;
    playPositionFirstPart = 0;
    playPositionLastPart = 0;
    playPosition = -1;
    playOffset = 0;
    selectionScope = 0;
    selection = TNotationSelection();
    leftMarginExtra = 0;
    clefDraw = true;
    defaultClefValue = 0;
    defaultClefKind = 0;
    keySigDraw = true;
    keySigCount = 0;
    keySigKind = 2;
    jazzKeyUse = false;
    jazzKeyValue = 0;
    keyTonality = TTonalityNS::tonMajor;
    timeSigDraw = true;
    anacrusisCompensating = false;
    anacrusisLength = 0;
    defaultBarLine = TBarLineTypeNS::blSingle;
    defaultBeatGrouping.clear();
    defaultBeamGrouping.clear();
    defaultMeter = 8;
    barRestsDraw = true;
    bracesDraw = true;
    partNamesDraw = true;
    partNamesOnAllSystems = false;
    systemLineDraw = true;
    markerX = 0;
    markerY = 0;
    markerColor = Qt::green;
    markerArmLength = 8;
    markerPenWidth = 3;
    editOptions = TNotationEditOptionNS::CheckBarLength | TNotationEditOptionNS::FillEmptyWithRests
        | TNotationEditOptionNS::AllowTupletsMixed;
    highlightColor = notationNormalColor();
    promptFollowsDurations = false;
    snapToEvents = true;
    partLayoutFlag = false;
    evenOutLastSystem = true;
    proportionalStretch = true;
    justified = TNotationJustifyNS::JustifySingleNone;
    minimumStretch = 0;
    minimumEventSpacing = 1;
    sizeBarsToEvents = false;
    spaceLastEvent = false;
    measureMarginBottom = 10;
    measureMarginTop = 10;
    minimumAboveDefault = 40;
    minimumBelowDefault = 40;
    systemMarginBottom = 10;
    systemMarginTop = 10;
    systemsVAlign = TNotationVAlignNS::VAlignMiddle;
    zoomToFit = false;
    barLineTypesAuto = true;
    barLinesEnterMax = 0;
    barLinesOverBeams = false;
    partLayoutFlag2 = false;
    legerLinesEnterMax = -1;
    showAllAccidentals = false;
    systemLineAuto = true;
    description.clear();
    playMode = TNotationPlayModeNS::PlayPart;
    playCountIn = 0;
    playMetronome = false;
    playPositionFactor = 1;
    defaultInstruments = false;
    playTempo = 90;
    tempoFromScore = true;
    showPlayPosition = true;
    stickySelectScope = 0;
    selectShowMode = TNotationSelectModeNS::SelectModeHighlightNotes;
    selectModeExclusive = false;
    textEntryAbove = false;
    textEntryBelow = false;
    textAboveNoteAlign = TNotationAlignNS::AlignCenter;
    textBelowNoteAlign = TNotationAlignNS::AlignCenter;
}

void TNotationScore::TextEditStart()
{
}

void TNotationScore::Update()
{
}
