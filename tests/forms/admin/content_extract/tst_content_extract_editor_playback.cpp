#include "content/files/content_media_type.h"
#include "content/music/tonality_data.h"
#include "extract_editor_fixture.h"
#include "extract_score_xml.h"
#include "forms/admin/content_extract/content_extract_editor.h"
#include "notation/io/notation_source.h"
#include "packaged_time_signatures.h"
#include "sound/audio/audio_system.h"
#include "sound/media/media_source.h"
#include "sound/midi/devices/midi_output_recorder.h"
#include "sound/midi/midi_play_list.h"
#include "sound/midi/player/midi_play.h"
#include "sound/midi/smf.h"
#include "sound/midi/timer/steady_clock.h"
#include "sound/wave/wave_clock.h"
#include "sound/wave/wave_system_null.h"
#include "topics/drill/play_controls.h"
#include "widget/sound/chart_signal.h"
#include "widget/video/web_video_player.h"

#include <QtTest/QtTest>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QToolButton>

// Playback in the extract editor on stepped clocks: a recording on a null wave device
// whose progress the test reports, and a score and a MIDI file on the MIDI player, whose
// time moves only when the test steps it. The play position shows in the editor and the
// chart, and the range buttons take it as the range's start or end.
class tst_ContentExtractEditorPlayback : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void cleanupTestCase();
    void recordingCursorAndProgress();
    void progressScrollsTheChart();
    void spaceTogglesTheTransport();
    void scoreRangeFollowsThePlayedBeat();
    void midiRangeShowsThePlayedTime();
    void videoRangeFromThePlayersTime();

private:
    // Steps the MIDI player's clock and delivers what its thread reported.
    void stepMidi(int msecs);

    TExtractEditorFixture mFixture;
    TPackagedTimeSignatures mTimeSignatures;
    TManualWaveClock mWaveClock;
    TWaveSystemNull mWaveSystem{QStringList(), QStringList{QStringLiteral("Speakers")}, &mWaveClock};
    TManualSteadyClock mMidiClock;
    TMidiOutputRecorder mMidiOutput{QStringLiteral("recorder"), &mMidiClock};
};

namespace {

template<typename T> T *child(const QWidget &editor, const char *name)
{
    T *widget = editor.findChild<T *>(QString::fromLatin1(name));
    if (!widget)
        qFatal("no widget %s", name);
    return widget;
}

QString currentText(const QWidget &editor)
{
    return child<QLineEdit>(editor, "currentTime")->text();
}

// Eight quarter notes at 120 beats a minute, written by the program's own writer.
QByteArray eightQuarters()
{
    TMidiPlayList list;
    for (int n = 0; n < 8; ++n)
        list.addNoteNum(60 + n, 4, 0, true);
    TSMF smf;
    smf.setTempo(120);
    smf.setPlayList(list, 0);
    smf.sortEvents();
    return smf.toBytes();
}

} // namespace

void tst_ContentExtractEditorPlayback::initTestCase()
{
    QCOMPARE(mFixture.setUp(), QString());
    QCOMPARE(mTimeSignatures.load(), QString());
    TTaskResult result;
    QVERIFY2(TTonalityData::instance().readDB(result, mTimeSignatures.connection()), qPrintable(result.fullMessage()));
    TAudioSystem::setNotationSourceFactory(
        [](QIODevice *device, QObject *parent) { return new TNotationSource(device, parent); });
    TAudioSystem *audio = TAudioSystem::instance();
    audio->setWaveSystem(&mWaveSystem);
    audio->midiPlay()->setClock(&mMidiClock);
    audio->midiPlay()->setOutput(&mMidiOutput);
    audio->midiPlay()->setOpen(true);
    mMidiClock.settle();
}

void tst_ContentExtractEditorPlayback::cleanup()
{
    TAudioSystem::instance()->stopAll();
    mMidiClock.settle();
    QCoreApplication::processEvents();
}

void tst_ContentExtractEditorPlayback::cleanupTestCase()
{
    TAudioSystem::instance()->midiPlay()->setClock(nullptr);
    mFixture.tearDown();
}

void tst_ContentExtractEditorPlayback::stepMidi(int msecs)
{
    for (int i = 0; i < msecs; ++i)
        mMidiClock.advanceMsecs(1);
    QCoreApplication::processEvents();
}

// A click in the chart moves the cursor and playback starts there; progress reports move
// the cursor no more often than the interval; Stop keeps the cursor where playing stopped,
// and a report after the end puts the display back to the cursor.
void tst_ContentExtractEditorPlayback::recordingCursorAndProgress()
{
    const QUuid uuid = mFixture.store(TExtractEditorFixture::fixture(QStringLiteral("steps.ogg")));
    const auto extract = mFixture.extractOf(cmtAudio, uuid, 4000, 1000, 3000);
    TContentExtractEditor editor;
    QVERIFY(editor.showExtract(extract->contentFile(), extract, true, false));
    editor.show();
    TAudioSystem *audio = TAudioSystem::instance();
    auto *chart = child<TChartSignal>(editor, "signalChart");
    auto *transport = child<TPlayControls>(editor, "playControls");
    QCOMPARE(currentText(editor), QStringLiteral("0:00.000"));

    // A click at the chart's middle: 2 s of 4.
    QTest::mouseClick(chart, Qt::LeftButton, {}, QPoint(chart->chartRect().center().x(), chart->height() / 2));
    const int clicked = chart->cursorMsecs();
    QVERIFY2(qAbs(clicked - 2000) <= 40, qPrintable(QString::number(clicked)));
    QCOMPARE(editor.cursorPosition(), clicked);
    QCOMPARE(currentText(editor), TExtractPositions::msecsText(clicked));

    transport->playButton()->click();
    QVERIFY(audio->isWavePlaying());
    QVERIFY(editor.mediaSource());
    QCOMPARE(editor.mediaSource()->startPos(), clicked);
    QCOMPARE(editor.mediaSource()->endPos(), 4000);

    // Reports 10 ms apart show every third one with the 30 ms interval.
    const QList<int> reported{2500, 2510, 2520, 2530, 2540, 2560, 2570};
    const QStringList shown{"0:02.500", "0:02.500", "0:02.500", "0:02.530", "0:02.530", "0:02.560", "0:02.560"};
    for (int i = 0; i < reported.size(); ++i) {
        audio->wavePlayProgressSlot(uint(reported.at(i)), 1);
        QCOMPARE(currentText(editor), shown.at(i));
        QCOMPARE(editor.playPosition(), reported.at(i));
    }
    QCOMPARE(chart->cursorMsecs(), chart->envelope().sampleToMsecs(chart->envelope().msecsToSample(2560)));
    // A report that goes back shows at once; one of another type moves nothing.
    audio->wavePlayProgressSlot(2400, 1);
    QCOMPARE(currentText(editor), QStringLiteral("0:02.400"));
    audio->wavePlayProgressSlot(2600, 2);
    QCOMPARE(currentText(editor), QStringLiteral("0:02.400"));

    // The range start taken from the chart's play cursor.
    child<QToolButton>(editor, "btnRangeStart")->click();
    QCOMPARE(extract->startPos, chart->cursorMsecs());
    QCOMPARE(child<QLineEdit>(editor, "startTime")->text(), TExtractPositions::msecsText(chart->cursorMsecs()));

    // A click while playing plays again from there.
    QTest::mouseClick(chart, Qt::LeftButton, {}, QPoint(chart->chartRect().left() + chart->chartRect().width() / 4, 5));
    const int restartAt = chart->cursorMsecs();
    QVERIFY(qAbs(restartAt - 1000) <= 40);
    QVERIFY(audio->isWavePlaying());
    QCOMPARE(editor.mediaSource()->startPos(), restartAt);

    audio->wavePlayProgressSlot(1700, 1);
    QCOMPARE(currentText(editor), QStringLiteral("0:01.700"));
    child<QToolButton>(*transport, "btnStop")->click();
    QCOMPARE(editor.cursorPosition(), chart->cursorMsecs());
    QCOMPARE(currentText(editor), TExtractPositions::msecsText(editor.cursorPosition()));
    QVERIFY(qAbs(editor.cursorPosition() - 1700) <= 40);

    // Nothing plays any more: a late report puts the display back to the cursor.
    QVERIFY(!audio->isWavePlaying());
    const int cursor = editor.cursorPosition();
    audio->wavePlayProgressSlot(3900, 1);
    QCOMPARE(editor.playPosition(), -1);
    QCOMPARE(currentText(editor), TExtractPositions::msecsText(cursor));

    // Skip Back and Skip Forward move the cursor to the ends.
    child<QToolButton>(*transport, "btnSkipForward")->click();
    QCOMPARE(editor.cursorPosition(), 4000);
    QCOMPARE(currentText(editor), QStringLiteral("0:04.000"));
    child<QToolButton>(*transport, "btnSkipBack")->click();
    QCOMPARE(editor.cursorPosition(), 0);
}

// Without sliding scroll the chart scrolls only when the position leaves the page, and
// then puts it a tenth of a page from the left edge.
void tst_ContentExtractEditorPlayback::progressScrollsTheChart()
{
    const QUuid uuid = mFixture.store(TExtractEditorFixture::fixture(QStringLiteral("long.ogg")));
    const auto extract = mFixture.extractOf(cmtAudio, uuid, 30000, 0, 30000);
    TContentExtractEditor editor;
    QVERIFY(editor.showExtract(extract->contentFile(), extract, true, false));
    editor.show();
    editor.resize(900, 600);
    QCoreApplication::processEvents();
    auto *zoomIn = child<QPushButton>(editor, "btnZoomIn");
    for (int i = 0; i < 10 && zoomIn->isEnabled(); ++i)
        zoomIn->click();
    auto *chart = child<TChartSignal>(editor, "signalChart");
    QCOMPARE(chart->width(), 3000);
    QScrollBar *bar = child<QScrollArea>(editor, "scrollArea")->horizontalScrollBar();
    bar->setValue(0);
    const int page = bar->pageStep();
    QVERIFY(page > 100 && page < 3000);

    child<TPlayControls>(editor, "playControls")->playButton()->click();
    QVERIFY(TAudioSystem::instance()->isWavePlaying());
    const auto pixel = [&](int msecs) { return int(double(msecs) / 30000.0 * 3000.0); };
    // Inside the page (short of its last tenth): no scroll.
    const int inside = (page - page / 10 - 5) * 10;
    TAudioSystem::instance()->wavePlayProgressSlot(uint(inside), 1);
    QCOMPARE(bar->value(), 0);
    // Past it: the position stands a tenth of a page from the left.
    const int beyond = (page + 50) * 10;
    TAudioSystem::instance()->wavePlayProgressSlot(uint(beyond), 1);
    QCOMPARE(bar->value(), pixel(beyond) - page / 10);
}

// Space in the dialog plays the recording and, in the transport's stop mode, stops it.
void tst_ContentExtractEditorPlayback::spaceTogglesTheTransport()
{
    const QUuid uuid = mFixture.store(TExtractEditorFixture::fixture(QStringLiteral("steps.ogg")));
    const auto extract = mFixture.extractOf(cmtAudio, uuid, 4000, 0, 4000);
    TContentExtractEditor editor;
    QVERIFY(editor.showExtract(extract->contentFile(), extract, true, false));
    editor.show();
    TAudioSystem *audio = TAudioSystem::instance();
    QTest::keyClick(&editor, Qt::Key_Space);
    QVERIFY(audio->isWavePlaying());
    QCOMPARE(child<TPlayControls>(editor, "playControls")->state(), TPlayControls::State::Playing);
    QTest::keyClick(&editor, Qt::Key_Space);
    QVERIFY(!audio->isWavePlaying());
}

// A score with an anacrusis plays the range from bar 2; the current beat follows the
// playing notes, and the end button takes it.
void tst_ContentExtractEditorPlayback::scoreRangeFollowsThePlayedBeat()
{
    const QUuid uuid = mFixture.store(extractScoreXml(3, 4, 1, 4));
    const auto extract = mFixture.extractOf(cmtNotation, uuid, 4, 2, 3, 1, 0);
    TContentExtractEditor editor;
    QVERIFY(editor.showExtract(extract->contentFile(), extract, true, false));
    editor.show();
    auto *end = child<QToolButton>(editor, "btnRangeEnd");
    QCOMPARE(child<QLineEdit>(editor, "startTime")->text(), QStringLiteral("2:1"));
    QCOMPARE(child<QLineEdit>(editor, "endTime")->text(), QStringLiteral("3:3"));
    TMidiPlay *player = TAudioSystem::instance()->midiPlay();

    mMidiClock.settle();
    child<TPlayControls>(editor, "playControlsRange")->playButton()->click();
    QVERIFY(player->isPlaying());
    stepMidi(1);
    QCOMPARE(currentText(editor), QStringLiteral("2:1"));
    QVERIFY(end->isEnabled());

    QVERIFY(player->ticksToMsecs(256) > 0);
    QStringList seen;
    int elapsed = 1;
    for (int beat = 1; beat <= 4; ++beat) {
        // Just past the next quarter note.
        const int due = player->ticksToMsecs(256 * beat) + 2;
        stepMidi(due - elapsed);
        elapsed = due;
        seen.append(currentText(editor));
    }
    QCOMPARE(seen, (QStringList{"2:2", "2:3", "3:1", "3:2"}));
    end->click();
    QCOMPARE(extract->endPos, 3);
    QCOMPARE(extract->endAfterBeat, 2);
    QCOMPARE(child<QLineEdit>(editor, "endTime")->text(), QStringLiteral("3:2"));
    QCOMPARE(child<QLineEdit>(editor, "rangeDuration")->text(), QStringLiteral("1:2"));

    // Once playing has stopped a report clears the position and the buttons.
    TAudioSystem::instance()->stopAll();
    Q_EMIT player->NotationCallback(0);
    QCOMPARE(editor.currentBeatIndex(), -1);
    QCOMPARE(currentText(editor), QString());
    QVERIFY(!end->isEnabled());
}

// A MIDI file's range plays with its time shown; a report beyond the file's duration
// clears it and disables the range buttons.
void tst_ContentExtractEditorPlayback::midiRangeShowsThePlayedTime()
{
    const QUuid uuid = mFixture.store(eightQuarters());
    const auto extract = mFixture.extractOf(cmtMidi, uuid, 4000, 1000, 3000);
    TContentExtractEditor editor;
    QVERIFY(editor.showExtract(extract->contentFile(), extract, true, false));
    editor.show();
    auto *start = child<QToolButton>(editor, "btnRangeStart");
    TMidiPlay *player = TAudioSystem::instance()->midiPlay();

    mMidiClock.settle();
    child<TPlayControls>(editor, "playControlsRange")->playButton()->click();
    QVERIFY(player->isPlaying());
    stepMidi(1);
    const int first = editor.playPosition();
    QVERIFY2(first >= 0, qPrintable(currentText(editor)));
    QCOMPARE(currentText(editor), TExtractPositions::msecsText(first));
    stepMidi(500);
    const int second = editor.playPosition();
    QCOMPARE(second - first, 500);
    QCOMPARE(currentText(editor), TExtractPositions::msecsText(second));
    QVERIFY(start->isEnabled());

    start->click();
    QCOMPARE(extract->startPos, second);

    Q_EMIT player->NotationCallback(player->msecsToTicks(4500));
    QCOMPARE(editor.playPosition(), -1);
    QCOMPARE(currentText(editor), QString());
    QVERIFY(!start->isEnabled());
}

// A web video's range buttons ask the player for its time; its answer becomes the start
// or end in whole units of the slider (10 ms for ten minutes).
void tst_ContentExtractEditorPlayback::videoRangeFromThePlayersTime()
{
    const auto extract = mFixture.extractOf(cmtVideo, QUuid::createUuid(), 600000, 0, 600000);
    extract->contentFile()->url = QStringLiteral("https://www.youtube.com/watch?v=M7lc1UVf-VE");
    TContentExtractEditor editor;
    QVERIFY(editor.showExtract(extract->contentFile(), extract, true, false));
    editor.show();
    auto *player = editor.findChild<TWebVideoPlayer *>();
    QVERIFY(player);
    QVERIFY(player->isVisible());
    QVERIFY(!child<QGroupBox>(editor, "groupTransport")->isVisible());
    QVERIFY(child<TPlayControls>(editor, "playControlsRange")->isVideo());
    QSignalSpy asked(player->bridge(), &TWebVideoPlayer::Player::getTime);

    child<QToolButton>(editor, "btnRangeStart")->click();
    QCOMPARE(asked.size(), 1);
    QCOMPARE(asked.at(0).at(0).toInt(), int(TContentExtractEditor::rvStart));
    player->bridge()->playerTime(0, 12.3456f);
    QCOMPARE(extract->startPos, 12340);
    QCOMPARE(child<QLineEdit>(editor, "startTime")->text(), QStringLiteral("0:12.345"));

    child<QToolButton>(editor, "btnRangeEnd")->click();
    QCOMPARE(asked.size(), 2);
    QCOMPARE(asked.at(1).at(0).toInt(), int(TContentExtractEditor::rvEnd));
    player->bridge()->playerTime(1, 30.5f);
    QCOMPARE(extract->endPos, 30500);
    // An end before the start moves the start there first, and one slider unit before it:
    // a time range never starts where it ends.
    player->bridge()->playerTime(1, 5.0f);
    QCOMPARE(extract->startPos, 4990);
    QCOMPARE(extract->endPos, 5000);
    QCOMPARE(child<QLineEdit>(editor, "startTime")->text(), QStringLiteral("0:04.990"));
    // A start after the end moves the end one unit after it.
    child<QToolButton>(editor, "btnRangeStart")->click();
    player->bridge()->playerTime(0, 40.0f);
    QCOMPARE(extract->startPos, 40000);
    QCOMPARE(extract->endPos, 40010);
    // At the file's end the start gives way.
    child<QToolButton>(editor, "btnRangeStart")->click();
    player->bridge()->playerTime(0, 600.0f);
    QCOMPARE(extract->endPos, 600000);
    QCOMPARE(extract->startPos, 599990);
}

QTEST_MAIN(tst_ContentExtractEditorPlayback)
#include "tst_content_extract_editor_playback.moc"
