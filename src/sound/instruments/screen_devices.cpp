/*
 * Supplies only construction and destruction; the device operations are pure virtual.
 */
#include "sound/instruments/screen_devices.h"

TScreenDevices::TScreenDevices(QObject *parent)
    : QObject(parent)
{
}

TScreenDevices::~TScreenDevices() = default;
