#pragma once

#include "content/music/key.h"
#include "widget/controls/group_box.h"

// The harmony chords panel of lesson pages: the chords of a major or a minor key with the notes
// of the chord chosen and a button that plays it.
// For now the panel shows only its title; its contents come with its topic.
class TYChoProInfoWidget : public TGroupBox
{
    Q_OBJECT

public:
    // The key whose chords are listed.
    explicit TYChoProInfoWidget(const TKey &key, QWidget *parent = nullptr);

    const TKey &key() const { return mKey; }

private:
    TKey mKey;
};
