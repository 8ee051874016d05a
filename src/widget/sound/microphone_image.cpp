/*
 * Builds a frame whose layout centres a single borderless label, which is given its picture by
 * resource name and is owned by the frame.
 */
#include "widget/sound/microphone_image.h"

#include "widget/controls/label_widget.h"

#include <QtWidgets/QVBoxLayout>

TMicrophoneImage::TMicrophoneImage(QWidget *parent)
    : QFrame(parent)
{
    auto *label = new TLabelWidget(this);
    label->setObjectName(QStringLiteral("microphone"));
    label->setFrameShape(QFrame::NoFrame);
    label->setImageName(QStringLiteral(":/images/controllers/microphone.svg"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(label, 0, Qt::AlignCenter);
}
