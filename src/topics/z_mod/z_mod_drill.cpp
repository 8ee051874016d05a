/*
 * Fixes the base drill's played flag to false, which makes fillQuestion give out the score.
 */
#include "topics/z_mod/z_mod_drill.h"

TZModDrill::TZModDrill(TTopic *topic, QObject *parent)
    : TDrillModulation(false, topic, parent)
{
}

TZModDrill::~TZModDrill() = default;
