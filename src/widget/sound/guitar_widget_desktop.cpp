/*
 * Fits the neck picture and its markers to the screen and tracks the note under the mouse. Showing
 * the widget runs loadPictures, which scales the source pictures and fills the inherited layout
 * fields. Mouse moves then go through noteAt into mHoverNote, which paintEvent draws after the
 * base class has painted, so that it lies on top. A change of spelling has to reach mHoverNote as
 * well as the base class.
 */
#include "widget/sound/guitar_widget_desktop.h"

#include "widget/sound/instrument_screen_p.h"

#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>

namespace {

QPixmap scaledBy(const QPixmap &source, double factor)
{
    if (source.isNull())
        return source;
    return source.scaled(qRound(source.width() * factor), qRound(source.height() * factor), Qt::KeepAspectRatio,
                         Qt::SmoothTransformation);
}

QSize logicalSize(const QPixmap &pixmap)
{
    // A pixmap's width counts device pixels: one 4772 pixels wide at ratio 2 is 2386 wide in
    // widget coordinates.
    const qreal ratio = pixmap.devicePixelRatio();
    return QSize(qRound(pixmap.width() / ratio), qRound(pixmap.height() / ratio));
}

} // namespace

TGuitarWidgetDesktop::TGuitarWidgetDesktop(QWidget *parent, Qt::WindowFlags flags)
    : TGuitarWidget(parent, flags)
{
}

void TGuitarWidgetDesktop::setExpectedSpellings(const TSpellingMap &spellings)
{
    // The base class is called only afterwards, so the hover note takes the new spellings from the
    // argument and not from mExpectedSpellings.
    mHoverNote.respell(mTreatAsSharp, spellings, TGuitarNote::kFrets);
    TGuitarWidget::setExpectedSpellings(spellings);
}

void TGuitarWidgetDesktop::setTreatAsSharp(bool on)
{
    mHoverNote.respell(on, mExpectedSpellings, TGuitarNote::kFrets);
    TGuitarWidget::setTreatAsSharp(on);
}

void TGuitarWidgetDesktop::loadPictures()
{
    TInstrumentScreen screen = TInstrumentScreen::of(this);
    // An embedded guitar is not fitted to a screen: the invalid size makes availableWidth return
    // -1, which leads to a factor of 1.
    if (!(windowFlags() & Qt::Window))
        screen.screenSize = QSize();
    const int s = screen.pixelScale;
    if (mSourceBackground.isNull() || mSourceBackground.devicePixelRatio() != s) {
        const QString folder = QStringLiteral(":/images/controllers/");
        mSourceBackground = QPixmap::fromImage(loadScaledPicture(folder + QStringLiteral("guitar"), QStringLiteral(".jpg"), s));
        mSourcePressed = QPixmap(folder + QStringLiteral("guitar_notebutton_blue.png"));
        mSourceHover = QPixmap(folder + QStringLiteral("guitar_notebutton_black.png"));
    }
    // mPixelScale starts at 0, which TInstrumentScreen::of never returns, so the first call always
    // gets past this test.
    if (screen.screenSize == mScreenSize && s == mPixelScale)
        return;
    mScreenSize = screen.screenSize;
    mPixelScale = s;

    TPitchList kept;
    const bool keep = mScreenSize.isValid();
    if (keep)
        getPressedNotes(kept);

    const qreal ratio = mSourceBackground.devicePixelRatio();
    const double backgroundWidth = int(mSourceBackground.width() / ratio);
    const double avail = screen.availableWidth(int(mSourceBackground.height() / ratio));
    // The division is reached only when the available width is positive and no larger than the
    // picture. With 1193 available for a picture 2386 wide the factor is 0.5, which puts the
    // strings 29.5 apart below a margin of 15.
    const double factor = (avail <= 0 || backgroundWidth < avail) ? 1.0 : avail / backgroundWidth;

    mBackground = scaledBy(mSourceBackground, factor);
    mPressedMarker = scaledBy(mSourcePressed, factor);
    mHoverMarker = scaledBy(mSourceHover, factor);
    mStringSpacing = 59 * factor;
    mTopMargin = int(30 * factor);
    mBackgroundSize = logicalSize(mBackground);
    mMarkerSize = logicalSize(mPressedMarker);
    setFretsForWidth(mBackgroundSize.width());
    setFixedSize(mBackgroundSize);
    if (keep)
        setPressedNotes(kept, mFirstEditable);
    QFont markerFont(QStringLiteral("Open Sans"));
    markerFont.setPixelSize(std::max(1, int(0.6 * mMarkerSize.height())));
    setFont(markerFont);
}

void TGuitarWidgetDesktop::mouseMoveEvent(QMouseEvent *event)
{
    if (!isEnabled())
        return;
    const QPoint pos = event->position().toPoint();
    const TGuitarNote note = noteAt(pos.x(), pos.y());
    if (note.string == mHoverNote.string && note.fret == mHoverNote.fret)
        return;
    mHoverNote = note;
    update();
}

void TGuitarWidgetDesktop::leaveEvent(QEvent *event)
{
    if (mHoverNote.holdsNote() || !mHoverNote.name.isEmpty()) {
        mHoverNote.clear();
        update();
    }
    TGuitarWidget::leaveEvent(event);
}

void TGuitarWidgetDesktop::paintEvent(QPaintEvent *event)
{
    TGuitarWidget::paintEvent(event);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    drawNote(painter, mHoverNote, mHoverMarker);
}

void TGuitarWidgetDesktop::showEvent(QShowEvent *event)
{
    loadPictures();
    // A spontaneous show comes from the window system, as when a minimised window is restored, and
    // must not move the window. Placing it needs the size that loadPictures has just fixed.
    if (!event->spontaneous() && isWindow())
        placeAboveScreenBottom(this);
    TGuitarWidget::showEvent(event);
}
