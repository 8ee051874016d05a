#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QMetaObject>
#include <QtCore/QPointer>
#include <QtCore/QSharedPointer>
#include <QtWidgets/QFrame>

#include <memory>

class QToolButton;
class TContentExtract;
class TNotationScore;
class TWebVideoPlayer;

namespace Ui {
class PlayControls;
}

// The small play bar (Skip Back, Play, Stop, Pause, Skip Forward) wherever one piece of
// sound or video is offered: a content extract (a web video through an attached player),
// a score, sound file bytes or a media source, one at a time. In a drill form the bar
// plays nothing itself: Play asks the form to play its question (drillPlayClicked), the
// form reports playing back through setPlaying, and the caption shows the plays left.
// The MIDI player and the wave output are shared by the whole program, so every bar
// returns to NotPlaying whenever any playback ends.
class TPlayControls : public QFrame
{
    Q_OBJECT

public:
    enum class State { NotPlaying = 0, Playing = 1, Paused = 2 };
    Q_ENUM(State)

    explicit TPlayControls(QWidget *parent = nullptr);
    ~TPlayControls() override;

    // Sources: each setter clears the others. A media source plays only when nothing else
    // is set; the other setters leave it in place.
    void setExtract(const QSharedPointer<TContentExtract> &extract);
    void setNotation(const QSharedPointer<TNotationScore> &notation);
    void setMidiData(const QByteArray &data);
    void setMediaSource(QObject *source);
    // The player that shows a web-video extract; null detaches the one attached.
    void setVideoPlayer(TWebVideoPlayer *player);

    // For forms that play the question themselves.
    void setState(State state);
    void setPlaying(bool playing);

    // The caption beside the Play symbol (drill mode); an empty caption after a shown one
    // makes the play now running the last one.
    void setPlayText(const QString &text);
    void updateButtonStyle();
    // The playback ends that make up the last play before the bar disables itself.
    void setMaxPlays(int plays);
    void setStopMode();
    void setSkipBackVisible(bool visible);
    void setSkipForwardVisible(bool visible);
    void setPlayToolTip(const QString &text);

    // Keyboard handling of the owner: Play, else Stop in stop mode, else Pause.
    void togglePlayPause();
    void restart();
    void stop();

    State state() const { return mState; }
    QString playText() const;
    int maxPlays() const { return mMaxPlays; }
    int playsCounted() const { return mPlaysCounted; }
    bool isVideo() const { return mIsVideo; }
    QToolButton *playButton() const;

Q_SIGNALS:
    void aboutToPlay();
    void drillPlayClicked();
    void stopClicked();
    void backClicked();
    void forwardClicked();
    void stateChanged(TPlayControls::State state);

private Q_SLOTS:
    void on_btnPlay_clicked();
    void on_btnPause_clicked();
    void on_btnStop_clicked();
    void on_btnSkipBack_clicked();
    void on_btnSkipForward_clicked();
    void playFinished();
    void videoPaused(bool playing);

private:
    enum BarMode { PauseMode = 0, StopMode = 1, DrillMode = 2 };

    void enterState(State state);
    void applyButtons();
    void restyleButton(QToolButton *button, const QString &styleName);
    // Reports a start: an empty text enters Playing, any other shows the error box.
    void startResult(const QString &error);
    void stopAttachedVideo();
    bool videoAttached() const;
    void showStartError(const QString &text);

    std::unique_ptr<Ui::PlayControls> ui;
    QByteArray midiData;
    QSharedPointer<TContentExtract> extract;
    QSharedPointer<TNotationScore> notation;
    QPointer<QObject> mediaSource;
    QPointer<TWebVideoPlayer> videoPlayer;
    bool mIsVideo = false;
    bool disableAfterPlay = false;
    int mMaxPlays = 0;
    int mPlaysCounted = 0;
    State mState = State::NotPlaying;
    int barMode = PauseMode;
    QList<QMetaObject::Connection> videoConnections;
};
