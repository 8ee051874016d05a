/*
 * Checks how a notation event, and the prompt as a special event, is read from and written to XML
 * and JSON. The helpers wrap a single event element around Read and Write, and Read answers with
 * an error text that is empty on success. Round trips fill an event, write it, read the result
 * into another and compare a second writing, so the written form stands in for a comparison field
 * by field. The score passed to Read matters because its mouse mode decides how a stored highlight
 * is applied.
 */
#include "../notation_xml_text.h"

#include "notation/io/notation_json_reader.h"
#include "notation/io/notation_json_writer.h"
#include "notation/io/notation_xml_reader.h"
#include "notation/io/notation_xml_writer.h"
#include "notation/model/notation_score.h"
#include "notation/symbols/notation_colors.h"
#include "notation/symbols/notation_event_colors.h"
#include "notation/symbols/notation_prompt.h"
#include "widget/skin/skinning.h"

#include <QtCore/QJsonArray>
#include <QtTest/QtTest>

using namespace TNotationBeamStyleNS;
using namespace TNotationBeamColorNS;
using namespace TNotationMouseModeNS;

namespace {

// The note name that is stored as note-name="E" in the expected XML below.
constexpr int E = 12;

// Returns the error text of Read, empty when the element was accepted. The score may be left out
// by tests that do not look at how a highlight is applied.
QString readEvent(const QByteArray &xml, TNotationEvent &event, TNotationScore *score = nullptr)
{
    return xmlElementRead(xml, QStringLiteral("event"), [&](TNotationXmlReader &reader) {
        return event.Read(reader, score);
    });
}

// The event is taken by reference to the base type, so a prompt can be passed as well and is
// written as an event element too. The three flags choose the written parts: beams, the tuplet
// position in a reduced event, and the full form with rhythm and pitch.
QByteArray writeEvent(const TNotationEvent &event, bool beamsManual, bool tupletsManual, bool full)
{
    return xmlElementWritten("<event", [&](TNotationXmlWriter &writer) {
        event.Write(writer, beamsManual, tupletsManual, full);
    });
}

// An event with every attribute away from its default: a dotted eighth starting a
// triplet, coloured, highlighted in green in the foreground, placed, given, widened,
// shifted, with a marked flag and beams on both sides, holding one E.
void fillEvent(TNotationEvent &event)
{
    event.duration = 8;
    event.dotCount = 1;
    event.TupletSet(3, 2);
    event.tupletPosition = TNotationTupletPositionNS::TupletStart;
    event.normalColor = Qt::blue;
    event.HighlightSet(true, true, Qt::green, nullptr);
    // Has to follow the highlight, since a foreground highlight clears the background. The other
    // way round, the expected background-color would be missing.
    event.backgroundColor = Qt::yellow;
    event.barOffsetMin = 1200;
    event.editable = false;
    event.minWidthLeft = 3;
    event.minWidthRight = 4;
    event.offsetXSpecial = -5;
    event.tailDraw = true;
    event.tailHighlight = true;
    event.BeamSet(0, 0, BeamFull, BeamNormal, nullptr);
    // The first argument is the side, 0 left and 1 right, and the second the beam counted from 0.
    // The stored names count from 1, so (1, 0) becomes beam-1-right and (1, 2) becomes
    // beam-3-right. A normal colour is not written, which is why only this beam has a color
    // attribute.
    event.BeamSet(1, 0, BeamBroken, BeamPrompt, nullptr);
    event.BeamSet(1, 2, BeamFull, BeamNormal, nullptr);
    event.notes.NoteAdd(E, 5, false, false);
}

} // namespace

class tst_NotationEventDocument : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void messages_data();
    void messages();
    void writingOrder_data();
    void writingOrder();
    void highlightByDocumentMouseMode_data();
    void highlightByDocumentMouseMode();
    void highlightColourStoredAlone();
    void highlightColourWritten_data();
    void highlightColourWritten();
    void extras_data();
    void extras();
    void promptAsEvent();
    void jsonForm();
};

void tst_NotationEventDocument::initTestCase()
{
    // Runs once before the tests, so the colour table is built by the time they compare
    // notationSelectColor() and notationNormalColor().
    TSkinning::buildColorTable(2);
}

// Messages the event tests of the symbol do not reach, and those of the prompt.
void tst_NotationEventDocument::messages_data()
{
    // Qt Test turns plain literals into QString, which suits the error column. The xml column
    // holds QByteArray and each value has to be wrapped explicitly, or the types would not match.
    QTest::addColumn<QByteArray>("xml");
    QTest::addColumn<bool>("prompt");
    QTest::addColumn<QString>("error");

    QTest::newRow("tuplet-right 1") << QByteArray("<event tuplet-right=\"1\"/>") << false
                                    << "Unexpected event tuplet-right 1";
    QTest::newRow("tuplet-right 16") << QByteArray("<event tuplet-right=\"16\"/>") << false << QString();
    QTest::newRow("duration 32") << QByteArray("<event duration=\"32\"/>") << false << QString();
    QTest::newRow("duration 33") << QByteArray("<event duration=\"33\"/>") << false << "Unexpected event duration 33";
    // Zero is the lower limit for an event's duration code at most, while a prompt goes down to
    // -9. Both stop at 32.
    QTest::newRow("event duration -1") << QByteArray("<event duration=\"-1\"/>") << false
                                       << "Unexpected event duration -1";
    QTest::newRow("prompt duration -9") << QByteArray("<event duration=\"-9\"/>") << true << QString();
    QTest::newRow("prompt duration -10") << QByteArray("<event duration=\"-10\"/>") << true
                                         << "Unexpected prompt duration -10";
    QTest::newRow("prompt duration 33") << QByteArray("<event duration=\"33\"/>") << true
                                        << "Unexpected prompt duration 33";
    // An error raised by a nested note comes back from the event's Read unchanged, with no mention
    // of the event around it.
    QTest::newRow("note inside") << QByteArray("<event><note octave=\"0\"/></event>") << false
                                 << "Unexpected octave 0";
    QTest::newRow("note child") << QByteArray("<event><note><acc/></note></event>") << false
                                << "Unexpected note sub element name acc";
    // The prompt refuses a rest element, and its message still calls the element an event.
    QTest::newRow("rest child") << QByteArray("<event><rest/></event>") << true << "Unexpected event element name rest";
}

void tst_NotationEventDocument::messages()
{
    QFETCH(QByteArray, xml);
    QFETCH(bool, prompt);
    QFETCH(QString, error);

    TNotationPrompt promptEvent;
    // A prompt placed outside its range drops its colour; it stays the prompt.
    promptEvent.colorOverride = QColor();
    TNotationEvent event;
    // Both operands are taken as references to the base type, so nothing is copied and Read runs
    // on the prompt itself, with its own limits and wording.
    QCOMPARE(readEvent(xml, prompt ? promptEvent : event), error);
}

void tst_NotationEventDocument::writingOrder_data()
{
    QTest::addColumn<bool>("beamsManual");
    QTest::addColumn<bool>("tupletsManual");
    QTest::addColumn<bool>("full");
    QTest::addColumn<QByteArray>("xml");

    // The comparison is byte by byte, so attribute order is part of the stored form. Moving one
    // attribute in Write breaks these rows.
    const QByteArray common = "background-color=\"#ffff00\" normal-color=\"#0000ff\" highlighted=\"yes\" "
                              "highlighted-color=\"#00ff00\" bar-offset-min=\"1200\" editable=\"no\" "
                              "min-width-left=\"3\" min-width-right=\"4\" offset-x-special=\"-5\"";
    // The second beam and the unset left sides leave no trace: just the beams that were set are
    // written, and the tail attributes come and go with them.
    const QByteArray beams = " tail-draw=\"yes\" tail-highlight=\"yes\" beam-1-left-style=\"Full\" "
                             "beam-1-right-color=\"Prompt\" beam-1-right-style=\"Broken\" "
                             "beam-3-right-style=\"Full\"";
    QTest::newRow("full with beams")
        << true << false << true
        << "<event duration=\"8\" dot-count=\"1\" tuplet-base=\"8\" tuplet-left=\"3\" tuplet-right=\"2\" "
           "tuplet-position=\"Start\" "
               + common + beams + "><note note-name=\"E\"/></event>";
    // Reduced: no rhythm, the tuplet position only with manual tuplets, and the note
    // (no pitch) only when some note has extras.
    QTest::newRow("reduced") << false << false << false << "<event " + common + "/>";
    QTest::newRow("reduced manual tuplets")
        << false << true << false << "<event tuplet-position=\"Start\" " + common + "/>";
    QTest::newRow("reduced manual beams") << true << false << false << "<event " + common + beams + "/>";
}

void tst_NotationEventDocument::writingOrder()
{
    QFETCH(bool, beamsManual);
    QFETCH(bool, tupletsManual);
    QFETCH(bool, full);
    QFETCH(QByteArray, xml);

    TNotationEvent event;
    fillEvent(event);
    QCOMPARE(writeEvent(event, beamsManual, tupletsManual, full), xml);

    // Read back over a default event, the written attributes come back as they were,
    // except the background: a highlight in the foreground clears it.
    TNotationScore score;
    // Needed for the round trip: in the default mode the highlight would go to the background, and
    // the green would not return as the event's colour.
    score.documentMouseMode = HighlightEventFG;
    TNotationEvent back;
    // A reduced event updates one that a play string made, tuplet ratio included.
    if (!full) {
        // Duration and tuplet ratio are absent from the reduced form, so the target must have them
        // already for the tuplet position to make sense.
        back.duration = 8;
        back.TupletSet(3, 2);
    }
    QCOMPARE(readEvent(xml, back, &score), QString());
    QByteArray expected = xml;
    // The trailing space is removed with the attribute so that the remaining ones stay separated
    // by a single space.
    expected.replace("background-color=\"#ffff00\" ", "");
    QCOMPARE(writeEvent(back, beamsManual, tupletsManual, full), expected);
}

void tst_NotationEventDocument::highlightByDocumentMouseMode_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QByteArray>("xml");
    QTest::addColumn<bool>("highlighted");
    QTest::addColumn<bool>("foreground");
    QTest::addColumn<int>("listed");

    // The mode column is an int, so the enum values in the rows are cast; Qt Test requires the
    // type of each value to match its column.
    const QByteArray yes = "<event highlighted=\"yes\"/>";
    QTest::newRow("nothing: background") << int(Nothing) << yes << true << false << 1;
    QTest::newRow("background mode") << int(HighlightEventBG) << yes << true << false << 1;
    QTest::newRow("foreground mode") << int(HighlightEventFG) << yes << true << true << 1;
    QTest::newRow("entry mode: background") << int(EditingNotes) << yes << true << false << 1;
    // A sticky selection colours the foreground but is not entered in the score's list of
    // highlighted symbols, unlike the other highlighted rows.
    QTest::newRow("sticky selection") << int(SelectSticky) << yes << true << true << 0;
    QTest::newRow("no") << int(HighlightEventFG) << QByteArray("<event highlighted=\"no\"/>") << false << false << 0;
    // Only the exact lower-case yes switches the highlight on. Yes is read as no, without an
    // error.
    QTest::newRow("Yes") << int(HighlightEventFG) << QByteArray("<event highlighted=\"Yes\"/>") << false << false << 0;
}

void tst_NotationEventDocument::highlightByDocumentMouseMode()
{
    QFETCH(int, mode);
    QFETCH(QByteArray, xml);
    QFETCH(bool, highlighted);
    QFETCH(bool, foreground);
    QFETCH(int, listed);

    TNotationScore score;
    // The mode has to be set before reading, because Read applies the highlight at once.
    score.documentMouseMode = mode;
    TNotationEvent event;
    QCOMPARE(readEvent(xml, event, &score), QString());
    QCOMPARE(event.highlighted, highlighted);
    // An event starts out black on transparent. Comparing against both defaults shows that a
    // highlight changes either the foreground or the background and leaves the other alone.
    QCOMPARE(event.color != QColor(Qt::black), highlighted && foreground);
    QCOMPARE(event.backgroundColor != QColor(Qt::transparent), highlighted && !foreground);
    QCOMPARE(score.highlightedSymbols.Count(), listed);
    if (mode == SelectSticky)
        QCOMPARE(event.color, notationSelectColor());
}

void tst_NotationEventDocument::highlightColourStoredAlone()
{
    // The stored highlight colour is kept without the highlight itself.
    TNotationEvent event;
    // No score is passed, so a bare colour must be accepted without one.
    QCOMPARE(readEvent("<event highlighted-color=\"#00ff00\"/>", event), QString());
    QVERIFY(!event.highlighted);
    QCOMPARE(event.color, QColor(Qt::green));
    // Five hex digits form no valid colour name, and the message quotes the text as it was stored.
    QCOMPARE(readEvent("<event highlighted-color=\"#00ff0\"/>", event),
             QStringLiteral("Unrecognised event highlighted-color #00ff0"));
}

void tst_NotationEventDocument::highlightColourWritten_data()
{
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<bool>("written");

    QTest::newRow("black") << QColor(Qt::black) << false;
    // Left out because it equals the event's own normalColor, which the test sets to blue, and not
    // because blue is special.
    QTest::newRow("the normal colour") << QColor(Qt::blue) << false;
    QTest::newRow("the notation colour") << notationNormalColor() << false;
    QTest::newRow("another colour") << QColor(Qt::magenta) << true;
}

void tst_NotationEventDocument::highlightColourWritten()
{
    QFETCH(QColor, colour);
    QFETCH(bool, written);

    TNotationEvent event;
    event.normalColor = Qt::blue;
    event.HighlightSet(true, true, colour, nullptr);
    const QByteArray xml = writeEvent(event, false, false, false);
    QVERIFY(xml.contains("highlighted=\"yes\""));
    QCOMPARE(xml.contains("highlighted-color="), written);
    // Not highlighted, the colour is never written.
    event.highlighted = false;
    QVERIFY(!writeEvent(event, false, false, false).contains("highlighted"));
}

void tst_NotationEventDocument::extras_data()
{
    // The number selects the case in extras() that makes the change, so a new row needs a matching
    // case there. Row 0 falls through to default and leaves a plain quarter.
    QTest::addColumn<int>("change");
    QTest::addColumn<bool>("extras");

    QTest::newRow("none") << 0 << false;
    QTest::newRow("bar-offset-min") << 1 << true;
    QTest::newRow("background") << 2 << true;
    QTest::newRow("normal colour") << 3 << true;
    QTest::newRow("highlighted") << 4 << true;
    QTest::newRow("given") << 5 << true;
    QTest::newRow("min-width-left") << 6 << true;
    QTest::newRow("offset-x-special") << 7 << true;
    // A drawn tail does not count by itself; it does once the marked flag joins it in row 9.
    QTest::newRow("tail drawn only") << 8 << false;
    QTest::newRow("tail drawn and marked") << 9 << true;
    QTest::newRow("given note") << 10 << true;
    // Ties and beams, even a highlighted beam, do not count as extras.
    QTest::newRow("tied note") << 11 << false;
    QTest::newRow("beams") << 12 << false;
}

void tst_NotationEventDocument::extras()
{
    QFETCH(int, change);
    QFETCH(bool, extras);

    TNotationEvent event;
    event.duration = 4;
    // The pointer is kept so that the note cases can change this note after it has been added to
    // the event.
    TNotationNote *note = event.notes.NoteAdd(E, 5, false, false);
    switch (change) {
    case 1:
        event.barOffsetMin = 2400;
        break;
    case 2:
        event.backgroundColor = Qt::yellow;
        break;
    case 3:
        event.normalColor = Qt::red;
        break;
    case 4:
        // The second argument false puts the highlight in the background, unlike the foreground
        // highlight in fillEvent().
        event.HighlightSet(true, false, Qt::yellow, nullptr);
        break;
    case 5:
        event.editable = false;
        break;
    case 6:
        event.minWidthLeft = 1;
        break;
    case 7:
        event.offsetXSpecial = 1;
        break;
    case 8:
        event.tailDraw = true;
        break;
    case 9:
        event.tailDraw = true;
        event.tailHighlight = true;
        break;
    case 10:
        note->editable = false;
        break;
    case 11:
        note->tieState = 1;
        break;
    case 12:
        event.BeamSet(1, 0, BeamFull, BeamHighlight, nullptr);
        break;
    default:
        break;
    }
    QCOMPARE(event.HasExtras(), extras);
}

void tst_NotationEventDocument::promptAsEvent()
{
    // The prompt is written reduced with manual tuplets: its tuplet position, and its
    // notes without pitch only when one of them has extras.
    TNotationPrompt prompt;
    prompt.duration = 8;
    prompt.TupletSet(3, 2);
    prompt.notes.NoteAdd(E, 4, false, false);
    // The position was never set here, so Only is what the prompt has after TupletSet. Duration
    // and ratio are left out of the reduced form.
    QCOMPARE(writeEvent(prompt, false, true, false), QByteArray("<event tuplet-position=\"Only\"/>"));
    prompt.notes.Item(0)->editable = false;
    QCOMPARE(writeEvent(prompt, false, true, false),
             QByteArray("<event tuplet-position=\"Only\"><note editable=\"no\"/></event>"));

    // Read back, a note of the prompt is reused and keeps its pitch.
    TNotationPrompt back;
    back.notes.NoteAdd(E, 4, false, false);
    // The stored note has no name, so E in octave 4 can come only from the note added before. A
    // count of 1 shows that it was updated and not joined by a second. The duration -2 is accepted
    // because this is a prompt.
    QCOMPARE(readEvent("<event duration=\"-2\"><note editable=\"no\"/></event>", back), QString());
    QCOMPARE(back.duration, -2);
    QCOMPARE(back.NoteCount(), 1);
    QCOMPARE(back.NoteAt(0)->noteName, E);
    QCOMPARE(back.NoteAt(0)->octave, 4);
    QVERIFY(!back.NoteAt(0)->editable);
}

void tst_NotationEventDocument::jsonForm()
{
    TNotationEvent event;
    fillEvent(event);
    // A foreground highlight clears the background on reading, so a yellow one would make the two
    // writings differ at the end.
    event.backgroundColor = Qt::transparent;
    // The third argument marks the note as tied, which is checked as tieState 1 after reading
    // back.
    event.notes.NoteAdd(E, 6, true, false);
    TNotationJsonWriter writer;
    writer.DocumentStart(QString(), false);
    event.Write(writer, true, false, true);
    writer.DocumentEnd();
    const QJsonObject root = writer.RootObject();

    // Numbers and flags keep their JSON types; notes are closed without children.
    QCOMPARE(root.value(QStringLiteral("duration")), QJsonValue(8));
    QCOMPARE(root.value(QStringLiteral("editable")), QJsonValue(false));
    QCOMPARE(root.value(QStringLiteral("tuplet-position")), QJsonValue(QStringLiteral("Start")));
    // Child elements are kept in an array under zzz, each with its element name under $. A note
    // without children has no zzz key at all.
    const QJsonArray notes = root.value(QStringLiteral("zzz")).toArray();
    QCOMPARE(notes.size(), 2);
    for (const QJsonValue &note : notes) {
        QCOMPARE(note.toObject().value(QStringLiteral("$")).toString(), QStringLiteral("note"));
        QVERIFY(!note.toObject().contains(QStringLiteral("zzz")));
    }

    TNotationJsonReader reader(root);
    // The reader has to be placed on the top element first; Read then takes the attributes and
    // notes from there.
    QCOMPARE(reader.TopElementRead(QStringLiteral("event")), QString());
    TNotationScore score;
    score.documentMouseMode = HighlightEventFG;
    TNotationEvent back;
    QCOMPARE(back.Read(reader, &score), QString());
    // Comparing two XML writings in full form with beams covers all the attributes at once,
    // independently of the JSON they passed through.
    QCOMPARE(writeEvent(back, true, false, true), writeEvent(event, true, false, true));
    QCOMPARE(back.NoteAt(1)->octave, 6);
    QCOMPARE(back.NoteAt(1)->tieState, 1);
}

// Runs with a QCoreApplication only, so tests added here must not lay out events or use fonts.
QTEST_GUILESS_MAIN(tst_NotationEventDocument)
#include "tst_notation_event_document.moc"
