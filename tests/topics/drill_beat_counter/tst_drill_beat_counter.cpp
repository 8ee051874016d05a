#include "sound/audio/audio_system.h"
#include "sound/midi/devices/midi_output_recorder.h"
#include "sound/midi/player/midi_play.h"
#include "sound/midi/timer/steady_clock.h"
#include "topics/drill/drill_beat_counter.h"

#include <QtTest/QtTest>

class tst_DrillBeatCounter : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void textFor_data();
    void textFor();
    void followsThePlayerWithoutSound();
};

void tst_DrillBeatCounter::textFor_data()
{
    QTest::addColumn<int>("bar");
    QTest::addColumn<int>("beat");
    QTest::addColumn<int>("beats");
    QTest::addColumn<int>("ticks");
    QTest::addColumn<int>("countInTicks");
    QTest::addColumn<bool>("silent");
    QTest::addColumn<QString>("text");
    const QString big = QStringLiteral("<b><big>%1</big></b>");
    const QString gap = QStringLiteral("&nbsp;&nbsp;");
    const QString noSound = QStringLiteral("<b>No sound output: follow the beats shown here.</b> ");
    QTest::newRow("nothing plays") << -1 << 0 << 4 << 0 << 0 << false << QString();
    QTest::newRow("nothing plays, no sound") << -1 << 0 << 4 << 0 << 0 << true << noSound;
    QTest::newRow("count-in, third beat")
        << 0 << 2 << 4 << 600 << 1024 << false
        << QStringLiteral("Count-in: 1") + gap + "2" + gap + big.arg(3) + gap + "4";
    QTest::newRow("after the count-in, first beat")
        << 1 << 0 << 4 << 1030 << 1024 << false << QStringLiteral("Beat: ") + big.arg(1) + gap + "2" + gap + "3" + gap + "4";
    QTest::newRow("metronome in 3/4, silent")
        << 5 << 1 << 3 << 3900 << 0 << true << noSound + QStringLiteral("Beat: 1") + gap + big.arg(2) + gap + "3";
}

void tst_DrillBeatCounter::textFor()
{
    QFETCH(int, bar);
    QFETCH(int, beat);
    QFETCH(int, beats);
    QFETCH(int, ticks);
    QFETCH(int, countInTicks);
    QFETCH(bool, silent);
    QFETCH(QString, text);
    TMidiPlay::TBeatPosition position;
    position.bar = bar;
    position.beat = beat;
    position.beats = beats;
    position.ticks = ticks;
    QCOMPARE(TDrillBeatCounter::textFor(position, countInTicks, silent), text);
}

// Shown on a form while the metronome runs on an output that will not open: the counter
// says that nothing is heard and counts the beats as they pass.
void tst_DrillBeatCounter::followsThePlayerWithoutSound()
{
    TManualSteadyClock clock;
    TMidiOutputRecorder output(QStringLiteral("no device"), &clock);
    output.setOpenError(QStringLiteral("Could not open the audio device"));
    TMidiPlay *player = TAudioSystem::instance()->midiPlay();
    player->setClock(&clock);
    player->setOutput(&output);
    player->setKeepTimeWithoutOutput(true);
    player->setTempoTimeSig(60, 8); // a beat a second
    QWidget form;
    auto *counter = new TDrillBeatCounter(&form);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QCOMPARE(counter->text(), QString());

    TMetronomeOptions options;
    options.start = 76;
    options.beat = 77;
    clock.settle();
    player->metroStart(options, QString());
    for (int i = 0; i < 2500; ++i)
        clock.advanceMsecs(1);
    QTRY_VERIFY(counter->text().startsWith(QStringLiteral("<b>No sound output")));
    QVERIFY2(counter->text().contains(QStringLiteral("<b><big>3</big></b>")), qPrintable(counter->text()));

    player->metroStop();
    QTRY_COMPARE(counter->text(), QString());
    player->setKeepTimeWithoutOutput(false);
    player->setOutput(nullptr);
    player->setClock(nullptr);
}

QTEST_MAIN(tst_DrillBeatCounter)
#include "tst_drill_beat_counter.moc"
