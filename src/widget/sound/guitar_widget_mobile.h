#pragma once

#include "widget/sound/guitar_widget.h"

#include <QtCore/QPointer>
#include <QtWidgets/QScrollArea>

// The guitar that sits in a scroll area and follows the skin's image scale; its pictures
// shrink to the scroll area's height, and it scrolls to the held notes when resized.
class TGuitarWidgetMobile : public TGuitarWidget
{
    Q_OBJECT

public:
    explicit TGuitarWidgetMobile(QWidget *parent = nullptr, Qt::WindowFlags flags = {});

    void setScrollArea(QScrollArea *area) { mScrollArea = area; }
    void loadPictures();
    void scrollToPressedNotes();

public Q_SLOTS:
    void screenSizeChanged();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    QPointer<QScrollArea> mScrollArea;
};
