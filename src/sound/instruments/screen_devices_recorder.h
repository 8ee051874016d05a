#pragma once

#include "sound/instruments/screen_devices.h"

#include <QtCore/QByteArray>
#include <QtCore/QList>

// Screen devices without windows that keep what they are told, in order: what the tests
// of drill forms watch.
class TScreenDevicesRecorder : public TScreenDevices
{
    Q_OBJECT

public:
    explicit TScreenDevicesRecorder(QObject *parent = nullptr);
    ~TScreenDevicesRecorder() override;

    void setParentWidget(QWidget *parent) override;
    void setControllerSource(TDrill *drill) override;
    void reselectController() override;
    bool hideAll() override;
    void clearAll() override;
    void setPressedNotes(const TPitchList &pitches, bool firstEditable) override;
    void getPressedNotes(TPitchList &pitches) override;
    void pressNote(const TPitch &pitch, bool editable) override;
    bool currentControllerFlag() const override { return mCurrent == MidiDevice; }
    void selectController(int type) override;

    // The operations called, by name ("hideAll"), oldest first.
    const QList<QByteArray> &calls() const { return mCalls; }
    void clearCalls() { mCalls.clear(); }

    QWidget *parentWidget() const { return mParentWidget; }
    TDrill *controllerSource() const { return mControllerSource; }
    // What hideAll answers; false unless set.
    void setHideAllResult(bool shown) { mHideAllResult = shown; }
    // The notes as the last setPressedNotes and pressNote left them; getPressedNotes
    // answers them.
    const TPitchList &pressedNotes() const { return mPressedNotes; }

private:
    QList<QByteArray> mCalls;
    QWidget *mParentWidget = nullptr; // not owned, never dereferenced
    TDrill *mControllerSource = nullptr;
    bool mHideAllResult = false;
    int mCurrent = NoController;
    TPitchList mPressedNotes;
};
