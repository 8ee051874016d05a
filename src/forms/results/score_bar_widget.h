#pragma once

#include <QtGui/QPainterPath>
#include <QtWidgets/QWidget>

// A horizontal bar filled to a whole percentage inside a rounded frame that the
// stylesheet draws; the fill takes the stylesheet's text colour and is clipped to the
// frame's inside.
class TScoreBarWidget : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(double percent READ percent WRITE setPercent)
    Q_PROPERTY(int borderWidth READ borderWidth WRITE setBorderWidth)
    Q_PROPERTY(int borderRadius READ borderRadius WRITE setBorderRadius)
    Q_PROPERTY(bool antiAlias READ antiAlias WRITE setAntiAlias)

public:
    explicit TScoreBarWidget(QWidget *parent = nullptr);

    double percent() const { return mPercent; }
    int borderWidth() const { return mBorderWidth; }
    int borderRadius() const { return mBorderRadius; }
    bool antiAlias() const { return mAntiAlias; }

    // Truncated toward zero to a whole number.
    void setPercent(double percent);
    void setBorderWidth(int width);
    void setBorderRadius(int radius);
    void setAntiAlias(bool on);

    // The rounded rectangle inside the frame line that the fill is clipped to.
    QPainterPath clipPath() const;
    // The filled part of the contents rectangle.
    QRectF fillRect() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int mPercent = 50;
    int mBorderWidth = 0;
    int mBorderRadius = 15;
    bool mAntiAlias = true;
};
