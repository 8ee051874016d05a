/*
 * Exercises the chord progression level editor in two settings: alone on a level held in memory,
 * and inside the level edit form on levels read from the packaged database. In the first setting a
 * test fills mLevel, open() hands it through a bare drill to the editor, and the test then reads
 * the widgets or calls saveLevel() and looks at mLevel again. In the second, the stored rows are
 * read before and after the form closes and compared as text. Both rely on the tonality, time
 * signature and harmony data that initTestCase() loads once for the whole run.
 */
#include "../../forms/level_edit/recorded_boxes.h"

#include "application/session/app_session.h"
#include "application/settings/program_settings.h"
#include "content/harmony/har_data.h"
#include "content/music/time_sig_data.h"
#include "content/music/tonality_data.h"
#include "content/topics/level.h"
#include "content/topics/registered_topic.h"
#include "content/topics/topic_manager.h"
#include "core/task_result.h"
#include "forms/level_edit/level_edit_form.h"
#include "database/topic_levels/topic_level_batch.h"
#include "database/sql/sql_query.h"
#include "packaged_test_database.h"
#include "topics/chopro/chopro_level.h"
#include "topics/chopro/chopro_level_editor.h"
#include "topics/drill/drill.h"

#include <QtCore/QMap>
#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QSpinBox>

#include <memory>

namespace {

// Carries a level to the editor without a real topic behind it. The editor tests never ask for a
// question, so fillQuestion() reports success and leaves its argument untouched.
class TLevelOnlyDrill : public TDrill
{
public:
    TLevelOnlyDrill()
        : TDrill(nullptr, nullptr)
    {
    }
    bool fillQuestion(TDrill::Question &, TDrillAssessor *) override { return true; }
};

// What a close of the level edit window stores of a chord progression level: the topic's row
// and the harmony rows of each tonality.
QMap<QString, QString> storedLevel(const QSqlDatabase &database, const QString &table, int levelNum)
{
    // Sorting by both selected columns, the tonality and then the number, makes the text
    // independent of the order in which a save inserts the rows. Without it, a delete and
    // re-insert of the same rows could look like a change.
    const QString where = QStringLiteral(" WHERE LEVEL_DEF_NUM = %1 ORDER BY 1, 2").arg(levelNum);
    const QList<std::pair<QString, QString>> parts{
        {table, QStringLiteral("SELECT * FROM %1 WHERE LEVEL_DEF_NUM = %2").arg(table).arg(levelNum)},
        {QStringLiteral("chords"), QStringLiteral("SELECT TONALITY, CHORD_NUM FROM L_HARMONY_CHORD") + where},
        {QStringLiteral("vocabularies"), QStringLiteral("SELECT TONALITY, VOCAB_NUM FROM L_HARMONY_VOCAB") + where},
        {QStringLiteral("internal cadences"),
         QStringLiteral("SELECT TONALITY, SEQUENCE_NUM FROM L_HARMONY_CAD_INTERNAL") + where},
        {QStringLiteral("final cadences"), QStringLiteral("SELECT TONALITY, SEQUENCE_NUM FROM L_HARMONY_CAD_FINAL") + where}};
    // A part without rows is still entered, with an empty string, so rows lost or gained by a save
    // show up as a changed value under the same key. The map iterates in key order, which keeps
    // two snapshots aligned.
    QMap<QString, QString> stored;
    for (const auto &[name, sql] : parts)
        stored.insert(name, TPackagedTestDatabase::rows(database, sql).join(QStringLiteral("; ")));
    return stored;
}

} // namespace

// Qt Test calls init() and cleanup() around every data row, so no level, drill or editor carries
// over from one row to the next; the loaded music data and mDatabases do.
class TstChoProLevelEditor : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void showAndSave_data();
    void showAndSave();
    void timeSignatureRanges_data();
    void timeSignatureRanges();
    void cadenceCounts_data();
    void cadenceCounts();
    void suppliedLevelsKeptByAnUntouchedClose_data();
    void suppliedLevelsKeptByAnUntouchedClose();

private:
    // Shows mLevel in a new editor as a level of the given topic. Fields a test wants displayed
    // must be set on mLevel before this call.
    void open(int topic);
    // Looks a widget up by object name at any depth below the editor, so the names used in the
    // tests have to match those the editor gives its widgets.
    template<class T>
    T *child(const char *name) const
    {
        return mEditor->findChild<T *>(QLatin1String(name));
    }

    TPackagedTestDatabase mDatabases{QStringLiteral("chopro-editor")};
    // The drill is given a plain pointer to this level and the editor one to the drill. Members
    // are destroyed in reverse order of declaration, so keep the order level, drill, editor.
    std::unique_ptr<TChoProLevel> mLevel;
    std::unique_ptr<TLevelOnlyDrill> mDrill;
    std::unique_ptr<TZChoProLevelEditor> mEditor;
};

// The data goes into program-wide stores, not into this object. A failure here makes Qt Test skip
// the test functions, which could not show tonalities or chords without it.
void TstChoProLevelEditor::initTestCase()
{
    QVERIFY(mDatabases.isValid());
    const QSqlDatabase database = mDatabases.open();
    TTaskResult result;
    QVERIFY2(TTonalityData::instance().readDB(result, database), qPrintable(result.fullMessage()));
    QVERIFY2(TTimeSigData::readDB(result, database), qPrintable(result.fullMessage()));
    QStringList errors;
    THarData::instance().loadHarmonyData(database, errors);
    QVERIFY2(errors.isEmpty(), qPrintable(errors.join(u'\n')));
}

void TstChoProLevelEditor::cleanupTestCase()
{
    THarData::instance().clear();
}

void TstChoProLevelEditor::init()
{
    mLevel = std::make_unique<TChoProLevel>();
}

// Releases the users before what they point to: the editor, then the drill, then the level.
void TstChoProLevelEditor::cleanup()
{
    mEditor.reset();
    mDrill.reset();
    mLevel.reset();
}

void TstChoProLevelEditor::open(int topic)
{
    mLevel->topicNum = topic;
    mDrill = std::make_unique<TLevelOnlyDrill>();
    mDrill->setSingleLevel(mLevel.get(), {});
    mEditor = std::make_unique<TZChoProLevelEditor>();
    mEditor->init(mDrill.get());
    // The editor must work on the very object the test holds, not on a copy; that is why the tests
    // can read the saved values straight from mLevel.
    QCOMPARE(mEditor->level(), mLevel.get());
    mEditor->showLevel();
    mEditor->show();
    // Simulated clicks need a window that is really on screen and laid out.
    QVERIFY(QTest::qWaitForWindowExposed(mEditor.get()));
}

void TstChoProLevelEditor::showAndSave_data()
{
    QTest::addColumn<int>("topic");
    QTest::addColumn<int>("timeSig");
    QTest::addColumn<int>("savedTimeSig");
    QTest::newRow("basic, 3/4") << 157 << int(TTimeSigNS::ts34) << int(TTimeSigNS::ts34);
    QTest::newRow("advanced, 2/4") << 158 << int(TTimeSigNS::ts24) << int(TTimeSigNS::ts24);
    // Goes in as 6/8 and is expected back as 4/4, while the rows above expect their own time
    // signature back.
    QTest::newRow("a time signature not offered is saved as 4/4") << 157 << int(TTimeSigNS::ts68)
                                                                    << int(TTimeSigNS::ts44);
}

// What the pages show is saved back; the answer rows always become the four voices shown
// and the chord symbols entered, and the tempo 60.
void TstChoProLevelEditor::showAndSave()
{
    QFETCH(int, topic);
    QFETCH(int, timeSig);
    QFETCH(int, savedTimeSig);
    mLevel->topicNum = topic;
    mLevel->initDefaults();
    mLevel->harmony.timeSignature = timeSig;
    mLevel->harmony.numberOfBars = 8;
    mLevel->harmony.numberOfCadences = 2;
    // Deliberately different from the 60 expected after the save, so the check proves that the
    // save wrote the tempo.
    mLevel->harmony.tempo = 90;
    mLevel->displayFirstChord = true;
    TLevelHarmonyTonality *major = mLevel->harmony.tonality(1);
    major->chords = topic == 157 ? QList<int>{1, 10, 13} : QList<int>{34, 35};
    if (topic == 157)
        major->vocabGroups = {10001};
    major->finalCadences = {1};
    major->internalCadences = {11};
    // The save replaces the level's tonalities, so what is compared after it is kept here.
    const QList<int> shownChords = major->chords;
    open(topic);
    mEditor->saveLevel();

    QCOMPARE(mLevel->harmony.timeSignature, savedTimeSig);
    QCOMPARE(mLevel->harmony.numberOfBars, 8);
    QCOMPARE(mLevel->harmony.numberOfCadences, 2);
    QCOMPARE(mLevel->harmony.tempo, 60);
    QVERIFY(mLevel->displayFirstChord);
    // Only the chord symbol row is to be entered; the other rows are shown, and no row is hidden.
    for (int row = 0; row < TChoProLevel::RowCount; ++row) {
        const TChoProVoiceOptions &o = mLevel->voiceOptions[size_t(row)];
        QCOMPARE(o.enter, row == vrChords);
        QCOMPARE(o.show, row != vrChords);
        QVERIFY(!o.hide);
    }
    QCOMPARE(int(mLevel->harmony.tonalities().size()), 1);
    // Sorted on a copy because the order of the saved chords is not under test; shownChords is
    // already ascending, for example 1, 10, 13.
    QList<int> chords = mLevel->harmony.tonalities().front()->chords;
    std::sort(chords.begin(), chords.end());
    QCOMPARE(chords, shownChords);
    // The stored cadences come back as they were: shown, the two-cadence level keeps its
    // internal cadence as well as its final one.
    QCOMPARE(mLevel->harmony.tonalities().front()->finalCadences, QList<int>{1});
    QCOMPARE(mLevel->harmony.tonalities().front()->internalCadences, QList<int>{11});
    // An empty text from check() means no complaint, so the saved harmony must also be valid for
    // its topic; otherwise the text becomes the failure message.
    QVERIFY2(mLevel->harmony.check(topic).isEmpty(), qPrintable(mLevel->harmony.check(topic)));
}

// Both outer limits of the advanced topic are hit: 16 bars come down to 8 in 3/4, and 4 bars go up
// to 8 in 2/4. The chord range expected depends on the topic alone, 3 to 10 for 157 and 16 to 32
// for 158.
void TstChoProLevelEditor::timeSignatureRanges_data()
{
    QTest::addColumn<int>("topic");
    QTest::addColumn<int>("bars");
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("barsAfter");
    QTest::addColumn<int>("chordsMin");
    QTest::addColumn<int>("chordsMax");
    QTest::newRow("basic 3/4 keeps 8 bars") << 157 << 8 << "time_3_4" << 8 << 3 << 10;
    QTest::newRow("advanced 3/4 clamps 16 bars to 8") << 158 << 16 << "time_3_4" << 8 << 16 << 32;
    QTest::newRow("basic 2/4 allows 16 bars") << 157 << 8 << "time_2_4" << 8 << 3 << 10;
    QTest::newRow("advanced 2/4 raises 4 bars to 8") << 158 << 4 << "time_2_4" << 8 << 16 << 32;
}

// A click on a time signature sets the length ranges of the topic, clamping the length.
void TstChoProLevelEditor::timeSignatureRanges()
{
    QFETCH(int, topic);
    QFETCH(int, bars);
    QFETCH(QString, button);
    QFETCH(int, barsAfter);
    QFETCH(int, chordsMin);
    QFETCH(int, chordsMax);
    mLevel->harmony.numberOfBars = bars;
    open(topic);
    // The stored length has to appear unchanged first, even 16 or 4 bars for topic 158, so that a
    // different value afterwards can only come from the click.
    QCOMPARE(child<QSpinBox>("number_bar")->value(), bars);
    auto *radio = mEditor->findChild<QRadioButton *>(button);
    QVERIFY(radio);
    // Aims 5 pixels in from the left edge, at the indicator. A radio button reacts only over its
    // indicator and label, and the centre of a wide one may lie beyond both.
    QTest::mouseClick(radio, Qt::LeftButton, Qt::NoModifier, QPoint(5, radio->height() / 2));
    QVERIFY(radio->isChecked());
    QCOMPARE(child<QSpinBox>("number_bar")->value(), barsAfter);
    QCOMPARE(child<QSpinBox>("number_chord")->minimum(), chordsMin);
    QCOMPARE(child<QSpinBox>("number_chord")->maximum(), chordsMax);
}

// The rows counted in bars agree with one cadence for every two full bars: 3 bars give 1, 4 and 5
// give 2, 8 give 4. With the length in chords, the 4 bars set are ignored and one is offered.
void TstChoProLevelEditor::cadenceCounts_data()
{
    QTest::addColumn<bool>("inBars");
    QTest::addColumn<int>("bars");
    QTest::addColumn<int>("storedCount");
    QTest::addColumn<int>("offered");
    QTest::addColumn<int>("shown");
    QTest::newRow("chords offer one") << false << 4 << 1 << 1 << 1;
    QTest::newRow("three bars offer one") << true << 3 << 1 << 1 << 1;
    QTest::newRow("five bars offer two") << true << 5 << 2 << 2 << 2;
    QTest::newRow("eight bars offer four") << true << 8 << 4 << 4 << 4;
    QTest::newRow("a stored count above the offer shows the largest") << true << 4 << 4 << 2 << 2;
}

// The cadence counts a length offers, the stored count shown, and the combo enabled only
// with a choice.
void TstChoProLevelEditor::cadenceCounts()
{
    QFETCH(bool, inBars);
    QFETCH(int, bars);
    QFETCH(int, storedCount);
    QFETCH(int, offered);
    QFETCH(int, shown);
    mLevel->harmony.lengthInBars = inBars;
    mLevel->harmony.numberOfBars = bars;
    mLevel->harmony.numberOfCadences = storedCount;
    open(157);
    auto *combo = child<QComboBox>("number_cadences");
    QCOMPARE(combo->count(), offered);
    // The entries count up from one cadence at index 0, so the count shown is the index plus one.
    QCOMPARE(combo->currentIndex() + 1, shown);
    QCOMPARE(combo->isEnabled(), offered > 1);
    QCOMPARE(combo->itemText(0), QStringLiteral("1 Cadence (final)"));
    mEditor->saveLevel();
    // Saving stores the count shown, not the one read: in the last row a stored 4 with 4 bars is
    // shown as 2 and saved as 2.
    QCOMPARE(mLevel->harmony.numberOfCadences, shown);
}

void TstChoProLevelEditor::suppliedLevelsKeptByAnUntouchedClose_data()
{
    QTest::addColumn<int>("levelNum");
    QTest::addColumn<int>("topic");
    QTest::addColumn<int>("syllabus");
    // The levels of the supplied syllabi; a level that left them keeps its row for the
    // results stored under it but is in no syllabus to open.
    const QStringList levels = TPackagedTestDatabase::rows(
        mDatabases.open(), QStringLiteral("SELECT LEVEL_DEF_NUM, TOPIC_NUM, SYLLABUS_NUM FROM G_LEVEL "
                                          "WHERE TOPIC_NUM IN (%1, %2) AND SYLLABUS_NUM IS NOT NULL "
                                          "ORDER BY TOPIC_NUM, LEVEL_SEQ_NUM")
                               .arg(TChoProLevel::BasicTopic)
                               .arg(TChoProLevel::AdvancedTopic));
    // Guards against a query that matches nothing, which would leave no level to test.
    QVERIFY(!levels.isEmpty());
    for (const QString &level : levels) {
        // rows() gives a record as one text with its columns separated by a bar, here level, topic
        // and syllabus in the order of the SELECT.
        const QStringList values = level.split(u'|');
        QTest::addRow("%d", values.at(0).toInt()) << values.at(0).toInt() << values.at(1).toInt() << values.at(2).toInt();
    }
}

// Each supplied level opened in the level edit window as the syllabus page opens a level of an
// editable syllabus (a school's copy of the supplied one), among the other levels of its topic
// in its syllabus, and closed untouched: the close is not refused and stores the level as it
// was read.
void TstChoProLevelEditor::suppliedLevelsKeptByAnUntouchedClose()
{
    QFETCH(int, levelNum);
    QFETCH(int, topic);
    QFETCH(int, syllabus);

    const QSqlDatabase database = mDatabases.open();
    QVERIFY(database.isOpen());
    TAppSession session;
    session.setDatabase(database);
    const QSharedPointer<TTopicManager> topics = session.topicManager();
    QVERIFY(topics);
    TTaskResult result;
    // The topics as the program reads them at its start, with the tables of their levels.
    QVERIFY2(topics->readDB(result, database, TProgramSettings::instance()->appNum(), false),
             qPrintable(result.fullMessage()));
    const TRegisteredTopicPtr registered = topics->findRegisteredTopic(topic);
    QVERIFY(registered);
    const QString table = registered->code;
    // Must be taken before the form exists, since its close writes to these same rows. Not const,
    // because the chords are taken out of it further down.
    QMap<QString, QString> before = storedLevel(database, table, levelNum);

    // The test owns the drill, and it is declared ahead of the form that uses it, so the form is
    // destroyed first.
    std::unique_ptr<TDrill> drill(topics->createTopicDrill(topic, nullptr));
    QVERIFY(drill);
    drill->database = database;
    QList<QSharedPointer<TLevel>> levels;
    const QStringList levelNums = TPackagedTestDatabase::rows(
        database, QStringLiteral("SELECT LEVEL_DEF_NUM FROM G_LEVEL WHERE SYLLABUS_NUM = %1 AND TOPIC_NUM = %2 "
                                 "ORDER BY LEVEL_SEQ_NUM")
                      .arg(syllabus)
                      .arg(topic));
    for (const QString &num : levelNums) {
        auto level = QSharedPointer<TLevel>::create();
        QVERIFY2(level->readDB(result, database, num.toInt(), false), qPrintable(result.fullMessage()));
        levels.append(level);
    }
    drill->setLevels(levels);
    QVERIFY2(drill->readTopicLevel(result, database), qPrintable(result.fullMessage()));
    // Selects by level number, not by position in the list; the checks below make sure the level
    // about to be closed is the one whose rows were read.
    drill->selectLevel(levelNum);
    QVERIFY(drill->currentLevel());
    QCOMPARE(drill->currentLevel()->levelNum, levelNum);

    TLevelEditForm form(&session, drill.get(), true, nullptr);
    QVERIFY(form.findChild<TZChoProLevelEditor *>());
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    // Has to exist before the close, so that message boxes raised by it are recorded and their
    // texts can be reported.
    TRecordedBoxes recorded;
    // close() returns false when the form refuses to close, for instance because the level did not
    // pass its checks.
    const bool closed = form.close();
    QStringList shown;
    for (const TRecordedBoxes::Box &box : std::as_const(recorded.boxes))
        shown << box.text + u' ' + box.detail;
    // Closing is not enough: a box that was shown and answered also fails the test, with its text
    // as the message.
    QVERIFY2(closed && shown.isEmpty(), qPrintable(shown.join(u'\n')));
    QMap<QString, QString> after = storedLevel(database, table, levelNum);
    // The chords are compared separately and last, so a difference in another part is reported
    // first and a chord difference stands on its own.
    const QString chordsBefore = before.take(QStringLiteral("chords"));
    const QString chordsAfter = after.take(QStringLiteral("chords"));
    // Turns a snapshot into a list with one "name: rows" text per part, since comparing string
    // lists makes Qt Test print the first entry that differs, and with it the name of the part.
    const auto lines = [](const QMap<QString, QString> &stored) {
        QStringList all;
        for (auto part = stored.cbegin(); part != stored.cend(); ++part)
            all << part.key() + QStringLiteral(": ") + part.value();
        return all;
    };
    QCOMPARE(lines(after), lines(before));
    QCOMPARE(chordsAfter, chordsBefore);
}

// Supplies main() with an application object for the widgets. The include after it is needed
// because a class with Q_OBJECT is declared in this source file and not in a header.
QTEST_MAIN(TstChoProLevelEditor)
#include "tst_chopro_level_editor.moc"
