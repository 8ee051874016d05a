/*
 * Tests TNotationEvent, the chord or rest of a score: its tick lengths, XML form, cloning, play
 * list conversion, ties, and the comparison of an answer event with a question event. Three
 * helpers carry the repeated work: one parses an event from XML and returns the error text, one
 * writes an event to XML, and one builds a chord at octave 5. Table-driven tests take their rows
 * from the function of the same name with _data added, while the others build events by hand.
 * Tests share no event; what they have in common is the colour table built once before the first
 * of them runs.
 */
#include "../notation_xml_text.h"

#include "notation/io/notation_xml_reader.h"
#include "notation/io/notation_xml_writer.h"
#include "notation/model/notation_compare_context.h"
#include "notation/model/notation_score.h"
#include "notation/symbols/notation_event.h"
#include "notation/symbols/notation_event_colors.h"
#include "sound/midi/midi_play_list.h"
#include "widget/skin/skinning.h"

#include <QtTest/QtTest>

#include <memory>

using namespace TNotationBeamStyleNS;
using namespace TNotationBeamColorNS;

namespace {

// Note name codes as the event stores them. The XML names E and G read back as 12 and 22, and
// adding 1 gives the sharp, so C + 1 = 3 sorts between C and E. The expected XML and the sorting
// test both depend on these values.
constexpr int C = 2;
constexpr int E = 12;
constexpr int G = 22;

// Returns the reader's error text, which is empty on success, so callers compare with QString().
// The score may stay null unless the XML needs one; the tests that read the highlighted attribute
// pass a score because its mouse mode decides what happens.
QString readEvent(const QByteArray &xml, TNotationEvent &event, TNotationScore *score = nullptr)
{
    return xmlElementRead(xml, QStringLiteral("event"), [&](TNotationXmlReader &reader) {
        return event.Read(reader, score);
    });
}

// The three flags go straight to Write. In the tests below, beamsManual lets beam and tail
// attributes out, tupletsManual lets the tuplet position out by itself, and full adds the rhythm
// attributes and the note names.
QByteArray writeEvent(const TNotationEvent &event, bool beamsManual, bool tupletsManual, bool full)
{
    return xmlElementWritten("<event", [&](TNotationXmlWriter &writer) {
        event.Write(writer, beamsManual, tupletsManual, full);
    });
}

// Builds an event of the given length code with its notes at octave 5, none of them tied. An empty
// list gives an event without notes that is not yet a rest, so a caller that wants a rest sets
// that flag itself.
std::unique_ptr<TNotationEvent> chord(int code, const QList<int> &names)
{
    auto event = std::make_unique<TNotationEvent>();
    event->duration = code;
    for (int name : names)
        event->notes.NoteAdd(name, 5, false, false);
    return event;
}

} // namespace

// QtTest finds the tests through the meta-object, so a new test must be declared here as a private
// slot or it will not run. A slot ending in _data is not run as a test; it fills the table for the
// slot whose name it extends.
class tst_NotationEvent : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void lengths_data();
    void lengths();
    void newEventStartsCleared();
    void tupletSetAndClear();
    void notesSortedByPitch();
    void read_data();
    void read();
    void promptDuration();
    void readNotes();
    void highlightedByMouseMode();
    void write_data();
    void write();
    void writtenRoundTrip();
    void cloneLeavesNormalColour();
    void playChord();
    void playLoadChord();
    void playGapBefore();
    void tiesLink();
    void eventCompare_data();
    void eventCompare();
    void notesCompareCounts_data();
    void notesCompareCounts();
    void beamCompare_data();
    void beamCompare();
    void highlightCompare();
};

// QtTest calls this once before the first test function, so the colours that later tests compare
// come from one and the same table.
void tst_NotationEvent::initTestCase()
{
    TSkinning::buildColorTable(2);
}

// The length code is the note fraction, 4 for a quarter, except that 5 stands for a breve. Lengths
// are in ticks with 2400 to a quarter. left and right are the tuplet ratio, and 0 and 0 mean no
// tuplet.
void tst_NotationEvent::lengths_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("dots");
    QTest::addColumn<int>("left");
    QTest::addColumn<int>("right");
    QTest::addColumn<int>("plain");
    QTest::addColumn<int>("scaled");
    QTest::addColumn<int>("groupLength");

    // Three in the time of two: 1200 * 2 / 3 = 800 ticks each. The group length counts the
    // unscaled notes, 3 * 1200 = 3600.
    QTest::newRow("triplet eighth") << 8 << 0 << 3 << 2 << 1200 << 800 << 3600;
    QTest::newRow("dotted quarter") << 4 << 1 << 0 << 0 << 3600 << 3600 << 0;
    // Each dot adds half of the part before it: 4800 + 2400 + 1200 = 8400.
    QTest::newRow("double-dotted half") << 2 << 2 << 0 << 0 << 8400 << 8400 << 0;
    QTest::newRow("breve") << 5 << 0 << 0 << 0 << 19200 << 19200 << 0;
    // Five in the time of four: 600 * 4 / 5 = 480 ticks each, and 5 * 600 = 3000 for the group
    // before scaling.
    QTest::newRow("quintuplet sixteenth") << 16 << 0 << 5 << 4 << 600 << 480 << 3000;
}

void tst_NotationEvent::lengths()
{
    QFETCH(int, code);
    QFETCH(int, dots);
    QFETCH(int, left);
    QFETCH(int, right);
    QFETCH(int, plain);
    QFETCH(int, scaled);
    QFETCH(int, groupLength);

    TNotationEvent event;
    event.duration = code;
    event.dotCount = dots;
    // The rows without a tuplet pass 0 and 0 here, so this also checks that such a call leaves the
    // plain length alone.
    event.TupletSet(left, right);
    event.offset = 1200;
    QCOMPARE(event.Duration(false), plain);
    QCOMPARE(event.Duration(true), scaled);
    // The test on left keeps the plain rows from dividing by zero; they use a factor of 1.
    QCOMPARE(event.DurationReal(true), double(plain) * (left ? double(right) / left : 1.0));
    QCOMPARE(event.TupletLength(), groupLength);
    QCOMPARE(event.EndOffset(), 1200 + scaled);
    // An event covers its start but not its end, so two adjoining events never both contain the
    // tick where they meet. For the triplet eighth, 1200 is inside and 2000 is already outside.
    QVERIFY(event.Contains(1200));
    QVERIFY(!event.Contains(1200 + scaled));
    // DurationIs matches a plain length, so a tuplet note fails it even when its code and dots
    // agree.
    QCOMPARE(event.DurationIs(code, dots), left == 0);
}

// A new event starts as clearing its beams leaves it: no beam on either side, and the
// tail its length calls for.
void tst_NotationEvent::newEventStartsCleared()
{
    TNotationEvent event;
    // Taken before any beam is cleared, so that the check below compares the constructor's state
    // with what BeamsClear works out from the length.
    const bool tailAtStart = event.tailDraw;
    QVERIFY(!event.BeamAny(0));
    QVERIFY(!event.BeamAny(1));
    event.BeamsClear(0);
    event.BeamsClear(1);
    QCOMPARE(event.tailDraw, tailAtStart);
    // The length matters: a new eighth draws its tail once its beams are cleared.
    event.duration = 8;
    // Both sides are already without beams here, so clearing one of them is enough to make the
    // event work out its tail again for the new length.
    event.BeamsClear(0);
    QVERIFY(event.tailDraw);
}

void tst_NotationEvent::tupletSetAndClear()
{
    TNotationEvent event;
    event.duration = 8;
    // No base is passed in: the event takes it from its own length, so the duration has to be set
    // before this call. A group starts out with the position TupletOnly until something places the
    // event within a longer one.
    event.TupletSet(3, 2);
    QVERIFY(event.IsTuplet());
    QCOMPARE(event.tupletBase, 8);
    QCOMPARE(event.tupletPosition, int(TNotationTupletPositionNS::TupletOnly));
    QVERIFY(event.TupletIs(8, 3, 2));
    // The order of the ratio counts: three in the time of two is not two in the time of three.
    QVERIFY(!event.TupletIs(8, 2, 3));
    // A zero on either side of the ratio is no tuplet. Here the left value of 3 does not keep the
    // group alive, and base and position go back to their unset values.
    event.TupletSet(3, 0);
    QVERIFY(!event.IsTuplet());
    QCOMPARE(event.tupletBase, -1);
    QCOMPARE(event.tupletPosition, int(TNotationTupletPositionNS::TupletNone));
    // Unset bases compare equal whatever their value below 1.
    QVERIFY(event.TupletIs(0, 0, 0));
}

void tst_NotationEvent::notesSortedByPitch()
{
    // G5, C#5, C5, E4 sort to E4, C5, C#5, G5.
    TNotationEvent event;
    event.notes.NoteAdd(G, 5, false, false);
    event.notes.NoteAdd(C + 1, 5, false, false);
    event.notes.NoteAdd(C, 5, false, false);
    event.notes.NoteAdd(E, 4, false, false);
    // The event's own NoteAdd passes over a pitch it already holds, which is why the count below
    // is 4 after five additions.
    event.NoteAdd(C, 5); // already there
    QCOMPARE(event.NoteCount(), 4);
    event.NotesSort();
    const QList<int> expected = {E, C, C + 1, G};
    for (int i = 0; i < 4; ++i)
        QCOMPARE(event.NoteAt(i)->noteName, expected.at(i));
    // The octave outranks the name: E has a higher code than C but comes first because it lies an
    // octave lower.
    QCOMPARE(event.NoteAt(0)->octave, 4);
}

// Each row reads one small event. An empty error means the read succeeded, and field names the
// member to look at afterwards. Where the read fails, value is the default that the member must
// still hold.
void tst_NotationEvent::read_data()
{
    QTest::addColumn<QByteArray>("xml");
    QTest::addColumn<QString>("error");
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("value");

    QTest::newRow("duration") << QByteArray("<event duration=\"16\"/>") << QString() << "duration" << 16;
    // Rows that look at duration after a failure expect 1, the length of a new event, which shows
    // that the refused text did not reach the field.
    QTest::newRow("negative duration") << QByteArray("<event duration=\"-1\"/>")
                                       << "Unexpected event duration -1" << "duration" << 1;
    QTest::newRow("dot-count 4") << QByteArray("<event dot-count=\"4\"/>") << "Unexpected event dot-count 4"
                                 << "dotCount" << 0;
    // A tuplet needs at least two notes on its left side, so 1 is refused, as is 17 below. The
    // field stays at 0 both times.
    QTest::newRow("tuplet-left 1") << QByteArray("<event tuplet-left=\"1\"/>") << "Unexpected event tuplet-left 1"
                                   << "tupletLeft" << 0;
    QTest::newRow("tuplet-left 17") << QByteArray("<event tuplet-left=\"17\"/>")
                                    << "Unexpected event tuplet-left 17" << "tupletLeft" << 0;
    QTest::newRow("tuplet-right") << QByteArray("<event tuplet-right=\"2\"/>") << QString() << "tupletRight" << 2;
    QTest::newRow("tuplet-base 33") << QByteArray("<event tuplet-base=\"33\"/>")
                                    << "Unexpected event tuplet-base 33" << "tupletBase" << -1;
    // Names are matched with their case: Middle gives 3, while middle in the next row is an error.
    QTest::newRow("tuplet-position") << QByteArray("<event tuplet-position=\"Middle\"/>") << QString()
                                     << "tupletPosition" << 3;
    QTest::newRow("tuplet-position unknown") << QByteArray("<event tuplet-position=\"middle\"/>")
                                             << "Unrecognised event tuplet-position middle" << "tupletPosition" << 0;
    QTest::newRow("background") << QByteArray("<event background-color=\"zz\"/>")
                                << "Unrecognised event background-color zz" << "duration" << 1;
    QTest::newRow("normal colour") << QByteArray("<event normal-color=\"zz\"/>")
                                   << "Unrecognised event normal-color zz" << "duration" << 1;
    QTest::newRow("highlighted colour") << QByteArray("<event highlighted-color=\"zz\"/>")
                                        << "Unrecognised event highlighted-color zz" << "duration" << 1;
    QTest::newRow("bar-offset-min") << QByteArray("<event bar-offset-min=\"2400\"/>") << QString() << "barOffsetMin"
                                    << 2400;
    QTest::newRow("bar-offset-min text") << QByteArray("<event bar-offset-min=\"x\"/>")
                                         << "Unexpected event bar-offset-min x" << "barOffsetMin" << 0;
    // Numbers out of a sane range are held to it.
    QTest::newRow("bar-offset-min negative") << QByteArray("<event bar-offset-min=\"-50\"/>") << QString()
                                             << "barOffsetMin" << 0;
    // The upper limit is 16 whole notes of 9600 ticks, 153600 in all. A number beyond it is cut to
    // the limit without an error, unlike text that is not a number.
    QTest::newRow("bar-offset-min huge") << QByteArray("<event bar-offset-min=\"2000000000\"/>") << QString()
                                         << "barOffsetMin" << 16 * 9600;
    QTest::newRow("min-width-left negative") << QByteArray("<event min-width-left=\"-3\"/>") << QString()
                                             << "minWidthLeft" << 0;
    QTest::newRow("min-width-right huge") << QByteArray("<event min-width-right=\"99999\"/>") << QString()
                                          << "minWidthRight" << 2000;
    QTest::newRow("min-width-right text") << QByteArray("<event min-width-right=\"wide\"/>")
                                          << "Unexpected event min-width-right wide" << "minWidthRight" << 0;
    // Empty text is not a number either. The message ends in a space because the quoted value has
    // no characters.
    QTest::newRow("min-width-left text") << QByteArray("<event min-width-left=\"\"/>")
                                         << "Unexpected event min-width-left " << "minWidthLeft" << 0;
    QTest::newRow("offset-x-special far left") << QByteArray("<event offset-x-special=\"-70000\"/>") << QString()
                                               << "offsetXSpecial" << -2000;
    // Positions may be given with a fraction and are rounded to a whole number, so 12.5 becomes
    // 13.
    QTest::newRow("offset-x-special") << QByteArray("<event offset-x-special=\"12.5\"/>") << QString()
                                      << "offsetXSpecial" << 13;
    QTest::newRow("offset-x-special text") << QByteArray("<event offset-x-special=\"a\"/>")
                                           << "Unexpected event offset-x-special a" << "offsetXSpecial" << 0;
    // The XML counts beam levels from 1 and the array from 0, so beam-2-right ends up in
    // beams[1][1]: first the side, with 0 for left and 1 for right, then the level.
    QTest::newRow("beam style") << QByteArray("<event beam-2-right-style=\"Broken\"/>") << QString()
                                << "beam-2-right-style" << 1;
    QTest::newRow("beam colour") << QByteArray("<event beam-3-left-color=\"Deleting\"/>") << QString()
                                 << "beam-3-left-color" << 2;
    QTest::newRow("beam style unknown") << QByteArray("<event beam-1-left-style=\"Above\"/>")
                                        << "Unrecognised event beam-1-left-style Above" << "beam-1-left-style" << 0;
    QTest::newRow("beam colour unknown") << QByteArray("<event beam-1-right-color=\"Red\"/>")
                                         << "Unrecognised event beam-1-right-color Red" << "duration" << 1;
    // Beams have three levels. A fourth is not taken for a beam attribute at all, so it gives the
    // general message with name and value instead of the one for a bad style.
    QTest::newRow("beam level 4") << QByteArray("<event beam-4-left-style=\"Full\"/>")
                                  << "Unrecognised event attribute name=beam-4-left-style value=Full" << "duration"
                                  << 1;
    QTest::newRow("unknown attribute") << QByteArray("<event accent=\"yes\"/>")
                                       << "Unrecognised event attribute name=accent value=yes" << "duration" << 1;
    // The walk stops at the first problem: the dots after it keep their default.
    QTest::newRow("stops at first problem") << QByteArray("<event duration=\"40\" dot-count=\"1\"/>")
                                            << "Unexpected event duration 40" << "dotCount" << 0;
    QTest::newRow("child element") << QByteArray("<event><beam/></event>") << "Unexpected event element name beam"
                                   << "duration" << 1;
}

void tst_NotationEvent::read()
{
    QFETCH(QByteArray, xml);
    QFETCH(QString, error);
    QFETCH(QString, field);
    QFETCH(int, value);

    TNotationEvent event;
    QCOMPARE(readEvent(xml, event), error);
    // Maps each field name used in the table to the value just read. A row that looks at another
    // member needs an entry here as well.
    const QHash<QString, int> fields = {
        {QStringLiteral("duration"), event.duration},
        {QStringLiteral("dotCount"), event.dotCount},
        {QStringLiteral("tupletLeft"), event.tupletLeft},
        {QStringLiteral("tupletRight"), event.tupletRight},
        {QStringLiteral("tupletBase"), event.tupletBase},
        {QStringLiteral("tupletPosition"), event.tupletPosition},
        {QStringLiteral("barOffsetMin"), event.barOffsetMin},
        {QStringLiteral("minWidthLeft"), event.minWidthLeft},
        {QStringLiteral("minWidthRight"), event.minWidthRight},
        {QStringLiteral("offsetXSpecial"), event.offsetXSpecial},
        {QStringLiteral("beam-2-right-style"), event.beams[1][1].style},
        {QStringLiteral("beam-3-left-color"), event.beams[0][2].color},
        {QStringLiteral("beam-1-left-style"), event.beams[0][0].style},
    };
    // QHash::value gives 0 for a missing key, and many rows expect 0, so without this check a
    // misspelt field name would pass unnoticed.
    QVERIFY(fields.contains(field));
    QCOMPARE(fields.value(field), value);
}

void tst_NotationEvent::promptDuration()
{
    TNotationEvent prompt;
    // The override colour is what marks the event as a prompt, and it has to be set before
    // reading. A length of -1 is an error for an ordinary event but valid for a prompt, and the
    // error for other negative lengths names a prompt instead of an event.
    prompt.colorOverride = notationPromptColor();
    QVERIFY(prompt.colorOverride.isValid());
    QCOMPARE(readEvent("<event duration=\"-1\"/>", prompt), QString());
    QCOMPARE(prompt.duration, -1);
    QCOMPARE(readEvent("<event duration=\"-10\"/>", prompt), QStringLiteral("Unexpected prompt duration -10"));
}

void tst_NotationEvent::readNotes()
{
    TNotationEvent event;
    QCOMPARE(readEvent("<event duration=\"4\"><note note-name=\"E\"/><note note-name=\"G\" tied=\"yes\"/></event>",
                       event),
             QString());
    QCOMPARE(event.NoteCount(), 2);
    QCOMPARE(event.NoteAt(0)->noteName, E);
    QCOMPARE(event.NoteAt(1)->noteName, G);
    // tied="yes" on a note arrives as tie state 1.
    QCOMPARE(event.NoteAt(1)->tieState, 1);

    TNotationEvent bad;
    // An error inside a note comes back unchanged as the result of reading the whole event.
    QCOMPARE(readEvent("<event><note octave=\"12\"/></event>", bad), QStringLiteral("Unexpected octave 12"));
}

void tst_NotationEvent::highlightedByMouseMode()
{
    TNotationScore score;
    // In this mode a highlighted event takes the selection colour as it is read and does not enter
    // the score's list of highlighted symbols.
    score.documentMouseMode = TNotationMouseModeNS::SelectSticky;
    TNotationEvent sticky;
    QCOMPARE(readEvent("<event highlighted=\"yes\"/>", sticky, &score), QString());
    QVERIFY(sticky.highlighted);
    QCOMPARE(sticky.color, notationSelectColor());
    QVERIFY(score.highlightedSymbols.IsEmpty());

    // The same score is used again. Its list is still empty from the sticky case, so the count of
    // 1 below comes from this event alone.
    score.documentMouseMode = TNotationMouseModeNS::HighlightEventFG;
    TNotationEvent toggled;
    QCOMPARE(readEvent("<event highlighted=\"yes\"/>", toggled, &score), QString());
    QVERIFY(toggled.highlighted);
    QCOMPARE(score.highlightedSymbols.Count(), 1);

    TNotationEvent untouched;
    QCOMPARE(readEvent("<event highlighted=\"no\"/>", untouched, &score), QString());
    QVERIFY(!untouched.highlighted);
}

// setup picks the case in write() that prepares the event. written is the expected answer of
// HasExtras and does not say whether the XML holds anything: a marked tail without beams writes a
// bare element yet still has extras.
void tst_NotationEvent::write_data()
{
    QTest::addColumn<int>("setup");
    QTest::addColumn<bool>("withBeams");
    QTest::addColumn<bool>("positionAlways");
    QTest::addColumn<bool>("full");
    QTest::addColumn<QByteArray>("xml");
    QTest::addColumn<bool>("written");

    // With full set, the length is written even at its default of 1; the compact form in the next
    // row leaves it out.
    QTest::newRow("default rhythm") << 0 << true << false << true << QByteArray("<event duration=\"1\"/>") << false;
    QTest::newRow("default compact") << 0 << true << false << false << QByteArray("<event/>") << false;
    // A flag drawn but not marked writes neither flag attribute.
    QTest::newRow("tail only") << 1 << true << false << false << QByteArray("<event/>") << false;
    QTest::newRow("tail marked") << 2 << true << false << false
                                 << QByteArray("<event tail-draw=\"yes\" tail-highlight=\"yes\"/>") << true;
    QTest::newRow("tail marked without beams") << 2 << false << false << false << QByteArray("<event/>") << true;
    // A beam without a style writes nothing, whatever its colour; a Normal one only
    // its style.
    QTest::newRow("beams") << 3 << true << false << false
                           << QByteArray("<event beam-1-right-style=\"Full\" beam-2-left-color=\"Highlight\" "
                                         "beam-2-left-style=\"Broken\"/>")
                           << false;
    QTest::newRow("tuplet full") << 4 << false << false << true
                                 << QByteArray("<event duration=\"8\" tuplet-base=\"8\" tuplet-left=\"3\" "
                                               "tuplet-right=\"2\" tuplet-position=\"Only\"/>")
                                 << false;
    QTest::newRow("tuplet position only") << 4 << false << true << false
                                          << QByteArray("<event tuplet-position=\"Only\"/>") << false;
    // The compact form keeps the editable flag but drops the names, so the second note, which may
    // be edited, comes out empty.
    QTest::newRow("given note") << 5 << false << false << false
                                << QByteArray("<event editable=\"no\"><note editable=\"no\"/><note/></event>") << true;
    // Octave 5 is the default and is left out, so E shows no octave while G in octave 6 does.
    QTest::newRow("full notes") << 6 << false << false << true
                                << QByteArray("<event duration=\"4\" bar-offset-min=\"2400\" min-width-right=\"8\">"
                                              "<note note-name=\"E\"/><note note-name=\"G\" octave=\"6\"/></event>")
                                << true;
}

void tst_NotationEvent::write()
{
    QFETCH(int, setup);
    QFETCH(bool, withBeams);
    QFETCH(bool, positionAlways);
    QFETCH(bool, full);
    QFETCH(QByteArray, xml);
    QFETCH(bool, written);

    TNotationEvent event;
    switch (setup) {
    case 1:
        event.tailDraw = true;
        break;
    case 2:
        event.tailDraw = true;
        event.tailHighlight = true;
        break;
    case 3:
        // The arguments are side, level from 0, style and colour. Side 1 with level 0 is therefore
        // written as beam-1-right.
        event.BeamSet(1, 0, BeamFull, BeamNormal, nullptr);
        event.BeamSet(0, 1, BeamBroken, BeamHighlight, nullptr);
        event.BeamSet(0, 2, BeamNone, BeamHighlight, nullptr);
        break;
    case 4:
        event.duration = 8;
        // Follows the duration because the tuplet base of 8 in the expected XML is taken from it.
        event.TupletSet(3, 2);
        break;
    case 5:
        event.editable = false;
        event.notes.NoteAdd(C, 5, false, false)->editable = false;
        event.notes.NoteAdd(E, 5, false, false);
        break;
    case 6:
        event.duration = 4;
        event.barOffsetMin = 2400;
        event.minWidthRight = 8;
        event.notes.NoteAdd(E, 5, false, false);
        event.notes.NoteAdd(G, 6, false, false);
        break;
    default:
        break;
    }
    // Text is compared byte for byte, so the order in which attributes are written is part of what
    // is checked.
    QCOMPARE(writeEvent(event, withBeams, positionAlways, full), xml);
    QCOMPARE(event.HasExtras(), written);
}

void tst_NotationEvent::writtenRoundTrip()
{
    TNotationEvent event;
    event.duration = 16;
    event.dotCount = 1;
    event.rest = true;
    event.TupletSet(5, 4);
    // Comes after TupletSet, which sets the position to TupletOnly and would overwrite an earlier
    // value.
    event.tupletPosition = TNotationTupletPositionNS::TupletEnd;
    event.normalColor = Qt::darkGreen;
    event.backgroundColor = Qt::yellow;
    event.editable = false;
    event.offsetXSpecial = -4;
    event.BeamSet(0, 0, BeamFull, BeamPrompt, nullptr);
    event.BeamSet(1, 2, BeamBroken, BeamNormal, nullptr);

    TNotationEvent back;
    // Written in full with beams, because the compact form would drop the length and the tuplet
    // ratio. The beams span both sides, two styles and two colours so that a mix-up of any of
    // these shows.
    QCOMPARE(readEvent(writeEvent(event, true, false, true), back), QString());
    QCOMPARE(back.duration, 16);
    QCOMPARE(back.dotCount, 1);
    QVERIFY(back.rest);
    QVERIFY(back.TupletEqual(event));
    QCOMPARE(back.tupletPosition, int(TNotationTupletPositionNS::TupletEnd));
    QCOMPARE(back.normalColor, QColor(Qt::darkGreen));
    QCOMPARE(back.backgroundColor, QColor(Qt::yellow));
    QVERIFY(!back.editable);
    QCOMPARE(back.offsetXSpecial, -4);
    QVERIFY(back.BeamsEqual(0, event.beams[0]));
    QVERIFY(back.BeamsEqual(1, event.beams[1]));
}

void tst_NotationEvent::cloneLeavesNormalColour()
{
    auto event = chord(8, {C, E});
    event->normalColor = Qt::blue;
    event->color = Qt::green;
    event->TupletSet(3, 2);
    event->tupletDisplay = 3;
    event->BeamSet(1, 0, BeamFull, BeamNormal, nullptr);
    // Clone hands over a new event that the caller owns, hence the unique_ptr. The copy has notes
    // of its own, keeps the current colour and the tuplet, but goes back to a black normal colour
    // and has no beams.
    std::unique_ptr<TNotationEvent> copy(event->Clone(false));
    QCOMPARE(copy->normalColor, QColor(Qt::black));
    QCOMPARE(copy->color, QColor(Qt::green));
    QVERIFY(copy->TupletEqual(*event));
    QCOMPARE(copy->tupletDisplay, 3);
    QCOMPARE(copy->NoteCount(), 2);
    QVERIFY(copy->notes.Item(0) != event->notes.Item(0));
    QVERIFY(!copy->BeamAny(1));
    // Passing true also resets tupletDisplay, which the copy made with false kept at 3.
    std::unique_ptr<TNotationEvent> plain(event->Clone(true));
    QCOMPARE(plain->tupletDisplay, 0);
    // A rest is cloned without notes, even though the original still holds its two.
    event->rest = true;
    std::unique_ptr<TNotationEvent> rest(event->Clone(true));
    QCOMPARE(rest->NoteCount(), 0);
}

void tst_NotationEvent::playChord()
{
    auto event = chord(4, {C, E, G});
    event->notes.Item(1)->tieState = 1;
    TMidiPlayList list;
    event->PlayNotesGet(list);
    QCOMPARE(list.size(), 3);
    // Notes sounding together are stored as a run in which all but the last have length 0. The
    // last one carries the length code, here 4, so a player moves on in time after the whole
    // chord.
    QCOMPARE(list.at(0).duration, 0);
    QCOMPARE(list.at(1).duration, 0);
    QCOMPARE(list.at(2).duration, 4);
    // C in octave 5 is MIDI note 60, and G lies seven semitones above it at 67.
    QCOMPARE(list.at(0).noteNum, 60);
    QCOMPARE(list.at(2).noteNum, 67);
    QVERIFY(list.at(1).tied);
    QVERIFY(!list.at(0).tied);

    TNotationEvent empty;
    empty.duration = 2;
    TMidiPlayList one;
    empty.PlayNotesGet(one);
    // An event without notes still gives one entry, with no note name, so that its length is not
    // lost from the list.
    QCOMPARE(one.size(), 1);
    QCOMPARE(one.at(0).noteName, TNoteNameNS::nnNone);
    QCOMPARE(one.at(0).duration, 2);
}

void tst_NotationEvent::playLoadChord()
{
    TMidiPlayList list;
    list.appendNoteString(QStringLiteral("C5 E5 G5"), true);
    list.setChord(list.pitches(), 2);
    TNotationEvent event;
    // Takes the three notes of the chord into one event and returns 3. The last call of this test,
    // given 2 and 1, returns its first number unchanged.
    QCOMPARE(event.PlayNotesLoad(list, 0, 2, TNotationStemDirectionNS::StemUp), 3);
    QCOMPARE(event.duration, 2);
    QCOMPARE(event.NoteCount(), 3);
    QCOMPARE(event.NoteAt(2)->noteName, G);
    QCOMPARE(event.stemDirectionWanted, int(TNotationStemDirectionNS::StemUp));
    QCOMPARE(event.PlayNotesLoad(list, 2, 1, 0), 2);
}

void tst_NotationEvent::playGapBefore()
{
    auto event = chord(4, {C});
    // The gap has no effect on the list until barOffsetMin is set as well. Then a rest comes
    // first, and 2400 ticks turn into length code 4, a quarter.
    event->gapBefore = 2400;
    TMidiPlayList withoutMin;
    event->PlayNotesGet(withoutMin);
    QCOMPARE(withoutMin.size(), 1);
    event->barOffsetMin = 2400;
    TMidiPlayList list;
    event->PlayNotesGet(list);
    QCOMPARE(list.size(), 2);
    QVERIFY(list.at(0).rest);
    QCOMPARE(list.at(0).duration, 4);
}

void tst_NotationEvent::tiesLink()
{
    auto first = chord(4, {C, E, G});
    first->notes.Item(0)->tieState = 1;
    // State 3 keeps this note out of the linking: the next event has an E too, but no partner is
    // set for it.
    first->notes.Item(1)->tieState = 3;
    first->notes.Item(2)->tieState = 1;
    auto next = chord(4, {C, E});
    QVERIFY(first->TiesLink(next.get(), 0));
    QCOMPARE(first->notes.Item(0)->tiePartner, next->notes.Item(0));
    QCOMPARE(first->notes.Item(0)->tieState, 1);
    QVERIFY(!first->notes.Item(1)->tiePartner);
    // G has no partner: it keeps its state and links nothing.
    QVERIFY(!first->notes.Item(2)->tiePartner);
    QCOMPARE(first->tiePartner, next.get());
    QVERIFY(next->tieIn);

    // Linking again with a span other than 0 moves the tied note to state 2, marks the note it
    // leads to as incoming and stores the span on the event.
    QVERIFY(first->TiesLink(next.get(), 40));
    QCOMPARE(first->notes.Item(0)->tieState, 2);
    QVERIFY(next->notes.Item(0)->tieIncoming);
    QCOMPARE(first->tieSpan, 40);

    // The result tells whether the event has tied notes, not whether a partner was found. It is
    // true even without a next event, where the old partner is dropped, and false for a chord with
    // no ties.
    QVERIFY(first->TiesLink(nullptr, 0));
    QVERIFY(!first->tiePartner);
    auto untied = chord(4, {C});
    QVERIFY(!untied->TiesLink(next.get(), 0));
}

// The question is always a quarter, so an answer code of 8 is a wrong length. An empty note list
// stands for a rest on either side.
void tst_NotationEvent::eventCompare_data()
{
    QTest::addColumn<int>("answerCode");
    QTest::addColumn<QList<int>>("answerNotes");
    QTest::addColumn<bool>("answerTieOut");
    QTest::addColumn<QList<int>>("questionNotes");
    QTest::addColumn<bool>("rhythmOnly");
    QTest::addColumn<bool>("ignoreFirst");
    QTest::addColumn<bool>("result");
    QTest::addColumn<int>("rhythmErrors");
    QTest::addColumn<int>("pitchErrors");

    QTest::newRow("equal chords") << 4 << QList<int>{C, E} << false << QList<int>{C, E} << false << false << true
                                  << 0 << 0;
    QTest::newRow("rests") << 4 << QList<int>{} << false << QList<int>{} << false << false << true << 0 << 0;
    QTest::newRow("wrong pitch") << 4 << QList<int>{C, G} << false << QList<int>{C, E} << false << false << false
                                 << 0 << 1;
    QTest::newRow("missing note") << 4 << QList<int>{C} << false << QList<int>{C, E} << false << false << false
                                  << 0 << 1;
    QTest::newRow("wrong length") << 8 << QList<int>{C} << false << QList<int>{C} << false << false << false << 1
                                  << 0;
    // A tie that the question does not have counts as a rhythm error, since it changes how long
    // the note sounds.
    QTest::newRow("tied answer") << 4 << QList<int>{C} << true << QList<int>{C} << false << false << false << 1 << 0;
    QTest::newRow("rhythm only ignores pitch") << 4 << QList<int>{G} << false << QList<int>{C} << true << false
                                               << true << 0 << 0;
    // The length is wrong, so the result is still false and the answer is marked, but neither
    // error count goes up.
    QTest::newRow("first note not counted") << 8 << QList<int>{C} << false << QList<int>{C} << false << true
                                            << false << 0 << 0;
}

void tst_NotationEvent::eventCompare()
{
    QFETCH(int, answerCode);
    QFETCH(QList<int>, answerNotes);
    QFETCH(bool, answerTieOut);
    QFETCH(QList<int>, questionNotes);
    QFETCH(bool, rhythmOnly);
    QFETCH(bool, ignoreFirst);
    QFETCH(bool, result);
    QFETCH(int, rhythmErrors);
    QFETCH(int, pitchErrors);

    auto answer = chord(answerCode, answerNotes);
    answer->rest = answerNotes.isEmpty();
    answer->tieOut = answerTieOut;
    auto question = chord(4, questionNotes);
    question->rest = questionNotes.isEmpty();
    TNotationCompareContext context;
    context.markColor = Qt::red;
    context.rhythmOnly = rhythmOnly;
    context.ignoreFirstNote = ignoreFirst;
    // The result, the counts and the marking are checked apart because they can differ:
    // ignoreFirstNote changes the counts and not the result. The answer is highlighted in the
    // context's colour whenever the comparison fails.
    QCOMPARE(answer->EventCompare(*question, context), result);
    QCOMPARE(context.rhythmErrors, rhythmErrors);
    QCOMPARE(context.pitchErrors, pitchErrors);
    QCOMPARE(answer->highlighted, !result);
    if (!result)
        QCOMPARE(answer->color, QColor(Qt::red));
}

void tst_NotationEvent::notesCompareCounts_data()
{
    QTest::addColumn<QList<int>>("answer");
    QTest::addColumn<QList<int>>("question");
    QTest::addColumn<bool>("lockFirst");
    QTest::addColumn<bool>("perNote");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("pitches");
    QTest::addColumn<int>("pitchErrors");

    // The two lists hold the same notes in opposite order, so order must not matter.
    QTest::newRow("all matched") << QList<int>{C, E, G} << QList<int>{G, E, C} << false << true << true << 3 << 0;
    QTest::newRow("one wrong per note") << QList<int>{C, E, G + 1} << QList<int>{C, E, G} << false << true << false
                                        << 3 << 1;
    // The same notes as in the row above, but the chord counts as one item: 1 pitch and 1 error
    // instead of 3 and 1.
    QTest::newRow("one wrong per event") << QList<int>{C, E, G + 1} << QList<int>{C, E, G} << false << false
                                         << false << 1 << 1;
    // Three expected, two answered: the count is the larger side.
    QTest::newRow("one missing") << QList<int>{C, E} << QList<int>{C, E, G} << false << true << false << 3 << 1;
    // A given note counts as fixed and takes no part.
    QTest::newRow("given note fixed") << QList<int>{C, E} << QList<int>{C, E} << true << true << true << 1 << 0;
}

void tst_NotationEvent::notesCompareCounts()
{
    QFETCH(QList<int>, answer);
    QFETCH(QList<int>, question);
    QFETCH(bool, lockFirst);
    QFETCH(bool, perNote);
    QFETCH(bool, ok);
    QFETCH(int, pitches);
    QFETCH(int, pitchErrors);

    auto a = chord(4, answer);
    auto q = chord(4, question);
    if (lockFirst)
        a->notes.Item(0)->editable = false;
    TNotationCompareContext context;
    context.editableOnly = true;
    context.scoreContentPerNote = perNote;
    bool result = true;
    // The context is new for each row, so its running total must equal the count returned for this
    // one chord. result is passed in as true and turns false on a mismatch.
    QCOMPARE(a->NotesCompare(q.get(), context, result, true), pitches);
    QCOMPARE(result, ok);
    QCOMPARE(context.pitchesTotal, pitches);
    QCOMPARE(context.pitchErrors, pitchErrors);
}

// The tally lists matched, unexpected and mismatched. A beam found in the answer alone is
// unexpected; one found in the question alone is mismatched.
void tst_NotationEvent::beamCompare_data()
{
    QTest::addColumn<int>("answerRight");
    QTest::addColumn<int>("answerLeft");
    QTest::addColumn<int>("questionRight");
    QTest::addColumn<int>("questionLeft");
    QTest::addColumn<bool>("previousJoined");
    QTest::addColumn<bool>("result");
    QTest::addColumn<QList<int>>("tally"); // matched, unexpected, mismatched

    QTest::newRow("both unbeamed") << 0 << 0 << 0 << 0 << false << true << QList<int>{1, 0, 0};
    QTest::newRow("both beamed") << int(BeamFull) << 0 << int(BeamFull) << 0 << false << true << QList<int>{1, 0, 0};
    QTest::newRow("beam missing") << 0 << 0 << int(BeamFull) << 0 << false << false << QList<int>{0, 0, 1};
    QTest::newRow("beam unexpected") << int(BeamFull) << 0 << 0 << 0 << false << false << QList<int>{0, 1, 0};
    // The left side of a join from the previous event was compared with that event.
    QTest::newRow("left skipped after a join") << 0 << int(BeamFull) << 0 << 0 << true << true
                                               << QList<int>{1, 0, 0};
    QTest::newRow("left compared without a join") << 0 << int(BeamFull) << 0 << 0 << false << false
                                                  << QList<int>{0, 1, 0};
}

void tst_NotationEvent::beamCompare()
{
    QFETCH(int, answerRight);
    QFETCH(int, answerLeft);
    QFETCH(int, questionRight);
    QFETCH(int, questionLeft);
    QFETCH(bool, previousJoined);
    QFETCH(bool, result);
    QFETCH(QList<int>, tally);

    auto answer = chord(8, {C});
    auto question = chord(8, {C});
    answer->BeamSet(1, 0, answerRight, BeamNormal, nullptr);
    answer->BeamSet(0, 0, answerLeft, BeamNormal, nullptr);
    question->BeamSet(1, 0, questionRight, BeamNormal, nullptr);
    question->BeamSet(0, 0, questionLeft, BeamNormal, nullptr);
    // The flag is drawn on both unless beamed; keep the flags equal so only beams count.
    answer->tailDraw = question->tailDraw = false;
    auto previous = chord(8, {C});
    if (previousJoined)
        previous->BeamSet(1, 0, BeamFull, BeamNormal, answer.get());
    BeamTally counts;
    QCOMPARE(answer->BeamCompare(*question, previous.get(), counts), result);
    QCOMPARE((QList<int>{counts.matched, counts.unexpected, counts.mismatched}), tally);
    QCOMPARE(answer->highlighted, !result);
    if (!result)
        QCOMPARE(answer->color, QColor(Qt::red));
    // When the right sides differ, the answer's first beam takes the highlight colour, even in the
    // row where the answer has no beam there and its style is none.
    if (answerRight != questionRight)
        QCOMPARE(answer->beams[1][0].color, int(BeamHighlight));
}

void tst_NotationEvent::highlightCompare()
{
    auto answer = chord(4, {C});
    auto question = chord(4, {C});
    question->highlighted = true;
    HighlightTally tally;
    // With mark set, a missed highlight also colours the answer, in addition to being counted.
    tally.mark = true;
    QVERIFY(!answer->HighlightCompare(*question, tally));
    QCOMPARE(tally.expected, 1);
    QCOMPARE(tally.missed, 1);
    QCOMPARE(answer->color, notationTapResultColor(3));

    HighlightTally perNote;
    // Now the highlight is looked for on the single notes instead of on the event, so the
    // question's note needs a flag of its own.
    perNote.perNote = true;
    question->notes.Item(0)->highlighted = true;
    QVERIFY(!answer->HighlightCompare(*question, perNote));
    QCOMPARE(perNote.missed, 1);
    // Notes are paired one to one in this mode, so a chord of two against a chord of one cannot be
    // compared and sets failed.
    auto bigger = chord(4, {C, E});
    QVERIFY(!bigger->HighlightCompare(*question, perNote));
    QVERIFY(perNote.failed);
}

// Runs the tests with a QCoreApplication, so no display is needed. The moc output is included
// below because the Q_OBJECT class is declared in a .cpp file, and it has to follow the class.
QTEST_GUILESS_MAIN(tst_NotationEvent)
#include "tst_notation_event.moc"
