#pragma once

#include <QtGui/QColor>
#include <QtWidgets/QWidget>

// A small indicator lamp: a shaded disc in one colour when on, another when off, and
// grey while disabled.
class TLedWidget : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QColor colorOff READ colorOff WRITE setColorOff)
    Q_PROPERTY(QColor colorOn READ colorOn WRITE setColorOn)
    Q_PROPERTY(bool value READ value WRITE setValue)

public:
    explicit TLedWidget(QWidget *parent = nullptr);

    QColor colorOff() const { return mColorOff; }
    QColor colorOn() const { return mColorOn; }
    bool value() const { return mValue; }

public slots:
    void setColorOff(const QColor &color);
    void setColorOn(const QColor &color);
    void setValue(bool value);
    void toggleValue();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool mValue = false;
    QColor mColorOn = Qt::green;
    QColor mColorOff = Qt::red;
};
