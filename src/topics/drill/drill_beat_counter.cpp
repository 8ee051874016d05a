#include "topics/drill/drill_beat_counter.h"

#include "sound/audio/audio_system.h"

#include <QtCore/QEvent>

#include <algorithm>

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
    // Its height follows its width from the start, before it has shown any text.
    QSizePolicy policy = sizePolicy();
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    mMeasure.setTextFormat(Qt::RichText);
    mMeasure.setWordWrap(true);
    mPoll.setInterval(PollMsecs);
    connect(&mPoll, &QTimer::timeout, this, &TDrillBeatCounter::refresh);
}

void TDrillBeatCounter::setCountInTicks(int ticks)
{
    if (ticks == mCountInTicks)
        return;
    mCountInTicks = ticks;
    updateGeometry();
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
    const TMidiPlay::TBeatPosition position = player->beatPosition();
    const bool silent = player->isSilent();
    mBeatsSeen = std::max(mBeatsSeen, position.beats);
    mSilentSeen = mSilentSeen || silent;
    // The room asked for is that of the texts last measured: other texts ask again.
    if (roomTexts() != mMeasuredTexts)
        updateGeometry();
    const QString text = textFor(position, mCountInTicks, silent);
    if (text != QLabel::text())
        setText(text);
}

QStringList TDrillBeatCounter::roomTexts() const
{
    const TAudioSystem *audio = TAudioSystem::instance();
    const TMidiPlay *player = audio->midiPlay();
    // Nothing to be heard is known before the player starts where it has no output or the
    // output failed to open; once it kept time unheard, the note keeps its room.
    const bool silent = mSilentSeen || !audio->midiPlaybackHeard();
    TMidiPlay::TBeatPosition position;
    position.bar = 0;
    position.beats = std::max(mBeatsSeen, player->beatPosition().beats);
    QStringList texts;
    for (const int ticks : {0, mCountInTicks}) {
        position.ticks = ticks;
        for (int beat = 0; beat < position.beats; ++beat) {
            position.beat = beat;
            texts.append(textFor(position, mCountInTicks, silent));
        }
    }
    texts.removeDuplicates();
    return texts;
}

void TDrillBeatCounter::measureRoom() const
{
    const QStringList texts = roomTexts();
    const QString fontKey = font().key();
    if (texts == mMeasuredTexts && fontKey == mMeasuredFont)
        return;
    mMeasuredTexts = texts;
    mMeasuredFont = fontKey;
    mRoomHeights.clear();
    mMeasure.setFont(font());
    mMeasure.setContentsMargins(contentsMargins());
    mMeasure.setMargin(margin());
    mMeasure.setIndent(indent());
    mMeasure.setAlignment(alignment());
    mRoomHint = QSize();
    mRoomMinimum = QSize();
    for (const QString &text : texts) {
        mMeasure.setText(text);
        mRoomHint = mRoomHint.expandedTo(mMeasure.sizeHint());
        mRoomMinimum = mRoomMinimum.expandedTo(mMeasure.minimumSizeHint());
    }
}

QSize TDrillBeatCounter::sizeHint() const
{
    measureRoom();
    return mRoomHint.expandedTo(QLabel::sizeHint());
}

QSize TDrillBeatCounter::minimumSizeHint() const
{
    measureRoom();
    return mRoomMinimum.expandedTo(QLabel::minimumSizeHint());
}

int TDrillBeatCounter::heightForWidth(int width) const
{
    measureRoom();
    const auto known = mRoomHeights.constFind(width);
    if (known != mRoomHeights.constEnd())
        return std::max(known.value(), QLabel::heightForWidth(width));
    int height = 0;
    for (const QString &text : std::as_const(mMeasuredTexts)) {
        mMeasure.setText(text);
        height = std::max(height, mMeasure.heightForWidth(width));
    }
    mRoomHeights.insert(width, height);
    return std::max(height, QLabel::heightForWidth(width));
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

void TDrillBeatCounter::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        mMeasuredFont.clear();
    QLabel::changeEvent(event);
}
