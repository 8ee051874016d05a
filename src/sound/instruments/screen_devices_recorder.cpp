#include "sound/instruments/screen_devices_recorder.h"

TScreenDevicesRecorder::TScreenDevicesRecorder(QObject *parent)
    : TScreenDevices(parent)
{
}

TScreenDevicesRecorder::~TScreenDevicesRecorder() = default;

void TScreenDevicesRecorder::setParentWidget(QWidget *parent)
{
    mParentWidget = parent;
    mCalls.append("setParentWidget");
}

void TScreenDevicesRecorder::setControllerSource(TDrill *drill)
{
    mControllerSource = drill;
    mCalls.append("setControllerSource");
}

void TScreenDevicesRecorder::reselectController()
{
    mCalls.append("reselectController");
}

bool TScreenDevicesRecorder::hideAll()
{
    mCalls.append("hideAll");
    return mHideAllResult;
}
