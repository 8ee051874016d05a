#pragma once

#include "topics/z_mod/modulation_drill.h"

// The drill of the modulation topic: the key-change drill with the passage shown as
// notation on two staves and no replay.
class TZModDrill : public TDrillModulation
{
    Q_OBJECT

public:
    TZModDrill(TTopic *topic, QObject *parent);
    ~TZModDrill() override;
};
