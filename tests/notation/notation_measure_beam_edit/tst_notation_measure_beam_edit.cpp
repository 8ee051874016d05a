/*
 * Checks how beam editing finds its target: the height of a point along an event's stem is turned
 * into a beam level, and a prompt for a voice the measure lacks gets no target. The first test
 * calls the voice's zone lookup directly; the second goes through the measure, hovering with
 * BeamPrompt and then clicking with BeamClick on the same prompt.
 */
#include "../notation_voice/voice_text.h"

#include "notation/measure/notation_measure.h"
#include "notation/model/notation_cursor.h"
#include "notation/symbols/notation_prompt.h"

#include <QtTest/QtTest>

using namespace TNotationStemDirectionNS;

class tst_NotationMeasureBeamEdit : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void zone_data();
    void zone();
    void missingVoice_data();
    void missingVoice();
};

void tst_NotationMeasureBeamEdit::zone_data()
{
    QTest::addColumn<int>("direction");
    QTest::addColumn<int>("y");
    QTest::addColumn<int>("level");
    // Stem end at y -30 (stem up) or +30 (stem down); each zone is 6 units from there
    // towards the notes.
    QTest::newRow("up, at the stem end") << int(StemUp) << -30 << 0;
    // The distance from the stem end divided by 6 gives the level: -25 is 5 units from -30, level
    // 0; -24 is 6 away, level 1; -12 is 18 away, past the third zone, so -1.
    QTest::newRow("up, last unit of the eighth zone") << int(StemUp) << -25 << 0;
    QTest::newRow("up, sixteenth zone") << int(StemUp) << -24 << 1;
    QTest::newRow("up, thirty-second zone") << int(StemUp) << -13 << 2;
    QTest::newRow("up, below the zones") << int(StemUp) << -12 << -1;
    QTest::newRow("up, beyond the stem") << int(StemUp) << -31 << -1;
    QTest::newRow("down, at the stem end") << int(StemDown) << 30 << 0;
    QTest::newRow("down, sixteenth zone") << int(StemDown) << 24 << 1;
    QTest::newRow("down, above the zones") << int(StemDown) << 12 << -1;
    QTest::newRow("down, beyond the stem") << int(StemDown) << 31 << -1;
}

void tst_NotationMeasureBeamEdit::zone()
{
    QFETCH(int, direction);
    QFETCH(int, y);
    QFETCH(int, level);
    TNotationVoice voice;
    TNotationEvent event;
    event.stemDirection = direction;
    event.stemEnd = {4, direction == StemUp ? -30 : 30};
    QCOMPARE(voice.BeamZone(y, &event), level);
    QCOMPARE(voice.BeamZone(y, nullptr), -1);
}

void tst_NotationMeasureBeamEdit::missingVoice_data()
{
    QTest::addColumn<int>("mode");
    QTest::newRow("hard") << int(TNotationMouseModeNS::EditingBeamingHard);
    QTest::newRow("easy") << int(TNotationMouseModeNS::EditingBeamingEasy);
}

void tst_NotationMeasureBeamEdit::missingVoice()
{
    QFETCH(int, mode);
    TNotationMeasure measure;
    voiceFromText(*measure.Voice(0), QStringLiteral("8 8 8 8"));
    TNotationPrompt prompt;
    // Voice 0 is the sole voice filled, so index 1 names a voice that does not exist. Neither call
    // may create it on the way, which the final count of 1 checks.
    prompt.voiceIndex = 1;
    TNotationCursor cursor;
    cursor.mode = mode;
    cursor.measure = &measure;
    measure.BeamPrompt(10, 0, cursor, prompt);
    QVERIFY(!prompt.placed);
    QVERIFY(!measure.BeamClick(cursor, prompt));
    QCOMPARE(measure.VoiceCount(), 1);
}

QTEST_MAIN(tst_NotationMeasureBeamEdit)
#include "tst_notation_measure_beam_edit.moc"
