#pragma once

#include <QtWidgets/QSlider>
#include <QtWidgets/QStyle>

class QStyleOptionSlider;

// A slider with two handles that selects a span within its range. Like a plain slider it
// keeps values and handle positions apart: while the user drags with tracking off only
// the positions move, and the values follow when the handle is let go.
class QxtSpanSlider : public QSlider
{
    Q_OBJECT
    Q_PROPERTY(int upperValue READ upperValue WRITE setUpperValue)
    Q_PROPERTY(int lowerValue READ lowerValue WRITE setLowerValue)
    Q_PROPERTY(int upperPosition READ upperPosition WRITE setUpperPosition)
    Q_PROPERTY(int lowerPosition READ lowerPosition WRITE setLowerPosition)
    Q_PROPERTY(bool drawGoove READ drawGoove WRITE setDrawGroove)
    Q_PROPERTY(bool drawTickMarks READ drawTickMarks WRITE setDrawTickMarks)
    Q_PROPERTY(HandleMovementMode handleMovementMode READ handleMovementMode WRITE setHandleMovementMode)

public:
    enum HandleMovementMode {
        FreeMovement,  // the handles may cross, and then exchange roles
        NoCrossing,    // a handle stops at the other one and may sit on it
        NoOverlapping, // a handle stops one value before the other
    };
    Q_ENUM(HandleMovementMode)

    explicit QxtSpanSlider(QWidget *parent = nullptr);
    ~QxtSpanSlider() override;

    bool drawGoove() const { return mDrawGroove; }
    bool drawTickMarks() const { return mDrawTickMarks; }
    HandleMovementMode handleMovementMode() const { return mMovementMode; }
    int lowerPosition() const { return mLowerPosition; }
    int lowerValue() const;
    void setHandleMovementMode(HandleMovementMode mode);
    // Moves one handle by a slider action and lets the values follow the positions.
    // main picks the primary handle (the lower one unless the handles have crossed).
    void triggerAction(QAbstractSlider::SliderAction action, bool main);
    int upperPosition() const { return mUpperPosition; }
    int upperValue() const;

public Q_SLOTS:
    void setLowerValue(int lower);
    void setUpperValue(int upper);
    void setSpan(int lower, int upper);
    void setLowerPosition(int lower);
    void setUpperPosition(int upper);
    void setDrawGroove(bool val);
    void setDrawTickMarks(bool val);

Q_SIGNALS:
    void spanChanged(int lower, int upper);
    void lowerValueChanged(int lower);
    void upperValueChanged(int upper);
    void lowerPositionChanged(int lower);
    void upperPositionChanged(int upper);

protected:
    void initStyleOption(QStyleOptionSlider *option) const override;
    void keyPressEvent(QKeyEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private Q_SLOTS:
    void movePressedHandle();
    void updateRange(int min, int max);

private:
    enum Handle { NoHandle = 0, LowerHandle = 1, UpperHandle = 2 };

    void handleStyleOption(QStyleOptionSlider *option, int handle) const;
    bool isHeld(int handle) const;
    int pick(const QPoint &point) const;
    int pixelPosToRangeValue(int pixel) const;
    void pressHandle(const QPoint &pos, int handle);
    void swapHandles();

    int mLowerValue = 0;
    int mUpperValue = 0;
    int mLowerPosition = 0;
    int mUpperPosition = 0;
    // Distance along the axis from the held handle's corner to the press point.
    int pressOffset = 0;
    // The held handle's value at the press, where it snaps back to when dragged far away.
    int pressValue = 0;
    // Set while triggerAction moves a handle, so that moving it does not trigger again.
    bool trackingBlocked = false;
    bool mDrawGroove = true;
    bool mDrawTickMarks = true;
    int lastPressedHandle = NoHandle;
    int primaryHandle = LowerHandle;
    QStyle::SubControl lowerHandleHit = QStyle::SC_None;
    QStyle::SubControl upperHandleHit = QStyle::SC_None;
    HandleMovementMode mMovementMode = FreeMovement;
    // Set at a press: the first move decides which end of coinciding handles moves.
    bool firstMovePending = false;
};
