#pragma once

#include "content/music/pitch.h"
#include "notation/symbols/notation_event.h"

#include <QtGui/QPixmap>

class TNotationEventDivision;

// What a prompt shows when its duration is not a note value.
namespace TNotationPromptKindNS {
enum TNotationPromptKind {
    PromptMarker = -1,      // a cross in a circle
    PromptKeySigFlat = -2,  // the accidental glyph -kind: flat, natural, sharp
    PromptKeySigNatural = -3,
    PromptKeySigSharp = -4,
    PromptBarLine = -5,
    PromptBeam = -6,
    PromptColumn = -8,      // a column over the bar-widget rows or chord positions
    PromptPicture = -9,     // a picture centred on the pointer
};
}

// The ghost that follows the pointer while a score is edited: the note or rest a click
// would enter, or a cursor shape for other editing modes (duration 0 and below). It
// also holds the working state of an entry: the voice, the neighbours whose beams it
// borrows while hovering, and the existing event it points at. The voice an entry goes
// to is the event's voiceIndex, the bar offset it stands at the symbol's offset.
class TNotationPrompt : public TNotationEvent
{
public:
    TNotationPrompt();
    ~TNotationPrompt() override;

    void Draw(TCanvas *canvas, int dx, int dy) override;
    virtual void Place(int placeX, int placeY);

    void ColumnDraw(TCanvas *canvas);
    void CurrentEventClear();
    // Moves the prompt's highlight to an existing symbol: an event, a bar line or a
    // key-signature accidental (null: none).
    void CurrentEventSet(TNotationSymbol *event);
    void Reset();
    TNotationEvent *VoiceEvent(int index) const { return neighbours[index]; }
    void VoiceEventSet(int index, TNotationEvent *event);

    TNotationEvent *neighbours[2] = {nullptr, nullptr};
    TNotationSymbol *currentEvent = nullptr;
    bool editPending = false;
    qint32 barIndex = 0;
    qint32 lineTop = 0;
    qint32 lineBottom = 0;
    bool shown = false;
    QPixmap picture;
    TNotationPoint pictureOffset;
    TPitch rangeHigh;
    TPitch rangeLow;
    bool tie = false;
    bool placed = false;

private:
    TNotationEventDivision *mColumn = nullptr;
};
