#pragma once

#include "widget/sound/piano_widget.h"

#include <QtCore/QSize>

// The floating piano window: scales the key pictures to fit the screen it is shown on
// and can show one octave (C4 to C5) in place of the full keyboard.
class TPianoWidgetDesktop : public TPianoWidget
{
    Q_OBJECT
    Q_PROPERTY(bool oneOctave READ oneOctave WRITE setOneOctave)

public:
    explicit TPianoWidgetDesktop(QWidget *parent = nullptr, Qt::WindowFlags flags = {});

    bool oneOctave() const { return mOneOctave; }
    void setOneOctave(bool on);
    // Loads the pictures for the pixel ratio and screen and scales them; does nothing when
    // neither changed unless forced.
    void loadKeyImages(bool force);

protected:
    void showEvent(QShowEvent *event) override;

private:
    QImage mSourceBlackPressed;
    QImage mSourceBlack;
    QImage mSourceWhitePressed;
    QImage mSourceWhite;
    QSize mScreenSize;
    int mPixelScale = 0;
    bool mShownOnce = false;
};
