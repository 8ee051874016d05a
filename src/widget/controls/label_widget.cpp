#include "widget/controls/label_widget.h"

#include "widget/helpers/widget_helpers.h"
#include "widget/skin/scaled_pixmap.h"

#include <QtCore/QFile>
#include <QtCore/QLoggingCategory>
#include <QtCore/QPointer>
#include <QtGui/QGuiApplication>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtGui/QScreen>
#include <QtGui/QWindow>
#include <QtSvg/QSvgRenderer>
#include <QtWidgets/QStyle>

Q_LOGGING_CATEGORY(lcLabelWidget, "kd.widget.label_widget", QtDebugMsg)

TLabelWidget::TLabelWidget(QWidget *parent)
    : QLabel(parent)
{
    setHovered(false);
}

void TLabelWidget::applyFitMode()
{
    mLastTargetSize = QSize();
    if (!mResizeImageToFit && !mSourcePixmap.isNull())
        setPixmap(mSourcePixmap);
}

void TLabelWidget::dropSvgRenderer()
{
    if (mSvgRenderer) {
        mSvgRenderer->deleteLater();
        mSvgRenderer = nullptr;
    }
}

void TLabelWidget::enterEvent(QEnterEvent *event)
{
    if (isActiveWindow() && isEnabled())
        setHovered(true);
    QLabel::enterEvent(event);
}

bool TLabelWidget::event(QEvent *event)
{
    if (!isEnabled() && isPointerInputEvent(event))
        return true;
    return QLabel::event(event);
}

void TLabelWidget::leaveEvent(QEvent *event)
{
    setHovered(false);
    QLabel::leaveEvent(event);
}

void TLabelWidget::loadImageForRatio(double ratio, bool force)
{
    if (mImageName.isEmpty())
        return;
    if (!mSourcePixmap.isNull() && mSourcePixmap.devicePixelRatio() == ratio && !force)
        return;
    QString path = mImageName;
    if (ratio >= 2.0) {
        const QString doublePath = doubleResolutionPath(mImageName);
        if (QFile::exists(doublePath))
            path = doublePath;
        else
            qCDebug(lcLabelWidget).noquote() << doublePath << "missing, using" << mImageName << "instead";
    }
    mLastTargetSize = QSize();
    // A name ending in "@2x" gets the ratio 2 from the image reader.
    mSourcePixmap.load(path);
    setPixmap(mSourcePixmap);
    applyFitMode();
    updateGeometry();
    if (mShown)
        scaleImage();
}

QSize TLabelWidget::minimumSizeHint() const
{
    if (mResizeImageToFit && (!mSourcePixmap.isNull() || mSvgRenderer))
        return QSize(1, 1);
    if (mSvgRenderer) {
        const QSize size = mSvgRenderer->defaultSize();
        return QSize(qRound(size.width() * mScale), qRound(size.height() * mScale));
    }
    if (!mSourcePixmap.isNull()) {
        const double ratio = mSourcePixmap.devicePixelRatio();
        const int width = qRound(mSourcePixmap.width() * mScale);
        const int height = qRound(mSourcePixmap.height() * mScale);
        return QSize(qRound(width / ratio), qRound(height / ratio));
    }
    return QLabel::minimumSizeHint();
}

void TLabelWidget::mouseReleaseEvent(QMouseEvent *event)
{
    QLabel::mouseReleaseEvent(event);
    // A handler of the first signal may close the form that owns the label.
    const QPointer<TLabelWidget> self(this);
    emit clicked();
    if (self)
        emit clickedValue(mIntValue);
}

void TLabelWidget::repolish()
{
    style()->unpolish(this);
    style()->polish(this);
}

void TLabelWidget::resizeEvent(QResizeEvent *event)
{
    QLabel::resizeEvent(event);
    scaleImage();
}

void TLabelWidget::scaleImage()
{
    const auto [target, scaled] = targetImageSize(size());
    if (!mSourcePixmap.isNull()) {
        qCDebug(lcLabelWidget) << "scaleImage: widget size" << size() << "calculated" << target << "scaled" << scaled
                               << "scaleImage: pixmap size" << mSourcePixmap.size() << "dpr"
                               << mSourcePixmap.devicePixelRatio();
    }
    if (target == mLastTargetSize)
        return;
    mLastTargetSize = target;

    if (mSvgRenderer) {
        const double ratio = windowRatio();
        const QSize pixelSize(qRound(target.width() * ratio), qRound(target.height() * ratio));
        if (pixelSize.isEmpty()) {
            setPixmap(QPixmap());
            return;
        }
        QPixmap rendered(pixelSize);
        rendered.fill(Qt::transparent);
        {
            QPainter painter(&rendered);
            mSvgRenderer->render(&painter);
        }
        rendered.setDevicePixelRatio(ratio);
        setPixmap(rendered);
    } else if (!mSourcePixmap.isNull()) {
        if (!scaled) {
            setPixmap(mSourcePixmap);
            return;
        }
        const double ratio = mSourcePixmap.devicePixelRatio();
        const QSize pixelSize(qRound(target.width() * ratio), qRound(target.height() * ratio));
        QPixmap shrunk = mSourcePixmap.scaled(pixelSize, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        shrunk.setDevicePixelRatio(ratio);
        setPixmap(shrunk);
    }
}

void TLabelWidget::setHovered(bool hovered)
{
    mHovered = hovered;
    if (!mTrackHover)
        return;
    setProperty("hovered", hovered);
    repolish();
}

QSize TLabelWidget::setImageData(const QByteArray &data)
{
    QSize result;
    mLastTargetSize = QSize();
    // The bytes replace any named file, which must not be reloaded over them on the
    // next show or screen change.
    mImageName.clear();
    if (!data.contains("<svg")) {
        dropSvgRenderer();
        QPixmap pixmap;
        if (!pixmap.loadFromData(data))
            return result;
        mSourcePixmap = pixmap;
        setPixmap(mSourcePixmap);
        applyFitMode();
        updateGeometry();
        if (mShown)
            scaleImage();
        const double ratio = mSourcePixmap.devicePixelRatio();
        return QSize(qRound(mSourcePixmap.width() / ratio), qRound(mSourcePixmap.height() / ratio));
    }

    mSourcePixmap = QPixmap();
    if (!mSvgRenderer)
        mSvgRenderer = new QSvgRenderer(this);
    if (!mSvgRenderer->load(data))
        return result;
    setPixmap(QPixmap());
    result = mSvgRenderer->defaultSize();
    qCDebug(lcLabelWidget) << "Default SVG size" << result;
    adjustSize();
    // adjustSize draws through the resize event only when the size changes; an image of
    // the same size as the last one must still be drawn.
    if (mShown)
        scaleImage();
    return result;
}

void TLabelWidget::setImageName(const QString &path)
{
    dropSvgRenderer();
    mSourcePixmap = QPixmap();
    mImageName = path;
    if (path.isEmpty()) {
        // Clearing the name clears the picture.
        mLastTargetSize = QSize();
        setPixmap(QPixmap());
        updateGeometry();
        return;
    }
    const QWindow *handle = window()->windowHandle();
    loadImageForRatio(mShown && handle ? handle->devicePixelRatio() : qGuiApp->devicePixelRatio(), true);
}

void TLabelWidget::setImagePixmap(const QPixmap &pixmap)
{
    dropSvgRenderer();
    mImageName.clear();
    mSourcePixmap = pixmap;
    setPixmap(mSourcePixmap);
    setResizeImageToFit(mResizeImageToFit);
}

void TLabelWidget::setIntValue(int value)
{
    mIntValue = value;
}

void TLabelWidget::setResizeImageToFit(bool on)
{
    mResizeImageToFit = on;
    applyFitMode();
    updateGeometry();
    if (mShown)
        scaleImage();
}

void TLabelWidget::setScale(double scale)
{
    if (scale == mScale)
        return;
    mScale = scale;
    adjustSize();
}

void TLabelWidget::setSelected(bool selected)
{
    mSelected = selected;
    repolish();
}

void TLabelWidget::setTrackHover(bool on)
{
    mTrackHover = on;
    setHovered(false);
}

void TLabelWidget::showEvent(QShowEvent *event)
{
    if (!mShown) {
        // Set first, so that a reload for the window's ratio is scaled at once rather
        // than at the next resize.
        mShown = true;
        if (QWindow *handle = window()->windowHandle()) {
            loadImageForRatio(handle->devicePixelRatio(), false);
            connect(handle, &QWindow::screenChanged, this, [this](QScreen *screen) {
                if (screen)
                    loadImageForRatio(screen->devicePixelRatio(), false);
            });
        }
    }
    QLabel::showEvent(event);
}

QSize TLabelWidget::sizeHint() const
{
    if (mSvgRenderer) {
        const QSize size = mSvgRenderer->defaultSize();
        return QSize(qRound(size.width() * mScale), qRound(size.height() * mScale));
    }
    if (!mSourcePixmap.isNull()) {
        const double factor = qMin(mScale, 1.0);
        return QSize(qRound(mSourcePixmap.width() * factor), qRound(mSourcePixmap.height() * factor));
    }
    return QLabel::sizeHint();
}

QPair<QSize, bool> TLabelWidget::targetImageSize(const QSize &widgetSize) const
{
    if (mSvgRenderer) {
        QSizeF size = QSizeF(mSvgRenderer->defaultSize()) * mScale;
        bool scaled = false;
        if (mResizeImageToFit && size.width() > 0 && size.height() > 0) {
            const double factor = qMin(qMin(widgetSize.width() / size.width(), widgetSize.height() / size.height()), 1.0);
            size *= factor;
            scaled = true;
        }
        return {size.toSize(), scaled};
    }

    const double ratio = mSourcePixmap.devicePixelRatio();
    const QSize natural(qRound(mSourcePixmap.width() / ratio), qRound(mSourcePixmap.height() / ratio));
    QSize size(qRound(mSourcePixmap.width() * mScale / ratio), qRound(mSourcePixmap.height() * mScale / ratio));
    // Bitmaps never overflow the label, whatever the fit mode says.
    if (widgetSize.width() < size.width() && size.width() > 0)
        size = QSize(widgetSize.width(), int(qint64(size.height()) * widgetSize.width() / size.width()));
    if (widgetSize.height() < size.height() && size.height() > 0)
        size = QSize(int(qint64(size.width()) * widgetSize.height() / size.height()), widgetSize.height());
    return {size, size != natural};
}

double TLabelWidget::windowRatio() const
{
    if (const QWindow *handle = window()->windowHandle())
        return handle->devicePixelRatio();
    return qGuiApp->devicePixelRatio();
}
