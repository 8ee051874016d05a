#pragma once

#include "content/music/note_name.h"
#include "widget/controls/group_box.h"

#include <memory>

class TToneGen;

namespace Ui {
class TYAbsPitInfoWidget;
}

// The absolute pitch panel of lesson pages: a one-octave piano (middle C to the C above)
// whose keys sound their pitch while they are held, through the MIDI player or as a sine
// tone of half a second at the tuning of A chosen beside it (435 to 445 Hz). The sound
// type and tuning start as MIDI and 440 Hz in every new panel and are kept nowhere. It has
// no properties of its own for a page to set.
class TYAbsPitInfoWidget : public TGroupBox
{
    Q_OBJECT

public:
    explicit TYAbsPitInfoWidget(QWidget *parent = nullptr);
    ~TYAbsPitInfoWidget() override;

public Q_SLOTS:
    // A key pressed (velocity above 0) sounds its pitch; a key released (velocity 0)
    // stops every sound the audio system plays.
    void on_piano_pianoEvent(TNoteName noteName, int octave, int velocity);
    // The tuning can be changed only while the sine tone is chosen.
    void on_useSineWave_toggled(bool checked);

private:
    std::unique_ptr<Ui::TYAbsPitInfoWidget> ui;
    std::unique_ptr<TToneGen> mToneGen;
};
