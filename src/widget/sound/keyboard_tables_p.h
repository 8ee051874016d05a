#pragma once

// Pitch-class tables shared by the keyboards (index: MIDI number % 12, 0 = C).
namespace KeyboardTables {

inline bool isWhiteKey(int midi)
{
    static constexpr bool white[12] = {true, false, true, false, true, true, false, true, false, true, false, true};
    return white[((midi % 12) + 12) % 12];
}

// Where a black key sits over the boundary of the white keys, in sixths of its width.
inline int blackKeyOffset(int midi)
{
    static constexpr int offset[12] = {3, 4, 3, 2, 3, 3, 4, 3, 3, 3, 2, 3};
    return offset[((midi % 12) + 12) % 12];
}

// The fixed Latin letter of a white key's pitch class; null for a black key.
inline char whiteKeyLetter(int midi)
{
    static constexpr char letter[12] = {'C', 0, 'D', 0, 'E', 'F', 0, 'G', 0, 'A', 0, 'B'};
    return letter[((midi % 12) + 12) % 12];
}

} // namespace KeyboardTables
