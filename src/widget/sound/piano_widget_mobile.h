#pragma once

#include "widget/sound/piano_widget.h"

#include <QtCore/QPointer>

class QScrollArea;

// The piano that sits in a scroll area and follows the skin's image scale; it scrolls to
// the held keys whenever it is resized.
class TPianoWidgetMobile : public TPianoWidget
{
    Q_OBJECT

public:
    explicit TPianoWidgetMobile(QWidget *parent = nullptr, Qt::WindowFlags flags = {});

    void setScrollArea(QScrollArea *area) { mScrollArea = area; }
    void loadKeyImages();
    void scrollToPressedKeys();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QPointer<QScrollArea> mScrollArea;
};
