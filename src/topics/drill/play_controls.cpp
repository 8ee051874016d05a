#include "topics/drill/play_controls.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QToolButton>

TPlayControls::TPlayControls(QWidget *parent)
    : QWidget(parent)
    , mPlayButton(new QToolButton(this))
{
    mPlayButton->setObjectName(QStringLiteral("btnPlay"));
    mPlayButton->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(mPlayButton);
    connect(mPlayButton, &QToolButton::clicked, this, [this] {
        ++mPlaysUsed;
        emit drillPlayClicked();
    });
}

TPlayControls::~TPlayControls() = default;

QString TPlayControls::playText() const
{
    return mPlayButton->text();
}

void TPlayControls::setPlayText(const QString &text)
{
    mPlayButton->setText(text);
}

void TPlayControls::setMaxPlays(int plays)
{
    mMaxPlays = qMax(plays, 0);
    mPlaysUsed = 0;
}
