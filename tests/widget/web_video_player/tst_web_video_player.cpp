#include "widget/video/web_video_player.h"

#include "content/files/content_extract.h"
#include "content/files/content_file.h"
#include "topics/drill/play_controls.h"

#include <QtCore/QDateTime>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QUrlQuery>
#include <QtCore/QTemporaryDir>
#include <QtNetwork/QSslCertificate>
#include <QtNetwork/QSslKey>
#include <QtNetwork/QSslServer>
#include <QtNetwork/QSslSocket>
#include <QtTest/QtTest>
#include <QtWebEngineCore/QWebEngineCertificateError>
#include <QtWebEngineCore/QWebEnginePage>
#include <QtWidgets/QToolButton>

#include "peer_certificate_authority.h"

#include <optional>

namespace {

using State = TWebVideoPlayer::State;
using BarState = TPlayControls::State;

// Takes the name from the enum's meta data, so the expected texts use the enumerators' own
// spelling. A value without an enumerator gives an empty string.
QString stateKey(State state)
{
    return QString::fromLatin1(QMetaEnum::fromType<State>().valueToKey(int(state)));
}

// A time left out stays unset, which is not the same as zero: without either time the extract is
// the whole video.
TWebVideo::Extract extract(TWebVideo::Source source, const QString &id, std::optional<float> start = std::nullopt,
                           std::optional<float> end = std::nullopt)
{
    TWebVideo::Extract made;
    made.id.source = source;
    made.id.id = id;
    made.startTime = start;
    made.endTime = end;
    return made;
}

TWebVideo::Extract youTube(const QString &id, std::optional<float> start = std::nullopt,
                           std::optional<float> end = std::nullopt)
{
    return extract(TWebVideo::Source::YouTube, id, start, end);
}

// Everything a player tells its users, in the order it tells it.
class TPlayerEvents : public QObject
{
public:
    // Records from its construction on, so tests create it after any steps whose signals they do
    // not want to see. The recorder is the context of the connections, which end with it.
    explicit TPlayerEvents(TWebVideoPlayer &player)
    {
        connect(&player, &TWebVideoPlayer::stateChanged, this, [this](State state, State previous) {
            events << QStringLiteral("stateChanged %1 %2").arg(stateKey(state), stateKey(previous));
        });
        connect(&player, &TWebVideoPlayer::playFinished, this, [this] { events << QStringLiteral("playFinished"); });
        // The flag tells whether the video is playing now: "playPaused true" follows a start or a
        // resume, "playPaused false" a pause.
        connect(&player, &TWebVideoPlayer::playPaused, this, [this](bool nowPlaying) {
            events << QStringLiteral("playPaused %1").arg(nowPlaying ? "true" : "false");
        });
        connect(&player, &TWebVideoPlayer::clicked, this, [this] { events << QStringLiteral("clicked"); });
        connect(&player, &TWebVideoPlayer::ready, this, [this] { events << QStringLiteral("ready"); });
        connect(&player, &TWebVideoPlayer::time, this, [this](int which, float time) {
            events << QStringLiteral("time %1 %2").arg(which).arg(time);
        });
    }

    QStringList events;
};

// The commands the player sends to its page, as text.
class TBridgeCommands : public QObject
{
public:
    // The commands are plain signals of the bridge, so they can be recorded whether or not a page
    // is there to obey them.
    explicit TBridgeCommands(TWebVideoPlayer::Player *bridge)
    {
        using Player = TWebVideoPlayer::Player;
        connect(bridge, &Player::loadVideo, this, [this](const QString &id, bool autoplay, float start, float end) {
            // Numbers are written in their short form, so 2.5 and 7 give "loadVideo xyz true 2.5
            // 7".
            commands << QStringLiteral("loadVideo %1 %2 %3 %4").arg(id, autoplay ? "true" : "false").arg(start).arg(end);
        });
        connect(bridge, &Player::start, this, [this] { commands << QStringLiteral("start"); });
        connect(bridge, &Player::pause, this, [this] { commands << QStringLiteral("pause"); });
        connect(bridge, &Player::resume, this, [this] { commands << QStringLiteral("resume"); });
        connect(bridge, &Player::stop, this, [this] { commands << QStringLiteral("stop"); });
        connect(bridge, &Player::getTime, this, [this](int which, qint64 requestTime) {
            commands << QStringLiteral("getTime %1").arg(which);
            // Kept apart from the text because it differs on each run and would make the lines
            // impossible to compare.
            lastRequestTime = requestTime;
        });
    }

    QStringList commands;
    qint64 lastRequestTime = 0;
};

// The value of a script run in the page, once it has run.
QVariant pageValue(QWebEnginePage *page, const QString &script)
{
    // The optional tells a script that has not answered yet from one that answered with no value,
    // such as a click.
    std::optional<QVariant> result;
    page->runJavaScript(script, [&result](const QVariant &value) { result = value; });
    // The answer arrives through the event loop, which this wait keeps running. After ten seconds
    // a marker text is returned, so the caller's comparison fails with something readable.
    if (!QTest::qWaitFor([&result] { return result.has_value(); }, 10000))
        return QVariant(QStringLiteral("<no answer>"));
    return *result;
}

// The fake service's record of the calls on the embedded player, as compact JSON texts.
QStringList serviceCalls(QWebEnginePage *page)
{
    // The page turns its record into one string itself, so only text has to cross over. Anything
    // that does not parse ends as an empty list.
    const QString json = pageValue(page, QStringLiteral("JSON.stringify(fakeYT.calls)")).toString();
    QStringList calls;
    const QJsonArray array = QJsonDocument::fromJson(json.toUtf8()).array();
    for (const QJsonValue &call : array) {
        const QJsonObject object = call.toObject();
        QString text = object.value(QLatin1String("name")).toString();
        const QJsonValue args = object.value(QLatin1String("args"));
        // Arguments in an object are added as compact JSON with sorted keys, a single value as
        // plain text, and null adds nothing: "cueVideoById {...}", "setLoop true", "pauseVideo".
        if (args.isObject())
            text += QLatin1Char(' ') + QString::fromUtf8(QJsonDocument(args.toObject()).toJson(QJsonDocument::Compact));
        else if (!args.isNull())
            text += QLatin1Char(' ') + args.toVariant().toString();
        calls << text;
    }
    return calls;
}

// The extract shares ownership of the file, so the file lives as long as either is in use.
QSharedPointer<TContentExtract> extractOf(const QSharedPointer<TContentFile> &file)
{
    auto extract = QSharedPointer<TContentExtract>::create();
    extract->file = file;
    return extract;
}

// Finds the button by its object name and returns null when there is none; the callers click the
// result at once, so renaming a button means changing the name here as well.
QToolButton *barButton(TPlayControls &bar, const char *name)
{
    return bar.findChild<QToolButton *>(QLatin1String(name));
}

} // namespace

// Each test, and each data row, makes its own players. Only the two addresses below outlive a
// test.
class TWebVideoPlayerTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void stateFollowsPageReports_data();
    void stateFollowsPageReports();
    void commandsLeaveTheState();
    void pageReportsReachThePlayer();
    void loadingVideos_data();
    void loadingVideos();
    void scriptAddressAndRefererSettings_data();
    void scriptAddressAndRefererSettings();
    void playsOverTheChannelWithTheFakeService();
    void requestsCarryTheRefererOrigin();
    void attachedVideoReportsItsState();
    void videoPlaysThroughItsPlayer();

private:
    // The addresses in force before the first test; cleanup() restores them, and the settings test
    // expects them after a refusal.
    QUrl mDefaultApiScriptUrl;
    QUrl mDefaultReferer;
};

void TWebVideoPlayerTest::initTestCase()
{
    // Runs once, before any test has changed the addresses. Both must be https, which the setters
    // accept, or cleanup() could not put them back.
    mDefaultApiScriptUrl = TWebVideoPlayer::apiScriptUrl();
    mDefaultReferer = TWebVideoPlayer::refererOrigin();
    QCOMPARE(mDefaultApiScriptUrl.scheme(), QStringLiteral("https"));
    QCOMPARE(mDefaultReferer.scheme(), QStringLiteral("https"));
}

void TWebVideoPlayerTest::cleanup()
{
    // Runs after each test function and each data row, also after a failed one, so a changed
    // address cannot leak into the next.
    QVERIFY(TWebVideoPlayer::setApiScriptUrl(mDefaultApiScriptUrl));
    QVERIFY(TWebVideoPlayer::setRefererOrigin(mDefaultReferer));
    // The players are local to the tests and must be gone by now; a count above zero means that
    // one is still alive.
    QCOMPARE(TWebVideoPlayer::instanceCount(), 0);
}

// The reports are the names of bridge methods, called in order. The expected lines hold the state
// first and the user signal after it, which fixes the order users can rely on.
void TWebVideoPlayerTest::stateFollowsPageReports_data()
{
    QTest::addColumn<QStringList>("reports");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<State>("finalState");

    // Leaving the initial state counts as a stop, so the first ready report also tells
    // playFinished although nothing has played yet.
    const QStringList firstReady{"stateChanged Stopped Initializing", "playFinished", "ready"};
    QTest::newRow("ready while initializing") << QStringList{"videoReady"} << firstReady << State::Stopped;
    // The second report finds the player already stopped, so just the ready line is added: four
    // lines in all.
    QTest::newRow("ready again only tells it is ready")
        << QStringList{"videoReady", "videoReady"} << firstReady + QStringList{"ready"} << State::Stopped;
    QTest::newRow("playing") << QStringList{"videoReady", "playStarted"}
                             << firstReady + QStringList{"stateChanged Playing Stopped", "playPaused true"}
                             << State::Playing;
    QTest::newRow("a second playing report changes nothing")
        << QStringList{"videoReady", "playStarted", "playStarted"}
        << firstReady + QStringList{"stateChanged Playing Stopped", "playPaused true"} << State::Playing;
    QTest::newRow("paused and resumed")
        << QStringList{"videoReady", "playStarted", "playPaused", "playStarted"}
        << firstReady
               + QStringList{"stateChanged Playing Stopped", "playPaused true", "stateChanged Paused Playing",
                             "playPaused false", "stateChanged Playing Paused", "playPaused true"}
        << State::Playing;
    QTest::newRow("played to the end")
        << QStringList{"videoReady", "playStarted", "playFinished"}
        << firstReady + QStringList{"stateChanged Playing Stopped", "playPaused true", "stateChanged Stopped Playing",
                                    "playFinished"}
        << State::Stopped;
    // The playFinished line in the expected list comes from getting ready. The finish report
    // itself changes no state and therefore adds nothing.
    QTest::newRow("a finish when stopped tells nothing")
        << QStringList{"videoReady", "playFinished"} << firstReady << State::Stopped;
    QTest::newRow("finished from a pause")
        << QStringList{"videoReady", "playStarted", "playPaused", "playFinished"}
        << firstReady
               + QStringList{"stateChanged Playing Stopped", "playPaused true", "stateChanged Paused Playing",
                             "playPaused false", "stateChanged Stopped Paused", "playFinished"}
        << State::Stopped;
    // A playing report is accepted even while the player is initializing, and goes straight to
    // Playing without a stop between.
    QTest::newRow("playing before ready")
        << QStringList{"playStarted"} << QStringList{"stateChanged Playing Initializing", "playPaused true"}
        << State::Playing;
}

void TWebVideoPlayerTest::stateFollowsPageReports()
{
    QFETCH(QStringList, reports);
    QFETCH(QStringList, expected);
    QFETCH(State, finalState);

    TWebVideoPlayer player;
    QCOMPARE(player.state(), State::Initializing);
    TPlayerEvents events(player);
    // Calls by name, as the reports are only known as text here. invokeMethod() returns false for
    // a name the bridge lacks, so a misspelt row fails. The calls run directly, and the signals
    // are recorded by the time the loop ends.
    for (const QString &report : std::as_const(reports))
        QVERIFY2(QMetaObject::invokeMethod(player.bridge(), report.toLatin1().constData()), qPrintable(report));
    QCOMPARE(events.events, expected);
    QCOMPARE(player.state(), finalState);
}

void TWebVideoPlayerTest::commandsLeaveTheState()
{
    TWebVideoPlayer player;
    // The command recorder may start early, but the event recorder below starts after the two
    // reports, so that an empty list means the commands raised nothing.
    TBridgeCommands bridge(player.bridge());
    player.bridge()->videoReady();
    player.bridge()->playStarted();
    TPlayerEvents events(player);

    // A command only asks the page. The state moves when the page reports back, and with no page
    // loaded it stays at Playing through pause and stop alike.
    QVERIFY(player.play());
    QVERIFY(player.pauseVideo());
    QVERIFY(player.resumeVideo());
    QVERIFY(player.stopVideo());
    // The two readings of the clock enclose the call, so the request time can be checked without
    // knowing it exactly.
    const qint64 before = QDateTime::currentMSecsSinceEpoch();
    player.requestTime(5);
    const qint64 after = QDateTime::currentMSecsSinceEpoch();

    QCOMPARE(bridge.commands, (QStringList{"start", "pause", "resume", "stop", "getTime 5"}));
    QVERIFY(bridge.lastRequestTime >= before && bridge.lastRequestTime <= after);
    QCOMPARE(player.state(), State::Playing);
    QCOMPARE(events.events, QStringList());
}

void TWebVideoPlayerTest::pageReportsReachThePlayer()
{
    TWebVideoPlayer player;
    TPlayerEvents events(player);
    player.bridge()->playerClicked();
    // 12.5 has an exact float form and so comes back as the same text.
    player.bridge()->playerTime(2, 12.5f);
    // A log line is accepted but raises none of the recorded signals.
    player.bridge()->log(QStringLiteral("a line of the page"));
    QCOMPARE(events.events, (QStringList{"clicked", "time 2 12.5"}));
    QCOMPARE(player.state(), State::Initializing);
}

// Each row gives an optional earlier video, the next one, and what the switch must cause: a
// command to the loaded page, a load of the page, or nothing.
void TWebVideoPlayerTest::loadingVideos_data()
{
    QTest::addColumn<std::optional<TWebVideo::Extract>>("previous");
    QTest::addColumn<TWebVideo::Extract>("next");
    QTest::addColumn<bool>("autoplay");
    QTest::addColumn<QStringList>("commands");
    // The query of the page load that the second video causes; empty when it causes none.
    QTest::addColumn<QString>("pageQuery");

    using std::nullopt;
    // The expected queries are written decoded, which is why the spaces stand as they are.
    const QString loading = QStringLiteral("loading=Loading video...&");
    QTest::newRow("first video, whole") << std::optional<TWebVideo::Extract>() << youTube("abc") << false
                                        << QStringList() << loading + "videoId=abc";
    // Start, end and autoplay appear in the query only when they are set; compare the row before,
    // which has just the video's id.
    QTest::newRow("first video, timed, autoplay")
        << std::optional<TWebVideo::Extract>() << youTube("abc", 1.5f, 12.25f) << true << QStringList()
        << loading + "videoId=abc&start=1.5&end=12.25&autoplay=1";
    // Times are written with six significant digits: 62.123456 becomes 62.1235.
    QTest::newRow("first video, start only") << std::optional<TWebVideo::Extract>() << youTube("abc", 62.123456f)
                                             << false << QStringList() << loading + "videoId=abc&start=62.1235";
    QTest::newRow("first video, end only") << std::optional<TWebVideo::Extract>() << youTube("abc", nullopt, 8.0f)
                                           << false << QStringList() << loading + "videoId=abc&end=8";
    // The same extract is already in the page, so nothing at all is sent unless autoplay asks for
    // a start.
    QTest::newRow("same extract, no autoplay") << std::optional(youTube("abc", 1.0f, 5.0f)) << youTube("abc", 1.0f, 5.0f)
                                               << false << QStringList() << QString();
    QTest::newRow("same extract, autoplay restarts")
        << std::optional(youTube("abc", 1.0f, 5.0f)) << youTube("abc", 1.0f, 5.0f) << true << QStringList{"start"}
        << QString();
    QTest::newRow("other video switches in place")
        << std::optional(youTube("abc", 1.0f, 5.0f)) << youTube("xyz", 2.5f, 7.0f) << true
        << QStringList{"loadVideo xyz true 2.5 7"} << QString();
    // The command has no way to leave a time out, so -1 stands for an unset one.
    QTest::newRow("whole video passes no times")
        << std::optional(youTube("abc", 1.0f, 5.0f)) << youTube("xyz") << false
        << QStringList{"loadVideo xyz false -1 -1"} << QString();
    // The comparison covers the times too: with the same id but an end of 6 in place of 5 the
    // video is loaded anew, still within the page.
    QTest::newRow("same video, other times switches in place")
        << std::optional(youTube("abc", 1.0f, 5.0f)) << youTube("abc", 1.0f, 6.0f) << false
        << QStringList{"loadVideo abc false 1 6"} << QString();
    // The page at hand belongs to the other source, so a command to it would not do; the page is
    // loaded again.
    QTest::newRow("other source loads the page")
        << std::optional(extract(TWebVideo::Source::Unknown, "abc")) << youTube("xyz") << false << QStringList()
        << loading + "videoId=xyz";
}

void TWebVideoPlayerTest::loadingVideos()
{
    QFETCH(std::optional<TWebVideo::Extract>, previous);
    QFETCH(TWebVideo::Extract, next);
    QFETCH(bool, autoplay);
    QFETCH(QStringList, commands);
    QFETCH(QString, pageQuery);

    TWebVideoPlayer player;
    QSignalSpy loads(player.page(), &QWebEnginePage::loadStarted);
    QSignalSpy loaded(player.page(), &QWebEnginePage::loadFinished);
    if (previous) {
        QVERIFY(player.loadVideo(*previous, false));
        // Waits for the earlier load to finish, so that it cannot be mistaken for one caused by
        // the next video.
        QTRY_COMPARE(loaded.count(), 1);
        QCOMPARE(loads.count(), 1);
    }
    // Taken before the next video, to show later that a switch in place has not asked for another
    // address.
    const QUrl previousUrl = player.page()->requestedUrl();
    // Connected after the earlier video, so only the commands of the next one are recorded.
    TBridgeCommands bridge(player.bridge());

    QVERIFY(player.loadVideo(next, autoplay));
    QCOMPARE(bridge.commands, commands);
    QCOMPARE(player.currentVideo(), std::optional(next));
    if (pageQuery.isEmpty()) {
        QCOMPARE(player.page()->requestedUrl(), previousUrl);
    } else {
        const QUrl url = player.page()->requestedUrl();
        // Without its query the address must be the player's own page; the query is compared
        // separately, in decoded form.
        QCOMPARE(url.adjusted(QUrl::RemoveQuery), TWebVideoPlayer::pageUrl());
        QCOMPARE(QUrlQuery(url).toString(QUrl::FullyDecoded), pageQuery);
        // loadStarted may arrive a little after the call, so the count is awaited: one load for a
        // first video, two after an earlier one.
        QTRY_COMPARE(loads.count(), previous ? 2 : 1);
    }
}

// A script may come over https or from the program's resources, a referer over https only. Both
// need a host in an https address, and other schemes and relative addresses are turned down.
void TWebVideoPlayerTest::scriptAddressAndRefererSettings_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("scriptAccepted");
    QTest::addColumn<bool>("refererAccepted");

    QTest::newRow("https") << "https://video.example.org/player_api" << true << true;
    QTest::newRow("resource") << "qrc:/fake_youtube_api.js" << true << false;
    QTest::newRow("plain http") << "http://video.example.org/player_api" << false << false;
    QTest::newRow("local file") << "file:///tmp/player_api.js" << false << false;
    QTest::newRow("script address") << "javascript:alert(1)" << false << false;
    QTest::newRow("data") << "data:text/javascript,alert(1)" << false << false;
    QTest::newRow("relative") << "player_api.js" << false << false;
    QTest::newRow("https without host") << "https:///player_api" << false << false;
}

void TWebVideoPlayerTest::scriptAddressAndRefererSettings()
{
    QFETCH(QString, address);
    QFETCH(bool, scriptAccepted);
    QFETCH(bool, refererAccepted);

    const QUrl url(address);
    QCOMPARE(TWebVideoPlayer::setApiScriptUrl(url), scriptAccepted);
    // A refused address leaves the one before it in force, here the default that cleanup()
    // restored.
    QCOMPARE(TWebVideoPlayer::apiScriptUrl(), scriptAccepted ? url : mDefaultApiScriptUrl);
    QCOMPARE(TWebVideoPlayer::setRefererOrigin(url), refererAccepted);
    QCOMPARE(TWebVideoPlayer::refererOrigin(), refererAccepted ? url : mDefaultReferer);

    // The page reads the address in force from the bridge.
    TWebVideoPlayer player;
    // The bridge hands the address over as encoded text, ready for use in the page.
    QCOMPARE(player.bridge()->apiScriptUrl(), TWebVideoPlayer::apiScriptUrl().toString(QUrl::FullyEncoded));
}

// The page over the real channel, with the service's script replaced by the fake one of the
// test resources.
void TWebVideoPlayerTest::playsOverTheChannelWithTheFakeService()
{
    // Set before the video is loaded, because the page asks the bridge for the script address
    // while it starts up.
    QVERIFY(TWebVideoPlayer::setApiScriptUrl(QUrl(QStringLiteral("qrc:/fake_youtube_api.js"))));
    TWebVideoPlayer player;
    player.resize(480, 300);
    player.show();
    TPlayerEvents events(player);
    QWebEnginePage *page = player.page();
    QSignalSpy loads(page, &QWebEnginePage::loadStarted);

    QVERIFY(player.loadVideo(youTube("vid1", 1.5f, 12.25f), false));
    QTRY_VERIFY_WITH_TIMEOUT(events.events.contains("ready"), 30000);
    QCOMPARE(events.events, (QStringList{"stateChanged Stopped Initializing", "playFinished", "ready"}));
    QCOMPARE(loads.count(), 1);
    // The player variables take whole seconds, so 1.5 goes down to 1 and 12.25 up to 13, and the
    // range still covers the extract. The exact times follow in the cueVideoById call.
    QCOMPARE(pageValue(page, "JSON.stringify(fakeYT.created)").toString(),
             QStringLiteral("{\"elementId\":\"player\",\"videoId\":\"vid1\",\"playerVars\":{\"playsinline\":1,"
                            "\"autoplay\":0,\"controls\":0,\"rel\":0,\"fs\":0,\"enablejsapi\":1,"
                            "\"modestbranding\":1,\"start\":1,\"end\":13}}"));
    // (The record's keys come sorted.)
    const QString prepared = QStringLiteral("{\"endSeconds\":12.25,\"startSeconds\":1.5,\"videoId\":\"vid1\"}");
    // Without autoplay the video is cued and not loaded, so it waits at its start until play() is
    // called.
    QCOMPARE(serviceCalls(page), (QStringList{"setLoop true", "cueVideoById " + prepared}));
    QCOMPARE(pageValue(page, "document.getElementById('loading').style.display").toString(), QStringLiteral("none"));
    QCOMPARE(player.state(), State::Stopped);

    // A click on the blocked player goes to the program, not to the embedded player.
    events.events.clear();
    // Runs the container's own click handler in the page. The exact comparison shows that the
    // click tells nothing else, so it does not start the video.
    pageValue(page, "document.getElementById('container').click()");
    QTRY_COMPARE(events.events, QStringList{"clicked"});

    // Play, then a resume while playing, which the page ignores, then pause and resume.
    events.events.clear();
    QVERIFY(player.play());
    // Waiting for the reported state matters: the resume below is meant to meet a page that is
    // already playing.
    QTRY_COMPARE(player.state(), State::Playing);
    QVERIFY(player.resumeVideo());
    QVERIFY(player.pauseVideo());
    QTRY_COMPARE(player.state(), State::Paused);
    QVERIFY(player.resumeVideo());
    QTRY_COMPARE(player.state(), State::Playing);
    // Skips the two calls made while getting ready. Four commands lead to three calls, since the
    // resume during play is dropped.
    QCOMPARE(serviceCalls(page).mid(2),
             (QStringList{"loadVideoById " + prepared, "pauseVideo", "playVideo"}));
    // While the video plays the container lets clicks through to the embedded player; stopping
    // blocks it again.
    QCOMPARE(pageValue(page, "document.getElementById('container').classList.contains('blocked')").toBool(), false);

    // A time request answers with the time of the request: the page takes off the time the
    // request spent on its way.
    pageValue(page, "fakeYT.time = 10");
    events.events.clear();
    // Sent through the bridge directly, so that the request can be dated two seconds back, as if
    // it had been that long on its way.
    Q_EMIT player.bridge()->getTime(7, QDateTime::currentMSecsSinceEpoch() - 2000);
    QTRY_COMPARE(events.events.size(), 1);
    const QStringList answer = events.events.first().split(QLatin1Char(' '));
    QCOMPARE(answer.value(1), QStringLiteral("7"));
    const float answered = answer.value(2).toFloat();
    // The embedded player stands at 10 and the request is 2 seconds old, so the answer is 8 less
    // the real delay. Half a second is allowed for that delay.
    QVERIFY2(answered > 7.5f && answered <= 8.0f, qPrintable(events.events.first()));

    // Stopping cues the prepared video again, keeping its times.
    QVERIFY(player.stopVideo());
    QTRY_COMPARE(player.state(), State::Stopped);
    // The same prepared object is used again; without the times a later play would run from the
    // start of the whole video.
    QCOMPARE(serviceCalls(page).last(), "cueVideoById " + prepared);
    QCOMPARE(pageValue(page, "document.getElementById('container').classList.contains('blocked')").toBool(), true);

    // Played to its end, the embedded player is hidden.
    QVERIFY(player.play());
    QTRY_COMPARE(player.state(), State::Playing);
    events.events.clear();
    pageValue(page, "fakeYT.finish()");
    QTRY_COMPARE(events.events, (QStringList{"stateChanged Stopped Playing", "playFinished"}));
    QCOMPARE(pageValue(page, "document.getElementById('player').style.visibility").toString(), QStringLiteral("hidden"));

    // Another video of the service switches in the page: no page load, and a whole video
    // gives the embedded player no times.
    const int callsBefore = serviceCalls(page).size();
    events.events.clear();
    QVERIFY(player.loadVideo(youTube("vid2"), false));
    // The events were cleared just before, so this ready belongs to the second video and not to
    // the first.
    QTRY_VERIFY(events.events.contains("ready"));
    const QStringList calls = serviceCalls(page);
    QCOMPARE(calls.size(), callsBefore + 1);
    // The times are left out and not passed as -1, and none remain from the first video.
    QCOMPARE(calls.last(), QStringLiteral("cueVideoById {\"videoId\":\"vid2\"}"));
    QCOMPARE(loads.count(), 1);
    // The first video ended hidden; the next one has to bring the embedded player back into view.
    QCOMPARE(pageValue(page, "document.getElementById('player').style.visibility").toString(),
             QStringLiteral("visible"));
}

QByteArray readAll(const QString &path)
{
    QFile file(path);
    // A file that cannot be opened gives an empty array, which for a key leads to a null key and a
    // failed check in the caller.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The page's requests reach the network with the configured origin as their Referer, in
// place of the page's own address. The request goes to an HTTPS listener on the loopback
// address, whose throwaway certificate only this test's page accepts.
void TWebVideoPlayerTest::requestsCarryTheRefererOrigin()
{
    // The folder for certificate and key is deleted together with this object, so it has to stay
    // alive while the files are read.
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    TPeerCertificateAuthority authority;
    QString error;
    QVERIFY2(authority.create(folder.path(), QStringLiteral("video"), &error), qPrintable(error));
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    configuration.setLocalCertificateChain(
        QSslCertificate::fromData(readAll(authority.serverCertificateFile()), QSsl::Pem));
    // QSslKey must be told the algorithm and is null when it does not fit, so an elliptic curve
    // key is tried first and RSA after it.
    QSslKey key(readAll(authority.serverKeyFile()), QSsl::Ec, QSsl::Pem);
    if (key.isNull())
        key = QSslKey(readAll(authority.serverKeyFile()), QSsl::Rsa, QSsl::Pem);
    QVERIFY(!key.isNull());
    configuration.setPrivateKey(key);
    // The listener asks the connecting page for no certificate of its own.
    configuration.setPeerVerifyMode(QSslSocket::VerifyNone);
    QSslServer server;
    server.setSslConfiguration(configuration);
    // The system picks a free port, which is read back for the address of the request.
    QVERIFY(server.listen(QHostAddress::LocalHost));
    QByteArray request;
    connect(&server, &QSslServer::pendingConnectionAvailable, this, [&server, &request] {
        auto *socket = static_cast<QSslSocket *>(server.nextPendingConnection());
        connect(socket, &QSslSocket::readyRead, socket, [socket, &request] {
            // The request may come in several pieces, so they are gathered until the blank line
            // that ends the headers.
            request += socket->readAll();
            if (request.contains("\r\n\r\n")) {
                // Status 204 has no body, so this short answer is complete and the connection can
                // be closed.
                socket->write("HTTP/1.1 204 No Content\r\nConnection: close\r\n\r\n");
                socket->disconnectFromHost();
            }
        });
    });

    QVERIFY(TWebVideoPlayer::setApiScriptUrl(QUrl(QStringLiteral("qrc:/fake_youtube_api.js"))));
    const QUrl origin(QStringLiteral("https://desktop.example.org/"));
    QVERIFY(TWebVideoPlayer::setRefererOrigin(origin));
    TWebVideoPlayer player;
    // Without a decision here the web engine turns the certificate down and no request would
    // arrive. The handler is tied to this one page.
    connect(player.page(), &QWebEnginePage::certificateError, this,
            [](QWebEngineCertificateError certificateError) { certificateError.acceptCertificate(); });
    TPlayerEvents events(player);
    QVERIFY(player.loadVideo(youTube("vid1"), false));
    // The page must be up before a script in it can send the request.
    QTRY_VERIFY_WITH_TIMEOUT(events.events.contains("ready"), 30000);
    // The no-cors mode lets the page ask another origin without that server's consent. The closing
    // true gives the script a plain result in place of a promise, and the catch quietens a failed
    // fetch, since only the request headers count.
    pageValue(player.page(),
              QStringLiteral("fetch('https://127.0.0.1:%1/probe', {mode: 'no-cors'}).catch(function () {}); true")
                  .arg(server.serverPort()));
    QTRY_VERIFY_WITH_TIMEOUT(request.contains("\r\n\r\n"), 10000);

    QByteArray referer;
    // Header names may come in any case, so only a copy of the line is lowered and the value stays
    // as sent. The 8 is the length of "referer:", and trimming also removes the carriage return
    // that the split leaves.
    for (const QByteArray &line : request.split('\n')) {
        if (line.toLower().startsWith("referer:"))
            referer = line.mid(8).trimmed();
    }
    QCOMPARE(referer, origin.toString().toUtf8());
}

// A play bar with a video player attached: the page's reports, through the player's bridge,
// move the bar; a player attached in its place takes over, and the one before no longer
// reaches the bar.
void TWebVideoPlayerTest::attachedVideoReportsItsState()
{
    // The host is declared first and so destroyed last. The bar and the players remove themselves
    // from it before that; otherwise it would try to delete children that live on the stack.
    QWidget host;
    TPlayControls bar(&host);
    TWebVideoPlayer first(&host);
    TWebVideoPlayer second(&host);
    bar.setVideoPlayer(&first);
    // Attaching the same player again must change nothing: it stays attached, and its reports
    // still move the bar.
    bar.setVideoPlayer(&first);

    first.bridge()->playStarted();
    QCOMPARE(bar.state(), BarState::Playing);
    first.bridge()->playPaused();
    QCOMPARE(bar.state(), BarState::Paused);
    first.bridge()->playFinished();
    QCOMPARE(bar.state(), BarState::NotPlaying);

    // The replacement comes while the bar is not playing, so a report that still came through from
    // the first player would show as Playing.
    bar.setVideoPlayer(&second);
    first.bridge()->playStarted();
    QCOMPARE(bar.state(), BarState::NotPlaying);
    second.bridge()->playStarted();
    QCOMPARE(bar.state(), BarState::Playing);

    // Detaching leaves the bar's state as it is. The finish that follows must not reach it, so the
    // bar still says Playing.
    bar.setVideoPlayer(nullptr);
    second.bridge()->playFinished();
    QCOMPARE(bar.state(), BarState::Playing);
}

// A play bar plays a video extract through the player attached to it.
void TWebVideoPlayerTest::videoPlaysThroughItsPlayer()
{
    // The page the bar's play loads reaches no outside service.
    QVERIFY(TWebVideoPlayer::setApiScriptUrl(QUrl(QStringLiteral("qrc:/no_video_service.js"))));
    QWidget host;
    TPlayControls bar(&host);
    TWebVideoPlayer player(&host);
    TWebVideoPlayer::Player *page = player.bridge();
    auto file = QSharedPointer<TContentFile>::create();
    file->mediaType = cmtVideo;
    // The part after the colon becomes the video's id, as checked below.
    file->url = QStringLiteral("youtube:abc");
    const auto extract = extractOf(file);
    // Positions count in milliseconds and the player's times in seconds: 2000 and 5500 become 2.0
    // and 5.5.
    extract->startPos = 2000;
    extract->endPos = 5500;
    bar.setExtract(extract);

    // Without a player the bar has nothing to show the video in.
    bar.playButton()->click();
    QCOMPARE(bar.state(), BarState::NotPlaying);

    bar.setVideoPlayer(&player);
    // The bridge's command signals show what the bar asked of the player, whether or not a page
    // carries it out.
    QSignalSpy started(page, &TWebVideoPlayer::Player::start);
    QSignalSpy paused(page, &TWebVideoPlayer::Player::pause);
    QSignalSpy resumed(page, &TWebVideoPlayer::Player::resume);
    QSignalSpy stopped(page, &TWebVideoPlayer::Player::stop);
    bar.playButton()->click();
    QCOMPARE(bar.state(), BarState::Playing);
    QVERIFY(player.currentVideo());
    QCOMPARE(player.currentVideo()->id.id, QStringLiteral("abc"));
    QCOMPARE(player.currentVideo()->startTime, std::optional<float>(2.0f));
    QCOMPARE(player.currentVideo()->endTime, std::optional<float>(5.5f));
    // The first play loads the page with autoplay in its query and sends no start command, which
    // is why the next play brings the count of starts to just one.
    QVERIFY(QUrlQuery(player.page()->requestedUrl()).hasQueryItem(QStringLiteral("autoplay")));

    // A click on the video while the bar plays only sets the bar back.
    page->playStarted();
    emit player.clicked();
    QCOMPARE(bar.state(), BarState::NotPlaying);
    // The bar goes back without a stop command, so the click does not interrupt the video.
    QCOMPARE(stopped.size(), 0);

    bar.playButton()->click();
    QCOMPARE(started.size(), 1); // the same extract only starts again
    page->playStarted();
    barButton(bar, "btnPause")->click();
    QCOMPARE(paused.size(), 1);
    QCOMPARE(bar.state(), BarState::Paused);
    page->playPaused();
    // After a pause the same button resumes and does not start over, so the count of starts stays
    // at one.
    bar.playButton()->click();
    QCOMPARE(resumed.size(), 1);
    QCOMPARE(bar.state(), BarState::Playing);

    // Skip Back while playing starts the video again from its start.
    barButton(bar, "btnSkipBack")->click();
    QCOMPARE(started.size(), 2);
    QCOMPARE(bar.state(), BarState::Playing);

    // The slot is called by its name through the meta-object system. If the name no longer fitted,
    // the count of stops below would stay at zero.
    QMetaObject::invokeMethod(&bar, "on_btnStop_clicked");
    QCOMPARE(stopped.size(), 1);
    QCOMPARE(bar.state(), BarState::NotPlaying);
    page->playFinished();
    // The video has already finished and the bar is not playing, so a second stop sends no further
    // command.
    QMetaObject::invokeMethod(&bar, "on_btnStop_clicked");
    QCOMPARE(stopped.size(), 1);
}

// Creates the application object that the widgets and the web engine need, then runs the slots.
// The moc output below belongs to the Q_OBJECT class declared in this source.
QTEST_MAIN(TWebVideoPlayerTest)

#include "tst_web_video_player.moc"
