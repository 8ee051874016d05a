#pragma once

// Whether the desktop asks for high contrast. Linux desktops have no common query for
// it, so it is on only when the start-up forces it (the -hc option or a setting).
bool isHighContrastEnabled();
void setHighContrastForced(bool forced);
