#pragma once

#include <atomic>

// Counts the live objects of T (a class derives from TObjectCounter<T>), so leak checks
// and the memory log can tell how many records of a kind are held.
template<class T>
class TObjectCounter
{
public:
    TObjectCounter() { ++sLive; }
    TObjectCounter(const TObjectCounter &) { ++sLive; }
    TObjectCounter &operator=(const TObjectCounter &) = default;
    ~TObjectCounter() { --sLive; }

    static int liveCount() { return sLive.load(std::memory_order_relaxed); }

private:
    static inline std::atomic<int> sLive{0};
};
