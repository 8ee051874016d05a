// The instrument recording panel of lesson pages offscreen, on the null wave device: the
// instruments listed from its numbers (else every one with recordings), sorted, the first
// selected with its picture or "No image available", the numbers read back, and a click on
// the picture playing one of the instrument's recordings, drawn anew each time.

#include "topics/z_insrec/z_insrec_info_widget.h"

#include "core/random/random.h"
#include "sound/audio/audio_system.h"
#include "sound/wave/wave_output_null.h"
#include "sound/wave/wave_system_null.h"
#include "widget/controls/label_widget.h"
#include "widget/value/list_widget.h"

#include "packaged_test_database.h"
#include "test_paths.h"
#include "z_insrec_fixture.h"

#include <QtTest/QSignalSpy>
#include <QtCore/QDir>
#include <QtTest/QTest>

#include <memory>

class TstZInsRecInfoWidget : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void instrumentsListed_data();
    void instrumentsListed();
    void clickPlaysARecording();
    void noRecordingsPlaysNothing();

private:
    static QStringList listed(const TZInsRecInfoWidget &widget)
    {
        QStringList names;
        for (int row = 0; row < widget.instrumentList()->count(); ++row)
            names.append(widget.instrumentList()->item(row)->text());
        return names;
    }

    TPackagedTestDatabase mDatabases{QStringLiteral("insrec-info")};
    std::unique_ptr<TWaveSystemNull> mWave;
};

void TstZInsRecInfoWidget::initTestCase()
{
    QVERIFY(mDatabases.isValid());
    TTaskResult result;
    QVERIFY2(TInstrumentData::instance().readDB(result, mDatabases.open()), qPrintable(result.fullMessage()));
    mWave = std::make_unique<TWaveSystemNull>(QStringList(), QStringList{QStringLiteral("Speakers")});
    TAudioSystem::instance()->setWaveSystem(mWave.get());
    // After the audio system set the program's own search paths.
    QDir::setSearchPaths(QStringLiteral("instruments"), {kdTestPath(KD_INSTRUMENTS_PACK_DIR)});
}

void TstZInsRecInfoWidget::instrumentsListed_data()
{
    QTest::addColumn<QString>("numbers");
    QTest::addColumn<QString>("names"); // empty: every instrument with recordings
    QTest::addColumn<QString>("readBack");

    QTest::newRow("none given") << "" << "" << "";
    QTest::newRow("repeats kept, others dropped") << "3,,x,999,3" << "Cello,Cello" << "3,3";
    QTest::newRow("sorted by name") << "9,4,1" << "Flute,Trombone,Violin" << "9,4,1";
    QTest::newRow("one without recordings") << "13,4" << "Flute,Voice" << "13,4";
}

void TstZInsRecInfoWidget::instrumentsListed()
{
    QFETCH(QString, numbers);
    QFETCH(QString, names);
    QFETCH(QString, readBack);
    TZInsRecInfoWidget widget;
    widget.setInsNumbers(numbers);
    QCOMPARE(widget.insNumbers(), readBack);
    QStringList expected;
    if (names.isEmpty()) {
        TInstrumentList withSounds;
        TInstrumentData::instance().instruments.withSounds(withSounds);
        expected = namesText(withSounds.sorted()).split(u',');
    } else {
        expected = names.split(u',');
    }
    QCOMPARE(listed(widget), expected);
    QCOMPARE(widget.instrumentList()->currentRow(), 0);
    // No pictures are supplied.
    QCOMPARE(widget.image()->text(), QStringLiteral("No image available"));
}

// Each click plays a recording of the selected instrument on the wave output, drawn anew:
// over a few clicks both of the cello's recordings come up.
void TstZInsRecInfoWidget::clickPlaysARecording()
{
    TZInsRecInfoWidget widget;
    widget.setInsNumbers(QStringLiteral("4,3"));
    widget.instrumentList()->selectRow(0);
    QCOMPARE(widget.instrumentList()->currentValue(), 3);
    widget.show();
    QVERIFY(QTest::qWaitForWindowExposed(&widget));
    const auto cello = TInstrumentData::instance().instruments.findByNum(3);
    QList<QByteArray> recordings(2);
    QVERIFY(cello->soundData(1, recordings[0]) && cello->soundData(2, recordings[1]));
    auto *output = static_cast<TWaveOutputNull *>(mWave->outputs().at(0));
    QSignalSpy stopped(TAudioSystem::instance(), &TAudioSystem::wavePlayStopped);
    QSet<int> played;
    TRandom::seed(8);
    for (int click = 0; click < 8; ++click) {
        stopped.clear();
        output->clearPlayed();
        QTest::mouseClick(widget.image(), Qt::LeftButton);
        QVERIFY(stopped.count() > 0 || stopped.wait(10000));
        QVERIFY(output->playedBytes().size() > 0);
        const int index = int(recordings.indexOf(widget.lastSound()));
        QVERIFY(index >= 0);
        played.insert(index);
    }
    QCOMPARE(played.size(), 2);
}

void TstZInsRecInfoWidget::noRecordingsPlaysNothing()
{
    TZInsRecInfoWidget widget;
    widget.setInsNumbers(QStringLiteral("13"));
    TAudioSystem::instance()->stopAll();
    auto *output = static_cast<TWaveOutputNull *>(mWave->outputs().at(0));
    output->clearPlayed();
    widget.on_btnPlay_clicked();
    QVERIFY(!TAudioSystem::instance()->isWavePlaying());
    QVERIFY(widget.lastSound().isEmpty());
    QCOMPARE(output->playedBytes().size(), 0);
}

QTEST_MAIN(TstZInsRecInfoWidget)
#include "tst_z_insrec_info_widget.moc"
