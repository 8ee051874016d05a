#pragma once

#include "content/solfege/solfege_options.h"
#include "sound/instruments/screen_devices.h"
#include "topics/level_controllers/level_controllers.h"
#include "widget/sound/guitar_widget_desktop.h"
#include "widget/sound/piano_roll_widget.h"
#include "widget/sound/piano_widget_desktop.h"
#include "widget/sound/solfege_widget.h"

#include <QtCore/QPointer>

class QWidget;
class TDrill;
class TDrillForm;
class TMidiHub;

// The on-screen instruments of one question runner as floating tool windows: the runner
// makes one with the widget its windows belong to. From the drill's controller block it
// chooses the instrument the student answers with, creates its window on first use,
// attaches it to the MIDI hub and to the drill form, carries the held notes over when the
// student switches instruments, and tells the activity toolbar which buttons to show.
// A window once created stays, hidden while not in use, until the devices go.
class TDesktopScreenDevices : public TScreenDevices
{
    Q_OBJECT

public:
    TDesktopScreenDevices(QObject *runner, QWidget *parentWidget);
    ~TDesktopScreenDevices() override;

    void setParentWidget(QWidget *parent) override;
    void setControllerSource(TDrill *drill) override;
    void reselectController() override;
    bool hideAll() override;
    void clearAll() override;
    void setPressedNotes(const TPitchList &pitches, bool firstEditable) override;
    void getPressedNotes(TPitchList &pitches) override;
    void pressNote(const TPitch &pitch, bool editable) override;
    bool currentControllerFlag() const override;

    int current() const { return mCurrent; }
    bool showPianoWithMidi() const { return mShowPianoWithMidi; }
    const TLevelControllers &controllers() const { return mControllers; }
    // The windows made so far; null before their type was first selected.
    TPianoWidgetDesktop *piano() const { return mPiano; }
    TGuitarWidgetDesktop *guitar() const { return mGuitar; }
    TSolfegeWidget *solfege() const { return mSolfege; }
    TPianoRollWidget *pianoRoll() const { return mPianoRoll; }

public Q_SLOTS:
    void selectController(int type) override;

private:
    bool allowed(int type) const;
    // The MIDI device is the only controller, or the ladder shows what the MIDI device
    // plays: the answer comes from the MIDI device.
    bool answersFromMidi(int type) const;
    // The audio system's hub, which the instruments are attached to.
    static TMidiHub *hub();
    void createPiano();
    void putAwayWindows(int type);
    void showPressed(const TPitchList &pressed, int type);

    TLevelControllers mControllers;
    QPointer<QWidget> mParentWidget;
    int mCurrent = NoController;
    QPointer<TDrill> mDrill;
    QPointer<TDrillForm> mDrillForm;
    bool mFirstEditable = false;
    QPointer<TGuitarWidgetDesktop> mGuitar;
    bool mShowPianoWithMidi = false;
    QPointer<TPianoWidgetDesktop> mPiano;
    QPointer<TPianoRollWidget> mPianoRoll;
    QPointer<TSolfegeWidget> mSolfege;
    TSolfegeOptions mSolfegeOptions;
};
