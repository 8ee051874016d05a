#pragma once

#include "content/music/interval_name.h"
#include "content/music/note_name.h"
#include "content/music/pitch.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <array>
#include <utility>

class TScaDeg;

namespace TPartWriting {

// Texts of the rule options and values, and their parsing.

// Split at every comma and the blanks after it; empty parts stay.
QStringList splitCommaList(const QString &text);
// Split at every line break and the blanks before it; empty parts stay (several line
// breaks in a row form one separator, since blanks include line breaks).
QStringList splitLines(const QString &text);
// Every "%" with one digit becomes "(.+)"; the rest is taken as it stands, unescaped.
QString formatToPattern(const QString &format);
// Groups 1 and 2 (1 to 4) of the first match of the pattern; empty texts without a match
// and for groups that took no part.
std::pair<QString, QString> regexCaptures(const QString &text, const QString &pattern);
std::array<QString, 4> regexCaptures4(const QString &text, const QString &pattern);

// "" for 0, "+n" above, "-n" below.
QString accidentalText(int accidental);
// The degree number followed by the accidental text: "5", "7-1".
QString scaDegToString(const TScaDeg &degree);
// "[5, 7-1]".
QString scaDegListText(const QList<TScaDeg> &degrees);
// "[1, -2, 3]".
QString listText(const QList<int> &numbers);

// A pitch as an option writes it: the note name and the octave less one ("C4" for middle C).
QString pitchOptionText(const TPitch &pitch);
// The reverse: an untranslated note name followed by an octave digit; no note otherwise.
TPitch pitchFromText(const QString &text);
// The translated note name without octave; "None" for no note.
QString pitchName(TNoteName noteName);
// The pitch as options write it, with its enharmonic spelling for a single sharp or flat:
// "C#4/Db4" (the sharp first); a natural or double accidental alone.
QString enharmonicPitchText(const TPitch &pitch);
// The pitches count semitones below to count semitones above the pitch, the pitch itself
// in the middle; empty for no note.
QList<TPitch> chromaticPitchesAround(const TPitch &pitch, int count);
// The enumeration key without "int": "Maj3", "Unison", "None".
QString intervalNameKey(TIntervalNameNS::TIntervalName interval);

} // namespace TPartWriting
