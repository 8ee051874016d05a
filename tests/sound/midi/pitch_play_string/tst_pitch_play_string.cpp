/*
 * Checks TPitchPlayString in both directions: a pitch written as a play string or as a note string
 * with its length, and a pitch read back from such text. The tables hold single cases, and the
 * last test sends spellings through writing and reading to show that nothing is lost on the way.
 */
#include "sound/midi/pitch_play_string.h"

#include <QtTest/QTest>

class TestPitchPlayString : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void write_data();
    void write();
    void read_data();
    void read();
    void everySpellingReadsBack();
};

void TestPitchPlayString::write_data()
{
    QTest::addColumn<TPitch>("pitch");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("playString");
    QTest::addColumn<QString>("noteString");

    QTest::newRow("middle C") << TPitch(TNoteNameNS::nnC, 5) << 8 << "O5C" << "X1L8O5C";
    QTest::newRow("sharp below") << TPitch(TNoteNameNS::nnFsh, 4) << 2 << "O4F#" << "X1L2O4F#";
    QTest::newRow("flat above") << TPitch(TNoteNameNS::nnBfl, 6) << 4 << "O6B-" << "X1L4O6B-";
    // No pitch gives empty text, without the X1 and L4 that would otherwise come first.
    QTest::newRow("none") << TPitch() << 4 << "" << "";
}

void TestPitchPlayString::write()
{
    QFETCH(TPitch, pitch);
    QFETCH(int, code);
    QFETCH(QString, playString);
    QFETCH(QString, noteString);

    QCOMPARE(TPitchPlayString::toPlayString(pitch), playString);
    QCOMPARE(TPitchPlayString::toNoteString(pitch, code), noteString);
}

void TestPitchPlayString::read_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<TPitch>("expected");

    QTest::newRow("default octave") << "C" << TPitch(TNoteNameNS::nnC, 5);
    // Reading stops at the first note, so G plays no part; the codes before it still set the
    // octave.
    QTest::newRow("octave and length codes") << "L8 O6 E- G" << TPitch(TNoteNameNS::nnEfl, 6);
    // 60 is C 5, so 61 is the key above it, which could be C sharp or D flat. The flat is chosen.
    QTest::newRow("number spelled with flats") << "N61" << TPitch(TNoteNameNS::nnDfl, 5);
    // A rest in first place ends the search; the C after it is not taken instead.
    QTest::newRow("a rest first") << "R C" << TPitch();
    QTest::newRow("empty") << "" << TPitch();
    QTest::newRow("nothing readable") << "??" << TPitch();
}

void TestPitchPlayString::read()
{
    QFETCH(QString, text);
    QFETCH(TPitch, expected);

    QCOMPARE(TPitchPlayString::fromPlayString(text), expected);
}

void TestPitchPlayString::everySpellingReadsBack()
{
    // nnNone follows the last real name and serves as the end of the loop, so a name added before
    // it is covered as well.
    for (int name = TNoteNameNS::nnCflfl; name < TNoteNameNS::nnNone; ++name) {
        for (int octave = 2; octave <= 7; ++octave) {
            const TPitch pitch(TNoteName(name), octave);
            const QString text = TPitchPlayString::toPlayString(pitch);
            QVERIFY2(!text.isEmpty(), qPrintable(QString::number(name)));
            QCOMPARE(TPitchPlayString::fromPlayString(text), pitch);
        }
    }
}

QTEST_GUILESS_MAIN(TestPitchPlayString)
#include "tst_pitch_play_string.moc"
