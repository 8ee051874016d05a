#include "sound/midi/hub/midi_hub.h"

TMidiHub::TMidiHub(QObject *parent)
    : QObject(parent)
{
}

TMidiHub::~TMidiHub() = default;
