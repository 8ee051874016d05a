/*
 * Turns degrees, pitches and lists into the short texts of rule options and reads such texts back.
 * Parsing goes through captures, which regexCaptures and regexCaptures4 wrap for a fixed number of
 * groups; pitchFromText builds on the former. Option texts count octaves one lower than TPitch
 * does, so pitchOptionText and enharmonicPitchText subtract one where pitchFromText adds it. These
 * offsets must change together.
 */
#include "content/part_writing/model/text_helpers.h"

#include "content/music/interval.h"
#include "content/music/note_desc.h"
#include "content/music/note_name.h"
#include "content/music/sca_deg.h"
#include "content/part_writing/model/list_texts.h"

#include <QtCore/QMetaEnum>
#include <QtCore/QRegularExpression>

namespace TPartWriting {

namespace {

template<std::size_t N>
std::array<QString, N> captures(const QString &text, const QString &pattern)
{
    std::array<QString, N> groups;
    // The search is not anchored, so text around the match is ignored. An invalid pattern also
    // counts as no match and leaves the groups empty.
    const QRegularExpressionMatch match = QRegularExpression(pattern).match(text);
    if (match.hasMatch()) {
        // Group 0 is the whole match, so element i takes group i + 1.
        for (std::size_t i = 0; i < N; ++i)
            groups[i] = match.captured(int(i) + 1);
    }
    return groups;
}

QString bracketed(const QStringList &items)
{
    return LIST_OPEN + items.join(LIST_SEPARATOR) + LIST_CLOSE;
}

} // namespace

QStringList splitCommaList(const QString &text)
{
    // Blanks before a comma stay with their part: "a , b,,c" gives "a ", "b", "" and "c".
    return text.split(QRegularExpression(QStringLiteral(",\\s*")));
}

QStringList splitLines(const QString &text)
{
    return text.split(QRegularExpression(QStringLiteral("\\s*\\n")));
}

QString formatToPattern(const QString &format)
{
    static const QRegularExpression placeholder(QStringLiteral("%\\d"));
    QString pattern = format;
    // Groups count by position, not by the digit: "%2 of %1" becomes "(.+) of (.+)", whose group 1
    // holds the text of %2.
    return pattern.replace(placeholder, QStringLiteral("(.+)"));
}

std::pair<QString, QString> regexCaptures(const QString &text, const QString &pattern)
{
    const auto groups = captures<2>(text, pattern);
    return {groups[0], groups[1]};
}

std::array<QString, 4> regexCaptures4(const QString &text, const QString &pattern)
{
    return captures<4>(text, pattern);
}

QString accidentalText(int accidental)
{
    if (accidental == 0)
        return QString();
    // A negative number brings its own sign; only the plus has to be added.
    return accidental > 0 ? QStringLiteral("+%1").arg(accidental) : QString::number(accidental);
}

QString scaDegToString(const TScaDeg &degree)
{
    return QString::number(degree.scaleDegree) + accidentalText(degree.accidental);
}

QString scaDegListText(const QList<TScaDeg> &degrees)
{
    QStringList items;
    items.reserve(degrees.size());
    for (const TScaDeg &degree : degrees)
        items.append(scaDegToString(degree));
    return bracketed(items);
}

QString listText(const QList<int> &numbers)
{
    QStringList items;
    items.reserve(numbers.size());
    for (int number : numbers)
        items.append(LIST_ITEM_FORMAT.arg(number));
    return bracketed(items);
}

QString pitchOptionText(const TPitch &pitch)
{
    return TPitch(pitch.noteName, pitch.octave - 1).toString();
}

TPitch pitchFromText(const QString &text)
{
    // The first group is greedy and leaves just the last digit to the second: "C4" splits into "C"
    // and "4", and the result holds octave 5.
    const auto [name, octave] = regexCaptures(text, QStringLiteral("(.+)(\\d+)"));
    TNoteName noteName = TNoteNameNS::nnNone;
    bool isNumber = false;
    const int octaveNumber = octave.toInt(&isNumber, 10);
    if (!name.isEmpty() && noteNameFromText(name, noteName) && isNumber)
        return TPitch(noteName, octaveNumber + 1, false);
    return TPitch(TNoteNameNS::nnNone, 0, false);
}

QString pitchName(TNoteName noteName)
{
    if (noteName == TNoteNameNS::nnNone)
        return QStringLiteral("None");
    return TNoteDesc::name(noteName);
}

QString enharmonicPitchText(const TPitch &pitch)
{
    const QString text = TPitch(pitch.noteName, pitch.octave - 1).toString();
    const TNoteName other = enharmonicNoteName(pitch.noteName);
    if (other == pitch.noteName)
        return text;
    // The other spelling sounds the same, so across B and C it lies in the next octave:
    // C flat 4 and B 3, B sharp 4 and C 5.
    int otherOctave = pitch.octave;
    const int sound = noteNameToMidi(pitch.noteName, pitch.octave);
    // The octave moves only if the other spelling sounds different in the pitch's own octave and
    // equal one octave away. For C flat the shift -1 fits, for B sharp the shift 1.
    for (int shift : {-1, 1}) {
        if (noteNameToMidi(other, pitch.octave) != sound && noteNameToMidi(other, pitch.octave + shift) == sound)
            otherOctave = pitch.octave + shift;
    }
    const QString otherText = TPitch(other, otherOctave - 1).toString();
    // The pitch's own spelling goes first in one case and second in the other, so both spellings
    // of a sound give the same text, such as "C#4/Db4".
    if (noteNameAccidental(pitch.noteName) == 3)
        return QStringLiteral("%1/%2").arg(text, otherText);
    return QStringLiteral("%1/%2").arg(otherText, text);
}

QList<TPitch> chromaticPitchesAround(const TPitch &pitch, int count)
{
    if (pitch.noteName == TNoteNameNS::nnNone)
        return {};
    QList<TPitch> pitches{pitch};
    for (int i = 1; i <= count; ++i)
        pitches.append(pitchAtInterval(pitch, intervalFromSemitones(i), 0));
    // Prepending the nearest pitch first leaves the lowest one in front: count 2 gives -2, -1, 0,
    // 1, 2 semitones, with the pitch at index count.
    for (int i = 1; i <= count; ++i)
        pitches.prepend(pitchAtInterval(pitch, intervalFromSemitones(i), 1));
    return pitches;
}

QString intervalNameKey(TIntervalNameNS::TIntervalName interval)
{
    const char *key = QMetaEnum::fromType<TIntervalNameNS::TIntervalName>().valueToKey(int(interval));
    // valueToKey returns null for a number outside the enumeration, which ends as an empty text;
    // otherwise the first three characters, "int", are dropped.
    return QString::fromLatin1(key ? key : "").mid(3);
}

} // namespace TPartWriting
