#pragma once

#include "topics/level_editor/select_available.h"

class TScaleList;

// The scale page of the scale topic's level editor: every scale of the scale library in the
// two-list picker, the level's scales included.
class TLevelEditorScale : public TSelectAvailable
{
    Q_OBJECT

public:
    explicit TLevelEditorScale(QWidget *parent = nullptr);

    void showScales(const TScaleList &scales);
    // The included scales from top to bottom, which is by name.
    void scrapeScales(TScaleList &scales) const;
};
