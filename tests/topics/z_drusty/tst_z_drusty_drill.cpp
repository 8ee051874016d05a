#include "topics/z_drusty/z_drusty_drill.h"

#include "content/music/time_sig_data.h"
#include "core/task_result.h"
#include "packaged_test_database.h"
#include "topics/z_drusty/z_drusty_level.h"

#include <QtCore/QHash>
#include <QtTest/QTest>

#include <array>
#include <cmath>
#include <memory>

class TstZDruStyDrill : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void noStyleWithFiles();
    void suppliedFileGivesAQuestion_data();
    void suppliedFileGivesAQuestion();

private:
    std::array<QList<QSharedPointer<TDrumFile>>, TDrumFile::styleCount> mSuppliedFiles;
    TPackagedTestDatabase mDatabases{QStringLiteral("dev-drusty-drill")};
    TZDruStyLevel mLevel;
    std::unique_ptr<TZDruStyDrill> mDrill;
};

void TstZDruStyDrill::initTestCase()
{
    QVERIFY(mDatabases.isValid());
    const QSqlDatabase database = mDatabases.open();
    QVERIFY(database.isOpen());
    TTaskResult result;
    QVERIFY2(TTimeSigData::readDB(result, database), qPrintable(result.fullMessage()));
    QVERIFY2(TDrumStyleData::instance().readDB(result, database), qPrintable(result.fullMessage()));
    mSuppliedFiles = TDrumStyleData::instance().styles;
    QVERIFY(TDrumStyleData::instance().totalFileCount() > 0);
}

void TstZDruStyDrill::init()
{
    TDrumStyleData::instance().styles = mSuppliedFiles;
    mLevel.styles.fill(false);
    mLevel.accuracy = 2;
    mDrill = std::make_unique<TZDruStyDrill>(nullptr, nullptr);
    mDrill->setSingleLevel(&mLevel, {});
}

// A level without a style to ask fails generation with its own text.
void TstZDruStyDrill::noStyleWithFiles()
{
    QCOMPARE(mDrill->generateQuestion(),
             QStringLiteral("TZDruStyDrill.generateQuestion: No drumming styles with files to choose from."));
    QCOMPARE(mDrill->drillInfo(), QString());
}

void TstZDruStyDrill::suppliedFileGivesAQuestion_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("metre");

    // Each style's metre: the waltz in three, the samba and the merengue in two, the 12/8
    // groove in its own.
    const QHash<int, QString> metres{{4, QStringLiteral("3/4")}, {8, QStringLiteral("2/4")},
                                     {11, QStringLiteral("12/8")}, {13, QStringLiteral("2/4")}};
    for (int style = 0; style < TDrumFile::styleCount; ++style) {
        for (qsizetype index = 0; index < mSuppliedFiles[style].size(); ++index) {
            const TDrumFile &file = *mSuppliedFiles[style].at(index);
            QTest::addRow("%s %s", qPrintable(file.styleName()), qPrintable(file.partName()))
                << style << int(index) << metres.value(style, QStringLiteral("4/4"));
        }
    }
}

// Every supplied file, asked alone: the part's track holds only the part's drum, the shown
// part is that track's rhythm (note for note, at the expected taps), the expected taps are
// the track's onsets, and the question plays the rest of the groove without the part.
void TstZDruStyDrill::suppliedFileGivesAQuestion()
{
    QFETCH(int, style);
    QFETCH(int, index);
    QFETCH(QString, metre);

    const QSharedPointer<TDrumFile> file = mSuppliedFiles[style].at(index);
    TDrumStyleData::instance().styles[style] = {file};
    mLevel.styles[style] = true;
    QCOMPARE(mDrill->generateQuestion(), QString());
    QCOMPARE(mDrill->file, file);
    QCOMPARE(TTimeSigData::timeSigName(mDrill->timeSig), metre);
    const int part = file->PART;
    const int drum = TDrumStyleData::partDrumNote(*file);

    TSMF stored;
    QCOMPARE(stored.loadFromBlob(file->MIDIFILE_BLOB, -1), QString());
    int partHits = 0;
    for (const TSMF::Event &event : stored.events()) {
        if (event.type != TSMF::NoteOn)
            continue;
        const int note = int((event.message >> 8) & 0x7F);
        QCOMPARE(note == drum, event.track == part);
        partHits += event.track == part ? 1 : 0;
    }
    QVERIFY(partHits > 0);

    const QList<int> onsets = stored.noteOnTicks(part);
    QCOMPARE(mDrill->tapping->expectedTaps.size(), onsets.size());
    for (qsizetype i = 0; i < onsets.size(); ++i) {
        QCOMPARE(mDrill->tapping->expectedTaps.at(i).time, onsets.at(i));
        QCOMPARE(mDrill->tapping->expectedTaps.at(i).key, Tapping::tkLeft);
    }
    QCOMPARE(mDrill->tapping->options.drumNumberLeft, drum);

    // The grooves are shorter than the four bars shown, so every onset is drawn where it
    // sounds, and the shown bars add up to whole bars.
    QList<double> shown;
    double position = 0;
    for (const TMidiPlayNote &note : std::as_const(mDrill->partNotes)) {
        if (note.isNote()) {
            QCOMPARE(note.noteNum, 60);
            shown.append(position);
        }
        position += note.exactTicks();
    }
    QCOMPARE(shown.size(), onsets.size());
    for (qsizetype i = 0; i < onsets.size(); ++i)
        QVERIFY2(qAbs(shown.at(i) - onsets.at(i)) < 2, qPrintable(QStringLiteral("onset %1 shown at %2").arg(onsets.at(i)).arg(shown.at(i))));
    const int barTicks = mDrill->tapping->options.ticksPerBar;
    QVERIFY(barTicks > 0);
    QVERIFY2(qAbs(position - barTicks * std::round(position / barTicks)) < 2, qPrintable(QString::number(position)));

    int sounding = 0;
    for (const TSMF::Event &event : mDrill->questionSMF.events()) {
        QVERIFY(event.track != part);
        sounding += event.type == TSMF::NoteOn && event.track != TSMF::CountInTrack ? 1 : 0;
    }
    QVERIFY(sounding > 0);
}

QTEST_MAIN(TstZDruStyDrill)
#include "tst_z_drusty_drill.moc"
