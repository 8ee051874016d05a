#pragma once

// The client of a timer thread: does the work of one wake-up and answers how many
// milliseconds to sleep before the next; below 1 calls again at once.
class TTimerCallback
{
public:
    virtual ~TTimerCallback() = default;
    virtual int waitComplete() = 0;
};
