#pragma once

#include <QtCore/qtypeinfo.h>

namespace TCounterpoint {

// The marks of one event that the student entered.
struct NoteMarks
{
    friend bool operator==(const NoteMarks &a, const NoteMarks &b) = default;

    int bar = 0;
    int beat = 0;
    int awarded = 0; // never below 0
};

} // namespace TCounterpoint

Q_DECLARE_TYPEINFO(TCounterpoint::NoteMarks, Q_PRIMITIVE_TYPE);
