#pragma once

// Every layout writes what it derives into every bar and measure of the score. Writing a
// field only where its value differs leaves the objects of the bars nothing changed in
// clean: a score of thousands of bars does not fit in the caches, and each line written
// is a line written back to memory. True when the value was written.
template <typename Field, typename Value>
inline bool writeChanged(Field &field, const Value &value)
{
    if (field == value)
        return false;
    field = value;
    return true;
}
