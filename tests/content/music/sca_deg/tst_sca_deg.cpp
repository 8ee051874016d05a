/*
 * Checks scale degrees, first on their own (names, texts, moving round the seven degrees) and then
 * placed in an octave, where steps and distances depend on the tonality or key. Before the first
 * test, a copy of the packaged database is opened in a temporary folder and the shared tonality
 * data is read from it; after the last one the connection is taken down. Directions are passed as
 * numbers, with 0 for up and 1 for down. Tables in the _data slots feed the slots of the same base
 * name.
 */
#include "../packaged_tonalities.h"

#include "content/music/key.h"
#include "content/music/mel_sca_deg.h"
#include "core/task_result.h"
#include "test_database.h"

#include <QtTest/QtTest>

using namespace TTonalityNS;

class tst_ScaDeg : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void names_data();
    void names();
    void texts();
    void move_data();
    void move();
    void sameAs();
    void stepped_data();
    void stepped();
    void neighbours();
    void directions_data();
    void directions();
    void distances_data();
    void distances();
    void displayTexts();

private:
    // Holds the database copy. QTemporaryDir deletes the folder when it is destroyed, so the
    // connection has to be finished with before that.
    QTemporaryDir mTemp;
    QSqlDatabase mDatabase;
};

// Qt Test calls this once before the other slots, and a failure here keeps them from running. The
// tonality data sits in a single shared instance, so one read serves the whole run.
void tst_ScaDeg::initTestCase()
{
    QVERIFY(mTemp.isValid());
    TTestDatabase::temporaryRoot();
    QString error;
    // The name serves both as the file name, degrees.fdb, and as the connection name, which
    // cleanupTestCase() must repeat exactly.
    mDatabase = openPackagedCopy(mTemp, QStringLiteral("degrees"), error);
    QVERIFY2(mDatabase.isOpen(), qPrintable(error));
    TTaskResult result;
    QVERIFY2(TTonalityData::instance().readDB(result, mDatabase), qPrintable(result.fullMessage()));
}

void tst_ScaDeg::cleanupTestCase()
{
    mDatabase.close();
    // Qt wants no QSqlDatabase handle on a connection when it is removed, so the member is
    // replaced by an empty one first.
    mDatabase = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("degrees"));
}

// Styles 0 and 1 give names and differ at the seventh degree, 2 gives the number and 3 the
// ordinal. A degree outside 1 to 7 or an unknown style gives an empty text.
void tst_ScaDeg::names_data()
{
    QTest::addColumn<int>("degree");
    QTest::addColumn<int>("style");
    QTest::addColumn<QString>("name");

    QTest::newRow("tonic") << 1 << 0 << "Tonic";
    QTest::newRow("subdominant") << 4 << 0 << "Sub Dominant";
    QTest::newRow("submediant") << 6 << 0 << "Sub Mediant";
    QTest::newRow("leading note") << 7 << 0 << "Leading Note";
    QTest::newRow("seventh") << 7 << 1 << "Seventh";
    QTest::newRow("number") << 2 << 2 << "2";
    QTest::newRow("ordinal") << 3 << 3 << "3rd";
    QTest::newRow("no degree") << 0 << 0 << "";
    QTest::newRow("beyond 7") << 8 << 2 << "";
    QTest::newRow("no style") << 1 << 4 << "";
}

void tst_ScaDeg::names()
{
    QFETCH(int, degree);
    QFETCH(int, style);
    QFETCH(QString, name);
    QCOMPARE(TScaDeg::degreeText(degree, style), name);
    // The raised degree has the same name as the plain one, as nameText() leaves the accidental
    // out.
    QCOMPARE(TScaDeg(degree, 1).nameText(style), name);
    // Validity hangs on the degree alone, so the row with the unknown style still expects a valid
    // degree.
    QCOMPARE(TScaDeg(degree, 0).isValid(), degree >= 1 && degree <= 7);
}

void tst_ScaDeg::texts()
{
    // An accidental follows in brackets with its sign, and 0 is not written at all.
    QCOMPARE(TScaDeg(7, 1).toString(), QStringLiteral("7(1)"));
    QCOMPARE(TScaDeg(2, -1).toString(), QStringLiteral("2(-1)"));
    QCOMPARE(TScaDeg(3, 0).toString(), QStringLiteral("3"));
    const QList<TScaDeg> degrees = {TScaDeg(1, 0), TScaDeg(7, 1), TScaDeg(3, 0)};
    QCOMPARE(TScaDeg::listTexts(degrees), QStringList({"1", "7(1)", "3"}));
    QCOMPARE(TScaDeg::listText(degrees), QStringLiteral("1 7(1) 3"));
    QCOMPARE(TScaDeg::listText({}), QString());
}

// The degrees form a ring of seven, and the octave count changes by one whenever a step passes
// between 7 and 1. From 6 up 3 goes 7, 1, 2 and crosses once. From 2 down 9 reaches 7 after two
// steps and again after nine, so it counts -2.
void tst_ScaDeg::move_data()
{
    QTest::addColumn<int>("degree");
    QTest::addColumn<int>("steps");
    QTest::addColumn<bool>("down");
    QTest::addColumn<int>("moved");
    QTest::addColumn<int>("octaves");

    QTest::newRow("6 up 3") << 6 << 3 << false << 2 << 1;
    QTest::newRow("2 down 9") << 2 << 9 << true << 7 << -2;
    QTest::newRow("7 up an octave") << 7 << 7 << false << 7 << 1;
    QTest::newRow("1 down 1") << 1 << 1 << true << 7 << -1;
    QTest::newRow("no steps") << 4 << 0 << true << 4 << 0;
    QTest::newRow("no degree stays") << 0 << 3 << false << 0 << 0;
}

void tst_ScaDeg::move()
{
    QFETCH(int, degree);
    QFETCH(int, steps);
    QFETCH(bool, down);
    QFETCH(int, moved);
    QFETCH(int, octaves);
    TScaDeg scaDeg(degree, 1);
    int counter = 0;
    scaDeg.move(steps, down, &counter);
    QCOMPARE(scaDeg, TScaDeg(moved, 1));
    QCOMPARE(counter, octaves);
    // The same number of steps the other way must undo the move. The counter may be left out, and
    // the accidental of 1 survives both moves.
    scaDeg.move(steps, !down);
    QCOMPARE(scaDeg, TScaDeg(degree, 1));
}

void tst_ScaDeg::sameAs()
{
    const TScaDeg degree(5, -1);
    const TScaDeg same(5, -1);
    const TScaDeg other(5, 0);
    QVERIFY(degree.sameAs(&same));
    QVERIFY(!degree.sameAs(&other));
    QVERIFY(!degree.sameAs(nullptr));

    const TMel_ScaDeg placed(5, -1, 4);
    const TMel_ScaDeg samePlace(5, -1, 4);
    // Only the octave differs here, which is enough to make placed degrees unequal.
    const TMel_ScaDeg otherOctave(5, -1, 5);
    QVERIFY(placed.sameAs(&samePlace));
    QVERIFY(!placed.sameAs(&otherOctave));
    QVERIFY(!placed.sameAs(nullptr));
}

// The accidental of the result comes from the tonality, not from the starting degree: 7 in
// harmonic minor arrives with 1, and a raised 4 steps to a plain 5. The top degree depends on the
// tonality too, so a pentatonic scale passes into the next octave after 5.
void tst_ScaDeg::stepped_data()
{
    QTest::addColumn<int>("tonality");
    QTest::addColumn<TMel_ScaDeg>("from");
    QTest::addColumn<int>("direction");
    QTest::addColumn<TMel_ScaDeg>("to");

    QTest::newRow("7 up to the next octave") << int(tonMajor) << TMel_ScaDeg(7, 0, 5) << 0 << TMel_ScaDeg(1, 0, 6);
    QTest::newRow("1 down in harmonic minor") << int(tonHarmonicMinor) << TMel_ScaDeg(1, 0, 5) << 1
                                              << TMel_ScaDeg(7, 1, 4);
    QTest::newRow("6 up in harmonic minor") << int(tonHarmonicMinor) << TMel_ScaDeg(6, 0, 5) << 0
                                            << TMel_ScaDeg(7, 1, 5);
    QTest::newRow("raise dropped on the way") << int(tonMajor) << TMel_ScaDeg(4, 1, 5) << 0 << TMel_ScaDeg(5, 0, 5);
    QTest::newRow("pentatonic top up") << int(tonMinorPentatonic) << TMel_ScaDeg(5, 0, 5) << 0
                                       << TMel_ScaDeg(1, 0, 6);
    QTest::newRow("pentatonic tonic down") << int(tonMajorPentatonic) << TMel_ScaDeg(1, 0, 5) << 1
                                           << TMel_ScaDeg(5, 0, 4);
    // With no degree or no direction the result is zero throughout, and even the octave 5 is not
    // carried over.
    QTest::newRow("no degree") << int(tonMajor) << TMel_ScaDeg(0, 0, 5) << 0 << TMel_ScaDeg(0, 0, 0);
    QTest::newRow("no direction") << int(tonMajor) << TMel_ScaDeg(3, 0, 5) << 2 << TMel_ScaDeg(0, 0, 0);
}

void tst_ScaDeg::stepped()
{
    QFETCH(int, tonality);
    QFETCH(TMel_ScaDeg, from);
    QFETCH(int, direction);
    QFETCH(TMel_ScaDeg, to);
    const TMel_ScaDeg got = from.stepped(tonality, direction);
    const QString text = QStringLiteral("%1(%2)/%3").arg(got.scaleDegree).arg(got.accidental).arg(got.octave);
    // sameAs() only answers yes or no, so the text built above shows what was actually reached.
    QVERIFY2(got.sameAs(&to), qPrintable(text));
}

void tst_ScaDeg::neighbours()
{
    const QList<TMel_ScaDeg> degrees = {TMel_ScaDeg(2, 0, 5), TMel_ScaDeg(1, 1, 6), TMel_ScaDeg(1, 0, 6)};
    // The step up from 7 in octave 5 is a plain 1 in octave 6, yet the raised 1 at index 1 is
    // found before the plain one at index 2. The search goes by degree and octave, ignores the
    // accidental and returns the first match.
    QCOMPARE(TMel_ScaDeg(7, 0, 5).findStepNeighbour(degrees, tonMajor, 0), 1);
    QCOMPARE(TMel_ScaDeg(3, 0, 5).findStepNeighbour(degrees, tonMajor, 1), 0);
    QCOMPARE(TMel_ScaDeg(3, 0, 5).findStepNeighbour(degrees, tonMajor, 0), -1);
    QCOMPARE(TMel_ScaDeg::indexOf(degrees, 1, 6), 1);
    QCOMPARE(TMel_ScaDeg::indexOf(degrees, 1, 5), -1);
}

void tst_ScaDeg::directions_data()
{
    QTest::addColumn<TMel_ScaDeg>("from");
    QTest::addColumn<TMel_ScaDeg>("to");
    QTest::addColumn<int>("direction");

    // The octave outweighs the degree: 7 in octave 4 to 1 in octave 5 is upwards although the
    // degree number falls. Accidentals do not count, so 4 and a raised 4 are the same place,
    // answered with 3.
    QTest::newRow("leading note to tonic") << TMel_ScaDeg(7, 0, 4) << TMel_ScaDeg(1, 0, 5) << 0;
    QTest::newRow("down a step") << TMel_ScaDeg(3, 0, 5) << TMel_ScaDeg(2, 0, 5) << 1;
    QTest::newRow("octave down") << TMel_ScaDeg(1, 0, 6) << TMel_ScaDeg(5, 0, 5) << 1;
    QTest::newRow("same place") << TMel_ScaDeg(4, 0, 5) << TMel_ScaDeg(4, 1, 5) << 3;
}

void tst_ScaDeg::directions()
{
    QFETCH(TMel_ScaDeg, from);
    QFETCH(TMel_ScaDeg, to);
    QFETCH(int, direction);
    QCOMPARE(from.directionTo(to), direction);
}

// Semitones are signed and negative downwards, while the interval name has no direction: -1 goes
// with a minor second.
void tst_ScaDeg::distances_data()
{
    QTest::addColumn<TKey>("key");
    QTest::addColumn<TMel_ScaDeg>("from");
    QTest::addColumn<TMel_ScaDeg>("to");
    QTest::addColumn<int>("semitones");
    QTest::addColumn<int>("interval");

    QTest::newRow("tonic to dominant") << TKey() << TMel_ScaDeg(1, 0, 5) << TMel_ScaDeg(5, 0, 5) << 7
                                       << int(TIntervalNameNS::intPer5);
    QTest::newRow("tonic down to leading note") << TKey() << TMel_ScaDeg(1, 0, 5) << TMel_ScaDeg(7, 0, 4) << -1
                                                << int(TIntervalNameNS::intMin2);
    // The accidental passed is 0, yet the seventh is taken as G#, as harmonic minor raises it by
    // itself. From there down to C is 8 semitones; from a plain G it would be 7.
    QTest::newRow("raised 7th of A minor") << TKey(tonHarmonicMinor, 0, true) << TMel_ScaDeg(7, 0, 5)
                                           << TMel_ScaDeg(3, 0, 5) << -8 << int(TIntervalNameNS::intMin6);
    QTest::newRow("D major an octave") << TKey(tonMajor, 2, true) << TMel_ScaDeg(2, 0, 4) << TMel_ScaDeg(2, 0, 5)
                                       << 12 << int(TIntervalNameNS::intPer8);
}

void tst_ScaDeg::distances()
{
    QFETCH(TKey, key);
    QFETCH(TMel_ScaDeg, from);
    QFETCH(TMel_ScaDeg, to);
    QFETCH(int, semitones);
    QFETCH(int, interval);
    QCOMPARE(from.semitonesTo(key, to), semitones);
    QCOMPARE(int(from.intervalTo(key, to)), interval);
}

void tst_ScaDeg::displayTexts()
{
    // The sign is relative to octave 5, with a minus below and a plus above. The accidental is not
    // shown.
    QCOMPARE(TMel_ScaDeg(3, 0, 4).displayText(), QStringLiteral("-3"));
    QCOMPARE(TMel_ScaDeg(3, 0, 6).displayText(), QStringLiteral("+3"));
    QCOMPARE(TMel_ScaDeg(3, 1, 5).displayText(), QStringLiteral("3"));
    // Here the argument is an index from 0 to 10 into a list of interval names, unlike in
    // TScaDeg::degreeText(), where it is a scale degree.
    QCOMPARE(TMel_ScaDeg::degreeText(0), QStringLiteral("Major 2nd"));
    QCOMPARE(TMel_ScaDeg::degreeText(4), QStringLiteral("Tritone"));
    QCOMPARE(TMel_ScaDeg::degreeText(10), QStringLiteral("Perfect 8ve"));
    QCOMPARE(TMel_ScaDeg::degreeText(11), QString());
    QCOMPARE(TMel_ScaDeg::degreeText(-1), QString());
}

QTEST_GUILESS_MAIN(tst_ScaDeg)
#include "tst_sca_deg.moc"
