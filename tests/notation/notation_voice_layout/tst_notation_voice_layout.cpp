/*
 * Checks the layout steps of a voice: beam and beat group numbers, the numbering and splitting of
 * tuplets, where their brackets and numbers go, and ties that reach into the next voice. Most
 * tests build a voice from a short text, call a single step and read the fields it leaves on the
 * events. Fields that an earlier step would fill, such as stem ends, are then set by hand. The
 * last test goes through a whole score instead, to show that loading a document runs these steps
 * in a sufficient order.
 */
#include "voice_text.h"

#include "notation/measure/notation_measure.h"
#include "notation/model/notation_score.h"
#include "notation/part/notation_part.h"

#include <QtTest/QtTest>

using namespace TNotationStemDirectionNS;

class tst_NotationVoiceLayout : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void groupNumbers_data();
    void groupNumbers();
    void tupletsNumber_data();
    void tupletsNumber();
    void halving_data();
    void halving();
    void brackets_data();
    void brackets();
    void tupletText_data();
    void tupletText();
    void tiesRunOn();
    void handPlacedTupletNumbered_data();
    void handPlacedTupletNumbered();
};

void tst_NotationVoiceLayout::groupNumbers_data()
{
    QTest::addColumn<QString>("voice");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QList<int>>("beamGrouping");
    QTest::addColumn<QList<int>>("beatGrouping");
    QTest::addColumn<int>("beatTicks");
    QTest::addColumn<QList<int>>("beamGroups");
    QTest::addColumn<QList<int>>("beatGroups");

    // 5/8 as 3,2: eighths before 3,600 ticks fall in the first group.
    QTest::newRow("5/8") << "8 8 8 8 8" << 2 << QList<int>{3, 2} << QList<int>{3, 2} << 1200
                         << QList<int>{1, 1, 1, 2, 2} << QList<int>{1, 1, 1, 2, 2};
    // One group of two eighths repeats through a 6/8 bar.
    QTest::newRow("6/8 by twos") << "8 8 8 8 8 8" << 2 << QList<int>{2} << QList<int>{3} << 1200
                                 << QList<int>{1, 1, 2, 2, 3, 3} << QList<int>{1, 1, 1, 2, 2, 2};
    // In mode 3 the beam grouping counts sixteenths: the first group ends at 3 x 600 = 1800, so
    // the events at 1800 and 2400 fall in the second. Beat groups of one beat of 600 ticks change
    // at every event.
    QTest::newRow("sixteenths in mode 3") << "16 16 16 16 8" << 3 << QList<int>{3, 2} << QList<int>{1} << 600
                                          << QList<int>{1, 1, 1, 2, 2} << QList<int>{1, 2, 3, 4, 5};
}

void tst_NotationVoiceLayout::groupNumbers()
{
    QFETCH(QString, voice);
    QFETCH(int, mode);
    QFETCH(QList<int>, beamGrouping);
    QFETCH(QList<int>, beatGrouping);
    QFETCH(int, beatTicks);
    QFETCH(QList<int>, beamGroups);
    QFETCH(QList<int>, beatGroups);

    TNotationVoice v;
    voiceFromText(v, voice);
    // Set before LayoutPrepare, which passes the voice's colour and stem direction on to each
    // event.
    v.eventColor = Qt::darkBlue;
    v.stemDirection = StemUp;
    v.LayoutPrepare(1, beatGrouping, beamGrouping, mode, beatTicks, false, true, true);
    QList<int> beams;
    QList<int> beats;
    for (int i = 0; i < v.Count(); ++i) {
        beams << v.Event(i)->beamGroup;
        beats << v.Event(i)->beatGroup;
        // Beats count from 1 and the division rounds down: with beats of 1200 ticks, the event at
        // 2400 is in beat 3.
        QCOMPARE(v.Event(i)->beatNumber, v.Event(i)->offset / beatTicks + 1);
        QCOMPARE(v.Event(i)->clef, 1);
        QCOMPARE(v.Event(i)->stemDirectionWanted, int(StemUp));
        QCOMPARE(v.Event(i)->color, QColor(Qt::darkBlue));
    }
    QCOMPARE(beams, beamGroups);
    QCOMPARE(beats, beatGroups);
}

void tst_NotationVoiceLayout::tupletsNumber_data()
{
    QTest::addColumn<QString>("voice");
    QTest::addColumn<QString>("positions"); // N O S M E for each event
    // The event that opens a group carries its display kind and the others 0. A group of one has
    // kind 1, a longer one here has 3.
    QTest::addColumn<QList<int>>("display");
    QTest::addColumn<QList<int>>("groups");

    QTest::newRow("last middle becomes end") << "8/3:2S 8/3:2M 8/3:2M 4" << "SMEN" << QList<int>{3, 0, 0, 0}
                                             << QList<int>{1, 1, 1, 0};
    // A start with nothing to follow it becomes a group of one, and the plain quarter stays
    // outside with group 0.
    QTest::newRow("lone start") << "8/3:2S 4" << "ON" << QList<int>{1, 0} << QList<int>{1, 0};
    // An end without a start is treated the same way and still gets a group number.
    QTest::newRow("lone end") << "4 8/3:2E" << "NO" << QList<int>{0, 1} << QList<int>{0, 1};
    // Two members are enough for a group when the second is an end. Numbers go up by one for each
    // group, starting at 1.
    QTest::newRow("two groups") << "8/3:2S 8/3:2E 8/3:2S 8/3:2M 8/3:2E" << "SESME" << QList<int>{3, 0, 3, 0, 0}
                                << QList<int>{1, 1, 2, 2, 2};
    // A start right after the middles closes the group as a group of its own.
    QTest::newRow("start after middles") << "8/3:2S 8/3:2M 8/3:2S 4" << "SMON" << QList<int>{3, 0, 1, 0}
                                         << QList<int>{1, 1, 1, 0};
    // An event with a tuplet ratio but no position still opens a group, here as the start.
    QTest::newRow("positions cleared") << "8/3:2N 8/3:2M 8/3:2E" << "SME" << QList<int>{3, 0, 0}
                                       << QList<int>{1, 1, 1};
}

void tst_NotationVoiceLayout::tupletsNumber()
{
    QFETCH(QString, voice);
    QFETCH(QString, positions);
    QFETCH(QList<int>, display);
    QFETCH(QList<int>, groups);

    // The letters stand in the order of the position values, 0 for N up to 4 for E, so that a
    // position can index them directly.
    static const QString names = QStringLiteral("NOSME");
    TNotationVoice v;
    voiceFromText(v, voice);
    v.TupletsNumber();
    QString got;
    QList<int> shown;
    QList<int> numbers;
    for (int i = 0; i < v.Count(); ++i) {
        got += names.at(v.Event(i)->tupletPosition);
        shown << v.Event(i)->tupletDisplay;
        numbers << v.Event(i)->tupletGroup;
    }
    QCOMPARE(got, positions);
    QCOMPARE(shown, display);
    QCOMPARE(numbers, groups);
    // The first start must point to the event that closes its group. That is the next end, or in
    // SMON, which has no end, the single event at index 2.
    const int start = positions.indexOf(QLatin1Char('S'));
    if (start >= 0)
        QCOMPARE(v.Event(start)->tupletEnd, v.Event(positions.indexOf(QLatin1Char('E'), start) >= 0
                                                          ? positions.indexOf(QLatin1Char('E'), start)
                                                          : positions.indexOf(QLatin1Char('O'), start)));
}

void tst_NotationVoiceLayout::halving_data()
{
    QTest::addColumn<QString>("voice");
    QTest::addColumn<int>("base");
    QTest::addColumn<QString>("positions");
    QTest::addColumn<QList<int>>("groups");
    QTest::addColumn<int>("newBase");

    // Six sixteenths in a 3:2 eighth group make two sixteenth triplets.
    QTest::newRow("six sixteenths") << "16/3:2S 16/3:2M 16/3:2M 16/3:2M 16/3:2M 16/3:2E" << 8 << "SMESME"
                                    << QList<int>{1, 1, 1, 2, 2, 2} << 16;
    // Three triplet eighths pass the half without meeting it.
    QTest::newRow("three eighths") << "8/3:2S 8/3:2M 8/3:2E" << 8 << "SME" << QList<int>{1, 1, 1} << 8;
    // An even left count is never halved.
    QTest::newRow("even count") << "16/2:3S 16/2:3M 16/2:3M 16/2:3E" << 8 << "SMME" << QList<int>{1, 1, 1, 1} << 8;
}

void tst_NotationVoiceLayout::halving()
{
    QFETCH(QString, voice);
    QFETCH(int, base);
    QFETCH(QString, positions);
    QFETCH(QList<int>, groups);
    QFETCH(int, newBase);

    static const QString names = QStringLiteral("NOSME");
    TNotationVoice v;
    voiceFromText(v, voice);
    // The text gives the base from the duration, so the wider one is set by hand. Six sixteenths
    // in a 3:2 group of eighths fill 3600 ticks and the third ends at 1800, the exact half, so the
    // group splits. Eighths end at 1200 and 2400 and miss it.
    for (int i = 0; i < v.Count(); ++i)
        v.Event(i)->tupletBase = base;
    v.TupletsNumber();
    QString got;
    QList<int> numbers;
    for (int i = 0; i < v.Count(); ++i) {
        got += names.at(v.Event(i)->tupletPosition);
        numbers << v.Event(i)->tupletGroup;
        // A split gives the smaller base to all members, in both halves.
        QCOMPARE(v.Event(i)->tupletBase, newBase);
    }
    QCOMPARE(got, positions);
    QCOMPARE(numbers, groups);
}

void tst_NotationVoiceLayout::brackets_data()
{
    QTest::addColumn<bool>("beamed");
    QTest::addColumn<QList<int>>("stems"); // 2 up, 1 down
    // The direction set for the whole voice, which can override the stems of the single events.
    QTest::addColumn<int>("voiceStem");
    // Kind 2 is a number on a beamed group and kind 3 a bracket.
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("y");
    // 4 goes with a place above the notes and 5 with one below.
    QTest::addColumn<int>("align");

    // Each event's drawing spans y - 30 .. y + 10 at event y = 5 × its index.
    QTest::newRow("beamed, stems up") << true << QList<int>{2, 2, 2} << int(StemEither) << 2 << -40 << 4;
    // All stem ends lie at -35. The number goes 5 units beyond them on the beam's side: -35 - 5 =
    // -40 with stems up, -35 + 5 = -30 with stems down.
    QTest::newRow("beamed, stems down") << true << QList<int>{1, 1, 1} << int(StemEither) << 2 << -30 << 5;
    // The bracket goes below the lowest drawing, that of the third event: 5 x 2 + 10 = 20.
    QTest::newRow("unbeamed, stems down") << false << QList<int>{1, 1, 1} << int(StemEither) << 3 << 20 << 5;
    // The voice's direction outweighs the down stems and puts the bracket above the highest
    // drawing, that of the first event: 0 - 30 = -30.
    QTest::newRow("unbeamed, voice up") << false << QList<int>{1, 1, 1} << int(StemUp) << 3 << -30 << 4;
    // Two stems up and two down leave no majority, and the bracket then goes above.
    QTest::newRow("unbeamed, even stems") << false << QList<int>{2, 2, 1, 1} << int(StemEither) << 3 << -30 << 4;
}

void tst_NotationVoiceLayout::brackets()
{
    QFETCH(bool, beamed);
    QFETCH(QList<int>, stems);
    QFETCH(int, voiceStem);
    QFETCH(int, kind);
    QFETCH(int, y);
    QFETCH(int, align);

    TNotationVoice v;
    QString text;
    // Builds one group with a start, an end and as many middles between them as there are stems
    // left.
    for (int i = 0; i < stems.size(); ++i)
        text += i == 0 ? QStringLiteral("8/3:2S ") : (i + 1 == stems.size() ? QStringLiteral("8/3:2E") : QStringLiteral("8/3:2M "));
    voiceFromText(v, text);
    v.stemDirection = voiceStem;
    for (int i = 0; i < v.Count(); ++i) {
        TNotationEvent *event = v.Event(i);
        // No layout has run, so the values that the placing reads are set here directly.
        event->stemDirection = stems.at(i);
        event->stemEnd = TNotationPoint{0, -35};
        event->y = 5 * i;
        event->bounds = TNotationRect(0, -30, 10, 10);
        // Each event is joined to the next one, and the last has no next. With a gap in this chain
        // the group would not be beamed throughout.
        if (beamed && i + 1 < v.Count())
            event->BeamSet(1, 0, TNotationBeamStyleNS::BeamFull, 0, v.Event(i + 1));
    }
    v.TupletBracketsPlace();
    const TNotationEvent *first = v.Event(0);
    QCOMPARE(first->tupletDisplay, kind);
    QCOMPARE(first->tupletBracketY, y);
    QCOMPARE(first->tupletBracketAlign, align);
    QCOMPARE(first->tupletEnd, v.Event(v.Count() - 1));
    // The number is set where the bracket goes, in the font of its side.
    QCOMPARE(first->tupletText.y, y);
    QCOMPARE(first->tupletText.font, align);
}

void tst_NotationVoiceLayout::tupletText_data()
{
    QTest::addColumn<int>("left");
    QTest::addColumn<int>("right");
    QTest::addColumn<QString>("text");

    // Ratios of 3:2 and 2:3 show only the left number, while 5:4 shows both.
    QTest::newRow("triplet") << 3 << 2 << "3";
    QTest::newRow("duplet") << 2 << 3 << "2";
    QTest::newRow("quintuplet") << 5 << 4 << "5:4";
}

void tst_NotationVoiceLayout::tupletText()
{
    QFETCH(int, left);
    QFETCH(int, right);
    QFETCH(QString, text);

    TNotationVoice v;
    voiceFromText(v, QStringLiteral("8/%1:%2O 4").arg(left).arg(right));
    v.TupletsNumber();
    // The text is read after both calls, with the groups numbered before the ties are resolved.
    v.TiesResolve();
    QCOMPARE(v.Event(0)->tupletText.text, text);
    QVERIFY(v.Event(1)->tupletText.text.isEmpty());
}

void tst_NotationVoiceLayout::tiesRunOn()
{
    TNotationVoice v;
    voiceFromText(v, QStringLiteral("4=E 2=G"));
    v.Event(0)->NoteAt(0)->tieState = 1;
    v.TiesResolve();
    // The tied note is in the first of two events, so its tie ends inside the voice even though no
    // partner is found.
    QVERIFY(!v.tiesRunOn);
    // E is not in the next event: the tie stays unlinked.
    QVERIFY(!v.Event(0)->NoteAt(0)->tiePartner);

    // Now the last event has a tie, and its partner can only be in a following voice.
    v.Event(1)->NoteAt(0)->tieState = 1;
    v.TiesResolve();
    QVERIFY(v.tiesRunOn);

    TNotationVoice empty;
    v.TiesToNext(&empty, 0);
    // An empty voice offers no event to link to, and the tie stays open for a later call.
    QVERIFY(!v.Event(1)->NoteAt(0)->tiePartner);

    TNotationVoice next;
    voiceFromText(next, QStringLiteral("4=G 2"));
    v.TiesToNext(&next, 120);
    QCOMPARE(v.Event(1)->NoteAt(0)->tiePartner, next.Event(0)->NoteAt(0));
    // Linking moves the state from 1, a tie that was asked for, to 2, a tie with a partner.
    QCOMPARE(v.Event(1)->NoteAt(0)->tieState, 2);
    // The other end is marked too, on the note and on its event.
    QVERIFY(next.Event(0)->NoteAt(0)->tieIncoming);
    QVERIFY(next.Event(0)->tieIn);
}

void tst_NotationVoiceLayout::handPlacedTupletNumbered_data()
{
    QTest::addColumn<bool>("beamed");
    QTest::newRow("beamed triplet") << true;
    QTest::newRow("bracketed triplet") << false;
}

// A part whose tuplets are placed by hand: the number of a triplet shows, and counts in its
// event's extent, from the layout that loading the document runs, not from a later one.
void tst_NotationVoiceLayout::handPlacedTupletNumbered()
{
    QFETCH(bool, beamed);
    // The start gets only a right beam, the end only a left one and the middle both, so every beam
    // has two matching halves.
    const QByteArray right = beamed ? " beam-1-right-style=\"Full\"" : "";
    const QByteArray left = beamed ? " beam-1-left-style=\"Full\"" : "";
    const QByteArray triplet = " duration=\"8\" tuplet-base=\"8\" tuplet-left=\"3\" tuplet-right=\"2\"";
    const QByteArray document =
        "<notation version=\"2\"><bars><bar/></bars><parts><part beam-auto=\"no\" tuplet-auto=\"no\"><measure><voice>"
        "<event" + triplet + " tuplet-position=\"Start\"" + right + "><note note-name=\"C\" octave=\"5\"/></event>"
        "<event" + triplet + " tuplet-position=\"Middle\"" + left + right + "><note note-name=\"D\" octave=\"5\"/></event>"
        "<event" + triplet + " tuplet-position=\"End\"" + left + "><note note-name=\"E\" octave=\"5\"/></event>"
        "<event duration=\"4\"><note note-name=\"F\" octave=\"5\"/></event>"
        "<event duration=\"2\"><note note-name=\"G\" octave=\"5\"/></event>"
        "</voice></measure></part></parts></notation>";
    TNotationScore score;
    // An empty text means that the document loaded. The layout is part of that call, so the checks
    // below need no step in between.
    QCOMPARE(score.LoadData(document), QString());
    // The pointer is used again after Relayout, which therefore has to keep the same event
    // objects.
    const TNotationEvent *first = score.Part(0)->MeasureAt(0)->VoiceAt(0)->Event(0);
    QCOMPARE(first->tupletDisplay, beamed ? 2 : 3);
    QCOMPARE(first->tupletText.text, QStringLiteral("3"));
    QVERIFY(first->tupletText.rect.IsValid());
    // y grows downwards, so the event's extent reaches at least as high as the top of the number.
    QVERIFY(first->bounds.y1 <= first->tupletText.rect.y1);
    // A copy, so the second layout cannot change the value it is compared with.
    const TNotationRect loaded = first->bounds;

    score.Relayout();
    QCOMPARE(first->tupletText.text, QStringLiteral("3"));
    // A second layout must not move anything. A difference would mean that the first had measured
    // the event without its number.
    QVERIFY(first->bounds == loaded);
}

// Laying out a score measures its texts: the application is a GUI one.
QTEST_MAIN(tst_NotationVoiceLayout)
#include "tst_notation_voice_layout.moc"
