#pragma once

#include <QtWidgets/QFrame>

// A frame that reports clicks, shows a selected look and ignores input while disabled.
class TFrameSelectable : public QFrame
{
    Q_OBJECT

public:
    explicit TFrameSelectable(QWidget *parent = nullptr);

    bool isSelected() const { return mSelected; }
    virtual void setSelected(bool selected);

signals:
    void clicked();

protected:
    bool event(QEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    bool mSelected = false;
};
