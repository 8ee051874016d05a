/*
 * Writes voices to XML and JSON, reads them back and checks that nothing the document form should
 * keep is lost. A voice has two written forms: a compact play string in the midiplay attribute,
 * with reduced event children where they are needed, or full events that carry their own rhythm.
 * PlayStringFits decides between them, and several tests steer a voice to one side or the other.
 * Reading returns an error text, which is empty on success. Helpers wrap the writers and readers
 * so that each test deals only with a voice and its text.
 */
#include "../notation_voice/voice_text.h"
#include "../notation_xml_text.h"

#include "notation/io/notation_json_reader.h"
#include "notation/io/notation_json_writer.h"
#include "notation/io/notation_xml_reader.h"
#include "notation/io/notation_xml_writer.h"
#include "widget/skin/skinning.h"

#include <QtCore/QRegularExpression>
#include <QtTest/QtTest>

using namespace TNotationBeamStyleNS;

namespace {

// Note names have their own numbering and are not MIDI numbers: C is 2, D is 7 and E is 12, five
// apart, and G is 22.
constexpr int C = 2;
constexpr int E = 12;
constexpr int G = 22;

// Returns the voice element as text. The caller can also ask for the courtesy notes that the
// writer listed on the way.
QByteArray writeVoice(const TNotationVoice &voice, bool beamsManual, bool tupletsManual,
                      QList<TNotationNoteIndexes> *courtesy = nullptr)
{
    return xmlElementWritten("<voice", [&](TNotationXmlWriter &writer) {
        // Three different numbers, so that a mix-up of part, measure and voice would show in the
        // courtesy indexes.
        writer.partIndex = 1;
        writer.measureIndex = 2;
        writer.voiceIndex = 3;
        voice.Write(writer, beamsManual, tupletsManual);
        // The list is taken while the writer is at hand. Assigning replaces what an earlier call
        // left in it, so a second write does not add to the first.
        if (courtesy)
            *courtesy = writer.courtesyNotes;
    });
}

// Returns the reader's error text, empty when the voice was read. After an error the voice keeps
// what was set before the problem, which attributes() relies on.
QString readVoice(const QByteArray &xml, TNotationVoice &voice)
{
    return xmlElementRead(xml, QStringLiteral("voice"), [&](TNotationXmlReader &reader) {
        return voice.Read(reader, nullptr);
    });
}

// The voice written to the JSON form and read back from it into back.
QString jsonRoundTrip(const TNotationVoice &voice, bool beamsManual, bool tupletsManual, TNotationVoice &back)
{
    TNotationJsonWriter writer;
    writer.DocumentStart(QString(), false);
    voice.Write(writer, beamsManual, tupletsManual);
    // The document has to be ended before its root object is handed to the reader.
    writer.DocumentEnd();
    TNotationJsonReader reader(writer.RootObject());
    const QString top = reader.TopElementRead(QStringLiteral("voice"));
    // The voice is read only when its top element was found; otherwise the error of that first
    // step is returned.
    return top.isEmpty() ? back.Read(reader, nullptr) : top;
}

// Rhythm and offsets, then per event its pitches and editability: what a written voice
// has to bring back.
QString voiceContent(const TNotationVoice &voice)
{
    QStringList events;
    for (int i = 0; i < voice.Count(); ++i) {
        const TNotationEvent *event = voice.Event(i);
        QStringList notes;
        // A note is written as name/octave and the notes of a chord are joined by commas, so C, E
        // and G in octave 5 give 2/5,12/5,22/5. A g after the event's notes means it is not
        // editable.
        for (int n = 0; n < event->NoteCount(); ++n)
            notes << QStringLiteral("%1/%2").arg(event->NoteAt(n)->noteName).arg(event->NoteAt(n)->octave);
        events << notes.join(QLatin1Char(',')) + (event->editable ? QString() : QStringLiteral("g"));
    }
    return voiceToText(voice) + QStringLiteral(" | ") + events.join(QLatin1Char(' '));
}

QString midiplayOf(const QByteArray &xml)
{
    // Takes the raw text between the quotes without undoing XML escapes. The result is empty both
    // for a missing attribute and for an empty one, so it only serves to tell whether a play
    // string was written.
    const QRegularExpressionMatch match = QRegularExpression(QStringLiteral("midiplay=\"([^\"]*)\"")).match(
        QString::fromUtf8(xml));
    return match.hasMatch() ? match.captured(1) : QString();
}

} // namespace

class tst_NotationVoiceDocument : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void attributes_data();
    void attributes();
    void attributesWritten();
    void playStringOctaves_data();
    void playStringOctaves();
    void playStringFits_data();
    void playStringFits();
    void writtenForms_data();
    void writtenForms();
    void childrenUpdatePlayStringEvents();
    void chordFromPlayString();
    void fullBeamsLinked();
    void courtesyNotesIndexed();
};

void tst_NotationVoiceDocument::initTestCase()
{
    TSkinning::buildColorTable(2);
}

void tst_NotationVoiceDocument::attributes_data()
{
    QTest::addColumn<QByteArray>("xml");
    QTest::addColumn<QString>("error");
    // Event colour, stem direction, percussive, last event not editable.
    QTest::addColumn<QString>("state");

    QTest::newRow("defaults") << QByteArray("<voice/>") << QString() << "#000000 0 0 0";
    // In the state text Down is 1 and Up, used further down, is 2; 0 is a voice without a
    // direction of its own.
    QTest::newRow("every attribute")
        << QByteArray("<voice event-color=\"#00ff00\" stem-dir=\"Down\" percussive=\"yes\" "
                      "last-event-not-editable=\"yes\"/>")
        << QString() << "#00ff00 1 1 1";
    // The comparison is exact: Yes and 1 both read as false, and neither is reported as an error.
    QTest::newRow("only yes is true") << QByteArray("<voice percussive=\"Yes\" last-event-not-editable=\"1\"/>")
                                      << QString() << "#000000 0 0 0";
    // A colour that cannot be read is an error and leaves the event colour at its black default.
    QTest::newRow("event-color") << QByteArray("<voice event-color=\"greenish\"/>")
                                 << "Unrecognised voice event-color greenish" << "#000000 0 0 0";
    // Directions are case sensitive too, but unlike the yes attributes a wrong one is an error.
    QTest::newRow("stem-dir") << QByteArray("<voice stem-dir=\"down\"/>") << "Unrecognised voice stem-dir down"
                              << "#000000 0 0 0";
    QTest::newRow("unknown attribute") << QByteArray("<voice beams=\"1\"/>")
                                       << "Unrecognised voice attribute name=beams value=1" << "#000000 0 0 0";
    // The first problem ends the walk: later attributes keep their defaults.
    QTest::newRow("stops at first problem") << QByteArray("<voice stem-dir=\"Up\" x=\"1\" percussive=\"yes\"/>")
                                            << "Unrecognised voice attribute name=x value=1" << "#000000 2 0 0";
    QTest::newRow("unexpected child") << QByteArray("<voice><note/></voice>") << "Unexpected voice element name note"
                                      << "#000000 0 0 0";
}

void tst_NotationVoiceDocument::attributes()
{
    QFETCH(QByteArray, xml);
    QFETCH(QString, error);
    QFETCH(QString, state);

    TNotationVoice voice;
    // The state is checked after failed reads as well, since it shows how far the walk over the
    // attributes came.
    QCOMPARE(readVoice(xml, voice), error);
    QCOMPARE(QStringLiteral("%1 %2 %3 %4")
                 .arg(voice.eventColor.name())
                 .arg(voice.stemDirection)
                 .arg(int(voice.percussive))
                 .arg(int(voice.lastEventNotEditable)),
             state);
}

void tst_NotationVoiceDocument::playStringOctaves_data()
{
    QTest::addColumn<QByteArray>("xml");
    QTest::addColumn<QString>("error");

    QTest::newRow("lowest MIDI note") << QByteArray("<voice midiplay=\"N1\"/>") << QString();
    // The octave is the note number divided by twelve: 127 / 12 gives 10, the highest octave
    // accepted in this table.
    QTest::newRow("highest MIDI note") << QByteArray("<voice midiplay=\"N127\"/>") << QString();
    QTest::newRow("octave ten") << QByteArray("<voice midiplay=\"O10C\"/>") << QString();
    // 132 / 12 is 11, one octave too high. The valid C before it does not help, as one bad note
    // refuses the whole string.
    QTest::newRow("past the MIDI notes") << QByteArray("<voice midiplay=\"L4CN132\"/>")
                                         << "Unexpected voice midiplay octave 11";
    // Laid out, this note's ledger lines alone took gigabytes.
    QTest::newRow("huge note number") << QByteArray("<voice midiplay=\"N444444444\"/>")
                                      << "Unexpected voice midiplay octave 37037037";
    // T gives the base, the count and the count it replaces: here three eighths in the time of
    // two.
    QTest::newRow("triplet") << QByteArray("<voice midiplay=\"T8:3:2CCC\"/>") << QString();
    QTest::newRow("widest tuplet") << QByteArray("<voice midiplay=\"T32:16:16CCC\"/>") << QString();
    // Its group's end, 53333333 eighths on, passed what an int holds.
    QTest::newRow("huge tuplet count") << QByteArray("<voice midiplay=\"T8:3:53333333CCC\"/>")
                                       << "Unexpected voice midiplay tuplet 8:3:53333333";
    // The count 3:2 is ordinary, so it is the base of 64 that is refused. A base of 32 passes
    // above.
    QTest::newRow("tuplet base past the bounds") << QByteArray("<voice midiplay=\"T64:3:2CCC\"/>")
                                                 << "Unexpected voice midiplay tuplet 64:3:2";
    // A triplet length after a note of a group of a huge base: the parser compared twice the
    // base with the length, past what an int holds.
    QTest::newRow("triplet length in a group of a huge base")
        << QByteArray("<voice midiplay=\"T99999999999:3:2CL6C\"/>") << "Unexpected voice midiplay tuplet 2147483647:3:2";
}

void tst_NotationVoiceDocument::playStringOctaves()
{
    QFETCH(QByteArray, xml);
    QFETCH(QString, error);

    TNotationVoice voice;
    QCOMPARE(readVoice(xml, voice), error);
}

void tst_NotationVoiceDocument::attributesWritten()
{
    // An empty voice has no play string to write, and no events.
    TNotationVoice voice;
    // Attributes at their defaults are left out, which leaves a bare element.
    QCOMPARE(writeVoice(voice, false, false), QByteArray("<voice/>"));
    voice.eventColor = Qt::red;
    voice.lastEventNotEditable = true;
    voice.percussive = true;
    voice.stemDirection = TNotationStemDirectionNS::StemUp;
    // Both manual flags are set, yet without events they add nothing. The text is compared byte
    // for byte, so the order of the attributes is fixed as well.
    const QByteArray xml = writeVoice(voice, true, true);
    QCOMPARE(xml, QByteArray("<voice event-color=\"#ff0000\" last-event-not-editable=\"yes\" percussive=\"yes\" "
                             "stem-dir=\"Up\"/>"));
    TNotationVoice back;
    QCOMPARE(readVoice(xml, back), QString());
    QCOMPARE(back.eventColor, QColor(Qt::red));
    QVERIFY(back.lastEventNotEditable);
    QVERIFY(back.percussive);
    QCOMPARE(back.stemDirection, int(TNotationStemDirectionNS::StemUp));
}

void tst_NotationVoiceDocument::playStringFits_data()
{
    QTest::addColumn<QString>("text");
    // An event left without notes, one whose note loses its pitch, and one placed by
    // bar-offset-min (-1 for none).
    QTest::addColumn<int>("emptied");
    QTest::addColumn<int>("unpitched");
    QTest::addColumn<int>("placed");
    // Only read when placed names an event.
    QTest::addColumn<int>("placedAt");
    QTest::addColumn<bool>("fits");

    QTest::newRow("empty voice") << QString() << -1 << -1 << -1 << 0 << true;
    QTest::newRow("notes and rests") << "4=C 8=D 8=E 2r" << -1 << -1 << -1 << 0 << true;
    // Three eighths in the time of two: 3 x 1200 ticks fill the base times left.
    QTest::newRow("complete triplet") << "8/3:2S 8/3:2M 8/3:2E 4" << -1 << -1 << -1 << 0 << true;
    // The end of the first group closes it, so the second start is allowed right after it.
    QTest::newRow("two triplets") << "8/3:2S 8/3:2M 8/3:2E 8/3:2S 8/3:2M 8/3:2E" << -1 << -1 << -1 << 0 << true;
    // A lone member fills 1200 of the 3600 ticks its group needs, so the group stays unfinished.
    QTest::newRow("only") << "8/3:2O 4" << -1 << -1 << -1 << 0 << false;
    // Two members fill 2400 of 3600 ticks, and a plain quarter may not come before the last 1200.
    QTest::newRow("unfinished before a plain event") << "8/3:2S 8/3:2M 4" << -1 << -1 << -1 << 0 << false;
    QTest::newRow("unfinished at the end") << "4 8/3:2S 8/3:2M" << -1 << -1 << -1 << 0 << false;
    // The second start comes while the first group still lacks 2400 ticks.
    QTest::newRow("start inside a group") << "8/3:2S 8/3:2S 8/3:2M 8/3:2E" << -1 << -1 << -1 << 0 << false;
    // A middle needs a group opened by a start, and here the quarter before it opened none.
    QTest::newRow("middle outside a group") << "4 8/3:2M" << -1 << -1 << -1 << 0 << false;
    // A dotted member is 1800 ticks: with the next 1200 only 600 are left for the last.
    QTest::newRow("member beyond the group") << "8./3:2S 8/3:2M 8/3:2E" << -1 << -1 << -1 << 0 << false;
    QTest::newRow("event without notes") << "4=C 4=D" << 1 << -1 << -1 << 0 << false;
    // A play string has no place for a note without a pitch.
    QTest::newRow("note without pitch") << "4=C 4=D" << -1 << 1 << -1 << 0 << false;
    // The second quarter would follow at 2400. Placed at 4800 it leaves a gap, for which the play
    // string has no place.
    QTest::newRow("gap before a placed event") << "4=C 4=D" << -1 << -1 << 1 << 4800 << false;
    // A placement equal to the natural offset opens no gap, so having one set does not by itself
    // rule out the play string.
    QTest::newRow("placed without a gap") << "4=C 4=D" << -1 << -1 << 1 << 2400 << true;
}

void tst_NotationVoiceDocument::playStringFits()
{
    QFETCH(QString, text);
    QFETCH(int, emptied);
    QFETCH(int, unpitched);
    QFETCH(int, placed);
    QFETCH(int, placedAt);
    QFETCH(bool, fits);

    TNotationVoice voice;
    voiceFromText(voice, text);
    // The changes are made on the finished voice, and each is skipped when its index is -1.
    if (emptied >= 0)
        voice.Event(emptied)->notes.Clear();
    if (unpitched >= 0)
        voice.Event(unpitched)->NoteAt(0)->noteName = TNoteNameNS::nnNone;
    if (placed >= 0)
        voice.Event(placed)->barOffsetMin = placedAt;
    // Runs after the placement is changed, so that the test of the gaps sees the new offset.
    voice.GapsCompute();
    QCOMPARE(voice.PlayStringFits(), fits);

    // The written form follows the test: a play string, or full events.
    const QByteArray xml = writeVoice(voice, false, false);
    // The empty voice fits but has nothing to say, so it gets neither a play string nor events.
    QCOMPARE(xml.contains("midiplay="), fits && !text.isEmpty());
    QCOMPARE(xml.contains("<event duration="), !fits);
    // Either way every event comes back.
    TNotationVoice back;
    QCOMPARE(readVoice(xml, back), QString());
    // Only the number of events is compared here. The emptied event and the note without a pitch
    // must not vanish on the way.
    QCOMPARE(back.Count(), voice.Count());
}

void tst_NotationVoiceDocument::writtenForms_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("beamsManual");
    QTest::addColumn<bool>("tupletsManual");
    // What the XML should hold: a play string or not, how many event elements, and whether these
    // carry their own rhythm.
    QTest::addColumn<bool>("midiplay");
    QTest::addColumn<int>("eventChildren");
    QTest::addColumn<bool>("fullEvents");

    const QString plain = QStringLiteral("4=C 8=D 8=E 2r");
    const QString triplet = QStringLiteral("8/3:2S 8/3:2M 8/3:2E 4=G 2r");
    // With beams and tuplets both left to the program, the play string alone is enough.
    QTest::newRow("automatic beams and tuplets") << plain << false << false << true << 0 << false;
    // Manual beams are not part of the play string, so each of the four events gets a reduced
    // child beside it.
    QTest::newRow("manual beams") << plain << true << false << true << 4 << false;
    QTest::newRow("manual tuplets") << plain << false << true << true << 4 << false;
    QTest::newRow("triplet automatic") << triplet << false << false << true << 0 << false;
    QTest::newRow("triplet manual tuplets") << triplet << false << true << true << 5 << false;
    // One event that is not editable brings children for all three. Children are matched to the
    // events by position, so the others cannot be left out.
    QTest::newRow("given event") << "4=C 4g=D 2r" << false << false << true << 3 << false;
    // The lone tuplet member does not fit a play string, so all three events are written in full.
    QTest::newRow("only tuplet") << "8/3:2O 4=C 4=D" << false << false << false << 3 << true;
    // Full events are written whatever the manual flags say, so the result equals that of the row
    // above.
    QTest::newRow("only tuplet manual") << "8/3:2O 4=C 4=D" << true << true << false << 3 << true;
}

void tst_NotationVoiceDocument::writtenForms()
{
    QFETCH(QString, text);
    QFETCH(bool, beamsManual);
    QFETCH(bool, tupletsManual);
    QFETCH(bool, midiplay);
    QFETCH(int, eventChildren);
    QFETCH(bool, fullEvents);

    TNotationVoice voice;
    voiceFromText(voice, text);
    const QByteArray xml = writeVoice(voice, beamsManual, tupletsManual);
    QCOMPARE(!midiplayOf(xml).isEmpty(), midiplay);
    // The opening bracket keeps the event-color attribute and closing tags out of the count.
    QCOMPARE(int(xml.count("<event")), eventChildren);
    // Reduced events carry no rhythm: the play string does.
    QCOMPARE(xml.contains("duration="), fullEvents);
    // The position is written in two cases: full events that have no other place for it, and
    // reduced events whose tuplets are set by hand.
    QCOMPARE(xml.contains("tuplet-position="), text.contains(QLatin1Char('/')) && (fullEvents || tupletsManual));

    TNotationVoice back;
    QCOMPARE(readVoice(xml, back), QString());
    QCOMPARE(voiceContent(back), voiceContent(voice));
    TNotationVoice backJson;
    QCOMPARE(jsonRoundTrip(voice, beamsManual, tupletsManual, backJson), QString());
    // The JSON form goes through the same Write and Read methods, so it has to give the same
    // content as the XML.
    QCOMPARE(voiceContent(backJson), voiceContent(voice));
}

void tst_NotationVoiceDocument::childrenUpdatePlayStringEvents()
{
    TNotationVoice source;
    voiceFromText(source, QStringLiteral("4=C 4=D"));
    // The play string comes from a real voice, and it is escaped below because it goes into an
    // attribute.
    const QString midiplay = source.PlayStringGet();
    QVERIFY(!midiplay.isEmpty());

    // Two children update the two events of the string; the third is a new event.
    const QByteArray xml = QStringLiteral("<voice midiplay=\"%1\"><event editable=\"no\"/><event/>"
                                          "<event duration=\"2\" rest=\"yes\"/></voice>")
                               .arg(midiplay.toHtmlEscaped())
                               .toUtf8();
    TNotationVoice voice;
    QCOMPARE(readVoice(xml, voice), QString());
    // The two quarters of the string end at 4800, and the third child, which brings its own
    // duration, is placed there.
    QCOMPARE(voiceToText(voice), QStringLiteral("4@0 4@2400 2r@4800"));
    QVERIFY(!voice.Event(0)->editable);
    QVERIFY(voice.Event(1)->editable);
    // The empty second child changes nothing: the note is still the D, number 7, from the string.
    QCOMPARE(voice.Event(1)->NoteAt(0)->noteName, 7);
}

void tst_NotationVoiceDocument::chordFromPlayString()
{
    TNotationVoice source;
    // The events are handed over with Append, and the test does not delete them itself.
    auto *chord = new TNotationEvent;
    chord->duration = 2;
    chord->notes.NoteAdd(C, 5, false, false);
    chord->notes.NoteAdd(E, 5, false, false);
    chord->notes.NoteAdd(G, 5, false, false);
    source.Append(chord);
    auto *last = new TNotationEvent;
    last->duration = 2;
    last->notes.NoteAdd(G, 4, false, false);
    source.Append(last);
    // Run once both events are in place: the second half note follows at 4800 without a gap, so
    // the voice fits a play string.
    source.GapsCompute();

    const QByteArray xml = writeVoice(source, false, false);
    QVERIFY(!midiplayOf(xml).isEmpty());
    // The chord goes into the play string like a single note and needs no event children.
    QVERIFY(!xml.contains("<event"));
    TNotationVoice voice;
    QCOMPARE(readVoice(xml, voice), QString());
    QCOMPARE(voice.Count(), 2);
    QCOMPARE(voiceContent(voice), voiceContent(source));
    // Three notes in one event, not three events in a row.
    QCOMPARE(voice.Event(0)->NoteCount(), 3);
}

void tst_NotationVoiceDocument::fullBeamsLinked()
{
    // A full right-hand beam reaches the event read after it; a broken one reaches none.
    TNotationVoice voice;
    // The beam numbers in the attributes count from 1 and the levels in the beams array from 0.
    // The array's first index is the side, with 1 for right.
    QCOMPARE(readVoice("<voice><event duration=\"8\" beam-1-right-style=\"Full\" beam-2-right-style=\"Broken\"/>"
                       "<event duration=\"8\" beam-1-left-style=\"Full\" beam-1-right-style=\"Full\"/>"
                       "<event duration=\"8\" beam-1-left-style=\"Full\"/></voice>",
                       voice),
             QString());
    QCOMPARE(voice.Count(), 3);
    QCOMPARE(voice.Event(0)->beams[1][0].partner, voice.Event(1));
    QCOMPARE(voice.Event(0)->beams[1][1].style, int(BeamBroken));
    QCOMPARE(voice.Event(0)->beams[1][1].partner, nullptr);
    QCOMPARE(voice.Event(1)->beams[1][0].partner, voice.Event(2));
    // The last event has no beam to the right, so there is nothing to link.
    QCOMPARE(voice.Event(2)->beams[1][0].partner, nullptr);
}

void tst_NotationVoiceDocument::courtesyNotesIndexed()
{
    // Full events write the pitches, so the shown courtesy accidental is listed at the
    // writer's part, measure and voice, with the event and note the voice writes.
    TNotationVoice voice;
    // The lone tuplet member is there to rule out the play string and force full events.
    voiceFromText(voice, QStringLiteral("8/3:2O 4=C 4=D"));
    // The E joins the D already in the event, so it is note 1 there. The last argument shows its
    // courtesy accidental.
    voice.Event(2)->notes.NoteAdd(E, 5, false, true);
    QList<TNotationNoteIndexes> courtesy;
    writeVoice(voice, false, false, &courtesy);
    // Part 1, measure 2 and voice 3 come from writeVoice; event 2 and note 1 are counted from 0.
    QCOMPARE(courtesy, (QList<TNotationNoteIndexes>{{1, 2, 3, 2, 1}}));

    // In a play string the flag travels with the note, and nothing is listed.
    voiceFromText(voice, QStringLiteral("4=C 4=D"));
    voice.Event(1)->NoteAt(0)->courtesy = true;
    // The same list is passed again, so it has to be emptied by this write.
    const QByteArray xml = writeVoice(voice, false, false, &courtesy);
    QVERIFY(courtesy.isEmpty());
    TNotationVoice back;
    QCOMPARE(readVoice(xml, back), QString());
    QVERIFY(back.Event(1)->NoteAt(0)->courtesy);
}

QTEST_GUILESS_MAIN(tst_NotationVoiceDocument)
#include "tst_notation_voice_document.moc"
