/*
 * Checks the texts and the order of voice identities, the list of voice pairs chosen by name, and
 * the texts of named places in a stack. An identity is a part number and a voice number, both -1
 * by default. The values are built directly in the tests, so no score, database or application
 * object is needed.
 */
#include "content/part_writing/model/voice_id.h"
#include "content/part_writing/model/voice_stack.h"

#include <QtTest/QtTest>

using namespace TPartWriting;

class tst_VoiceId : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void texts_data();
    void texts();
    void order_data();
    void order();
    void fourPartPairs();
    void otherPairNames_data();
    void otherPairNames();
    void namedPlaces();
};

void tst_VoiceId::texts_data()
{
    QTest::addColumn<int>("part");
    QTest::addColumn<int>("voice");
    QTest::addColumn<QString>("text");

    QTest::newRow("soprano") << 0 << 0 << "soprano";
    QTest::newRow("alto") << 0 << 1 << "alto";
    // Named by place alone: in a four-part instrumental score (1, 0) holds the alto.
    QTest::newRow("tenor") << 1 << 0 << "tenor";
    QTest::newRow("bass") << 1 << 1 << "bass";
    // Only the four places of two parts with two voices have names; other numbers are printed as
    // they are.
    QTest::newRow("third part") << 2 << 0 << "{part: 2, voice: 0}";
    QTest::newRow("third voice") << 0 << 2 << "{part: 0, voice: 2}";
    QTest::newRow("no place") << -1 << -1 << "{part: -1, voice: -1}";
}

void tst_VoiceId::texts()
{
    QFETCH(int, part);
    QFETCH(int, voice);
    QFETCH(QString, text);
    QCOMPARE((VoiceID{part, voice}).toString(), text);
    QCOMPARE(VoiceID().toString(), QStringLiteral("{part: -1, voice: -1}"));
}

void tst_VoiceId::order_data()
{
    QTest::addColumn<int>("part1");
    QTest::addColumn<int>("voice1");
    QTest::addColumn<int>("part2");
    QTest::addColumn<int>("voice2");

    // The high voice number 5 shows that the part outweighs the voice: (0, 5) still precedes (1,
    // 0).
    QTest::newRow("part first") << 0 << 5 << 1 << 0;
    QTest::newRow("then voice") << 1 << 0 << 1 << 1;
    QTest::newRow("no place first") << -1 << -1 << 0 << 0;
}

void tst_VoiceId::order()
{
    QFETCH(int, part1);
    QFETCH(int, voice1);
    QFETCH(int, part2);
    QFETCH(int, voice2);
    const VoiceID a{part1, voice1};
    const VoiceID b{part2, voice2};
    // Checks both directions and equality, because a sorted container treats two keys as the same
    // when neither is less than the other.
    QVERIFY(a < b);
    QVERIFY(!(b < a));
    QVERIFY(!(a == b));
}

void tst_VoiceId::fourPartPairs()
{
    const VoiceIDPairs pairs(QStringLiteral("fourpart_voice_pairs"));
    QCOMPARE(pairs.toString(),
             QStringLiteral("[soprano-alto, soprano-tenor, soprano-bass, alto-tenor, alto-bass, tenor-bass]"));
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    QCOMPARE(pairs.last(), (VoiceIDPair{{1, 0}, {1, 1}}));
}

void tst_VoiceId::otherPairNames_data()
{
    QTest::addColumn<QString>("name");
    // An unknown name gives an empty list instead of the four-part pairs, and the upper-case row
    // shows that the match is case-sensitive.
    QTest::newRow("empty") << "";
    QTest::newRow("other case") << "FOURPART_VOICE_PAIRS";
    QTest::newRow("other name") << "counterpoint_pairs";
}

void tst_VoiceId::otherPairNames()
{
    QFETCH(QString, name);
    const VoiceIDPairs pairs(name);
    QVERIFY(pairs.isEmpty());
    QCOMPARE(pairs.toString(), QStringLiteral("[]"));
}

void tst_VoiceId::namedPlaces()
{
    QCOMPARE(VoiceIndex(1, 0).toString(), QStringLiteral("{1 0}"));
    QCOMPARE(VoiceNameIndex(SE(SE::Soprano), VoiceIndex(0, 0)).toString(), QStringLiteral("soprano: {0 0}"));
    // The stack keeps the order given here, and its text lists the places in that order.
    const VoiceStack stack{{SE(SE::Counterpoint), {0, 0}}, {SE(SE::CantusFirmus), {1, 0}}};
    QCOMPARE(stack.size(), 2);
    QCOMPARE(stack.toString(), QStringLiteral("[counterpoint: {0 0}, cantusfirmus: {1 0}]"));
}

QTEST_APPLESS_MAIN(tst_VoiceId)
#include "tst_voice_id.moc"
