#include "content/files/content_media_type.h"
#include "content/music/tonality_data.h"
#include "extract_editor_fixture.h"
#include "extract_score_xml.h"
#include "forms/admin/content_extract/content_extract_editor.h"
#include "message_box_catcher.h"
#include "packaged_time_signatures.h"
#include "sound/analysis/wave_envelope.h"
#include "sound/audio/audio_system.h"
#include "sound/media/pcm_source.h"
#include "sound/midi/devices/midi_output_recorder.h"
#include "sound/midi/player/midi_play.h"
#include "sound/wave/wave_system_null.h"
#include "widget/slider/span_slider.h"
#include "widget/sound/chart_signal.h"

#include <QtCore/QDir>

#include <algorithm>
#include <cmath>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QTextEdit>

// The extract editor on content files stored in a database copy: the waveform of an Ogg
// recording from the derived-data cache or computed, the span slider and typed positions
// written into the extract with the slider's unit, notation positions by bar and beat, and
// the close that keeps a locked extract as it is.
class tst_ContentExtractEditor : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void envelopeCachedReusedAndRecomputed();
    void timeRangeInSliderUnits_data();
    void timeRangeInSliderUnits();
    void sliderAndTypedTimesWriteRecord();
    void notationPositionsByBarAndBeat();
    void lockedExtractKeptOnClose_data();
    void lockedExtractKeptOnClose();
    void zoomStopsAtTheWidestChart();
    void mediaThatDoesNotLoadIsRefused_data();
    void mediaThatDoesNotLoadIsRefused();
    void escapeLeavesTheEditorOpen();

private:
    TExtractEditorFixture mFixture;
    TPackagedTimeSignatures mTimeSignatures;
    TWaveSystemNull mWaveSystem{QStringList(), QStringList{QStringLiteral("Speakers")}};
    TMidiOutputRecorder mMidiOutput{QStringLiteral("recorder")};
};

namespace {

template<typename T> T *child(const QWidget &editor, const char *name)
{
    T *widget = editor.findChild<T *>(QString::fromLatin1(name));
    if (!widget)
        qFatal("no widget %s", name);
    return widget;
}

void typeInto(QLineEdit *field, const QString &text)
{
    field->selectAll();
    QTest::keyClicks(field, text);
}

// The largest level of the envelope between two times.
float peakBetween(const TWaveEnvelope &envelope, int fromMs, int toMs)
{
    return envelope.upperMaximum(envelope.sampleToPoint(envelope.msecsToSample(fromMs)),
                                 envelope.sampleToPoint(envelope.msecsToSample(toMs)));
}

// The largest difference between the envelope and the minimum and maximum per point that
// Python's wave module reads from oggdec's 16-bit decoding of the same file; -1 when the
// point counts differ. The two decodings of the tone's peaks differ by up to about 0.006
// of full scale; a bucket on the wrong side of a tone's start or end differs by 0.5.
double referenceDifference(const TWaveEnvelope &envelope)
{
    QFile file(kdTestPath(KD_EXTRACT_FIXTURES "/steps.envelope.csv"));
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    const QList<QByteArray> lines = file.readAll().trimmed().split('\n');
    if (lines.size() != envelope.envelopeLength())
        return -1;
    double worst = 0;
    for (int j = 0; j < lines.size(); ++j) {
        const QList<QByteArray> values = lines.at(j).split(',');
        worst = std::max({worst, std::abs(values.at(0).toDouble() - envelope.lowerAt(j)),
                          std::abs(values.at(1).toDouble() - envelope.upperAt(j))});
    }
    return worst;
}

bool decodedFromSound(const TContentExtractEditor &editor)
{
    const auto *source = qobject_cast<TPcmSource *>(editor.mediaSource());
    return source && source->position() > 0;
}

} // namespace

void tst_ContentExtractEditor::initTestCase()
{
    QCOMPARE(mFixture.setUp(), QString());
    QCOMPARE(mTimeSignatures.load(), QString());
    // The musical properties group shows the stored key and metre from these lists.
    TTaskResult result;
    QVERIFY2(TTonalityData::instance().readDB(result, mTimeSignatures.connection()), qPrintable(result.fullMessage()));
    TAudioSystem::instance()->setWaveSystem(&mWaveSystem);
    TAudioSystem::instance()->midiPlay()->setOutput(&mMidiOutput);
}

void tst_ContentExtractEditor::cleanupTestCase()
{
    TAudioSystem::instance()->stopAll();
    mFixture.tearDown();
}

// The envelope is computed from the sound the first time and cached with the data's hash;
// a second editor takes it from the cache without decoding; new data under the same UUID
// is decoded again.
void tst_ContentExtractEditor::envelopeCachedReusedAndRecomputed()
{
    const QByteArray steps = TExtractEditorFixture::fixture(QStringLiteral("steps.ogg"));
    QVERIFY(!steps.isEmpty());
    const QUuid uuid = mFixture.store(steps);
    const auto extract = mFixture.extractOf(cmtAudio, uuid, 4000, 1000, 3000);
    const QString cacheFile = QDir(mFixture.cachePath() + QStringLiteral("/DerivedDataCache"))
                                  .filePath(uuid.toString(QUuid::WithoutBraces) + QStringLiteral(".waveenv"));
    QVERIFY(!QFile::exists(cacheFile));

    {
        TContentExtractEditor editor;
        QVERIFY(editor.showExtract(extract->contentFile(), extract, true, false));
        QVERIFY(decodedFromSound(editor));
        QVERIFY(QFile::exists(cacheFile));
        const auto *chart = child<TChartSignal>(editor, "signalChart");
        QCOMPARE(editor.maxChartWidth(), 1000);
        QCOMPARE(chart->envelope().envelopeLength(), 1000);
        // Silence, the half-scale tone and silence again, where sox put them.
        QVERIFY(peakBetween(chart->envelope(), 100, 900) < 0.01f);
        const float tone = peakBetween(chart->envelope(), 1200, 2800);
        QVERIFY2(tone > 0.45f && tone < 0.56f, qPrintable(QString::number(tone)));
        QVERIFY(peakBetween(chart->envelope(), 3100, 3900) < 0.01f);
        const double difference = referenceDifference(chart->envelope());
        QVERIFY2(difference >= 0 && difference < 0.01, qPrintable(QString::number(difference)));
        QCOMPARE(chart->startPos(), chart->envelope().msecsToSample(1000));
        QCOMPARE(chart->endPos(), chart->envelope().msecsToSample(3000));
    }
    const QDateTime written = QFileInfo(cacheFile).lastModified();
    {
        TContentExtractEditor editor;
        QVERIFY(editor.showExtract(extract->contentFile(), extract, true, false));
        QVERIFY(!decodedFromSound(editor)); // from the cache
        const auto *chart = child<TChartSignal>(editor, "signalChart");
        const float tone = peakBetween(chart->envelope(), 1200, 2800);
        QVERIFY(tone > 0.45f && tone < 0.56f);
        const double difference = referenceDifference(chart->envelope());
        QVERIFY2(difference >= 0 && difference < 0.01, qPrintable(QString::number(difference)));
        QCOMPARE(QFileInfo(cacheFile).lastModified(), written);
    }

    // New bytes under the same UUID: the cached envelope no longer fits them.
    mFixture.store(TExtractEditorFixture::fixture(QStringLiteral("other.ogg")), uuid);
    TContentExtractEditor editor;
    QVERIFY(editor.showExtract(extract->contentFile(), extract, true, false));
    QVERIFY(decodedFromSound(editor));
    const auto *chart = child<TChartSignal>(editor, "signalChart");
    QCOMPARE(chart->envelope().originalSignalLength(), 3 * 44100);
    const float quieter = peakBetween(chart->envelope(), 100, 2900);
    QVERIFY2(quieter > 0.22f && quieter < 0.28f, qPrintable(QString::number(quieter)));
    TContentExtractEditor again;
    QVERIFY(again.showExtract(extract->contentFile(), extract, true, false));
    QVERIFY(!decodedFromSound(again));
    QCOMPARE(child<TChartSignal>(again, "signalChart")->envelope().originalSignalLength(), 3 * 44100);
}

// The chart width and slider unit follow the duration; typed starts and the close store
// positions in whole units of the slider.
void tst_ContentExtractEditor::timeRangeInSliderUnits_data()
{
    QTest::addColumn<int>("duration");
    QTest::addColumn<int>("startPos");
    QTest::addColumn<int>("endPos");
    QTest::addColumn<int>("chartWidth");
    QTest::addColumn<int>("unit");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("storedStart");
    QTest::addColumn<int>("storedEnd");
    QTest::addColumn<bool>("modified");

    QTest::newRow("ten minutes, typed start") << 600000 << 0 << 600000 << 32767 << 10 << "0:01.234" << 1230 << 600000 << true;
    QTest::newRow("ten minutes, end off the unit, no change") << 600000 << 5000 << 599995 << 32767 << 10 << QString() << 5000
                                                             << 599990 << true;
    QTest::newRow("two minutes, typed start") << 120000 << 0 << 120000 << 12000 << 1 << "0:01.234" << 1234 << 120000 << true;
    QTest::newRow("two minutes, no change") << 120000 << 1000 << 2000 << 12000 << 1 << QString() << 1000 << 2000 << false;
    QTest::newRow("five seconds, typed start") << 5000 << 0 << 5000 << 1000 << 1 << "0:04.999" << 4999 << 5000 << true;
    QTest::newRow("start typed at the end is refused") << 5000 << 0 << 5000 << 1000 << 1 << "0:05.000" << 0 << 5000 << false;
    QTest::newRow("start typed past the duration is refused") << 5000 << 0 << 5000 << 1000 << 1 << "0:05.001" << 0 << 5000
                                                              << false;
}

void tst_ContentExtractEditor::timeRangeInSliderUnits()
{
    QFETCH(int, duration);
    QFETCH(int, startPos);
    QFETCH(int, endPos);
    QFETCH(int, chartWidth);
    QFETCH(int, unit);
    QFETCH(QString, typed);
    QFETCH(int, storedStart);
    QFETCH(int, storedEnd);
    QFETCH(bool, modified);
    // A MIDI file: its range needs no data until it plays.
    const auto extract = mFixture.extractOf(cmtMidi, QUuid::createUuid(), duration, startPos, endPos);
    TContentExtractEditor editor;
    QVERIFY(editor.showExtract(extract->contentFile(), extract, true, false));
    editor.show();
    QCOMPARE(editor.maxChartWidth(), chartWidth);
    QCOMPARE(editor.sliderScale(), unit);
    QCOMPARE(child<QLineEdit>(editor, "totalTime")->text(), TExtractPositions::msecsText(duration));
    QCOMPARE(child<QLabel>(editor, "lblStartTimeLegend")->text(), QStringLiteral("mm:ss.sss"));
    QCOMPARE(child<QLineEdit>(editor, "startTime")->text(), TExtractPositions::msecsText(startPos));
    QVERIFY(!extract->modifiedFlag());
    if (!typed.isEmpty()) {
        QLineEdit *start = child<QLineEdit>(editor, "startTime");
        typeInto(start, typed);
        const bool refused = storedStart == startPos;
        QCOMPARE(start->property("error").toBool(), refused);
        if (!refused)
            QCOMPARE(start->text(), typed);
    }
    editor.close();
    QCOMPARE(editor.result(), int(QDialog::Accepted));
    QCOMPARE(extract->startPos, storedStart);
    QCOMPARE(extract->endPos, storedEnd);
    QCOMPARE(extract->modifiedFlag(), modified);
}

// Moving the slider's handles and typing times write the extract and the texts; a typed
// end before the start is marked and taken once the start moves before it.
void tst_ContentExtractEditor::sliderAndTypedTimesWriteRecord()
{
    const QUuid uuid = mFixture.store(TExtractEditorFixture::fixture(QStringLiteral("steps.ogg")));
    const auto extract = mFixture.extractOf(cmtAudio, uuid, 4000, 1000, 3000);
    TContentExtractEditor editor;
    QVERIFY(editor.showExtract(extract->contentFile(), extract, true, false));
    editor.show();
    auto *slider = child<QxtSpanSlider>(editor, "spanSlider");
    auto *chart = child<TChartSignal>(editor, "signalChart");
    QLineEdit *start = child<QLineEdit>(editor, "startTime");
    QLineEdit *end = child<QLineEdit>(editor, "endTime");
    QLineEdit *length = child<QLineEdit>(editor, "rangeDuration");
    QCOMPARE(child<QGroupBox>(editor, "groupRange")->title(), QStringLiteral("Audio"));
    QCOMPARE(child<QLabel>(editor, "windowCaption")->text(), QStringLiteral("Audio Extract"));
    QCOMPARE(length->text(), QStringLiteral("0:02.000"));
    QCOMPARE(slider->handleMovementMode(), QxtSpanSlider::NoOverlapping);

    slider->setLowerValue(1500);
    QCOMPARE(extract->startPos, 1500);
    QVERIFY(extract->modifiedFlag());
    QCOMPARE(start->text(), QStringLiteral("0:01.500"));
    QCOMPARE(chart->startPos(), chart->envelope().msecsToSample(1500));
    QCOMPARE(length->text(), QStringLiteral("0:01.500"));

    typeInto(end, QStringLiteral("0:03.250"));
    QCOMPARE(extract->endPos, 3250);
    QCOMPARE(slider->upperValue(), 3250);
    QCOMPARE(chart->endPos(), chart->envelope().msecsToSample(3250));
    QCOMPARE(length->text(), QStringLiteral("0:01.750"));

    // An end before the start: marked, nothing written.
    typeInto(end, QStringLiteral("0:01.000"));
    QVERIFY(end->property("error").toBool());
    QCOMPARE(extract->endPos, 3250);
    QCOMPARE(slider->upperValue(), 3250);
    // A start before it makes that end valid.
    typeInto(start, QStringLiteral("0:00.500"));
    QVERIFY(!start->property("error").toBool());
    QVERIFY(!end->property("error").toBool());
    QCOMPARE(extract->startPos, 500);
    QCOMPARE(extract->endPos, 1000);
    QCOMPARE(end->text(), QStringLiteral("0:01.000"));
    QCOMPARE(length->text(), QStringLiteral("0:00.500"));

    // A start equal to the end is refused for times.
    typeInto(start, QStringLiteral("0:01.000"));
    QVERIFY(start->property("error").toBool());
    QCOMPARE(extract->startPos, 500);

    child<QLineEdit>(editor, "extractName")->setText(QStringLiteral("Middle"));
    editor.close();
    QCOMPARE(extract->name.text(), QStringLiteral("Middle"));
    QCOMPARE(extract->startPos, 500);
    QCOMPARE(extract->endPos, 1000);
}

// Notation ranges are beats of the score: a beat the bar lacks moves to the next bar, and
// the columns take bars and beats.
void tst_ContentExtractEditor::notationPositionsByBarAndBeat()
{
    const QUuid uuid = mFixture.store(extractScoreXml(4, 4, 0, 6));
    const auto extract = mFixture.extractOf(cmtNotation, uuid, 6, 1, 4, 0, 0);
    TContentExtractEditor editor;
    QVERIFY(editor.showExtract(extract->contentFile(), extract, true, false));
    editor.show();
    QLineEdit *start = child<QLineEdit>(editor, "startTime");
    QLineEdit *end = child<QLineEdit>(editor, "endTime");
    auto *slider = child<QxtSpanSlider>(editor, "spanSlider");
    QCOMPARE(child<QLabel>(editor, "lblEndTimeLegend")->text(), QStringLiteral("bar:beat"));
    QCOMPARE(child<QLineEdit>(editor, "totalTime")->text(), QStringLiteral("6:4"));
    QCOMPARE(start->text(), QStringLiteral("1:1"));
    QCOMPARE(end->text(), QStringLiteral("4:4"));
    QCOMPARE(child<QLineEdit>(editor, "rangeDuration")->text(), QStringLiteral("4:0"));
    QCOMPARE(slider->handleMovementMode(), QxtSpanSlider::NoCrossing);
    QCOMPARE(slider->maximum(), 23);

    typeInto(start, QStringLiteral("2:7"));
    QCOMPARE(start->text(), QStringLiteral("3:1"));
    QCOMPARE(extract->startPos, 3);
    QCOMPARE(extract->startBeat, 1);
    QCOMPARE(child<QLineEdit>(editor, "rangeDuration")->text(), QStringLiteral("2:0"));

    // The end on the start's beat is valid for notation; before it is not.
    typeInto(end, QStringLiteral("2:4"));
    QVERIFY(end->property("error").toBool());
    QCOMPARE(extract->endPos, 4);
    typeInto(end, QStringLiteral("3:1"));
    QVERIFY(!end->property("error").toBool());
    QCOMPARE(extract->endPos, 3);
    QCOMPARE(extract->endAfterBeat, 1);

    // The last beat of the last bar keeps its number.
    slider->setUpperValue(23);
    QCOMPARE(end->text(), QStringLiteral("6:4"));
    QCOMPARE(extract->endPos, 6);
    QCOMPARE(extract->endAfterBeat, 4);
}

// Closing writes the texts of an editable extract and the range only when the range may
// be edited; a read-only extract stays as it was, even where the editor would round.
void tst_ContentExtractEditor::lockedExtractKeptOnClose_data()
{
    QTest::addColumn<bool>("extractEditable");
    QTest::addColumn<bool>("inUse");
    QTest::addColumn<bool>("editable");
    QTest::addColumn<QString>("notice");
    QTest::addColumn<QString>("storedName");
    QTest::addColumn<int>("storedStartBeat");
    QTest::addColumn<int>("storedTempo");
    QTest::addColumn<bool>("modified");

    QTest::newRow("read-only extract") << false << false << false << "You cannot edit this read-only extract."
                                       << "Opening" << 0 << 132 << false;
    QTest::newRow("in use") << true << true << false
                            << "You cannot edit all fields because this extract is used by one or more questions."
                            << "Renamed" << 0 << 132 << true;
    QTest::newRow("locked for another reason") << true << false << false << "This extract is locked for an unknown reason."
                                               << "Renamed" << 0 << 132 << true;
    QTest::newRow("editable") << true << false << true << QString() << "Renamed" << 1 << 100 << true;
}

void tst_ContentExtractEditor::lockedExtractKeptOnClose()
{
    QFETCH(bool, extractEditable);
    QFETCH(bool, inUse);
    QFETCH(bool, editable);
    QFETCH(QString, notice);
    QFETCH(QString, storedName);
    QFETCH(int, storedStartBeat);
    QFETCH(int, storedTempo);
    QFETCH(bool, modified);
    const QUuid uuid = mFixture.store(extractScoreXml(3, 4, 1, 3));
    const auto extract = mFixture.extractOf(cmtNotation, uuid, 3, 1, 2, 0, 0);
    extract->editable = extractEditable;
    TContentExtractEditor editor;
    QVERIFY(editor.showExtract(extract->contentFile(), extract, editable, inUse));
    editor.show();
    auto *locked = child<QLabel>(editor, "labelLocked");
    QCOMPARE(locked->isVisible(), !editable);
    if (!editable)
        QCOMPARE(locked->text(), notice);
    QCOMPARE(child<QLineEdit>(editor, "extractName")->isEnabled(), extractEditable);
    QCOMPARE(child<QLineEdit>(editor, "startTime")->isEnabled(), editable);
    QCOMPARE(child<QxtSpanSlider>(editor, "spanSlider")->isEnabled(), editable);
    child<QLineEdit>(editor, "extractName")->setText(QStringLiteral("Renamed"));
    auto *bpm = child<QWidget>(editor, "musicalContent")->findChild<QSpinBox *>();
    QVERIFY(bpm);
    QCOMPARE(bpm->value(), 132);
    bpm->setValue(100);
    editor.close();
    QCOMPARE(extract->name.text(), storedName);
    QCOMPARE(extract->startTempo, storedTempo);
    QCOMPARE(extract->startPos, 1);
    QCOMPARE(extract->startBeat, storedStartBeat);
    QCOMPARE(extract->endPos, 2);
    QCOMPARE(extract->endAfterBeat, 0);
    QCOMPARE(extract->modifiedFlag(), modified);
}

void tst_ContentExtractEditor::zoomStopsAtTheWidestChart()
{
    const QUuid uuid = mFixture.store(TExtractEditorFixture::fixture(QStringLiteral("long.ogg")));
    const auto extract = mFixture.extractOf(cmtAudio, uuid, 30000, 0, 30000);
    TContentExtractEditor editor;
    QVERIFY(editor.showExtract(extract->contentFile(), extract, true, false));
    editor.show();
    editor.resize(900, 600);
    QCoreApplication::processEvents();
    auto *zoomIn = child<QPushButton>(editor, "btnZoomIn");
    auto *zoomOut = child<QPushButton>(editor, "btnZoomOut");
    auto *chart = child<TChartSignal>(editor, "signalChart");
    QCOMPARE(editor.zoom(), 1.0f);
    QVERIFY(!zoomOut->isEnabled());
    QVERIFY(zoomIn->isEnabled());
    QCOMPARE(editor.maxChartWidth(), 3000);
    QVERIFY(chart->width() < 1500);
    for (int i = 0; i < 10 && zoomIn->isEnabled(); ++i)
        zoomIn->click();
    QVERIFY(!zoomIn->isEnabled());
    QCOMPARE(chart->width(), 3000);
    QVERIFY(editor.zoom() >= 2.0f);
    QVERIFY(zoomOut->isEnabled());
    for (int i = 0; i < 10 && zoomOut->isEnabled(); ++i)
        zoomOut->click();
    QCOMPARE(editor.zoom(), 1.0f);
    QVERIFY(zoomIn->isEnabled());
}

// Data the editor cannot read: showExtract answers false, the range is disabled and empty,
// and a recording that does not load is told in an error box.
void tst_ContentExtractEditor::mediaThatDoesNotLoadIsRefused_data()
{
    QTest::addColumn<int>("mediaType");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("message");

    QTest::newRow("recording that is no sound") << int(cmtAudio) << QByteArray("plain text, no sound at all")
                                                << "Could not load audio";
    QTest::newRow("recording without data") << int(cmtAudio) << QByteArray() << "Could not load audio";
    QTest::newRow("score that does not load") << int(cmtNotation) << QByteArray("<?xml version=\"1.0\"?><notation>")
                                              << QString();
    QTest::newRow("score without bars") << int(cmtNotation)
                                        << QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<score-partwise "
                                                      "version=\"3.1\"><part-list><score-part id=\"P1\"><part-name>P"
                                                      "</part-name></score-part></part-list><part id=\"P1\"></part>"
                                                      "</score-partwise>\n")
                                        << QString();
}

void tst_ContentExtractEditor::mediaThatDoesNotLoadIsRefused()
{
    QFETCH(int, mediaType);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, message);
    const QUuid uuid = bytes.isEmpty() ? QUuid::createUuid() : mFixture.store(bytes);
    const auto extract = mFixture.extractOf(mediaType, uuid, 4000, 1000, 3000);
    TContentExtractEditor editor;
    TMessageBoxCatcher boxes;
    QVERIFY(!editor.showExtract(extract->contentFile(), extract, true, false));
    QCOMPARE(boxes.texts, message.isEmpty() ? QStringList() : QStringList{message});
    QVERIFY(!child<QGroupBox>(editor, "groupRange")->isEnabled());
    auto *slider = child<QxtSpanSlider>(editor, "spanSlider");
    QCOMPARE(slider->maximum(), 0);
    QCOMPARE(slider->upperValue(), 0);
    QCOMPARE(child<QLineEdit>(editor, "totalTime")->text(), QString());
    QVERIFY(!extract->modifiedFlag());
}

// Escape does not close the dialog; its close button closes it and keeps the edits.
void tst_ContentExtractEditor::escapeLeavesTheEditorOpen()
{
    const auto extract = mFixture.extractOf(cmtMidi, QUuid::createUuid(), 120000, 0, 60000);
    TContentExtractEditor editor;
    QVERIFY(editor.showExtract(extract->contentFile(), extract, true, false));
    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    typeInto(child<QLineEdit>(editor, "endTime"), QStringLiteral("0:30.000"));
    QTest::keyClick(&editor, Qt::Key_Escape);
    QVERIFY(editor.isVisible());
    QCOMPARE(editor.result(), 0);
    editor.close();
    QVERIFY(!editor.isVisible());
    QCOMPARE(editor.result(), int(QDialog::Accepted));
    QCOMPARE(extract->endPos, 30000);
}

QTEST_MAIN(tst_ContentExtractEditor)
#include "tst_content_extract_editor.moc"
