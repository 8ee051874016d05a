/*
 * Checks TZIntAssessment::assess on its own, with notes written as text in the table rows and
 * turned into chords by chordOf. The choice test covers question types 0 and 2, where an interval
 * is picked and assess supplies the notes it would make. The notation test covers type 1, where
 * notes are entered and assess works out interval and direction. In both, the Answer goes in
 * partly filled and is completed in place, and an empty message means a right answer.
 */
#include "content/music/interval_name.h"
#include "topics/z_int/z_int_assessment.h"

#include <QtCore/QStringList>
#include <QtTest/QTest>

#include <algorithm>

using namespace TIntervalNameNS;

namespace {

// "C#4", "Bb3", "F##5": letter, accidentals, octave.
TPitch pitchOf(const QString &text)
{
    static const QString letters = QStringLiteral("CDEFGAB");
    int accidental = 0;
    int position = 1;
    // Only a lower case b is a flat, and the scan starts after the letter, so "Bb3" gives letter
    // B, one flat and octave 3.
    for (; position < text.size() && (text.at(position) == u'#' || text.at(position) == u'b'); ++position)
        accidental += text.at(position) == u'#' ? 1 : -1;
    // Each letter takes five numbers, with the natural in the middle: C is 2, C# is 3, Db is 5 - 1
    // + 2 = 6 and Bb is 30 - 1 + 2 = 31. That leaves room for two accidentals either way; a third
    // would run into the next letter. The text must begin with a capital from A to G.
    return TPitch(TNoteName(int(letters.indexOf(text.at(0))) * 5 + accidental + 2), text.mid(position).toInt());
}

// The notes as one chord, in the order given.
TMidiPlayList chordOf(const QString &text)
{
    TMidiPlayList notes;
    const QStringList names = text.split(u',', Qt::SkipEmptyParts);
    // Only the last note gets 1 and those before it 0, which holds them together as one chord.
    // Empty text gives an empty list, because empty parts are skipped.
    for (qsizetype i = 0; i < names.size(); ++i)
        notes.addPitch(pitchOf(names.at(i)), i + 1 == names.size() ? 1 : 0);
    return notes;
}

// Handed to assess as finished text and expected back unchanged, so it names a Perfect 5th even in
// rows that ask for another interval.
const QString prefix = QStringLiteral("The interval was Perfect 5th.");

QString wrong(const QString &text)
{
    // Two spaces separate the parts. Only wrong answers carry the prefix; an answer not given, or
    // one with the wrong number of notes, gets its message alone.
    return prefix + QStringLiteral("  ") + text;
}

} // namespace

class TstZIntAssessment : public QObject
{
    Q_OBJECT

private slots:
    void choice_data();
    void choice();
    void notation_data();
    void notation();
};

void TstZIntAssessment::choice_data()
{
    QTest::addColumn<int>("questionType");
    QTest::addColumn<int>("questionInterval");
    QTest::addColumn<QString>("questionNotes");
    QTest::addColumn<int>("correctInterval");
    QTest::addColumn<int>("chosen");
    QTest::addColumn<QString>("message");
    // The notes of a wrong answer.
    QTest::addColumn<QString>("answerNotes");

    QTest::newRow("identify, nothing chosen")
        << 0 << int(intMaj3) << "C4,E4" << int(intMaj3) << int(intNone) << "Answer not selected." << "";
    QTest::newRow("identify, right") << 0 << int(intMaj3) << "C4,E4" << int(intMaj3) << int(intMaj3) << "" << "";
    // The notes of the wrong choice are built on the question's lower note, here a minor 3rd up
    // from C4, so the player can compare the two.
    QTest::newRow("identify, wrong") << 0 << int(intMaj3) << "C4,E4" << int(intMaj3) << int(intMin3)
                                     << wrong("You chose Minor 3rd.") << "C4,Eb4";
    QTest::newRow("identify a compound interval, wrong")
        << 0 << int(intMaj10) << "C4,E5" << int(intMaj10) << int(intMin10) << wrong("You chose Minor 10th.")
        << "C4,Eb5";
    // An inverse is built on the upper note instead: the chosen major 6th, 9 semitones, goes up
    // from E4 to C#5.
    QTest::newRow("inverse, wrong") << 2 << int(intMaj3) << "C4,E4" << int(intMin6) << int(intMaj6)
                                    << wrong("You chose Major 6th.") << "E4,C#5";
    // A compound interval inverts like its simple form, upward from its upper note.
    QTest::newRow("inverse of a major 9th, right")
        << 2 << int(intMaj9) << "C4,D5" << int(intMin7) << int(intMin7) << "" << "";
    // A major 9th is 14 semitones, which an octave less makes 2, and 12 - 2 = 10 is the minor 7th
    // asked for. The major 7th chosen, 11 semitones, leads from D5 to C#6.
    QTest::newRow("inverse of a major 9th, wrong") << 2 << int(intMaj9) << "C4,D5" << int(intMin7) << int(intMaj7)
                                                   << wrong("You chose Major 7th.") << "D5,C#6";
    QTest::newRow("inverse of a major 9th, its simple form chosen")
        << 2 << int(intMaj9) << "C4,D5" << int(intMin7) << int(intMaj2) << wrong("You chose Major 2nd.") << "D5,E5";
    // The tritone is its own inverse: 18 - 12 = 6 semitones, and 12 - 6 is 6 again.
    QTest::newRow("inverse of the compound tritone, right")
        << 2 << int(intCompTritone) << "C4,F#5" << int(intTritone) << int(intTritone) << "" << "";
}

void TstZIntAssessment::choice()
{
    QFETCH(int, questionType);
    QFETCH(int, questionInterval);
    QFETCH(QString, questionNotes);
    QFETCH(int, correctInterval);
    QFETCH(int, chosen);
    QFETCH(QString, message);
    QFETCH(QString, answerNotes);

    TZIntAssessment::Answer answer;
    answer.interval = chosen;
    // Starts at 1 so that the 0 expected below proves that assess wrote it. Without a choice the
    // direction is not checked.
    answer.direction = 1;
    QCOMPARE(TZIntAssessment::assess(questionType, 0, questionInterval, chordOf(questionNotes), correctInterval,
                                     prefix, answer),
             message);
    QCOMPARE(answer.interval, chosen);
    if (chosen != intNone)
        QCOMPARE(answer.direction, 0);
    // Rows with no notes listed, the right answers and the missing one, leave the returned notes
    // unchecked.
    if (!answerNotes.isEmpty())
        QCOMPARE(answer.notes.pitches(), chordOf(answerNotes).pitches());
}

void TstZIntAssessment::notation_data()
{
    QTest::addColumn<int>("questionDirection");
    QTest::addColumn<QString>("questionNotes");
    QTest::addColumn<int>("correctInterval");
    QTest::addColumn<QString>("entered");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("answerInterval");
    QTest::addColumn<int>("answerDirection");

    // Direction 1 is descending. The 5th was entered with its lower note first and still counts as
    // descending, because it is measured from the question's first note, G4, and not from the
    // first note entered.
    QTest::newRow("descending 5th, right") << 1 << "G4,C4" << int(intPer5) << "C4,G4" << "" << int(intPer5) << 1;
    QTest::newRow("descending 5th, upward")
        << 1 << "G4,C4" << int(intPer5) << "G4,D5"
        << wrong("You entered the correct interval but in the opposite direction.") << int(intPer5) << 0;
    QTest::newRow("ascending 3rd, wrong size") << 0 << "C4,E4" << int(intMaj3) << "C4,Eb4"
                                               << wrong("You entered Minor 3rd ascending.") << int(intMin3) << 0;
    // G4 down to Cb4 is 8 semitones, as many as a minor 6th, but the letters G to C span a 5th, so
    // the spelling makes it an augmented 5th.
    QTest::newRow("descending 5th, wrong size") << 1 << "G4,C4" << int(intPer5) << "G4,Cb4"
                                                << wrong("You entered Augmented 5th descending.") << int(intAug5) << 1;
    // A tritone is asked by its sound, so either spelling is right and the answer is reported as a
    // tritone. The next row asks for an augmented 4th by name, and there the same notes are wrong.
    QTest::newRow("tritone asked, diminished 5th entered")
        << 0 << "C4,F#4" << int(intTritone) << "C4,Gb4" << "" << int(intTritone) << 0;
    QTest::newRow("augmented 4th asked, diminished 5th entered")
        << 0 << "C4,F#4" << int(intAug4) << "C4,Gb4" << wrong("You entered Diminished 5th ascending.")
        << int(intDim5) << 0;
    QTest::newRow("compound tritone asked, augmented 11th entered")
        << 0 << "C4,F#5" << int(intCompTritone) << "F#5,C4" << "" << int(intCompTritone) << 0;
    // Anything but exactly two notes is turned down before measuring, leaving no interval and
    // direction 0.
    QTest::newRow("one note") << 0 << "C4,E4" << int(intMaj3) << "C4" << "Your interval must have two notes!"
                              << int(intNone) << 0;
    QTest::newRow("three notes") << 0 << "C4,E4" << int(intMaj3) << "C4,E4,G4" << "Your interval must have two notes!"
                                 << int(intNone) << 0;
    // A unison is measured from the question's first note, upwards.
    QTest::newRow("unison from the upper note")
        << 0 << "C#4,C4" << int(intDim1) << "C4,C#4" << "" << int(intDim1) << 0;
    // The same two notes as in the row above, but measured from C4 they make an augmented unison.
    // The message for a unison names no direction.
    QTest::newRow("unison from the lower note")
        << 0 << "C4,C#4" << int(intDim1) << "C4,C#4" << wrong("You entered Augmented Unison.") << int(intAug1) << 0;
}

void TstZIntAssessment::notation()
{
    QFETCH(int, questionDirection);
    QFETCH(QString, questionNotes);
    QFETCH(int, correctInterval);
    QFETCH(QString, entered);
    QFETCH(QString, message);
    QFETCH(int, answerInterval);
    QFETCH(int, answerDirection);

    TZIntAssessment::Answer answer;
    // Only the notes are filled in; interval and direction are results to be checked.
    answer.notes = chordOf(entered);
    QCOMPARE(TZIntAssessment::assess(1, questionDirection, correctInterval, chordOf(questionNotes), correctInterval,
                                     prefix, answer),
             message);
    QCOMPARE(answer.interval, answerInterval);
    QCOMPARE(answer.direction, answerDirection);
    // A descending question's answer reads top down.
    TPitchList expected = chordOf(entered).pitches();
    // The question's direction decides this, not the answer's: even the 5th entered upward by
    // mistake is expected in reverse. One or three notes stay as entered.
    if (questionDirection == 1 && expected.size() == 2)
        std::reverse(expected.begin(), expected.end());
    QCOMPARE(answer.notes.pitches(), expected);
}

// No widgets are involved, so a QCoreApplication is enough and the test runs without a display.
QTEST_GUILESS_MAIN(TstZIntAssessment)
#include "tst_z_int_assessment.moc"
