#include "../resolution_findings.h"

#include "content/part_writing/rules/four_part/r_4p23_01.h"
#include "default_debug_output.h"

#include <QtTest/QtTest>

using namespace TPartWriting;

namespace {

// It+6 of C major (Ab2 C4 F#4 C5) to V: the bass falls to G, #4 rises, one 1 rises to 2 and
// the other falls to 7.
const QStringList majorToV{"C6 B5", "F#5 G5", "C5 D5", "Ab3 G3"};

} // namespace

class tst_R_4P23_01 : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void resolutions_data();
    void resolutions();
    void resolutionsInOtherKeys_data();
    void resolutionsInOtherKeys();
    void failureCarriesMarksTextsAndVoices_data();
    void failureCarriesMarksTextsAndVoices();
    void chordsWithoutAResolution_data();
    void chordsWithoutAResolution();
    void dominantSeventhRowWritesADebugLine();

private:
    static void judgeResolutions(const QStringList &voices, const QList<int> &chords, const CheckKey &key,
                                 const QString &lineStatuses, const QString &lineMessages);
    TPackagedTestDatabase databases{QStringLiteral("r_4p23_01")};
};

void tst_R_4P23_01::initTestCase()
{
    // The V7 row's debug line goes to the default category.
    switchDefaultDebugOn();
    const QStringList errors = loadCheckHarmony(databases);
    QVERIFY2(errors.isEmpty(), qPrintable(errors.join(QLatin1Char('\n'))));
}

void tst_R_4P23_01::resolutions_data()
{
    QTest::addColumn<QStringList>("voices");
    QTest::addColumn<QList<int>>("chords");
    QTest::addColumn<bool>("minor");
    // The lines of the table row, in order: "#4" then "1".
    QTest::addColumn<QString>("lineStatuses");
    QTest::addColumn<QString>("lineMessages");

    const QString different = QStringLiteral(": every voice different");
    QTest::newRow("to V, major") << majorToV << QList{66, 13} << false << "pass pass"
                                 << different + "|" + different;
    // A minor: F2 A3 D#4 A4 to E2 B3 E4 G#4.
    QTest::newRow("to V, minor") << QStringList{"A5 G#5", "D#5 E5", "A4 B4", "F3 E3"} << QList{63, 13} << true
                                 << "pass pass" << different + "|" + different;
    QTest::newRow("to V, both 1s fall to 7") << QStringList{"C6 B5", "F#5 G5", "C5 B4", "Ab3 G3"} << QList{66, 13}
                                             << false << "pass fail"
                                             << different + "|: not enough unique resolution types";
    // #4 rising to G does not leave room for the seventh F: it has to fall a half step.
    QTest::newRow("to V7, #4 falls a half step") << QStringList{"C6 B5", "F#5 F5", "C5 D5", "Ab3 G3"} << QList{66, 30}
                                                 << false << "pass pass" << different + "|" + different;
    QTest::newRow("to V7, #4 rises") << QStringList{"C6 B5", "F#5 G5", "C5 D5", "Ab3 G3"} << QList{66, 30} << false
                                     << "fail pass" << "|" + different;
    QTest::newRow("to V7 in minor") << QStringList{"A5 G#5", "D#5 D5", "A4 B4", "F3 E3"} << QList{63, 30} << true
                                    << "pass pass" << different + "|" + different;
    // To I64 one 1 holds and the other rises a third.
    QTest::newRow("to I64") << QStringList{"C6 C6", "F#5 G5", "C5 E5", "Ab3 G3"} << QList{66, 3} << false
                            << "pass pass" << different + "|" + different;
    QTest::newRow("to I64, a 1 falls") << QStringList{"C6 C6", "F#5 G5", "C5 B4", "Ab3 G3"} << QList{66, 3} << false
                                       << "pass fail" << different + "|";
    // Three voices on 1 and two words: always a failure; without #4 its line finds no voice.
    QTest::newRow("to I64, tripled 1") << QStringList{"C6 C6", "C5 E5", "C5 C5", "Ab3 G3"} << QList{66, 3} << false
                                       << "na fail" << "no matching voices|: not enough unique resolution types";
}

void tst_R_4P23_01::resolutions()
{
    QFETCH(QStringList, voices);
    QFETCH(QList<int>, chords);
    QFETCH(bool, minor);
    QFETCH(QString, lineStatuses);
    QFETCH(QString, lineMessages);
    judgeResolutions(voices, chords, CheckKey(minor), lineStatuses, lineMessages);
}

void tst_R_4P23_01::resolutionsInOtherKeys_data()
{
    QTest::addColumn<QStringList>("voices");
    QTest::addColumn<QList<int>>("chords");
    QTest::addColumn<CheckKey>("key");
    QTest::addColumn<QString>("lineStatuses");
    QTest::addColumn<QString>("lineMessages");

    const QString different = QStringLiteral(": every voice different");
    // The Italian sixth of E major is C E A sharp, of A flat major F flat A flat D, of
    // C sharp minor A C sharp F double-sharp, of F minor D flat F B.
    QTest::newRow("E major, to V") << QStringList{"E6 D#6", "A#5 B5", "E5 F#5", "C4 B3"} << QList{66, 13}
                                   << CheckKey(4, false) << "pass pass" << different + "|" + different;
    QTest::newRow("E major, both 1s fall to 7") << QStringList{"E6 D#6", "A#5 B5", "E5 D#5", "C4 B3"} << QList{66, 13}
                                                << CheckKey(4, false) << "pass fail"
                                                << different + "|: not enough unique resolution types";
    QTest::newRow("A flat major, to V") << QStringList{"Ab5 G5", "D5 Eb5", "Ab4 Bb4", "Fb3 Eb3"} << QList{66, 13}
                                        << CheckKey(-4, false) << "pass pass" << different + "|" + different;
    QTest::newRow("A flat major, both 1s fall to 7") << QStringList{"Ab5 G5", "D5 Eb5", "Ab4 G4", "Fb3 Eb3"}
                                                     << QList{66, 13} << CheckKey(-4, false) << "pass fail"
                                                     << different + "|: not enough unique resolution types";
    QTest::newRow("C sharp minor, to V") << QStringList{"C#6 B#5", "F##5 G#5", "C#5 D#5", "A3 G#3"} << QList{63, 13}
                                         << CheckKey(4, true) << "pass pass" << different + "|" + different;
    QTest::newRow("F minor, to V") << QStringList{"F5 E5", "B4 C5", "F4 G4", "Db3 C3"} << QList{63, 13}
                                   << CheckKey(-4, true) << "pass pass" << different + "|" + different;
}

// The sixth's degrees are found in the key of the chord symbols, with sharps or flats.
void tst_R_4P23_01::resolutionsInOtherKeys()
{
    QFETCH(QStringList, voices);
    QFETCH(QList<int>, chords);
    QFETCH(CheckKey, key);
    QFETCH(QString, lineStatuses);
    QFETCH(QString, lineMessages);
    judgeResolutions(voices, chords, key, lineStatuses, lineMessages);
}

void tst_R_4P23_01::judgeResolutions(const QStringList &voices, const QList<int> &chords, const CheckKey &key,
                                     const QString &lineStatuses, const QString &lineMessages)
{
    const CheckScore answer = checkScore(voices, chords, key);
    const R_4P23_01 rule;
    const RuleResult result = rule.test(*answer.map);
    QCOMPARE(result.children.size(), 2);
    const RuleResult &chord = result.children.at(0);
    QCOMPARE(childStatuses(chord), lineStatuses);
    QCOMPARE(childMessages(chord), lineMessages);
    QCOMPARE(chord.chord, &answer.chord(0));
    QVERIFY2(chord.message.startsWith(QStringLiteral("chord 1: ")), qPrintable(chord.message));
    QCOMPARE(result.statusText(), lineStatuses.contains(QStringLiteral("fail")) ? QStringLiteral("fail")
                                                                                 : QStringLiteral("pass"));
    // The chord the sixth resolves to is not one of the rule's own.
    QCOMPARE(result.children.at(1).message, QStringLiteral(": last chord so can't resolve anywhere"));
}

void tst_R_4P23_01::failureCarriesMarksTextsAndVoices_data()
{
    QTest::addColumn<QStringList>("voices");
    QTest::addColumn<QList<int>>("chords");
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("degreeWord");
    // The chords (0 or 1) and voices (1 soprano .. 4 bass) of the notes, in order.
    QTest::addColumn<QList<int>>("noteChords");
    QTest::addColumn<QList<int>>("noteVoices");
    QTest::addColumn<QList<int>>("voiceSlots");

    // Both voices on 1 fall: the notes in 1, not their motion; soprano and tenor named.
    QTest::newRow("doubled 1, one way") << QStringList{"C6 B5", "F#5 G5", "C5 B4", "Ab3 G3"} << QList{66, 13} << 1
                                        << "1" << QList{0, 0} << QList{1, 3} << QList{0, 2};
    // One voice moves in no listed way: its note and the note it moves to, the alto twice.
    QTest::newRow("#4 rises into V7") << QStringList{"C6 B5", "F#5 G5", "C5 D5", "Ab3 G3"} << QList{66, 30} << 0
                                      << "#4" << QList{0, 1} << QList{2, 2} << QList{1, 1};
    // Both 1s leave by a leap: two motions, four notes, no voice named.
    QTest::newRow("two voices of type other") << QStringList{"C6 G5", "F#5 G5", "C5 G4", "Ab3 G3"} << QList{66, 13}
                                              << 1 << "1" << QList{0, 1, 0, 1} << QList{1, 1, 3, 3} << QList{4, 4};
}

void tst_R_4P23_01::failureCarriesMarksTextsAndVoices()
{
    QFETCH(QStringList, voices);
    QFETCH(QList<int>, chords);
    QFETCH(int, line);
    QFETCH(QString, degreeWord);
    QFETCH(QList<int>, noteChords);
    QFETCH(QList<int>, noteVoices);
    QFETCH(QList<int>, voiceSlots);

    const CheckScore answer = checkScore(voices, chords);
    const R_4P23_01 rule;
    const RuleResult result = rule.test(*answer.map);
    const RuleResult &failure = result.children.at(0).children.at(line);
    QList<TNotationNote *> notes;
    for (int n = 0; n < noteChords.size(); ++n)
        notes.append(answer.noteOf(noteChords.at(n), noteVoices.at(n)));
    verifyShortLineFinding(failure, result, answer, notes, rule, degreeWord);
    QCOMPARE(failure.errorType, QStringLiteral("It+6 Resolution"));
    QCOMPARE((QList<int>{failure.voice1, failure.voice2}), voiceSlots);
}

void tst_R_4P23_01::chordsWithoutAResolution_data()
{
    QTest::addColumn<QStringList>("voices");
    QTest::addColumn<QList<int>>("chords");
    QTest::addColumn<QString>("message");

    QTest::newRow("last chord") << QStringList{"C6", "F#5", "C5", "Ab3"} << QList{66}
                                << ": last chord so can't resolve anywhere";
    QTest::newRow("not an Italian sixth") << QStringList{"E6 D6", "C6 B5", "G5 G5", "C4 G3"} << QList{1, 13}
                                          << ": not It6 chord";
    // IV has no row of the table.
    QTest::newRow("to IV") << QStringList{"C6 C6", "F#5 F5", "C5 A4", "Ab3 F3"} << QList{66, 10} << "";
}

void tst_R_4P23_01::chordsWithoutAResolution()
{
    QFETCH(QStringList, voices);
    QFETCH(QList<int>, chords);
    QFETCH(QString, message);

    const CheckScore answer = checkScore(voices, chords);
    const R_4P23_01 rule;
    const RuleResult result = rule.test(*answer.map);
    const RuleResult &first = result.children.at(0);
    QCOMPARE(first.status, 0);
    QCOMPARE(first.message, message);
    QVERIFY(first.children.isEmpty());
    QCOMPARE(result.status, 0);
}

void tst_R_4P23_01::dominantSeventhRowWritesADebugLine()
{
    const CheckScore answer = checkScore({"C6 B5", "F#5 G5", "C5 D5", "Ab3 G3"}, {66, 30});
    const R_4P23_01 rule;
    QTest::ignoreMessage(QtDebugMsg, "4P23.01 sharp 4 items 1 result fail");
    QCOMPARE(rule.test(*answer.map).status, 2);
}

QTEST_MAIN(tst_R_4P23_01)
#include "tst_r_4p23_01.moc"
