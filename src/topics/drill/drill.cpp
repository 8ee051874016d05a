#include "topics/drill/drill.h"

TDrill::TDrill(TTopic *topic, QObject *parent)
    : QObject(parent)
    , topic(topic)
{
}

TDrill::~TDrill() = default;
