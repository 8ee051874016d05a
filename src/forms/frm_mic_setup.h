#pragma once

#include "content/music/note_name.h"
#include "content/music/pitch_range.h"
#include "sound/midi/midi_play_list.h"
#include "widget/forms/koldar_form.h"

#include <QtCore/QList>
#include <QtCore/QMetaObject>

#include <memory>

class TChartVolume;

namespace Ui {
class frmMicSetup;
}

// Where a student chooses the microphone, sets its gain against a level meter with a
// good-volume band, and checks that the pitch detector hears what they sing: a single
// pitch shown on a grand staff, or a short scale, interval or chord sung after the example
// and shown note by note below it. Every device choice and gain change goes to the
// program settings, which are written when the dialog closes.
class TfrmMicSetup : public TKoldarForm
{
    Q_OBJECT

public:
    // The practice modes, in the order of the practice combo.
    enum PracticeMode { SinglePitch = 0, Scale, Interval, Chord };

    TfrmMicSetup(const TPitchRange &vocalRange, int voiceType, QWidget *parent);
    ~TfrmMicSetup() override;

    bool isRecording() const { return mIsRecording; }
    bool isReplaying() const { return mIsReplaying; }
    int gain() const { return mGain; }
    const TPitchRange &vocalRange() const { return mVocalRange; }
    const TMidiPlayList &exampleNotes() const { return mExampleNotes; }
    const TMidiPlayList &sungNotes() const { return mSungNotes; }
    TChartVolume *meter() const { return mMeter; }

public Q_SLOTS:
    void on_btnHelp_clicked();
    void on_btnStart_clicked();
    void on_gain_valueChanged(int value);
    void on_btnReplay_clicked();
    void on_comboVoice_currentIndexChanged(int index);
    void on_comboPractise_currentIndexChanged(int index);
    void on_micInputDeviceList_currentIndexChanged(int index);
    void on_playDeviceList_currentIndexChanged(int index);

    void noteOn(TNoteNameNS::TNoteName noteName, int octave);
    void soundDetected(int time, float soundDB, float smoothDB);
    void pitchDetected();
    void waveInputRecordingHasStopped();
    void volumeLevelChanged(float volume);
    void replayFinished();
    void waveInDeviceChanged(const QString &name, bool isAdded);
    void waveOutDeviceChanged(const QString &name, bool isAdded);
    void audioHardwareNameChanged(bool isInput, const QString &oldName, const QString &newName);

protected:
    void retranslateUi() override;
    void closeEvent(QCloseEvent *event) override;

private:
    void fillPracticeModes();
    void refillInputDevices();
    void refillOutputDevices();
    void startAudioDevice();
    void updateVolumeSlider();
    void startRecording();
    void stopRecording();
    void stopReplay();
    void setupPractice();
    void storeMicrophoneVolume(const QString &device, int percent);
    void disconnectSources();

    std::unique_ptr<Ui::frmMicSetup> ui;
    bool mUpdating = true;
    bool mIsRecording = false;
    bool mRestartRecording = false;
    bool mSinglePitch = true;
    bool mHasInputDevices = false;
    bool mIsReplaying = false;
    // Capture ended without being asked since it was last started.
    bool mCaptureEnded = false;
    TPitchRange mVocalRange;
    TMidiPlayList mExampleNotes;
    TMidiPlayList mSungNotes;
    TChartVolume *mMeter = nullptr;
    int mGain = 50;
    QList<QMetaObject::Connection> mConnections;
};
