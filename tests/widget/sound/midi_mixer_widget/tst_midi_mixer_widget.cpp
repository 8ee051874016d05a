/*
 * Operates the mixer's sliders and mute buttons and compares the changeVolume signals with the
 * volumes a player should receive. threeVoices supplies the same three channels to the tests in a
 * chosen mute mode, and sent turns recorded signals into pairs of channel and volume. Strips are
 * counted from 0 but channels from 1, so strip 0 controls channel 1. Spies are created after the
 * setup they should ignore, except in showsParams, which proves that setParams itself sends
 * nothing. The last test connects the mixer to a real player and reads the MIDI messages at its
 * output.
 */
#include "instrument_shot.h"

#include "sound/midi/devices/midi_output_recorder.h"
#include "sound/midi/midi_message.h"
#include "sound/midi/player/midi_play.h"
#include "widget/sound/midi_mixer_channel_widget.h"
#include "widget/sound/midi_mixer_widget.h"

#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QLabel>
#include <QtWidgets/QSlider>
#include <QtWidgets/QToolButton>

using MidiMixer::Params;

namespace {

// The volumes differ from each other so that a value sent for the wrong voice shows up in the
// comparison.
Params threeVoices(Params::Mode mode)
{
    Params params;
    params.mode = mode;
    params.channels = {{1, QStringLiteral("Soprano"), 100}, {2, QStringLiteral("Alto"), 90}, {3, QStringLiteral("Bass"), 80}};
    return params;
}

using Sent = QList<QPair<int, int>>;

// Signals keep their order here, so the comparisons check the sequence as well as the values.
Sent sent(const QSignalSpy &spy)
{
    Sent result;
    for (const QList<QVariant> &args : spy)
        result.append({args.at(0).toInt(), args.at(1).toInt()});
    return result;
}

} // namespace

class tst_MidiMixerWidget : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void modes();
    void showsParams_data();
    void showsParams();
    void mutes_data();
    void mutes();
    void sliderOfMutedVoice();
    void stripsReused();
    void drivesThePlayer();
};

void tst_MidiMixerWidget::modes()
{
    const TIntTextList modes = MidiMixer::modeList();
    QCOMPARE(modes.values(), QList<int>({0, 1, 2, 3}));
    QCOMPARE(modes.texts(), QStringList({"Not available", "Available", "Can mute one voice", "Can mute any voice"}));
    Params params = threeVoices(Params::Mode::NoMute);
    params.channels[1].muted = true;
    // NoMute ignores the muted flag set above: voice 2 keeps its 90 where a muting mode would give
    // 0. The extra parentheses stop the macro from splitting the braces at their commas.
    QCOMPARE(params.channelVolumes(), (QHash<int, int>{{1, 100}, {2, 90}, {3, 80}}));
    const TMidiMixerWidget mixer;
    QCOMPARE(mixer.params().mode, Params::Mode::NotAvailable);
    QCOMPARE(mixer.params().minVolume, 50);
    QVERIFY(mixer.isHidden());
    QCOMPARE(mixer.windowTitle(), QStringLiteral("Mixer"));
}

void tst_MidiMixerWidget::showsParams_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("muteTip"); // empty: no mute buttons
    QTest::newRow("not available") << int(Params::Mode::NotAvailable) << "";
    QTest::newRow("no mute") << int(Params::Mode::NoMute) << "";
    QTest::newRow("single mute") << int(Params::Mode::SingleMute) << "Mute one only";
    QTest::newRow("multiple mute") << int(Params::Mode::MultipleMute) << "Mute";
}

void tst_MidiMixerWidget::showsParams()
{
    QFETCH(int, mode);
    QFETCH(QString, muteTip);
    TMidiMixerWidget mixer;
    // isVisible is true only when the parents are shown too, so without this the mute buttons
    // would count as invisible in each mode.
    mixer.show();
    Params params = threeVoices(Params::Mode(mode));
    params.channels[2].volume = 30; // below the minimum: shown at 50, nothing sent
    // The spy comes before setParams on purpose: filling the sliders, even one that has to clamp
    // its value, must not send volumes.
    QSignalSpy spy(&mixer, &TMidiMixerWidget::changeVolume);
    mixer.setParams(params);
    QCOMPARE(spy.count(), 0);
    QCOMPARE(mixer.strips().size(), 3);
    for (int i = 0; i < 3; ++i) {
        const TMidiMixerChannelWidget *strip = mixer.strips().at(i);
        QCOMPARE(strip->nameLabel()->text(), params.channels.at(i).name);
        QCOMPARE(strip->volumeSlider()->minimum(), 50);
        QCOMPARE(strip->volumeSlider()->maximum(), 120);
        // The slider cannot go below its minimum, so voice 3 with volume 30 stands at 50. The
        // stored volume is not overwritten by that, as the check after the loop shows.
        QCOMPARE(strip->volumeSlider()->value(), std::max(50, params.channels.at(i).volume));
        QCOMPARE(strip->muteButton()->isVisible(), !muteTip.isEmpty());
        QCOMPARE(strip->muteButton()->toolTip(), muteTip);
        QVERIFY(!strip->volumeText()->isVisible());
    }
    QCOMPARE(mixer.channelVolumes().value(3), 30);
}

// In single mode a click sends the volumes of all voices, because muting one may restore another:
// after voice 1, a click on voice 2 sends 100, 0 and 80. In multiple mode the voices are
// independent and a click sends just its own, as 0 when muted or as the stored volume when
// restored.
void tst_MidiMixerWidget::mutes_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QList<int>>("clicks"); // strip indexes in click order
    QTest::addColumn<Sent>("expected");
    QTest::addColumn<QList<bool>>("mutedAfter");
    QTest::newRow("single: muting voice 2 unmutes voice 1")
        << int(Params::Mode::SingleMute) << QList<int>{0, 1}
        << Sent{{1, 0}, {2, 90}, {3, 80}, {1, 100}, {2, 0}, {3, 80}} << QList<bool>{false, true, false};
    QTest::newRow("single: unmute the muted voice")
        << int(Params::Mode::SingleMute) << QList<int>{2, 2}
        << Sent{{1, 100}, {2, 90}, {3, 0}, {1, 100}, {2, 90}, {3, 80}} << QList<bool>{false, false, false};
    QTest::newRow("multiple: two voices muted")
        << int(Params::Mode::MultipleMute) << QList<int>{0, 2} << Sent{{1, 0}, {3, 0}} << QList<bool>{true, false, true};
    QTest::newRow("multiple: mute and unmute")
        << int(Params::Mode::MultipleMute) << QList<int>{1, 1} << Sent{{2, 0}, {2, 90}} << QList<bool>{false, false, false};
}

void tst_MidiMixerWidget::mutes()
{
    QFETCH(int, mode);
    QFETCH(QList<int>, clicks);
    QFETCH(Sent, expected);
    QFETCH(QList<bool>, mutedAfter);
    TMidiMixerWidget mixer;
    mixer.show();
    mixer.setParams(threeVoices(Params::Mode(mode)));
    QSignalSpy spy(&mixer, &TMidiMixerWidget::changeVolume);
    for (const int index : clicks)
        QTest::mouseClick(mixer.strips().at(index)->muteButton(), Qt::LeftButton);
    QCOMPARE(sent(spy), expected);
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(mixer.params().channels.at(i).muted, mutedAfter.at(i));
        // The button must follow the data even when another strip was clicked, as when muting
        // voice 2 releases the button of voice 1.
        QCOMPARE(mixer.strips().at(i)->muteButton()->isChecked(), mutedAfter.at(i));
    }
}

// Moving the slider of a muted voice must not make it sound. Muting sends 0 for channel 2, the
// move to 110 sends nothing, channel 1 still answers at once with 70, and unmuting sends the 110
// and not the earlier 90.
void tst_MidiMixerWidget::sliderOfMutedVoice()
{
    TMidiMixerWidget mixer;
    mixer.show();
    mixer.setParams(threeVoices(Params::Mode::MultipleMute));
    QSignalSpy spy(&mixer, &TMidiMixerWidget::changeVolume);
    QTest::mouseClick(mixer.strips().at(1)->muteButton(), Qt::LeftButton);
    mixer.strips().at(1)->volumeSlider()->setValue(110); // stored, not sent while muted
    mixer.strips().at(0)->volumeSlider()->setValue(70);
    QTest::mouseClick(mixer.strips().at(1)->muteButton(), Qt::LeftButton);
    QCOMPARE(sent(spy), (Sent{{2, 0}, {1, 70}, {2, 110}}));
    QCOMPARE(mixer.channelVolumes(), (QHash<int, int>{{1, 70}, {2, 110}, {3, 80}}));
}

void tst_MidiMixerWidget::stripsReused()
{
    TMidiMixerWidget mixer;
    mixer.setParams(threeVoices(Params::Mode::MultipleMute));
    // After the list shrinks, the third pointer in this copy refers to a strip that is gone, so
    // only the first two may be used further down.
    const QList<TMidiMixerChannelWidget *> before = mixer.strips();
    Params two = threeVoices(Params::Mode::NoMute);
    two.channels.removeLast();
    two.channels[0].name = QStringLiteral("Melody");
    mixer.setParams(two);
    QCOMPARE(mixer.strips().size(), 2);
    QCOMPARE(mixer.strips().first(), before.first());
    QCOMPARE(mixer.strips().first()->nameLabel()->text(), QStringLiteral("Melody"));
    // No event loop runs here to carry out deleteLater calls. This performs them at once, so the
    // next line counts the strips that really remain.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(mixer.findChildren<TMidiMixerChannelWidget *>().size(), 2);
    Params four = threeVoices(Params::Mode::SingleMute);
    four.channels.append({4, QStringLiteral("Tenor"), 85});
    mixer.setParams(four);
    QCOMPARE(mixer.strips().size(), 4);
    // Growing again keeps the surviving strips and appends new ones after them, so an index still
    // matches its channel's place in the list.
    QCOMPARE(mixer.strips().at(1), before.at(1));
    QCOMPARE(mixer.strips().at(3)->index(), 3);
    // The new strip is wired like the old ones.
    QSignalSpy spy(&mixer, &TMidiMixerWidget::changeVolume);
    mixer.strips().at(3)->volumeSlider()->setValue(60);
    QCOMPARE(sent(spy), (Sent{{4, 60}}));
}

void tst_MidiMixerWidget::drivesThePlayer()
{
    // Declaration order matters: locals are destroyed in reverse, so the recorder outlives the
    // player that was given its address, and the mixer is gone before its owner would delete it.
    TMidiOutputRecorder output(QStringLiteral("recorder"));
    TMidiPlay player(nullptr, &output);
    QCOMPARE(player.setOpen(true), QString());
    QWidget owner;
    owner.resize(600, 400);
    owner.show();
    QVERIFY(QTest::qWaitForWindowExposed(&owner));
    TMidiMixerWidget mixer(&owner);
    connect(&mixer, &TMidiMixerWidget::changeVolume, &player, &TMidiPlay::setChannelVolume);
    mixer.setParams(threeVoices(Params::Mode::SingleMute));
    mixer.setShown(true);
    QVERIFY(QTest::qWaitForWindowExposed(&mixer));
    // Drops what opening and showing have sent, leaving just the messages of the two actions
    // below.
    output.clearMessages();
    mixer.strips().at(0)->volumeSlider()->setValue(64);
    QTest::mouseClick(mixer.strips().at(2)->muteButton(), Qt::LeftButton);
    // The slider gives one message, and the single mode mute then sends all three voices, so
    // channel 1 with 64 appears twice. Controller 7 is the MIDI channel volume.
    QCOMPARE(output.shortMessages(),
             QList<quint32>({midiControlChange(1, 7, 64), midiControlChange(1, 7, 64), midiControlChange(2, 7, 90),
                             midiControlChange(3, 7, 0)}));
    // Placed at the owner's top right corner, 20 pixels in.
    const QPoint expected = owner.mapToGlobal(QPoint(owner.width() - 20 - mixer.minimumWidth(), 20));
    QCOMPARE(mixer.pos(), expected);
    instrumentShot(&mixer, QStringLiteral("midi_mixer"));
}

QTEST_MAIN(tst_MidiMixerWidget)
#include "tst_midi_mixer_widget.moc"
