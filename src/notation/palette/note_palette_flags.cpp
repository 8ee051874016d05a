/*
 * Holds a palette's buttons as a bit mask and converts it to and from button names. Queries and
 * changes all work on that one mask; the text forms pass through the name list, so fromText and
 * fromNames share their handling of unknown names. Reading replaces the whole record, the tuplet
 * ratio included.
 */
#include "notation/palette/note_palette_flags.h"

#include "notation/model/notation_enum_names.h"
#include "notation/model/notation_logging.h"

#include <array>

namespace {

// Bits in the order the name list is written: values, rests, modifiers, accidentals,
// voices, then the rest of the tools.
constexpr std::array<int, 32> nameOrderBits = {13, 14, 15, 16, 17, 18, 19, 24, 25, 26, 27, 28, 29, 30, 0, 1,
                                               2,  8,  9,  11, 10, 12, 3,  4,  5,  20, 21, 6,  7,  22, 23, 32};

} // namespace

TNotePaletteFlags::TNotePaletteFlags(quint64 bits)
    : mask(bits)
{
}

void TNotePaletteFlags::set(quint64 bits, bool on)
{
    if (on)
        mask |= bits;
    else
        mask &= ~bits;
}

void TNotePaletteFlags::clearEntry(bool keepVoices)
{
    set(EntryBits, false);
    if (!keepVoices)
        set(VoiceBits, false);
}

void TNotePaletteFlags::voiceSet(int voice, bool on)
{
    set(voice == 2 ? Voice2 : Voice1, on);
}

bool TNotePaletteFlags::hasVoice(int voice) const
{
    return test(voice == 2 ? Voice2 : Voice1);
}

bool TNotePaletteFlags::voice2Selected() const
{
    return test(Voice2) && !test(Voice1);
}

bool TNotePaletteFlags::wholeNoteOnly() const
{
    // Rests and tools don't count: Note1 with Rest gives true, Note1 with Note2 gives 0xC000 and
    // so false.
    return (mask & NoteValues) == Note1;
}

void TNotePaletteFlags::fromNames(const QStringList &names)
{
    *this = TNotePaletteFlags();
    for (const QString &name : names) {
        if (name.isEmpty())
            continue;
        int bit = 0;
        // The shift is done in 64 bits because bit 32 is past the range of an int.
        if (notePaletteIdentifierParse(name, bit))
            mask |= quint64(1) << bit;
        else
            qCWarning(lcNotationSymbol) << "Unrecognised palette attribute name" << name;
    }
}

QStringList TNotePaletteFlags::names() const
{
    QStringList list;
    // The written order comes from this table, not from the bit values or the order in which names
    // were read.
    for (const int bit : nameOrderBits) {
        if (mask & (quint64(1) << bit))
            list.append(notePaletteIdentifierName(bit));
    }
    return list;
}

QString TNotePaletteFlags::toText() const
{
    return names().join(u',');
}

void TNotePaletteFlags::fromText(const QString &text)
{
    fromNames(text.split(u',', Qt::SkipEmptyParts));
}
