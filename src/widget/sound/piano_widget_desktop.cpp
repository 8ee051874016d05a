/*
 * Fits the keyboard to the screen by shrinking the key pictures and deriving the key sizes, the
 * widget size and the label font from the result. The unscaled sources are kept beside the scaled
 * copies, so each new fit starts from full quality. Showing the window triggers the check for a
 * changed screen.
 */
#include "widget/sound/piano_widget_desktop.h"

#include "widget/sound/instrument_screen_p.h"

#include <QtGui/QShowEvent>

namespace {

const QString kPictureFolder = QStringLiteral(":/images/controllers/");

QImage scaledBy(const QImage &source, double factor)
{
    // A picture that failed to load stays null, and there is nothing to scale.
    if (source.isNull())
        return source;
    return source.scaled(qRound(source.width() * factor), qRound(source.height() * factor), Qt::KeepAspectRatio,
                         Qt::SmoothTransformation);
}

} // namespace

TPianoWidgetDesktop::TPianoWidgetDesktop(QWidget *parent, Qt::WindowFlags flags)
    : TPianoWidget(parent, flags)
{
    mGap = 1;
}

void TPianoWidgetDesktop::setOneOctave(bool on)
{
    if (mOneOctave == on)
        return;
    mOneOctave = on;
    // Both ends are a C, as the one-octave branch of keyAt expects, and the range holds the 8
    // white keys that loadKeyImages counts.
    if (on)
        setRange(60, 72);
    else
        setRange(TPressedKey::kLowestMidi, TPressedKey::kHighestMidi);
    if (!mShownOnce)
        loadKeyImages(true);
    update();
}

void TPianoWidgetDesktop::loadKeyImages(bool force)
{
    const TInstrumentScreen screen = TInstrumentScreen::of(this);
    const int s = screen.pixelScale;
    if (mSourceWhite.isNull() || mSourceWhite.devicePixelRatio() != s) {
        const QString png = QStringLiteral(".png");
        mSourceBlackPressed = loadScaledPicture(kPictureFolder + QStringLiteral("pianoblack_touch"), png, s);
        mSourceBlack = loadScaledPicture(kPictureFolder + QStringLiteral("pianoblack"), png, s);
        mSourceWhitePressed = loadScaledPicture(kPictureFolder + QStringLiteral("pianowhite_touch"), png, s);
        mSourceWhite = loadScaledPicture(kPictureFolder + QStringLiteral("pianowhite"), png, s);
    }
    if (!force && screen.screenSize == mScreenSize && s == mPixelScale)
        return;
    mScreenSize = screen.screenSize;
    mPixelScale = s;

    const double ratio = mSourceWhite.devicePixelRatio();
    const int count = mOneOctave ? 8 : whiteKeyCount();
    const double natural = count * (mSourceWhite.width() / ratio + mGap);
    const double avail = screen.availableWidth(mSourceWhite.height() / ratio);
    // Pictures are only ever shrunk. With 52 white keys of width 23 and a gap of 1, natural is
    // 1248; 936 available gives 0.75. Less than one pixel available leaves them unscaled.
    const double factor = (avail < 1 || natural < avail) ? 1.0 : avail / natural;

    mBlackPressed = scaledBy(mSourceBlackPressed, factor);
    mBlack = scaledBy(mSourceBlack, factor);
    mWhitePressed = scaledBy(mSourceWhitePressed, factor);
    mWhite = scaledBy(mSourceWhite, factor);
    mBlackWidth = int(mBlack.width() / ratio);
    mBlackHeight = int(mBlack.height() / ratio);
    mWhitePitch = int(mWhite.width() / ratio) + mGap;
    mWhiteHeight = int(mWhite.height() / ratio);
    setFixedSize(count * mWhitePitch, mWhiteHeight);
    // Qt accepts only pixel sizes above zero, hence the lower bound of 1.
    mLabelFont.setPixelSize(std::max(1, int(20 * factor)));
}

void TPianoWidgetDesktop::showEvent(QShowEvent *event)
{
    mShownOnce = true;
    loadKeyImages(false);
    // Placing comes after loading, which fixes the window size. A spontaneous show, such as
    // restoring a minimised window, leaves the window where the user had it.
    if (!event->spontaneous() && windowFlags() != Qt::Widget && isWindow())
        placeAboveScreenBottom(this);
    TPianoWidget::showEvent(event);
}
