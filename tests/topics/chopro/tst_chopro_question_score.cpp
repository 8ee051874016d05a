#include "content/harmony/har_data.h"
#include "content/music/time_sig_data.h"
#include "content/music/tonality_data.h"
#include "core/random/random.h"
#include "core/task_result.h"
#include "notation/model/notation_enums.h"
#include "notation/bar/notation_bar.h"
#include "notation/measure/notation_measure.h"
#include "notation/model/notation_score.h"
#include "notation/part/notation_part.h"
#include "notation/symbols/notation_division.h"
#include "notation/symbols/notation_event.h"
#include "notation/symbols/notation_note.h"
#include "notation/system/notation_system.h"
#include "notation/voice/notation_voice.h"
#include "notation/palette/note_palette_flags.h"
#include "notation/symbols/notation_prompt.h"
#include "packaged_test_database.h"
#include "topics/chopro/chopro_drill.h"
#include "topics/chopro/chopro_level.h"

#include <QtCore/QLoggingCategory>
#include <QtTest/QTest>

#include <memory>

namespace {

// Rows from the bass up as letters: E enter, S show, H hide.
void setRows(TChoProLevel &level, const QString &rows)
{
    for (int row = 0; row < TChoProLevel::RowCount; ++row) {
        const QChar c = rows.at(row);
        level.voiceOptions[size_t(row)] = {c == u'E', c == u'S', c == u'H'};
    }
}

// The measure margins, bottom and top. The system margins are left out: layout raises them
// to make room for the bar-widget rows, to at least 10.
QList<int> margins(const TNotationScore &score)
{
    return {score.measureMarginBottom, score.measureMarginTop};
}

// The entry prompt as "active, voice slot, stems, note value", or "off".
QString promptText(const TNotationScore &score)
{
    const TNotationPrompt &prompt = *score.prompt;
    if (!prompt.active)
        return QStringLiteral("off");
    const QString stems = prompt.stemDirection == TNotationStemDirectionNS::StemUp     ? QStringLiteral("up")
                          : prompt.stemDirection == TNotationStemDirectionNS::StemDown ? QStringLiteral("down")
                                                                                        : QStringLiteral("free");
    return QStringLiteral("slot %1, stems %2, value %3").arg(prompt.voiceIndex + 1).arg(stems).arg(prompt.duration);
}

} // namespace

// The student's score of a chord progression question: the note palette it offers, where the
// entry prompt starts, the mouse mode, and the spacing of scores with nothing to enter.
class TstChoProQuestionScore : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void entrySettings_data();
    void entrySettings();
    void spacing_data();
    void spacing();
    void reusedScoreStartsFromDefaults();
    void entryClick_data();
    void entryClick();

private:
    TPackagedTestDatabase mDatabases{QStringLiteral("chopro-question-score")};
    TChoProLevel mLevel;
    std::unique_ptr<TChoProDrill> mDrill;
};

void TstChoProQuestionScore::initTestCase()
{
    QLoggingCategory::setFilterRules(QStringLiteral("kd.*.debug=false"));
    QVERIFY(mDatabases.isValid());
    const QSqlDatabase database = mDatabases.open();
    TTaskResult result;
    QVERIFY2(TTonalityData::instance().readDB(result, database), qPrintable(result.fullMessage()));
    QVERIFY2(TTimeSigData::readDB(result, database), qPrintable(result.fullMessage()));
    QStringList errors;
    THarData::instance().loadHarmonyData(database, errors);
    QVERIFY2(errors.isEmpty(), qPrintable(errors.join(u'\n')));
}

void TstChoProQuestionScore::cleanupTestCase()
{
    THarData::instance().clear();
}

// A 4-bar progression of the primary triads in C major.
void TstChoProQuestionScore::init()
{
    mLevel.topicNum = TChoProLevel::BasicTopic;
    mLevel.initDefaults();
    mLevel.displayFirstChord = false;
    mLevel.displayFirstNote = false;
    mLevel.harmony.clearTonalities();
    TLevelHarmonyTonality *major = mLevel.harmony.tonality(1);
    major->chords = {1, 10, 13};
    major->vocabGroups = {10001};
    major->finalCadences = {1, 3};
    mDrill = std::make_unique<TChoProDrill>(nullptr, nullptr);
    mDrill->setSingleLevel(&mLevel, {});
    TRandom::seed(11);
}

void TstChoProQuestionScore::entrySettings_data()
{
    QTest::addColumn<QString>("rows");
    QTest::addColumn<QString>("palette");
    QTest::addColumn<QString>("prompt");
    QTest::addColumn<int>("mouseMode");

    const QString accidentals = QStringLiteral("natural,sharp,flat,double-sharp,double-flat");
    QTest::newRow("chord symbols only: no palette, no prompt")
        << "SSSSE" << QString() << "off" << int(TNotationMouseModeNS::Nothing);
    QTest::newRow("soprano: the upper slot") << "HHHEH" << accidentals + ",voice-1" << "slot 1, stems up, value 4"
                                             << int(TNotationMouseModeNS::EditingNotes);
    QTest::newRow("alto alone: the lower slot") << "HHEHH" << accidentals + ",voice-2" << "slot 2, stems down, value 4"
                                                << int(TNotationMouseModeNS::EditingNotes);
    QTest::newRow("bass under a shown tenor: the lower slot")
        << "ESHSE" << accidentals + ",voice-2" << "slot 2, stems down, value 4"
        << int(TNotationMouseModeNS::EditingNotes);
    QTest::newRow("alto and bass: both in the lower slots")
        << "EHEHH" << accidentals + ",voice-2" << "slot 2, stems down, value 4"
        << int(TNotationMouseModeNS::EditingNotes);
    QTest::newRow("tenor and bass: both slots, the upper first")
        << "EEHHH" << accidentals + ",voice-1,voice-2" << "slot 1, stems up, value 4"
        << int(TNotationMouseModeNS::EditingNotes);
}

// With voices to enter the palette holds the five accidentals and the buttons of the entered
// voices' slots, and the prompt waits with a quarter note in the slot the palette offers
// alone, else in the upper slot; without voices there is neither palette nor prompt.
void TstChoProQuestionScore::entrySettings()
{
    QFETCH(QString, rows);
    QFETCH(QString, palette);
    QFETCH(QString, prompt);
    QFETCH(int, mouseMode);
    setRows(mLevel, rows);
    QCOMPARE(mDrill->generateQuestion(), QString());

    TNotationScore question;
    TNotationScore expected;
    mDrill->buildNotations(question, expected);
    TNotePaletteFlags wanted;
    wanted.fromText(palette);
    QCOMPARE(question.libraryPalette.toText(), wanted.toText());
    QCOMPARE(promptText(question), prompt);
    QCOMPARE(question.mouseMode, mouseMode);
}

void TstChoProQuestionScore::spacing_data()
{
    QTest::addColumn<QString>("rows");
    QTest::addColumn<int>("parts");
    QTest::addColumn<QList<int>>("margins");
    QTest::addColumn<int>("minimumAbove");

    QTest::newRow("four voices shown") << "SSSSE" << 2 << QList<int>{4, 0} << 40;
    QTest::newRow("upper voices shown") << "HHSSE" << 1 << QList<int>{0, 0} << 40;
    QTest::newRow("soprano entered over a shown bass") << "SHHEE" << 2 << QList<int>{10, 10} << 40;
    QTest::newRow("nothing shown: the rhythm line") << "HHHHE" << 1 << QList<int>{10, 10} << 20;
}

// A score with nothing to enter loses its measure and system margins, keeping 4 below the
// upper of two staves; a score with voices to enter keeps them; the lone rhythm line keeps
// 20 above and below.
void TstChoProQuestionScore::spacing()
{
    QFETCH(QString, rows);
    QFETCH(int, parts);
    QFETCH(QList<int>, margins);
    QFETCH(int, minimumAbove);
    setRows(mLevel, rows);
    QCOMPARE(mDrill->generateQuestion(), QString());

    TNotationScore question;
    TNotationScore expected;
    mDrill->buildNotations(question, expected);
    QCOMPARE(question.PartCount(), parts);
    QCOMPARE(::margins(question), margins);
    QCOMPARE(question.minimumAboveDefault, minimumAbove);
    QCOMPARE(question.minimumBelowDefault, minimumAbove);
    QCOMPARE(::margins(expected), QList<int>({10, 10}));
}

// The form shows every question on one score: each question starts from the score's
// defaults, whatever the one before it changed.
void TstChoProQuestionScore::reusedScoreStartsFromDefaults()
{
    TNotationScore question;
    TNotationScore expected;
    const auto build = [&](const QString &rows) {
        setRows(mLevel, rows);
        QCOMPARE(mDrill->generateQuestion(), QString());
        mDrill->buildNotations(question, expected);
    };
    build(QStringLiteral("HHHHE"));
    QCOMPARE(question.minimumAboveDefault, 20);
    build(QStringLiteral("SSSEE"));
    QCOMPARE(question.minimumAboveDefault, 40);
    QCOMPARE(promptText(question), QStringLiteral("slot 1, stems up, value 4"));
    build(QStringLiteral("SSSSE"));
    QCOMPARE(margins(question), QList<int>({4, 0}));
    QCOMPARE(promptText(question), QStringLiteral("off"));
    QVERIFY(question.libraryPalette.isEmpty());
    build(QStringLiteral("SSSEE"));
    QCOMPARE(margins(question), QList<int>({10, 10}));
}

void TstChoProQuestionScore::entryClick_data()
{
    QTest::addColumn<QString>("rows");
    QTest::addColumn<int>("part");
    QTest::addColumn<int>("voice");
    QTest::addColumn<int>("pitch");

    // The middle lines: B4 on the treble staff, D3 on the bass staff.
    QTest::newRow("soprano over a shown alto") << "HHSEH" << 0 << 0 << 71;
    QTest::newRow("alto alone") << "HHEHH" << 0 << 1 << 71;
    QTest::newRow("bass under a shown tenor") << "ESHSH" << 1 << 1 << 50;
}

// The question is answered where the prompt waits: a click on the middle line over the first
// note gives that note of the entered voice its pitch and leaves the other slot of the staff
// as it was.
void TstChoProQuestionScore::entryClick()
{
    QFETCH(QString, rows);
    QFETCH(int, part);
    QFETCH(int, voice);
    QFETCH(int, pitch);
    setRows(mLevel, rows);
    QCOMPARE(mDrill->generateQuestion(), QString());
    TNotationScore question;
    TNotationScore expected;
    mDrill->buildNotations(question, expected);
    question.viewportWidth = 1400;
    question.viewportHeight = 800;
    question.Relayout();

    const auto pitches = [&question, part](int slot) {
        QList<int> list;
        const TNotationVoice *events = question.Part(part)->MeasureAt(0)->VoiceAt(slot);
        for (int e = 0; events && e < events->Count(); ++e)
            list.append(events->Event(e)->NoteCount() > 0 ? events->Event(e)->Note(0)->NoteNum() : 0);
        return list;
    };
    QList<int> entered = pitches(voice);
    const QList<int> other = pitches(1 - voice);
    QVERIFY(!entered.isEmpty());
    QCOMPARE(entered.count(0), entered.size());

    TNotationBar *bar = question.BarAt(0);
    int index = 0;
    const TNotationDivision *column = bar->EventDivisionAt(0, index);
    QVERIFY(column);
    const int x = bar->System()->x + bar->x + column->x;
    const int y = bar->System()->y + bar->y + bar->Measure(part)->y;
    question.MouseReleaseAt(question.UnitsToPixels(x), question.UnitsToPixels(y));
    entered[0] = pitch;
    QCOMPARE(pitches(voice), entered);
    QCOMPARE(pitches(1 - voice), other);
}

QTEST_MAIN(TstChoProQuestionScore)
#include "tst_chopro_question_score.moc"
