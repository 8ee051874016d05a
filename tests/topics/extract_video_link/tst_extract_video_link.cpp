/*
 * Checks how videoLink() turns a content extract into an optional web video. Each data row gives a
 * media type, a url and the default flag; the test builds a file and an extract from them and
 * compares the source, id, start and end that come back. A separate test drops the file before
 * asking.
 */
#include "content/files/content_extract.h"
#include "content/files/content_file.h"
#include "topics/drill/extract_video_link.h"

#include <QtTest/QTest>

using TWebVideo::Source;

class tst_ExtractVideoLink : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void videoOfExtract_data();
    void videoOfExtract();
    void fileGone();
};

void tst_ExtractVideoLink::videoOfExtract_data()
{
    QTest::addColumn<int>("mediaType");
    QTest::addColumn<QString>("url");
    QTest::addColumn<bool>("isDefault");
    QTest::addColumn<bool>("isVideo");
    QTest::addColumn<Source>("source");
    QTest::addColumn<QString>("id");
    QTest::addColumn<float>("start"); // -1: absent
    QTest::addColumn<float>("end");

    QTest::newRow("whole video") << int(cmtVideo) << "youtube:abc" << true << true << Source::YouTube << "abc"
                                 << -1.0f << -1.0f;
    // The positions 1500 and 62250 set in the test come back as 1.5 and 62.25, a thousandth of
    // each.
    QTest::newRow("span of a video") << int(cmtVideo) << "youtube:abc" << false << true << Source::YouTube << "abc"
                                     << 1.5f << 62.25f;
    // A service that is not known still gives a video: the source is Unknown, but the id after the
    // colon is kept.
    QTest::newRow("video of another service") << int(cmtVideo) << "vimeo:9" << true << true << Source::Unknown
                                              << "9" << -1.0f << -1.0f;
    QTest::newRow("audio file") << int(cmtAudio) << "youtube:abc" << false << false << Source::Unknown << ""
                                << -1.0f << -1.0f;
    QTest::newRow("video without a link") << int(cmtVideo) << "" << false << false << Source::Unknown << ""
                                          << -1.0f << -1.0f;
}

void tst_ExtractVideoLink::videoOfExtract()
{
    QFETCH(int, mediaType);
    QFETCH(QString, url);
    QFETCH(bool, isDefault);
    QFETCH(bool, isVideo);
    QFETCH(Source, source);
    QFETCH(QString, id);
    QFETCH(float, start);
    QFETCH(float, end);
    auto file = QSharedPointer<TContentFile>::create();
    file->mediaType = mediaType;
    file->url = url;
    TContentExtract extract;
    extract.file = file;
    extract.isDefault = isDefault;
    // Both positions are set on every row, so the default flag alone decides whether the times are
    // absent.
    extract.startPos = 1500;
    extract.endPos = 62250;

    const std::optional<TWebVideo::Extract> video = videoLink(extract);
    QCOMPARE(video.has_value(), isVideo);
    // The rows without a video end here, as their remaining columns have nothing to be compared
    // with.
    if (!video)
        return;
    QCOMPARE(video->id.source, source);
    QCOMPARE(video->id.id, id);
    QCOMPARE(video->startTime.value_or(-1.0f), start);
    QCOMPARE(video->endTime.value_or(-1.0f), end);
}

void tst_ExtractVideoLink::fileGone()
{
    TContentExtract extract;
    {
        // The block ends this function's own reference, so the test passes only if the extract
        // does not keep the file alive.
        auto file = QSharedPointer<TContentFile>::create();
        file->mediaType = cmtVideo;
        file->url = QStringLiteral("youtube:abc");
        extract.file = file;
    }
    QVERIFY(!videoLink(extract));
}

QTEST_GUILESS_MAIN(tst_ExtractVideoLink)
#include "tst_extract_video_link.moc"
