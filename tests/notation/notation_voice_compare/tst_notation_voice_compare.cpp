/*
 * Compares an answer voice with a question voice by rhythm, pitch, highlights and beams, and
 * checks the timing list, play string and play notes of a single voice. Voices are built from
 * short texts in which a quarter is 2400 ticks long. The compare calls take a result object that
 * carries both the settings and the counters, so settings go in before the call and counts are
 * read after it. The voice the method is called on is the answer, and the argument is the
 * question.
 */
#include "voice_text.h"

#include "sound/midi/midi_play_list.h"

#include <QtTest/QtTest>

class tst_NotationVoiceCompare : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void eventCompare_data();
    void eventCompare();
    void emptyAnswerMarksQuestion();
    void ignoreFirstNote();
    void timingMergesRests();
    void highlightCompare();
    void beamCompare();
    void chordFromNoteString();
    void playNotesPadded();
    void playStringRoundTrip();
};

void tst_NotationVoiceCompare::eventCompare_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("question");
    QTest::addColumn<bool>("rhythmOnly");
    QTest::addColumn<bool>("restsSeparate");
    QTest::addColumn<bool>("result");
    QTest::addColumn<int>("events");
    QTest::addColumn<int>("rhythmErrors");
    QTest::addColumn<int>("pitchErrors");

    QTest::newRow("identical") << "4 4=E 4=G 4" << "4 4=E 4=G 4" << false << false << true << 4 << 0 << 0;
    // The rhythm agrees, so the A against G counts once as a pitch error and not at all as a
    // rhythm error.
    QTest::newRow("wrong pitch") << "4 4=E 4=A 4" << "4 4=E 4=G 4" << false << false << false << 4 << 0 << 1;
    // Every entry after the longer second note lands on other offsets: three errors.
    QTest::newRow("second note longer") << "4 4. 4 4" << "4 4 4 4" << true << false << false << 4 << 3 << 0;
    // Merged, the two rests match the half rest; the answer still counts three entries
    // against two, so the voices differ.
    QTest::newRow("rests merged") << "4r 4r 2" << "2r 2" << true << false << false << 3 << 0 << 0;
    // Kept apart, the quarter rests at 0 and 2400 both fail against the half rest, while the half
    // note at 4800 still agrees: two errors.
    QTest::newRow("rests separate") << "4r 4r 2" << "2r 2" << true << true << false << 3 << 2 << 0;
    // The half note has the wrong length and three quarters have no partner, which makes four
    // errors. The total follows the longer voice.
    QTest::newRow("answer too short") << "2" << "4 4 4 4" << true << false << false << 4 << 4 << 0;
}

void tst_NotationVoiceCompare::eventCompare()
{
    QFETCH(QString, answer);
    QFETCH(QString, question);
    QFETCH(bool, rhythmOnly);
    QFETCH(bool, restsSeparate);
    QFETCH(bool, result);
    QFETCH(int, events);
    QFETCH(int, rhythmErrors);
    QFETCH(int, pitchErrors);

    TNotationVoice a;
    voiceFromText(a, answer);
    TNotationVoice q;
    voiceFromText(q, question);
    TNotationCompareResult compare;
    compare.rhythmOnly = rhythmOnly;
    compare.restsSeparate = restsSeparate;
    // Marking is on unless switched off, and this table looks only at the counts.
    compare.markErrors = false;
    QCOMPARE(a.EventCompare(&q, compare), result);
    QCOMPARE(compare.eventsTotal, events);
    QCOMPARE(compare.rhythmErrors, rhythmErrors);
    QCOMPARE(compare.pitchErrors, pitchErrors);
}

void tst_NotationVoiceCompare::emptyAnswerMarksQuestion()
{
    TNotationVoice a;
    TNotationVoice q;
    voiceFromText(q, QStringLiteral("4 4 2"));
    TNotationCompareResult compare;
    compare.markColor = Qt::red;
    // With no answer events to colour, the marks go to the question, and each of its three events
    // counts as a rhythm error.
    QVERIFY(!a.EventCompare(&q, compare));
    QCOMPARE(compare.rhythmErrors, 3);
    QCOMPARE(compare.eventsTotal, 3);
    for (int i = 0; i < q.Count(); ++i)
        QCOMPARE(q.Event(i)->color, QColor(Qt::red));
}

void tst_NotationVoiceCompare::ignoreFirstNote()
{
    TNotationVoice a;
    voiceFromText(a, QStringLiteral("4=D 4 2"));
    TNotationVoice q;
    voiceFromText(q, QStringLiteral("4 4 2"));
    TNotationCompareResult compare;
    compare.ignoreFirstNote = true;
    // The wrong first note raises neither counter and drops out of the total, 3 - 1 = 2, yet the
    // voices still do not count as equal.
    QVERIFY(!a.EventCompare(&q, compare));
    QCOMPARE(compare.pitchErrors, 0);
    QCOMPARE(compare.rhythmErrors, 0);
    QCOMPARE(compare.eventsTotal, 2);
    // The call clears the flag in the result object, so a caller that reuses the object has to set
    // it again.
    QVERIFY(!compare.ignoreFirstNote);

    // The cleared flag counts a later wrong note.
    voiceFromText(a, QStringLiteral("4 4=D 2"));
    // A fresh result drops the counts of the first run.
    compare = TNotationCompareResult();
    compare.ignoreFirstNote = true;
    QVERIFY(!a.EventCompare(&q, compare));
    QCOMPARE(compare.pitchErrors, 1);
}

void tst_NotationVoiceCompare::timingMergesRests()
{
    TNotationVoice v;
    voiceFromText(v, QStringLiteral("4r 4r 4 8r 8r"));
    v.Event(4)->barOffsetMin = 9000; // a gap keeps the last rest apart
    // Has to follow the change of barOffsetMin. The fourth event ends at 7200 + 1200 = 8400, so
    // the last rest gets a gap of 9000 - 8400 = 600.
    v.GapsCompute();
    TNotationCompareResult compare;
    QList<TNotationEventTiming> list;
    // The return value counts the events, while the list holds the merged entries: five events,
    // four entries.
    QCOMPARE(v.TimingList(list, compare), 5);
    QCOMPARE(list.size(), 4);
    QCOMPARE(list.at(0).count, 2);
    QCOMPARE(list.at(0).length, 4800.0);
    QCOMPARE(list.at(1).offset, 4800.0);
    QCOMPARE(list.at(3).gap, 600);
}

void tst_NotationVoiceCompare::highlightCompare()
{
    TNotationVoice a;
    voiceFromText(a, QStringLiteral("4 4 4 4"));
    TNotationVoice q;
    voiceFromText(q, QStringLiteral("4 4 4 4"));
    q.Event(1)->highlighted = true;
    q.Event(2)->highlighted = true;
    a.Event(2)->highlighted = true;
    a.Event(3)->highlighted = true;
    TNotationHighlightCompareResult result;
    // Event 2 is highlighted in both voices, event 1 only in the question (missed) and event 3
    // only in the answer (extra).
    QVERIFY(!a.HighlightCompare(&q, result));
    QCOMPARE(result.expected, 2);
    QCOMPARE(result.missed, 1);
    QCOMPARE(result.extra, 1);
    QVERIFY(!result.mismatch);

    TNotationVoice shorter;
    voiceFromText(shorter, QStringLiteral("2 2"));
    TNotationHighlightCompareResult other;
    QVERIFY(!shorter.HighlightCompare(&q, other));
    // Two events against four cannot be paired, which is reported as a mismatch.
    QVERIFY(other.mismatch);
}

void tst_NotationVoiceCompare::beamCompare()
{
    TNotationVoice a;
    voiceFromText(a, QStringLiteral("8 8 8 8"));
    TNotationVoice q;
    voiceFromText(q, QStringLiteral("8 8 8 8"));
    // Groups of two put a beam on each of the four eighths, so all four differ from the unbeamed
    // answer.
    q.BeamAuto(8, 1, {2, 2, 2, 2});
    for (int i = 0; i < a.Count(); ++i)
        a.Event(i)->TailDrawUpdate();
    TNotationBeamCompareResult result;
    result.markDifferences = true;
    QVERIFY(!a.BeamCompare(&q, result));
    QCOMPARE(result.tally.mismatched, 4);
    QVERIFY(a.Event(0)->tailHighlight);

    a.BeamAuto(8, 1, {2, 2, 2, 2});
    TNotationBeamCompareResult again;
    QVERIFY(a.BeamCompare(&q, again));
    QCOMPARE(again.tally.matched, 4);

    TNotationVoice fewer;
    voiceFromText(fewer, QStringLiteral("4 4"));
    QVERIFY(!fewer.BeamCompare(&q, again));
}

void tst_NotationVoiceCompare::chordFromNoteString()
{
    TNotationVoice v;
    // Notes of length 0 gather into a chord with the next note that has a length: C, E and G
    // become one half note event, and A follows at 4800.
    v.PlayStringLoad(QStringLiteral("L0 C E L2 G L4 A"), TNotationStemDirectionNS::StemDown);
    QCOMPARE(v.Count(), 2);
    QCOMPARE(v.Event(0)->NoteCount(), 3);
    QCOMPARE(v.Event(0)->duration, 2);
    QCOMPARE(v.Event(0)->NoteAt(2)->noteName, 22);
    QCOMPARE(v.Event(1)->NoteCount(), 1);
    QCOMPARE(v.Event(1)->offset, 4800);
    QCOMPARE(v.stemDirection, int(TNotationStemDirectionNS::StemDown));
}

void tst_NotationVoiceCompare::playNotesPadded()
{
    TNotationVoice v;
    voiceFromText(v, QStringLiteral("4 2"));
    TMidiPlayList list;
    // A quarter and a half fill 7200 ticks. Padding to 9600 adds the missing 2400 as one quarter
    // rest.
    v.PlayNotesGet(list, 9600);
    QCOMPARE(list.size(), 3);
    QVERIFY(list.at(2).rest);
    QCOMPARE(list.at(2).duration, 4);

    TMidiPlayList unpadded;
    // The voice already reaches past a target of 0, so no rest is added.
    v.PlayNotesGet(unpadded, 0);
    QCOMPARE(unpadded.size(), 2);
}

void tst_NotationVoiceCompare::playStringRoundTrip()
{
    TNotationVoice v;
    voiceFromText(v, QStringLiteral("4=E 8r 8=G 2=C"));
    TNotationVoice back;
    back.PlayStringLoad(v.PlayStringGet(), 0);
    QCOMPARE(voiceToText(back), voiceToText(v));
    // The text form holds rhythm and offsets but no pitches, so these are checked apart: 12 is E
    // and 22 is G.
    QCOMPARE(back.Event(0)->NoteName(), 12);
    QCOMPARE(back.Event(2)->NoteName(), 22);
}

QTEST_GUILESS_MAIN(tst_NotationVoiceCompare)
#include "tst_notation_voice_compare.moc"
