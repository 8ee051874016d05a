// The web video preview on the real player page over the real web channel, with the video
// service's script replaced by the fake one of the player's tests: the video is cued without
// playing, the play bar plays the extract's stretch, scripted times and the end come back, and
// the preferred size follows the UI scale.

#include "content/files/content_extract.h"
#include "content/files/content_file.h"
#include "forms/admin/content_editors/content_video_preview.h"
#include "topics/drill/play_controls.h"
#include "widget/forms/dpi_scale.h"
#include "widget/video/web_video_player.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtTest/QtTest>
#include <QtWebEngineCore/QWebEnginePage>
#include <QtWidgets/QLabel>
#include <QtWidgets/QToolButton>

#include <memory>
#include <optional>

namespace {

using State = TWebVideoPlayer::State;
using BarState = TPlayControls::State;

// Turns the asynchronous runJavaScript into a plain call: qWaitFor keeps the event loop running
// until the callback has stored the value. After 10 seconds without one the text "<no answer>"
// comes back, so a comparison fails with something readable.
QVariant pageValue(QWebEnginePage *page, const QString &script)
{
    // An optional, because a script may well answer with an invalid QVariant, which must still end
    // the wait.
    std::optional<QVariant> result;
    page->runJavaScript(script, [&result](const QVariant &value) { result = value; });
    if (!QTest::qWaitFor([&result] { return result.has_value(); }, 10000))
        return QVariant(QStringLiteral("<no answer>"));
    return *result;
}

// The fake service's record of the calls on the embedded player.
QStringList serviceCalls(QWebEnginePage *page)
{
    const QString json = pageValue(page, QStringLiteral("JSON.stringify(fakeYT.calls)")).toString();
    QStringList calls;
    // Each record becomes one line: the name setLoop with args true gives "setLoop true", and null
    // args leave the bare name. QJsonObject keeps its keys sorted, so object arguments read
    // alphabetically whatever order the page wrote them in.
    for (const QJsonValue &call : QJsonDocument::fromJson(json.toUtf8()).array()) {
        const QJsonObject object = call.toObject();
        QString text = object.value(QLatin1String("name")).toString();
        const QJsonValue args = object.value(QLatin1String("args"));
        if (args.isObject())
            text += QLatin1Char(' ') + QString::fromUtf8(QJsonDocument(args.toObject()).toJson(QJsonDocument::Compact));
        else if (!args.isNull())
            text += QLatin1Char(' ') + args.toVariant().toString();
        calls << text;
    }
    return calls;
}

} // namespace

// Qt Test runs init and cleanup around each data row, so every row gets a file and a preview of
// its own, while mParent serves them all.
class TstContentVideoPreview : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void opensCuedAndPlaysTheExtractRange_data();
    void opensCuedAndPlaysTheExtractRange();
    void preferredSizeFollowsTheScale_data();
    void preferredSizeFollowsTheScale();

private:
    // Links the new extract and mFile in both directions. Positions are in milliseconds.
    QSharedPointer<TContentExtract> addExtract(const QString &name, bool isDefault, int startPos, int endPos)
    {
        auto extract = QSharedPointer<TContentExtract>::create();
        extract->file = mFile;
        extract->name.setText(name);
        extract->isDefault = isDefault;
        extract->startPos = startPos;
        extract->endPos = endPos;
        mFile->extracts.append(extract);
        return extract;
    }

    QSharedPointer<TContentFile> mFile;
    QWidget mParent;
    // Declared after mParent and so destroyed before it; a parent going first would delete the
    // preview that this pointer still owns.
    std::unique_ptr<TContentVideoPreview> mPreview;
};

void TstContentVideoPreview::initTestCase()
{
    // A failure here keeps all the test functions from running.
    QVERIFY(TWebVideoPlayer::setApiScriptUrl(QUrl(QStringLiteral("qrc:/fake_youtube_api.js"))));
}

void TstContentVideoPreview::init()
{
    mFile = QSharedPointer<TContentFile>::create();
    mFile->mediaType = cmtVideo;
    // The part after the colon is the videoId expected in the cue's arguments.
    mFile->url = QStringLiteral("youtube:vid1");
}

void TstContentVideoPreview::cleanup()
{
    mPreview.reset();
    mFile.reset();
    // Done here and not at the end of the size test, because a failed check returns from the test
    // function early and the next row would inherit the scale.
    setSimulatedDpi(0);
}

void TstContentVideoPreview::opensCuedAndPlaysTheExtractRange_data()
{
    QTest::addColumn<bool>("isDefault");
    QTest::addColumn<QString>("cued"); // the cue's arguments
    // The positions 1500 and 12250 ms reach the service as 1.5 and 12.25 seconds.
    QTest::newRow("part of the video") << false
                                       << "{\"endSeconds\":12.25,\"startSeconds\":1.5,\"videoId\":\"vid1\"}";
    QTest::newRow("the whole video") << true << "{\"videoId\":\"vid1\"}";
}

void TstContentVideoPreview::opensCuedAndPlaysTheExtractRange()
{
    QFETCH(bool, isDefault);
    QFETCH(QString, cued);
    // Both rows get the same positions, so only isDefault decides whether the cue carries a start
    // and an end.
    const auto extract = addExtract(QStringLiteral("Opening bars"), isDefault, 1500, 12250);
    mParent.resize(1200, 900);
    mPreview = std::make_unique<TContentVideoPreview>(extract, &mParent);
    QCOMPARE(mPreview->windowTitle(), QStringLiteral(" "));
    QCOMPARE(mPreview->findChild<QLabel *>(QStringLiteral("windowCaption"))->text(),
             QStringLiteral("Preview: Opening bars"));
    auto *player = mPreview->findChild<TWebVideoPlayer *>(QStringLiteral("player"));
    auto *bar = mPreview->findChild<TPlayControls *>(QStringLiteral("playControls"));
    QVERIFY(player && bar);
    // The spy has to exist before show(), or an early signal would go uncounted.
    QSignalSpy ready(player, &TWebVideoPlayer::ready);
    mPreview->show();

    // Cued, not playing.
    QTRY_VERIFY_WITH_TIMEOUT(ready.count() > 0, 30000);
    QWebEnginePage *page = player->page();
    // The whole list is compared, so any additional call, such as a load that starts playing,
    // fails here.
    QCOMPARE(serviceCalls(page), (QStringList{"setLoop true", "cueVideoById " + cued}));
    QCOMPARE(player->state(), State::Stopped);
    QCOMPARE(bar->state(), BarState::NotPlaying);

    // Play in the bar plays the extract's stretch.
    bar->playButton()->click();
    // The state comes back from the page asynchronously, hence the wait; the bar must have
    // followed by then, as it is compared at once.
    QTRY_COMPARE(player->state(), State::Playing);
    QCOMPARE(bar->state(), BarState::Playing);
    QCOMPARE(serviceCalls(page).last(), "loadVideoById " + cued);

    // A scripted time comes back through the player, less the time the request spent on its way.
    pageValue(page, QStringLiteral("fakeYT.time = 7"));
    QSignalSpy times(player, &TWebVideoPlayer::time);
    player->requestTime(3);
    QTRY_COMPARE(times.count(), 1);
    // The number given to requestTime returns as the first argument and the time as the second.
    QCOMPARE(times.first().at(0).toInt(), 3);
    const float answered = times.first().at(1).toFloat();
    // The deduction can only lower the scripted 7: 40 ms on the way give about 6.96. A round trip
    // of a second or more fails.
    QVERIFY2(answered > 6.0f && answered <= 7.0f, qPrintable(QString::number(answered)));

    // Played to its end, the bar is free again.
    pageValue(page, QStringLiteral("fakeYT.finish()"));
    QTRY_COMPARE(player->state(), State::Stopped);
    QCOMPARE(bar->state(), BarState::NotPlaying);
}

void TstContentVideoPreview::preferredSizeFollowsTheScale_data()
{
    QTest::addColumn<int>("dpi");
    QTest::addColumn<QSize>("size");
    // The width stays at 1000 while the height is 563 plus 100 times the scale: 663, 713 and 763.
    QTest::newRow("scale 1") << 96 << QSize(1000, 663);
    QTest::newRow("scale 1.5") << 144 << QSize(1000, 713);
    QTest::newRow("scale 2") << 192 << QSize(1000, 763);
}

void TstContentVideoPreview::preferredSizeFollowsTheScale()
{
    QFETCH(int, dpi);
    // Set before the preview is built, so that its construction already sees the scale.
    setSimulatedDpi(dpi);
    const auto extract = addExtract(QStringLiteral("Clip"), true, 0, 0);
    mPreview = std::make_unique<TContentVideoPreview>(extract, nullptr);
    // QTEST fetches the "size" column itself, so there is no QFETCH for it.
    QTEST(mPreview->storedSizeHint(), "size");
}

QTEST_MAIN(TstContentVideoPreview)
#include "tst_content_video_preview.moc"
