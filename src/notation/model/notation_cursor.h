#pragma once

#include <QtCore/QtGlobal>

class QWidget;
class TNotationBar;
class TNotationBarWidget;
class TNotationDivision;
class TNotationMeasure;
class TNotationPart;
class TNotationScore;
class TNotationSymbol;
class TNotationSystem;
class TNotationVoice;

// What the last hit test found under the mouse: system, bar widget row, bar, column,
// part, measure, symbol and event, and the staff place under the pointer. A new record
// is the empty one: nothing hit, the mouse outside (x and y -1), no note (35).
struct TNotationCursor
{
    TNotationScore *score = nullptr;
    qint32 mode = 0;
    // Score units.
    qint32 x = -1;
    qint32 y = -1;
    bool singleSystem = false;
    // Vertical allowance for the first and last staff, set by the host widget.
    qint32 staffMargin = 0;
    QWidget *widget = nullptr;
    TNotationSystem *system = nullptr;
    qint32 systemIndex = 0;
    bool rowAbove = false;
    qint32 rowIndex = -1;
    TNotationBarWidget *barWidget = nullptr;
    TNotationBar *bar = nullptr;
    qint32 barInSystem = 0;
    qint32 barIndex = 0;
    // Offset of the hit column from the bar start, and its x relative to the bar.
    qint32 ticks = 0;
    qint32 divisionX = 0;
    // The bar hit test takes the nearest column boundary whatever the mouse mode.
    bool barLineRule = false;
    TNotationDivision *division = nullptr;
    qint32 divisionIndex = 0;
    qint32 divisionAfter = 0;
    TNotationPart *part = nullptr;
    qint32 partIndex = 0;
    TNotationMeasure *measure = nullptr;
    // The measure's index in its bar, which is the part index.
    qint32 measureIndex = 0;
    qint32 barIndexCopy = 0;
    // The item of the measure at x: an event or a header symbol.
    TNotationSymbol *symbol = nullptr;
    qint32 symbolIndex = 0;
    qint32 symbolAfter = 0;
    // The event (or note) hit.
    TNotationSymbol *event = nullptr;
    qint32 eventIndex = 0;
    // The staff place under the pointer.
    qint32 octave = 0;
    qint32 noteName = 35;
    // -1 when the symbol hit belongs to no voice.
    qint32 voiceIndex = 0;
    // Left by the key-signature hit test for a key-signature click.
    qint32 keySigAccidental = 0;
    qint32 keySigAccidentalPosition = 0;
    // The voice the beam prompt works on.
    TNotationVoice *voice = nullptr;
};
