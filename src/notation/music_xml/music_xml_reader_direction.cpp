// The MusicXML import of directions: Roman-numeral analysis written as words in the
// Roman-numeral chord font becomes figured chords below the staff, and metronome marks
// set the score's playback tempo.

#include "notation/music_xml/music_xml_reader.h"

#include "content/music/time_sig_data.h"
#include "content/music/tonality_data.h"
#include "notation/bar/notation_bar.h"
#include "notation/bar/widgets/notation_bar_chord.h"
#include "notation/model/notation_score.h"
#include "notation/music_xml/music_xml_kind_map.h"

#include <QtCore/QCoreApplication>

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace {

// A finished tempo outside 20 to 360 is clamped to the nearer limit, while a per-minute value
// outside 1 to 10000 is refused in readPerMinute.
constexpr int kTempoMin = 20;
constexpr int kTempoMax = 360;
// The largest per-minute value read: far above what any tempo of the score needs.
constexpr double kPerMinuteMax = 10000;

// Quarter notes in one undotted beat unit of that MusicXML note type; 0 for an unknown
// type.
double beatUnitQuarters(const QString &type)
{
    // Besides the usual notes this holds the long values, so a breve counts 8 quarters and a 16th
    // a quarter of one. The values are powers of two, which a double holds exactly.
    static const std::array<std::pair<const char *, double>, 14> units{{{"maxima", 32},
                                                                        {"long", 16},
                                                                        {"breve", 8},
                                                                        {"whole", 4},
                                                                        {"half", 2},
                                                                        {"quarter", 1},
                                                                        {"eighth", 1.0 / 2},
                                                                        {"16th", 1.0 / 4},
                                                                        {"32nd", 1.0 / 8},
                                                                        {"64th", 1.0 / 16},
                                                                        {"128th", 1.0 / 32},
                                                                        {"256th", 1.0 / 64},
                                                                        {"512th", 1.0 / 128},
                                                                        {"1024th", 1.0 / 256}}};
    // The comparison is exact, case included, so the caller trims the text first.
    for (const auto &[name, quarters] : units) {
        if (type == QLatin1String(name))
            return quarters;
    }
    // readMetronome takes 0 as a beat it can't use and leaves the tempo alone.
    return 0;
}

} // namespace

// Returns a value from 1 to kPerMinuteMax, or 0 after a failure has been reported; 0 is thus free
// to mean "no value" in readMetronome.
double TMusicXmlReader::readPerMinute()
{
    const QString label = stream.name().toString();
    const QString text = readElementText();
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value)) {
        fail(QCoreApplication::translate("TXmlStreamReader", "Invalid number '%1' in element %2.").arg(text, label));
        return 0;
    }
    if (value < 1 || value > kPerMinuteMax) {
        fail(QCoreApplication::translate("TXmlStreamReader",
                                         "Element %1 value %2 is outside the allowed range %3 to %4.")
                 .arg(label, text.trimmed(), QString::number(1), QString::number(kPerMinuteMax)));
        return 0;
    }
    return value;
}

// Gathers the beat unit, its dots and the per-minute value, turns them into quarters per minute
// and then into beats of the first bar's time signature. The score is touched only at the end, so
// an error or an incomplete mark leaves playTempo as it was.
void TMusicXmlReader::readMetronome()
{
    // Only the first beat unit and its dots count: a second one belongs to a
    // note-equals-note mark.
    int beatUnits = 0;
    double quartersPerUnit = 1;
    int dots = 0;
    double perMinute = 0;
    while (readNextStartElement()) {
        const auto name = stream.name();
        if (name == QLatin1StringView("beat-unit")) {
            const QString unit = readElementText();
            // Later units are still counted, though their value is ignored: the count tells the
            // dot branch which unit a dot follows.
            if (++beatUnits == 1)
                quartersPerUnit = beatUnitQuarters(unit.trimmed());
        } else if (name == QLatin1StringView("beat-unit-dot")) {
            // A dot comes after its unit in the document, so a count of 1 means that it belongs to
            // the first unit.
            if (beatUnits == 1)
                ++dots;
            skipCurrentElement();
        } else if (name == QLatin1StringView("per-minute")) {
            perMinute = readPerMinute();
        } else {
            skipCurrentElement();
        }
    }
    if (stream.hasError())
        return;
    // A mark without a per-minute value (a note equal to another note) keeps the tempo.
    if (perMinute <= 0 || quartersPerUnit <= 0) {
        qCDebug(lcNotationMusicXml) << "metronome without a usable beat: tempo kept" << score->playTempo;
        return;
    }

    // The play tempo counts beats of the first bar's time signature: the denominator's
    // note value, or the dotted beat of three in a compound metre.
    const int code = score->BarCount() > 0 ? score->BarAt(0)->meterCode : timeSig.code;
    const TTimeSigItem &item = TTimeSigData::timeSig(code);
    // An item without a beat type is counted in quarters.
    const int denominator = item.beatType > 0 ? item.beatType : 4;
    // Each dot adds half of what the one before added: the factor is 1 without dots, 1.5 with one
    // and 1.75 with two. A dotted quarter at 80 gives 80 * 1 * 1.5 = 120 quarters per minute.
    const double quartersPerMinute = perMinute * quartersPerUnit * (2 - std::ldexp(1.0, -dots));
    // Quarters become denominator notes: 120 quarters are 60 halves in 2/2 and 240 eighths in 6/8.
    // For the compound 6/8 the division by 3 below then gives 80 dotted quarters.
    double tempo = quartersPerMinute * denominator / 4;
    if (item.compound)
        tempo /= 3;
    // Each usable mark overwrites the play tempo, so the last one read decides it.
    score->playTempo = int(std::clamp(std::round(tempo), double(kTempoMin), double(kTempoMax)));
    qCDebug(lcNotationMusicXml) << "metronome" << perMinute << "per" << quartersPerUnit << "quarters with" << dots
                                << "dots: tempo" << score->playTempo;
}

// Reads one direction-type. romanText is changed only when words in the Roman-numeral font are
// found; the caller passes the same string for each direction-type of a direction, so the last
// such words win.
void TMusicXmlReader::readDirectionType(QString &romanText)
{
    while (readNextStartElement()) {
        const auto name = stream.name();
        if (name == QLatin1StringView("metronome")) {
            readMetronome();
        } else if (name == QLatin1StringView("words")
                   && attribute(QStringLiteral("font-family")) == QLatin1String(musicXmlRomanChordFont)) {
            // The text is kept exactly as written, without trimming, and has to match a key of the
            // chord maps in that form.
            romanText = readElementText();
        } else if (name == QLatin1StringView("dynamics")) {
            // Each child element is one mark, so a dynamics element holding p and f counts as two
            // and an empty one as none.
            while (readNextStartElement()) {
                dropped(Dropped::Dynamics);
                skipCurrentElement();
            }
        } else {
            // Only the opening wedge types are counted, so a hairpin with its later stop is told
            // once. Words get here only when their font is not the Roman-numeral one.
            if (name == QLatin1StringView("words"))
                dropped(Dropped::Words);
            else if (name == QLatin1StringView("wedge")
                     && (attribute(QStringLiteral("type")) == QLatin1String("crescendo")
                         || attribute(QStringLiteral("type")) == QLatin1String("diminuendo")))
                dropped(Dropped::Hairpin);
            // Octave shifts, segnos, codas and accordion registrations have no branch here because
            // skipCurrentElement counts them itself.
            skipCurrentElement();
        }
    }
}

// Collects the Roman-numeral text from the whole direction first and places at most one chord for
// it. Metronome marks have already taken effect by then, inside readDirectionType.
void TMusicXmlReader::readDirection()
{
    QString romanText;
    while (readNextStartElement()) {
        if (stream.name() == QLatin1StringView("direction-type"))
            readDirectionType(romanText);
        else
            skipCurrentElement();
    }
    if (stream.hasError() || romanText.isEmpty())
        return;

    qCDebug(lcNotationMusicXml) << "figured chord" << romanText;
    // The mode comes from the last key applied to the first staff, so a key must be applied before
    // the directions that depend on it.
    const bool minor = TTonalityData::instance().isMinor(keyTonalityCurrent);
    const QHash<QString, int> &map = minor ? figuredChordsMinor : figuredChordsMajor;
    const auto found = map.constFind(romanText);
    if (found == map.cend()) {
        // Text that the map of the current mode doesn't hold places no chord and leaves only this
        // debug line, not a warning.
        qCDebug(lcNotationMusicXml) << "NOT FOUND";
        return;
    }
    auto *chord = new TNotationBarChord;
    chord->above = false;
    chord->chordNum = *found;
    // Records which of the two maps chordNum was taken from.
    chord->figureKeyMinor = minor;
    // totalDivisions is the position within the measure that reading has reached.
    chordPlace(chord, totalDivisions);
}
