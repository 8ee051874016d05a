#include "../music_xml_note/music_xml_import_fixture.h"
#include "../notation_bar/bar_metres.h"

#include "notation/bar/notation_bar.h"

#include <QtTest/QtTest>

// MusicXML measures: bars in the order of the measures, staves as score parts, voices moved by backup
// and forward, and the pass over partially filled bars.
class tst_MusicXmlMeasure : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void measuresTakeTheirOrder_data();
    void measuresTakeTheirOrder();
    void partsMeetByOrder();
    void partOfAnotherLengthIsRefused();
    void laterPartsKeepTheBarsLength_data();
    void laterPartsKeepTheBarsLength();
    void secondStaffIsAScorePart();
    void backupStartsAVoice_data();
    void backupStartsAVoice();
    void backupIntoANoteStartsTheVoiceThere_data();
    void backupIntoANoteStartsTheVoiceThere();
    void backupAfterAPartialBackupReturnsToTheStart();
    void moveErrors_data();
    void moveErrors();
    void forwardKeepsTimeInItsVoice();
    void pickupAndShortLastBar();
    void unevenBarIsCompletedWithRests();
    void wholeMeasureRestInAnyMetre_data();
    void wholeMeasureRestInAnyMetre();
    void wholeMeasureRestBesideAnotherVoice();

private:
    TBarMetres metres;
};

namespace {

const QByteArray quarter = musicXmlNote("C", 4, 1, "quarter");

QByteArray times(const QByteArray &text, int count)
{
    QByteArray result;
    for (int i = 0; i < count; ++i)
        result += text;
    return result;
}

QByteArray inVoice(QByteArray note, int voice)
{
    return note.replace("</type>", QByteArray("</type><voice>" + QByteArray::number(voice) + "</voice>"));
}

QByteArray backup(int duration)
{
    return "<backup><duration>" + QByteArray::number(duration) + "</duration></backup>";
}

QByteArray measure(int number, const QByteArray &content)
{
    return "<measure number=\"" + QByteArray::number(number) + "\">" + content + "</measure>";
}

// A measure with a label for its number ("X1"), or none when the label is empty.
QByteArray labelledMeasure(const QByteArray &label, const QByteArray &content)
{
    const QByteArray number = label.isEmpty() ? QByteArray() : " number=\"" + label + "\"";
    return "<measure" + number + ">" + content + "</measure>";
}

const QByteArray divisionsOne = QByteArrayLiteral("<attributes><divisions>1</divisions></attributes>");

// The note names of the first voice of each bar of part p, "-" for a bar without voices.
QStringList barNotes(const TNotationScore &score, int p)
{
    QStringList notes;
    for (int m = 0; m < score.Part(p)->MeasureCount(); ++m) {
        const TNotationVoice *voice = musicXmlVoice(score, p, m, 0);
        notes.append(voice && voice->Count() > 0 && voice->Event(0)->NoteCount() > 0
                         ? QString::number(voice->Event(0)->NoteAt(0)->noteName)
                         : QStringLiteral("-"));
    }
    return notes;
}

QByteArray threeFour()
{
    return QByteArrayLiteral("<time><beats>3</beats><beat-type>4</beat-type></time>");
}

} // namespace

void tst_MusicXmlMeasure::initTestCase()
{
    const QString error = metres.load();
    QVERIFY2(error.isEmpty(), qPrintable(error));
}

void tst_MusicXmlMeasure::measuresTakeTheirOrder_data()
{
    QTest::addColumn<QByteArray>("first");
    QTest::addColumn<QByteArray>("second");
    QTest::newRow("one number twice") << QByteArray("5") << QByteArray("5");
    QTest::newRow("skipped number") << QByteArray("1") << QByteArray("3");
    QTest::newRow("numbers going down") << QByteArray("5") << QByteArray("4");
    QTest::newRow("labels that are no numbers") << QByteArray("X1") << QByteArray("2a");
    QTest::newRow("pickup numbered 0") << QByteArray("0") << QByteArray("1");
    QTest::newRow("no numbers") << QByteArray() << QByteArray();
}

void tst_MusicXmlMeasure::measuresTakeTheirOrder()
{
    // Measure numbers are labels: each measure is the next bar, whatever it is numbered.
    QFETCH(QByteArray, first);
    QFETCH(QByteArray, second);
    TNotationScore score;
    const QString error = musicXmlRead(
        score, musicXmlOnePart(labelledMeasure(first, divisionsOne + musicXmlNote("C", 4, 4, "whole"))
                               + labelledMeasure(second, musicXmlNote("E", 4, 4, "whole"))));
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QCOMPARE(score.BarCount(), 2);
    QCOMPARE(barNotes(score, 0),
             (QStringList{QString::number(TNoteNameNS::nnC), QString::number(TNoteNameNS::nnE)}));
}

void tst_MusicXmlMeasure::partsMeetByOrder()
{
    // Two parts of two measures numbered differently: bar by bar in their order.
    TNotationScore score;
    const QString error = musicXmlRead(
        score, musicXmlTwoParts(measure(1, divisionsOne + musicXmlNote("C", 4, 4, "whole"))
                                    + measure(2, musicXmlNote("D", 4, 4, "whole")),
                                measure(7, divisionsOne + musicXmlNote("E", 4, 4, "whole"))
                                    + measure(7, musicXmlNote("F", 4, 4, "whole"))));
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QCOMPARE(score.BarCount(), 2);
    QCOMPARE(barNotes(score, 0),
             (QStringList{QString::number(TNoteNameNS::nnC), QString::number(TNoteNameNS::nnD)}));
    QCOMPARE(barNotes(score, 1),
             (QStringList{QString::number(TNoteNameNS::nnE), QString::number(TNoteNameNS::nnF)}));
}

void tst_MusicXmlMeasure::partOfAnotherLengthIsRefused()
{
    TNotationScore score;
    const QString error = musicXmlRead(
        score, musicXmlTwoParts(measure(1, divisionsOne + musicXmlNote("C", 4, 4, "whole"))
                                    + measure(2, musicXmlNote("D", 4, 4, "whole")),
                                measure(1, divisionsOne + musicXmlNote("E", 4, 4, "whole"))));
    QCOMPARE(musicXmlMessage(error), QStringLiteral("Part 'P2' holds 1 measure(s) where part 'P1' holds 2."));
    // What was read stays, completed.
    QCOMPARE(score.BarCount(), 2);
    QVERIFY(musicXmlVoice(score, 1, 0, 0));
}

void tst_MusicXmlMeasure::laterPartsKeepTheBarsLength_data()
{
    QTest::addColumn<QByteArray>("first");
    QTest::addColumn<QByteArray>("second");
    QTest::addColumn<QString>("message");

    const auto time = [](int beats, int beatType) -> QByteArray {
        return "<attributes><time><beats>" + QByteArray::number(beats) + "</beats><beat-type>"
               + QByteArray::number(beatType) + "</beat-type></time></attributes>";
    };
    const QByteArray whole = musicXmlNote("C", 4, 4, "whole");
    const QByteArray dottedHalf = musicXmlNote("D", 4, 3, "half", "<dot/>");
    // The first part changes from 4/4 to 3/4; the second gives no time signature and
    // follows the bars, its first bar in 4/4 whatever the first part ended in.
    const QByteArray fourThenThree = measure(1, divisionsOne + whole) + measure(2, time(3, 4) + dottedHalf);
    QTest::newRow("a later part follows the bars")
        << fourThenThree << QByteArray(measure(1, divisionsOne + whole) + measure(2, dottedHalf)) << QString();
    QTest::newRow("a later part's bar of 3/4 holds no more")
        << fourThenThree << QByteArray(measure(1, divisionsOne + whole) + measure(2, times(quarter, 4)))
        << "Note goes past the end of the measure, voice=1, position=3, duration=1, measureLength=3.";
    // 6/8 draws a bar of 3/4 otherwise; 4/4 would make it shorter.
    QTest::newRow("a later part in a time of the same length")
        << measure(1, divisionsOne + time(3, 4) + dottedHalf) << measure(1, divisionsOne + time(6, 8) + dottedHalf)
        << QString();
    QTest::newRow("a later part in a time of another length")
        << measure(1, divisionsOne + time(8, 4) + times(quarter, 8)) << measure(1, divisionsOne + time(4, 4) + whole)
        << "Time signature 4/4 differs in length from the 8/4 that the first part gives the bar.";
}

// The parts of a bar share its length, which the first part gives: the export writes every
// part's measures in their bar's time signature.
void tst_MusicXmlMeasure::laterPartsKeepTheBarsLength()
{
    QFETCH(QByteArray, first);
    QFETCH(QByteArray, second);
    QFETCH(QString, message);
    TNotationScore score;
    const QString error = musicXmlRead(score, musicXmlTwoParts(first, second));
    QCOMPARE(musicXmlMessage(error), message);
    if (!message.isEmpty())
        return;
    // What was read comes back from its export.
    TNotationScore again;
    const QString againError = again.MusicXmlLoadData(score.MusicXmlData(), TKey(TTonalityNS::tonNone, 0, true));
    QVERIFY2(againError.isEmpty(), qPrintable(againError));
    QCOMPARE(again.Part(1)->MeasureCount(), score.Part(1)->MeasureCount());
}

void tst_MusicXmlMeasure::secondStaffIsAScorePart()
{
    const QByteArray content =
        musicXmlNote("E", 5, 2, "half", "<staff>1</staff>") + musicXmlNote("C", 5, 2, "half", "<staff>2</staff>")
        + backup(4) + inVoice(musicXmlNote("C", 3, 4, "whole", "<staff>2</staff>"), 2);
    TNotationScore score;
    const QString error = musicXmlRead(
        score, musicXmlOnePart(musicXmlMeasure(content, 1,
                                               "<staves>2</staves><clef number=\"1\"><sign>G</sign><line>2</line>"
                                               "</clef><clef number=\"2\"><sign>F</sign><line>4</line></clef>")));
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QCOMPARE(score.PartCount(), 2);
    QCOMPARE(score.Part(0)->clefType, int(TClefTypeNS::ctTreble));
    QCOMPARE(score.Part(1)->clefType, int(TClefTypeNS::ctBass));
    // Voice 1 began on staff 1, so its note naming staff 2 stays in it.
    const TNotationVoice *upper = musicXmlVoice(score, 0, 0, 0);
    QVERIFY(upper);
    QCOMPARE(upper->Count(), 2);
    QCOMPARE(upper->Event(1)->NoteAt(0)->octave, 6);
    // Voice 2 began on staff 2.
    const TNotationVoice *lower = musicXmlVoice(score, 1, 0, 0);
    QVERIFY(lower);
    QCOMPARE(lower->Count(), 1);
    QCOMPARE(lower->Event(0)->NoteAt(0)->octave, 4);
    QVERIFY(score.Part(0)->hasBrace);
}

void tst_MusicXmlMeasure::backupStartsAVoice_data()
{
    QTest::addColumn<int>("back");
    QTest::addColumn<int>("spacers");
    QTest::newRow("to the start of the measure") << 4 << 0;
    QTest::newRow("to the middle of the measure") << 2 << 2;
}

void tst_MusicXmlMeasure::backupStartsAVoice()
{
    QFETCH(int, back);
    QFETCH(int, spacers);
    const QByteArray content =
        times(quarter, 4) + backup(back) + times(inVoice(musicXmlNote("G", 4, 1, "quarter"), 2), back);
    TNotationScore score;
    const QString error = musicXmlRead(score, musicXmlOnePart(musicXmlMeasure(content)));
    QVERIFY2(error.isEmpty(), qPrintable(error));
    const TNotationVoice *second = musicXmlVoice(score, 0, 0, 1);
    QVERIFY(second);
    QCOMPARE(second->Count(), spacers + back);
    for (int e = 0; e < second->Count(); ++e) {
        const TNotationEvent *event = second->Event(e);
        // Spacers copied from voice 1's first quarters: hidden, no notes, the same value.
        QCOMPARE(event->NoteCount(), e < spacers ? 0 : 1);
        QVERIFY(!event->rest);
        QCOMPARE(event->duration, 4);
        QCOMPARE(event->offset, e * 2400);
    }
}

void tst_MusicXmlMeasure::backupIntoANoteStartsTheVoiceThere_data()
{
    QTest::addColumn<QByteArray>("content");
    // Voice 2, event by event: "s" and the note value of a hidden spacer, or the note
    // value of a note, each with its offset in ticks.
    QTest::addColumn<QStringList>("second");

    const QByteArray half = musicXmlNote("C", 4, 2, "half");
    const QByteArray voiceQuarter = inVoice(musicXmlNote("G", 4, 1, "quarter"), 2);
    QTest::newRow("a quarter back into a half")
        << QByteArray(half + half + backup(1) + voiceQuarter) << QStringList{"s2@0", "s4@4800", "4@7200"};
    QTest::newRow("three quarters back into a whole")
        << QByteArray(musicXmlNote("C", 4, 4, "whole") + backup(3) + times(voiceQuarter, 3))
        << QStringList{"s4@0", "4@2400", "4@4800", "4@7200"};
    QTest::newRow("a half back into a dotted half")
        << QByteArray(musicXmlNote("C", 4, 3, "half", "<dot/>") + quarter + backup(2) + times(voiceQuarter, 2))
        << QStringList{"s2@0", "4@4800", "4@7200"};
    // Five sixteenths back from the end, into the second half: an eighth and a sixteenth
    // after the copy of the first half.
    QTest::newRow("into a half, several spacers")
        << QByteArray("<attributes><divisions>4</divisions></attributes>" + musicXmlNote("C", 4, 8, "half")
                      + musicXmlNote("C", 4, 8, "half") + backup(5)
                      + inVoice(musicXmlNote("G", 4, 1, "16th"), 2) + inVoice(musicXmlNote("G", 4, 4, "quarter"), 2))
        << QStringList{"s2@0", "s8@4800", "s16@6000", "16@6600", "4@7200"};
}

void tst_MusicXmlMeasure::backupIntoANoteStartsTheVoiceThere()
{
    QFETCH(QByteArray, content);
    QFETCH(QStringList, second);
    TNotationScore score;
    const QString error = musicXmlRead(score, musicXmlOnePart(musicXmlMeasure(content)));
    QVERIFY2(error.isEmpty(), qPrintable(error));
    const TNotationVoice *voice = musicXmlVoice(score, 0, 0, 1);
    QVERIFY(voice);
    QStringList events;
    for (int e = 0; e < voice->Count(); ++e) {
        const TNotationEvent *event = voice->Event(e);
        QVERIFY(!event->rest);
        events << QStringLiteral("%1%2@%3")
                      .arg(event->NoteCount() == 0 ? "s" : "")
                      .arg(event->duration)
                      .arg(event->offset);
    }
    QCOMPARE(events, second);
    // The first voice keeps its notes.
    QVERIFY(musicXmlVoice(score, 0, 0, 0)->Event(0)->NoteCount() > 0);
}

void tst_MusicXmlMeasure::backupAfterAPartialBackupReturnsToTheStart()
{
    // Voice 2 fills the second half; the next backup of a whole bar then goes back to the
    // start, so voice 3 needs no spacers.
    const QByteArray content = times(quarter, 4) + backup(2) + times(inVoice(quarter, 2), 2) + backup(4)
                               + inVoice(musicXmlNote("C", 5, 4, "whole"), 3);
    TNotationScore score;
    const QString error = musicXmlRead(score, musicXmlOnePart(musicXmlMeasure(content)));
    QVERIFY2(error.isEmpty(), qPrintable(error));
    const TNotationVoice *third = musicXmlVoice(score, 0, 0, 2);
    QVERIFY(third);
    QCOMPARE(third->Count(), 1);
    QCOMPARE(third->Event(0)->NoteCount(), 1);
    QCOMPARE(third->Event(0)->duration, 1);
}

void tst_MusicXmlMeasure::moveErrors_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("message");

    const QByteArray half = musicXmlNote("C", 4, 2, "half");
    // Where the document gives no time signature a message on a measure's length says that
    // the bar is 4/4.
    const QString noTime =
        QStringLiteral(" The document gives no time signature, and a measure without one is read as 4/4.");
    QTest::newRow("backup too far") << QByteArray(quarter + backup(2)) << "Backup goes too far, backup=2, totalDivisions=1.";
    // Two thirds of a quarter into a quarter: no note value spaces the second voice there.
    QTest::newRow("backup into an event, to where no note value reaches")
        << QByteArray("<attributes><divisions>3</divisions></attributes>" + musicXmlNote("C", 4, 3, "quarter") + backup(1)
                      + inVoice(musicXmlNote("E", 4, 1, "eighth",
                                             "<time-modification><actual-notes>3</actual-notes>"
                                             "<normal-notes>2</normal-notes></time-modification>"),
                                2))
        << "Backup partial goes to middle of previous voice event, backup=1, totalDivisions=3, remainder=2, "
           "eventDuration=3.";
    // A voice that starts inside a note and then runs past the bar.
    QTest::newRow("backup into an event, then past the bar")
        << QByteArray(half + half + backup(1) + times(inVoice(quarter, 2), 2))
        << "Note goes past the end of the measure, voice=2, position=4, duration=1, measureLength=4." + noTime;
    // Voice 2 began after voice 1's first half: its events cannot reach the position.
    QTest::newRow("previous voice too short")
        << QByteArray(half + "<forward><duration>1</duration><voice>2</voice></forward>" + backup(1) + inVoice(quarter, 3))
        << "Backup partial previous voice, not enough events, backup=1, totalDivisions=3, remaining=1.";
    // Without a type, a third of a whole note has no note value: the note is refused, as the
    // score could keep it only without a length, which no export writes.
    QTest::newRow("note of no value")
        << QByteArray("<attributes><divisions>3</divisions></attributes><note><pitch><step>C</step><octave>4</octave>"
                      "</pitch><duration>4</duration></note>"
                      + backup(2) + inVoice(musicXmlNote("E", 4, 3, "quarter"), 2))
        << "Unexpected duration 4.";
    QTest::newRow("forward of a dotted length") << QByteArray("<forward><duration>3</duration></forward>")
                                                << "Unexpected duration 3.";
    // At three divisions to the quarter a forward of 4 is a third of a whole note.
    QTest::newRow("forward of no note value")
        << QByteArray("<attributes><divisions>3</divisions></attributes><forward><duration>4</duration></forward>")
        << "Unexpected duration 4.";
    QTest::newRow("forward without duration") << QByteArray("<forward><voice>1</voice></forward>") << "Missing duration.";
    // No voice runs past the bar, the first or a later one: the export could not write it back.
    const QByteArray fourFour("<attributes><time><beats>4</beats><beat-type>4</beat-type></time></attributes>");
    QTest::newRow("one voice past the bar")
        << times(quarter, 5)
        << "Note goes past the end of the measure, voice=1, position=4, duration=1, measureLength=4." + noTime;
    QTest::newRow("one voice past a bar of 4/4")
        << QByteArray(fourFour + times(quarter, 5))
        << "Note goes past the end of the measure, voice=1, position=4, duration=1, measureLength=4.";
    QTest::newRow("a breve without a time signature")
        << musicXmlNote("C", 4, 8, "breve")
        << "Element duration value 8 is outside the allowed range 0 to 4." + noTime;
    QTest::newRow("a breve in 4/4")
        << QByteArray(fourFour + musicXmlNote("C", 4, 8, "breve"))
        << "Element duration value 8 is outside the allowed range 0 to 4.";
    QTest::newRow("second voice past the bar")
        << QByteArray(times(quarter, 4) + backup(4) + times(inVoice(half, 2), 3))
        << "Note goes past the end of the measure, voice=2, position=4, duration=2, measureLength=4." + noTime;
    // A voice that goes on after a backup to the start adds to what it holds.
    QTest::newRow("one voice on two staves past the bar")
        << QByteArray("<attributes><staves>2</staves></attributes>" + musicXmlNote("C", 4, 4, "whole") + backup(4)
                      + musicXmlNote("C", 3, 4, "whole", "<staff>2</staff>"))
        << "Note goes past the end of the measure, voice=1, position=4, duration=4, measureLength=4." + noTime;
    QTest::newRow("two untyped whole-bar rests in 3/4")
        << QByteArray("<attributes><time><beats>3</beats><beat-type>4</beat-type></time></attributes>"
                      + times("<note><rest/><duration>3</duration></note>", 2))
        << "Note goes past the end of the measure, voice=1, position=3, duration=3, measureLength=3.";
    // A dotted whole timed as one bar: the score holds a bar and a half.
    QTest::newRow("dotted whole timed as a bar")
        << musicXmlNote("C", 4, 4, "whole", "<dot/>")
        << "Note goes past the end of the measure, voice=1, position=0, duration=4, measureLength=4." + noTime;
    // Each type rounds its duration: eight eighths and a 32nd timed short of the bar hold more.
    QTest::newRow("types that round past the bar")
        << QByteArray("<attributes><divisions>240</divisions></attributes>" + times(musicXmlNote("C", 4, 113, "eighth"), 8)
                      + musicXmlNote("C", 4, 30, "32nd"))
        << "Note goes past the end of the measure, voice=1, position=960, duration=30, measureLength=960." + noTime;
    QTest::newRow("forward past the bar")
        << QByteArray(times(quarter, 4) + "<forward><duration>1</duration></forward>")
        << "Forward goes past the end of the measure, voice=0, position=4, duration=1, measureLength=4." + noTime;
}

void tst_MusicXmlMeasure::moveErrors()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, message);
    TNotationScore score;
    const QString error = musicXmlRead(score, musicXmlOnePart(musicXmlMeasure(content)));
    QCOMPARE(musicXmlMessage(error), message);
}

void tst_MusicXmlMeasure::forwardKeepsTimeInItsVoice()
{
    const QByteArray content = musicXmlNote("C", 4, 2, "half") + "<forward><duration>2</duration></forward>";
    TNotationScore score;
    const QString error = musicXmlRead(score, musicXmlOnePart(musicXmlMeasure(content)));
    QVERIFY2(error.isEmpty(), qPrintable(error));
    // A forward without a voice number has a voice of its own.
    const TNotationVoice *own = musicXmlVoice(score, 0, 0, 1);
    QVERIFY(own);
    QCOMPARE(own->Count(), 1);
    QCOMPARE(own->Event(0)->duration, 2);
    QCOMPARE(own->Event(0)->NoteCount(), 0);
    QVERIFY(!own->Event(0)->rest);
}

void tst_MusicXmlMeasure::pickupAndShortLastBar()
{
    const QByteArray document = musicXmlOnePart(
        measure(0, "<attributes><divisions>1</divisions>" + threeFour() + "</attributes>" + quarter)
        + measure(1, times(quarter, 3)) + measure(2, times(quarter, 2)));
    TNotationScore score;
    const QString error = musicXmlRead(score, document);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QCOMPARE(score.BarCount(), 3);
    QCOMPARE(score.BarAt(0)->meterCode, int(TTimeSigNS::ts34));
    QCOMPARE(score.BarAt(0)->irregularBarLength, 2400);
    QCOMPARE(score.BarAt(1)->irregularBarLength, 0);
    QCOMPARE(score.BarAt(2)->irregularBarLength, 4800);
    QCOMPARE(score.Part(0)->MeasureAt(0)->irregularBarLength, 2400);
    QCOMPARE(score.anacrusisLength, 2400);
    QVERIFY(score.anacrusisCompensating);
}

void tst_MusicXmlMeasure::unevenBarIsCompletedWithRests()
{
    const QByteArray full = musicXmlMeasure(musicXmlNote("C", 5, 4, "whole"));
    const QByteArray half = musicXmlMeasure(musicXmlNote("C", 4, 2, "half"));
    TNotationScore score;
    const QString error = musicXmlRead(score, musicXmlTwoParts(full, half));
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QCOMPARE(score.BarAt(0)->irregularBarLength, 0);
    const TNotationVoice *completed = musicXmlVoice(score, 1, 0, 0);
    QVERIFY(completed);
    QCOMPARE(completed->Count(), 2);
    QVERIFY(completed->Event(1)->rest);
    QCOMPARE(completed->Event(1)->duration, 2);
    QCOMPARE(completed->EndOffset(), 9600);
}

void tst_MusicXmlMeasure::wholeMeasureRestInAnyMetre_data()
{
    QTest::addColumn<QByteArray>("time");
    QTest::addColumn<QByteArray>("rest");
    QTest::addColumn<int>("barTicks");

    const QByteArray threeFourRest = QByteArrayLiteral("<note><rest/><duration>3</duration><type>whole</type></note>");
    QTest::newRow("3/4 typed whole") << threeFour() << threeFourRest << 7200;
    QTest::newRow("3/4 without type") << threeFour() << QByteArray("<note><rest/><duration>3</duration></note>")
                                      << 7200;
    QTest::newRow("6/8 measure rest")
        << QByteArray("<time><beats>6</beats><beat-type>8</beat-type></time>")
        << QByteArray("<note><rest measure=\"yes\"/><duration>3</duration></note>") << 7200;
    QTest::newRow("3/2 measure rest")
        << QByteArray("<time><beats>3</beats><beat-type>2</beat-type></time>")
        << QByteArray("<note><rest measure=\"yes\"/><duration>6</duration><type>whole</type></note>") << 14400;
    QTest::newRow("2/4 measure rest") << QByteArray("<time><beats>2</beats><beat-type>4</beat-type></time>")
                                      << QByteArray("<note><rest measure=\"yes\"/><duration>2</duration></note>")
                                      << 4800;
}

void tst_MusicXmlMeasure::wholeMeasureRestInAnyMetre()
{
    QFETCH(QByteArray, time);
    QFETCH(QByteArray, rest);
    QFETCH(int, barTicks);
    // Two bars of rest: no voice is left, so each bar shows its bar rest.
    const QByteArray document = musicXmlOnePart(
        measure(1, "<attributes><divisions>1</divisions>" + time + "</attributes>" + rest) + measure(2, rest));
    TNotationScore score;
    const QString error = musicXmlRead(score, document);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QCOMPARE(score.BarCount(), 2);
    for (int b = 0; b < 2; ++b) {
        QCOMPARE(score.BarAt(b)->NominalLength(), barTicks);
        QCOMPARE(score.BarAt(b)->irregularBarLength, 0);
        QCOMPARE(score.Part(0)->MeasureAt(b)->VoiceCount(), 0);
    }
    QCOMPARE(score.anacrusisLength, 0);
}

void tst_MusicXmlMeasure::wholeMeasureRestBesideAnotherVoice()
{
    // In 3/4 a whole-measure rest in voice 2 becomes the bar of rests of that voice, not a
    // whole note's rest that outlasts the bar.
    const QByteArray content = "<attributes><divisions>1</divisions>" + threeFour() + "</attributes>"
                               + times(quarter, 3) + backup(3)
                               + "<note><rest measure=\"yes\"/><duration>3</duration><voice>2</voice></note>";
    TNotationScore score;
    const QString error = musicXmlRead(score, musicXmlOnePart(measure(1, content)));
    QVERIFY2(error.isEmpty(), qPrintable(error));
    const TNotationVoice *rests = musicXmlVoice(score, 0, 0, 1);
    QVERIFY(rests);
    QCOMPARE(rests->EndOffset(), 7200);
    for (int e = 0; e < rests->Count(); ++e)
        QVERIFY(rests->Event(e)->rest);
    QCOMPARE(score.BarAt(0)->irregularBarLength, 0);
}

QTEST_MAIN(tst_MusicXmlMeasure)
#include "tst_music_xml_measure.moc"
