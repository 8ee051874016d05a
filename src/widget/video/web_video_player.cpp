/*
 * Plays web videos in an embedded web engine page and controls that page through a bridge object.
 * Commands leave as signals of mBridge, published on the web channel as "core"; reports come in as
 * calls to the bridge's methods, which pass them on as signals to the player. loadVideo has to
 * come first, because nothing else loads the page, and mCurrentVideo records what the page was
 * last told to show. The script address and the Referer origin are shared by all players in the
 * process; the origin is copied at construction, so it must be set before a player is created.
 */
#include "widget/video/web_video_player.h"

#include <QtCore/QDateTime>
#include <QtCore/QLoggingCategory>
#include <QtCore/QMetaEnum>
#include <QtCore/QUrlQuery>
#include <QtWebChannel/QWebChannel>
#include <QtWebEngineCore/QWebEnginePage>
#include <QtWebEngineCore/QWebEngineProfile>
#include <QtWebEngineCore/QWebEngineScript>
#include <QtWebEngineCore/QWebEngineSettings>
#include <QtWebEngineCore/QWebEngineUrlRequestInfo>
#include <QtWebEngineWidgets/QWebEngineView>
#include <QtWidgets/QVBoxLayout>

Q_LOGGING_CATEGORY(lcWebVideoPlayer, "kd.widget.web_video_player", QtDebugMsg)
Q_LOGGING_CATEGORY(lcWebVideoPlayerJs, "kd.widget.web_video_player.js", QtDebugMsg)

namespace {

int &livingPlayers()
{
    static int count = 0;
    return count;
}

// The service's player script and the origin that stands for the desktop client. The network
// policy allows only https addresses; the tests' fake script is a resource of their own.
QUrl &configuredApiScriptUrl()
{
    // A function-local static is built on first use, so it does not depend on the initialization
    // order of other globals.
    static QUrl url(QStringLiteral("https://www.youtube.com/iframe_api"));
    return url;
}

QUrl &configuredRefererOrigin()
{
    static QUrl origin(QStringLiteral("https://www.zentoria.com/"));
    return origin;
}

// QUrl stores the scheme in lower case, so an address typed with HTTPS passes as well. A URL
// without a host is refused.
bool isHttpsUrl(const QUrl &url)
{
    return url.isValid() && url.scheme() == QLatin1String("https") && !url.host().isEmpty();
}

// A time for the page's query: a decimal number of up to six significant digits.
QString timeText(float seconds)
{
    // Trailing zeros are dropped: 83.5 gives "83.5" and 90 gives "90".
    return QString::number(seconds, 'g', 6);
}

QString sourceKey(TWebVideo::Source source)
{
    // valueToKey returns null for a number outside the enum, which becomes an empty string here.
    return QString::fromLatin1(QMetaEnum::fromType<TWebVideo::Source>().valueToKey(int(source)));
}

} // namespace

TWebVideoPlayer::TWebVideoPlayer(QWidget *parent)
    : QWidget(parent)
    , mView(new QWebEngineView(this))
    , mInterceptor(new RefererInterceptor(configuredRefererOrigin().toString(QUrl::FullyEncoded).toUtf8(), this))
    , mProfile(new QWebEngineProfile(this))
    , mBridge(new Player(this))
{
    qRegisterMetaType<TWebVideoPlayer::State>("TWebVideoPlayer::State");
    mProfile->setUrlRequestInterceptor(mInterceptor);
    // The page is created explicitly so that it runs on this profile and its interceptor; a page
    // the view made for itself would use the default profile.
    mPage = new QWebEnginePage(mProfile, this);
    ++livingPlayers();
    qCDebug(lcWebVideoPlayer) << "Now" << livingPlayers() << "player instances";

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(mView);
    mView->setPage(mPage);

    auto *channel = new QWebChannel(this);
    channel->registerObject(QStringLiteral("core"), mBridge);
    // The channel goes into the main world because the page's own scripts run there and could not
    // reach it in an isolated one.
    mPage->setWebChannel(channel, QWebEngineScript::MainWorld);

    connect(mBridge, &Player::clicked, this, &TWebVideoPlayer::clicked);
    connect(mBridge, &Player::ready, this, &TWebVideoPlayer::ready);
    connect(mBridge, &Player::time, this, &TWebVideoPlayer::time);
    connect(mBridge, &Player::playerStateChanged, this, &TWebVideoPlayer::onPlayerStateChanged);

    // Playback here is started by the program through the bridge, not by a click inside the page,
    // and the engine would otherwise be allowed to block it.
    mPage->settings()->setAttribute(QWebEngineSettings::PlaybackRequiresUserGesture, false);
}

TWebVideoPlayer::~TWebVideoPlayer()
{
    --livingPlayers();
    qCDebug(lcWebVideoPlayer) << "destroying" << objectName() << "now" << livingPlayers() << "player instances";
    // The page must go before the profile it runs on, and the profile before its interceptor.
    delete mView;
    // The page is a child of the player, not of the view, so it outlives the view and is deleted
    // here. Each delete also removes the object from the player's children, so QObject does not
    // delete it again.
    delete mPage;
    delete mProfile;
}

bool TWebVideoPlayer::loadVideo(const TWebVideo::Extract &extract, bool autoplay)
{
    // Equality covers the service, the identifier and both times. The same video with another
    // stretch, say 30 to 40 seconds instead of 10 to 20, is therefore not a repeat and goes to the
    // next case.
    if (mCurrentVideo && mCurrentVideo->id.source == extract.id.source && *mCurrentVideo == extract) {
        if (autoplay) {
            logStarting();
            Q_EMIT mBridge->start();
        }
        return true;
    }
    if (mCurrentVideo && mCurrentVideo->id.source == extract.id.source) {
        // The page switches videos in place; it holds the new one from now on.
        Q_EMIT mBridge->loadVideo(extract.id.id, autoplay, extract.startTime.value_or(-1.0f),
                                  extract.endTime.value_or(-1.0f));
        mCurrentVideo = extract;
        return true;
    }

    QUrlQuery query;
    query.addQueryItem(QStringLiteral("loading"), tr("Loading video..."));
    query.addQueryItem(QStringLiteral("videoId"), extract.id.id);
    // An unset time is left out of the query altogether. A start of 12.5 without an end, with
    // autoplay, adds start=12.5 and autoplay=1 but no end.
    if (extract.startTime)
        query.addQueryItem(QStringLiteral("start"), timeText(*extract.startTime));
    if (extract.endTime)
        query.addQueryItem(QStringLiteral("end"), timeText(*extract.endTime));
    if (autoplay)
        query.addQueryItem(QStringLiteral("autoplay"), QStringLiteral("1"));
    QUrl url = pageUrl();
    url.setQuery(query);
    mPage->load(url);
    // Recorded as soon as loading begins, so a further call for the same service goes through the
    // bridge instead of loading the page again.
    mCurrentVideo = extract;
    return true;
}

// As with pausing, resuming and stopping, true means that the command was sent; what the player
// really does is reported later through stateChanged.
bool TWebVideoPlayer::play()
{
    logStarting();
    Q_EMIT mBridge->start();
    return true;
}

bool TWebVideoPlayer::pauseVideo()
{
    Q_EMIT mBridge->pause();
    return true;
}

bool TWebVideoPlayer::resumeVideo()
{
    Q_EMIT mBridge->resume();
    return true;
}

bool TWebVideoPlayer::stopVideo()
{
    Q_EMIT mBridge->stop();
    return true;
}

// Returns at once. The position arrives later through playerTime and is passed on by the time
// signal, together with a which number.
void TWebVideoPlayer::requestTime(int which)
{
    Q_EMIT mBridge->getTime(which, QDateTime::currentMSecsSinceEpoch());
}

QUrl TWebVideoPlayer::pageUrl()
{
    return QUrl(QStringLiteral("qrc:/web_video_player_youtube.html"));
}

QUrl TWebVideoPlayer::apiScriptUrl()
{
    return configuredApiScriptUrl();
}

bool TWebVideoPlayer::setApiScriptUrl(const QUrl &url)
{
    // A resource address has no host, so its path is checked instead.
    const bool resource = url.isValid() && url.scheme() == QLatin1String("qrc") && !url.path().isEmpty();
    if (!isHttpsUrl(url) && !resource) {
        qCWarning(lcWebVideoPlayer) << "Refused the video player script address" << url.toDisplayString()
                                    << "(only https addresses)";
        return false;
    }
    configuredApiScriptUrl() = url;
    return true;
}

QUrl TWebVideoPlayer::refererOrigin()
{
    return configuredRefererOrigin();
}

bool TWebVideoPlayer::setRefererOrigin(const QUrl &origin)
{
    if (!isHttpsUrl(origin)) {
        qCWarning(lcWebVideoPlayer) << "Refused the video player Referer origin" << origin.toDisplayString()
                                    << "(only https origins)";
        return false;
    }
    // Reaches only players created from now on, since each interceptor received its own bytes in
    // the constructor.
    configuredRefererOrigin() = origin;
    return true;
}

int TWebVideoPlayer::instanceCount()
{
    return livingPlayers();
}

void TWebVideoPlayer::onPlayerStateChanged(State state)
{
    const State previous = mState;
    // Stored before any signal goes out, so slots already work with the new state. Playing to
    // Paused emits stateChanged and then playPaused(false); the flag is true when playback runs. A
    // repeated report of the same state emits nothing.
    mState = state;
    if (state != previous)
        Q_EMIT stateChanged(state, previous);
    if (previous != State::Stopped && state == State::Stopped)
        Q_EMIT playFinished();
    if (previous != State::Paused && state == State::Paused)
        Q_EMIT playPaused(false);
    if (previous != State::Playing && state == State::Playing)
        Q_EMIT playPaused(true);
}

void TWebVideoPlayer::logStarting() const
{
    // play can be called before any video was loaded; the log then shows the Unknown source and an
    // empty identifier.
    qCDebug(lcWebVideoPlayer) << "Starting" << objectName()
                              << sourceKey(mCurrentVideo ? mCurrentVideo->id.source : TWebVideo::Source::Unknown)
                              << (mCurrentVideo ? mCurrentVideo->id.id : QString());
}

TWebVideoPlayer::Player::Player(QObject *parent)
    : QObject(parent)
{
}

QString TWebVideoPlayer::Player::apiScriptUrl() const
{
    return TWebVideoPlayer::apiScriptUrl().toString(QUrl::FullyEncoded);
}

void TWebVideoPlayer::Player::log(const QString &text)
{
    qCDebug(lcWebVideoPlayerJs).noquote() << text;
}

void TWebVideoPlayer::Player::videoReady()
{
    qCDebug(lcWebVideoPlayer) << "Video is ready";
    // The state goes first, so that slots connected to ready find the player already in the
    // Stopped state.
    Q_EMIT playerStateChanged(State::Stopped);
    Q_EMIT ready();
}

void TWebVideoPlayer::Player::playStarted()
{
    qCDebug(lcWebVideoPlayer) << "Video is playing";
    Q_EMIT playerStateChanged(State::Playing);
}

void TWebVideoPlayer::Player::playPaused()
{
    qCDebug(lcWebVideoPlayer) << "Video is paused";
    Q_EMIT playerStateChanged(State::Paused);
}

void TWebVideoPlayer::Player::playFinished()
{
    qCDebug(lcWebVideoPlayer) << "Video has finished";
    Q_EMIT playerStateChanged(State::Stopped);
}

void TWebVideoPlayer::Player::playerClicked()
{
    Q_EMIT clicked();
}

void TWebVideoPlayer::Player::playerTime(int which, float time)
{
    // The parameter named time hides the signal of the same name, so this-> is needed to reach the
    // signal.
    Q_EMIT this->time(which, time);
}

TWebVideoPlayer::RefererInterceptor::RefererInterceptor(const QByteArray &referer, QObject *parent)
    : QWebEngineUrlRequestInterceptor(parent)
    , mReferer(referer)
{
}

// Sets the header on each request it is handed, whatever its address.
void TWebVideoPlayer::RefererInterceptor::interceptRequest(QWebEngineUrlRequestInfo &info)
{
    // Runs on the web engine's own thread: it reads only its own copy of the origin.
    info.setHttpHeader(QByteArrayLiteral("Referer"), mReferer);
}
