#include "notation/widgets/tool_bar_tempo.h"

#include "notation/widgets/notation_duration_picker.h"
#include "notation/widgets/tempo_follower_p.h"
#include "widget/forms/dpi_scale.h"

#include <QtCore/QCoreApplication>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QSlider>

TToolBarTempo::TToolBarTempo(QWidget *parent)
    : QWidget(parent)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("toolBarTempo"));
    resize(160, 24);
    auto *layout = new QHBoxLayout(this);
    layout->setObjectName(QStringLiteral("horizontalLayout"));
    layout->setContentsMargins(0, 0, 0, 0);
    mLabel = new QLabel(QCoreApplication::translate("toolBarTempo", "Tempo:"), this);
    mLabel->setObjectName(QStringLiteral("label"));
    mSlider = new QSlider(Qt::Horizontal, this);
    mSlider->setObjectName(QStringLiteral("tempoSlider"));
    mSlider->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Fixed);
    mSlider->setFocusPolicy(Qt::NoFocus);
    mSlider->setRange(24, 240);
    mSlider->setValue(90);
    mTempoText = new QLabel(QCoreApplication::translate("toolBarTempo", "= 90"), this);
    mTempoText->setObjectName(QStringLiteral("tempoText"));
    layout->addWidget(mLabel);
    layout->addWidget(mSlider);
    layout->addWidget(mTempoText);

    // The note is drawn white on the tool bar.
    mBeatNote = new TNotationDuration(this, 0, 0, int(60 * dpiScaleForDevice(this)), 4, false);
    mBeatNote->colorSet(Qt::white);
    layout->insertWidget(layout->indexOf(mTempoText), mBeatNote);
    mFollower = new TTempoFollower(mSlider, mTempoText, mBeatNote, "TToolBarTempo", this);
    connect(mFollower, &TTempoFollower::userSetTempo, this, &TToolBarTempo::userSetTempo);
}

bool TToolBarTempo::beatVisible() const
{
    return !mBeatNote->isHidden();
}

void TToolBarTempo::setBeatVisible(bool visible)
{
    mBeatNote->setHidden(!visible);
}

bool TToolBarTempo::labelVisible() const
{
    return !mLabel->isHidden();
}

void TToolBarTempo::setLabelVisible(bool visible)
{
    mLabel->setHidden(!visible);
}
