/*
 * Checks how R_4P23_04 judges the move out of a Neapolitan sixth. The chord that follows selects a
 * table of entries with conditions such as "doubled" or "minor_key", and the data rows spell the
 * expected status of the entries in table order. Both resolution tests go through
 * judgeResolutions, which builds a score, runs the rule and compares the result tree. The other
 * tests look at messages, at one failure in detail, at chords that select no table, and at how
 * terms and degree words are read. The harmony data has to be loaded first, in initTestCase.
 */
#include "../resolution_findings.h"

#include "content/part_writing/rules/four_part/r_4p23_04.h"

#include <QtTest/QtTest>

using namespace TPartWriting;

namespace {

// bII6 of C major (F3 F4 Ab4 Db5) to V: b2 falls to 7, b6 to 5, the doubled 4 to 2.
const QStringList majorToV{"Db6 B5", "Ab5 G5", "F5 D5", "F4 G4"};

} // namespace

class tst_R_4P23_04 : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void resolutions_data();
    void resolutions();
    void resolutionsInOtherKeys_data();
    void resolutionsInOtherKeys();
    void entryMessages();
    void failureCarriesMarksTextsAndVoices();
    void chordsWithoutATable_data();
    void chordsWithoutATable();
    void terms_data();
    void terms();
    void degreeWords_data();
    void degreeWords();

private:
    // Shared by the two sets of resolution rows, which differ in how they give the key. A QCOMPARE
    // that fails inside it returns from this helper alone, so code added after a call would still
    // run in the caller.
    static void judgeResolutions(const QStringList &voices, const QList<int> &chords, const CheckKey &key,
                                 const QString &entryStatuses, const QString &failureText,
                                 const QList<int> &voiceSlots);
    TPackagedTestDatabase databases{QStringLiteral("r_4p23_04")};
};

void tst_R_4P23_04::initTestCase()
{
    const QStringList errors = loadCheckHarmony(databases);
    QVERIFY2(errors.isEmpty(), qPrintable(errors.join(QLatin1Char('\n'))));
}

void tst_R_4P23_04::resolutions_data()
{
    QTest::addColumn<QStringList>("voices");
    QTest::addColumn<QList<int>>("chords");
    QTest::addColumn<bool>("minor");
    // The entries of the table the following chord selects, in order.
    QTest::addColumn<QString>("entryStatuses");
    // The failure text and voice slots of the failed entry; empty for none.
    QTest::addColumn<QString>("failureText");
    // Holds zero-based voice slots, from soprano 0 to bass 3. An entry that fails on one voice
    // names it twice, so the alto alone is {1, 1}.
    QTest::addColumn<QList<int>>("voiceSlots");

    // Compared word for word. The text names the degree and not the condition, so the same one
    // serves all three b2 entries.
    const QString b2 = QStringLiteral("Scale degree b2 is incorrectly resolved.");
    const QString four = QStringLiteral("Scale degree 4 is incorrectly resolved.");
    // Tables A, B, D, E and F: b2 not_doubled, b2 doubled soprano, b2 doubled not_soprano,
    // b6 major_key, 6 minor_key, 4 doubled not_bass.
    QTest::newRow("to V, major") << majorToV << QList{61, 13} << false << "pass na na pass na pass" << ""
                                 << QList<int>{};
    // A minor: D3 D4 F4 Bb4 to E3 B3 E4 G#4.
    QTest::newRow("to V, minor") << QStringList{"Bb5 G#5", "F5 E5", "D5 B4", "D4 E4"} << QList{58, 13} << true
                                 << "pass na na na pass pass" << "" << QList<int>{};
    // Db to D is the move up to 2. It fails for a b2 that stands alone, while the row below where
    // the alto rises passes with it, because b2 is doubled there.
    QTest::newRow("to V, b2 rises") << QStringList{"Db6 D6", "Ab5 G5", "F5 D5", "F4 G4"} << QList{61, 13} << false
                                    << "fail na na pass na pass" << b2 << QList{0, 0};
    // 4 is in tenor and bass. The condition not_bass leaves the bass out, so the tenor's F is the
    // one judged; it holds instead of falling to D and fails at slot 2.
    QTest::newRow("to V, doubled 4 holds") << QStringList{"Db6 B5", "Ab5 G5", "F5 F5", "F4 G4"} << QList{61, 13}
                                           << false << "pass na na pass na fail" << four << QList{2, 2};
    // b2 doubled in alto and tenor: only the alto is examined, which may rise to 2; the tenor's
    // leap goes unjudged.
    QTest::newRow("to V, b2 doubled inside, alto falls") << QStringList{"F6 D6", "Db6 B5", "Db5 D5", "F4 G4"}
                                                         << QList{61, 13} << false << "na na pass na na pass" << ""
                                                         << QList<int>{};
    // Passes by the other accepted motion, Db to D, while the tenor takes the fall to B. The b6
    // entry is na because the chord has no Ab, and the doubled 4 is judged on the soprano's F to
    // D.
    QTest::newRow("to V, b2 doubled inside, alto rises") << QStringList{"F6 D6", "Db6 D6", "Db5 B4", "F4 G4"}
                                                         << QList{61, 13} << false << "na na pass na na pass" << ""
                                                         << QList<int>{};
    QTest::newRow("to V, b2 doubled inside, tenor leaps") << QStringList{"F6 D6", "Db6 B5", "Db5 G4", "F4 G4"}
                                                          << QList{61, 13} << false << "na na pass na na pass" << ""
                                                          << QList<int>{};
    QTest::newRow("to V, b2 doubled inside, alto falls to 1") << QStringList{"F6 D6", "Db6 C6", "Db5 D5", "F4 G4"}
                                                              << QList{61, 13} << false << "na na fail na na pass"
                                                              << b2 << QList{1, 1};
    // b2 doubled in soprano and alto: the soprano falls to 7, the alto may rise to 2.
    QTest::newRow("to V, b2 doubled on top") << QStringList{"Db6 B5", "Db5 D5", "Ab4 G4", "F4 G4"} << QList{61, 13}
                                             << false << "na pass pass pass na na" << "" << QList<int>{};
    // With b2 on top both doubled entries apply: the second entry judges the soprano and fails on
    // the rise to D, the third judges the alto and passes on the fall to B. 4 is in the bass
    // alone, hence na in the last entry.
    QTest::newRow("to V, b2 doubled on top, soprano rises") << QStringList{"Db6 D6", "Db5 B4", "Ab4 G4", "F4 G4"}
                                                            << QList{61, 13} << false << "na fail pass pass na na"
                                                            << b2 << QList{0, 0};
    // Table B: the doubled 4 holds into V7.
    QTest::newRow("to V7") << QStringList{"Db6 B5", "Ab5 G5", "F5 F5", "F4 G4"} << QList{61, 30} << false
                           << "pass na na pass na pass" << "" << QList<int>{};
    // The same voices pass when the next chord is V: F to D suits table A, while before V7 the
    // doubled 4 has to hold.
    QTest::newRow("to V7, doubled 4 falls") << majorToV << QList{61, 30} << false << "pass na na pass na fail" << four
                                            << QList{2, 2};
    // Table C (I64): b2 not_doubled, b2 doubled, b6 major_key, 6 minor_key, 4 doubled not_bass.
    QTest::newRow("to I64, doubled b2 falls to 1") << QStringList{"Db6 C6", "Db5 E5", "Ab4 G4", "F4 G4"} << QList{61, 3}
                                                   << false << "na pass pass na na" << "" << QList<int>{};
    QTest::newRow("to I64, doubled b2 rises to 3") << QStringList{"Db6 E6", "Db5 C5", "Ab4 G4", "F4 G4"} << QList{61, 3}
                                                   << false << "na pass pass na na" << "" << QList<int>{};
    // Five statuses instead of six, as table C has a single entry for a doubled b2. The key is
    // minor, so the b6 entry is na and F to E is judged by the entry for 6.
    QTest::newRow("to I64, minor") << QStringList{"Bb5 A5", "F5 E5", "D5 C5", "D4 E4"} << QList{58, 3} << true
                                   << "pass na na pass pass" << "" << QList<int>{};
    // Table D (V43): the doubled 4 holds.
    QTest::newRow("to V43") << QStringList{"Ab5 G5", "F5 F5", "Db5 B4", "F4 D4"} << QList{61, 32} << false
                            << "pass na na pass na pass" << "" << QList<int>{};
    // Table A again for V42.
    QTest::newRow("to V42, doubled 4 holds") << QStringList{"Db6 B5", "Ab5 G5", "F5 F5", "F4 F4"} << QList{61, 33}
                                             << false << "pass na na pass na fail" << four << QList{2, 2};
    // Table E (vii°43): b6 or 6 stays.
    QTest::newRow("to viio43, major") << QStringList{"Db6 B5", "Ab5 Ab5", "F5 D5", "F4 F4"} << QList{61, 98} << false
                                      << "pass na na pass na pass" << "" << QList<int>{};
    QTest::newRow("to viio43, minor") << QStringList{"Bb5 G#5", "F5 F5", "D5 B4", "D4 D4"} << QList{58, 102} << true
                                      << "pass na na na pass pass" << "" << QList<int>{};
    // Table F (V7/V): b2 falls to 1, b6 rises to 6.
    QTest::newRow("to V7/V") << QStringList{"Db6 C6", "Ab5 A5", "F5 D5", "F4 D4"} << QList{61, 618} << false
                             << "pass na na pass na pass" << "" << QList<int>{};
    // Table G (vii°7/V): b2 not_doubled, b2 doubled soprano, b2 doubled not_soprano, b6 major_key,
    // 6 minor_key, 4 doubled not_bass major_key, 4 doubled not_bass minor_key.
    QTest::newRow("to viio7/V, major") << QStringList{"Db6 C6", "Ab5 A5", "F5 Eb5", "F4 F#4"} << QList{61, 624}
                                       << false << "pass na na pass na pass na" << "" << QList<int>{};
    QTest::newRow("to viio7/V, minor") << QStringList{"Bb5 A5", "F5 F#5", "D5 C5", "D4 D#4"} << QList{58, 774} << true
                                       << "pass na na na pass na pass" << "" << QList<int>{};
    QTest::newRow("to viio7/V, minor, 6 falls") << QStringList{"Bb5 A5", "F5 E5", "D5 C5", "D4 D#4"} << QList{58, 774}
                                                << true << "pass na na na fail na pass"
                                                << "Scale degree 6 is incorrectly resolved." << QList{1, 1};
}

void tst_R_4P23_04::resolutions()
{
    QFETCH(QStringList, voices);
    QFETCH(QList<int>, chords);
    QFETCH(bool, minor);
    QFETCH(QString, entryStatuses);
    QFETCH(QString, failureText);
    QFETCH(QList<int>, voiceSlots);
    judgeResolutions(voices, chords, CheckKey(minor), entryStatuses, failureText, voiceSlots);
}

void tst_R_4P23_04::resolutionsInOtherKeys_data()
{
    QTest::addColumn<QStringList>("voices");
    QTest::addColumn<QList<int>>("chords");
    // The first argument of CheckKey is the key signature, sharps positive and flats negative, and
    // the second is true for minor: 4 is E major or C sharp minor, -4 is A flat major or F minor.
    QTest::addColumn<CheckKey>("key");
    QTest::addColumn<QString>("entryStatuses");
    QTest::addColumn<QString>("failureText");
    QTest::addColumn<QList<int>>("voiceSlots");

    const QString b2 = QStringLiteral("Scale degree b2 is incorrectly resolved.");
    // The Neapolitan of E major is F A C, of A flat major B double-flat D flat F flat, of
    // C sharp minor D F sharp A, of F minor G flat B flat D flat.
    QTest::newRow("E major, to V") << QStringList{"F6 D#6", "C6 B5", "A5 F#5", "A4 B4"} << QList{61, 13}
                                   << CheckKey(4, false) << "pass na na pass na pass" << "" << QList<int>{};
    QTest::newRow("E major, b2 rises") << QStringList{"F6 F#6", "C6 B5", "A5 F#5", "A4 B4"} << QList{61, 13}
                                       << CheckKey(4, false) << "fail na na pass na pass" << b2 << QList{0, 0};
    QTest::newRow("A flat major, to V") << QStringList{"Bbb5 G5", "Fb5 Eb5", "Db5 Bb4", "Db4 Eb4"} << QList{61, 13}
                                        << CheckKey(-4, false) << "pass na na pass na pass" << "" << QList<int>{};
    QTest::newRow("A flat major, b2 rises") << QStringList{"Bbb5 Bb5", "Fb5 Eb5", "Db5 Bb4", "Db4 Eb4"}
                                            << QList{61, 13} << CheckKey(-4, false) << "fail na na pass na pass" << b2
                                            << QList{0, 0};
    // B# is the raised 7 of C sharp minor, so D to B# counts as b2 falling to 7, although on the
    // keyboard it is D to C.
    QTest::newRow("C sharp minor, to V") << QStringList{"D6 B#5", "A5 G#5", "F#5 D#5", "F#4 G#4"} << QList{58, 13}
                                         << CheckKey(4, true) << "pass na na na pass pass" << "" << QList<int>{};
    QTest::newRow("F minor, to V") << QStringList{"Gb5 E5", "Db5 C5", "Bb4 G4", "Bb3 C4"} << QList{58, 13}
                                   << CheckKey(-4, true) << "pass na na na pass pass" << "" << QList<int>{};
}

// The Neapolitan's degrees are found in the key of the chord symbols, with sharps or flats.
void tst_R_4P23_04::resolutionsInOtherKeys()
{
    QFETCH(QStringList, voices);
    QFETCH(QList<int>, chords);
    QFETCH(CheckKey, key);
    QFETCH(QString, entryStatuses);
    QFETCH(QString, failureText);
    QFETCH(QList<int>, voiceSlots);
    judgeResolutions(voices, chords, key, entryStatuses, failureText, voiceSlots);
}

void tst_R_4P23_04::judgeResolutions(const QStringList &voices, const QList<int> &chords, const CheckKey &key,
                                     const QString &entryStatuses, const QString &failureText,
                                     const QList<int> &voiceSlots)
{
    // The result refers back to chords held here, as the address comparison below shows, so answer
    // has to stay in scope until the last check.
    const CheckScore answer = checkScore(voices, chords, key);
    const R_4P23_04 rule;
    const RuleResult result = rule.test(*answer.map);
    // One child for the Neapolitan and one for the chord after it. Checking the size first keeps
    // the at(0) below in range.
    QCOMPARE(result.children.size(), 2);
    QCOMPARE(result.children.at(0).chord, &answer.chord(0));
    verifyResolutionLines(result, entryStatuses, QStringLiteral("♭II6 Resolution"), failureText, voiceSlots);
    // Counts failures in the whole tree, so an unexpected second one is caught even though the row
    // describes the text and slots of one.
    QCOMPARE(failedLeaves(result).size(), failureText.isEmpty() ? 0 : 1);
    QCOMPARE(result.statusText(), failureText.isEmpty() ? QStringLiteral("pass") : QStringLiteral("fail"));
}

void tst_R_4P23_04::entryMessages()
{
    const R_4P23_04 rule;
    const CheckScore answer = checkScore(majorToV, {61, 13});
    // childMessages joins the entries with a bar. A passed entry names the term it matched, an
    // entry without a voice names its own conditions: in C major with a single b2, entries 2, 3
    // and 5 find no voice, while 1, 4 and 6 resolve.
    QCOMPARE(childMessages(rule.test(*answer.map).children.at(0)),
             QStringLiteral("resolves: down_to 7|: no voice that satisfies conditions (b2 doubled soprano)|"
                            ": no voice that satisfies conditions (b2 doubled not_soprano)|resolves: down_to 5|"
                            ": no voice that satisfies conditions (6 minor_key)|resolves: down_to 2"));
    // The first term that matches names the entry's pass.
    const CheckScore rising = checkScore({"F6 D6", "Db6 D6", "Db5 B4", "F4 G4"}, {61, 13});
    QCOMPARE(rule.test(*rising.map).children.at(0).children.at(2).message, QStringLiteral("resolves: up_to 2"));
}

void tst_R_4P23_04::failureCarriesMarksTextsAndVoices()
{
    const CheckScore answer = checkScore({"Db6 D6", "Ab5 G5", "F5 D5", "F4 G4"}, {61, 13});
    const R_4P23_04 rule;
    const RuleResult result = rule.test(*answer.map);
    const RuleResult &failure = result.children.at(0).children.at(0);
    QVERIFY(failure.message.isEmpty());
    // The soprano's two notes, Db6 before and D6 after, are expected as the notes of the finding.
    // Voices count from 1 in noteOf, unlike the slots of the data rows, which count from 0.
    verifyShortLineFinding(failure, result, answer, {answer.noteOf(0, 1), answer.noteOf(1, 1)}, rule, "b2");
}

// Three ways for the first chord to get no entries: nothing follows it, it is not bII in first
// inversion, or the chord that follows has no table.
void tst_R_4P23_04::chordsWithoutATable_data()
{
    QTest::addColumn<QStringList>("voices");
    QTest::addColumn<QList<int>>("chords");
    QTest::addColumn<QString>("message");

    QTest::newRow("last chord") << QStringList{"Db6", "Ab5", "F5", "F4"} << QList{61}
                                << ": last chord so can't resolve anywhere";
    // Root-position bII is no Neapolitan sixth.
    QTest::newRow("bII in root position") << QStringList{"F6 D6", "Ab5 B5", "Db5 G4", "Db4 G3"} << QList{60, 13}
                                          << ": not neopolitan (1st inv) chord";
    QTest::newRow("to I") << QStringList{"Db6 C6", "Ab5 G5", "F5 E5", "F4 C4"} << QList{61, 1} << "";
}

void tst_R_4P23_04::chordsWithoutATable()
{
    QFETCH(QStringList, voices);
    QFETCH(QList<int>, chords);
    QFETCH(QString, message);

    const CheckScore answer = checkScore(voices, chords);
    const R_4P23_04 rule;
    const RuleResult result = rule.test(*answer.map);
    // Status 0 means not judged, which is distinct from a pass; with no child judged, the whole
    // result stays at 0 too.
    QCOMPARE(result.children.at(0).status, 0);
    QCOMPARE(result.children.at(0).message, message);
    QVERIFY(result.children.at(0).children.isEmpty());
    QCOMPARE(result.status, 0);
}

void tst_R_4P23_04::terms_data()
{
    QTest::addColumn<QString>("term");
    QTest::addColumn<bool>("matches");

    // The soprano Db5 falls to B4, degree 7 of V in C major.
    QTest::newRow("down_to 7") << "down_to 7" << true;
    // Right degree, wrong direction; the next row has the direction right and the degree wrong.
    QTest::newRow("up_to 7") << "up_to 7" << false;
    QTest::newRow("down_to 5") << "down_to 5" << false;
    QTest::newRow("stays_on 7") << "stays_on 7" << false;
    // A term is exactly two words, a motion and a degree. From here on the rows are malformed, and
    // each must give false rather than match in part.
    QTest::newRow("three words") << "down_to 7 now" << false;
    QTest::newRow("one word") << "down_to" << false;
    QTest::newRow("invalid degree") << "down_to 8" << false;
    QTest::newRow("other kind") << "falls_to 7" << false;
}

void tst_R_4P23_04::terms()
{
    QFETCH(QString, term);
    QFETCH(bool, matches);
    const CheckScore answer = checkScore(majorToV, {61, 13});
    // The note handed in is the one before the move; the function finds by itself where it goes.
    // The degree parser is passed as a function, so the words are read the way this rule reads
    // them.
    QCOMPARE(matchesResolutionTerm(term, *answer.chord(0).sopranoNote(), &R_4P23_04::degreeFromText), matches);
}

void tst_R_4P23_04::degreeWords_data()
{
    QTest::addColumn<QString>("word");
    QTest::addColumn<int>("degree");
    QTest::addColumn<int>("accidental");

    // Thirteen words are known; b7, #5 and the empty word are not, and give 0 with 0. The element
    // type is spelled out because it cannot be deduced from nested braces.
    const QList<std::tuple<const char *, int, int>> words{{"1", 1, 0},   {"b2", 2, -1}, {"2", 2, 0},  {"#2", 2, 1},
                                                          {"b3", 3, -1}, {"3", 3, 0},   {"4", 4, 0},  {"#4", 4, 1},
                                                          {"5", 5, 0},   {"b6", 6, -1}, {"6", 6, 0},  {"#6", 6, 1},
                                                          {"7", 7, 0},   {"b7", 0, 0},  {"#5", 0, 0}, {"", 0, 0}};
    // The first character of the empty word is the terminating zero, so its row is named "empty"
    // instead of being left without a name.
    for (const auto &[word, degree, accidental] : words)
        QTest::newRow(*word ? word : "empty") << QString::fromLatin1(word) << degree << accidental;
}

void tst_R_4P23_04::degreeWords()
{
    QFETCH(QString, word);
    QFETCH(int, degree);
    QFETCH(int, accidental);
    QCOMPARE(R_4P23_04::degreeFromText(word), TScaDeg(degree, accidental));
}

QTEST_MAIN(tst_R_4P23_04)
#include "tst_r_4p23_04.moc"
