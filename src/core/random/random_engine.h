#pragma once

#include <random>

namespace TRandom {

// The calling thread's engines. Each thread has its own pair, seeded with 0 when the
// thread first draws, so worker threads repeat the same numbers on every run.
std::mt19937 &engine();
std::mt19937_64 &engine64();

} // namespace TRandom
