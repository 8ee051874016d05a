/*
 * Takes the key pictures at their own size and reloads them when the skin changes, then sizes the
 * widget to hold the whole range. A change of size leads through resizeEvent to
 * scrollToPressedKeys, which brings the held keys into view in the scroll area, if one is set.
 */
#include "widget/sound/piano_widget_mobile.h"

#include "widget/skin/skinning.h"

#include <QtWidgets/QScrollArea>

TPianoWidgetMobile::TPianoWidgetMobile(QWidget *parent, Qt::WindowFlags flags)
    : TPianoWidget(parent, flags)
{
    setStyleSheet(QStringLiteral("background-color: black;"));
    loadKeyImages();
    connect(TSkinning::instance(), &TSkinning::skinChanged, this, &TPianoWidgetMobile::loadKeyImages);
}

void TPianoWidgetMobile::loadKeyImages()
{
    const int scale = TSkinning::instance()->skinSize();
    // The gap goes into the white key pitch below, so it has to be set first. Scales other than 1
    // and 2 leave gap and font size as they were.
    if (scale == 1) {
        mGap = 1;
        mLabelFont.setPixelSize(10);
    } else if (scale == 2) {
        mGap = 2;
        mLabelFont.setPixelSize(20);
    }
    mBlackPressed = QImage(QStringLiteral(":/images/controllers/pianoblack_touch.png"));
    mBlack = QImage(QStringLiteral(":/images/controllers/pianoblack.png"));
    mWhitePressed = QImage(QStringLiteral(":/images/controllers/pianowhite_touch.png"));
    mWhite = QImage(QStringLiteral(":/images/controllers/pianowhite.png"));
    mBlackWidth = mBlack.width();
    mBlackHeight = mBlack.height();
    mWhitePitch = mWhite.width() + mGap;
    mWhiteHeight = mWhite.height();
    setFixedSize(whiteKeyCount() * mWhitePitch, mWhiteHeight);
    update();
}

void TPianoWidgetMobile::scrollToPressedKeys()
{
    if (!mScrollArea)
        return;
    int target = 0;
    if (mPressedKeys.isEmpty()) {
        target = keyX(mLowNote + (mHighNote - mLowNote) / 2);
    } else if (mPressedKeys.size() == 1) {
        target = keyX(mPressedKeys.first().midiNum);
    } else {
        // The bounds start crossed over, so the first held key in the range sets both.
        int lowest = mHighNote;
        int highest = mLowNote;
        for (const TPressedKey &key : std::as_const(mPressedKeys)) {
            lowest = std::min(lowest, key.midiNum);
            highest = std::max(highest, key.midiNum);
        }
        const int a = keyX(lowest);
        const int b = keyX(highest);
        // With keys at 300 and 500, an area 400 wide aims at 400, the middle; one 150 wide cannot
        // show both and aims at the lowest key.
        target = mScrollArea->width() >= b - a ? (a + b) / 2 : a;
    }
    // A margin of half the area's width brings the target to about the centre, as far as the ends
    // of the keyboard allow.
    mScrollArea->ensureVisible(target, height(), mScrollArea->width() / 2, 50);
}

void TPianoWidgetMobile::resizeEvent(QResizeEvent *event)
{
    TPianoWidget::resizeEvent(event);
    scrollToPressedKeys();
}
