#pragma once

#include <QtCore/QStringList>
#include <QtCore/QtGlobal>

// The buttons a note palette offers, one bit each, with the tuplet ratio its tuplet
// button enters. Held by the content options and, as the library palette, by the score.
// The string forms are the buttons' names joined by ","; they carry neither the ratio nor
// the two hairpin bits, which have no name.
struct TNotePaletteFlags
{
    enum Bit : quint64 {
        Rest = 0x1,
        Dot1 = 0x2,
        Dot2 = 0x4,
        Voice1 = 0x8,
        Voice2 = 0x10,
        Tie = 0x20,
        Tuplet = 0x40,
        Zoom = 0x80,
        Natural = 0x100,
        Sharp = 0x200,
        Flat = 0x400,
        DoubleSharp = 0x800,
        DoubleFlat = 0x1000,
        Note5 = 0x2000,
        Note1 = 0x4000,
        Note2 = 0x8000,
        Note4 = 0x10000,
        Note8 = 0x20000,
        Note16 = 0x40000,
        Note32 = 0x80000,
        SlurAbove = 0x100000,
        SlurBelow = 0x200000,
        Eraser = 0x400000,
        Text = 0x800000,
        Rest5 = 0x1000000,
        Rest1 = 0x2000000,
        Rest2 = 0x4000000,
        Rest4 = 0x8000000,
        Rest8 = 0x10000000,
        Rest16 = 0x20000000,
        Rest32 = 0x40000000,
        // Set alone where a palette without buttons must differ from the mask 0, which
        // means no palette setting at all.
        Empty = 0x100000000ULL,
        Crescendo = 0x200000000ULL,
        Decrescendo = 0x400000000ULL,
    };
    // Every note value.
    static constexpr quint64 NoteValues = 0xFE000;
    // What clearEntry always clears: rest, dots, tie, tuplet, note and rest values.
    static constexpr quint64 EntryBits = 0x7F0FE067;
    static constexpr quint64 VoiceBits = Voice1 | Voice2;
    // The content options' default: note values, dots, tie, tuplet, rest, both voices,
    // the accidentals and the eraser.
    static constexpr quint64 ContentDefault = 0x4FFF7F;

    // The ratio is always 3:2.
    explicit TNotePaletteFlags(quint64 bits = 0);

    friend bool operator==(const TNotePaletteFlags &, const TNotePaletteFlags &) = default;

    // Any of the bits set.
    bool test(quint64 bits) const { return (mask & bits) != 0; }
    void set(quint64 bits, bool on);
    // The mask is 0; the ratio does not count.
    bool isEmpty() const { return mask == 0; }
    // Drops the entry buttons; the voice buttons too unless keepVoices.
    void clearEntry(bool keepVoices);
    // Voice 2 is the "voice-2" button, any other voice "voice-1".
    void voiceSet(int voice, bool on);
    bool hasVoice(int voice) const;
    bool voice2Selected() const;
    // Of the note values only the whole note.
    bool wholeNoteOnly() const;
    // Starts from no buttons and the ratio 3:2 and adds each named button; empty names are
    // skipped, unknown ones logged and skipped.
    void fromNames(const QStringList &names);
    // The names of the set buttons, note values first, in the order documents use.
    QStringList names() const;
    // The names joined by "," and the reverse (empty items skipped).
    QString toText() const;
    void fromText(const QString &text);

    quint64 mask = 0;
    qint32 tupletLeft = 3;
    qint32 tupletRight = 2;
};
