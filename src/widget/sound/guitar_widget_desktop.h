#pragma once

#include "widget/sound/guitar_widget.h"

// The floating guitar window: scales the neck picture to the screen of its parent's
// window and shows the note under the mouse.
class TGuitarWidgetDesktop : public TGuitarWidget
{
    Q_OBJECT

public:
    TGuitarWidgetDesktop(QWidget *parent, Qt::WindowFlags flags);

    const TGuitarNote &hoverNote() const { return mHoverNote; }
    void loadPictures();

public Q_SLOTS:
    void setExpectedSpellings(const TSpellingMap &spellings) override;
    void setTreatAsSharp(bool on) override;

protected:
    void mouseMoveEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    QPixmap mSourceBackground;
    QPixmap mSourcePressed;
    QPixmap mSourceHover;
    TGuitarNote mHoverNote;
    QSize mScreenSize;
    int mPixelScale = 0;
};
