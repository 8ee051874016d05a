/*
 * Writes a score as a MusicXML 2.0 partwise document, streaming elements in document order.
 * ScoreWrite sets up the state for one run, lists the parts, then descends through PartWrite,
 * MeasureWrite and VoicesWrite to single events and notes. A running tick count, written, passes
 * through the measure-level calls; it tells where the reader stands in the bar, and BackupWrite
 * takes it back to zero between voices. Ties, chord symbols, key modes and declared instruments
 * are kept in members, so the part list has to come before the music, and a note before its tie
 * partner.
 */
#include "notation/music_xml/music_xml_writer.h"

#include "content/music/note_name.h"
#include "content/reference/instrument_data.h"
#include "content/music/time_sig.h"
#include "content/music/time_sig_data.h"
#include "content/music/tonality.h"
#include "content/theory_reference/chord_data.h"
#include "notation/bar/notation_bar.h"
#include "notation/bar/widgets/notation_bar_chord.h"
#include "notation/measure/notation_measure.h"
#include "notation/model/notation_enums.h"
#include "notation/model/notation_score.h"
#include "notation/model/notation_ticks.h"
#include "notation/music_xml/music_xml_kind_map.h"
#include "notation/music_xml/music_xml_types.h"
#include "notation/part/notation_part.h"
#include "notation/symbols/notation_event.h"
#include "notation/symbols/notation_note.h"
#include "notation/voice/notation_voice.h"

#include <QtCore/QRegularExpression>

#include <algorithm>
#include <limits>

using namespace TNotationStemDirectionNS;
using namespace TNotationTupletPositionNS;

namespace {

// Durations go out in the score's own ticks without scaling, so a quarter note's tick length is
// the number of divisions. Changing the value here alone would rescale the whole document for a
// reader.
constexpr int DivisionsPerQuarter = NotationWholeTicks / 4;

// The time signature a measure shows; no time signature is laid out as 4/4.
const TTimeSigItem &measureTimeSig(int meterCode)
{
    return TTimeSigData::timeSig(meterCode == TTimeSigNS::tsNone ? int(TTimeSigNS::ts44) : meterCode);
}

// The key as "fifths" writes it: sharps count up, flats down. A measure whose key was
// never set and one in C both write 0.
int keyFifths(const TNotationMeasure *measure)
{
    // With keySigFlats at 1 and a count of 3 this gives -3; with another flag value the same count
    // gives 3.
    return measure->keySigFlats == 1 ? -measure->keySigCount : measure->keySigCount;
}

// The octave shift counts as part of the clef, so a change from a plain treble clef to one an
// octave down makes AttributesWrite put out a new clef.
bool sameClef(const TNotationMeasure *a, const TNotationMeasure *b)
{
    return a->clefType == b->clefType && a->clefShift == b->clefShift;
}

// Clef, shift and staff lines: what the second staff of a pair is compared by.
bool sameStaff(const TNotationMeasure *a, const TNotationMeasure *b)
{
    return sameClef(a, b) && a->staffLines == b->staffLines;
}

// A measure showing the whole-bar rest: no events, or every voice empty or one rest.
bool holdsBarRest(const TNotationMeasure *measure)
{
    // The note value of a lone rest is not looked at. A lone event that has no notes but is not a
    // rest makes the answer false, so such a spacer is written as an event and not as a visible
    // bar rest.
    for (int v = 0; v < measure->VoiceCount(); ++v) {
        const TNotationVoice *voice = measure->VoiceAt(v);
        if (voice->Count() > 1 || (voice->Count() == 1 && !voice->Event(0)->rest))
            return false;
    }
    return true;
}

// Whether a measure's staff lines are written: other than five, or changed since the
// previous measure (a staff going back to five lines says so), or under a percussion clef,
// which a reader takes as one line unless told otherwise.
bool staffLinesNeeded(const TNotationMeasure *measure, const TNotationMeasure *previous)
{
    // A null previous means there is nothing to compare with: five lines under a clef other than
    // percussion then write nothing.
    return measure->staffLines != 5 || (previous && previous->staffLines != measure->staffLines)
        || measure->clefType == TClefTypeNS::ctPercussion;
}

QString typeName(int code)
{
    // A code outside the table gives an empty string, which NoteWrite tests for before it writes
    // normal-type.
    return musicXmlTypeNames().value(code);
}

QString accidentalText(int accidentalType)
{
    static const QStringList names = {QStringLiteral("flat-flat"), QStringLiteral("flat"), QStringLiteral("natural"),
                                      QStringLiteral("sharp"), QStringLiteral("double-sharp")};
    // The type counts from 1: 1 is flat-flat, 3 natural, 5 double-sharp. Zero and values outside
    // the list give an empty string, and NoteWrite then leaves the accidental element out.
    return accidentalType >= 1 && accidentalType <= names.size() ? names.at(accidentalType - 1) : QString();
}

// The instrument a part names: the catalogue's instrument (after the key of its key range,
// when that range shows one), else the General MIDI sound it plays, else "unknown".
QString instrumentNameOf(const TNotationPart &part)
{
    const QString instrument = TInstrumentData::instrumentName(part.instrumentNum);
    if (!instrument.isEmpty()) {
        const QString key = TInstrumentData::keyRangeName(part.instrumentKeyRangeNum);
        return key.isEmpty() ? instrument : key + QLatin1Char(' ') + instrument;
    }
    const QString midi = TInstrumentData::midiInstrumentName(part.playInstrument);
    return midi.isEmpty() ? QStringLiteral("unknown") : midi;
}

QString stepText(int noteName)
{
    // Note names come in groups of five per step, so dividing by five drops the alteration: 7 / 5
    // is 1, which is D. The bounds keep the index within the seven letters, also for a value that
    // names no note.
    return QString(QLatin1Char("CDEFGAB"[qBound(0, noteName, 34) / 5]));
}

// The note of a jazz root or bass degree, read as the import reads it: in the key, or in
// the major key of its signature where the key has no scale of its own.
TNoteName jazzDegreeNote(const TKey &key, int degree, int accidental)
{
    const TScaDeg scaleDegree(degree, accidental);
    const TNoteName note = key.noteNameOf(scaleDegree);
    // The second lookup can also end in nnNone. HarmonyWrite then drops the whole symbol if it was
    // the root, or just the bass element if it was the slash degree.
    return note != TNoteNameNS::nnNone ? note
                                       : TKey(TTonalityNS::tonMajor, key.keySignature).noteNameOf(scaleDegree);
}

// The chord symbols above the staves in one bar, by offset.
QList<const TNotationBarChord *> barHarmonies(const TNotationBar &bar)
{
    QList<const TNotationBarChord *> chords;
    for (int i = 0; i < bar.WidgetCount(); ++i) {
        const auto *chord = dynamic_cast<const TNotationBarChord *>(bar.Widget(i));
        if (chord && chord->IsJazz())
            chords.append(chord);
    }
    // HarmoniesWrite stops at the first symbol that is not yet due, so the list has to be in
    // offset order. The stable sort keeps symbols on the same offset in the order the bar holds
    // them.
    std::stable_sort(chords.begin(), chords.end(),
                     [](const TNotationBarChord *a, const TNotationBarChord *b) { return a->offset < b->offset; });
    return chords;
}

} // namespace

TMusicXmlWriter::TMusicXmlWriter(QIODevice *device)
    : TNotationXmlWriter(device)
{
}

bool TMusicXmlWriter::sameKey(const TNotationMeasure *a, const TNotationMeasure *b) const
{
    // Compares what would be written, signature and mode: two keys with equal signatures but
    // different tonalities are different keys here.
    return keyFifths(a) == keyFifths(b) && keyTonality(a) == keyTonality(b);
}

int TMusicXmlWriter::keyTonality(const TNotationMeasure *measure) const
{
    // Zero stands for no tonality of its own, and value() also gives 0 for a measure that is not
    // in the map, so both cases fall back to the score's key. PartWrite has to fill the map before
    // this is asked.
    const int own = measureKeyTonalities.value(measure);
    return own != 0 ? own : score->keyTonality;
}

// m1 and m2 are the current measures of the two staves, p1 and p2 the ones before; each may be
// null, but not m1 and m2 together, since the key and metre are read from one of them. A null p1
// asks for the full block with divisions and staves. The statements follow the child order
// MusicXML prescribes for attributes: divisions, key, time, staves, clef, staff-details.
void TMusicXmlWriter::AttributesWrite(const TNotationMeasure *m1, const TNotationMeasure *p1,
                                      const TNotationMeasure *m2, const TNotationMeasure *p2)
{
    const TNotationMeasure *key = m1 ? m1 : m2;
    ElementStart(QStringLiteral("attributes"));
    if (!p1)
        TextElementInt(QStringLiteral("divisions"), DivisionsPerQuarter, 0);
    // Two staves in different keys each get a key of their own, by staff number.
    const bool keyPerStaff = m1 && m2 && !sameKey(m1, m2);
    // Staff 0 writes no number attribute, which makes the key hold for the whole part.
    const auto keyWrite = [this](const TNotationMeasure *measure, int staff) {
        ElementStart(QStringLiteral("key"));
        if (staff > 0)
            Attribute(QStringLiteral("number"), QString::number(staff));
        TextElement(QStringLiteral("fifths"), QString::number(keyFifths(measure)));
        // Only modes the MusicXML vocabulary names: "none" would not read back.
        const int tonality = keyTonality(measure);
        const QString mode = tonality != 0 ? tonalityModeName(tonality) : QString();
        if (!mode.isEmpty() && mode != QLatin1String("none"))
            TextElement(QStringLiteral("mode"), mode);
        ElementEnd();
    };
    if (keyPerStaff) {
        // A change on one staff writes both keys again, so the numbered pair is complete. When two
        // differing staves come to share a key, at least one of them has changed, and the other
        // branch writes a single key without a number.
        if (!p1 || !p2 || !sameKey(m1, p1) || !sameKey(m2, p2)) {
            keyWrite(m1, 1);
            keyWrite(m2, 2);
        }
    } else if (!p1 || !sameKey(key, p1) || (m2 && p2 && !sameKey(m2, p2))) {
        keyWrite(key, 0);
    }
    // The metre is taken from the first staff, or from the second when the first has no measure
    // here; the two staves are not compared with each other.
    if (!p1 || key->meterCode != p1->meterCode) {
        const TTimeSigItem &item = measureTimeSig(key->meterCode);
        ElementStart(QStringLiteral("time"));
        // MusicXML draws common and cut time by the symbol attribute of time.
        if (key->meterCode == TTimeSigNS::tsC)
            Attribute(QStringLiteral("symbol"), QStringLiteral("common"));
        else if (key->meterCode == TTimeSigNS::tsCC)
            Attribute(QStringLiteral("symbol"), QStringLiteral("cut"));
        TextElement(QStringLiteral("beats"), QString::number(item.beatCount));
        TextElement(QStringLiteral("beat-type"), QString::number(item.beatType));
        ElementEnd();
    }
    // The previous measure counts too: where the second staff has just run out of measures, the
    // first is still numbered 1 as part of a pair.
    const bool twoStaves = m2 || p2;
    if (!p1)
        TextElement(QStringLiteral("staves"), QString::number(twoStaves ? 2 : 1));
    if (m1 && (!p1 || !sameClef(m1, p1)))
        ClefWrite(m1->clefType, m1->clefShift, twoStaves ? 1 : 0);
    if (m2 && (!p2 || !sameClef(m2, p2)))
        ClefWrite(m2->clefType, m2->clefShift, 2);
    if (m1 && staffLinesNeeded(m1, p1))
        StaffDetailsWrite(m1->staffLines, twoStaves ? 1 : 0);
    if (m2 && staffLinesNeeded(m2, p2))
        StaffDetailsWrite(m2->staffLines, 2);
    ElementEnd();
}

void TMusicXmlWriter::BackupWrite(int &written)
{
    // Takes the reader back to the start of the measure and resets the caller's counter with it,
    // so the two cannot drift apart. After a voice of 96 ticks the backup is 96 and the next voice
    // starts at 0. With nothing written there is nothing to go back over.
    if (written <= 0)
        return;
    ElementStart(QStringLiteral("backup"));
    TextElement(QStringLiteral("duration"), QString::number(written));
    ElementEnd();
    written = 0;
}

void TMusicXmlWriter::BeamsWrite(const TNotationEvent *event)
{
    using namespace TNotationBeamStyleNS;
    // Each level is judged by itself from its left and right halves, and hooks are tested before
    // full beams. An event with only a full right half on the first level and a broken right half
    // on the second gives begin for beam 1 and forward hook for beam 2.
    for (int level = 0; level < 3; ++level) {
        const int left = event->beams[0][level].style;
        const int right = event->beams[1][level].style;
        QString value;
        if (right == BeamBroken)
            value = QStringLiteral("forward hook");
        else if (left == BeamBroken)
            value = QStringLiteral("backward hook");
        else if (right == BeamFull)
            value = left == BeamFull ? QStringLiteral("continue") : QStringLiteral("begin");
        else if (left == BeamFull)
            value = QStringLiteral("end");
        if (value.isEmpty())
            continue;
        ElementStart(QStringLiteral("beam"));
        AttributeInt(QStringLiteral("number"), level + 1, 0);
        Characters(value);
        ElementEnd();
    }
}

void TMusicXmlWriter::ClefWrite(int clefType, int clefShift, int staff)
{
    const auto [sign, line] = musicXmlClefSignLine(clefType);
    ElementStart(QStringLiteral("clef"));
    AttributeInt(QStringLiteral("number"), staff, 0);
    TextElement(QStringLiteral("sign"), sign);
    TextElement(QStringLiteral("line"), QString::number(line));
    // The octave shift of a clef (a treble clef an octave down, say) reads back as such.
    if (clefType != TClefTypeNS::ctPercussion)
        TextElementInt(QStringLiteral("clef-octave-change"), clefShift, 0);
    ElementEnd();
}

QString TMusicXmlWriter::DocType()
{
    // The 2.0 named here has to agree with the version attribute ScoreWrite puts on the root
    // element.
    return QStringLiteral("<!DOCTYPE score-partwise PUBLIC \"-//Recordare//DTD MusicXML 2.0 Partwise//EN\" "
                          "\"http://www.musicxml.org/dtds/partwise.dtd\">");
}

void TMusicXmlWriter::EventWrite(int partIndex, const TNotationMeasure *measure, int staff,
                                 const TNotationEvent *event, int voiceIndex, int &written)
{
    // An event without a note value takes no time and has nothing to write.
    if (event->duration <= 0)
        return;
    // The length is counted once per event, before the branches, so a chord of three notes moves
    // the position as far as a single note. The next backup and the placing of chord symbols
    // depend on this count.
    const int length = event->Duration(true);
    written += length;
    if (event->rest) {
        RestWrite(event, length, voiceIndex, staff, false);
        return;
    }
    if (event->NoteCount() == 0) {
        // A hidden spacer: forwards for the plain length and each dot.
        int part = durationToTicks(event->duration, 0, NotationWholeTicks);
        // Multiplying first keeps the integer division exact where it can be: 96 ticks in a 3:2
        // tuplet become 64, and two dots then add 32 and 16. The forwards together must cover the
        // length already added to written, or the next backup would miss the measure's start.
        if (event->IsTuplet())
            part = part * event->tupletRight / event->tupletLeft;
        ForwardWrite(part, voiceIndex, staff);
        for (int dot = 0; dot < event->dotCount; ++dot) {
            part /= 2;
            ForwardWrite(part, voiceIndex, staff);
        }
        return;
    }
    for (int n = 0; n < event->NoteCount(); ++n)
        NoteWrite(partIndex, measure, staff, event, voiceIndex, n, length);
}

void TMusicXmlWriter::ForwardWrite(int length, int voiceIndex, int staff)
{
    ElementStart(QStringLiteral("forward"));
    TextElement(QStringLiteral("duration"), QString::number(length));
    // Voices count from 0 in the code and from 1 in the document.
    TextElement(QStringLiteral("voice"), QString::number(voiceIndex + 1));
    TextElement(QStringLiteral("staff"), QString::number(staff));
    ElementEnd();
}

void TMusicXmlWriter::HarmoniesWrite(int position, int end)
{
    // The limit is exclusive. For an event from 24 to 48, a symbol at 36 is written now and one at
    // 48 waits for the next event. Taking the symbol off the list makes sure it is written once.
    while (!pendingHarmonies.isEmpty() && pendingHarmonies.first()->offset < end)
        HarmonyWrite(pendingHarmonies.takeFirst(), position);
}

void TMusicXmlWriter::HarmonyWrite(const TNotationBarChord *chord, int position)
{
    const QSharedPointer<TChord> libraryChord = TChordData::instance()->chords.findChord(chord->chordNum);
    const TNoteName root = jazzDegreeNote(jazzKey, chord->jazzRootDegree, chord->jazzRootAcc);
    // Without the chord in the library there is no kind to name, and without a root the
    // symbol shows nothing.
    if (!libraryChord || root == TNoteNameNS::nnNone)
        return;
    const TMusicXmlHarmonyKind kind = musicXmlHarmonyKind(libraryChord, kindMap);
    // The accidental index has the unaltered note at 2, so subtracting 2 gives MusicXML's alter:
    // index 1 becomes -1, a flat, and index 3 becomes 1, a sharp.
    const auto stepAlterWrite = [this](const QString &prefix, TNoteName note) {
        ElementStart(prefix);
        TextElement(prefix + QStringLiteral("-step"), stepText(note));
        TextElementInt(prefix + QStringLiteral("-alter"), noteNameAccidental(note) - 2, 0);
        ElementEnd();
    };
    ElementStart(QStringLiteral("harmony"));
    stepAlterWrite(QStringLiteral("root"), root);
    ElementStart(QStringLiteral("kind"));
    if (!kind.text.isEmpty())
        Attribute(QStringLiteral("text"), kind.text);
    Characters(kind.kind);
    ElementEnd();
    // A slash degree of 0 or less means the chord has no separate bass.
    const TNoteName bass = chord->jazzSlashDegree > 0
        ? jazzDegreeNote(jazzKey, chord->jazzSlashDegree, chord->jazzSlashAcc)
        : TNoteNameNS::nnNone;
    if (bass != TNoteNameNS::nnNone)
        stepAlterWrite(QStringLiteral("bass"), bass);
    // The three captures are the type, an optional sign and the number: add#11 gives value 11,
    // alter 1 and type add, while subtract5 gives alter 0. A string of another form is skipped
    // without stopping the rest.
    static const QRegularExpression degreeForm(QStringLiteral("^(add|alter|subtract)([#b]?)(\\d+)$"));
    for (const QString &degree : kind.degrees) {
        const QRegularExpressionMatch match = degreeForm.match(degree);
        if (!match.hasMatch())
            continue;
        ElementStart(QStringLiteral("degree"));
        TextElement(QStringLiteral("degree-value"), match.captured(3));
        const QString sign = match.captured(2);
        TextElement(QStringLiteral("degree-alter"), sign == QLatin1String("#")   ? QStringLiteral("1")
                                                    : sign == QLatin1String("b") ? QStringLiteral("-1")
                                                                                 : QStringLiteral("0"));
        TextElement(QStringLiteral("degree-type"), match.captured(1));
        ElementEnd();
    }
    // The offset counts from where the reader stands, not from the bar line: a symbol at 36
    // written before the event at 24 gets 12.
    TextElementInt(QStringLiteral("offset"), chord->offset - position, 0);
    ElementEnd();
}

void TMusicXmlWriter::MeasureWrite(int partIndex, const TNotationMeasure *m1, int barIndex,
                                   const TNotationMeasure *p1, const TNotationMeasure *m2,
                                   const TNotationMeasure *p2)
{
    // Cleared for each part, not just the first, so no symbol is carried into another measure. The
    // symbols belong to the bar, not to a part, and go out with part index 0. The index check is
    // needed because the caller counts measures of parts, not bars of the score.
    pendingHarmonies.clear();
    if (partIndex == 0 && barIndex < score->BarCount())
        pendingHarmonies = barHarmonies(*score->BarAt(barIndex));
    ElementStart(QStringLiteral("measure"));
    Attribute(QStringLiteral("number"), QString::number(barIndex + 1));
    // Both m1 and p1 are needed to call a measure unchanged, so the first measure always gets its
    // attributes. The second staff is compared only where it has a measure both here and before.
    const bool unchanged = p1 && m1 && sameStaff(m1, p1) && sameKey(m1, p1) && m1->meterCode == p1->meterCode
        && (!p2 || !m2 || (sameStaff(m2, p2) && sameKey(m2, p2)));
    if (!unchanged && (m1 || m2))
        AttributesWrite(m1, p1, m2, p2);
    if (partIndex == 0 && barIndex == 0 && score->playTempo != 0 && score->playTempo != 90 && score->BarCount() > 0)
        TempoWrite(score->BarAt(0)->meterCode);
    // Both staves share this counter, so the second staff's first voice backs up over the last
    // voice of the first. The voice count is handed on as well: after two voices on staff 1, staff
    // 2 begins with voice 3. Without m1 the count stays 0, and the second staff then carries the
    // chord symbols.
    int written = 0;
    int voices = 0;
    if (m1)
        voices = VoicesWrite(partIndex, m1, 1, 0, written);
    if (m2)
        VoicesWrite(partIndex, m2, 2, voices, written);
    // Chord symbols after the music of the first voice stand from the measure's start.
    if (!pendingHarmonies.isEmpty()) {
        // Going back to the start first lets position 0 be passed on, so each remaining symbol
        // carries its full bar offset.
        BackupWrite(written);
        HarmoniesWrite(0, std::numeric_limits<int>::max());
    }
    ElementEnd();
}

// Writes one note element, or one member of a chord. The children must keep this order, which
// MusicXML fixes: chord, pitch, duration, tie, instrument, voice, type, dot, accidental,
// time-modification, stem, staff, beam, notations.
void TMusicXmlWriter::NoteWrite(int partIndex, const TNotationMeasure *measure, int staff,
                                const TNotationEvent *event, int voiceIndex, int noteIndex, int length)
{
    const TNotationNote *note = event->NoteAt(noteIndex);
    const bool percussion = measure->clefType == TClefTypeNS::ctPercussion;
    // An earlier note has named this one as its tie partner. This must be read before the entry is
    // removed at the end of the method. A note in the middle of a tied run is both stop and start,
    // and the stop is written first.
    const bool tieStop = pendingTies.contains(note);
    const bool tieStart = note->tieState != 0;
    // The score's octave number is one higher than MusicXML's: 5 is written as 4.
    const QString octave = QString::number(note->octave - 1);
    ElementStart(QStringLiteral("note"));
    // The chord mark tells a reader that this note starts with the one before, so the repeated
    // duration does not move the position. This matches EventWrite, which counts the event once.
    if (noteIndex > 0) {
        EmptyElement(QStringLiteral("chord"));
        EmptyElementEnd();
    }
    if (percussion) {
        ElementStart(QStringLiteral("unpitched"));
        TextElement(QStringLiteral("display-step"), stepText(note->noteName));
        TextElement(QStringLiteral("display-octave"), octave);
    } else {
        ElementStart(QStringLiteral("pitch"));
        TextElement(QStringLiteral("step"), stepText(note->noteName));
        TextElementInt(QStringLiteral("alter"), noteNameAccidental(note->noteName) - 2, 0);
        TextElement(QStringLiteral("octave"), octave);
    }
    ElementEnd();
    TextElement(QStringLiteral("duration"), QString::number(length));
    for (const auto &[on, type] : {std::pair(tieStop, QStringLiteral("stop")), std::pair(tieStart, QStringLiteral("start"))}) {
        if (!on)
            continue;
        EmptyElement(QStringLiteral("tie"));
        Attribute(QStringLiteral("type"), type);
        EmptyElementEnd();
    }
    // The id has to be one that ScorePartWrite declared in the part list, hence the lookup: a part
    // with no score-instrument gets no reference to one.
    if (percussion && instrumentParts.contains(partIndex)) {
        EmptyElement(QStringLiteral("instrument"));
        Attribute(QStringLiteral("id"), QStringLiteral("P%1-I1").arg(partIndex + 1));
        EmptyElementEnd();
    }
    TextElement(QStringLiteral("voice"), QString::number(voiceIndex + 1));
    TextElement(QStringLiteral("type"), typeName(event->duration));
    // The dots belong to the note value: every note of a chord carries them, also where
    // the layout draws one dot for two notes.
    for (int dot = 0; dot < event->dotCount; ++dot) {
        EmptyElement(QStringLiteral("dot"));
        // A dot anchor with a larger y than the note's staff position lies lower on the page.
        Attribute(QStringLiteral("placement"),
                  note->dotsAnchor.y > note->staffPosition ? QStringLiteral("below") : QStringLiteral("above"));
        EmptyElementEnd();
    }
    // An unpitched note has no alteration for an accidental to agree with.
    const QString accidental = percussion ? QString() : accidentalText(note->accidentalType);
    if (!accidental.isEmpty())
        TextElement(QStringLiteral("accidental"), accidental);
    // Actual notes are the played count and normal notes the count whose time they fill: a triplet
    // has 3 on the left and 2 on the right. The duration written above already includes this
    // ratio.
    if (event->tupletLeft != 0) {
        ElementStart(QStringLiteral("time-modification"));
        TextElement(QStringLiteral("actual-notes"), QString::number(event->tupletLeft));
        TextElement(QStringLiteral("normal-notes"), QString::number(event->tupletRight));
        // Without a tuplet base nothing is said: an empty type would not read back.
        const QString normalType = event->tupletBase > 0 ? typeName(event->tupletBase) : QString();
        if (!normalType.isEmpty())
            TextElement(QStringLiteral("normal-type"), normalType);
        ElementEnd();
    }
    // A stem the layout chooses stays the layout's choice: only a fixed direction is written.
    if (event->stemDirectionWanted == StemUp || event->stemDirectionWanted == StemDown)
        TextElement(QStringLiteral("stem"), event->stemDirectionWanted == StemUp ? QStringLiteral("up")
                                                                                : QStringLiteral("down"));
    TextElement(QStringLiteral("staff"), QString::number(staff));
    BeamsWrite(event);
    // The tuplet bracket is marked on the chord's first note only.
    const bool tupletMark =
        noteIndex == 0 && (event->tupletPosition == TupletStart || event->tupletPosition == TupletEnd);
    if (tupletMark || tieStart || tieStop) {
        ElementStart(QStringLiteral("notations"));
        if (tupletMark) {
            EmptyElement(QStringLiteral("tuplet"));
            Attribute(QStringLiteral("type"),
                      event->tupletPosition == TupletStart ? QStringLiteral("start") : QStringLiteral("stop"));
            if (event->tupletDisplay == 3)
                Attribute(QStringLiteral("bracket"), QStringLiteral("yes"));
            // The placement follows the stem as laid out, stemDirection, while the stem element
            // above follows just the wanted direction.
            Attribute(QStringLiteral("placement"),
                      event->stemDirection == StemUp ? QStringLiteral("above") : QStringLiteral("below"));
            EmptyElementEnd();
        }
        // The ties are stated twice because MusicXML separates them: tie, written after the
        // duration, is the sounding tie, and tied is the drawn curve.
        for (const auto &[on, type] : {std::pair(tieStop, QStringLiteral("stop")), std::pair(tieStart, QStringLiteral("start"))}) {
            if (!on)
                continue;
            EmptyElement(QStringLiteral("tied"));
            Attribute(QStringLiteral("type"), type);
            EmptyElementEnd();
        }
        ElementEnd();
    }
    ElementEnd();
    // The entry has done its work once the stop is out. The partner is noted by pointer and may
    // stand in a later measure, so the set is kept across measures and not cleared by
    // MeasureWrite.
    pendingTies.remove(note);
    if (tieStart && note->tiePartner)
        pendingTies.insert(note->tiePartner);
}

void TMusicXmlWriter::PartWrite(const TNotationPart *part, int index, const TNotationPart *secondPart)
{
    ElementStart(QStringLiteral("part"));
    Attribute(QStringLiteral("id"), QStringLiteral("P%1").arg(index + 1));
    // The longer staff sets the count. The helper below returns null outside a part's range, which
    // gives the first measure no predecessor and lets a shorter staff run out early.
    const int count = std::max(part->MeasureCount(), secondPart ? secondPart->MeasureCount() : 0);
    const auto measureOf = [](const TNotationPart *p, int i) -> const TNotationMeasure * {
        return p && i >= 0 && i < p->MeasureCount() ? p->MeasureAt(i) : nullptr;
    };
    // The mode of the key in force at each measure, 0 for the score's.
    measureKeyTonalities.clear();
    // Filled for both staves before any measure is written, since sameKey also looks up the
    // previous measure and the other staff. The keys are measure pointers, so the entries of the
    // last part are dropped first.
    for (const TNotationPart *staff : {part, secondPart}) {
        for (int i = 0; staff && i < staff->MeasureCount(); ++i)
            measureKeyTonalities.insert(staff->MeasureAt(i), staff->KeyTonalityAt(i));
    }
    for (int i = 0; i < count; ++i)
        MeasureWrite(index, measureOf(part, i), i, measureOf(part, i - 1), measureOf(secondPart, i),
                     measureOf(secondPart, i - 1));
    ElementEnd();
}

QString TMusicXmlWriter::PerMinuteText(int tempo, int meterCode)
{
    const TTimeSigItem &item = measureTimeSig(meterCode);
    const int beatType = item.beatType > 0 ? item.beatType : 4;
    // Converts beats of the metre into quarters per minute. In a compound metre the beat is three
    // beat-type units: 60 in 6/8 gives 60 * 3 * 4 / 8 = 90, while 60 in 2/2 gives 120 and in 4/4
    // stays 60. The fallback beat type of 4 keeps the division from meeting zero.
    const double perMinute = double(tempo) * (item.compound ? 3 : 1) * 4 / beatType;
    // Twelve significant digits in the general format keep a fraction such as 37.5 and write 90
    // without trailing zeros.
    return QString::number(perMinute, 'g', 12);
}

// With wholeMeasure set, event may be null, as VoicesWrite passes it: the type is then fixed and
// the dot loop ends before it reads the event. The duration is still the real length, so a bar of
// 3/4 gets a rest typed whole that lasts three quarters.
void TMusicXmlWriter::RestWrite(const TNotationEvent *event, int length, int voiceIndex, int staff,
                                bool wholeMeasure)
{
    ElementStart(QStringLiteral("note"));
    EmptyElement(QStringLiteral("rest"));
    if (wholeMeasure)
        Attribute(QStringLiteral("measure"), QStringLiteral("yes"));
    EmptyElementEnd();
    TextElement(QStringLiteral("duration"), QString::number(length));
    TextElement(QStringLiteral("voice"), QString::number(voiceIndex + 1));
    TextElement(QStringLiteral("type"), typeName(wholeMeasure ? 1 : event->duration));
    for (int dot = 0; !wholeMeasure && dot < event->dotCount; ++dot) {
        EmptyElement(QStringLiteral("dot"));
        EmptyElementEnd();
    }
    TextElement(QStringLiteral("staff"), QString::number(staff));
    ElementEnd();
}

void TMusicXmlWriter::ScorePartWrite(const TNotationPart *part, int index)
{
    const QString id = QStringLiteral("P%1").arg(index + 1);
    ElementStart(QStringLiteral("score-part"));
    Attribute(QStringLiteral("id"), id);
    TextElement(QStringLiteral("part-name"), part->partName);
    // A name that is the part's id reads back as no name: its display text keeps it.
    if (!part->partName.isEmpty() && part->partName == id) {
        ElementStart(QStringLiteral("part-name-display"));
        TextElement(QStringLiteral("display-text"), part->partName);
        ElementEnd();
    }
    if (part->instrumentNum > 0 || part->playInstrument > 0) {
        // Noted here for NoteWrite, which refers to the instrument by id. This is why the part
        // list must be complete before the first note goes out.
        instrumentParts.insert(index);
        // MusicXML counts programs from 1 to 128 and channels from 1 to 16, and the stored values
        // are written without a shift. An instrument outside the range keeps its name but gets no
        // MIDI block.
        const bool midiKnown = part->playInstrument >= 1 && part->playInstrument <= 128;
        ElementStart(QStringLiteral("score-instrument"));
        Attribute(QStringLiteral("id"), id + QStringLiteral("-I1"));
        TextElement(QStringLiteral("instrument-name"), instrumentNameOf(*part));
        ElementEnd();
        if (midiKnown) {
            ElementStart(QStringLiteral("midi-instrument"));
            Attribute(QStringLiteral("id"), id + QStringLiteral("-I1"));
            if (part->playChannel >= 1 && part->playChannel <= 16)
                TextElement(QStringLiteral("midi-channel"), QString::number(part->playChannel));
            TextElement(QStringLiteral("midi-program"), QString::number(part->playInstrument));
            ElementEnd();
        }
    }
    ElementEnd();
}

// The score is borrowed for the length of this call and must not be null; the pointer is reset at
// the end, so the methods that read it work only from within here. Ties and instrument parts are
// cleared first because they hold pointers and indexes of the last score written.
void TMusicXmlWriter::ScoreWrite(const TNotationScore *value)
{
    score = value;
    pendingTies.clear();
    instrumentParts.clear();
    kindMap = musicXmlKindMap(TChordData::instance()->chords);
    jazzKey = score->JazzKeyGet();
    DocumentStart(DocType(), true);
    ElementStart(QStringLiteral("score-partwise"));
    Attribute(QStringLiteral("version"), QStringLiteral("2.0"));
    if (score->PartCount() > 0) {
        // A braced part and the part after it are one MusicXML part of two staves.
        QList<std::pair<int, const TNotationPart *>> parts;
        // The second part of a pair is skipped by the extra increment: of three parts with a brace
        // on the first, entries 0 and 2 remain. Ids come from these score indexes, so they read P1
        // and P3, the same in the list and in the music. A brace on the last part has no partner
        // and is written as a single staff.
        for (int i = 0; i < score->PartCount(); ++i) {
            const TNotationPart *part = score->Part(i);
            const TNotationPart *second = part->hasBrace && i + 1 < score->PartCount() ? score->Part(i + 1) : nullptr;
            parts.append({i, part});
            if (second)
                ++i;
        }
        ElementStart(QStringLiteral("part-list"));
        for (const auto &[index, part] : parts)
            ScorePartWrite(part, index);
        ElementEnd();
        for (const auto &[index, part] : parts) {
            // The list holds just the first part of a pair, so the pairing is worked out again.
            // The test must stay the same as the one in the loop above, or a second staff would be
            // lost or written twice.
            const bool paired = part->hasBrace && index + 1 < score->PartCount();
            PartWrite(part, index, paired ? score->Part(index + 1) : nullptr);
        }
    }
    ElementEnd();
    DocumentEnd();
    score = nullptr;
}

void TMusicXmlWriter::StaffDetailsWrite(int lines, int staff)
{
    ElementStart(QStringLiteral("staff-details"));
    AttributeInt(QStringLiteral("number"), staff, 0);
    // Written also when five: a percussion staff of five lines must say so.
    TextElement(QStringLiteral("staff-lines"), QString::number(lines));
    ElementEnd();
}

void TMusicXmlWriter::TempoWrite(int meterCode)
{
    ElementStart(QStringLiteral("direction"));
    Attribute(QStringLiteral("placement"), QStringLiteral("above"));
    ElementStart(QStringLiteral("direction-type"));
    ElementStart(QStringLiteral("metronome"));
    // The unit is a quarter in any metre, which is why PerMinuteText converts the tempo first.
    TextElement(QStringLiteral("beat-unit"), QStringLiteral("quarter"));
    TextElement(QStringLiteral("per-minute"), PerMinuteText(score->playTempo, meterCode));
    ElementEnd();
    ElementEnd();
    ElementEnd();
}

// Returns how many voice numbers the staff used, which the caller passes as voiceBase for the next
// staff. On entry written may still hold the last voice of the staff before.
int TMusicXmlWriter::VoicesWrite(int partIndex, const TNotationMeasure *measure, int staff, int voiceBase,
                                 int &written)
{
    // The whole-bar rest is written as a whole rest lasting the measure, in any metre,
    // which reads back as the whole-bar rest.
    if (holdsBarRest(measure)) {
        BackupWrite(written);
        // The rest is a single event, so there is no later one to hang symbols on: they all go out
        // at the start, each with its full offset.
        if (voiceBase == 0)
            HarmoniesWrite(0, std::numeric_limits<int>::max());
        const int length = measure->LengthTicks();
        written += length;
        RestWrite(nullptr, length, voiceBase, staff, true);
        // A bar rest takes one voice number, whether the measure holds no voice or several empty
        // ones.
        return 1;
    }
    for (int v = 0; v < measure->VoiceCount(); ++v) {
        // Each voice starts at the beginning of the measure. Before the very first voice the
        // counter is 0 and no backup is written.
        BackupWrite(written);
        const TNotationVoice *voice = measure->VoiceAt(v);
        for (int e = 0; e < voice->Count(); ++e) {
            // The chord symbols go with the first voice, before the event they fall in.
            if (voiceBase + v == 0)
                HarmoniesWrite(written, written + std::max(0, voice->Event(e)->Duration(true)));
            // Comes after the chord symbols because it moves written on, and they need the
            // position at which this event starts.
            EventWrite(partIndex, measure, staff, voice->Event(e), voiceBase + v, written);
        }
    }
    return measure->VoiceCount();
}
