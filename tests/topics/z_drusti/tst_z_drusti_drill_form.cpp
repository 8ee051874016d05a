#include "topics/z_drusti/z_drusti_drill_form.h"

#include "content/music/pitch.h"
#include "core/drill_settings.h"
#include "core/random/random.h"
#include "core/task_result.h"
#include "notation/measure/notation_measure.h"
#include "notation/part/notation_part.h"
#include "notation/widget/notation_widget.h"
#include "packaged_test_database.h"
#include "packaged_time_signatures.h"
#include "recorded_playback.h"
#include "sound/audio/audio_system.h"
#include "sound/midi/devices/midi_system_null.h"
#include "sound/midi/hub/midi_hub_recorder.h"
#include "sound/midi/player/midi_play.h"
#include "topics/z_drusti/z_drusti_drill.h"
#include "topics/z_drusti/z_drusti_level.h"
#include "z_drusti_level_text.h"

#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QLabel>

#include <memory>

namespace {

TDrillSettings testSettings()
{
    TDrillSettings values;
    values.midiInput = true;
    return values;
}

void sendKey(QWidget *widget, Qt::Key key, bool autoRepeat)
{
    const QString text = key == Qt::Key_F ? QStringLiteral("f") : QStringLiteral("j");
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text, autoRepeat);
    QCoreApplication::sendEvent(widget, &press);
}

void sendMouse(QWidget *widget, Qt::MouseButton button, QEvent::Type type)
{
    const QPointF at(widget->width() / 2.0, widget->height() / 2.0);
    QMouseEvent event(type, at, widget->mapToGlobal(at), button, button, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &event);
}

QString keysOf(const Tapping::TapList &taps)
{
    QString keys;
    for (const Tapping::TapItem &tap : taps)
        keys.append(tap.key == Tapping::tkRight ? u'R' : u'L');
    return keys;
}

} // namespace

class TstZDruStiDrillForm : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void shownQuestion();
    void tapSources_data();
    void tapSources();
    void tappedPatternSubmits();

private:
    void advanceToTick(int tick);
    void advanceMsecs(int msecs);
    void tapAs(QChar hand);

    TPackagedTestDatabase mDatabases{QStringLiteral("dev-drusti-form")};
    TPackagedTimeSignatures mTimeSignatures;
    TRecordedPlayback mPlayback;
    TMidiHubRecorder *mHub = nullptr;
    TZDruStiLevel mLevel;
    std::unique_ptr<TZDruStiDrill> mDrill;
    std::unique_ptr<TZDruStiDrillForm> mForm;
};

void TstZDruStiDrillForm::initTestCase()
{
    QVERIFY(mDatabases.isValid());
    const QSqlDatabase database = mDatabases.open();
    QVERIFY(database.isOpen());
    QCOMPARE(mTimeSignatures.load(), QString());
    TTaskResult result;
    QVERIFY2(TDrumStickingData::instance().readDB(result, database), qPrintable(result.fullMessage()));
    TDrillSettings::setReader(&testSettings);
    TAudioSystem *audio = TAudioSystem::instance();
    mHub = new TMidiHubRecorder;
    audio->setMidiHub(mHub);
    TMidiSystem::install(new TMidiSystemNull({QStringLiteral("Keyboard")}, {}));
    QCOMPARE(mPlayback.attach(), QString());
}

void TstZDruStiDrillForm::cleanupTestCase()
{
    mPlayback.detach();
    TAudioSystem::instance()->setMidiHub(new TMidiHub);
    TDrillSettings::setReader(nullptr);
}

void TstZDruStiDrillForm::init()
{
    TAudioSystem::instance()->stopAll();
    mLevel.repetitions = 1;
    mLevel.patternSingle = true;
    mLevel.patternCombine = false;
    setStickingPatterns(mLevel, {3}); // R L R R L R L L in quavers, 4/4
    mLevel.blocks[0].tempo = 60;
    mDrill = std::make_unique<TZDruStiDrill>(nullptr, nullptr);
    mDrill->setSingleLevel(&mLevel, {});
    mForm = std::make_unique<TZDruStiDrillForm>(mDrill.get(), nullptr);
    TRandom::seed(1);
    TTaskResult result;
    QVERIFY2(mForm->nextQuestion(result, true), qPrintable(result.fullMessage()));
    mForm->setMidiHubConnected(true);
}

void TstZDruStiDrillForm::cleanup()
{
    if (mForm)
        mForm->setMidiHubConnected(false);
    mForm.reset();
    mDrill.reset();
    TAudioSystem::instance()->stopAll();
}

void TstZDruStiDrillForm::advanceMsecs(int msecs)
{
    for (int done = 0; done < msecs; done += 5) {
        mPlayback.clock.advanceMsecs(qMin(5, msecs - done));
        QCoreApplication::processEvents();
    }
}

void TstZDruStiDrillForm::advanceToTick(int tick)
{
    TMidiPlay *player = TAudioSystem::instance()->midiPlay();
    for (int i = 0; i < 30000 && player->elapsedTicks(0) < tick; ++i) {
        mPlayback.clock.advanceMsecs(1);
        QCoreApplication::processEvents();
    }
    QVERIFY2(player->elapsedTicks(0) >= tick, "the metronome runs");
}

void TstZDruStiDrillForm::tapAs(QChar hand)
{
    sendKey(mForm->findChild<TNotation *>(QStringLiteral("notation")), hand == u'R' ? Qt::Key_J : Qt::Key_F, false);
}

// The question shows the pattern with its hands and the two-hand hints, and the metronome
// starts at the question's tempo with the MIDI keyboard listening.
void TstZDruStiDrillForm::shownQuestion()
{
    auto *view = mForm->findChild<TNotation *>(QStringLiteral("notation"));
    QVERIFY(view);
    QCOMPARE(view->PartCount(), 1);
    QString labels;
    for (int m = 0; m < view->Part(0)->MeasureCount(); ++m) {
        for (const TNotationMeasureLabel *label : view->Part(0)->MeasureAt(m)->labels[1].labels)
            labels.append(label->text);
    }
    QCOMPARE(labels, QStringLiteral("RLRRLRLL"));
    QCOMPARE(mForm->findChild<QLabel *>(QStringLiteral("instructions"))->text(),
             QStringLiteral("Tap this rhythm once."));
    QCOMPARE(mForm->findChild<QLabel *>(QStringLiteral("tappingInstructions1"))->text(), TDrill::tapHintKeyboard());
    QCOMPARE(mForm->findChild<QLabel *>(QStringLiteral("tappingInstructions2"))->text(), TDrill::tapHintTwoHands());
    QVERIFY(TAudioSystem::instance()->midiPlay()->isPlaying());
    QVERIFY(mHub->midiInListening());
    QVERIFY(!mHub->midiThru());
}

void TstZDruStiDrillForm::tapSources_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("keys");
    QTest::newRow("F") << QStringLiteral("F") << QStringLiteral("L");
    QTest::newRow("J") << QStringLiteral("J") << QStringLiteral("R");
    QTest::newRow("F held down") << QStringLiteral("F held") << QStringLiteral("L");
    QTest::newRow("left button") << QStringLiteral("left") << QStringLiteral("L");
    QTest::newRow("right button, double click") << QStringLiteral("right double") << QStringLiteral("RR");
    QTest::newRow("MIDI 59") << QStringLiteral("59") << QStringLiteral("L");
    QTest::newRow("MIDI 60") << QStringLiteral("60") << QStringLiteral("R");
    QTest::newRow("another key") << QStringLiteral("space") << QString();
}

// Keys, mouse buttons and MIDI notes become taps of their hand; an auto-repeated key is no
// tap of its own.
void TstZDruStiDrillForm::tapSources()
{
    QFETCH(QString, source);
    QFETCH(QString, keys);
    auto *view = mForm->findChild<TNotation *>(QStringLiteral("notation"));
    advanceToTick(1024);
    if (source == QLatin1String("F")) {
        sendKey(view, Qt::Key_F, false);
    } else if (source == QLatin1String("J")) {
        sendKey(view, Qt::Key_J, false);
    } else if (source == QLatin1String("F held")) {
        sendKey(view, Qt::Key_F, false);
        sendKey(view, Qt::Key_F, true);
        sendKey(view, Qt::Key_F, true);
    } else if (source == QLatin1String("left")) {
        sendMouse(view, Qt::LeftButton, QEvent::MouseButtonPress);
    } else if (source == QLatin1String("right double")) {
        sendMouse(view, Qt::RightButton, QEvent::MouseButtonPress);
        sendMouse(view, Qt::RightButton, QEvent::MouseButtonDblClick);
    } else if (source == QLatin1String("space")) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
        QCoreApplication::sendEvent(view, &press);
    } else {
        TPitch pitch;
        pitch.setMidi(source.toInt(), true);
        Q_EMIT mHub->noteOn(pitch.noteName, pitch.octave, 0);
    }
    QCOMPARE(keysOf(mDrill->tapping->recordedTaps), keys);
}

// The pattern tapped with F and J on the beat of the second bar: the metronome runs on
// until the recorder finds the tapping over, then stops and the answer is submitted; it is
// marked with every tap on time.
void TstZDruStiDrillForm::tappedPatternSubmits()
{
    QSignalSpy ended(mForm.get(), &TDrillForm::questionEnded);
    const QString letters = QStringLiteral("RLRRLRLL");
    for (int i = 0; i < letters.size(); ++i) {
        advanceToTick(1024 + 128 * i);
        tapAs(letters.at(i));
    }
    QCOMPARE(keysOf(mDrill->tapping->recordedTaps), letters);
    QVERIFY(ended.isEmpty());
    for (int i = 0; i < 1000 && ended.isEmpty(); ++i)
        advanceMsecs(10);
    QCOMPARE(ended.size(), 1);
    QVERIFY(!TAudioSystem::instance()->midiPlay()->isPlaying());
    // The runner marks the submitted answer.
    QCOMPARE(mDrill->isAnswerCorrect(), QString());
    QCOMPARE(mDrill->complexExpected, 8);
    QCOMPARE(mDrill->complexCorrect, 8);
    QCOMPARE(mDrill->complexIncorrect, 0);
}

QTEST_MAIN(TstZDruStiDrillForm)
#include "tst_z_drusti_drill_form.moc"
