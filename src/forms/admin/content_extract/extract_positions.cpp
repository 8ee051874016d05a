/*
 * Converts between the texts an editor shows and the numbers an extract stores: times in
 * milliseconds, and bar and beat positions as indexes into beatTable. The notation methods meet at
 * findBeat, a binary search, so beatTable must be sorted by bar and then beat. Parsing returns
 * false and leaves the caller's output alone when a text is refused. Storing goes through setInt,
 * which marks the extract modified only on a real change. The start and end methods come in pairs,
 * and the zeros that the storing side writes are read back by startIndexOf and endIndexOf with the
 * same meaning.
 */
#include "forms/admin/content_extract/extract_positions.h"

#include "content/files/content_extract.h"

#include <algorithm>

namespace {

// A whole number of at least 0 written in the text alone.
bool wholeNumber(const QString &text, int &value)
{
    // The digit loop would let an empty text through, so it is refused first.
    if (text.isEmpty())
        return false;
    // Signs and inner spaces fail here, so "+5" and "-5" are refused. The limit of 127 is needed
    // because isDigit also accepts the digits of other scripts.
    for (const QChar c : text)
        if (!c.isDigit() || c.unicode() > 127)
            return false;
    // Digits alone can still overflow: "99999999999" passes the loop and is refused because toInt
    // clears ok.
    bool ok = false;
    value = text.toInt(&ok);
    return ok && value >= 0;
}

// The column must be a member of the same extract. Storing an equal value leaves the modified
// state as it was, so reopening and confirming the same position causes no change.
void setInt(TContentExtract &extract, int &column, int value)
{
    if (column != value) {
        column = value;
        extract.setModified();
    }
}

} // namespace

// Minutes are not carried into hours: 65250 gives "1:05.250" and 3600000 gives "60:00.000". The
// padding to two and three digits is what parseMsecsText expects back.
QString TExtractPositions::msecsText(int msecs)
{
    return QStringLiteral("%1:%2.%3")
        .arg(msecs / 60000)
        .arg((msecs / 1000) % 60, 2, 10, QLatin1Char('0'))
        .arg(msecs % 1000, 3, 10, QLatin1Char('0'));
}

bool TExtractPositions::parseMsecsText(const QString &text, int &msecs) const
{
    const qsizetype colon = text.indexOf(QLatin1Char(':'));
    if (colon < 0)
        return false;
    // The dot must leave exactly two characters for the seconds, so "1:5.250" is refused. Trimming
    // later still lets "1: 5.250" through as five seconds.
    const qsizetype dot = text.indexOf(QLatin1Char('.'), colon + 1);
    if (dot != colon + 3)
        return false;
    int minutes = 0;
    int seconds = 0;
    int millis = 0;
    if (!wholeNumber(text.left(colon).trimmed(), minutes))
        return false;
    if (!wholeNumber(text.mid(colon + 1, 2).trimmed(), seconds) || seconds > 59)
        return false;
    const QString after = text.mid(dot + 1).trimmed();
    // Exactly three digits: "1:05.5" and "1:05.0000" are refused.
    if (text.mid(dot + 1, 3).trimmed().size() != 3 || after.size() != 3 || !wholeNumber(after, millis)
        || millis > 999)
        return false;
    // The sum is taken in 64 bits because a large minute count times 60000 would overflow an int.
    // After the check against durationMs, the cast back to int loses nothing.
    const qint64 value = qint64(minutes) * 60000 + seconds * 1000 + millis;
    if (value < 0 || value > durationMs)
        return false;
    msecs = int(value);
    return true;
}

// An index outside the table gives an empty text instead of failing, so an unset index of -1 can
// be passed in.
QString TExtractPositions::barBeatText(int index) const
{
    if (index < 0 || index >= beatTable.size())
        return QString();
    const TNotationScore::BeatPosition &entry = beatTable.at(index);
    return QStringLiteral("%1:%2").arg(entry.bar).arg(entry.beat);
}

int TExtractPositions::findBeat(int bar, int beat) const
{
    // The pair comparison orders by bar first and by beat within the bar. In 4/4, asking for 3:9
    // therefore finds 4:1, or gives -1 when bar 3 is the last.
    const auto found = std::lower_bound(beatTable.cbegin(), beatTable.cend(), std::pair(bar, beat),
                                        [](const TNotationScore::BeatPosition &entry, const std::pair<int, int> &key) {
                                            return std::pair(entry.bar, entry.beat) < key;
                                        });
    return found == beatTable.cend() ? -1 : int(found - beatTable.cbegin());
}

bool TExtractPositions::parseBarBeat(const QString &text, int &index) const
{
    const qsizetype colon = text.indexOf(QLatin1Char(':'));
    if (colon < 0)
        return false;
    int bar = 0;
    int beat = 0;
    if (!wholeNumber(text.left(colon).trimmed(), bar) || !wholeNumber(text.mid(colon + 1).trimmed(), beat))
        return false;
    // A beat the score lacks moves on to the next entry instead of being refused; only a position
    // after the last entry fails.
    const int found = findBeat(bar, beat);
    if (found < 0)
        return false;
    index = found;
    return true;
}

QString TExtractPositions::barBeatLengthText(int s, int e) const
{
    const auto text = [](int bars, int beats) { return QStringLiteral("%1:%2").arg(bars).arg(beats); };
    if (s < 0 || e < s || e >= beatTable.size())
        return QString();
    // A pickup, stored as bar 0 at index 0, counts as one bar when it is the whole range. In a
    // longer range it is left out and counting starts at index 1.
    if (s == 0 && beatTable.at(0).bar == 0) {
        if (e == 0)
            return text(1, 0);
        s = 1;
    }
    const TNotationScore::BeatPosition &first = beatTable.at(s);
    const TNotationScore::BeatPosition &last = beatTable.at(e);
    // Within one bar the beats are counted directly. In 4/4, 2:2 to 2:3 gives "0:2", and 2:1 to
    // 2:4 fills the bar and gives "1:0".
    if (first.bar == last.bar) {
        const int n = last.beat - first.beat + 1;
        return n >= first.beatsInBar ? text(1, n - first.beatsInBar) : text(0, n);
    }
    int lead = 0;
    // A start inside a bar puts its remaining beats aside in lead and moves s to the first beat of
    // the next bar, where the loop below has to begin.
    if (first.beat > 1) {
        lead = first.beatsInBar - first.beat + 1;
        s += lead;
    }
    int bars = 0;
    int tail = 0;
    // The steps rely on beatsInBar being positive and equal to the bar's number of table entries.
    // A bar that does not fit before e ends the loop and leaves its beats in tail.
    while (s <= e) {
        const int beats = beatTable.at(s).beatsInBar;
        if (s + beats - 1 > e) {
            tail = e - s + 1;
            break;
        }
        ++bars;
        s += beats;
    }
    int beats = lead + tail;
    // Partial bars at both ends may add up to one more bar. In 4/4, 1:3 to 3:2 has lead 2, one
    // whole bar and tail 2, so the 4 loose beats make the result "2:0". With different meters the
    // longer bar sets the limit.
    if (lead > 0 && tail > 0) {
        const int m = std::max(first.beatsInBar, last.beatsInBar);
        if (beats >= m) {
            ++bars;
            beats -= m;
        }
    }
    return text(bars, beats);
}

// A startPos of 0 means the start of the score, and a startBeat of 0 means the first beat of the
// bar. A position after the table's end falls back to index 0.
int TExtractPositions::startIndexOf(const TContentExtract &extract) const
{
    if (extract.startPos == 0)
        return 0;
    const int index = findBeat(extract.startPos, extract.startBeat == 0 ? 1 : extract.startBeat);
    return index < 0 ? 0 : index;
}

int TExtractPositions::endIndexOf(const TContentExtract &extract, bool hasAnacrusis) const
{
    const int last = int(beatTable.size()) - 1;
    // Bar 0 with a beat means the range ends in the pickup. Without a pickup or a beat, an endPos
    // of 0 means the end of the score, so this test must come first.
    if (extract.endPos == 0 && extract.endAfterBeat > 0 && hasAnacrusis)
        return 0;
    if (extract.endPos <= 0)
        return last;
    // A beat of 0 means the end of the bar, found as the entry before the next bar's first beat.
    // In 4/4 without a pickup, endPos 2 finds 3:1 at index 8 and returns 7, which is 2:4. When no
    // next bar exists the last index is used.
    if (extract.endAfterBeat == 0) {
        const int next = findBeat(extract.endPos + 1, 1);
        const int index = next < 0 ? -1 : next - 1;
        return index < 0 ? last : index;
    }
    const int index = findBeat(extract.endPos, extract.endAfterBeat);
    return index < 0 ? last : index;
}

void TExtractPositions::storeStartIndex(TContentExtract &extract, int index) const
{
    if (index < 0 || index >= beatTable.size())
        return;
    setInt(extract, extract.startPos, beatTable.at(index).bar);
    setInt(extract, extract.startBeat, beatTable.at(index).beat);
}

void TExtractPositions::storeEndIndex(TContentExtract &extract, int index) const
{
    if (index < 0 || index >= beatTable.size())
        return;
    const TNotationScore::BeatPosition &entry = beatTable.at(index);
    int beat = entry.beat;
    // The last beat of a bar is stored as 0, the form endIndexOf reads as the whole bar. Bar 0
    // keeps its beat because 0 and 0 together would mean the end of the score. The last entry of
    // the table also keeps its beat, as no later bar follows it.
    if (entry.bar > 0 && index + 1 < beatTable.size() && beatTable.at(index + 1).bar > entry.bar)
        beat = 0;
    setInt(extract, extract.endPos, entry.bar);
    setInt(extract, extract.endAfterBeat, beat);
}
