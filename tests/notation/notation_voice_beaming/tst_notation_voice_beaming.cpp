/*
 * Checks how a voice joins its events with beams, and the flags, partners and stems that follow
 * from them. Voices come from voiceFromText; the tests prepare the layout and then let BeamAuto
 * choose the beams, or mark the slots by hand and let BeamManual link them. The outcome is read
 * from the beams table of each event, indexed by side (0 left, 1 right) and then by level, where
 * level 0 is the beam an eighth already has.
 */
#include "voice_text.h"

#include <QtTest/QtTest>

namespace {

// The beam slots of each event as "left/right", three levels a side: "-" none,
// "b" a stub, "F" a beam to the neighbour.
QStringList beamText(const TNotationVoice &voice)
{
    // The style value is used as an index into this string, so the order of its characters must
    // follow the enum: 0 none, 1 stub, 2 full.
    static const QString styles = QStringLiteral("-bF");
    QStringList result;
    for (int i = 0; i < voice.Count(); ++i) {
        QString text;
        for (int side = 0; side < 2; ++side) {
            if (side == 1)
                text += QLatin1Char('/');
            for (int level = 0; level < 3; ++level)
                text += styles.at(voice.Event(i)->beams[side][level].style);
        }
        result << text;
    }
    return result;
}

// Does the preparation BeamAuto builds on, in order: metre, tuplet numbering, layout, then the
// beams. The grouping numbers in these tests count eighths, so {2} covers a quarter and {4} a
// half.
void beam(TNotationVoice &voice, int meter, int mode, const QList<int> &grouping)
{
    voice.timeSigNum = meter;
    voice.TupletsNumber();
    voice.LayoutPrepare(0, {1}, grouping, mode, 2400, false, true, false);
    voice.BeamAuto(meter, mode, grouping);
}

} // namespace

class tst_NotationVoiceBeaming : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void beamAuto_data();
    void beamAuto();
    void flagsAndPartners();
    void unusableGrouping_data();
    void unusableGrouping();
    void manualPartners();
    void stemsMeetTheBeam_data();
    void stemsMeetTheBeam();
};

void tst_NotationVoiceBeaming::beamAuto_data()
{
    QTest::addColumn<QString>("voice");
    QTest::addColumn<int>("meter");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QList<int>>("grouping");
    QTest::addColumn<QStringList>("beams");

    const QString pairStart = QStringLiteral("---/F--");
    const QString pairEnd = QStringLiteral("F--/---");
    QTest::newRow("eighths in pairs") << "8 8 8 8 8 8 8 8" << 8 << 1 << QList<int>{2, 2, 2, 2}
                                      << QStringList{pairStart, pairEnd, pairStart, pairEnd, pairStart, pairEnd,
                                                     pairStart, pairEnd};
    // Level 0 runs through all three events, while level 1 ends at the second sixteenth because an
    // eighth has no second beam.
    QTest::newRow("two sixteenths and an eighth") << "16 16 8" << 8 << 1 << QList<int>{2}
                                                  << QStringList{"---/FF-", "FF-/F--", "F--/---"};
    // The dotted eighth has no second level to join, so the sixteenth gets a stub on its left.
    QTest::newRow("dotted eighth and sixteenth") << "8. 16" << 8 << 1 << QList<int>{2}
                                                 << QStringList{"---/F--", "Fb-/---"};
    // The rest carries level 0 across but takes no part in level 1, so the last sixteenth gets a
    // stub there.
    QTest::newRow("over a sixteenth rest") << "8 16r 16" << 8 << 1 << QList<int>{2}
                                           << QStringList{"---/F--", "F--/F--", "Fb-/---"};
    // A beam does not run out over closing rests: it stops at the second eighth, and both rests
    // stay empty.
    QTest::newRow("trailing rests trimmed") << "8 8 16r 16r 4" << 8 << 1 << QList<int>{4}
                                            << QStringList{pairStart, pairEnd, "---/---", "---/---", "---/---"};
    // All four events fit in the group of 4800, so it is not a group border that prevents the
    // beam: two notes are too few to bridge two rests, though they do bridge one in the row with a
    // single sixteenth rest.
    QTest::newRow("two rests need more notes") << "8 16r 16r 8" << 8 << 1 << QList<int>{4}
                                               << QStringList{"---/---", "---/---", "---/---", "---/---"};
    // The five eighths fill a single group of 4800, yet the beam breaks at 2400, where the triplet
    // begins.
    QTest::newRow("triplet starts its own run") << "8 8 8/3:2S 8/3:2M 8/3:2E 4" << 8 << 1 << QList<int>{4}
                                                << QStringList{pairStart, pairEnd, pairStart, "F--/F--", pairEnd,
                                                               "---/---"};
    // Three plain eighths in a six-eighth group of metre 7 split by quarters...
    QTest::newRow("metre 7, three eighths") << "8 8 8 4." << 7 << 1 << QList<int>{6}
                                            << QStringList{pairStart, pairEnd, "---/---", "---/---"};
    // ... which other metres beam as one group, and so does metre 7 with six.
    QTest::newRow("metre 8, three eighths") << "8 8 8 4." << 8 << 1 << QList<int>{6}
                                            << QStringList{pairStart, "F--/F--", pairEnd, "---/---"};
    QTest::newRow("metre 7, six eighths") << "8 8 8 8 8 8" << 7 << 1 << QList<int>{6}
                                          << QStringList{pairStart, "F--/F--", "F--/F--", "F--/F--", "F--/F--",
                                                         pairEnd};
    // The levels fall off as the values grow: three beams between the thirty-seconds, two on to
    // the sixteenth and one on to the eighth.
    QTest::newRow("thirty-seconds") << "32 32 16 8" << 8 << 1 << QList<int>{2}
                                    << QStringList{"---/FFF", "FFF/FF-", "FF-/F--", "F--/---"};
}

void tst_NotationVoiceBeaming::beamAuto()
{
    QFETCH(QString, voice);
    QFETCH(int, meter);
    QFETCH(int, mode);
    QFETCH(QList<int>, grouping);
    QFETCH(QStringList, beams);

    TNotationVoice v;
    voiceFromText(v, voice);
    beam(v, meter, mode, grouping);
    QCOMPARE(beamText(v), beams);
}

void tst_NotationVoiceBeaming::flagsAndPartners()
{
    TNotationVoice v;
    voiceFromText(v, QStringLiteral("8 8 8 4"));
    // The third eighth opens the second pair at 2400, but the quarter after it cannot take a beam,
    // so it has nothing to join.
    beam(v, 8, 1, {2, 2, 2, 2});
    QVERIFY(!v.Event(0)->tailDraw);
    QVERIFY(!v.Event(1)->tailDraw);
    // The lone eighth keeps its flag; the quarter has none.
    QVERIFY(v.Event(2)->tailDraw);
    QVERIFY(!v.Event(3)->tailDraw);
    // Partners point at each other: the right slot of the first event to the second, and the left
    // slot of the second back to the first.
    QCOMPARE(v.Event(0)->beams[1][0].partner, v.Event(1));
    QCOMPARE(v.Event(1)->beams[0][0].partner, v.Event(0));
    QCOMPARE(v.Event(0)->stemDirection, v.Event(1)->stemDirection);
    QVERIFY(v.HasBeams());
    v.BeamsClear();
    QVERIFY(!v.HasBeams());
}

void tst_NotationVoiceBeaming::unusableGrouping_data()
{
    QTest::addColumn<QList<int>>("grouping");

    QTest::newRow("empty") << QList<int>{};
    QTest::newRow("zero") << QList<int>{0};
    // The first number is usable, so looking at the first entry alone would not reveal this list
    // as bad.
    QTest::newRow("negative") << QList<int>{2, -1};
}

void tst_NotationVoiceBeaming::unusableGrouping()
{
    QFETCH(QList<int>, grouping);

    // The walks over the grouping must end; the metre's default grouping takes over.
    TNotationVoice v;
    voiceFromText(v, QStringLiteral("8 8 8 8 4 4"));
    // Both grouping arguments get the bad list, where beam() would pass {1} for the first, so the
    // beat groups and the beam groups are both put to the test.
    v.LayoutPrepare(0, grouping, grouping, 1, 2400, false, true, false);
    v.BeamAuto(8, 1, grouping);
    QVERIFY(!v.beamGrouping.isEmpty());
    // std::as_const keeps the range loop from detaching the implicitly shared Qt list.
    for (int g : std::as_const(v.beamGrouping))
        QVERIFY(g > 0);
    QVERIFY(v.Event(0)->beamGroup >= 1);
    // Group numbers start at 1; finding one on the last event shows that the walk reached the end
    // of the voice.
    QVERIFY(v.Event(5)->beatGroup >= 1);
    QCOMPARE(v.Event(0)->beams[1][0].style, int(TNotationBeamStyleNS::BeamFull));
}

void tst_NotationVoiceBeaming::manualPartners()
{
    TNotationVoice v;
    voiceFromText(v, QStringLiteral("8 16 16"));
    QList<TNotationEvent *> run;
    for (int i = 0; i < v.Count(); ++i)
        run << v.Event(i);
    // Slots are marked in matching pairs, the right side of one event and the left side of the
    // next: level 0 joins events 0 and 1, level 1 joins events 1 and 2. BeamManual has to find the
    // partners from these styles.
    v.Event(0)->BeamSet(1, 0, TNotationBeamStyleNS::BeamFull, 0, nullptr);
    v.Event(1)->BeamSet(0, 0, TNotationBeamStyleNS::BeamFull, 0, nullptr);
    v.Event(1)->BeamSet(1, 1, TNotationBeamStyleNS::BeamFull, 0, nullptr);
    v.Event(2)->BeamSet(0, 1, TNotationBeamStyleNS::BeamFull, 0, nullptr);
    // BeamManual hands the voice's stem direction to the whole run, so it has to be set before the
    // call.
    v.stemDirection = TNotationStemDirectionNS::StemDown;
    v.BeamManual(run);
    QCOMPARE(v.Event(0)->beams[1][0].partner, v.Event(1));
    QCOMPARE(v.Event(1)->beams[0][0].partner, v.Event(0));
    QCOMPARE(v.Event(1)->beams[1][1].partner, v.Event(2));
    QCOMPARE(v.Event(2)->beams[0][1].partner, v.Event(1));
    for (int i = 0; i < v.Count(); ++i)
        QCOMPARE(v.Event(i)->stemDirection, int(TNotationStemDirectionNS::StemDown));
}

void tst_NotationVoiceBeaming::stemsMeetTheBeam_data()
{
    QTest::addColumn<QList<int>>("positions");
    QTest::addColumn<int>("direction");
    QTest::addColumn<int>("beamLine");

    // Staff positions grow downwards; a beamed eighth's stem is at least 34 long, so the
    // beam lies 34 beyond the note furthest out on the stem side.
    QTest::newRow("low notes, stems up") << QList<int>{20, 0, 10, -5} << int(TNotationStemDirectionNS::StemUp) << -39;
    // With stems down the note at -10 lies furthest out, so the beam is at -10 + 34 = 24 and the
    // note at -30 needs a stem of 54.
    QTest::newRow("high notes, stems down") << QList<int>{-30, -10, -20, -25}
                                            << int(TNotationStemDirectionNS::StemDown) << 24;
    QTest::newRow("level notes") << QList<int>{10, 10, 10, 10} << int(TNotationStemDirectionNS::StemUp) << -24;
}

void tst_NotationVoiceBeaming::stemsMeetTheBeam()
{
    QFETCH(QList<int>, positions);
    QFETCH(int, direction);
    QFETCH(int, beamLine);

    TNotationVoice v;
    voiceFromText(v, QStringLiteral("8 8 8 8"));
    // The steps of beam() are written out here because the staff positions must be in place before
    // BeamAuto, which derives stem directions and lengths from them.
    v.timeSigNum = 8;
    v.TupletsNumber();
    v.LayoutPrepare(0, {1}, {4}, 1, 2400, false, true, false);
    for (int i = 0; i < v.Count(); ++i)
        v.Event(i)->NoteAt(0)->staffPosition = positions.at(i);
    v.BeamAuto(8, 1, {4});
    // The common line only means something for beamed events, so the beam itself is checked first.
    QCOMPARE(v.Event(0)->beams[1][0].partner, v.Event(1));
    for (int i = 0; i < v.Count(); ++i) {
        const TNotationEvent *event = v.Event(i);
        QCOMPARE(event->stemDirection, direction);
        // Every stem ends on the one beam line.
        const int end = direction == TNotationStemDirectionNS::StemUp ? positions.at(i) - event->stemLength
                                                                      : positions.at(i) + event->stemLength;
        // In the first row the stems are 59, 39, 49 and 34 long, and each of them ends at -39.
        QCOMPARE(end, beamLine);
    }
}

QTEST_GUILESS_MAIN(tst_NotationVoiceBeaming)
#include "tst_notation_voice_beaming.moc"
