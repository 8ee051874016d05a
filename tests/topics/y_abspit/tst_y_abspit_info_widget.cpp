#include "topics/y_abspit/y_abspit_info_widget.h"

#include "recorded_playback.h"
#include "sound/audio/audio_system.h"
#include "sound/midi/player/midi_play.h"
#include "sound/wave/wave_output_null.h"
#include "sound/wave/wave_system_null.h"
#include "widget/lesson/html_object.h"
#include "widget/lesson/html_object_handler.h"
#include "widget/lesson/lesson_widget.h"
#include "widget/lesson/objects/lesson_objects.h"
#include "widget/sound/piano_widget_desktop.h"

#include <QtCore/QtEndian>
#include <QtTest/QtTest>
#include <QtWidgets/QLabel>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QSpinBox>

#include <cmath>
#include <memory>

// The absolute pitch panel of lesson pages on test devices: its keys sound through the
// program's MIDI player (to a recording output) or as a sine tone on a null wave output
// that keeps what it played; releasing a key stops both.

namespace {

struct NoteEvent
{
    bool on = false;
    int key = 0;
};

// The note-on (velocity above 0) and note-off messages the recorder got, in order.
QList<NoteEvent> noteEvents(const TMidiOutputRecorder &output)
{
    QList<NoteEvent> events;
    for (const TMidiOutputRecorder::Message &message : output.messages()) {
        const quint32 status = message.shortMessage & 0xF0;
        const int key = int((message.shortMessage >> 8) & 0x7F);
        const int velocity = int((message.shortMessage >> 16) & 0x7F);
        if (!message.longMessage.isEmpty())
            continue;
        if (status == 0x90 && velocity > 0)
            events.append({true, key});
        else if (status == 0x80 || status == 0x90)
            events.append({false, key});
    }
    return events;
}

int noteOnCount(const TMidiOutputRecorder &output)
{
    int count = 0;
    for (const NoteEvent &event : noteEvents(output))
        count += event.on ? 1 : 0;
    return count;
}

// The sine's frequency in the first channel of interleaved 16-bit frames: the rising zero
// crossings of the middle of the sounding part, each placed between its two samples.
double measuredFrequency(const QByteArray &bytes, int channels, double rate)
{
    const auto *frames = reinterpret_cast<const qint16 *>(bytes.constData());
    const qsizetype count = bytes.size() / 2 / channels;
    qsizetype last = count - 1;
    while (last > 0 && frames[last * channels] == 0)
        --last;
    QList<double> crossings;
    for (qsizetype i = last / 10; i < last * 8 / 10; ++i) {
        const double before = frames[(i - 1) * channels];
        const double after = frames[i * channels];
        if (before < 0 && after >= 0)
            crossings.append(double(i - 1) + before / (before - after));
    }
    if (crossings.size() < 2)
        return 0;
    return (crossings.size() - 1) * rate / (crossings.constLast() - crossings.constFirst());
}

} // namespace

class TstYAbsPitInfoWidget : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void startState();
    void midiKeyPlaysItsNoteString_data();
    void midiKeyPlaysItsNoteString();
    void sineAtTheTuning_data();
    void sineAtTheTuning();
    void releaseStopsBothOutputs();
    void inALessonPage();

private:
    QPoint keyPoint(int midi) const;
    void press(int midi);
    void release(int midi);
    template<typename T>
    T *child(const char *name) const
    {
        T *widget = mWidget->findChild<T *>(QLatin1String(name));
        if (!widget)
            qFatal("no child %s", name);
        return widget;
    }
    void makeWidget();

    TRecordedPlayback mPlayback;
    // A null output without a clock: what is written is played at once.
    std::unique_ptr<TWaveSystemNull> mFast;
    std::unique_ptr<TYAbsPitInfoWidget> mWidget;
};

void TstYAbsPitInfoWidget::initTestCase()
{
    QLoggingCategory::setFilterRules(QStringLiteral("kd.sound.*.debug=false"));
    QCOMPARE(mPlayback.attach(), QString());
}

void TstYAbsPitInfoWidget::cleanupTestCase()
{
    mPlayback.detach();
}

void TstYAbsPitInfoWidget::init()
{
    mFast = std::make_unique<TWaveSystemNull>(QStringList(), QStringList{QStringLiteral("Speakers")});
    TAudioSystem::instance()->stopAll();
    mPlayback.output.clearMessages();
}

void TstYAbsPitInfoWidget::cleanup()
{
    mWidget.reset();
    TAudioSystem *audio = TAudioSystem::instance();
    audio->stopAll();
    audio->setWaveSystem(&mPlayback.waves);
    mFast.reset();
}

void TstYAbsPitInfoWidget::makeWidget()
{
    mWidget = std::make_unique<TYAbsPitInfoWidget>();
    mWidget->show();
    QVERIFY(QTest::qWaitForWindowExposed(mWidget.get()));
}

QPoint TstYAbsPitInfoWidget::keyPoint(int midi) const
{
    // The middle of the key's run along a line through its lower part: the white keys' below
    // the black keys, the black keys' halfway down them.
    const auto *piano = child<TPianoWidgetDesktop>("piano");
    const bool white = QList<int>{0, 2, 4, 5, 7, 9, 11}.contains(midi % 12);
    const int y = white ? piano->whiteKeyHeight() - 4 : piano->blackKeyHeight() / 2;
    int first = -1;
    int last = -1;
    for (int x = 0; x < piano->width(); ++x) {
        if (piano->keyAt(x, y).midiNum == midi) {
            if (first < 0)
                first = x;
            last = x;
        }
    }
    return QPoint((first + last) / 2, y);
}

void TstYAbsPitInfoWidget::press(int midi)
{
    auto *piano = child<TPianoWidgetDesktop>("piano");
    const QPoint at = keyPoint(midi);
    QCOMPARE(piano->keyAt(at.x(), at.y()).midiNum, midi);
    QTest::mousePress(piano, Qt::LeftButton, Qt::NoModifier, at);
}

void TstYAbsPitInfoWidget::release(int midi)
{
    QTest::mouseRelease(child<TPianoWidgetDesktop>("piano"), Qt::LeftButton, Qt::NoModifier, keyPoint(midi));
}

// A new panel: one octave from middle C, MIDI chosen, the tuning at 440 Hz and disabled
// until the sine is chosen; going back to MIDI disables it again and keeps its value.
void TstYAbsPitInfoWidget::startState()
{
    makeWidget();
    const auto *piano = child<TPianoWidgetDesktop>("piano");
    QVERIFY(piano->oneOctave());
    QCOMPARE(piano->lowNote(), 60);
    QCOMPARE(piano->highNote(), 72);
    auto *midi = child<QRadioButton>("useMidi");
    auto *sine = child<QRadioButton>("useSineWave");
    auto *tuning = child<QSpinBox>("tuning");
    auto *label = child<QLabel>("lblTuning");
    QVERIFY(midi->isChecked());
    QVERIFY(!sine->isChecked());
    QCOMPARE(tuning->value(), 440);
    QCOMPARE(tuning->minimum(), 435);
    QCOMPARE(tuning->maximum(), 445);
    QVERIFY(!tuning->isEnabled());
    QVERIFY(!label->isEnabled());
    QCOMPARE(mWidget->title(), QStringLiteral("Click a key to hear the corresponding pitch"));

    QTest::mouseClick(sine, Qt::LeftButton, Qt::NoModifier, QPoint(5, sine->height() / 2));
    QVERIFY(sine->isChecked() && !midi->isChecked());
    QVERIFY(tuning->isEnabled() && label->isEnabled());
    tuning->setValue(437);
    QTest::mouseClick(midi, Qt::LeftButton, Qt::NoModifier, QPoint(5, midi->height() / 2));
    QVERIFY(!tuning->isEnabled() && !label->isEnabled());
    QCOMPARE(tuning->value(), 437);
}

void TstYAbsPitInfoWidget::midiKeyPlaysItsNoteString_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("lowest key, middle C") << 60;
    QTest::newRow("F sharp") << 66;
    QTest::newRow("highest key") << 72;
}

// With MIDI chosen a key plays its note four times in half notes, and no wave.
void TstYAbsPitInfoWidget::midiKeyPlaysItsNoteString()
{
    QFETCH(int, key);
    makeWidget();
    press(key);
    TMidiPlay *player = TAudioSystem::instance()->midiPlay();
    QVERIFY(player->isPlaying());
    QVERIFY(!TAudioSystem::instance()->isWavePlaying());
    TSMF queued = player->queue();
    QList<int> keys;
    QList<int> ticks;
    for (const TSMF::Event &event : queued.events()) {
        if (event.type == TSMF::NoteOn && ((event.message >> 16) & 0x7F) > 0) {
            keys.append(int((event.message >> 8) & 0x7F));
            ticks.append(event.tick);
        }
    }
    QCOMPARE(keys, (QList<int>{key, key, key, key}));
    QCOMPARE(ticks.size(), 4);
    // Half notes: each note starts two beats after the one before.
    const int step = ticks.at(1) - ticks.at(0);
    QVERIFY(step > 0);
    QCOMPARE(ticks.at(2) - ticks.at(1), step);
    QCOMPARE(ticks.at(3) - ticks.at(2), step);

    // The same step as a note string of half notes played by the player itself.
    TAudioSystem::instance()->stopAll();
    player->playNoteString(QStringLiteral("L2N%1N%1").arg(key));
    QList<int> referenceTicks;
    for (const TSMF::Event &event : player->queue().events()) {
        if (event.type == TSMF::NoteOn && ((event.message >> 16) & 0x7F) > 0)
            referenceTicks.append(event.tick);
    }
    QCOMPARE(referenceTicks.size(), 2);
    QCOMPARE(step, referenceTicks.at(1) - referenceTicks.at(0));
    TAudioSystem::instance()->stopAll();
    mPlayback.output.clearMessages();
    press(key);

    for (int i = 0; i < 20000 && player->isPlaying(); ++i) {
        mPlayback.clock.advanceMsecs(1);
        QCoreApplication::processEvents();
    }
    QCOMPARE(noteOnCount(mPlayback.output), 4);
    release(key);
}

void TstYAbsPitInfoWidget::sineAtTheTuning_data()
{
    QTest::addColumn<int>("tuning");
    QTest::addColumn<int>("key");
    QTest::newRow("A at 435") << 435 << 69;
    QTest::newRow("A at 440") << 440 << 69;
    QTest::newRow("A at 445") << 445 << 69;
    QTest::newRow("middle C at 440") << 440 << 60;
    QTest::newRow("upper C at 436") << 436 << 72;
}

// With the sine chosen a key plays half a second of a sine at its equal-tempered pitch from
// the chosen A, and nothing on the MIDI output.
void TstYAbsPitInfoWidget::sineAtTheTuning()
{
    QFETCH(int, tuning);
    QFETCH(int, key);
    // Played at once, as fast as it is written.
    TWaveSystemNull &fast = *mFast;
    TAudioSystem *audio = TAudioSystem::instance();
    audio->setWaveSystem(&fast);
    makeWidget();
    child<QRadioButton>("useSineWave")->click();
    child<QSpinBox>("tuning")->setValue(tuning);
    QSignalSpy stopped(audio, &TAudioSystem::wavePlayStopped);
    press(key);
    QVERIFY(stopped.count() > 0 || stopped.wait());
    QCOMPARE(noteOnCount(mPlayback.output), 0);

    const auto *output = static_cast<TWaveOutputNull *>(fast.outputs().at(0));
    const QByteArray played = output->playedBytes();
    const int channels = output->channels();
    const double rate = output->sampleRate();
    QVERIFY(played.size() > 0);
    const double expected = tuning * std::pow(2.0, (key - 69) / 12.0);
    const double measured = measuredFrequency(played, channels, rate);
    QVERIFY2(std::abs(measured - expected) < 0.3, qPrintable(QStringLiteral("%1 Hz").arg(measured)));
    // At the volume of 40 (the hold of the envelope at full level).
    const auto *frames = reinterpret_cast<const qint16 *>(played.constData());
    int peak = 0;
    for (qsizetype i = 0; i < played.size() / 2; i += channels)
        peak = std::max(peak, std::abs(int(frames[i])));
    QVERIFY2(std::abs(peak - 13107) < 300, qPrintable(QString::number(peak)));
    // Half a second of sound.
    const double seconds = double(played.size()) / 2 / channels / rate;
    QVERIFY2(seconds > 0.45 && seconds < 0.6, qPrintable(QString::number(seconds)));
    release(key);
}

// A key released stops everything that sounds: the MIDI notes of one key and the sine of
// another held with it.
void TstYAbsPitInfoWidget::releaseStopsBothOutputs()
{
    makeWidget();
    TAudioSystem *audio = TAudioSystem::instance();
    TMidiPlay *player = audio->midiPlay();
    press(64);
    QVERIFY(player->isPlaying());
    for (int i = 0; i < 200 && noteOnCount(mPlayback.output) == 0; ++i) {
        mPlayback.clock.advanceMsecs(1);
        QCoreApplication::processEvents();
    }
    QCOMPARE(noteOnCount(mPlayback.output), 1);
    child<QRadioButton>("useSineWave")->click();
    press(67);
    QVERIFY(audio->isWavePlaying());
    QVERIFY(player->isPlaying());

    release(67);
    QVERIFY(!player->isPlaying());
    QVERIFY(!audio->isWavePlaying());
    const QList<NoteEvent> events = noteEvents(mPlayback.output);
    QVERIFY(!events.isEmpty());
    // The sounding note was stopped, and no later note starts.
    bool stoppedAfterStart = false;
    for (const NoteEvent &event : events)
        stoppedAfterStart = stoppedAfterStart || (!event.on && event.key == 64);
    QVERIFY(stoppedAfterStart);
    for (int i = 0; i < 3000; i += 10) {
        mPlayback.clock.advanceMsecs(10);
        mPlayback.waveClock.advance(10000000);
        QCoreApplication::processEvents();
    }
    QCOMPARE(noteOnCount(mPlayback.output), 1);
    QVERIFY(!audio->isWavePlaying());
}

// A lesson page with an object of the panel's type shows the panel in its text; the style
// sheet the page gives it is not taken, and its keys sound as on their own.
void TstYAbsPitInfoWidget::inALessonPage()
{
    registerLessonObjects();
    TLessonWidget lesson;
    lesson.resize(700, 500);
    const QString pageSheet = QStringLiteral("QWidget { background: red; }");
    lesson.showHtml(QStringLiteral("<p>Hear each pitch:</p><p><object type=\"absolute_pitch_info\" "
                                   "styleSheet=\"%1\" width=\"420\" height=\"260\"></object></p>")
                        .arg(pageSheet));
    lesson.show();
    QVERIFY(QTest::qWaitForWindowExposed(&lesson));
    const std::vector<HtmlObject> &objects = lesson.objectHandler()->objects();
    QCOMPARE(objects.size(), size_t(1));
    auto *panel = qobject_cast<TYAbsPitInfoWidget *>(objects.front().widget);
    QVERIFY(panel);
    QCOMPARE(panel->parentWidget(), lesson.objectContainer());
    QCOMPARE(panel->styleSheet(), QString());
    QTRY_VERIFY(panel->isVisible());
    auto *piano = panel->findChild<TPianoWidgetDesktop *>(QStringLiteral("piano"));
    QVERIFY(piano && piano->isVisible());
    const QPoint at(piano->keyX(62) + piano->whitePitch() / 2, piano->whiteKeyHeight() - 4);
    QCOMPARE(piano->keyAt(at.x(), at.y()).midiNum, 62);
    QTest::mousePress(piano, Qt::LeftButton, Qt::NoModifier, at);
    QVERIFY(TAudioSystem::instance()->midiPlay()->isPlaying());
    QTest::mouseRelease(piano, Qt::LeftButton, Qt::NoModifier, at);
    QVERIFY(!TAudioSystem::instance()->midiPlay()->isPlaying());
}

QTEST_MAIN(TstYAbsPitInfoWidget)
#include "tst_y_abspit_info_widget.moc"
