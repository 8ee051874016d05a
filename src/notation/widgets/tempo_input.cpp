#include "notation/widgets/tempo_input.h"

#include "content/music/time_sig_data.h"
#include "notation/widgets/notation_duration_picker.h"

#include <QtCore/QCoreApplication>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QSpinBox>

TTempoInput::TTempoInput(QWidget *parent)
    : QWidget(parent)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("TempoInput"));
    resize(107, 20);
    auto *layout = new QHBoxLayout(this);
    layout->setObjectName(QStringLiteral("horizontalLayout"));
    layout->setContentsMargins(0, 0, 0, 0);
    auto *equals = new QLabel(QCoreApplication::translate("TempoInput", "="), this);
    equals->setObjectName(QStringLiteral("tempoEquals"));
    equals->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    equals->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    mTempo = new QSpinBox(this);
    mTempo->setObjectName(QStringLiteral("tempo"));
    mTempo->setAccelerated(true);
    mTempo->setRange(20, 360);
    layout->addWidget(equals);
    layout->addWidget(mTempo);
    mBeatNote = new TNotationDuration(this, 0, 0, 60, 4, false);
    layout->insertWidget(0, mBeatNote);
    connect(mTempo, &QSpinBox::valueChanged, this, &TTempoInput::tempoChanged);
}

void TTempoInput::setTempo(int timeSigNum, int tempo)
{
    mTempo->setValue(tempo);
    const TTimeSigItem &item = TTimeSigData::timeSig(timeSigNum);
    mBeatNote->setDuration(item.beatNoteValue, item.beatDotted, false);
}

int TTempoInput::value() const
{
    return mTempo->value();
}
