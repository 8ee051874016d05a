#pragma once

#include <QtGui/QColor>
#include <QtWidgets/QWidget>

// A sound level in decibels as a bar, coloured by where the level lies relative to a good
// band, with ticks inside the bar and two lines marking the band's edges.
class TChartVolume : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(float volume READ volume WRITE setVolume)
    Q_PROPERTY(float smoothVolume READ smoothVolume WRITE setSmoothVolume)
    Q_PROPERTY(float chartMin READ chartMin WRITE setChartMin)
    Q_PROPERTY(float chartMax READ chartMax WRITE setChartMax)
    Q_PROPERTY(float minGoodVolume READ minGoodVolume WRITE setMinGoodVolume)
    Q_PROPERTY(float maxGoodVolume READ maxGoodVolume WRITE setMaxGoodVolume)
    Q_PROPERTY(TOrientation orientation READ orientation WRITE setOrientation)

public:
    enum TOrientation { Vertical = 0, Horizontal = 1 };
    Q_ENUM(TOrientation)

    explicit TChartVolume(QWidget *parent = nullptr, Qt::WindowFlags flags = {});

    float volume() const { return mVolume; }
    float smoothVolume() const { return mSmoothVolume; }
    float chartMin() const { return mChartMin; }
    float chartMax() const { return mChartMax; }
    float minGoodVolume() const { return mMinGoodVolume; }
    float maxGoodVolume() const { return mMaxGoodVolume; }
    TOrientation orientation() const { return mOrientation; }
    // 0 the good colour (also for any index not listed), 1 too loud, 2 too quiet,
    // 3 the band lines.
    QColor colourAt(int index) const;

public Q_SLOTS:
    // Each level is stored and a repaint scheduled.
    void setVolume(float volume) { store(mVolume, volume); }
    void setSmoothVolume(float volume) { store(mSmoothVolume, volume); }
    void setMinGoodVolume(float volume) { store(mMinGoodVolume, volume); }
    void setMaxGoodVolume(float volume) { store(mMaxGoodVolume, volume); }
    void setChartMin(float volume) { store(mChartMin, volume); }
    void setChartMax(float volume) { store(mChartMax, volume); }
    // The orientation and the colours show at the next repaint.
    void setVertical() { mOrientation = Vertical; }
    void setHorizontal() { mOrientation = Horizontal; }
    void setOrientation(TChartVolume::TOrientation orientation) { mOrientation = orientation; }
    void setColour(const QColor &colour) { mColour = colour; }
    void setTooLoudColour(const QColor &colour) { mTooLoudColour = colour; }
    void setTooQuietColour(const QColor &colour) { mTooQuietColour = colour; }
    void setIndicatorLineColour(const QColor &colour) { mIndicatorLineColour = colour; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void store(float &field, float value);
    // Where a level falls along the meter, 0 to 1; 0 when the range is empty.
    float fraction(float volume) const;
    void drawMark(QPainter &painter, float volume, int width, int height) const;

    float mVolume = -60;
    float mSmoothVolume = -60;
    float mChartMin = -60;
    float mChartMax = 0;
    float mMinGoodVolume = -30;
    float mMaxGoodVolume = -12;
    TOrientation mOrientation = Vertical;
    QColor mColour{0x66, 0xCC, 0x00};
    QColor mTooLoudColour{0xFF, 0x33, 0x33};
    QColor mTooQuietColour{0xCC, 0xCC, 0xCC};
    QColor mIndicatorLineColour{0x33, 0x33, 0x33};
};
