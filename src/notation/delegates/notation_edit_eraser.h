#pragma once

#include "notation/delegates/notation_edit_tool.h"

// The eraser: highlights what the mouse points at (a note, an event, a phrase mark or a
// text label) and deletes it on a click.
class TNotationEditEraser : public TNotationEditTool
{
public:
    // What a click would delete; every index -1 when nothing. A label target uses the
    // measure index as its bar index and the label index as the widget's index in the bar.
    struct Target
    {
        qint32 part = -1;
        qint32 measure = -1;
        qint32 voice = -1;
        qint32 event = -1;
        qint32 note = -1;
        qint32 phrase = -1;
        qint32 label = -1;
        friend bool operator==(const Target &, const Target &) = default;
    };

    explicit TNotationEditEraser(QObject *parent = nullptr);

    void Stop() override;
    // The hit test takes the nearest column, as the bar-line tool does.
    void MousePress(TNotationCursor &cursor) override;
    void MouseLeave() override;
    void MouseMove(int x, int y) override;
    void Click() override;

    // Arms an idle eraser from the palette (only the eraser button stays enabled); an
    // armed one is stopped.
    void Arm(TfrmNotePalette *palette);

    const Target &TargetGet() const { return target; }
    // Highlight off, no target, the prompt forgets its event.
    void TargetClear();
    // Switches the target's highlight or delete mark off; stale indexes do nothing.
    void TargetUnhighlight();
    // No target; the prompt forgets its event.
    void TargetReset();
    // Finds and highlights the target at (x, y), score units, after the cursor's hit test.
    void TargetFind(int x, int y);
    // Deletes the target; true when something was removed.
    bool TargetDelete();

private:
    Target target;
};
