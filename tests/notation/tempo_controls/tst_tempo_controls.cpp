/*
 * Runs the two tempo controls and the tempo input as live widgets, with the controls wired to the
 * application's one MIDI player. Each followThePlayer() row drives a control in both directions: a
 * slider move must reach the player, and a tempo set on the player must reach the slider. The
 * player outlives a test method, so its tempo is shared state: toolBarVisibility() expects the 90
 * that followThePlayer() sets again at its end.
 */
#include "notation/fonts/notation_fonts.h"
#include "notation/widgets/pop_up_tempo.h"
#include "notation/widgets/tempo_input.h"
#include "notation/widgets/tool_bar_tempo.h"
#include "sound/audio/audio_system.h"
#include "sound/midi/devices/midi_output_recorder.h"
#include "sound/midi/player/midi_play.h"

#include <QtTest/QtTest>
#include <QtWidgets/QLabel>
#include <QtWidgets/QSlider>
#include <QtWidgets/QSpinBox>

class tst_TempoControls : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void followThePlayer_data();
    void followThePlayer();
    void toolBarVisibility();
    void tempoInput();

private:
    // The player gets this object's address in initTestCase(), so it has to stay alive while the
    // tests use the player.
    TMidiOutputRecorder mOutput{ QStringLiteral("recorder") };
    TMidiPlay *mPlayer = nullptr;
};

void tst_TempoControls::initTestCase()
{
    notationFontsLoad();
    mPlayer = TAudioSystem::instance()->midiPlay();
    mPlayer->setOutput(&mOutput);
}

void tst_TempoControls::followThePlayer_data()
{
    QTest::addColumn<bool>("popUp");
    QTest::addColumn<QString>("firstText");
    QTest::newRow("tool bar") << false << "= 90";
    // The pop-up starts from a text of its own, although the player already stands at 90.
    QTest::newRow("pop-up") << true << "= 140";
}

void tst_TempoControls::followThePlayer()
{
    QFETCH(bool, popUp);
    QFETCH(QString, firstText);
    mPlayer->setTempoTimeSig(90, 8);
    std::unique_ptr<QWidget> control;
    QSlider *slider = nullptr;
    QLabel *text = nullptr;
    if (popUp) {
        auto *tempo = new TPopUpTempo;
        slider = tempo->slider();
        text = tempo->tempoText();
        control.reset(tempo);
    } else {
        auto *tempo = new TToolBarTempo;
        slider = tempo->slider();
        text = tempo->tempoText();
        control.reset(tempo);
    }
    // The control is held as a plain QWidget here, so the signal is named by text; a member
    // pointer would need the concrete type.
    QSignalSpy userSet(control.get(), SIGNAL(userSetTempo(int)));
    QCOMPARE(text->text(), firstText); // until the player first reports a tempo
    QCOMPARE(slider->minimum(), 20);
    QCOMPARE(slider->maximum(), 360);

    // The user moves the slider: the player takes the tempo and reports it back.
    slider->setValue(120);
    QCOMPARE(userSet.size(), 1);
    QCOMPARE(userSet.at(0).at(0).toInt(), 120);
    QCOMPARE(mPlayer->tempo(), 120);
    QCOMPARE(text->text(), QStringLiteral("= 120"));

    // A tempo set elsewhere moves the slider without sending anything back.
    mPlayer->setTempoTimeSig(66, 20);
    QCOMPARE(slider->value(), 66);
    QCOMPARE(text->text(), QStringLiteral("= 66"));
    // Still the one signal from the slider move above: passing on a tempo that came from the
    // player would send it back there.
    QCOMPARE(userSet.size(), 1);
    QCOMPARE(mPlayer->tempo(), 66);
    mPlayer->setTempoTimeSig(90, 8);
}

void tst_TempoControls::toolBarVisibility()
{
    TToolBarTempo tempo;
    tempo.show();
    QCOMPARE(tempo.slider()->value(), 90);
    QVERIFY(tempo.labelVisible());
    tempo.setProperty("labelVisible", false);
    QVERIFY(!tempo.labelVisible());
    QVERIFY(tempo.beatVisible());
    QVERIFY(tempo.slider()->isVisible());
    tempo.setProperty("beatVisible", false);
    QVERIFY(!tempo.beatVisible());
    QVERIFY(tempo.tempoText()->isVisible());
}

void tst_TempoControls::tempoInput()
{
    TTempoInput input;
    QSignalSpy changed(&input, &TTempoInput::tempoChanged);
    // 500 is cut to the upper limit of 360, and the signal count starts from this change.
    input.setTempo(8, 500);
    QCOMPARE(input.value(), 360);
    QCOMPARE(changed.size(), 1);
    input.setTempo(8, 360);
    QCOMPARE(changed.size(), 1); // the same tempo again: no signal
    input.setTempo(8, 5);
    QCOMPARE(input.value(), 20);
    QCOMPARE(input.findChild<QLabel *>(QStringLiteral("tempoEquals"))->text(), QStringLiteral("="));
}

QTEST_MAIN(tst_TempoControls)
#include "tst_tempo_controls.moc"
