/*
 * Imports small MusicXML documents and checks what arrives in the score's voices: note values,
 * dots, tuplets, ties, accidentals, rests, stems and drum pitches, as well as the reader's error
 * texts. The tests put a document together as text, read it into a local score and then look up a
 * voice by part, measure and voice index. Data functions pass rows to their test by column name,
 * so names, types and the order of the streamed values must agree. The test of the tuplet groups
 * goes further: it exports the score, validates the output and reads it in again.
 */
#include "music_xml_import_fixture.h"
#include "../music_xml_schema/music_xml_schema.h"

#include "content/music/note_name.h"

#include <QtTest/QtTest>

using namespace TNoteNameNS;
using namespace TNotationStemDirectionNS;
using namespace TNotationTupletPositionNS;

// MusicXML notes, rests, chords and tuplets as events and notes of the score's voices.
class tst_MusicXmlNote : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls the slot ending in _data first and then runs the slot of the same name once
    // for each row it added. Renaming one of such a pair separates the test from its rows.
    void noteValues_data();
    void noteValues();
    void noteErrors_data();
    void noteErrors();
    void chordsAndHiddenNotes();
    void pitchesTiesAndGraceNotes();
    void courtesyAccidentalsFollowTheVoice();
    void restPlacement_data();
    void restPlacement();
    void stemsStayAutomaticInOneVoice();
    void tupletPositions();
    void tupletGroupsAsTheFileMarksThem_data();
    void tupletGroupsAsTheFileMarksThem();
    void drumInstrumentGivesThePitch();
};

namespace {

// A "time-modification" of actual notes in the time of normal ones; 0 leaves a number out,
// an empty normal type too.
QByteArray timeModification(int actual, int normal, const char *normalType = "")
{
    QByteArray text = "<time-modification>";
    // Leaving out a number lets a test reach the reader's message for a missing one: (3, 0) writes
    // actual-notes 3 alone, and the reader reports normal-notes as 0.
    if (actual > 0)
        text += "<actual-notes>" + QByteArray::number(actual) + "</actual-notes>";
    if (normal > 0)
        text += "<normal-notes>" + QByteArray::number(normal) + "</normal-notes>";
    // The first character is read directly, so the pointer must not be null; the default "" ends
    // at once and writes no element.
    if (*normalType)
        text += QByteArray("<normal-type>") + normalType + "</normal-type>";
    return text + "</time-modification>";
}

// Tuplet notes of the step and note type, each duration divisions long, in groups of the
// given sizes: the first of a group marked "start" and its last "stop" when marked.
QByteArray tupletNotes(const QList<int> &groups, int duration, const char *type, const QByteArray &modification,
                       bool marked, const QByteArray &dots = QByteArray())
{
    QByteArray notes;
    // Sizes {6, 6} give twelve notes with marks on notes 0, 5, 6 and 11. Unmarked, the sizes leave
    // no trace in the text: {6} writes the same notes as {3, 3}.
    for (int size : groups) {
        for (int i = 0; i < size; ++i) {
            // MusicXML orders the children of a note: dots, then the time modification, then the
            // notations. The text is joined in that order.
            QByteArray extra = dots + modification;
            // A marked group needs at least two notes: with one, the first is also the last and
            // gets the start but no stop.
            if (marked && (i == 0 || i == size - 1))
                extra += QByteArray("<notations><tuplet type=\"") + (i == 0 ? "start" : "stop") + "\"/></notations>";
            // The pitch stays the same throughout, because these notes are only compared by their
            // tuplet position and length.
            notes += musicXmlNote("C", 5, duration, type, extra);
        }
    }
    return notes;
}

// The tuplet position of every event: "-" none, "O" only, "S" start, "M" middle, "E" end.
QString tupletPositionsText(const TNotationVoice *voice)
{
    QString text;
    // The position is used as an index into the letters, so they must stand in the order of the
    // enumeration's values, 0 for none up to 4 for the end. A new enumerator needs a letter here,
    // or the index runs off the text.
    for (int i = 0; i < voice->Count(); ++i)
        text += QLatin1Char("-OSME"[voice->Event(i)->tupletPosition]);
    return text;
}

} // namespace

// The expected value is the denominator of the note value: 4 for a quarter, 16 for a sixteenth. A
// tuplet has its actual notes on the left, its normal notes on the right and the note value it is
// counted in as base; a note outside tuplets has 0, 0 and -1.
void tst_MusicXmlNote::noteValues_data()
{
    // The rows stream their values without names, so they must follow the order of these columns.
    QTest::addColumn<int>("divisions");
    QTest::addColumn<QByteArray>("note");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("dots");
    QTest::addColumn<int>("tupletLeft");
    QTest::addColumn<int>("tupletRight");
    QTest::addColumn<int>("tupletBase");

    const QByteArray dot = QByteArrayLiteral("<dot/>");
    // No normal type is given, so the base is expected to come from the note's own type, an eighth
    // in the row that uses this.
    const QByteArray triplet = timeModification(3, 2);
    QTest::newRow("quarter") << 1 << musicXmlNote("C", 4, 1, "quarter") << 4 << 0 << 0 << 0 << -1;
    // At one division to the quarter a half lasts 2 and its dot adds 1, hence the duration 3.
    QTest::newRow("dotted half") << 1 << musicXmlNote("C", 4, 3, "half", dot) << 2 << 1 << 0 << 0 << -1;
    // Four divisions to the quarter are the fewest that keep this whole: 4 for the quarter, 2 for
    // the first dot and 1 for the second make 7.
    QTest::newRow("double-dotted quarter")
        << 4 << musicXmlNote("C", 4, 7, "quarter", QByteArray(dot + dot)) << 4 << 2 << 0 << 0 << -1;
    QTest::newRow("sixteenth") << 4 << musicXmlNote("C", 4, 1, "16th") << 16 << 0 << 0 << 0 << -1;
    // Three eighths in the time of two: each lasts a third of a quarter.
    QTest::newRow("triplet eighth") << 3 << musicXmlNote("C", 4, 1, "eighth", triplet) << 8 << 0 << 3 << 2 << 8;
    // A quarter lasts 3 divisions here, and two thirds of it are 2.
    QTest::newRow("quarter triplet with normal-type")
        << 3
        << musicXmlNote("C", 4, 2, "quarter", timeModification(3, 2, "quarter"))
        << 4 << 0 << 3 << 2 << 4;
    // Five sixteenths in the time of four, counted in eighths of the normal type.
    QTest::newRow("quintuplet on an eighth base")
        << 20
        << musicXmlNote("C", 4, 4, "16th", timeModification(5, 4, "eighth"))
        << 16 << 0 << 5 << 4 << 8;
    // The type is optional in MusicXML: the duration alone names the eighth.
    QTest::newRow("eighth without type")
        << 2 << QByteArrayLiteral("<note><pitch><step>C</step><octave>4</octave></pitch><duration>1</duration></note>")
        << 8 << 0 << 0 << 0 << -1;
    // With two divisions to the quarter, 3 is a quarter and a half. Undoing the dot, 3 * 2 / 3 =
    // 2, leaves a plain quarter, so the value is 4 with one dot.
    QTest::newRow("dotted quarter without type")
        << 2 << QByteArrayLiteral("<note><pitch><step>C</step><octave>4</octave></pitch><duration>3</duration><dot/></note>")
        << 4 << 1 << 0 << 0 << -1;
}

void tst_MusicXmlNote::noteValues()
{
    QFETCH(int, divisions);
    QFETCH(QByteArray, note);
    TNotationScore score;
    const QString error = musicXmlRead(score, musicXmlOnePart(musicXmlMeasure(note, divisions)));
    // The error is checked before the voice, so that a failed import shows the reader's own text
    // and not just a missing voice.
    QVERIFY2(error.isEmpty(), qPrintable(error));
    const TNotationVoice *voice = musicXmlVoice(score, 0, 0, 0);
    // QVERIFY leaves the function when it fails, which keeps the lines below from using a null
    // voice.
    QVERIFY(voice);
    QVERIFY(voice->Count() >= 1);
    // Voice and event belong to the score and are reached through plain pointers, so the score has
    // to stay in scope while they are used.
    const TNotationEvent *event = voice->Event(0);
    // QTEST fetches the column as the type of its first argument. The columns are int, so the
    // fields are converted to int to match.
    QTEST(int(event->duration), "value");
    QTEST(int(event->dotCount), "dots");
    QTEST(int(event->tupletLeft), "tupletLeft");
    QTEST(int(event->tupletRight), "tupletRight");
    QTEST(int(event->tupletBase), "tupletBase");
    QCOMPARE(event->NoteCount(), 1);
    // The dots are held both by the event and by its note; the two have to agree.
    QCOMPARE(event->NoteAt(0)->dotCount, event->dotCount);
}

// Rows pair the content of one measure with the first line of the error expected for it. The
// numbers in the messages come from the input, so a changed duration or attribute changes the text
// too.
void tst_MusicXmlNote::noteErrors_data()
{
    QTest::addColumn<int>("divisions");
    QTest::addColumn<QByteArray>("content");
    // A bare string literal streamed into a row is stored as a QString, so the messages fit this
    // column without a conversion.
    QTest::addColumn<QString>("message");

    const QByteArray c4 = QByteArrayLiteral("<pitch><step>C</step><octave>4</octave></pitch>");
    const QByteArray quarter = musicXmlNote("C", 4, 1, "quarter");
    // The stated return type makes the result a QByteArray even where Qt's string builder is
    // switched on and + yields an expression that refers to its operands.
    auto note = [](const QByteArray &children) -> QByteArray { return "<note>" + children + "</note>"; };

    QTest::newRow("no duration") << 1 << note(c4 + "<type>quarter</type>") << "Missing duration.";
    // Three quarters without a dot are no single note value: none is guessed, and a note
    // without one could not be written back.
    QTest::newRow("three quarters without type or dot") << 1 << note(c4 + "<duration>3</duration>")
                                                        << "Unexpected duration 3.";
    // The duration is right, since a 64th is a sixteenth of a quarter and so 1 of 16 divisions.
    // The row fails on the type itself, not on the arithmetic.
    QTest::newRow("64th") << 16 << musicXmlNote("C", 4, 1, "64th")
                          << "Unexpected duration 1 and type 64th combination.";
    // At one division to the quarter a quarter lasts 1, so a duration of 2 contradicts the type.
    QTest::newRow("type against duration") << 1 << musicXmlNote("C", 4, 2, "quarter")
                                           << "Unexpected duration 2 and type quarter combination.";
    QTest::newRow("four dots") << 4 << musicXmlNote("C", 4, 4, "quarter", "<dot/><dot/><dot/><dot/>")
                               << "Unexpected dot count 4.";
    // One division with a dot leaves nothing once the dot is undone: no type fits.
    QTest::newRow("dotted note too short") << 1 << musicXmlNote("C", 4, 1, "eighth", "<dot/>")
                                           << "Unexpected duration 1 and type eighth combination.";
    // The fixture's measure opens with its own attributes and this row adds a second element with
    // the time. A 4/4 bar holds 4 divisions at one to the quarter, one fewer than the note asks
    // for.
    QTest::newRow("duration above the measure")
        << 1
        << QByteArray("<attributes><time><beats>4</beats><beat-type>4</beat-type></time></attributes>"
                      + musicXmlNote("C", 4, 5, "whole"))
        << "Element duration value 5 is outside the allowed range 0 to 4.";
    // MusicXML knows the stem value double, but the reader turns it down rather than dropping it
    // silently.
    QTest::newRow("stem") << 1 << musicXmlNote("C", 4, 1, "quarter", "<stem>double</stem>")
                          << "Unexpected stem 'double'.";
    QTest::newRow("accidental") << 1 << musicXmlNote("C", 4, 1, "quarter", "<accidental>quarter-sharp</accidental>")
                                << "Unexpected accidental 'quarter-sharp'.";
    // The pitch has no alter and is therefore a plain C, which a written sharp contradicts.
    QTest::newRow("accidental against alter")
        << 1 << musicXmlNote("C", 4, 1, "quarter", "<accidental>sharp</accidental>")
        << "Accidental sharp does not match pitch alter C.";
    QTest::newRow("beam value") << 1 << musicXmlNote("C", 4, 1, "quarter", "<beam number=\"2\">sideways</beam>")
                                << "Unexpected beam number 2 value 'sideways' in note.";
    // The limit is on the number attribute; begin is an ordinary beam value.
    QTest::newRow("beam number") << 1 << musicXmlNote("C", 4, 1, "quarter", "<beam number=\"4\">begin</beam>")
                                 << "Attribute (beam) number value 4 is outside the allowed range 1 to 3.";
    QTest::newRow("tuplet type") << 1 << musicXmlNote("C", 4, 1, "quarter", "<notations><tuplet type=\"middle\"/></notations>")
                                 << "Unexpected type 'middle'.";
    QTest::newRow("normal-type")
        << 3
        << musicXmlNote("C", 4, 1, "eighth", timeModification(3, 2, "64th"))
        << "Unexpected normal-type '64th'.";
    // Two in the time of two would change nothing, so the reader refuses it as a ratio.
    QTest::newRow("ratio of one")
        << 1
        << musicXmlNote("C", 4, 1, "quarter", timeModification(2, 2))
        << "Actual-notes 2 is the same as normal-notes 2.";
    // The second argument 0 leaves the element out of the document; the message shows the missing
    // number as 0.
    QTest::newRow("normal-notes missing")
        << 3 << musicXmlNote("C", 4, 1, "eighth", timeModification(3, 0))
        << "Actual-notes 3 or normal-notes 0 missing.";
    QTest::newRow("no pitch") << 1 << note("<duration>1</duration><type>quarter</type>") << "Missing pitch.";
    // MusicXML's alterations are decimals; the score holds whole semitones only.
    QTest::newRow("microtonal alter")
        << 1 << note("<pitch><step>E</step><alter>-1.5</alter><octave>4</octave></pitch><duration>1</duration>")
        << "Microtonal alteration -1.5 in element alter: the score holds only alterations of whole semitones.";
    QTest::newRow("alter of three semitones")
        << 1 << note("<pitch><step>E</step><alter>3</alter><octave>4</octave></pitch><duration>1</duration>")
        << "Element alter value 3 is outside the allowed range -2 to 2.";
    QTest::newRow("alter not a number")
        << 1 << note("<pitch><step>E</step><alter>flat</alter><octave>4</octave></pitch><duration>1</duration>")
        << "Invalid number 'flat' in element alter.";
    QTest::newRow("step") << 1 << note("<pitch><step>H</step><octave>4</octave></pitch><duration>1</duration>")
                          << "Unexpected step 'H' and alter 0.";
    // The missing display-step arrives as an empty text, which is reported like an unknown step.
    QTest::newRow("unpitched without step")
        << 1 << note("<unpitched><display-octave>4</display-octave></unpitched><duration>1</duration>")
        << "Unexpected step '' and alter 0.";
    QTest::newRow("rest display-step")
        << 1
        << note("<rest><display-step>X</display-step><display-octave>4</display-octave></rest><duration>1</duration>")
        << "Unexpected display-step 'X'.";
    // A quarter comes first so that the chord has a note to join; what is refused is the rest
    // inside a chord.
    QTest::newRow("chord rest") << 1 << QByteArray(quarter + note("<chord/><rest/><duration>1</duration>"))
                                << "Unexpected chord and rest in note.";
    QTest::newRow("chord first") << 1 << note("<chord/>" + c4 + "<duration>1</duration>")
                                 << "Note has chord, but previous note is missing or is a rest.";
    QTest::newRow("chord on a rest") << 1
                                     << QByteArray(note("<rest/><duration>1</duration><type>quarter</type>")
                                                   + note("<chord/>" + c4 + "<duration>1</duration>"))
                                     << "Note has chord, but previous note is missing or is a rest.";
    // The part list of the fixture declares no instruments, so an id cannot be found whatever it
    // is.
    QTest::newRow("instrument") << 1 << note(c4 + "<duration>1</duration><instrument id=\"X\"/>")
                                << "Unknown note instrument id 'X'.";
    QTest::newRow("voice") << 1 << musicXmlNote("C", 4, 1, "quarter", "<voice>11</voice>")
                           << "Element voice value 11 is outside the allowed range 1 to 10.";
    // The measure does not state a number of staves, which leaves the part with one and the range
    // at 1 to 1.
    QTest::newRow("staff of a one-staff part") << 1 << musicXmlNote("C", 4, 1, "quarter", "<staff>2</staff>")
                                               << "Element staff value 2 is outside the allowed range 1 to 1.";
}

void tst_MusicXmlNote::noteErrors()
{
    QFETCH(int, divisions);
    QFETCH(QByteArray, content);
    QFETCH(QString, message);
    TNotationScore score;
    const QString error = musicXmlRead(score, musicXmlOnePart(musicXmlMeasure(content, divisions)));
    // Only the first line is compared, as the lines after it hold the position. A document that
    // imports without an error gives an empty message and fails here too.
    QCOMPARE(musicXmlMessage(error), message);
    // The error names where it happened.
    QVERIFY2(error.contains(QLatin1String("score-partwise / part / measure")), qPrintable(error));
}

// Checks that chord notes join the event before them and that hidden notes become empty events.
// The events last 1, 1 and 2 divisions and so fill a 4/4 bar.
void tst_MusicXmlNote::chordsAndHiddenNotes()
{
    const QByteArray content = musicXmlNote("C", 4, 1, "quarter") + musicXmlNote("E", 4, 1, "quarter", "<chord/>")
                               // A hidden chord note vanishes; a hidden note or rest keeps its time.
                               + QByteArrayLiteral("<note print-object=\"no\"><chord/><pitch><step>G</step>"
                                                   "<octave>4</octave></pitch><duration>1</duration></note>"
                                                   "<note print-object=\"no\"><pitch><step>D</step><octave>4</octave>"
                                                   "</pitch><duration>1</duration><type>quarter</type></note>"
                                                   "<note print-object=\"no\"><rest/><duration>2</duration>"
                                                   "<type>half</type></note>");
    TNotationScore score;
    const QString error = musicXmlRead(score, musicXmlOnePart(musicXmlMeasure(content)));
    QVERIFY2(error.isEmpty(), qPrintable(error));
    const TNotationVoice *voice = musicXmlVoice(score, 0, 0, 0);
    QVERIFY(voice);
    // Five note elements give three events: the chord of C and E, from which the hidden G is
    // missing, the hidden quarter and the hidden half rest.
    QCOMPARE(voice->Count(), 3);
    const TNotationEvent *chord = voice->Event(0);
    QCOMPARE(chord->NoteCount(), 2);
    QCOMPARE(chord->NoteAt(0)->noteName, int(nnC));
    QCOMPARE(chord->NoteAt(1)->noteName, int(nnE));
    // Such a spacer has no notes and is not marked as a rest either; code that takes an event
    // without notes for a rest would get these wrong.
    for (int e = 1; e < 3; ++e) {
        const TNotationEvent *spacer = voice->Event(e);
        QCOMPARE(spacer->NoteCount(), 0);
        QVERIFY(!spacer->rest);
    }
    QCOMPARE(voice->Event(1)->duration, 4);
    QCOMPARE(voice->Event(2)->duration, 2);
}

void tst_MusicXmlNote::pitchesTiesAndGraceNotes()
{
    // The note helper has no argument for an alteration, so the alter element is put in
    // afterwards, between step and octave. The replacement looks for the exact step text and does
    // nothing if that differs.
    const QByteArray content =
        musicXmlNote("F", 4, 1, "quarter", "<tie type=\"start\"/>").replace("<step>F</step>", "<step>F</step><alter>1</alter>")
        + musicXmlNote("B", 3, 1, "quarter", "<tie type=\"stop\"/>").replace("<step>B</step>", "<step>B</step><alter>-1</alter>")
        + QByteArrayLiteral("<note><grace/><pitch><step>D</step><octave>5</octave></pitch><type>eighth</type></note>"
                            "<note><unpitched><display-step>E</display-step><display-octave>4</display-octave>"
                            "</unpitched><duration>2</duration><type>half</type></note>");
    TNotationScore score;
    const QString error = musicXmlRead(score, musicXmlOnePart(musicXmlMeasure(content)));
    QVERIFY2(error.isEmpty(), qPrintable(error));
    const TNotationVoice *voice = musicXmlVoice(score, 0, 0, 0);
    QVERIFY(voice);
    // The grace note adds nothing; octaves count from middle C in octave 5.
    QCOMPARE(voice->Count(), 3);
    const TNotationNote *fSharp = voice->Event(0)->NoteAt(0);
    QCOMPARE(fSharp->noteName, int(nnFsh));
    // Octave 4 in the file becomes 5 in the score, and the B flat below goes from 3 to 4: one is
    // added.
    QCOMPARE(fSharp->octave, 5);
    // A written tie start is held as 1; the note that only has the stop keeps 0.
    QCOMPARE(fSharp->tieState, 1);
    const TNotationNote *bFlat = voice->Event(1)->NoteAt(0);
    QCOMPARE(bFlat->noteName, int(nnBfl));
    QCOMPARE(bFlat->octave, 4);
    QCOMPARE(bFlat->tieState, 0);
    // An unpitched note without an instrument takes its pitch from the place on the staff where it
    // is shown, with the same octave shift.
    const TNotationNote *unpitched = voice->Event(2)->NoteAt(0);
    QCOMPARE(unpitched->noteName, int(nnE));
    QCOMPARE(unpitched->octave, 5);
}

// Checks when a written accidental counts as a courtesy: when the key, or an earlier note of the
// same voice and octave, already gives the note that alteration.
void tst_MusicXmlNote::courtesyAccidentalsFollowTheVoice()
{
    auto f = [](int octave, int alter, const char *accidental) {
        QByteArray note = musicXmlNote("F", octave, 1, "quarter",
                                       QByteArrayLiteral("<accidental>") + accidental + "</accidental>");
        // An alteration of 0 is left out of the text altogether, and the reader then takes the
        // step as unaltered.
        if (alter != 0)
            note.replace("<step>F</step>", QByteArray("<step>F</step><alter>" + QByteArray::number(alter) + "</alter>"));
        return note;
    };
    // G major: F sharp is in the key.
    const QByteArray voiceOne = f(4, 1, "sharp") + f(4, 0, "natural") + f(4, 0, "natural") + f(5, 0, "natural");
    // The replacement returns a reference to the temporary that the helper gave back, so the
    // result has to be copied into an object of its own and not bound to a reference.
    const QByteArray voiceTwo = f(4, 0, "natural").replace("</type>", "</type><voice>2</voice>");
    // The first voice lasts four quarters of 1 division. Backing up by 4 puts the second voice at
    // the start of the bar, sounding together with the first.
    const QByteArray content = voiceOne + "<backup><duration>4</duration></backup>" + voiceTwo;
    TNotationScore score;
    const QString error = musicXmlRead(
        score, musicXmlOnePart(musicXmlMeasure(content, 1, "<key><fifths>1</fifths><mode>major</mode></key>")));
    QVERIFY2(error.isEmpty(), qPrintable(error));
    const TNotationVoice *first = musicXmlVoice(score, 0, 0, 0);
    const TNotationVoice *second = musicXmlVoice(score, 0, 0, 1);
    QVERIFY(first && second);
    QCOMPARE(first->Count(), 4);
    // The key's sharp written again; a natural against the key; the same natural again in
    // the voice; a natural in another octave, where the key's sharp still holds.
    const bool expected[4] = {true, false, true, false};
    for (int e = 0; e < 4; ++e)
        QCOMPARE(first->Event(e)->NoteAt(0)->courtesy, expected[e]);
    // The kind of sign is kept whether or not it is a courtesy: 4 for the written sharp, 3 for the
    // written natural.
    QCOMPARE(first->Event(0)->NoteAt(0)->accidentalType, 4);
    QCOMPARE(first->Event(1)->NoteAt(0)->accidentalType, 3);
    // The other voice's natural does not hold here.
    QVERIFY(!second->Event(0)->NoteAt(0)->courtesy);
}

// A rest's display position is judged against the middle line of its clef: on it there is no
// preference, above it the rest goes up and below it down. The clef matters, as B is the middle
// line in treble but lies below it in alto.
void tst_MusicXmlNote::restPlacement_data()
{
    QTest::addColumn<QByteArray>("clef");
    // The step is a QByteArray here, so the rows wrap their letters; a bare literal would be
    // stored as a QString and not match the column.
    QTest::addColumn<QByteArray>("step");
    QTest::addColumn<int>("octave");
    QTest::addColumn<int>("placement");

    const QByteArray treble = QByteArrayLiteral("<clef><sign>G</sign><line>2</line></clef>");
    const QByteArray bass = QByteArrayLiteral("<clef><sign>F</sign><line>4</line></clef>");
    const QByteArray alto = QByteArrayLiteral("<clef><sign>C</sign><line>3</line></clef>");
    const QByteArray tenor = QByteArrayLiteral("<clef><sign>C</sign><line>4</line></clef>");
    QTest::newRow("treble middle line") << treble << QByteArray("B") << 4 << int(StemEither);
    QTest::newRow("treble high") << treble << QByteArray("E") << 5 << int(StemUp);
    QTest::newRow("treble low") << treble << QByteArray("G") << 4 << int(StemDown);
    QTest::newRow("bass middle line") << bass << QByteArray("D") << 3 << int(StemEither);
    QTest::newRow("bass high") << bass << QByteArray("F") << 3 << int(StemUp);
    QTest::newRow("alto middle line") << alto << QByteArray("C") << 4 << int(StemEither);
    QTest::newRow("alto low") << alto << QByteArray("B") << 3 << int(StemDown);
    // This clef puts middle C on the fourth line. The middle line is two steps lower, on A in
    // octave 3.
    QTest::newRow("tenor middle line") << tenor << QByteArray("A") << 3 << int(StemEither);
}

void tst_MusicXmlNote::restPlacement()
{
    QFETCH(QByteArray, clef);
    QFETCH(QByteArray, step);
    QFETCH(int, octave);
    const QByteArray content = "<note><rest><display-step>" + step + "</display-step><display-octave>"
                               + QByteArray::number(octave)
                               + "</display-octave></rest><duration>1</duration><type>quarter</type></note>"
                               + musicXmlNote("C", 4, 1, "quarter");
    TNotationScore score;
    const QString error = musicXmlRead(score, musicXmlOnePart(musicXmlMeasure(content, 1, clef)));
    QVERIFY2(error.isEmpty(), qPrintable(error));
    const TNotationVoice *voice = musicXmlVoice(score, 0, 0, 0);
    QVERIFY(voice);
    const TNotationEvent *rest = voice->Event(0);
    QVERIFY(rest->rest);
    // A rest has no stem; its placement is held in the field that holds the wanted stem direction
    // for notes.
    QTEST(int(rest->stemDirectionWanted), "placement");
    // The file placed the rest itself, so the direction must not be marked as taken from the
    // voice. Events without such a position have the mark set, as the stem test checks.
    QVERIFY(!rest->restStemFromVoice);
}

// Reads two documents into one score: a single voice whose stems stay open, then three voices on
// one staff that get alternating directions.
void tst_MusicXmlNote::stemsStayAutomaticInOneVoice()
{
    // Without stem elements nothing is fixed; a written stem fixes that event only.
    TNotationScore score;
    QString error = musicXmlRead(score, musicXmlOnePart(musicXmlMeasure(
                                            musicXmlNote("C", 4, 2, "half") + musicXmlNote("C", 5, 1, "quarter")
                                            + musicXmlNote("D", 5, 1, "quarter", "<stem>down</stem>"))));
    QVERIFY2(error.isEmpty(), qPrintable(error));
    const TNotationVoice *voice = musicXmlVoice(score, 0, 0, 0);
    QVERIFY(voice);
    QCOMPARE(score.Part(0)->MeasureAt(0)->VoiceCount(), 1);
    // The voice as a whole stays undecided, even though its last note has a written stem.
    QCOMPARE(voice->stemDirection, int(StemEither));
    QCOMPARE(voice->Event(0)->stemDirectionWanted, int(StemEither));
    QCOMPARE(voice->Event(1)->stemDirectionWanted, int(StemEither));
    QCOMPARE(voice->Event(2)->stemDirectionWanted, int(StemDown));
    QVERIFY(voice->Event(0)->restStemFromVoice);

    // Voices that share the staff alternate: up, down, up.
    const QByteArray back = QByteArrayLiteral("<backup><duration>4</duration></backup>");
    // A whole note lasts 4 divisions, the length of the backup, so the three voices start together
    // at the beginning of the bar.
    const QByteArray whole = musicXmlNote("C", 4, 4, "whole");
    // The same score is read into again, and the checks below expect the contents of the new
    // document alone. The voice pointer from the first read is not used after this. The whole note
    // is copied before its text is changed, because replace works in place.
    error = musicXmlRead(score, musicXmlOnePart(musicXmlMeasure(
                                    whole + back + QByteArray(whole).replace("</type>", "</type><voice>2</voice>")
                                    + back + QByteArray(whole).replace("</type>", "</type><voice>3</voice>"))));
    QVERIFY2(error.isEmpty(), qPrintable(error));
    const TNotationMeasure *measure = score.Part(0)->MeasureAt(0);
    QCOMPARE(measure->VoiceCount(), 3);
    QCOMPARE(measure->VoiceAt(0)->stemDirection, int(StemUp));
    QCOMPARE(measure->VoiceAt(1)->stemDirection, int(StemDown));
    QCOMPARE(measure->VoiceAt(2)->stemDirection, int(StemUp));
}

// Follows one marked triplet from its start to the note after it, checking the positions as well
// as the times. At three divisions to the quarter, three eighths of 1 and a dotted half of 9 make
// the 12 of a 4/4 bar.
void tst_MusicXmlNote::tupletPositions()
{
    const QByteArray ratio = timeModification(3, 2);
    const QByteArray content =
        musicXmlNote("C", 4, 1, "eighth", ratio + "<notations><tuplet type=\"start\"/></notations>")
        + musicXmlNote("D", 4, 1, "eighth", ratio)
        + musicXmlNote("E", 4, 1, "eighth", ratio + "<notations><tuplet type=\"stop\"/></notations>")
        + musicXmlNote("F", 4, 9, "half", "<dot/>");
    TNotationScore score;
    const QString error = musicXmlRead(score, musicXmlOnePart(musicXmlMeasure(content, 3)));
    QVERIFY2(error.isEmpty(), qPrintable(error));
    const TNotationVoice *voice = musicXmlVoice(score, 0, 0, 0);
    QVERIFY(voice);
    QCOMPARE(voice->Count(), 4);
    QCOMPARE(voice->Event(0)->tupletPosition, int(TupletStart));
    QCOMPARE(voice->Event(1)->tupletPosition, int(TupletMiddle));
    QCOMPARE(voice->Event(2)->tupletPosition, int(TupletEnd));
    QCOMPARE(voice->Event(3)->tupletPosition, int(TupletNone));
    // The triplet takes a quarter: the dotted half after it ends the 4/4 bar.
    QCOMPARE(voice->Event(3)->offset, 2400);
    QCOMPARE(voice->EndOffset(), 9600);
}

// The rows hold whole documents and the expected letters, one per event. The last note, always
// outside a tuplet, fills the bar and gives the closing dash.
void tst_MusicXmlNote::tupletGroupsAsTheFileMarksThem_data()
{
    QTest::addColumn<QByteArray>("document");
    QTest::addColumn<QString>("positions");

    // Bars of 4/4, each filled up after its tuplets.
    const QByteArray dottedQuarters =
        timeModification(3, 2, "quarter").replace("</normal-type>", "</normal-type><normal-dot/>");
    const QByteArray dotted = "<dot/>";
    // Three dotted quarters in the time of two (a bar of 6/8) under one bracket.
    QTest::newRow("dotted members")
        << musicXmlOnePart(musicXmlMeasure(tupletNotes({3}, 6, "quarter", dottedQuarters, true, dotted)
                                               + musicXmlNote("G", 4, 6, "quarter"),
                                           6))
        << "SME-";
    // Two sextuplets of sixteenths on an eighth base: one nominal group long, yet two.
    QTest::newRow("two sextuplets")
        << musicXmlOnePart(musicXmlMeasure(tupletNotes({6, 6}, 4, "16th", timeModification(6, 4, "eighth"), true)
                                               + musicXmlNote("G", 4, 48, "half"),
                                           24))
        << "SMMMMESMMMME-";
    // A quarter and an eighth in the time of two eighths, twice, without a normal type.
    const QByteArray start = timeModification(3, 2) + "<notations><tuplet type=\"start\"/></notations>";
    // The quarter of a pair lasts 2 of 3 divisions to the quarter and the eighth 1, so a pair
    // fills one quarter and two pairs leave room for the half.
    const QByteArray stop = timeModification(3, 2) + "<notations><tuplet type=\"stop\"/></notations>";
    QTest::newRow("mixed values")
        << musicXmlOnePart(musicXmlMeasure(musicXmlNote("C", 5, 2, "quarter", start)
                                               + musicXmlNote("D", 5, 1, "eighth", stop)
                                               + musicXmlNote("E", 5, 2, "quarter", start)
                                               + musicXmlNote("F", 5, 1, "eighth", stop)
                                               + musicXmlNote("G", 4, 6, "half"),
                                           3))
        << "SESE-";
    // Without brackets in the file the groups are as long as their nominal length.
    QTest::newRow("unmarked triplets")
        << musicXmlOnePart(musicXmlMeasure(tupletNotes({6}, 1, "eighth", timeModification(3, 2), false)
                                               + musicXmlNote("G", 4, 6, "half"),
                                           3))
        << "SMESME-";
    // Without marks the group is measured in plain quarters: three in the time of two last 12
    // divisions. Two members of 6 fill that, so the third stands alone as O.
    QTest::newRow("unmarked dotted members")
        << musicXmlOnePart(musicXmlMeasure(tupletNotes({3}, 6, "quarter", dottedQuarters, false, dotted)
                                               + musicXmlNote("G", 4, 6, "quarter"),
                                           6))
        << "SEO-";
}

// Checks the groups once after the import and again after an export and a second import, so reader
// and writer have to agree on where a group begins and ends.
void tst_MusicXmlNote::tupletGroupsAsTheFileMarksThem()
{
    QFETCH(QByteArray, document);
    TNotationScore score;
    // LoadData returns an error text like the reader does; an empty one means the document was
    // loaded.
    QCOMPARE(score.LoadData(document), QString());
    const TNotationVoice *voice = musicXmlVoice(score, 0, 0, 0);
    QVERIFY(voice);
    QTEST(tupletPositionsText(voice), "positions");
    // The events keep their times: the bar ends full.
    QCOMPARE(voice->EndOffset(), 9600);

    // The export brackets the same groups, so they come back alike.
    TNotationScore again;
    const QByteArray exported = score.MusicXmlData();
    // The output is held against the schema before it is read again, as a reader may accept
    // documents that the schema does not allow.
    const QString invalid = musicXmlSchemaErrors(exported);
    QVERIFY2(invalid.isEmpty(), qPrintable(invalid));
    QCOMPARE(again.LoadData(exported), QString());
    const TNotationVoice *back = musicXmlVoice(again, 0, 0, 0);
    QVERIFY(back);
    // The same column is used as for the first import: the positions must match the expectation,
    // not merely each other.
    QTEST(tupletPositionsText(back), "positions");
    QCOMPARE(back->EndOffset(), 9600);
}

// The document is written out in full because the fixture's part list has no place for
// instruments. The drum and the bell differ in their MIDI channel and in that only the drum names
// an unpitched note.
void tst_MusicXmlNote::drumInstrumentGivesThePitch()
{
    // Two drums on the drum channel and a melodic instrument: a note of a drum sounds the
    // drum's note wherever the staff shows it; a melodic one keeps its written pitch.
    const QByteArray document = QByteArrayLiteral(
        "<?xml version=\"1.0\"?><score-partwise version=\"3.1\"><part-list><score-part id=\"P1\">"
        "<score-instrument id=\"P1-X1\"><instrument-name>Snare</instrument-name></score-instrument>"
        "<score-instrument id=\"P1-X2\"><instrument-name>Bell</instrument-name></score-instrument>"
        "<midi-instrument id=\"P1-X1\"><midi-channel>10</midi-channel><midi-unpitched>39</midi-unpitched>"
        "</midi-instrument><midi-instrument id=\"P1-X2\"><midi-channel>2</midi-channel>"
        "<midi-program>15</midi-program></midi-instrument></score-part></part-list><part id=\"P1\">"
        "<measure number=\"1\"><attributes><divisions>1</divisions></attributes>"
        "<note><unpitched><display-step>C</display-step><display-octave>5</display-octave></unpitched>"
        "<duration>1</duration><instrument id=\"P1-X1\"/><type>quarter</type></note>"
        "<note><unpitched><display-step>F</display-step><display-octave>4</display-octave></unpitched>"
        "<duration>1</duration><instrument id=\"P1-X1\"/><type>quarter</type></note>"
        "<note><unpitched><display-step>A</display-step><display-octave>4</display-octave></unpitched>"
        "<duration>2</duration><instrument id=\"P1-X2\"/><type>half</type></note>"
        "</measure></part></score-partwise>");
    TNotationScore score;
    const QString error = musicXmlRead(score, document);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    const TNotationVoice *voice = musicXmlVoice(score, 0, 0, 0);
    QVERIFY(voice);
    QCOMPARE(voice->Count(), 3);
    const TNotationNote *first = voice->Event(0)->NoteAt(0);
    const TNotationNote *second = voice->Event(1)->NoteAt(0);
    // The two notes are shown as C and F but belong to the same drum, so they must come out with
    // the same name and octave.
    QCOMPARE(second->noteName, first->noteName);
    QCOMPARE(second->octave, first->octave);
    QVERIFY(first->noteName != int(nnC) || first->octave != 6);
    // The drum's note is one of the low drum notes around MIDI 38.
    QCOMPARE(first->octave, 3);
    // The bell is written unpitched as well, yet it keeps the A it is shown on, with the octave
    // raised from 4 to 5.
    const TNotationNote *bell = voice->Event(2)->NoteAt(0);
    QCOMPARE(bell->noteName, int(nnA));
    QCOMPARE(bell->octave, 5);
}

// The class with Q_OBJECT is defined in a source file, so the generated moc code has to be
// included after it; without that include the program does not link.
QTEST_MAIN(tst_MusicXmlNote)
#include "tst_music_xml_note.moc"
