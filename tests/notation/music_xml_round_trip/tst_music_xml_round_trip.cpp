/*
 * Checks that music survives being written as MusicXML and read again, and for some scores also
 * through the native document and the JSON form. Scores are compared in two ways: as a list of
 * text lines describing the music, and as exported documents that must match character for
 * character. Test rows supply a native or MusicXML document, and shared helpers load, validate,
 * export and reload it, handing back the first fault as text. The metre and chord catalogues are
 * loaded once before the tests, with the chord library read through the connection opened for the
 * metres.
 */
#include "../notation_bar/bar_metres.h"
#include "../music_xml_writer/music_xml_native_fixture.h"
#include "../music_xml_note/music_xml_import_fixture.h"
#include "../music_xml_schema/music_xml_schema.h"

#include "content/music/key.h"
#include "content/theory_reference/chord_data.h"
#include "notation/bar/notation_bar.h"
#include "notation/bar/widgets/notation_bar_chord.h"
#include "notation/io/notation_score_json.h"
#include "notation/measure/notation_measure.h"
#include "notation/model/notation_score.h"
#include "notation/part/notation_part.h"
#include "notation/symbols/notation_event.h"
#include "notation/symbols/notation_note.h"
#include "notation/voice/notation_voice.h"

#include <QtCore/QRegularExpression>
#include <QtTest/QtTest>

namespace {

// Puts one event into a short text so that two scores can be compared as strings. A plain quarter
// starts as "4.0", a dotted one as "4.1", and an eighth in a triplet as "8.0t3:2". Rests get "r"
// in front, and notes follow after a colon.
QString eventText(const TNotationEvent *event)
{
    QString text = QStringLiteral("%1.%2").arg(event->duration).arg(event->dotCount);
    if (event->IsTuplet())
        text += QStringLiteral("t%1:%2").arg(event->tupletLeft).arg(event->tupletRight);
    // The rest flag is tested before the notes, so an event marked as a rest gives the same text
    // whatever notes it holds.
    if (event->rest)
        return QStringLiteral("r") + text;
    // An event that is neither a rest nor has notes gets its own letter, so it cannot pass for a
    // rest of the same length.
    if (event->NoteCount() == 0)
        return QStringLiteral("s") + text;
    QStringList notes;
    // Notes are listed in stored order, so a chord whose notes come back in another order counts
    // as a difference.
    for (int n = 0; n < event->NoteCount(); ++n) {
        const TNotationNote *note = event->NoteAt(n);
        // A nonzero tie state of whatever value becomes "~": the text tells that a note is tied,
        // not which kind of tie it has.
        notes << QStringLiteral("%1/%2%3").arg(note->noteName).arg(note->octave).arg(note->tieState ? "~" : "");
    }
    return text + QLatin1Char(':') + notes.join(QLatin1Char(','));
}

// What the MusicXML form carries of a score, one line per part and per measure: part
// name and brace; each measure's clef, key, metre and staff lines, and its voices'
// events with their note values, dots, tuplet ratios, pitches and ties; then each chord
// symbol's bar, place, chord and text as it draws it from the score.
QStringList summary(TNotationScore &score)
{
    QStringList lines;
    // The score-wide values come first, so a lost bar or part shows in the first line before the
    // details differ.
    lines << QStringLiteral("bars %1 parts %2 tonality %3 anacrusis %4")
                 .arg(score.BarCount())
                 .arg(score.PartCount())
                 .arg(score.keyTonality)
                 .arg(score.anacrusisLength);
    // The length stands beside the metre because the two can disagree: a pickup bar keeps its 3/4
    // metre but is shorter than three quarters.
    for (int b = 0; b < score.BarCount(); ++b)
        lines << QStringLiteral("bar %1 meter %2 length %3").arg(b).arg(score.BarAt(b)->meterCode).arg(score.BarAt(b)->Length());
    for (int p = 0; p < score.PartCount(); ++p) {
        const TNotationPart *part = score.Part(p);
        lines << QStringLiteral("part %1 '%2' brace %3").arg(p).arg(part->partName).arg(part->hasBrace);
        for (int m = 0; m < part->MeasureCount(); ++m) {
            const TNotationMeasure *measure = part->MeasureAt(m);
            // With a count of 0 there is nothing to be flat or sharp, so the flats flag is written
            // as 0 whatever it holds. Two empty signatures therefore compare equal, while a count
            // of 3 keeps the flag and tells three flats from three sharps.
            QString line = QStringLiteral("  m%1 clef %2/%3 key %4/%5 meter %6 lines %7")
                               .arg(m)
                               .arg(measure->clefType)
                               .arg(measure->clefShift)
                               .arg(measure->keySigCount)
                               .arg(measure->keySigCount == 0 ? 0 : measure->keySigFlats)
                               .arg(measure->meterCode)
                               .arg(measure->staffLines);
            // The separator is written for a voice even when it has no events, so an empty extra
            // voice still makes the line differ from that of a measure without it.
            for (int v = 0; v < measure->VoiceCount(); ++v) {
                const TNotationVoice *voice = measure->VoiceAt(v);
                QStringList events;
                for (int e = 0; e < voice->Count(); ++e)
                    events << eventText(voice->Event(e));
                line += QStringLiteral(" | ") + events.join(QLatin1Char(' '));
            }
            lines << line;
        }
    }
    for (int b = 0; b < score.BarCount(); ++b) {
        TNotationBar *bar = score.BarAt(b);
        for (int i = 0; i < bar->WidgetCount(); ++i) {
            // Bars can hold other widgets too. They are passed over and their index is not
            // written, so a difference in them does not disturb the comparison of chords.
            auto *chord = dynamic_cast<TNotationBarChord *>(bar->Widget(i));
            if (!chord)
                continue;
            // The symbol must update itself from the score before it is read, since its text
            // depends on the score around it. Comparing texts without this step could compare
            // stale ones.
            chord->EditorUpdate(&score);
            lines << QStringLiteral("chord bar %1 at %2 above %3 number %4 '%5'")
                         .arg(b)
                         .arg(chord->offset)
                         .arg(chord->above)
                         .arg(chord->chordNum)
                         .arg(chord->Text());
        }
    }
    return lines;
}

// Loads the native document into source, exports it and imports the MusicXML into
// target; the first error, empty on success.
QString roundTrip(const QByteArray &native, TNotationScore &source, TNotationScore &target)
{
    // Errors of the native load and of the export get a prefix naming the stage, while an import
    // error is returned as it is. Source stays loaded for the caller, who uses it as the
    // reference.
    const QString loadError = source.LoadData(native);
    if (!loadError.isEmpty())
        return QStringLiteral("native document: ") + loadError;
    // Empty data is caught before the schema check, so a missing export is reported as that and
    // not as malformed XML.
    const QByteArray data = source.MusicXmlData();
    if (data.isEmpty())
        return QStringLiteral("nothing exported");
    // The schema is checked before the import, since an import that tolerates a faulty element
    // would otherwise hide that the export is invalid.
    const QString invalid = musicXmlSchemaErrors(data);
    if (!invalid.isEmpty())
        return QStringLiteral("the export is not valid MusicXML: ") + invalid;
    // A key without tonality: no transposition.
    const QString error = target.MusicXmlLoadData(data, TKey(TTonalityNS::tonNone, 0, true));
    // Callers read values that the layout sets, such as the stem direction drawn, so a successful
    // import is laid out before it is handed back.
    if (error.isEmpty())
        target.Relayout();
    return error;
}

// Exports the imported score and reads the export back into again: the first fault (an
// export the schema refuses or the import refuses, other music read back, or a second
// export that differs from the first), empty when there is none.
QString exportReadBackFault(TNotationScore &imported, TNotationScore &again)
{
    // The score is laid out before its first export, and this changes the caller's score. The
    // score read back is exported further down without a layout call here.
    imported.Relayout();
    const QByteArray exported = imported.MusicXmlData();
    const QString invalid = musicXmlSchemaErrors(exported);
    if (!invalid.isEmpty())
        return QStringLiteral("the export is not valid MusicXML: ") + invalid;
    const QString error = again.MusicXmlLoadData(exported, TKey(TTonalityNS::tonNone, 0, true));
    if (!error.isEmpty())
        return QStringLiteral("the export does not read back: ") + error;
    // Both summaries are taken after the reload, and the music is compared before the documents: a
    // list of bars and notes is easier to read in a failure than two whole XML texts.
    const QStringList music = summary(imported);
    const QStringList back = summary(again);
    // Both texts go into one arg() call, which fills the places in a single pass. With two chained
    // calls, a "%2" inside a part name of the first text would be taken for a place to fill.
    if (back != music)
        return QStringLiteral("the export reads back as\n%1\ninstead of\n%2")
            .arg(back.join(QLatin1Char('\n')), music.join(QLatin1Char('\n')));
    // What the import made of the export writes that export again.
    if (again.MusicXmlData() != exported)
        return QStringLiteral("the second export differs from the first:\n") + QString::fromUtf8(again.MusicXmlData());
    return QString();
}

} // namespace

// Qt Test finds the slots by name: a slot ending in _data fills the table for the slot of the same
// name, which then runs once per row. Each test slot builds its own scores, so rows do not depend
// on one another.
class tst_MusicXmlRoundTrip : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void scoresReadBackEqual_data();
    void scoresReadBackEqual();
    void wholeBarRestInAnyMetre_data();
    void wholeBarRestInAnyMetre();
    void tempoInEveryMetre_data();
    void tempoInEveryMetre();
    void automaticStemsStayAutomatic();
    void instrumentsReadBack();
    void importedScoresKeepTheirMusic_data();
    void importedScoresKeepTheirMusic();
    void keysKeepTheirModes_data();
    void keysKeepTheirModes();
    void partListedButNotGiven_data();
    void partListedButNotGiven();

private:
    // A member and not a local of initTestCase, so the loaded metres and their connection last as
    // long as the test object.
    TBarMetres mMetres;
};

// Qt Test calls this once before the other slots, and a failed check here keeps them from running.
void tst_MusicXmlRoundTrip::initTestCase()
{
    // Must come before the chord library is read, which uses the connection of this object.
    const QString error = mMetres.load();
    QVERIFY2(error.isEmpty(), qPrintable(error));
    // The chord library names the chord symbols.
    TTaskResult result;
    QVERIFY2(TChordData::instance()->readDB(result, mMetres.connection()), qPrintable(result.fullMessage()));
}

// Each row is a native document without an expected result, because the source score itself is the
// reference.
void tst_MusicXmlRoundTrip::scoresReadBackEqual_data()
{
    QTest::addColumn<QByteArray>("document");

    // The second bar mixes note values that fill 4/4 exactly: four sixteenths and two eighths make
    // a quarter each, and the half note gives the rest.
    QTest::newRow("notes, rests, dots and a chord")
        << nativeXml("", bars(2),
                     "<part>" + notesRestChordMeasure()
                         + "<measure><voice midiplay=\"L16 C D E F L8 G A L2 B\"/></measure></part>");
    // In three flats, Eb belongs to the key, E needs a natural, F# goes against the flats and Bbb
    // is a double flat. A pitch rebuilt from the signature alone would come back wrong on the last
    // three.
    QTest::newRow("accidentals in a key with flats")
        << nativeXml("", bars(1),
                     "<part><measure key-sig-count=\"3\" key-sig-sharps=\"no\"><voice>"
                     "<event duration=\"4\"><note note-name=\"Eb\" octave=\"5\"/></event>"
                     "<event duration=\"4\"><note note-name=\"E\" octave=\"5\"/></event>"
                     "<event duration=\"4\"><note note-name=\"F#\" octave=\"4\"/></event>"
                     "<event duration=\"4\"><note note-name=\"Bbb\" octave=\"4\"/></event>"
                     "</voice></measure></part>");
    // The rest of a quarter and the half note leave a quarter of the 4/4 bar for the triplet. Only
    // the G before the bar line carries the tie mark; the G after it has none of its own.
    QTest::newRow("triplet and tie across the bar line")
        << nativeXml("", bars(2),
                     "<part><measure><voice>" + eighthTripletEvents()
                         + "<event duration=\"4\" rest=\"yes\"/>"
                     "<event duration=\"2\"><note note-name=\"G\" octave=\"5\" tied=\"yes\"/></event>"
                     "</voice></measure><measure><voice>"
                     "<event duration=\"1\"><note note-name=\"G\" octave=\"5\"/></event>"
                     "</voice></measure></part>");
    // Both voices fill the bar, four quarters against two halves, so the second has to be written
    // from the start of the bar again and not after the first.
    QTest::newRow("two voices")
        << nativeXml("", bars(1),
                     "<part><measure><voice stem-dir=\"Up\" midiplay=\"L4 E F G A\"/>"
                     "<voice stem-dir=\"Down\" midiplay=\"L2 C C\"/></measure></part>");
    // The bars and the second measure switch off copying from the previous one, so clef, key and
    // metre all change at the same bar line. Three quarters fill the 3/4 bar and six eighths the
    // 6/8 bar.
    QTest::newRow("clef, key and metre changes")
        << nativeXml("", "<bar time-sig-copy-prev=\"no\" meter-count=\"3\" meter-unit=\"4\"/>"
                         "<bar time-sig-copy-prev=\"no\" meter-count=\"6\" meter-unit=\"8\"/>",
                     "<part><measure><voice midiplay=\"L4 C D E\"/></measure>"
                     "<measure clef-copy-prev=\"no\" clef-type=\"Bass\" key-sig-copy-prev=\"no\" key-sig-count=\"2\" "
                     "key-sig-sharps=\"yes\">"
                     "<voice midiplay=\"O4 L8 D E F# G A B\"/></measure></part>");
    // Three flats alone could also mean E flat major. The tonality is a separate attribute of the
    // score, and the first line of the summary shows whether it came back.
    QTest::newRow("minor key")
        << nativeXml("key-tonality=\"2\"", bars(1),
                     "<part><measure key-sig-count=\"3\" key-sig-sharps=\"no\"><voice midiplay=\"L4 C E- G B\"/>"
                     "</measure></part>");
    // The first bar keeps the metre 3/4 but holds a single quarter, with its own length of 2400.
    // The next bar has the full three quarters, so a shortened length that spreads to it would
    // show.
    QTest::newRow("pickup bar in 3/4")
        << nativeXml("", "<bar time-sig-copy-prev=\"no\" meter-count=\"3\" meter-unit=\"4\" "
                         "irregular-bar-length=\"2400\"/><bar/>",
                     playPart({"L4 G", "L4 C E G"}));
    // The summary lists the clef but not the channel, so here a lost channel can show only when
    // the two exports are compared.
    QTest::newRow("percussion")
        << nativeXml("", bars(1), playPart({"L4 C C L2 C"}, "play-channel=\"10\"", "clef-type=\"Percussion\""));
    // Two braced staves are written as one MusicXML part. Its voices must be dealt out again on
    // reading, two to the upper staff and one to the lower.
    QTest::newRow("two voices above a braced lower staff")
        << nativeXml("", bars(1),
                     "<part has-brace=\"yes\" part-name=\"Piano\"><measure><voice stem-dir=\"Up\" "
                     "midiplay=\"L4 E F G A\"/><voice stem-dir=\"Down\" midiplay=\"L2 C C\"/></measure></part>"
                         + playPart({"O4 L2 C G"}, "part-name=\"Piano\"", "clef-type=\"Bass\""));
    // The export names the second part "P2": a part of that name keeps it.
    QTest::newRow("parts named as the export's ids")
        << nativeXml("", bars(1),
                     playPart({"L1 C"}, "part-name=\"P2\"") + playPart({"L1 E"}, "part-name=\"P2\""));
    // Symbols before and after a change to G major, the score showing the library's own
    // symbols (written on C) for their chords.
    QTest::newRow("chord symbols across a key change")
        << QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<notation version=\"2\"><bars>"
                      "<bar><chord chord-num=\"17\" is-jazz=\"yes\"/>"
                      "<chord bar-offset=\"4800\" chord-num=\"29\" is-jazz=\"yes\" jazz-root-degree=\"5\"/></bar>"
                      "<bar><chord chord-num=\"17\" is-jazz=\"yes\" jazz-root-degree=\"5\"/>"
                      "<chord bar-offset=\"4800\" chord-num=\"29\" is-jazz=\"yes\" jazz-root-degree=\"2\" "
                      "jazz-slash-degree=\"4\" jazz-slash-acc=\"1\"/></bar></bars>"
                      "<parts><part><measure><voice midiplay=\"L2 C C\"/></measure><measure key-sig-copy-prev=\"no\" "
                      "key-sig-count=\"1\" key-sig-sharps=\"yes\"><voice midiplay=\"L2 C C\"/></measure></part></parts>"
                      "<palette version5=\"yes\"><jazz-symbol-map><jazz-symbol-map-item chord-num=\"17\" symbol=\"C\"/>"
                      "<jazz-symbol-map-item chord-num=\"29\" symbol=\"C7\"/></jazz-symbol-map></palette></notation>\n");
    // The first two parts are joined by the brace, and the third must stay apart. The staves of
    // the pair have different rhythms in both bars, so swapped staves or measures would show.
    QTest::newRow("braced pair and a third part")
        << nativeXml("", bars(2),
                     playPart({"L2 E G", "L1 C"}, "has-brace=\"yes\" part-name=\"Piano\"")
                         // The staves of one MusicXML part share its name.
                         + playPart({"O4 L1 C", "O4 L2 G C"}, "part-name=\"Piano\"", "clef-type=\"Bass\"")
                         + playPart({"L4 A B > C D", "L1 E"}, "part-name=\"Upper\"", "clef-type=\"Alto\""));
}

void tst_MusicXmlRoundTrip::scoresReadBackEqual()
{
    QFETCH(QByteArray, document);

    TNotationScore source;
    TNotationScore target;
    const QString error = roundTrip(document, source, target);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    // The music is compared first, as a differing list entry points to one bar or measure. The
    // document comparison after it also covers what the summary leaves out.
    QCOMPARE(summary(target), summary(source));
    // What the import made writes the same document again.
    QCOMPARE(QString::fromUtf8(target.MusicXmlData()), QString::fromUtf8(source.MusicXmlData()));
}

// A bar of rest comes in two native forms: a measure without events, or a single rest of duration
// 1. Both have to come back as a measure without events.
void tst_MusicXmlRoundTrip::wholeBarRestInAnyMetre_data()
{
    QTest::addColumn<QByteArray>("barAttributes");
    QTest::addColumn<QByteArray>("restMeasure");

    const QByteArray empty("<measure/>");
    // A rest of duration 1 stands for the whole bar whatever the metre: it is longer than a bar of
    // 2/4 or 3/8, equal to one of 2/2 and shorter than one of 5/4. Reading it by its note value
    // would overfill or underfill the bar.
    const QByteArray wholeRest("<measure><voice><event duration=\"1\" rest=\"yes\"/></voice></measure>");
    QTest::newRow("4/4 empty") << QByteArray() << empty;
    QTest::newRow("3/4 empty") << QByteArray("meter-count=\"3\" meter-unit=\"4\"") << empty;
    QTest::newRow("6/8 empty") << QByteArray("meter-count=\"6\" meter-unit=\"8\"") << empty;
    QTest::newRow("2/4 whole rest") << QByteArray("meter-count=\"2\" meter-unit=\"4\"") << wholeRest;
    QTest::newRow("3/8 whole rest") << QByteArray("meter-count=\"3\" meter-unit=\"8\"") << wholeRest;
    QTest::newRow("5/4 whole rest") << QByteArray("meter-count=\"5\" meter-unit=\"4\"") << wholeRest;
    QTest::newRow("2/2 whole rest") << QByteArray("meter-count=\"2\" meter-unit=\"2\"") << wholeRest;
}

void tst_MusicXmlRoundTrip::wholeBarRestInAnyMetre()
{
    QFETCH(QByteArray, barAttributes);
    QFETCH(QByteArray, restMeasure);

    // A bar of rest between two bars of one note each filling the bar.
    const QByteArray part = "<part><measure><voice midiplay=\"L8 C\"/></measure>" + restMeasure
        + "<measure><voice midiplay=\"L8 E\"/></measure></part>";
    TNotationScore source;
    TNotationScore target;
    const QString error = roundTrip(nativeXml("", bars(3, barAttributes), part), source, target);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QCOMPARE(target.BarCount(), 3);
    // The metre is compared with the source's and not with the row's text, so the row needs no
    // separate expected value.
    QCOMPARE(target.BarAt(1)->meterCode, source.BarAt(1)->meterCode);
    // The middle bar is the whole-bar rest again: a measure without events.
    const TNotationMeasure *rest = target.Part(0)->MeasureAt(1);
    // Events are counted over all voices, so a measure with an empty voice passes as well as one
    // without voices. A whole rest left in place would count as 1 and fail.
    int events = 0;
    for (int v = 0; v < rest->VoiceCount(); ++v)
        events += rest->VoiceAt(v)->Count();
    QCOMPARE(events, 0);
    // Its neighbours keep their notes.
    QCOMPARE(target.Part(0)->MeasureAt(0)->VoiceAt(0)->Event(0)->NoteAt(0)->noteName, int(TNoteNameNS::nnC));
    // The outer notes differ in name, so measures that moved or changed places because of the
    // empty one would be noticed.
    QCOMPARE(target.Part(0)->MeasureAt(2)->VoiceAt(0)->Event(0)->NoteAt(0)->noteName, int(TNoteNameNS::nnE));
}

// MusicXML's sound element counts tempo in quarters, which need not be the beat of the metre. A
// beat of a dotted quarter is 1.5 quarters: 60 such beats make 90 quarters, but 61 make 91.5, so a
// conversion that rounds to whole numbers can miss the tempo by one.
void tst_MusicXmlRoundTrip::tempoInEveryMetre_data()
{
    QTest::addColumn<QByteArray>("barAttributes");
    QTest::addColumn<int>("tempo");

    const QByteArray m44;
    const QByteArray m34("meter-count=\"3\" meter-unit=\"4\"");
    const QByteArray m22("meter-count=\"2\" meter-unit=\"2\"");
    const QByteArray m68("meter-count=\"6\" meter-unit=\"8\"");
    const QByteArray m38("meter-count=\"3\" meter-unit=\"8\"");
    const QByteArray m98("meter-count=\"9\" meter-unit=\"8\"");
    // Groups of three sixteenths make a beat shorter than a quarter: 53 dotted eighths a minute
    // are 39.75 quarters, so the fraction also arises when the factor is below 1.
    const QByteArray m1216("meter-count=\"12\" meter-unit=\"16\"");
    const QByteArray m316("meter-count=\"3\" meter-unit=\"16\"");
    QTest::newRow("4/4 60") << m44 << 60;
    QTest::newRow("4/4 360") << m44 << 360;
    QTest::newRow("3/4 77") << m34 << 77;
    // A beat of a half note doubles the number: 61 becomes 122 quarters, and the row with 360
    // reaches 720, beyond the largest tempo in this table.
    QTest::newRow("2/2 61") << m22 << 61;
    QTest::newRow("2/2 200") << m22 << 200;
    QTest::newRow("2/2 360") << m22 << 360;
    QTest::newRow("6/8 60") << m68 << 60;
    QTest::newRow("6/8 61") << m68 << 61;
    QTest::newRow("6/8 20") << m68 << 20;
    QTest::newRow("9/8 137") << m98 << 137;
    QTest::newRow("3/8 91") << m38 << 91;
    QTest::newRow("12/16 53") << m1216 << 53;
    QTest::newRow("3/16 91") << m316 << 91;
}

void tst_MusicXmlRoundTrip::tempoInEveryMetre()
{
    QFETCH(QByteArray, barAttributes);
    QFETCH(int, tempo);

    const QByteArray root = "play-tempo=\"" + QByteArray::number(tempo) + "\"";
    TNotationScore source;
    TNotationScore target;
    // The measure has no notes, so the tempo has to be written and read without an event to hang
    // it on.
    const QString error = roundTrip(nativeXml(root, bars(1, barAttributes), playPart({""})), source, target);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    // The source is checked first: a tempo changed while loading the native document would
    // otherwise look like a loss in the export. The summary does not list the tempo, hence the
    // direct comparison.
    QCOMPARE(source.playTempo, tempo);
    QCOMPARE(target.playTempo, tempo);
}

void tst_MusicXmlRoundTrip::automaticStemsStayAutomatic()
{
    // The first measure gives no stem direction and goes up an octave halfway, so the layout has
    // notes on both sides to decide on. The second fixes the stems of its two voices.
    const QByteArray part = "<part><measure><voice midiplay=\"L4 C D > E F\"/></measure>"
                            "<measure><voice stem-dir=\"Up\" midiplay=\"L2 E F\"/>"
                            "<voice stem-dir=\"Down\" midiplay=\"L1 C\"/></measure></part>";
    TNotationScore source;
    TNotationScore target;
    const QString error = roundTrip(nativeXml("", bars(2), part), source, target);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    using namespace TNotationStemDirectionNS;
    // Two fields matter here: stemDirectionWanted is what the score asks for, stemDirection what
    // the layout chose. An export that wrote the chosen direction as a fixed one would look the
    // same on the page, but fail the loop below.
    const TNotationMeasure *automatic = target.Part(0)->MeasureAt(0);
    QCOMPARE(automatic->VoiceCount(), 1);
    for (int e = 0; e < automatic->VoiceAt(0)->Count(); ++e)
        QCOMPARE(automatic->VoiceAt(0)->Event(e)->stemDirectionWanted, int(StemEither));
    // The layout still turns the stems of the high notes down.
    QCOMPARE(automatic->VoiceAt(0)->Event(3)->stemDirection, source.Part(0)->MeasureAt(0)->VoiceAt(0)->Event(3)->stemDirection);
    const TNotationMeasure *fixed = target.Part(0)->MeasureAt(1);
    // A failed comparison leaves the slot, so the voices are read only when both exist. The first
    // event of each voice stands for the rest.
    QCOMPARE(fixed->VoiceCount(), 2);
    QCOMPARE(fixed->VoiceAt(0)->Event(0)->stemDirectionWanted, int(StemUp));
    QCOMPARE(fixed->VoiceAt(1)->Event(0)->stemDirectionWanted, int(StemDown));
}

void tst_MusicXmlRoundTrip::instrumentsReadBack()
{
    // A part playing General MIDI program 41 on channel 3 keeps both.
    TNotationScore source;
    TNotationScore target;
    // The program and channel are not in the summary and are compared directly with the numbers
    // given here. A mix-up between programs counted from 0 and from 1 would give 40 or 42.
    const QString error = roundTrip(nativeXml(
        "", bars(1), playPart({"L1 C"}, "instrument-num=\"0\" play-instrument=\"41\" play-channel=\"3\"")), source, target);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QCOMPARE(target.Part(0)->playInstrument, 41);
    QCOMPARE(target.Part(0)->playChannel, 3);
}

// These rows start from MusicXML and not from the native form, so they reach notations that the
// rows above do not write, such as a key for one staff only.
void tst_MusicXmlRoundTrip::importedScoresKeepTheirMusic_data()
{
    QTest::addColumn<QByteArray>("document");

    // The number after the octave is the duration: with one division to the quarter, a whole note
    // lasts 4. The first row uses 3 divisions, so a triplet quarter lasts 3 * 2 / 3 = 2. Three of
    // them make 6, and with the half note of 6 fill the 12 units of a 4/4 bar.
    const QByteArray whole = musicXmlNote("C", 4, 4, "whole");
    // The last note of a triplet in the highest MusicXML octave, and the lowest octave.
    QTest::newRow("octaves 9 and 0") << musicXmlOnePart(musicXmlMeasure(
        musicXmlNote("A", 9, 2, "quarter", "<time-modification><actual-notes>3</actual-notes><normal-notes>2</normal-notes></time-modification>")
            .repeated(2)
        + musicXmlNote("C", 9, 2, "quarter", "<time-modification><actual-notes>3</actual-notes><normal-notes>2</normal-notes></time-modification>")
        + musicXmlNote("C", 0, 6, "half"), 3));
    // Both bars last four quarters and hold the same note, so only the metre tells them apart.
    QTest::newRow("common and cut time") << musicXmlOnePart(
        musicXmlMeasure(whole, 1, "<time symbol=\"common\"><beats>4</beats><beat-type>4</beat-type></time>")
        + "<measure number=\"2\"><attributes><time symbol=\"cut\"><beats>2</beats><beat-type>2</beat-type></time>"
          "</attributes>" + whole + "</measure>");
    // MusicXML time runs on from note to note. After two halves of 2 the position is 4, and the
    // backup of 4 returns to the start of the bar for the second voice.
    QTest::newRow("two full voices") << musicXmlOnePart(musicXmlMeasure(
        musicXmlNote("E", 5, 2, "half") + musicXmlNote("G", 5, 2, "half") + "<backup><duration>4</duration></backup>"
        + musicXmlNote("C", 4, 4, "whole", "<voice>2</voice>")));
    // The number on a key or clef names its staff: one flat for the upper, three sharps for the
    // lower. A key applied to the whole part would overwrite one of them.
    QTest::newRow("keys of two staves") << musicXmlOnePart(musicXmlMeasure(
        whole + "<backup><duration>4</duration></backup>" + musicXmlNote("D", 3, 4, "whole", "<voice>2</voice><staff>2</staff>"), 1,
        "<key number=\"1\"><fifths>-1</fifths></key><key number=\"2\"><fifths>3</fifths></key><staves>2</staves>"
        "<clef number=\"2\"><sign>F</sign><line>4</line></clef>"));
    // Chord symbols in F major and, after the change, in A major: G minor over B flat, C7,
    // then F sharp minor seventh and E7 over G sharp.
    const QByteArray half = musicXmlNote("A", 4, 2, "half");
    // Builds one chord symbol. Alterations count semitones, so ("G", 0, "minor", "B", -1) gives G
    // minor over B flat. The schema fixes the order of root, kind and bass.
    const auto harmony = [](const char *root, int alter, const char *kind, const char *bass = "",
                            int bassAlter = 0) -> QByteArray {
        // The first character decides whether there is a bass: the default empty text writes no
        // bass element. The pointer is read directly, so it must not be null.
        const QByteArray bassElement = *bass ? QByteArray("<bass><bass-step>") + bass + "</bass-step><bass-alter>"
                                                   + QByteArray::number(bassAlter) + "</bass-alter></bass>"
                                             : QByteArray();
        return QByteArray("<harmony><root><root-step>") + root + "</root-step><root-alter>" + QByteArray::number(alter)
            + "</root-alter></root><kind>" + kind + "</kind>" + bassElement + "</harmony>";
    };
    // A harmony element takes no time and stands at the note after it. The half notes of 2 units
    // thus put the second chord of each bar in its middle.
    QTest::newRow("chord symbols across a key change")
        << musicXmlOnePart(musicXmlMeasure(harmony("G", 0, "minor", "B", -1) + half + harmony("C", 0, "dominant") + half,
                                           1, "<key><fifths>-1</fifths><mode>major</mode></key>")
                           + "<measure number=\"2\"><attributes><key><fifths>3</fifths><mode>major</mode></key>"
                             "</attributes>"
                           + harmony("F", 1, "minor-seventh") + half + harmony("E", 0, "dominant", "G", 1) + half
                           + "</measure>");
    // The second voice starts inside the first voice's half note.
    QTest::newRow("a voice that starts inside a note") << musicXmlOnePart(musicXmlMeasure(
        musicXmlNote("E", 5, 2, "half") + musicXmlNote("G", 5, 2, "half") + "<backup><duration>1</duration></backup>"
        + musicXmlNote("C", 4, 1, "quarter", "<voice>2</voice>")));
    // Only the upper staff names a key: the lower one has none set, and both write C.
    QTest::newRow("a key for the upper staff only") << musicXmlOnePart(musicXmlMeasure(
        whole + "<backup><duration>4</duration></backup>" + musicXmlNote("C", 3, 4, "whole", "<voice>2</voice><staff>2</staff>"), 1,
        "<key number=\"1\"><fifths>0</fifths></key><staves>2</staves><clef number=\"2\"><sign>F</sign><line>4</line></clef>"));
    // The list's first part has no music: the part read first gives the bars their metre,
    // the second bar's too.
    QTest::newRow("the first part read in 6/4") << QByteArray(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<score-partwise version=\"3.1\"><part-list>"
        "<score-part id=\"P1\"><part-name>A</part-name></score-part>"
        "<score-part id=\"P2\"><part-name>B</part-name></score-part></part-list><part id=\"P2\">"
        + musicXmlMeasure(musicXmlNote("G", 4, 6, "whole", "<dot/>"), 1,
                          "<time><beats>6</beats><beat-type>4</beat-type></time>")
        + "<measure number=\"2\">" + musicXmlNote("A", 4, 6, "whole", "<dot/>") + "</measure></part></score-partwise>\n");
}

// A score the import accepted comes back with the same music from its export, from its
// native document and from its JSON form.
void tst_MusicXmlRoundTrip::importedScoresKeepTheirMusic()
{
    QFETCH(QByteArray, document);
    TNotationScore imported;
    const QString error = imported.MusicXmlLoadData(document, TKey(TTonalityNS::tonNone, 0, true));
    QVERIFY2(error.isEmpty(), qPrintable(error));
    TNotationScore again;
    // This also lays out the imported score, so it has to run before the reference summary below
    // is taken.
    const QString fault = exportReadBackFault(imported, again);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
    const QStringList music = summary(imported);

    TNotationScore reopened;
    // The native document is loaded into a fresh score, so nothing left over from the import can
    // make up for a value that was not saved.
    const QString nativeError = reopened.LoadData(imported.SaveData(true));
    QVERIFY2(nativeError.isEmpty(), qPrintable(nativeError));
    QCOMPARE(summary(reopened), music);

    // The JSON functions work on shared pointers, so the score is first loaded from its native
    // document into a shared one. A fault on the JSON path could thus come from either step, but
    // the native one has just passed on its own.
    auto shared = QSharedPointer<TNotationScore>::create();
    QCOMPARE(shared->LoadData(imported.SaveData(true)), QString());
    const QSharedPointer<TNotationScore> fromJson = scoreFromJson(scoreToJson(shared));
    // An empty pointer would mean that the JSON could not be read, and must be caught before it is
    // dereferenced.
    QVERIFY(fromJson);
    QCOMPARE(summary(*fromJson), music);
}

namespace {

// The keys an export writes, in order, as "fifths mode".
QStringList exportedKeys(const QByteArray &musicXml)
{
    // The mode is optional, but the opening tag must be bare: a key with a staff number is not
    // matched. The pattern therefore suits exports that write one key for the whole part.
    static const QRegularExpression keyForm(
        QStringLiteral("<key>\\s*<fifths>(-?\\d+)</fifths>\\s*(?:<mode>(\\w+)</mode>)?\\s*</key>"));
    QStringList keys;
    // A key without a mode leaves the second capture empty, and trimming removes the space: three
    // flats in minor give "-3 minor", a key of no accidentals without mode just "0".
    for (const QRegularExpressionMatch &match : keyForm.globalMatch(QString::fromUtf8(musicXml)))
        keys << QString(match.captured(1) + QLatin1Char(' ') + match.captured(2)).trimmed();
    return keys;
}

// The chord symbols above the staves as the score draws them, bar by bar.
QStringList drawnChordTexts(TNotationScore &score)
{
    QStringList texts;
    for (int b = 0; b < score.BarCount(); ++b) {
        TNotationBar *bar = score.BarAt(b);
        for (int i = 0; i < bar->WidgetCount(); ++i) {
            auto *chord = dynamic_cast<TNotationBarChord *>(bar->Widget(i));
            // The null test must come first, as widgets of other kinds give a null pointer here.
            // Unlike the summary, symbols not placed above the staves are left out.
            if (!chord || !chord->above)
                continue;
            chord->EditorUpdate(&score);
            // The bar index is part of the text, so a symbol that moved to another bar differs
            // even when its name is right: "0:Gb" is not "1:Gb".
            texts << QStringLiteral("%1:%2").arg(b).arg(chord->Text());
        }
    }
    return texts;
}

} // namespace

// The keys column lists each key the export must write, as "fifths mode", and the chords column
// the symbols expected as "bar:text".
void tst_MusicXmlRoundTrip::keysKeepTheirModes_data()
{
    QTest::addColumn<QByteArray>("document");
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QStringList>("chords");

    const QByteArray whole = musicXmlNote("C", 5, 4, "whole");
    const auto harmony = [](const char *root, int alter, const char *kind) -> QByteArray {
        return QByteArray("<harmony><root><root-step>") + root + "</root-step><root-alter>" + QByteArray::number(alter)
            + "</root-alter></root><kind>" + kind + "</kind></harmony>";
    };
    const auto key = [](int fifths, const char *mode) -> QByteArray {
        return "<key><fifths>" + QByteArray::number(fifths) + "</fifths><mode>" + mode + "</mode></key>";
    };
    // Makes two bars with a key each. The chord comes before the whole note, so it stands at the
    // start of its bar, and the second key arrives in the attributes of the second measure.
    const auto document = [&](const QByteArray &firstKey, const QByteArray &firstChord, const QByteArray &secondKey,
                              const QByteArray &secondChord) {
        return musicXmlOnePart(musicXmlMeasure(firstChord + whole, 1, firstKey) + "<measure number=\"2\"><attributes>"
                               + secondKey + "</attributes>" + secondChord + whole + "</measure>");
    };
    // A G flat chord in C sharp major: five flats from its G sharp, which the key spells.
    QTest::newRow("C sharp major, then A minor")
        << document(key(7, "major"), harmony("G", -1, "major"), key(0, "minor"), harmony("E", 0, "dominant"))
        << QStringList{"7 major", "0 minor"} << QStringList{"0:Gb", "1:E7"};
    // A change of mode alone is a change of key.
    QTest::newRow("A minor, then C major")
        << document(key(0, "minor"), harmony("A", 0, "minor"), key(0, "major"), harmony("G", 0, "dominant"))
        << QStringList{"0 minor", "0 major"} << QStringList{"0:Amin", "1:G7"};
    // Both keys have two sharps, so an export that looked only at the number of accidentals would
    // write one key instead of two.
    QTest::newRow("B minor, then D major")
        << document(key(2, "minor"), harmony("F", 1, "dominant"), key(2, "major"), harmony("D", 0, "major"))
        << QStringList{"2 minor", "2 major"} << QStringList{"0:F#7", "1:D"};
    // The third bar returns to the first key. Keeping a single mode for the whole score would turn
    // at least one of the three keys into another. The row is built by hand because the helper
    // above makes only two bars.
    QTest::newRow("E flat major, then C minor, then E flat major")
        << musicXmlOnePart(musicXmlMeasure(harmony("B", -1, "dominant") + whole, 1, key(-3, "major"))
                           + "<measure number=\"2\"><attributes>" + key(-3, "minor") + "</attributes>"
                           + harmony("G", 0, "dominant") + whole + "</measure><measure number=\"3\"><attributes>"
                           + key(-3, "major") + "</attributes>" + harmony("E", -1, "major") + whole + "</measure>")
        << QStringList{"-3 major", "-3 minor", "-3 major"} << QStringList{"0:Bb7", "1:G7", "2:Eb"};
}

// Each key keeps its own mode: in the export, in the chord symbols drawn in its bars, and
// through the export and the native document read back.
void tst_MusicXmlRoundTrip::keysKeepTheirModes()
{
    QFETCH(QByteArray, document);
    QFETCH(QStringList, keys);
    QFETCH(QStringList, chords);

    TNotationScore imported;
    const QString error = imported.MusicXmlLoadData(document, TKey(TTonalityNS::tonNone, 0, true));
    QVERIFY2(error.isEmpty(), qPrintable(error));
    // A warning fails the test too, since an import can succeed and still report something it had
    // to change.
    QVERIFY2(imported.importWarnings.isEmpty(), qPrintable(imported.importWarnings.join(QLatin1Char('\n'))));
    // The symbols are checked straight after the import, so a wrong name here lies in reading the
    // document and not in the export.
    QCOMPARE(drawnChordTexts(imported), chords);
    imported.Relayout();
    const QByteArray exported = imported.MusicXmlData();
    const QString invalid = musicXmlSchemaErrors(exported);
    QVERIFY2(invalid.isEmpty(), qPrintable(invalid));
    // The export is checked against the row itself. Comparing only exports with one another would
    // not notice a mode lost on the first import.
    QCOMPARE(exportedKeys(exported), keys);

    TNotationScore again;
    QCOMPARE(again.MusicXmlLoadData(exported, TKey(TTonalityNS::tonNone, 0, true)), QString());
    QCOMPARE(drawnChordTexts(again), chords);
    // Each reloaded score is laid out before it is exported, as the first one was, so the
    // documents are made under the same conditions.
    again.Relayout();
    QCOMPARE(QString::fromUtf8(again.MusicXmlData()), QString::fromUtf8(exported));

    TNotationScore reopened;
    // The native document is the second way back, and it must lead to the same symbols and the
    // same export as the MusicXML did.
    QCOMPARE(reopened.LoadData(imported.SaveData(true)), QString());
    QCOMPARE(drawnChordTexts(reopened), chords);
    reopened.Relayout();
    QCOMPARE(QString::fromUtf8(reopened.MusicXmlData()), QString::fromUtf8(exported));

    auto shared = QSharedPointer<TNotationScore>::create();
    QCOMPARE(shared->LoadData(imported.SaveData(true)), QString());
    const QSharedPointer<TNotationScore> fromJson = scoreFromJson(scoreToJson(shared));
    QVERIFY(fromJson);
    fromJson->Relayout();
    // The symbols are not read separately on this path; the whole document has to equal the first
    // export.
    QCOMPARE(QString::fromUtf8(fromJson->MusicXmlData()), QString::fromUtf8(exported));
}

// The clef and channel are what the import must choose for a part of which the document gives just
// the name.
void tst_MusicXmlRoundTrip::partListedButNotGiven_data()
{
    QTest::addColumn<QByteArray>("partName");
    QTest::addColumn<int>("clef");
    QTest::addColumn<int>("channel");

    // As the fuzzer's input had it: a drum kit, whose catalogue entry plays on channel 10.
    QTest::newRow("drum kit") << QByteArray("Drum Kit") << int(TClefTypeNS::ctPercussion) << 10;
    QTest::newRow("flute") << QByteArray("Flute") << int(TClefTypeNS::ctTreble) << 2;
}

// A part of the part list that the document never gives is told, and gets empty bars on a
// clef of its instrument, which its export writes and reads back as it was.
void tst_MusicXmlRoundTrip::partListedButNotGiven()
{
    QFETCH(QByteArray, partName);
    const QByteArray document =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<score-partwise version=\"3.1\"><part-list>"
        "<score-part id=\"P1\"><part-name>Melody</part-name></score-part>\n"
        "<score-part id=\"P2\"><part-name>" + partName + "</part-name></score-part></part-list>\n<part id=\"P1\">"
        + musicXmlMeasure(musicXmlNote("G", 4, 4, "whole")) + "</part></score-partwise>\n";
    TNotationScore imported;
    const QString error = imported.MusicXmlLoadData(document, TKey(TTonalityNS::tonNone, 0, true));
    QVERIFY2(error.isEmpty(), qPrintable(error));
    // The missing part is not an error: the import succeeds and tells of it. The whole list is
    // compared, so a second warning would fail as well.
    QCOMPARE(imported.importWarnings,
             QStringList{QStringLiteral("Line 3: Part 'P2' of the part list is not in the document: it was given "
                                        "empty bars.")});
    QCOMPARE(imported.PartCount(), 2);
    const TNotationPart *part = imported.Part(1);
    // QTEST fetches the expected value from the named column itself, which is why only the part
    // name is fetched above. The clef is checked on the part and on its first measure, as each has
    // its own.
    QTEST(int(part->clefType), "clef");
    QTEST(int(part->MeasureAt(0)->clefType), "clef");
    QTEST(int(part->playChannel), "channel");
    TNotationScore again;
    const QString fault = exportReadBackFault(imported, again);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
    // The export contains the second part with its empty bars, so reading it back has nothing left
    // to warn about.
    QVERIFY(again.importWarnings.isEmpty());
    // The comparison of summaries in the helper does not cover the channel, so it is checked here
    // on the score read back.
    QTEST(int(again.Part(1)->playChannel), "channel");
}

// The test class is declared in a .cpp, so the output of moc for its Q_OBJECT is included below,
// after the class is complete.
QTEST_MAIN(tst_MusicXmlRoundTrip)
#include "tst_music_xml_round_trip.moc"
