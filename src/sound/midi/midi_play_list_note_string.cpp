// The note-string language: reading and writing play lists as short texts.

#include "sound/midi/midi_play_list.h"

#include "content/music/note_name.h"

#include <algorithm>
#include <limits>

namespace {

constexpr int AccentVelocity = 91;
constexpr double GroupEpsilon = 0.0000001;
constexpr int RhythmStrokeNote = 38; // the stroke of the rhythm form, on channel 10
// The octaves of the MIDI notes (0 to 127): the reader keeps its octave among them, so that
// no octave code or step makes a note number beyond what an int holds.
constexpr int LowestOctave = 0;
constexpr int HighestOctave = 10;

int octaveWithin(int octave)
{
    return std::clamp(octave, LowestOctave, HighestOctave);
}

// The reader's position in the text with its number and character helpers.
struct TextCursor
{
    const QString &text;
    qsizetype pos = 0;

    bool atEnd() const { return pos >= text.size(); }
    QChar peek() const { return atEnd() ? QChar() : text.at(pos); }
    bool take(QChar c)
    {
        if (peek() != c || atEnd())
            return false;
        ++pos;
        return true;
    }
    // The run of decimal digits here; 0 when there is none. Large values saturate rather
    // than overflow.
    int number()
    {
        qint64 value = 0;
        while (!atEnd() && text.at(pos).isDigit() && text.at(pos).unicode() < 128) {
            value = std::min<qint64>(value * 10 + (text.at(pos).unicode() - '0'), std::numeric_limits<int>::max());
            ++pos;
        }
        return int(value);
    }
    void skip()
    {
        if (!atEnd())
            ++pos;
    }
};

// An open tuplet group of the reader.
struct TupletGroup
{
    bool open = false;
    int base = 0;
    int left = 0;
    int right = 0;
    double total = 0.0;
    double sum = 0.0;
    int notes = 0;
    int firstIndex = -1;

    void start(int newBase, int newLeft, int newRight, double newTotal)
    {
        *this = TupletGroup();
        open = true;
        base = newBase;
        left = newLeft;
        right = newRight;
        total = newTotal;
    }
};

// Group length of a base code and a count at 1,024 to the whole note; a base that is no
// length gives 0 rather than dividing by it.
double groupTotal(int base, int right)
{
    if (base == 0)
        return 0.0;
    const double unit = base == 5 ? 2048.0 : 1024.0 / base;
    return unit * right;
}

// The step of a note letter from C: C, D, E, F, G, A, B.
int letterStep(char16_t letter)
{
    return letter >= 'C' ? letter - 'C' : letter - 'A' + 5;
}

// Closes an unfinished tuplet group that ends at the last entry that is not a marker.
void closeUnfinishedGroup(TMidiPlayList &list)
{
    for (qsizetype i = list.size() - 1; i >= 0; --i) {
        TMidiPlayNote &note = list[i];
        if (note.callBack)
            continue;
        if (note.tupletPosition == TDuration::TupletFirst)
            note.tupletPosition = TDuration::TupletAlone;
        else if (note.tupletPosition == TDuration::TupletInner)
            note.tupletPosition = TDuration::TupletLast;
        return;
    }
}

void appendCode(QString &text, char code, int value)
{
    text += QLatin1Char(code);
    text += QString::number(value);
}

void appendDots(QString &text, int dots)
{
    for (int dot = 0; dot < dots; ++dot)
        text += QLatin1Char('.');
}

void appendTuplet(QString &text, const TMidiPlayNote &note)
{
    appendCode(text, 'T', note.tupletBase);
    appendCode(text, ':', note.tupletLeft);
    appendCode(text, ':', note.tupletRight);
}

QString writeEntries(const TMidiPlayList &list, bool byNumber, bool withCodes)
{
    QString text;
    int lastChannel = 0;
    int lastCode = 0;
    int lastOctave = 0;
    bool channelWritten = false;
    bool codeWritten = false;
    bool octaveWritten = false;
    for (const TMidiPlayNote &note : list) {
        if (withCodes && (!channelWritten || note.channel != lastChannel)) {
            appendCode(text, 'X', note.channel);
            lastChannel = note.channel;
            channelWritten = true;
        }
        if (note.callBack) {
            text += QLatin1Char('Z');
            continue;
        }
        if (note.tupletBase != -1 && note.tupletPosition == TDuration::TupletFirst) {
            appendTuplet(text, note);
            lastCode = note.tupletBase;
            codeWritten = true;
        }
        if (withCodes && (!codeWritten || note.duration != lastCode)) {
            appendCode(text, 'L', note.duration);
            lastCode = note.duration;
            codeWritten = true;
        }
        bool byName = false;
        if (note.rest) {
            text += QLatin1Char('R');
        } else if (byNumber) {
            appendCode(text, 'N', note.noteNum);
        } else if (note.noteName == TNoteNameNS::nnNone) {
            continue;
        } else {
            if (!octaveWritten || note.octave != lastOctave) {
                appendCode(text, 'O', note.octave);
                lastOctave = note.octave;
                octaveWritten = true;
            }
            text += noteNameQString(note.noteName);
            if (note.courtesy)
                text += QLatin1Char('~');
            byName = true;
        }
        appendDots(text, note.dotted);
        if (note.tied && byName)
            text += QLatin1Char('_');
    }
    return text;
}

int rhythmLetterCode(QChar letter)
{
    switch (letter.toUpper().unicode()) {
    case 'W': return 1;
    case 'M': return 2;
    case 'C': return 4;
    case 'Q': return 8;
    case 'S': return 16;
    case 'D': return 32;
    case 'B': return 5;
    default: return -1;
    }
}

QChar rhythmCodeLetter(int code)
{
    switch (code) {
    case 1: return QLatin1Char('W');
    case 2: return QLatin1Char('M');
    case 4: return QLatin1Char('C');
    case 5: return QLatin1Char('B');
    case 8: return QLatin1Char('Q');
    case 16: return QLatin1Char('S');
    case 32: return QLatin1Char('D');
    default: return QChar();
    }
}

struct RhythmGroup
{
    const char *letters;
    const char *tuplet;
};

constexpr RhythmGroup RhythmGroups[] = {
    { "TTT", "T8:3:2 " }, // eighth-note triplet
    { "KKK", "T4:3:2 " }, // quarter-note triplet
    { "LLL", "T2:3:2 " }, // half-note triplet
    { "HH", "T8:2:3 " },  // eighth-note duplet
    { "GG", "T16:2:3 " }, // sixteenth-note duplet
};

// The rhythm form as a note string on channel 10.
QString translateRhythm(const QString &rhythm)
{
    const QString stroke = QStringLiteral("N%1").arg(RhythmStrokeNote);
    QString out = QStringLiteral("X10 O5");
    int lastCode = -1;
    qsizetype i = 0;
    while (i < rhythm.size()) {
        const QChar c = rhythm.at(i);
        bool grouped = false;
        for (const RhythmGroup &group : RhythmGroups) {
            const QLatin1String letters(group.letters);
            if (rhythm.size() - i >= letters.size()
                && QStringView(rhythm).sliced(i, letters.size()).compare(letters, Qt::CaseInsensitive) == 0) {
                out += QLatin1String(group.tuplet);
                const QString member = c.isLower() ? QStringLiteral("R") : stroke;
                for (qsizetype n = 0; n < letters.size(); ++n)
                    out += member;
                out += QLatin1Char(' ');
                i += letters.size();
                lastCode = -1;
                grouped = true;
                break;
            }
        }
        if (grouped)
            continue;

        if (c.toUpper() == QLatin1Char('T')) {
            TextCursor cursor{ rhythm, i + 1 };
            const int base = cursor.number();
            cursor.skip();
            const int left = cursor.number();
            cursor.skip();
            const int right = cursor.number();
            cursor.skip();
            appendCode(out, 'T', base);
            appendCode(out, ':', left);
            appendCode(out, ':', right);
            lastCode = base;
            i = cursor.pos;
            continue;
        }

        const int code = rhythmLetterCode(c);
        if (code > 0 && c.isLetter()) {
            if (code != lastCode)
                appendCode(out, 'L', code);
            lastCode = code;
            out += c.isUpper() ? stroke : QStringLiteral("R");
        } else if (c == QLatin1Char('.')) {
            out += QLatin1Char('.');
        }
        // Anything else, the first letter of an incomplete group included, is skipped.
        ++i;
    }
    return out;
}

} // namespace

void TMidiPlayList::appendNoteString(const QString &text, bool preferSharps)
{
    parseNoteString(text, preferSharps, -1);
}

void TMidiPlayList::parseNoteString(const QString &text, bool preferSharps, int position)
{
    // Stored play strings are upper-case ASCII already: such a text is read as it is.
    const bool upperAscii = std::none_of(text.cbegin(), text.cend(), [](QChar c) {
        return c.unicode() >= 128 || (c.unicode() >= 'a' && c.unicode() <= 'z');
    });
    const QString upper = upperAscii ? text : text.toUpper();
    const bool appending = position < 0;
    int insertAt = appending ? int(size()) : std::min(position, int(size()));
    TextCursor cursor{ upper };

    int octave = 5;
    int channel = 1;
    int velocity = TMidiPlayNote::DefaultVelocity;
    int code = 4;
    TupletGroup group;
    int lastIndex = -1; // the entry read last

    const auto place = [&](TMidiPlayNote note, bool inGroup) {
        note.channel = channel;
        note.velocity = velocity;
        note.duration = code;
        velocity = TMidiPlayNote::DefaultVelocity;
        if (inGroup && group.open) {
            note.tupletBase = group.base;
            note.tupletLeft = group.left;
            note.tupletRight = group.right;
        } else if (inGroup && appending) {
            closeUnfinishedGroup(*this);
        }
        insert(insertAt, note);
        lastIndex = insertAt++;
        return lastIndex;
    };

    // Dots and a tie after a note or rest, then its place in an open tuplet group.
    const auto finishEntry = [&](int index) {
        TMidiPlayNote &note = (*this)[index];
        while (cursor.take(QLatin1Char('.')))
            ++note.dotted;
        if (cursor.take(QLatin1Char('_')))
            note.tied = true;
        if (!group.open)
            return;
        ++group.notes;
        if (group.notes == 1) {
            group.firstIndex = index;
            group.sum = note.exactTicks();
            note.tupletPosition = TDuration::TupletFirst;
            return;
        }
        group.sum += note.exactTicks();
        if (group.sum < group.total - GroupEpsilon) {
            note.tupletPosition = TDuration::TupletInner;
        } else {
            note.tupletPosition = TDuration::TupletLast;
            group.open = false;
        }
    };

    while (!cursor.atEnd()) {
        const QChar c = upper.at(cursor.pos++);
        switch (c.unicode()) {
        case 'A': case 'B': case 'C': case 'D': case 'E': case 'F': case 'G': {
            int accidental = 2;
            switch (cursor.peek().unicode()) {
            case '=': accidental = 0; break;
            case '-': accidental = 1; break;
            case '#': accidental = 3; break;
            case '*': accidental = 4; break;
            default: break;
            }
            if (accidental != 2)
                cursor.skip();
            TMidiPlayNote note;
            note.setNoteNameOctave(TNoteName(letterStep(c.unicode()) * 5 + accidental), octave, cursor.take(QLatin1Char('~')));
            finishEntry(place(note, true));
            break;
        }
        case 'N': {
            TMidiPlayNote note;
            note.setNoteNum(cursor.number(), preferSharps);
            octave = octaveWithin(note.octave);
            finishEntry(place(note, true));
            break;
        }
        case 'R': {
            TMidiPlayNote note;
            note.rest = true;
            note.octave = octave;
            finishEntry(place(note, true));
            break;
        }
        case 'Z': {
            TMidiPlayNote note;
            note.callBack = true;
            note.octave = octave;
            place(note, false);
            break;
        }
        case 'O':
            octave = octaveWithin(cursor.number());
            break;
        case '<':
            octave = octaveWithin(octave - 1);
            break;
        case '>':
            octave = octaveWithin(octave + 1);
            break;
        case 'L': {
            code = cursor.number();
            if (code != 3 && code != 6 && code != 12)
                break;
            code = code / 3 * 2; // 3, 6, 12: half, quarter and eighth triplets
            if (!group.open) {
                group.start(code, 3, 2, groupTotal(code, 2));
            } else if (qint64(group.base) * 2 == code && group.notes == 1 && lastIndex == group.firstIndex) {
                // The group's first note already sounds at the longer value: the group
                // now counts in the shorter one, its first note as two units.
                (*this)[group.firstIndex].tupletBase = code;
                group.base = code;
                group.total = groupTotal(code, 2);
            }
            break;
        }
        case 'T': {
            const int base = cursor.number();
            cursor.skip();
            const int left = cursor.number();
            cursor.skip();
            const int right = cursor.number();
            // A group left unfinished by a new one ends where the new one starts.
            if (group.open && group.notes > 0)
                closeUnfinishedGroup(*this);
            group.start(base, left, right, groupTotal(base, right));
            code = base;
            break;
        }
        case 'X':
            channel = cursor.number();
            break;
        case '^':
            velocity = AccentVelocity;
            break;
        default:
            break;
        }
    }
    if (appending)
        closeUnfinishedGroup(*this);
}

void TMidiPlayList::parseRhythmString(const QString &text)
{
    clear();
    appendNoteString(translateRhythm(text), false);
}

void TMidiPlayList::setNoteString(const QString &text, bool preferSharps)
{
    clear();
    appendNoteString(text, preferSharps);
}

QString TMidiPlayList::toNoteString(bool byNumber) const
{
    return writeEntries(*this, byNumber, true);
}

QString TMidiPlayList::toPitchString(bool byNumber) const
{
    return writeEntries(*this, byNumber, false);
}

QString TMidiPlayList::toRhythmString() const
{
    QString text;
    for (const TMidiPlayNote &note : *this) {
        const QChar letter = rhythmCodeLetter(note.duration);
        // A value without a letter (a chord member, an unknown code) has no rhythm form.
        if (note.callBack || letter.isNull())
            continue;
        if (note.tupletBase != -1 && note.tupletPosition == TDuration::TupletFirst) {
            appendTuplet(text, note);
            text += QLatin1Char(' ');
        }
        text += note.rest ? letter.toLower() : letter;
        appendDots(text, note.dotted);
        if (note.tied)
            text += QLatin1Char('_');
    }
    return text;
}
