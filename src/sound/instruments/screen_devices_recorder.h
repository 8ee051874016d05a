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

    // The operations called, by name ("hideAll"), oldest first.
    const QList<QByteArray> &calls() const { return mCalls; }
    void clearCalls() { mCalls.clear(); }

    QWidget *parentWidget() const { return mParentWidget; }
    TDrill *controllerSource() const { return mControllerSource; }
    // What hideAll answers; false unless set.
    void setHideAllResult(bool shown) { mHideAllResult = shown; }

private:
    QList<QByteArray> mCalls;
    QWidget *mParentWidget = nullptr; // not owned, never dereferenced
    TDrill *mControllerSource = nullptr;
    bool mHideAllResult = false;
};
