#include "notation/widgets/pop_up_tempo.h"

#include "notation/widgets/notation_duration_picker.h"
#include "notation/widgets/tempo_follower_p.h"

#include <QtCore/QCoreApplication>
#include <QtWidgets/QFrame>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QSlider>
#include <QtWidgets/QSpacerItem>
#include <QtWidgets/QVBoxLayout>

namespace {

const char *const TempoStyle = R"(#background { background-color: rgba(0,0,0,200); }
#frame { background-color: white; border: 8px solid black; border-radius: 20px; padding: 10px; }
[skinsize="iphone"] #frame { border: 4px solid black; border-radius: 10px; padding: 5px; }
#pointer { image: url(:/images/dropdownarrow.png); min-width: 34px; min-height: 28px; }
[skinsize="iphone"] #pointer { min-width: 17px; min-height: 14px; }
#tempoText { font: 36px; }
[skinsize="iphone"] #tempoText { font-size: 18px; }
QSlider::handle:horizontal { image: url(:/images/slider_handle.png); }
QSlider::groove:horizontal { image: url(:/images/slider_groove.png); })";

} // namespace

TPopUpTempo::TPopUpTempo(QWidget *parent)
    : TPopUpDialog(parent)
{
    resize(753, 317);
    setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
    setStyleSheet(QLatin1String(TempoStyle));
    auto *shade = new QWidget(this);
    shade->setObjectName(QStringLiteral("background"));
    shade->setGeometry(10, 10, 691, 301);
    shade->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
    auto *box = new QFrame(shade);
    box->setObjectName(QStringLiteral("frame"));
    box->setGeometry(0, 0, 641, 121);
    box->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
    box->setFrameShape(QFrame::StyledPanel);
    box->setFrameShadow(QFrame::Raised);
    auto *column = new QVBoxLayout(box);
    column->setObjectName(QStringLiteral("verticalLayout"));
    column->setContentsMargins(0, 0, 0, 0);
    auto *row = new QHBoxLayout;
    row->setObjectName(QStringLiteral("horizontalLayout"));
    row->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    mTempoText = new QLabel(QCoreApplication::translate("PopUpTempo", "= 140"), box);
    mTempoText->setObjectName(QStringLiteral("tempoText"));
    mTempoText->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
    row->addWidget(mTempoText);
    column->addLayout(row);
    mSlider = new QSlider(Qt::Horizontal, box);
    mSlider->setObjectName(QStringLiteral("tempoSlider"));
    mSlider->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    column->addWidget(mSlider);
    frame = box;
    background = shade;

    mBeatNote = new TNotationDuration(box, 0, 0, 100, 4, false);
    row->insertWidget(row->indexOf(mTempoText), mBeatNote);
    mFollower = new TTempoFollower(mSlider, mTempoText, mBeatNote, "TPopUpTempo", this);
    connect(mFollower, &TTempoFollower::userSetTempo, this, &TPopUpTempo::userSetTempo);
}

void TPopUpTempo::prepareSize()
{
    frame->adjustSize();
}
