/*
 * Checks which members of the Neapolitan and augmented sixth chords R_4P05_04 accepts as present.
 * Each row builds one chord, applies its option settings and compares the member results as a
 * string in the order root, third, fifth and, where there is one, the fourth member. The failing
 * members are then checked for their content, which comes in two kinds: a tone left out, or a tone
 * present in another spelling.
 */
#include "../../four_part_check_scores.h"

#include "content/part_writing/rules/four_part/r_4p05_04.h"

#include <QtTest/QtTest>

using namespace TPartWriting;

class tst_R_4P05_04 : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void specialChordMembers_data();
    void specialChordMembers();

private:
    TPackagedTestDatabase databases{QStringLiteral("r_4p05_04")};
};

void tst_R_4P05_04::initTestCase()
{
    const QStringList errors = loadCheckHarmony(databases);
    QVERIFY2(errors.isEmpty(), qPrintable(errors.join(QLatin1Char('\n'))));
}

void tst_R_4P05_04::specialChordMembers_data()
{
    QTest::addColumn<QStringList>("voices");
    QTest::addColumn<int>("chordNumber");
    QTest::addColumn<bool>("minor");
    QTest::addColumn<QStringList>("settings");
    // Root, third, fifth (and the fourth member of French and German sixths).
    QTest::addColumn<QString>("memberStatuses");

    // An ordinary triad still yields one chord result, but that result has no children, so its
    // status string is empty and the loop at the end of the test does nothing.
    QTest::newRow("not a special chord") << QStringList{"C6", "E5", "C5", "C4"} << 1 << false << QStringList{} << "";
    QTest::newRow("bII6 in A minor") << QStringList{"F5", "Bb4", "F4", "D4"} << 58 << true << QStringList{}
                                     << "pass pass pass";
    // bII6 in A minor is Bb D F. These voices hold only Bb and D, so the third status, the
    // fifth's, is the one that fails.
    const QStringList neapolitanNoFifth{"Bb5", "D5", "Bb4", "D4"};
    QTest::newRow("bII6 without its fifth") << neapolitanNoFifth << 58 << true << QStringList{} << "pass pass fail";
    QTest::newRow("bII6 without its fifth, option 2 on") << neapolitanNoFifth << 58 << true << QStringList{"2=on"}
                                                         << "pass pass pass";
    QTest::newRow("It6") << QStringList{"C6", "F#5", "C5", "Ab3"} << 66 << false << QStringList{} << "pass pass pass";
    // The notes are those of the It6 row, which is complete with Ab, C and F#. Read as chord 67
    // they lack D, so the result has four members and the third fails.
    const QStringList frenchNoFifth{"C6", "F#5", "C5", "Ab3"};
    QTest::newRow("Fr43 without its D") << frenchNoFifth << 67 << false << QStringList{} << "pass pass fail pass";
    QTest::newRow("Fr43 without its D, option 1 on") << frenchNoFifth << 67 << false << QStringList{"1=on"}
                                                     << "pass pass pass pass";
    QTest::newRow("Ger65") << QStringList{"C6", "F#5", "Eb5", "Ab3"} << 68 << false << QStringList{}
                           << "pass pass pass pass";
    // The Swiss spelling writes D# for the Eb of the major key's German sixth.
    const QStringList swiss{"C6", "F#5", "D#5", "Ab3"};
    // D#5 sounds like Eb5 but is spelled a step lower. The chord passes only while option 3 is on,
    // and this row shows that it is on by default.
    QTest::newRow("Ger65, Swiss spelling") << swiss << 68 << false << QStringList{} << "pass pass pass pass";
    QTest::newRow("Ger65, Swiss spelling not allowed") << swiss << 68 << false << QStringList{"3=off"}
                                                       << "pass pass fail pass";
    // The minor key's German sixth has no such exception: B# for its C fails.
    QTest::newRow("Ger65 in A minor with B#") << QStringList{"D#6", "A5", "B#4", "F4"} << 65 << true << QStringList{}
                                              << "pass pass fail pass";
}

void tst_R_4P05_04::specialChordMembers()
{
    QFETCH(QStringList, voices);
    QFETCH(int, chordNumber);
    QFETCH(bool, minor);
    QFETCH(QStringList, settings);
    QFETCH(QString, memberStatuses);

    const CheckScore answer = checkScore(voices, {chordNumber}, minor);
    QCOMPARE(answer.map->chords.size(), 1);
    R_4P05_04 rule;
    const QMap<QString, CheckBoxOption *> options{{"1", &rule.option1}, {"2", &rule.option2}, {"3", &rule.option3}};
    QVERIFY(setOptionValues(options, settings));
    const RuleResult result = rule.test(*answer.map);
    QCOMPARE(result.children.size(), 1);
    const RuleResult &chord = result.children.at(0);
    QCOMPARE(childStatuses(chord), memberStatuses);

    for (const RuleResult &member : chord.children) {
        // QCOMPARE returns from the whole test function when it fails, so the first wrong member
        // ends the row.
        if (member.status != 2)
            continue;
        // Whichever member is missing, the text is the rule's; the mark stands over the chord.
        if (member.errorType.isEmpty()) {
            // The Swiss-spelling result names the raised second and carries nothing else.
            QCOMPARE(member.notes, QList<TNotationNote *>{answer.noteOf(0, 3)});
            // noteOf counts voices from 1, so this is the tenor, which is where the respelled note
            // sits in both kinds of row: D#5 in C major and B#4 in A minor.
            QVERIFY(member.feedbackItems.isEmpty());
            continue;
        }
        QCOMPARE(member.errorDesc, QStringLiteral("The chordal 5th cannot be omitted from this chord."));
        // The tone is absent, so there is no note to name; a single mark labelled with the rule's
        // number is all that shows the finding.
        QVERIFY(member.notes.isEmpty());
        QCOMPARE(member.feedbackItems.size(), 1);
        QCOMPARE(member.feedbackItems.at(0).annotation, QStringLiteral("4P05.04"));
    }
}

QTEST_MAIN(tst_R_4P05_04)
#include "tst_r_4p05_04.moc"
