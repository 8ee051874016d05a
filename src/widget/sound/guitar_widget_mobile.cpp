/*
 * Loads the neck picture for the current skin, shrinks it when the scroll area is too low for it,
 * and keeps the held notes in view. A show or a skin change leads to loadPictures, which fills the
 * inherited layout fields and fixes the widget's size. The resize that follows from this scrolls
 * to the held notes. The scroll area is optional, and without one the picture keeps its own size.
 */
#include "widget/sound/guitar_widget_mobile.h"

#include "widget/skin/skinning.h"
#include "widget/sound/guitar_logging_p.h"

#include <QtWidgets/QScrollArea>

TGuitarWidgetMobile::TGuitarWidgetMobile(QWidget *parent, Qt::WindowFlags flags)
    : TGuitarWidget(parent, flags)
{
    connect(TSkinning::instance(), &TSkinning::skinChanged, this, &TGuitarWidgetMobile::screenSizeChanged);
}

void TGuitarWidgetMobile::screenSizeChanged()
{
    // An invalid size defeats the early return in loadPictures, so a new skin is loaded even if
    // its picture has the same width.
    mBackgroundSize = QSize();
    loadPictures();
}

void TGuitarWidgetMobile::loadPictures()
{
    const QPixmap background(QStringLiteral(":/images/guitar.png"));
    // A shrunk picture normally differs in width from the resource, so it is measured against the
    // viewport again on the next call.
    if (mBackgroundSize.isValid() && mBackgroundSize.width() == background.width())
        return;
    const int scale = TSkinning::instance()->skinSize();
    // Both values are set afresh because the shrinking below multiplies them in place.
    if (scale == 1) {
        mTopMargin = 15;
        mStringSpacing = 29.5;
    } else if (scale == 2) {
        mTopMargin = 30;
        mStringSpacing = 59;
    }
    TPitchList kept;
    const bool keep = mBackgroundSize.width() > 0;
    if (keep)
        getPressedNotes(kept);

    mBackground = background;
    qCDebug(lcGuitarWidget) << "TGuitarWidgetMobile: loaded image " << mBackground.size();
    mPressedMarker = QPixmap(QStringLiteral(":/images/guitar_notebutton_blue.png"));
    mHoverMarker = QPixmap(QStringLiteral(":/images/guitar_notebutton_black.png"));
    qCDebug(lcGuitarWidget) << "TGuitarWidgetMobile: pressed image " << mPressedMarker.size();
    if (mScrollArea && !mBackground.isNull()) {
        const int v = mScrollArea->viewport()->height();
        qCDebug(lcGuitarWidget) << "TGuitarWidgetMobile: viewport height " << v;
        if (v < mBackground.height()) {
            // The ratio has to be taken before mBackground is replaced. A viewport 180 high and a
            // picture 240 high give 0.75, so at scale 2 the spacing becomes 44.25 and the margin
            // 22.
            const double r = double(v) / mBackground.height();
            mBackground = mBackground.scaledToHeight(v, Qt::SmoothTransformation);
            qCDebug(lcGuitarWidget) << "TGuitarWidgetMobile: shrunk image to " << mBackground.size();
            mPressedMarker = mPressedMarker.scaledToHeight(int(mPressedMarker.height() * r), Qt::SmoothTransformation);
            mHoverMarker = mHoverMarker.scaledToHeight(int(mHoverMarker.height() * r), Qt::SmoothTransformation);
            qCDebug(lcGuitarWidget) << "TGuitarWidgetMobile: shrunk pressed image to " << mPressedMarker.size();
            mStringSpacing = r * mStringSpacing;
            mTopMargin = int(mTopMargin * r);
        }
    }
    mBackgroundSize = mBackground.size();
    mMarkerSize = mPressedMarker.size();
    setFretsForWidth(mBackgroundSize.width());
    setFixedSize(mBackgroundSize);
    QFont markerFont(QStringLiteral("Open Sans"));
    markerFont.setPixelSize(std::max(1, int(0.6 * mMarkerSize.height())));
    setFont(markerFont);
    if (keep)
        setPressedNotes(kept, mFirstEditable);
}

void TGuitarWidgetMobile::scrollToPressedNotes()
{
    if (!mScrollArea || mBackgroundSize.width() <= 0)
        return;
    int target = width() / 2;
    if (!mPressedFrets.isEmpty()) {
        int lowest = markerPosition(mPressedFrets.first()).x();
        int highest = lowest;
        for (const TGuitarNote &note : std::as_const(mPressedFrets)) {
            lowest = std::min(lowest, markerPosition(note).x());
            highest = std::max(highest, markerPosition(note).x());
        }
        // Aims midway between the outermost markers: with markers at 100, 300 and 700 the target
        // is 400. With nothing held it stays at the middle of the neck.
        target = (lowest + highest) / 2;
    }
    // A margin of half the area's width brings the target to about the centre, as far as the
    // scroll range allows.
    mScrollArea->ensureVisible(target, height(), mScrollArea->width() / 2, 50);
}

void TGuitarWidgetMobile::resizeEvent(QResizeEvent *event)
{
    TGuitarWidget::resizeEvent(event);
    scrollToPressedNotes();
}

void TGuitarWidgetMobile::showEvent(QShowEvent *event)
{
    loadPictures();
    TGuitarWidget::showEvent(event);
}
