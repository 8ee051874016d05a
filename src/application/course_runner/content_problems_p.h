#pragma once

// Checking the entries of a course or a test for missing content stops listing the entries
// that lack it after this many.
inline constexpr int MaxContentProblems = 10;
