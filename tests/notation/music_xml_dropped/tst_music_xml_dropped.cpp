/*
 * Imports short bars that hold notation the score cannot show, and checks the warning for it as
 * well as the notes that must still arrive. The rows of eachKindIsTold_data() pair a bar's content
 * with the expected sentence, and eachKindIsTold() adds the place and looks for that line among
 * the score's warnings. Each row's content adds up to four quarter notes, which the shared body
 * counts on. The last test follows a key of mixed accidentals through to the key signatures and
 * note names.
 */
#include "../music_xml_note/music_xml_import_fixture.h"
#include "../notation_bar/bar_metres.h"

#include "content/music/key_signature.h"
#include "notation/symbols/notation_event.h"
#include "notation/symbols/notation_note.h"

#include <QtTest/QtTest>

// What a MusicXML import leaves out of the score is told in its warnings, a line a kind with
// the count and the first line, and the music around it is read.
class tst_MusicXmlDropped : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void eachKindIsTold_data();
    void eachKindIsTold();
    void nonTraditionalKeyKeepsThePitches();

private:
    // Loaded once by initTestCase() and kept for the life of the test object.
    TBarMetres metres;
};

namespace {

// One beat of a 4/4 bar; the rows repeat it to fill up whatever their special notes leave over.
const QByteArray quarter = musicXmlNote("C", 5, 1, "quarter");

QByteArray direction(const QByteArray &type)
{
    return "<direction><direction-type>" + type + "</direction-type></direction>";
}

// The result is itself a quarter note, so it counts as one of the four notes of its bar.
QByteArray withNotations(const QByteArray &notations)
{
    return musicXmlNote("C", 5, 1, "quarter", "<notations>" + notations + "</notations>");
}

} // namespace

void tst_MusicXmlDropped::initTestCase()
{
    const QString error = metres.load();
    QVERIFY2(error.isEmpty(), qPrintable(error));
}

void tst_MusicXmlDropped::eachKindIsTold_data()
{
    QTest::addColumn<QByteArray>("content");
    // The line told, without "(first at line 2)": every document here is on its line 2.
    QTest::addColumn<QString>("told");

    // The start and the stop are two directions but one octave shift, so counting both would give
    // 2.
    QTest::newRow("octave shift, counted at its start")
        << QByteArray(direction("<octave-shift type=\"down\" size=\"8\"/>") + quarter.repeated(3)
                      + direction("<octave-shift type=\"stop\" size=\"8\"/>") + quarter)
        << "1 octave shift dropped, the notes standing at their pitch";
    // Fingering, up-bow and the start of the hammer-on make 3. Its stop on the second note belongs
    // to the same mark and adds nothing.
    QTest::newRow("fingering and bowing")
        << QByteArray(withNotations("<technical><fingering>1</fingering><up-bow/><hammer-on type=\"start\"/></technical>")
                      + withNotations("<technical><hammer-on type=\"stop\"/></technical>") + quarter.repeated(2))
        << "3 technical marks (fingerings, bowings and the like) dropped";
    QTest::newRow("glissando")
        << QByteArray(withNotations("<glissando type=\"start\"/>") + withNotations("<glissando type=\"stop\"/>")
                      + quarter.repeated(2))
        << "1 glissando dropped";
    // The middle note ends one slide and starts the next: two starts, so 2, although four slide
    // elements are read.
    QTest::newRow("slides")
        << QByteArray(withNotations("<slide type=\"start\"/>") + withNotations("<slide type=\"stop\"/><slide type=\"start\"/>")
                      + withNotations("<slide type=\"stop\"/>") + quarter)
        << "2 slides dropped";
    QTest::newRow("chord diagram")
        << QByteArray("<harmony><root><root-step>C</root-step></root><kind>major</kind><frame><frame-strings>6"
                      "</frame-strings><frame-frets>4</frame-frets></frame></harmony>"
                      + quarter.repeated(4))
        << "1 chord diagram dropped";
    QTest::newRow("accordion registration")
        << QByteArray(direction("<accordion-registration><accordion-high/></accordion-registration>")
                      + quarter.repeated(4))
        << "1 accordion registration dropped";
    // The two places are added up in one line, not told as two warnings of one segno each.
    QTest::newRow("segno as a direction and at a bar line")
        << QByteArray(direction("<segno/>") + quarter.repeated(4) + "<barline location=\"right\"><segno/></barline>")
        << "2 segnos dropped";
    QTest::newRow("coda")
        << QByteArray(quarter.repeated(4) + direction("<coda/>"))
        << "1 coda dropped";
    QTest::newRow("fermata on a bar line")
        << QByteArray(quarter.repeated(4) + "<barline location=\"right\"><fermata/></barline>")
        << "1 fermata dropped";
    QTest::newRow("non-traditional key")
        << QByteArray("<attributes><key><key-step>B</key-step><key-alter>-1</key-alter><key-step>F</key-step>"
                      "<key-alter>1</key-alter></key></attributes>"
                      + quarter.repeated(4))
        << "1 non-traditional key signature read as no sharps or flats, the notes keeping their accidentals";
    // The score draws one notehead shape: others are told, the normal one is not counted.
    QTest::newRow("noteheads")
        << QByteArray(musicXmlNote("C", 5, 1, "quarter", "<notehead>x</notehead>")
                      + musicXmlNote("C", 5, 1, "quarter", "<notehead>normal</notehead>")
                      + musicXmlNote("C", 5, 1, "quarter", "<notehead filled=\"no\">diamond</notehead>") + quarter)
        << "2 noteheads of other shapes drawn as ordinary noteheads";
    QTest::newRow("multiple rest")
        << QByteArray("<attributes><measure-style><multiple-rest>4</multiple-rest></measure-style></attributes>"
                      + quarter.repeated(4))
        << "1 multiple rest shown as the bars they span, each with its own rest";
}

void tst_MusicXmlDropped::eachKindIsTold()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, told);
    TNotationScore score;
    const QString error = musicXmlRead(score, musicXmlOnePart(musicXmlMeasure(content)));
    QVERIFY2(error.isEmpty(), qPrintable(error));
    // One line for the kind, however many of it the document holds.
    const QString line = told + QStringLiteral(" (first at line 2)");
    // Compares whole entries, so a wrong count in the sentence fails, while other warnings may
    // stand beside it. On failure the full list is printed.
    QVERIFY2(score.importWarnings.count(line) == 1, qPrintable(score.importWarnings.join(QLatin1Char('\n'))));
    // The notes are read.
    const TNotationVoice *voice = musicXmlVoice(score, 0, 0, 0);
    // Stops the test before the pointer is used if the bar has no such voice.
    QVERIFY(voice);
    QCOMPARE(voice->Count(), 4);
}

void tst_MusicXmlDropped::nonTraditionalKeyKeepsThePitches()
{
    // A key of B flat and F sharp after a bar in D major: no key the score can hold, so the
    // bar shows none, and its notes keep what they spell.
    const QByteArray content =
        musicXmlMeasure(musicXmlNote("D", 5, 4, "whole"), 1, "<key><fifths>2</fifths></key>")
        + "<measure number=\"2\"><attributes><key><key-step>B</key-step><key-alter>-1</key-alter>"
          "<key-step>F</key-step><key-alter>1</key-alter></key></attributes>"
          "<note><pitch><step>B</step><alter>-1</alter><octave>4</octave></pitch><duration>2</duration>"
          "<type>half</type></note><note><pitch><step>C</step><octave>5</octave></pitch><duration>2</duration>"
          "<type>half</type></note></measure>";
    TNotationScore score;
    const QString error = musicXmlRead(score, musicXmlOnePart(content));
    QVERIFY2(error.isEmpty(), qPrintable(error));
    // The first bar proves that a key was in force, so the 0 of the second is a real change and
    // not a value left from the start.
    QCOMPARE(score.Part(0)->MeasureAt(0)->KeySigGet(), TKeySignature(2, true));
    QCOMPARE(score.Part(0)->MeasureAt(1)->KeySigGet().accidentals, 0);
    const TNotationVoice *voice = musicXmlVoice(score, 0, 1, 0);
    QVERIFY(voice);
    QCOMPARE(voice->Count(), 2);
    // The cast gives both sides of QCOMPARE the same type. B flat comes from the note's own alter,
    // as the bar's signature has no flats.
    QCOMPARE(voice->Event(0)->NoteAt(0)->noteName, qint32(TNoteNameNS::nnBfl));
    QCOMPARE(voice->Event(1)->NoteAt(0)->noteName, qint32(TNoteNameNS::nnC));
    // Looks for a part of the text, since the entry also holds its count and place.
    QCOMPARE(score.importWarnings.filter(QStringLiteral("non-traditional key signature")).size(), 1);
}

QTEST_MAIN(tst_MusicXmlDropped)
#include "tst_music_xml_dropped.moc"
