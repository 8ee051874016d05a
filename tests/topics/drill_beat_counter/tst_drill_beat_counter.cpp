#include "sound/audio/audio_system.h"
#include "sound/midi/devices/midi_output_recorder.h"
#include "sound/midi/devices/midi_system_null.h"
#include "sound/midi/player/midi_play.h"
#include "sound/midi/timer/steady_clock.h"
#include "topics/drill/drill_beat_counter.h"
#include "widget_place_watch.h"

#include <QtTest/QtTest>
#include <QtWidgets/QFrame>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QToolButton>

class tst_DrillBeatCounter : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void textFor_data();
    void textFor();
    void followsThePlayerWithoutSound();
    void keepsItsRoomThroughTheQuestion_data();
    void keepsItsRoomThroughTheQuestion();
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

void tst_DrillBeatCounter::keepsItsRoomThroughTheQuestion_data()
{
    QTest::addColumn<bool>("heard");
    QTest::addColumn<int>("formWidth");
    for (const bool heard : {true, false}) {
        for (int width = 300; width <= 900; width += 15)
            QTest::addRow("%s, form %d px wide", heard ? "heard" : "no sound", width) << heard << width;
    }
}

// A tapping form's first row, the instructions, the counter and Help, over the staff: the
// staff stays where it is from before the metronome starts, through its count-in bar and
// the bar after it, to after it stops, at every width of the form, heard or not. Where
// nothing can be heard, the program has found so when it opened its devices.
void tst_DrillBeatCounter::keepsItsRoomThroughTheQuestion()
{
    QFETCH(bool, heard);
    QFETCH(int, formWidth);
    TAudioSystem *audio = TAudioSystem::instance();
    // The player lets go of any output of the system that is replaced.
    audio->midiPlay()->setOutput(nullptr);
    TMidiSystem::install(new TMidiSystemNull({}, heard ? QStringList{QStringLiteral("Speakers")} : QStringList()));
    audio->openMidiOutput();
    QCOMPARE(audio->midiOutputProblem().isEmpty(), heard);
    TManualSteadyClock clock;
    TMidiOutputRecorder output(QStringLiteral("output"), &clock);
    if (!heard)
        output.setOpenError(QStringLiteral("Could not open the audio device"));
    TMidiPlay *player = audio->midiPlay();
    player->setClock(&clock);
    player->setOutput(&output);
    player->setKeepTimeWithoutOutput(true);
    if (heard)
        QCOMPARE(player->setOpen(true), QString());
    auto restore = qScopeGuard([player] {
        player->metroStop();
        player->setKeepTimeWithoutOutput(false);
        player->setOpen(false);
        player->setOutput(nullptr);
        player->setClock(nullptr);
    });
    player->setTempoTimeSig(60, 8); // a beat a second, 1024 ticks a bar

    QWidget form;
    auto *grid = new QGridLayout(&form);
    auto *row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("<b>Tap the rhythm.</b> Use your spacebar.")));
    auto *counter = new TDrillBeatCounter;
    counter->setCountInTicks(1024);
    row->addWidget(counter);
    row->addWidget(new QToolButton);
    grid->addLayout(row, 0, 0);
    auto *staff = new QFrame;
    staff->setFrameShape(QFrame::Box);
    staff->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    grid->addWidget(staff, 1, 0);
    form.resize(formWidth, 400);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QCoreApplication::processEvents();
    TWidgetPlaceWatch watch(staff, counter);
    QSet<QString> shown;
    auto look = [&] {
        counter->refresh();
        QCoreApplication::processEvents();
        shown.insert(counter->text());
        watch.look();
    };

    TMetronomeOptions options;
    options.start = 76;
    options.beat = 77;
    clock.settle();
    player->metroStart(options, QString());
    QCOMPARE(player->isSilent(), !heard);
    // The count-in bar and the bar after it.
    for (int msecs = 0; msecs < 8000; msecs += 10) {
        look();
        clock.advanceMsecs(10);
    }
    player->metroStop();
    look();
    QVERIFY2(watch.moved().isEmpty(), qPrintable(QStringLiteral("The staff moved: ") + watch.moved()));
    // It showed the count-in, the beats after it, and nothing once stopped.
    QVERIFY(std::any_of(shown.cbegin(), shown.cend(), [](const QString &text) { return text.contains("Count-in: "); }));
    QVERIFY(std::any_of(shown.cbegin(), shown.cend(), [](const QString &text) { return text.contains("Beat: "); }));
    QVERIFY(shown.contains(QString()));
}

QTEST_MAIN(tst_DrillBeatCounter)
#include "tst_drill_beat_counter.moc"
