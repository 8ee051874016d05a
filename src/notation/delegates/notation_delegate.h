#pragma once

struct TNotationCursor;

// An editing tool that takes the mouse away from the score's mouse modes. While it is
// the score's active delegate, the score hands it the cursor reset, mouse moves, clicks
// and the mouse leaving the widget instead of running the mode logic.
class INotationDelegate
{
public:
    virtual ~INotationDelegate() = default;

    // Whether the tool is in use.
    virtual bool IsActive() const = 0;
    // Ends the tool; also called when the score finishes its delegate or is cleared.
    virtual void Stop() = 0;
    // Before every hit test: the tool may adjust how the cursor is found.
    virtual void MousePress(TNotationCursor &cursor) = 0;
    virtual void MouseLeave() = 0;
    // After the hit test of a mouse move; x and y in score units.
    virtual void MouseMove(int x, int y) = 0;
    // A mouse release over the score.
    virtual void Click() = 0;
};
