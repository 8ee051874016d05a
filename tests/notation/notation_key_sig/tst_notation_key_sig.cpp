/*
 * Checks the conversions between three forms of a key signature: a count with a kind (0 sharps, 1
 * flats, 2 none), one signed number with flats negative, and a TKeySignature value. It also checks
 * the table of accidentals per octave and letter that a key sets up. The functions are free and
 * keep no state, so the tests are independent of each other.
 */
#include "notation/model/notation_key_sig.h"

#include <QtTest/QtTest>

class tst_NotationKeySig : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void signedForm_data();
    void signedForm();
    void fromSigned_data();
    void fromSigned();
    void valueAndSplit();
    void memoryInit_data();
    void memoryInit();
};

// Counts outside 1 to 7 give 0, the same result as no key, so the signed form can't tell the two
// apart.
void tst_NotationKeySig::signedForm_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("expected");

    QTest::newRow("three sharps") << 3 << 0 << 3;
    QTest::newRow("seven flats") << 7 << 1 << -7;
    QTest::newRow("no key") << 2 << 2 << 0;
    QTest::newRow("eight sharps") << 8 << 0 << 0;
    QTest::newRow("zero sharps") << 0 << 0 << 0;
    QTest::newRow("negative count") << -1 << 1 << 0;
}

void tst_NotationKeySig::signedForm()
{
    QFETCH(int, count);
    QFETCH(int, kind);
    QFETCH(int, expected);
    QCOMPARE(keySigSigned(count, kind), expected);
}

// A signed 0 comes back as kind 2, not as zero sharps.
void tst_NotationKeySig::fromSigned_data()
{
    QTest::addColumn<int>("signedCount");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("kind");

    QTest::newRow("none") << 0 << true << 0 << 2;
    QTest::newRow("one sharp") << 1 << true << 1 << 0;
    QTest::newRow("seven sharps") << 7 << true << 7 << 0;
    QTest::newRow("four flats") << -4 << true << 4 << 1;
    QTest::newRow("seven flats") << -7 << true << 7 << 1;
    QTest::newRow("eight sharps") << 8 << false << 99 << 99;
    QTest::newRow("eight flats") << -8 << false << 99 << 99;
}

void tst_NotationKeySig::fromSigned()
{
    QFETCH(int, signedCount);
    QFETCH(bool, ok);
    QFETCH(int, count);
    QFETCH(int, kind);

    // 99 is no valid count or kind, so the two failing rows show that the outputs are left
    // untouched on failure.
    int gotCount = 99;
    int gotKind = 99;
    QCOMPARE(keySigFromSigned(signedCount, gotCount, gotKind), ok);
    QCOMPARE(gotCount, count);
    QCOMPARE(gotKind, kind);
    // The way back must agree: -4 gives count 4 and kind 1, which gives -4 again.
    if (ok && signedCount != 0)
        QCOMPARE(keySigSigned(gotCount, gotKind), signedCount);
}

void tst_NotationKeySig::valueAndSplit()
{
    QCOMPARE(keySigValue(3, 0), TKeySignature(3, true));
    QCOMPARE(keySigValue(2, 1), TKeySignature(2, false));
    // Without a key the value holds flats: splitting it gives kind 1, not 2.
    QCOMPARE(keySigValue(0, 2), TKeySignature(0, false));

    // Both start at a value the split can't return, which shows that it sets both.
    int count = -1;
    int kind = -1;
    keySigValueSplit(TKeySignature(5, false), count, kind);
    QCOMPARE(count, 5);
    QCOMPARE(kind, 1);
    keySigValueSplit(TKeySignature(4, true), count, kind);
    QCOMPARE(count, 4);
    QCOMPARE(kind, 0);
}

void tst_NotationKeySig::memoryInit_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("count");
    // Accidental offsets of C D E F G A B: 1 flat, 2 natural, 3 sharp.
    QTest::addColumn<QList<int>>("offsets");

    // Two sharps are F and C, so the first and fourth letters hold 3 and the others 2.
    QTest::newRow("D major") << 0 << 2 << QList<int>{3, 2, 2, 3, 2, 2, 2};
    QTest::newRow("E major") << 0 << 4 << QList<int>{3, 3, 2, 3, 3, 2, 2};
    QTest::newRow("C sharp major") << 0 << 7 << QList<int>{3, 3, 3, 3, 3, 3, 3};
    QTest::newRow("F major") << 1 << 1 << QList<int>{2, 2, 2, 2, 2, 2, 1};
    QTest::newRow("A flat major") << 1 << 4 << QList<int>{2, 1, 1, 2, 2, 1, 1};
    QTest::newRow("no key ignores the count") << 2 << 5 << QList<int>{2, 2, 2, 2, 2, 2, 2};
}

void tst_NotationKeySig::memoryInit()
{
    QFETCH(int, kind);
    QFETCH(int, count);
    QFETCH(QList<int>, offsets);

    TNotationAccidentalMemory memory;
    // Neither 0 nor 5 is an expected offset or owner, so an entry that accidentalMemoryInit skips
    // is caught.
    for (auto &row : memory)
        row.fill({0, 5});
    accidentalMemoryInit(memory, kind, count);
    // The key applies alike in each octave, and -1 stands in each owner, whatever was there
    // before.
    for (std::size_t octave = 0; octave < memory.size(); ++octave) {
        for (std::size_t letter = 0; letter < 7; ++letter) {
            QCOMPARE(memory[octave][letter].offset, offsets.at(qsizetype(letter)));
            QCOMPARE(memory[octave][letter].owner, -1);
        }
    }

    TNotationAccidentalMemory copy;
    accidentalMemoryCopy(memory, copy);
    QVERIFY(copy == memory);
}

QTEST_APPLESS_MAIN(tst_NotationKeySig)
#include "tst_notation_key_sig.moc"
