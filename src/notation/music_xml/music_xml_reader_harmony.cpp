// The MusicXML import of chord symbols: "harmony" elements become jazz chords above the
// staff, identified through the kind map of the chord library; and the placing of the
// chords that harmony and Roman-numeral directions make.

#include "notation/music_xml/music_xml_reader.h"

#include "content/harmony/har_data.h"
#include "notation/bar/notation_bar.h"
#include "notation/bar/widgets/notation_bar_chord.h"
#include "content/theory_reference/chord_data.h"
#include "content/theory_reference/jazz_chord.h"
#include "content/music/note_desc.h"
#include "notation/model/notation_bar_widget_type.h"
#include "notation/model/notation_score.h"
#include "notation/music_xml/music_xml_kind_map.h"

#include <QtCore/QMetaEnum>

#include <memory>

using namespace TNoteNameNS;

namespace {

// Widget offsets inside a bar count 9600 ticks to a whole note, while the reader's positions count
// the file's divisions; chordPlace converts from one to the other.
constexpr int kTicksPerWhole = 9600;
// Both heights matter just when chordPlace has to create the chord row: this one for symbols above
// the staff, the other for those below.
constexpr int kJazzRowHeight = 24;
constexpr int kFiguredRowHeight = 28;

// Serves the debug output of readHarmony. A value without a key in the enum gives an empty text.
QString noteNameKey(TNoteName noteName)
{
    return QString::fromLatin1(QMetaEnum::fromType<TNoteName>().valueToKey(noteName));
}

} // namespace

// One symbol can give several keys, and all of them lead to the same chord number. An insert
// replaces an earlier entry, so when two chords share a key the one added last wins.
void TMusicXmlReader::addFiguredChordKeys(const THar_DBChord *chord, const QString &symbol,
                                          QHash<QString, int> &map)
{
    for (const QString &key : musicXmlFiguredChordKeys(symbol))
        map.insert(key, chord->chordNum);
}

// readHarmony looks this map up with the kind followed by its degrees as one string, so a key has
// to match that string exactly, commas included.
QHash<QString, int> TMusicXmlReader::kindMapBuild()
{
    // Without a loaded chord library no kind is known, and chord symbols are dropped.
    return musicXmlKindMap(TChordData::instance()->chords);
}

// The second chance of readHarmony: its keys are matched against the "text" attribute of "kind"
// when the kind itself is not found.
QHash<QString, int> TMusicXmlReader::kindTextMapBuild()
{
    return musicXmlKindTextMap(TChordData::instance()->chords);
}

// The flag picks which of a chord's two symbols is used, so the two modes need a map each. Chords
// are added in library order, and a later chord takes over a key it shares with an earlier one.
QHash<QString, int> TMusicXmlReader::figuredChordMapBuild(bool minor)
{
    QHash<QString, int> map;
    for (const THar_DBChord *chord : std::as_const(THarData::instance().chords))
        addFiguredChordKeys(chord, minor ? chord->csSym1Min : chord->csSym1Maj, map);
    return map;
}

// The prefix names the children to read: "root" reads "root-step" and "root-alter". The name is
// worked out after the loop, so the order of the two does not matter. A missing alter counts as 0,
// a missing step is a failure. Step F with alter 1 gives the name 3 * 5 + 2 + 1 = 18.
TNoteName TMusicXmlReader::readStepAlter(const QString &prefix)
{
    const QString stepName = prefix + QStringLiteral("-step");
    const QString alterName = prefix + QStringLiteral("-alter");
    QString step;
    int alter = 0;
    while (readNextStartElement()) {
        if (stream.name() == stepName)
            step = readElementText();
        else if (stream.name() == alterName)
            alter = alterRead();
        else
            skipCurrentElement();
    }
    // After a stream error the step may be missing just because reading stopped, so no second
    // failure is raised on top of the first.
    if (stream.hasError())
        return nnNone;
    const TNoteName noteName = noteNameFromStep(step, alter);
    if (noteName == nnNone)
        fail(QStringLiteral("Unexpected step '%1' and alter %2 with prefix %3.")
                 .arg(step, QString::number(alter), prefix));
    return noteName;
}

// Appends one degree to the lookup key, in file order: type "add", value 9 and alter 1 give
// ",add#9", alter 0 gives ",add9". Errors are not tested here, since readHarmony checks the stream
// after its loop and before it uses the string.
void TMusicXmlReader::readDegree(QString &degrees)
{
    int value = 0;
    int alter = 0;
    QString type;
    while (readNextStartElement()) {
        const auto name = stream.name();
        if (name == QLatin1StringView("degree-value"))
            value = elementInt(1, 15);
        else if (name == QLatin1StringView("degree-alter"))
            alter = elementInt(-1, 1);
        else if (name == QLatin1StringView("degree-type"))
            type = readElementText();
        else
            skipCurrentElement();
    }
    degrees += QLatin1Char(',') + type;
    if (alter == 1)
        degrees += QLatin1Char('#');
    else if (alter == -1)
        degrees += QLatin1Char('b');
    degrees += QString::number(value);
}

void TMusicXmlReader::readHarmony()
{
    TNoteName root = nnNone;
    TNoteName bass = nnNone;
    QString kind;
    QString kindText;
    QString degrees;
    // The harmony stands at the running position, moved by its "offset".
    int position = totalDivisions;
    while (readNextStartElement()) {
        const auto name = stream.name();
        if (name == QLatin1StringView("root")) {
            root = readStepAlter(QStringLiteral("root"));
        } else if (name == QLatin1StringView("bass")) {
            bass = readStepAlter(QStringLiteral("bass"));
        } else if (name == QLatin1StringView("kind")) {
            // The attribute has to be read first: readElementText moves the stream past the start
            // tag that carries it.
            kindText = attribute(QStringLiteral("text"));
            kind = readElementText();
        } else if (name == QLatin1StringView("degree")) {
            readDegree(degrees);
        } else if (name == QLatin1StringView("offset")) {
            // The limits keep the chord between the start and the end of the measure: at position
            // 4 of a measure of 16, offsets from -4 to 12 are accepted. The running position
            // itself does not change.
            position = totalDivisions + elementInt(-totalDivisions, measureLength - totalDivisions);
        } else {
            skipCurrentElement();
        }
    }
    if (stream.hasError())
        return;

    // A target key moves the chord with the notes.
    if (keyTransposition.interval != TIntervalNameNS::intUnison) {
        // Octave 5 is just a carrier for the interval, as only the note name is kept. An absent
        // bass has to stay nnNone, or a slash would appear.
        for (TNoteName *note : {&root, &bass}) {
            if (*note != nnNone)
                *note = TPitch(*note, 5).atInterval(keyTransposition).noteName;
        }
    }
    if (lcNotationMusicXml().isDebugEnabled()) {
        // The degrees in the key the chord stands in so far.
        const TKey key = score->JazzKeyGet();
        const QString bassText = bass == nnNone ? QString()
                                                : QStringLiteral("/") + noteNameKey(bass) + QLatin1Char(' ')
                + TJazzChord::degreeOfNote(key, bass).toString();
        qCDebug(lcNotationMusicXml).noquote() << "jazz chord" << noteNameKey(root)
                                              << TJazzChord::degreeOfNote(key, root).toString() << kind << degrees
                                              << bassText << totalDivisions;
    }

    // Kind "dominant" with one degree looks up "dominant,add#9"; without degrees the kind stands
    // alone.
    const QString kindKey = kind + degrees;
    // A kind the library has no MusicXML value for comes by its text ("other" and the text).
    const int chordNum = kindMap.contains(kindKey) ? kindMap.value(kindKey) : kindTextMap.value(kindText);
    // A key missing from both maps reads as 0, so 0 means unknown. This is a warning and not a
    // failure: the import goes on without the symbol.
    if (chordNum == 0) {
        const QString named = kindText.isEmpty() ? kindKey : QStringLiteral("%1 \"%2\"").arg(kindKey, kindText);
        warn(QStringLiteral("The chord symbol kind '%1' is not in the chord library; the chord symbol was left out.")
                 .arg(named));
        return;
    }
    auto *chord = new TNotationBarChord;
    chord->above = true;
    chord->chordNum = chordNum;
    // The degrees must be set before chordPlace, which updates the chord and may quote its text in
    // a warning.
    jazzChordNotesSet(chord, root, bass);
    // Kept for jazzChordNotesFinish, which may warn about this chord when the stream stands
    // elsewhere.
    const qint64 line = stream.lineNumber();
    // chordPlace owns the chord from here on. When it returns false the chord is already deleted,
    // so the pointer must not be stored.
    if (chordPlace(chord, position))
        jazzChordNotes.insert(chord, {root, bass, line});
}

// A chord stores scale degrees, not notes, so the result holds just for the key the score has at
// the time of the call. jazzChordNotesFinish repeats it from the remembered notes.
void TMusicXmlReader::jazzChordNotesSet(TNotationBarChord *chord, TNoteName root, TNoteName bass) const
{
    const TKey key = score->JazzKeyGet();
    const TScaDeg rootDegree = TJazzChord::degreeOfNote(key, root);
    chord->jazzRootDegree = rootDegree.scaleDegree;
    chord->jazzRootAcc = rootDegree.accidental;
    const TScaDeg bassDegree = TJazzChord::degreeOfNote(key, bass);
    chord->jazzSlashDegree = bassDegree.scaleDegree;
    chord->jazzSlashAcc = bassDegree.accidental;
}

// Works out the degrees again from the notes as read, against the key the score has now. It has to
// run once that key is settled, because degrees set during reading may rest on an earlier one.
void TMusicXmlReader::jazzChordNotesFinish()
{
    // Emptying the member leaves no pointers behind to chords that may be deleted later, and makes
    // a second call return at once.
    const QHash<const TNotationBarChord *, JazzChordNotes> notes = std::exchange(jazzChordNotes, {});
    if (notes.isEmpty())
        return;
    // Only the chords still standing in the bars are looked up.
    for (int b = 0; b < score->BarCount(); ++b) {
        TNotationBar *bar = score->BarAt(b);
        for (int i = 0; i < bar->WidgetCount(); ++i) {
            auto *chord = dynamic_cast<TNotationBarChord *>(bar->Widget(i));
            // Other widgets, and chords that readHarmony did not record, end up at cend and are
            // left as they are.
            const auto found = chord ? notes.constFind(chord) : notes.cend();
            if (found == notes.cend())
                continue;
            jazzChordNotesSet(chord, found->root, found->bass);
            // A note is lost when the file gave one but its degree came out as 0. A symbol that
            // had no bass from the start is therefore not reported.
            const bool rootLost = found->root != nnNone && chord->jazzRootDegree == 0;
            const bool bassLost = found->bass != nnNone && chord->jazzSlashDegree == 0;
            if (rootLost || bassLost) {
                // Without its root a chord symbol shows nothing and no export can write it.
                const QString line = QStringLiteral("Line %1: The chord symbol's %2 %3 cannot be written in the "
                                                    "score's key; %4.")
                                         .arg(found->line)
                                         .arg(rootLost ? QStringLiteral("root") : QStringLiteral("bass"),
                                              TNoteDesc::rawName(rootLost ? found->root : found->bass, false),
                                              rootLost ? QStringLiteral("the chord symbol was left out")
                                                       : QStringLiteral("the chord symbol shows no bass"));
                // warn would put the stream's present line in front, so the text is built here
                // with the line stored for the chord.
                qCDebug(lcNotationMusicXml).noquote() << line;
                warningList.append(line);
            }
            if (rootLost) {
                // The next widget moves into the freed index, so i steps back before the loop
                // steps on: deleting at 2 leaves i at 1, and the loop looks at 2 again.
                bar->WidgetDelete(i--);
                continue;
            }
            chord->EditorUpdate(score);
        }
    }
}

// Takes ownership in every case: on true the bar holds the chord, on false it is deleted on
// return. The caller sets the side and the chord number first, as the side selects the row and its
// height.
bool TMusicXmlReader::chordPlace(TNotationBarChord *chord, int divisions)
{
    std::unique_ptr<TNotationBarChord> owned(chord);
    if (measureIndex < 0 || measureIndex >= score->BarCount())
        return false;
    const bool above = chord->above;
    int row = score->RowIndexOf(above, TNotationBarWidgetTypeNS::bwtChordSymbol);
    if (row < 0) {
        score->RowInsert(above, 0, TNotationBarWidgetTypeNS::bwtChordSymbol,
                         above ? kJazzRowHeight : kFiguredRowHeight, 0, 1);
        // The row was inserted at index 0, so that is the chord's row.
        row = 0;
    }
    // With 16 divisions to the whole, position 6 becomes 6 * 9600 / 16 = 3600. The product is
    // taken in 64 bits because an int overflows from 223697 divisions on.
    const int offset = int(qint64(divisions) * kTicksPerWhole / divisionsPerWhole);
    TNotationBar *bar = score->BarAt(measureIndex);
    if (const TNotationBarWidget *present = bar->WidgetFind(offset, above, row)) {
        // The score holds one chord symbol per position and side.
        chord->EditorUpdate(score);
        warn(QStringLiteral("A second chord symbol '%1' at one position of bar %2 was left out: '%3' "
                            "stands there.")
                 .arg(chord->Text(), QString::number(measureIndex + 1), present->Text()));
        return false;
    }
    chord->row = row;
    chord->barIndex = measureIndex;
    chord->offset = offset;
    chord->EditorUpdate(score);
    // release hands the chord to the bar; with get the unique_ptr would delete it at the return.
    bar->WidgetInsert(owned.release());
    return true;
}
