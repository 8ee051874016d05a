#include "sound/analysis/note_segmenter.h"
#include "sound/analysis/pitch_event_handler.h"

#include <QtTest/QtTest>

namespace {

struct TNoteEvent
{
    int time;
    int note;
    bool on;
    bool operator==(const TNoteEvent &) const = default;
};

class TNoteLog : public CPitchEventHandler
{
public:
    QList<TNoteEvent> notes;
    void handleNote(int time, int note, bool on) override { notes.append({time, note, on}); }
};

// Drives the smoother and the segmenter with blocks of 4096 samples stepping by 2048 at
// 44.1 kHz, timed at their centres as the analyser times them.
class TBlockFeeder
{
public:
    TBlockFeeder() { handler.setSink(&log); }

    static int blockTime(int block) { return int((2048.0 + 2048.0 * block) * 1000.0 / 44100); }
    // Feeds the values; returns the index of the block that fed the last of them.
    int feed(const QList<float> &values)
    {
        for (float x : values) {
            lastSmoothed = handler.smooth(x);
            handler.segment(blockTime(mBlock), lastSmoothed);
            ++mBlock;
        }
        return mBlock - 1;
    }
    int feed(float x, int count) { return feed(QList<float>(count, x)); }

    CPitchEventHandler handler;
    TNoteLog log;
    float lastSmoothed = 0;

private:
    int mBlock = 0;
};

} // namespace

class tst_PitchEventHandler : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void noteOnAndOffAreDatedBack();
    void blocksWithoutPitchKeepTheNote();
    void pendingValuesMustAgree_data();
    void pendingValuesMustAgree();
    void noteChangeReportsOffThenOn();
    void expectedLengthRepeatsAHeldNote();
    void changeThresholdIsInclusive();
};

void tst_PitchEventHandler::noteOnAndOffAreDatedBack()
{
    TBlockFeeder feeder;
    feeder.feed(0.0f, 3);
    // The smoother lets the first pitch out at the fourth pitched block, the second-lowest
    // of the four it has collected.
    feeder.feed({60.1f, 60.3f, 60.0f});
    QCOMPARE(feeder.lastSmoothed, 0.0f);
    feeder.feed({60.2f});
    QCOMPARE(feeder.lastSmoothed, 60.1f);
    // Six candidate values make the note: reported at the ninth pitched block, dated six
    // blocks earlier.
    int block = feeder.feed(60.2f, 4);
    QVERIFY(feeder.log.notes.isEmpty());
    block = feeder.feed(60.2f, 1);
    const int step = TBlockFeeder::blockTime(block) - TBlockFeeder::blockTime(block - 1);
    QCOMPARE(feeder.log.notes, QList<TNoteEvent>({{TBlockFeeder::blockTime(block) - 6 * step, 60, true}}));
    feeder.feed(60.2f, 10);

    // The end: the third silent block clears the window and the sixth reports the off,
    // dated four blocks back.
    feeder.log.notes.clear();
    feeder.feed(0.0f, 2);
    QCOMPARE(feeder.lastSmoothed, 60.2f);
    block = feeder.feed(0.0f, 3);
    QVERIFY(feeder.log.notes.isEmpty());
    block = feeder.feed(0.0f, 1);
    const int offStep = TBlockFeeder::blockTime(block) - TBlockFeeder::blockTime(block - 1);
    QCOMPARE(feeder.log.notes, QList<TNoteEvent>({{TBlockFeeder::blockTime(block) - 4 * offStep, 60, false}}));
}

void tst_PitchEventHandler::blocksWithoutPitchKeepTheNote()
{
    TBlockFeeder feeder;
    feeder.feed(64.0f, 20);
    QCOMPARE(feeder.log.notes.size(), 1);
    feeder.feed(-1.0f, 2);
    QCOMPARE(feeder.lastSmoothed, 64.0f);
    feeder.feed(-1.0f, 1);
    QCOMPARE(feeder.lastSmoothed, -1.0f);
    feeder.feed(-1.0f, 10);
    QCOMPARE(feeder.handler.segmenter().noteNumber(), 64);
    // The pitch comes back at once into the window, through the median at the third block.
    feeder.feed(64.0f, 2);
    QCOMPARE(feeder.lastSmoothed, -1.0f);
    feeder.feed(64.0f, 1);
    QCOMPARE(feeder.lastSmoothed, 64.0f);
    feeder.feed(64.0f, 10);
    QCOMPARE(feeder.log.notes.size(), 1);
}

void tst_PitchEventHandler::pendingValuesMustAgree_data()
{
    QTest::addColumn<QList<float>>("values");
    QTest::addColumn<QList<float>>("pending");
    QTest::addColumn<QList<float>>("window");
    QTest::newRow("spread over 1.5 around the median 60.2")
        << QList<float>{60, 60.2f, 63, 60.1f} << QList<float>{60.2f, 63, 60.1f} << QList<float>(5, 0.0f);
    QTest::newRow("within 1.5: into the window")
        << QList<float>{60, 60.2f, 61.4f, 60.1f} << QList<float>{} << QList<float>{0, 60, 60.2f, 61.4f, 60.1f};
    QTest::newRow("three values wait") << QList<float>{60, 67, 72} << QList<float>{60, 67, 72} << QList<float>(5, 0.0f);
}

void tst_PitchEventHandler::pendingValuesMustAgree()
{
    QFETCH(QList<float>, values);
    QFETCH(QList<float>, pending);
    QFETCH(QList<float>, window);
    CNoteSmoother smoother;
    for (float x : values)
        smoother.smooth(x);
    QCOMPARE(smoother.pending(), pending);
    QCOMPARE(smoother.window(), window);
}

void tst_PitchEventHandler::noteChangeReportsOffThenOn()
{
    TBlockFeeder feeder;
    feeder.feed(60.0f, 15);
    feeder.log.notes.clear();
    const int block = feeder.feed(64.0f, 8);
    QCOMPARE(feeder.log.notes.size(), 2);
    const TNoteEvent off = feeder.log.notes.at(0);
    const TNoteEvent on = feeder.log.notes.at(1);
    QCOMPARE(off.note, 60);
    QVERIFY(!off.on);
    QCOMPARE(on.note, 64);
    QVERIFY(on.on);
    QCOMPARE(off.time, on.time);
    QVERIFY(on.time < TBlockFeeder::blockTime(block));
}

void tst_PitchEventHandler::expectedLengthRepeatsAHeldNote()
{
    TBlockFeeder feeder;
    feeder.handler.setExpectedNote(67, 465); // 10 blocks of 2048 samples at 44.1 kHz
    QCOMPARE(feeder.handler.expectedLengthBlocks(), 10);
    QCOMPARE(feeder.handler.expectedNote(), 67);
    QList<int> onBlocks;
    for (int i = 0; i < 40; ++i) {
        const qsizetype before = feeder.log.notes.size();
        const int block = feeder.feed(67.0f, 1);
        if (feeder.log.notes.size() > before) {
            onBlocks.append(block);
            const TNoteEvent &last = feeder.log.notes.constLast();
            QVERIFY(last.on);
            const int step = TBlockFeeder::blockTime(block) - TBlockFeeder::blockTime(block - 1);
            QCOMPARE(last.time, TBlockFeeder::blockTime(block) - 6 * step);
        }
    }
    // Every ten blocks after the first note-on: an off and an on of the same note.
    QCOMPARE(onBlocks, QList<int>({8, 18, 28, 38}));
    QCOMPARE(feeder.log.notes.size(), 7);
    QCOMPARE(feeder.log.notes.at(1), (TNoteEvent{feeder.log.notes.at(2).time, 67, false}));
    // A length of 0 stops the repeats.
    feeder.handler.setExpectedNote(67, 0);
    feeder.feed(67.0f, 30);
    QCOMPARE(feeder.log.notes.size(), 7);
}

void tst_PitchEventHandler::changeThresholdIsInclusive()
{
    TBlockFeeder feeder;
    feeder.handler.mSmooth = false;
    for (int i = 0; i < 6; ++i)
        feeder.handler.segment(TBlockFeeder::blockTime(i), 60.0f);
    QCOMPARE(feeder.handler.segmenter().noteNumber(), 60);
    feeder.handler.segment(TBlockFeeder::blockTime(6), 60.5f);
    QVERIFY(feeder.handler.segmenter().candidates().isEmpty());
    feeder.handler.segment(TBlockFeeder::blockTime(7), 60.51f);
    QCOMPARE(feeder.handler.segmenter().candidates(), TFloat32Vect{60.51f});
}

QTEST_GUILESS_MAIN(tst_PitchEventHandler)
#include "tst_pitch_event_handler.moc"
