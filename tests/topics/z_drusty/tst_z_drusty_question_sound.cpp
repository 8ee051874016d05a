/*
 * Loads time signatures and drum styles from a packaged database once, then for each data row cuts
 * one style down to a single file and enables only that style, so the generated question has to
 * use it. The question's event list is checked first, by tick, channel and note number. The same
 * events then go to an offline synthesizer, and the loudness of each bar is measured. Both halves
 * take bar length, tempo and time signature from the drill, so event ticks and rendered
 * milliseconds line up.
 */
#include "topics/z_drusty/z_drusty_drill.h"

#include "content/music/time_sig_data.h"
#include "core/task_result.h"
#include "packaged_test_database.h"
#include "sound/midi/player/midi_play.h"
#include "topics/z_drusty/z_drusty_level.h"

#include "offline_mono_render.h"

#include <QtCore/QLoggingCategory>
#include <QtTest/QTest>

#include <array>
#include <cmath>
#include <memory>

// What a drum style question plays, on the packaged drum-style files: a count-in bar of
// clicks, then the groove one bar later on the percussion channel without the tapped part,
// and rendered offline through the built-in synthesizer it sounds from the count-in to the
// groove's last bar.

namespace {

// Rendered time before tick 0. Every event is shifted by it, which leaves a stretch where the
// recording must be silent.
constexpr int LeadInMsecs = 200;

double rms(const QList<float> &samples, qsizetype from, qsizetype to)
{
    // Both ends are clamped to the list, so a window past the recording shrinks or becomes empty
    // and gives 0. With 1000 samples, 900 to 1200 is measured as 900 to 1000 and averaged over 100
    // samples.
    from = qBound(qsizetype(0), from, samples.size());
    to = qBound(from, to, samples.size());
    if (to == from)
        return 0;
    double sum = 0;
    for (qsizetype i = from; i < to; ++i)
        sum += double(samples.at(i)) * samples.at(i);
    return std::sqrt(sum / double(to - from));
}

int noteOf(const TSMF::Event &event)
{
    // The status byte is lowest and the note number follows it: 0x642499 gives 0x24, which is 36.
    return int((event.message >> 8) & 0x7F);
}

} // namespace

class TstZDruStyQuestionSound : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void questionPlaysTheGrooveWithoutThePart_data();
    void questionPlaysTheGrooveWithoutThePart();

private:
    TPackagedTestDatabase mDatabases{QStringLiteral("dev-drusty-sound")};
    // The style lists as read from the database, kept because the test overwrites the ones in the
    // singleton. The copy shares the file objects and owns only the lists.
    std::array<QList<QSharedPointer<TDrumFile>>, TDrumFile::styleCount> mSuppliedFiles;
};

void TstZDruStyQuestionSound::initTestCase()
{
    QLoggingCategory::setFilterRules(QStringLiteral("kd.*.debug=false"));
    // A failed check here returns from initTestCase, and Qt Test then runs none of the test
    // functions.
    QVERIFY(mDatabases.isValid());
    const QSqlDatabase database = mDatabases.open();
    QVERIFY(database.isOpen());
    TTaskResult result;
    QVERIFY2(TTimeSigData::readDB(result, database), qPrintable(result.fullMessage()));
    QVERIFY2(TDrumStyleData::instance().readDB(result, database), qPrintable(result.fullMessage()));
    mSuppliedFiles = TDrumStyleData::instance().styles;
}

void TstZDruStyQuestionSound::questionPlaysTheGrooveWithoutThePart_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<int>("bars");

    QTest::newRow("rock, kick") << "rock_kick.mid" << 2;
    QTest::newRow("waltz, snare") << "waltz_snare.mid" << 2;
}

void TstZDruStyQuestionSound::questionPlaysTheGrooveWithoutThePart()
{
    QFETCH(QString, fileName);
    QFETCH(int, bars);

    QSharedPointer<TDrumFile> file;
    for (const auto &style : std::as_const(mSuppliedFiles)) {
        for (const auto &candidate : style) {
            if (candidate->MIDIFILE == fileName)
                file = candidate;
        }
    }
    // Stays null when the packaged data has no file of that name, and must be caught before the
    // dereferences below.
    QVERIFY(file);
    // Undoes the narrowing left by the previous row before this row narrows its own style.
    TDrumStyleData::instance().styles = mSuppliedFiles;
    TDrumStyleData::instance().styles[file->STYLE] = {file};
    TZDruStyLevel level;
    level.styles[file->STYLE] = true;
    TZDruStyDrill drill(nullptr, nullptr);
    drill.setSingleLevel(&level, {});
    QCOMPARE(drill.generateQuestion(), QString());
    const TSMF &smf = drill.questionSMF;
    const int barTicks = drill.tapping->options.ticksPerBar;
    const int drum = TDrumStyleData::partDrumNote(*file);

    // The clicks fill the count-in bar; the groove, every note of it on the percussion
    // channel and none of the tapped drum, comes one bar later and lasts its bars.
    int clicks = 0;
    int grooveNotes = 0;
    for (const TSMF::Event &event : smf.events()) {
        if (event.type != TSMF::NoteOn)
            continue;
        if (event.track == TSMF::CountInTrack) {
            QVERIFY(event.tick < barTicks);
            ++clicks;
            continue;
        }
        // The low four bits of the status are the zero-based channel, so 9 is MIDI channel 10, the
        // percussion channel of General MIDI.
        QCOMPARE(int(event.message & 0x0F), 9);
        QVERIFY(noteOf(event) != drum);
        QVERIFY(event.tick >= barTicks);
        // With 2 bars the groove may start notes from 1 up to, but not including, 3 bar lengths.
        QVERIFY(event.tick < barTicks * (1 + bars));
        ++grooveNotes;
    }
    QVERIFY(clicks > 0);
    QVERIFY(grooveNotes > 0);
    QCOMPARE(smf.lastEventTick(), barTicks * (1 + bars));

    TOfflineMonoRender render;
    const QString opened = render.open();
    if (!opened.isEmpty()) {
        // Without a synthesizer the sound half is skipped on a developer's machine but fails where
        // the CI variable is set, so it can't go unnoticed there.
        if (qEnvironmentVariableIsSet("CI"))
            QFAIL(qPrintable(opened));
        QSKIP(qPrintable(opened));
    }
    const auto msecsAt = [&](int tick) {
        return LeadInMsecs + TMidiPlay::ticksToMsecsAt(tick, drill.tempo, drill.timeSig);
    };
    for (const TSMF::Event &event : smf.events()) {
        if (event.type == TSMF::NoteOn || event.type == TSMF::NoteOff || event.type == TSMF::ProgramChange) {
            // Audio is rendered up to the event's time before the message is sent, so the message
            // takes effect at its own tick and not earlier.
            render.renderUntil(msecsAt(event.tick));
            render.synth.sendShortMessage(event.message);
        }
    }
    // One more second lets the last notes ring out and makes the recording cover the whole last
    // bar.
    render.renderUntil(msecsAt(smf.lastEventTick()) + 1000);
    const auto frame = [&](double msecs) { return qsizetype(msecs * render.rate / 1000); };
    QVERIFY(rms(render.mono, 0, frame(LeadInMsecs)) < 1e-4);
    // Sound in the count-in bar and in each bar of the groove.
    for (int bar = 0; bar <= bars; ++bar) {
        const double level = rms(render.mono, frame(msecsAt(bar * barTicks)), frame(msecsAt((bar + 1) * barTicks)));
        QVERIFY2(level > 0.005, qPrintable(QStringLiteral("bar %1: %2").arg(bar).arg(level)));
    }
}

QTEST_MAIN(TstZDruStyQuestionSound)
#include "tst_z_drusty_question_sound.moc"
