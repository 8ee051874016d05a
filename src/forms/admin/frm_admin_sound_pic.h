#pragma once

#include <QtWidgets/QWidget>

// The sound and picture settings: MIDI input and output, pictures, the tapping delay and
// the wave options.
class TfrmAdminSoundPic : public QWidget
{
    Q_OBJECT

public:
    TfrmAdminSoundPic();
    ~TfrmAdminSoundPic() override;
};
