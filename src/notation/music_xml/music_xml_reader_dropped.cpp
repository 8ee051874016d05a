// What a MusicXML import leaves out: each kind of element that the score cannot hold is
// counted while the document is read and told in one warning line when the read ends.

#include "notation/music_xml/music_xml_reader.h"

#include <QtCore/QCoreApplication>

#include <algorithm>
#include <cmath>

namespace {

// The texts are source strings that QT_TRANSLATE_NOOP merely marks for translation;
// droppedWarningsAdd passes them to tr() when it builds the warning.
struct DroppedText
{
    // Used for a count of exactly 1; larger counts take the plural.
    const char *one;
    const char *many;
    // What happened to them: left out, unless the kind says otherwise.
    const char *fate;
};

// In the order of TMusicXmlReader::Dropped.
constexpr DroppedText droppedTexts[] = {
    {QT_TRANSLATE_NOOP("TMusicXmlReader", "lyric"), QT_TRANSLATE_NOOP("TMusicXmlReader", "lyrics"), nullptr},
    {QT_TRANSLATE_NOOP("TMusicXmlReader", "dynamic"), QT_TRANSLATE_NOOP("TMusicXmlReader", "dynamics"), nullptr},
    {QT_TRANSLATE_NOOP("TMusicXmlReader", "slur"), QT_TRANSLATE_NOOP("TMusicXmlReader", "slurs"), nullptr},
    {QT_TRANSLATE_NOOP("TMusicXmlReader", "articulation"), QT_TRANSLATE_NOOP("TMusicXmlReader", "articulations"),
     nullptr},
    {QT_TRANSLATE_NOOP("TMusicXmlReader", "ornament"), QT_TRANSLATE_NOOP("TMusicXmlReader", "ornaments"), nullptr},
    {QT_TRANSLATE_NOOP("TMusicXmlReader", "fermata"), QT_TRANSLATE_NOOP("TMusicXmlReader", "fermatas"), nullptr},
    {QT_TRANSLATE_NOOP("TMusicXmlReader", "repeat"), QT_TRANSLATE_NOOP("TMusicXmlReader", "repeats"), nullptr},
    {QT_TRANSLATE_NOOP("TMusicXmlReader", "ending"), QT_TRANSLATE_NOOP("TMusicXmlReader", "endings"), nullptr},
    {QT_TRANSLATE_NOOP("TMusicXmlReader", "grace note"), QT_TRANSLATE_NOOP("TMusicXmlReader", "grace notes"), nullptr},
    {QT_TRANSLATE_NOOP("TMusicXmlReader", "cue note"), QT_TRANSLATE_NOOP("TMusicXmlReader", "cue notes"),
     QT_TRANSLATE_NOOP("TMusicXmlReader", "kept as ordinary notes")},
    {QT_TRANSLATE_NOOP("TMusicXmlReader", "hairpin"), QT_TRANSLATE_NOOP("TMusicXmlReader", "hairpins"), nullptr},
    {QT_TRANSLATE_NOOP("TMusicXmlReader", "text direction"), QT_TRANSLATE_NOOP("TMusicXmlReader", "text directions"),
     nullptr},
    {QT_TRANSLATE_NOOP("TMusicXmlReader", "double bar line"), QT_TRANSLATE_NOOP("TMusicXmlReader", "double bar lines"),
     nullptr},
    {QT_TRANSLATE_NOOP("TMusicXmlReader", "part group"), QT_TRANSLATE_NOOP("TMusicXmlReader", "part groups"), nullptr},
    {QT_TRANSLATE_NOOP("TMusicXmlReader", "figured bass"), QT_TRANSLATE_NOOP("TMusicXmlReader", "figured basses"),
     nullptr},
    {QT_TRANSLATE_NOOP("TMusicXmlReader", "note of a voice on another staff"),
     QT_TRANSLATE_NOOP("TMusicXmlReader", "notes of a voice on another staff"),
     QT_TRANSLATE_NOOP("TMusicXmlReader", "put on the voice's staff")},
    {QT_TRANSLATE_NOOP("TMusicXmlReader", "key change inside a bar"),
     QT_TRANSLATE_NOOP("TMusicXmlReader", "key changes inside a bar"),
     QT_TRANSLATE_NOOP("TMusicXmlReader", "moved to the start of the bar")},
    {QT_TRANSLATE_NOOP("TMusicXmlReader", "clef change inside a bar"),
     QT_TRANSLATE_NOOP("TMusicXmlReader", "clef changes inside a bar"),
     QT_TRANSLATE_NOOP("TMusicXmlReader", "moved to the start of the bar")},
    {QT_TRANSLATE_NOOP("TMusicXmlReader", "non-traditional key signature"),
     QT_TRANSLATE_NOOP("TMusicXmlReader", "non-traditional key signatures"),
     QT_TRANSLATE_NOOP("TMusicXmlReader", "read as no sharps or flats, the notes keeping their accidentals")},
    {QT_TRANSLATE_NOOP("TMusicXmlReader", "octave shift"), QT_TRANSLATE_NOOP("TMusicXmlReader", "octave shifts"),
     QT_TRANSLATE_NOOP("TMusicXmlReader", "dropped, the notes standing at their pitch")},
    {QT_TRANSLATE_NOOP("TMusicXmlReader", "technical mark (fingering, bowing and the like)"),
     QT_TRANSLATE_NOOP("TMusicXmlReader", "technical marks (fingerings, bowings and the like)"), nullptr},
    {QT_TRANSLATE_NOOP("TMusicXmlReader", "glissando"), QT_TRANSLATE_NOOP("TMusicXmlReader", "glissandos"), nullptr},
    {QT_TRANSLATE_NOOP("TMusicXmlReader", "slide"), QT_TRANSLATE_NOOP("TMusicXmlReader", "slides"), nullptr},
    {QT_TRANSLATE_NOOP("TMusicXmlReader", "chord diagram"), QT_TRANSLATE_NOOP("TMusicXmlReader", "chord diagrams"),
     nullptr},
    {QT_TRANSLATE_NOOP("TMusicXmlReader", "accordion registration"),
     QT_TRANSLATE_NOOP("TMusicXmlReader", "accordion registrations"), nullptr},
    {QT_TRANSLATE_NOOP("TMusicXmlReader", "segno"), QT_TRANSLATE_NOOP("TMusicXmlReader", "segnos"), nullptr},
    {QT_TRANSLATE_NOOP("TMusicXmlReader", "coda"), QT_TRANSLATE_NOOP("TMusicXmlReader", "codas"), nullptr},
    {QT_TRANSLATE_NOOP("TMusicXmlReader", "notehead of another shape"),
     QT_TRANSLATE_NOOP("TMusicXmlReader", "noteheads of other shapes"),
     QT_TRANSLATE_NOOP("TMusicXmlReader", "drawn as ordinary noteheads")},
    {QT_TRANSLATE_NOOP("TMusicXmlReader", "multiple rest"), QT_TRANSLATE_NOOP("TMusicXmlReader", "multiple rests"),
     QT_TRANSLATE_NOOP("TMusicXmlReader", "shown as the bars they span, each with its own rest")},
};

} // namespace

// Only counts: the reader stays on the element, and the caller still has to skip or read it.
void TMusicXmlReader::dropped(Dropped kind)
{
    DroppedCount &counted = droppedCounts[std::size_t(kind)];
    // The test sees the count before the increment, so the line is stored for the first occurrence
    // only and later ones leave it alone.
    if (counted.count++ == 0)
        counted.firstLine = stream.lineNumber();
}

// Adds one warning for each kind that occurred, in the order in which the kinds first appeared.
// The counts are not reset, so a second call would add the same lines again.
void TMusicXmlReader::droppedWarningsAdd()
{
    // A kind added to Dropped without its texts stops the build here. The order is not checked: an
    // entry in the wrong place would give a kind another's words.
    static_assert(std::size(droppedTexts) == std::size_t(Dropped::Count));
    QList<int> kinds;
    for (int k = 0; k < int(Dropped::Count); ++k) {
        if (droppedCounts[std::size_t(k)].count > 0)
            kinds.append(k);
    }
    // Kinds first met on the same line compare as equal, and the stable sort keeps them in the
    // order of Dropped.
    std::stable_sort(kinds.begin(), kinds.end(), [this](int a, int b) {
        return droppedCounts[std::size_t(a)].firstLine < droppedCounts[std::size_t(b)].firstLine;
    });
    for (const int k : kinds) {
        const DroppedCount &counted = droppedCounts[std::size_t(k)];
        const DroppedText &text = droppedTexts[k];
        const QString what = tr(counted.count == 1 ? text.one : text.many);
        const QString fate = text.fate ? tr(text.fate) : tr("dropped");
        warningList.append(tr("%1 %2 %3 (first at line %4)").arg(counted.count).arg(what, fate).arg(counted.firstLine));
    }
}

// Tells whether the current element opens a mark, so that a mark written as a start and a stop is
// counted once. Types other than stop and continue pass, which covers the "up" and "down" of an
// octave shift.
bool TMusicXmlReader::markStartsHere() const
{
    const QString type = attribute(QStringLiteral("type"));
    return type != QLatin1String("stop") && type != QLatin1String("continue");
}

// Stands in for the base class's method so that the readers of this class count certain marks
// simply by skipping them. An element counted here must not also be passed to dropped() by its
// reader, or it would be told twice.
void TMusicXmlReader::skipCurrentElement()
{
    // The parent is part of the match because a name alone is not enough: a fermata is counted
    // here under barline, but not under another parent.
    struct Told
    {
        const char *parent;
        const char *name;
        Dropped kind;
    };
    static constexpr Told told[] = {
        {"direction-type", "octave-shift", Dropped::OctaveShift},
        {"direction-type", "accordion-registration", Dropped::AccordionRegistration},
        {"direction-type", "segno", Dropped::Segno},
        {"direction-type", "coda", Dropped::Coda},
        {"barline", "segno", Dropped::Segno},
        {"barline", "coda", Dropped::Coda},
        {"barline", "fermata", Dropped::Fermata},
        {"notations", "glissando", Dropped::Glissando},
        {"notations", "slide", Dropped::Slide},
        {"harmony", "frame", Dropped::ChordFrame},
    };
    // The context ends with the element itself.
    if (context.size() >= 2) {
        const auto name = stream.name();
        const QString &parent = context.at(context.size() - 2);
        for (const Told &mark : told) {
            if (name != QLatin1StringView(mark.name) || parent != QLatin1StringView(mark.parent))
                continue;
            if (markStartsHere())
                dropped(mark.kind);
            // A parent and name pair stands in the table once, so the search ends at its match
            // even when the mark was a stop and nothing was counted.
            break;
        }
    }
    // The qualified name calls the base class; without it the method would call itself without
    // end.
    TXmlStreamReader::skipCurrentElement();
}

void TMusicXmlReader::readMeasureStyle()
{
    while (readNextStartElement()) {
        if (stream.name() == QLatin1StringView("multiple-rest"))
            dropped(Dropped::MultipleRest);
        // Runs for a multiple-rest too, since dropped() doesn't consume it. The table in
        // skipCurrentElement has no entry for it, so it is counted once.
        skipCurrentElement();
    }
}

// Returns a whole number of semitones from -2 to 2, and 0 once an error stands. Fractions get a
// message of their own instead of the general one for a bad number.
int TMusicXmlReader::alterRead()
{
    // Copied before the text is read, because name() gives a view that reading on can invalidate.
    const QString name = stream.name().toString();
    const QString text = readElementText().trimmed();
    if (stream.hasError())
        return 0;
    bool isNumber = false;
    const double value = text.toDouble(&isNumber);
    // "0.5" differs from its truncated value and is refused here, while "1.0" passes. Infinity and
    // NaN skip this branch and go to textInt as written.
    if (isNumber && std::isfinite(value) && value != std::trunc(value)) {
        fail(QStringLiteral("Microtonal alteration %1 in element %2: the score holds only alterations of whole "
                            "semitones.")
                 .arg(text, name));
        return 0;
    }
    // A whole number written as a decimal ("-1.0") is that number.
    const bool whole = isNumber && std::isfinite(value) && std::abs(value) <= 1000;
    // "-1.0" becomes "-1" and is read as -1; "3.0" becomes "3" and falls outside the range. The
    // bound of 1000 keeps the conversion to int within range, and anything larger reaches textInt
    // in its original form.
    return textInt(whole ? QString::number(int(value)) : text, -2, 2, name);
}

// Reads a barline only to count what is left out; nothing in it changes the score.
void TMusicXmlReader::readBarline()
{
    while (readNextStartElement()) {
        const auto name = stream.name();
        if (name == QLatin1StringView("repeat")) {
            // Each repeat sign counts, so a section with a forward and a backward sign gives two.
            dropped(Dropped::Repeat);
        } else if (name == QLatin1StringView("ending")) {
            // The stop or discontinue that closes an ending is not counted, so each ending is told
            // once.
            if (attribute(QStringLiteral("type")) == QLatin1String("start"))
                dropped(Dropped::Ending);
        } else if (name == QLatin1StringView("bar-style")) {
            const QString style = readElementText();
            // Other styles, such as the light-heavy line that usually closes a piece, pass without
            // a warning.
            if (style == QLatin1String("light-light") || style == QLatin1String("heavy-heavy")
                || style == QLatin1String("heavy-light"))
                dropped(Dropped::DoubleBarLine);
            // readElementText has already read up to the end of bar-style. Skipping now would
            // swallow whatever follows it in the barline.
            continue;
        }
        // Consumes repeats and endings after they are counted, and lets skipCurrentElement count a
        // segno, coda or fermata on the barline.
        skipCurrentElement();
    }
}
