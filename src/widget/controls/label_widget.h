#pragma once

#include <QtCore/QPair>
#include <QtCore/QString>
#include <QtGui/QPixmap>
#include <QtWidgets/QLabel>

class QSvgRenderer;

// The clickable picture label: shows a bitmap or an SVG scaled to the space it gets and
// to the screen's device pixel ratio (the "@2x" bitmap on high-density screens), reports
// clicks with an integer value, and exposes selected and hovered states to the stylesheet.
class TLabelWidget : public QLabel
{
    Q_OBJECT
    Q_PROPERTY(int intValue READ intValue WRITE setIntValue)
    Q_PROPERTY(bool selected READ isSelected WRITE setSelected)
    Q_PROPERTY(bool resizeImageToFit READ resizeImageToFit WRITE setResizeImageToFit)
    Q_PROPERTY(double scale READ scale WRITE setScale)
    Q_PROPERTY(bool trackHover READ trackHover WRITE setTrackHover)

public:
    explicit TLabelWidget(QWidget *parent = nullptr);

    int intValue() const { return mIntValue; }
    bool isSelected() const { return mSelected; }
    bool resizeImageToFit() const { return mResizeImageToFit; }
    double scale() const { return mScale; }
    // The natural size of the image in device-independent pixels; invalid when nothing
    // could be decoded.
    QSize setImageData(const QByteArray &data);
    void setImageName(const QString &path);
    void setImagePixmap(const QPixmap &pixmap);
    void setIntValue(int value);
    void setResizeImageToFit(bool on);
    void setScale(double scale);
    virtual void setSelected(bool selected);
    void setTrackHover(bool on);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool trackHover() const { return mTrackHover; }

signals:
    void clicked();
    void clickedValue(int value);

protected:
    bool event(QEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

    void setHovered(bool hovered);

private:
    void applyFitMode();
    void dropSvgRenderer();
    void loadImageForRatio(double ratio, bool force);
    void repolish();
    void scaleImage();
    // The size to show the image at within the widget size, and whether it differs from
    // the image's natural size.
    QPair<QSize, bool> targetImageSize(const QSize &widgetSize) const;
    double windowRatio() const;

    bool mHovered = false;
    int mIntValue = 0;
    QPixmap mSourcePixmap;
    bool mResizeImageToFit = false;
    bool mSelected = false;
    bool mShown = false;
    QString mImageName;
    QSvgRenderer *mSvgRenderer = nullptr;
    double mScale = 1.0;
    QSize mLastTargetSize;
    bool mTrackHover = false;
};
