#pragma once

#include "content/music/note_name.h"
#include "widget/admin/admin_form.h"

#include <QtCore/QLoggingCategory>
#include <QtCore/QString>
#include <QtSql/QSqlDatabase>

#include <memory>

// The object name of the form's input-devices tab.
extern const QString soundPicInputTabName;

class TAppSession;
class TMidiSystem;
class TSMF;
class TWaveSystem;

namespace Ui {
class frmAdminSoundPic;
}

Q_DECLARE_LOGGING_CATEGORY(lcAdminSoundPic)

// The sound settings of the machine and the school: the wave and MIDI outputs, MIDI and
// microphone input, the tapping delay and the emphasis of played music with a test of
// each, and, in a cloud session, clearing the library cache. The embedded pages write
// straight into the program settings; the form reopens devices as they change, lights the
// MIDI input indicator while notes arrive, and saves on closing: the INI files always,
// the school's row only for a user who may change it (Administrator), so that a student
// offered the form in a cloud session, or a drill form's user without a session, keeps the
// choices on this machine and can always close it.
class TfrmAdminSoundPic : public TAdminForm
{
    Q_OBJECT

public:
    // The session is null when a drill form opens the form.
    TfrmAdminSoundPic(int formId, int startTab, TAppSession *session, QWidget *parent, Qt::WindowFlags flags);
    ~TfrmAdminSoundPic() override;

    // The help page of the form, as the administration's other forms name theirs.
    static QString helpPage();
    // Whether the close writes the school's settings row.
    bool writesSchoolSettings() const;

    // The examples of the emphasis tab, built with the values the sliders hold now; the
    // test buttons play them. False when the example's resource cannot be read.
    bool buildChordExample(TSMF &smf) const;
    bool buildRhythmExample(TSMF &smf) const;
    bool buildMelodyExample(TSMF &smf) const;

public Q_SLOTS:
    void on_adminPage_currentChanged(int index);
    void on_btnHelp_clicked();
    void on_btnClearLibraryCache_clicked();
    void on_settingsMIDIOut_useMIDIOutput_clicked(bool value);
    void on_settingsMIDIOut_midiOutputDeviceList_currentIndexChanged(int index);
    void on_settingsMIDIIn_useMIDIInput_clicked(bool value);
    void on_settingsMIDIIn_midiInputDeviceList_currentTextChanged(const QString &text);
    void on_stopMIDIuponInput_clicked();
    void noteOff(TNoteNameNS::TNoteName noteName, int octave, uint msecSinceStarted);
    void noteOn(TNoteNameNS::TNoteName noteName, int octave, uint msecSinceStarted);
    void on_rhythmScale_valueChanged(int value);
    void on_metronomeScale_valueChanged(int value);
    void on_btnPlayTestRhythm_clicked();
    void on_chordScale_valueChanged(int value);
    void on_btnPlayTestChord_clicked();
    void on_melodyScale_valueChanged(int value);
    void on_btnPlayTestMelody_clicked();
    void on_disableMicInput_clicked();
    void waveOutDeviceChanged(QString name, bool isAdded);
    void waveDeviceNameChanged(bool isInput, QString oldName, QString newName);

protected:
    void closeEvent(QCloseEvent *event) override;
    void retranslateUi() override;

private:
    // Whether the current user is a student, or nobody is signed in (a drill form's call).
    bool isStudentOrNoUser() const;
    void loadEmphasisSliders();
    // The audio system keeps its own copy of the settings the form changes itself.
    void handSettingsToAudio() const;
    void startListening();
    void stopListening();
    void connectWaveSystem();
    void disconnectWaveSystem();
    void refillWaveOutputs();

    bool mHasMidiInputs = false;
    bool mListening = false;
    QSqlDatabase mDatabase;
    bool mLoading = true;
    TMidiSystem *mMidiSystem = nullptr;
    TWaveSystem *mWaveSystem = nullptr;
    bool mFilling = false;
    std::unique_ptr<Ui::frmAdminSoundPic> ui;
    QString mCurrentTab;
    TAppSession *mAppSession = nullptr;
    QList<QMetaObject::Connection> mWaveConnections;
};
