/*
 * Checks the two functions that carry audio values between TProgramSettings and TAudioSettings.
 * audioSettingsFromProgram fills the audio side, including one flag worked out from the
 * application number. audioSettingsToProgram takes back what changed at run time and leaves the
 * configured output devices alone. The tests fill one side by hand, call the function and compare
 * the other side field by field.
 */
#include "application/settings/audio_settings_bridge.h"
#include "application/settings/program_settings.h"
#include "sound/audio/audio_settings.h"

#include <QtTest/QTest>

class TstAudioSettingsBridge : public QObject
{
    Q_OBJECT

private slots:
    void programValuesReachTheAudioSystem_data();
    void programValuesReachTheAudioSystem();
    void runTimeValuesComeBack();
};

void TstAudioSettingsBridge::programValuesReachTheAudioSystem_data()
{
    // Of the numbers 0 to 4 only 1 and 3 expect the flag; 0, 2 and 4 show that it is not simply
    // set for every application.
    QTest::addColumn<int>("appNum");
    QTest::addColumn<bool>("usesWaveIn");

    // Only the applications that listen to the student take the microphone.
    for (int appNum = 0; appNum <= 4; ++appNum)
        QTest::addRow("application %d", appNum) << appNum << (appNum == 1 || appNum == 3);
}

void TstAudioSettingsBridge::programValuesReachTheAudioSystem()
{
    QFETCH(int, appNum);
    QFETCH(bool, usesWaveIn);

    TProgramSettings settings;
    settings.mAppNum = appNum;
    // The six device names all differ, so two fields swapped in the copying would fail their
    // checks.
    settings.mWaveOutputDevice = QStringLiteral("Speakers");
    settings.mCurrentWaveOutputDevice = QStringLiteral("Headphones");
    settings.mWaveAutoSwitch = false;
    settings.mWaveFadeupStart = true;
    settings.mWaveFadeupMs = 250;
    settings.mWaveExtractAdjustStartZero = true;
    settings.mMidiOutputDevice = QStringLiteral("Synth out");
    settings.mMidiInputDevice = QStringLiteral("Keyboard in");
    settings.mMidiGmReset = false;
    settings.mMidiOutput = false;
    settings.mMidiInput = false;
    settings.mMidiThrough = false;
    settings.mMicInputDevice = QStringLiteral("USB microphone");
    settings.mDefaultMicInputDevice = QStringLiteral("Built-in microphone");
    settings.mMicInput = false;
    settings.mDelayAfterStopMsecs = 1700;
    settings.mMidiOutputForTapping = true;
    // A negative adjustment has to arrive with its sign.
    settings.mMidiOutputLatencyAdjust = -35;
    // The three volume tables have different keys, so one table copied into another's place would
    // not compare equal.
    settings.mSoundOutputVolumes = {{QStringLiteral("Speakers"), 80}};
    settings.mMidiMasterVolumes = {{QStringLiteral("Synth out"), 90}};
    settings.mMicrophoneVolumes = {{QStringLiteral("USB microphone"), 65}};

    // This object starts with its default values. A field that is not copied keeps its default and
    // fails its check wherever that differs from the value set above.
    TAudioSettings audio;
    audioSettingsFromProgram(settings, audio);

    QCOMPARE(audio.waveOutputDevice, QStringLiteral("Speakers"));
    QCOMPARE(audio.currentWaveOutputDevice, QStringLiteral("Headphones"));
    QVERIFY(!audio.waveAutoSwitch);
    QVERIFY(audio.waveFadeupStart);
    QCOMPARE(audio.waveFadeupMs, 250);
    QVERIFY(audio.waveExtractAdjustStartZero);
    QCOMPARE(audio.midiOutputDevice, QStringLiteral("Synth out"));
    QCOMPARE(audio.midiInputDevice, QStringLiteral("Keyboard in"));
    QVERIFY(!audio.midiGmReset);
    QVERIFY(!audio.midiOutput);
    QVERIFY(!audio.midiInput);
    QVERIFY(!audio.midiThrough);
    QCOMPARE(audio.micInputDevice, QStringLiteral("USB microphone"));
    // The name changes on the way: the program's default microphone becomes the audio side's
    // fallback.
    QCOMPARE(audio.fallbackMicInputDevice, QStringLiteral("Built-in microphone"));
    QVERIFY(!audio.micInput);
    // The one value checked here that has no field of its own in the program settings. It follows
    // from mAppNum alone: applications 1 and 3 give true although mMicInput is false.
    QCOMPARE(audio.appUsesWaveIn, usesWaveIn);
    QCOMPARE(audio.delayAfterStopMsecs, 1700);
    QVERIFY(audio.midiOutputForTapping);
    QCOMPARE(audio.midiOutputLatencyAdjustMsecs, -35);
    QCOMPARE(audio.soundOutputVolumes, settings.mSoundOutputVolumes);
    QCOMPARE(audio.midiMasterVolumes, settings.mMidiMasterVolumes);
    QCOMPARE(audio.microphoneVolumes, settings.mMicrophoneVolumes);
}

void TstAudioSettingsBridge::runTimeValuesComeBack()
{
    TProgramSettings settings;
    settings.mWaveOutputDevice = QStringLiteral("Speakers");
    settings.mMidiOutputDevice = QStringLiteral("Synth out");
    TAudioSettings audio;
    // Filling the audio side from the program first gives both sides the same start, so the
    // differences that travel back are the ones made by hand below.
    audioSettingsFromProgram(settings, audio);

    // What the audio system settles while it runs: a plugged-in headset it followed,
    // another microphone, the volumes it stored, the MIDI input it gave up.
    audio.currentWaveOutputDevice = QStringLiteral("Headset");
    audio.micInputDevice = QStringLiteral("Headset microphone");
    audio.midiInput = false;
    // Adds an entry for a device that this test did not put into the program settings; new entries
    // have to travel back as well as changed ones.
    audio.soundOutputVolumes.insert(QStringLiteral("Headset"), 70);
    audio.midiMasterVolumes.insert(QStringLiteral("Synth out"), 110);
    audio.microphoneVolumes.insert(QStringLiteral("Headset microphone"), 55);
    // This flag is checked only on the way back; the other test neither sets nor compares it.
    audio.synthesizerActive = true;
    // Configured values are the user's choice and never change from here.
    audio.waveOutputDevice = QStringLiteral("Something else");
    audio.midiOutputDevice = QStringLiteral("Something else");
    audioSettingsToProgram(audio, settings);

    QCOMPARE(settings.mCurrentWaveOutputDevice, QStringLiteral("Headset"));
    // The microphone differs from the two output devices: here the choice made at run time
    // replaces the one in the program settings.
    QCOMPARE(settings.mMicInputDevice, QStringLiteral("Headset microphone"));
    QVERIFY(!settings.mMidiInput);
    QCOMPARE(settings.mSoundOutputVolumes.value(QStringLiteral("Headset")), 70);
    QCOMPARE(settings.mMidiMasterVolumes.value(QStringLiteral("Synth out")), 110);
    QCOMPARE(settings.mMicrophoneVolumes.value(QStringLiteral("Headset microphone")), 55);
    QVERIFY(settings.mSynthesizerActive);
    // Copying every field back would put "Something else" here and lose the user's choice of
    // device.
    QCOMPARE(settings.mWaveOutputDevice, QStringLiteral("Speakers"));
    QCOMPARE(settings.mMidiOutputDevice, QStringLiteral("Synth out"));
}

QTEST_GUILESS_MAIN(TstAudioSettingsBridge)
#include "tst_audio_settings_bridge.moc"
