#pragma once

#include "widget/video/web_video_extract.h"

#include <QtCore/QByteArray>
#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QUrl>
#include <QtWebEngineCore/QWebEngineUrlRequestInterceptor>
#include <QtWidgets/QWidget>

#include <optional>

class QWebEnginePage;
class QWebEngineProfile;
class QWebEngineView;

// Plays a stretch of a web video inside the program's windows. The widget shows a player
// page from the program's resources that embeds the service's own player; the widget and the
// page talk over a web channel through the bridge object Player: commands go to the page as
// the bridge's signals, the page's reports come back as calls of its slots.
//
// The state only follows the page's reports: the commands do not change it themselves.
class TWebVideoPlayer : public QWidget
{
    Q_OBJECT

public:
    enum class State {
        Initializing = 0,
        Stopped,
        Playing,
        Paused
    };
    Q_ENUM(State)

    class Player;
    class RefererInterceptor;

    explicit TWebVideoPlayer(QWidget *parent = nullptr);
    ~TWebVideoPlayer() override;

    // Prepares the extract, or starts it at once with autoplay. The same extract again only
    // restarts it (with autoplay); another video of the same service switches in the page;
    // anything else loads the page anew. Always true.
    bool loadVideo(const TWebVideo::Extract &extract, bool autoplay);
    // Starts the prepared video from its start. Always true.
    bool play();
    bool pauseVideo();
    bool resumeVideo();
    // Goes back to the start of the prepared video without playing it.
    bool stopVideo();
    // Asks the page for the video's time now; the answer comes as time() with the same tag.
    void requestTime(int which);

    State state() const { return mState; }
    std::optional<TWebVideo::Extract> currentVideo() const { return mCurrentVideo; }

    // The player page's address.
    static QUrl pageUrl();
    // The address of the service's player script that the page loads: an https address, or
    // a qrc: resource for tests. An address of another scheme is refused (false) and the
    // address in force is kept.
    static QUrl apiScriptUrl();
    static bool setApiScriptUrl(const QUrl &url);
    // The origin sent as the Referer of every request of the players: https only; another
    // address is refused (false) and the origin in force is kept.
    static QUrl refererOrigin();
    static bool setRefererOrigin(const QUrl &origin);

    // The players alive in the process.
    static int instanceCount();

    // For tests: the bridge, whose slots stand for the page's reports.
    Player *bridge() const { return mBridge; }
    QWebEnginePage *page() const { return mPage; }

Q_SIGNALS:
    void stateChanged(TWebVideoPlayer::State state, TWebVideoPlayer::State previousState);
    void playFinished();
    void playPaused(bool nowPlaying);
    void clicked();
    void ready();
    void time(int which, float time);

private Q_SLOTS:
    void onPlayerStateChanged(TWebVideoPlayer::State state);

private:
    void logStarting() const;

    QWebEngineView *mView = nullptr;
    RefererInterceptor *mInterceptor = nullptr;
    QWebEngineProfile *mProfile = nullptr;
    QWebEnginePage *mPage = nullptr;
    Player *mBridge = nullptr;
    std::optional<TWebVideo::Extract> mCurrentVideo;
    State mState = State::Initializing;
};

// The bridge on the page's web channel, registered as "core". Its first signals are the
// commands to the page; the others and the slots carry the page's reports to the player.
class TWebVideoPlayer::Player : public QObject
{
    Q_OBJECT
    // The address of the service's player script, read by the page when it connects.
    Q_PROPERTY(QString apiScriptUrl READ apiScriptUrl CONSTANT)

public:
    explicit Player(QObject *parent = nullptr);

    QString apiScriptUrl() const;

Q_SIGNALS:
    // Commands to the page. Times are in seconds, -1 when absent.
    void loadVideo(const QString &id, bool autoplay, float startTime, float endTime);
    void start();
    void pause();
    void resume();
    void stop();
    // requestTime: milliseconds since the epoch when the time was asked for.
    void getTime(int which, qint64 requestTime);
    // Towards the player widget.
    void playerStateChanged(TWebVideoPlayer::State state);
    void clicked();
    void ready();
    void time(int which, float time);

public Q_SLOTS:
    void log(const QString &text);
    void videoReady();
    void playStarted();
    void playPaused();
    void playFinished();
    void playerClicked();
    void playerTime(int which, float time);
};

// Sets the Referer header of every request of a player's profile to one origin, the one in
// force when the player was made.
class TWebVideoPlayer::RefererInterceptor : public QWebEngineUrlRequestInterceptor
{
    Q_OBJECT

public:
    RefererInterceptor(const QByteArray &referer, QObject *parent = nullptr);

    void interceptRequest(QWebEngineUrlRequestInfo &info) override;

private:
    const QByteArray mReferer;
};
