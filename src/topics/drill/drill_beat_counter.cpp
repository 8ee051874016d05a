#include "topics/drill/drill_beat_counter.h"

#include "sound/audio/audio_system.h"

#include <QtCore/QStringList>

namespace {

// Often enough that a beat is seen as it comes, at any tempo the player takes.
constexpr int PollMsecs = 20;

} // namespace

TDrillBeatCounter::TDrillBeatCounter(QWidget *parent)
    : QLabel(parent)
{
    setObjectName(QStringLiteral("beatCounter"));
    setTextFormat(Qt::RichText);
    setWordWrap(true);
    mPoll.setInterval(PollMsecs);
    connect(&mPoll, &QTimer::timeout, this, &TDrillBeatCounter::refresh);
}

QString TDrillBeatCounter::textFor(const TMidiPlay::TBeatPosition &position, int countInTicks, bool silent)
{
    QString text;
    if (silent)
        text = QStringLiteral("<b>%1</b> ").arg(tr("No sound output: follow the beats shown here."));
    if (position.bar < 0)
        return text;
    QStringList beats;
    for (int beat = 0; beat < position.beats; ++beat) {
        const QString number = QString::number(beat + 1);
        beats.append(beat == position.beat ? QStringLiteral("<b><big>%1</big></b>").arg(number) : number);
    }
    const QString counted = beats.join(QStringLiteral("&nbsp;&nbsp;"));
    if (position.ticks < countInTicks)
        return text + tr("Count-in: %1").arg(counted);
    return text + tr("Beat: %1").arg(counted);
}

void TDrillBeatCounter::refresh()
{
    const TMidiPlay *player = TAudioSystem::instance()->midiPlay();
    const QString text = textFor(player->beatPosition(), mCountInTicks, player->isSilent());
    if (text != QLabel::text())
        setText(text);
}

void TDrillBeatCounter::showEvent(QShowEvent *event)
{
    QLabel::showEvent(event);
    refresh();
    mPoll.start();
}

void TDrillBeatCounter::hideEvent(QHideEvent *event)
{
    mPoll.stop();
    QLabel::hideEvent(event);
}
