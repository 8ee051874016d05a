#pragma once

#include "notation/delegates/notation_edit_tool.h"
#include "notation/range/notation_range.h"

// Enters a slur (above or below) or a hairpin with two clicks: the first fixes the start,
// the second the end; the new phrase mark joins the score unless an equal one is there.
class TNotationEditPhrase : public TNotationEditTool
{
public:
    // States: idle, waiting for the first click, waiting for the second.
    enum { Idle = 0, WaitFirst = 1, WaitSecond = 2 };

    explicit TNotationEditPhrase(QObject *parent = nullptr);

    void Stop() override;
    void MousePress(TNotationCursor &cursor) override;
    void MouseLeave() override;
    void MouseMove(int x, int y) override;
    void Click() override;

    // kind: 1 slur above, 2 slur below, 3 crescendo, 4 decrescendo, as the palette reports
    // it. Starts the entry when idle; while waiting, the other slur button flips the side.
    // False without owner or prompt.
    bool Begin(int kind, TfrmNotePalette *palette);
    // The prompt shows the tool's icon, half lit for the click awaited.
    void PromptIconUpdate();

    const Notation::Range &RangeGet() const { return range; }

private:
    Notation::Range range;
};
