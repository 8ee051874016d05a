// The drill options dialog over courses stored in a copy of the packaged database: what it
// shows, what an untouched close and the override box mark, the scroll area kept within the
// screen, a refused grouping that leaves the other options stored, and a course that never
// had options stored (as the supplied ones): what the teacher sets for it is written with the
// course and read back.

#include "application/session/app_session.h"
#include "application/settings/program_settings.h"
#include "content/music/time_sig_data.h"
#include "content/reference/midi_drum.h"
#include "content/reference/midi_instrument.h"
#include "content/theory_reference/chord_data.h"
#include "forms/admin/course_dialogs/course_syllabus_options.h"
#include "widget/controls/check_box_list.h"
#include "widget/message/scripted_answers.h"
#include "widget/value/list_widget.h"

#include "../course_dialogs_fixture.h"

#include <QtGui/QCloseEvent>
#include <QtGui/QScreen>
#include <QtTest/QtTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QScrollArea>

#include <cmath>
#include <memory>

namespace DrillOptionsDialogCases {

namespace F = TCourseDialogsFixture;

constexpr int StoredCourseNum = 1000301;
constexpr int BareCourseNum = 1000302;
constexpr int BareTestNum = 1000303;
constexpr int LessonsNum = 1000304;
constexpr int StoredOptionsNum = 93;
constexpr int DefaultSyllabusNum = 47;

// Options 93: a copy of the default syllabus's, with its syllables, symbols and groupings.
QStringList fixture()
{
    const QString from = QStringLiteral("(select DRILL_OPTIONS_NUM from G_SYLLABUS where SYLLABUS_NUM = %1)")
                             .arg(DefaultSyllabusNum);
    QStringList statements;
    const QString columns = QStringLiteral(
        "RHYTHM_US, RHYTHM_UK, SOLFEGE_DO_STYLE, INSTRUMENT_NUMBER, RANDOM_INSTRUMENT, DRUM_NUMBER, DRUM_NUMBER_TAP, "
        "DRUM_NUMBER_TAP_LEFT, DRUM_NUMBER_TAP_RIGHT, METRONOME_START, METRONOME_BEAT, METRONOME_TYPE_SIMPLE, "
        "METRONOME_TYPE_COMP, METRONOME_TYPE_OTHER, CADENCE_TERMINOLOGY, ALLOW_PLAY_PAUSE, MIXER_AVAILABLE, "
        "MIXER_MIN_VOLUME, PARWRI_RULESET_NUM, PARWRI_MAX_CHECKS, FIG_CHORDS_SYSTEM, COUPOI_RULESET_NUM, "
        "COUPOI_MAX_CHECKS, PIANO_ROLL_OPTIONS");
    QStringList solfege{QStringLiteral("SYLLABLES_MOVABLE")};
    for (const char *prefix : {"BASE", "SHARP", "FLAT"})
        for (int degree = 1; degree <= 7; ++degree)
            solfege.append(QLatin1String(prefix) + QString::number(degree));
    statements << QStringLiteral("INSERT INTO G_DRILL_OPTIONS (DRILL_OPTIONS_NUM, %1) SELECT %2, %1 FROM G_DRILL_OPTIONS "
                                 "WHERE DRILL_OPTIONS_NUM = %3")
                      .arg(columns)
                      .arg(StoredOptionsNum)
                      .arg(from)
               << QStringLiteral("INSERT INTO G_DRILL_SOLFEGE (DRILL_OPTIONS_NUM, %1) SELECT %2, %1 FROM G_DRILL_SOLFEGE "
                                 "WHERE DRILL_OPTIONS_NUM = %3")
                      .arg(solfege.join(QLatin1Char(',')))
                      .arg(StoredOptionsNum)
                      .arg(from)
               << QStringLiteral("INSERT INTO G_DRILL_CHORD_SYMBOL (DRILL_OPTIONS_NUM, SYMBOL_NUM, ENABLED) SELECT %1, "
                                 "SYMBOL_NUM, ENABLED FROM G_DRILL_CHORD_SYMBOL WHERE DRILL_OPTIONS_NUM = %2")
                      .arg(StoredOptionsNum)
                      .arg(from)
               << QStringLiteral("INSERT INTO G_DRILL_TIME_SIG_GROUPING (DRILL_OPTIONS_NUM, TIME_SIG_NUM, GROUPING_NUM) "
                                 "SELECT %1, TIME_SIG_NUM, GROUPING_NUM FROM G_DRILL_TIME_SIG_GROUPING WHERE "
                                 "DRILL_OPTIONS_NUM = %2")
                      .arg(StoredOptionsNum)
                      .arg(from)
               << F::courseRow(StoredCourseNum, 0, QStringLiteral("Course with options"),
                               QStringLiteral("DRILL_OPTIONS_NUM"), QString::number(StoredOptionsNum))
               << F::courseRow(BareCourseNum, 0, QStringLiteral("Course without options"))
               << F::courseRow(BareTestNum, 1, QStringLiteral("Test without options"))
               << F::courseRow(LessonsNum, 2, QStringLiteral("Lessons"));
    return statements;
}

QStringList marks(const TDrillOptions &options)
{
    QStringList raised;
    if (options.optionsChanged)
        raised.append(QStringLiteral("options"));
    if (options.solfegeChanged)
        raised.append(QStringLiteral("solfege"));
    if (options.symbolsChanged)
        raised.append(QStringLiteral("symbols"));
    if (options.groupingsChanged)
        raised.append(QStringLiteral("groupings"));
    return raised;
}

class TstCourseSyllabusOptions : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void showsTheCourse();
    void untouchedCloseMarksNothing();
    void overrideBoxMarksOnlyTheCourse();
    void scrollAreaStaysWithinTheScreen();
    void refusedGroupingKeepsTheOtherOptions();
    void onlyCoursesWithoutStoredOptionsTakeNewOnes_data();
    void onlyCoursesWithoutStoredOptionsTakeNewOnes();
    void optionsOfACourseWithoutStoredOnesAreWritten_data();
    void optionsOfACourseWithoutStoredOnesAreWritten();
    void languageChangeKeepsTheHeading();

private:
    // Reads the course, and its options as the page does before it opens the dialog.
    TCoursePtr read(int courseNum);
    void open(const TCoursePtr &course);
    bool close();
    template<class T = QWidget>
    T *child(const char *name) const
    {
        return mDialog->findChild<T *>(QString::fromLatin1(name));
    }

    TPackagedTestDatabase mDatabases{QStringLiteral("course-drill-options")};
    QSqlDatabase mDatabase;
    std::unique_ptr<TAppSession> mSession;
    std::unique_ptr<TCourseSyllabusOptions> mDialog;
    QWidget mParent;
    QStringList mBoxes;
};

void TstCourseSyllabusOptions::initTestCase()
{
    mDatabase = mDatabases.open(fixture());
    QVERIFY(mDatabase.isOpen());
    TTaskResult result;
    QVERIFY2(TTimeSigData::readDB(result, mDatabase) && TChordData::instance()->readDB(result, mDatabase)
                 && TMidiDrumList::instance().readDB(result, mDatabase)
                 && TMidiInstrumentList::instance().readDB(result, mDatabase),
             qPrintable(result.fullMessage()));
    TProgramSettings::instance()->mLangRhythm = 0;
}

void TstCourseSyllabusOptions::init()
{
    mSession = std::make_unique<TAppSession>();
    mSession->setDatabase(mDatabase);
    QVERIFY2(mSession->reloadSyllabi(true, true), qPrintable(mSession->taskResult().fullMessage()));
    QVERIFY(mSession->syllabi()->findSyllabus(DefaultSyllabusNum));
    mBoxes.clear();
    TScriptedAnswers::install([this](const TScriptedAnswers::TAsked &asked) -> std::optional<int> {
        mBoxes.append(asked.kind + QStringLiteral(": ") + asked.title);
        return QMessageBox::Ok;
    });
}

void TstCourseSyllabusOptions::cleanup()
{
    TScriptedAnswers::clear();
    mDialog.reset();
    mSession.reset();
}

TCoursePtr TstCourseSyllabusOptions::read(int courseNum)
{
    QString error;
    TCoursePtr course = F::readCourse(mDatabase, courseNum, error);
    if (!course) {
        qWarning().noquote() << error;
        return {};
    }
    TTaskResult result;
    if (!course->readDrillOptions(result, mDatabase)) {
        qWarning().noquote() << result.fullMessage();
        return {};
    }
    return course;
}

void TstCourseSyllabusOptions::open(const TCoursePtr &course)
{
    mDialog = std::make_unique<TCourseSyllabusOptions>(&mParent);
    mDialog->showCourse(mSession.get(), course);
    mDialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(mDialog.get()));
}

bool TstCourseSyllabusOptions::close()
{
    QCloseEvent event;
    QCoreApplication::sendEvent(mDialog.get(), &event);
    return event.isAccepted() && mDialog->result() == QDialog::Accepted;
}

void TstCourseSyllabusOptions::showsTheCourse()
{
    const TCoursePtr course = read(StoredCourseNum);
    QVERIFY(course);
    course->USE_OPTIONS_FOR_NON_FIXED = true;
    open(course);
    QCOMPARE(mDialog->windowTitle(), QStringLiteral(" "));
    QCOMPARE(child<QLabel>("windowCaption")->text(), QStringLiteral("Options - Course with options"));
    QVERIFY(child<QCheckBox>("useOptionsForNonFixed")->isChecked());
    QVERIFY(child<QLabel>("label")->text().startsWith(
        QStringLiteral("Library drill entries always use the settings below.\u00a0 Level drills")));
    // The sound mixer belongs to the syllabus options page only.
    for (const char *name : {"mixerAvailable", "mixerMinVolume", "lblMixerAvailable", "lblMixerMinVolume"})
        QVERIFY2(child(name) && !child(name)->isVisible(), name);
    QVERIFY(child<QRadioButton>("rbInstrumentSingle")->isChecked());
    QVERIFY(close());
}

void TstCourseSyllabusOptions::untouchedCloseMarksNothing()
{
    const TCoursePtr course = read(StoredCourseNum);
    QVERIFY(course);
    QVERIFY(course->drillOptionsLoaded);
    open(course);
    QVERIFY(close());
    QVERIFY(mDialog->scrapeCourse(course));
    QVERIFY(!course->modifiedFlag());
    QCOMPARE(marks(course->drillOptions), QStringList{});
    QCOMPARE(course->drillOptions.drillOptionsNum, StoredOptionsNum);
    QVERIFY(!course->modified());
    QVERIFY(mBoxes.isEmpty());
}

void TstCourseSyllabusOptions::overrideBoxMarksOnlyTheCourse()
{
    const TCoursePtr course = read(StoredCourseNum);
    QVERIFY(course);
    open(course);
    child<QCheckBox>("useOptionsForNonFixed")->click();
    QVERIFY(close());
    QVERIFY(mDialog->scrapeCourse(course));
    QVERIFY(course->USE_OPTIONS_FOR_NON_FIXED);
    QVERIFY(course->modifiedFlag());
    QCOMPARE(marks(course->drillOptions), QStringList{});
}

void TstCourseSyllabusOptions::scrollAreaStaysWithinTheScreen()
{
    const TCoursePtr course = read(StoredCourseNum);
    QVERIFY(course);
    open(course);
    const QSize available = mParent.screen()->availableGeometry().size();
    const QSize minimum = child<QScrollArea>("scrollArea")->minimumSize();
    QVERIFY2(minimum.width() > 0 && minimum.width() <= std::lround(available.width() * 0.8),
             qPrintable(QStringLiteral("%1 of %2").arg(minimum.width()).arg(available.width())));
    QVERIFY2(minimum.height() > 0 && minimum.height() <= std::lround(available.height() * 0.7),
             qPrintable(QStringLiteral("%1 of %2").arg(minimum.height()).arg(available.height())));
}

void TstCourseSyllabusOptions::refusedGroupingKeepsTheOtherOptions()
{
    const TCoursePtr course = read(StoredCourseNum);
    QVERIFY(course);
    const QMultiMap<int, int> groupings = course->drillOptions.groupings;
    open(course);
    child<QRadioButton>("rbInstrumentRandom")->click();
    child<QCheckBox>("useOptionsForNonFixed")->click();
    auto *timeSigs = child<TListWidget>("timeSigList");
    timeSigs->selectRow(3);
    child<TCheckBoxList>("beamGroupList")->uncheckAll();
    QVERIFY(close());
    QVERIFY(!mDialog->scrapeCourse(course));
    QCOMPARE(mBoxes, QStringList{QStringLiteral("warning: Time Signatures")});
    QCOMPARE(course->drillOptions.groupings, groupings);
    QVERIFY(!course->drillOptions.groupingsChanged);
    QVERIFY(course->drillOptions.randomInstrument);
    QVERIFY(course->drillOptions.optionsChanged);
    QVERIFY(course->USE_OPTIONS_FOR_NON_FIXED);
}

void TstCourseSyllabusOptions::onlyCoursesWithoutStoredOptionsTakeNewOnes_data()
{
    QTest::addColumn<int>("courseNum");
    QTest::addColumn<bool>("taken");
    QTest::newRow("stored options") << StoredCourseNum << false;
    QTest::newRow("course without") << BareCourseNum << true;
    QTest::newRow("test without") << BareTestNum << true;
    QTest::newRow("lesson set") << LessonsNum << false;
}

void TstCourseSyllabusOptions::onlyCoursesWithoutStoredOptionsTakeNewOnes()
{
    QFETCH(int, courseNum);
    QFETCH(bool, taken);
    const TCoursePtr course = read(courseNum);
    QVERIFY(course);
    const bool loaded = course->drillOptionsLoaded;
    // Reading leaves options that were never stored unloaded.
    QCOMPARE(loaded, courseNum == StoredCourseNum);
    QCOMPARE(course->adoptDrillOptions(mSession->newCourseDrillOptions()), taken);
    QCOMPARE(course->drillOptionsLoaded, loaded || taken);
    if (!taken)
        return;
    const TDrillOptions &source = mSession->syllabi()->findSyllabus(DefaultSyllabusNum)->drillOptions;
    QVERIFY(!source.groupings.isEmpty());
    QCOMPARE(course->drillOptions.groupings, source.groupings);
    QCOMPARE(course->drillOptions.jazzSymbols, source.jazzSymbols);
    QCOMPARE(course->drillOptions.drillOptionsNum, 0);
    QCOMPARE(marks(course->drillOptions), (QStringList{"options", "solfege", "symbols", "groupings"}));
    // Taken once: a second call changes nothing.
    QVERIFY(!course->adoptDrillOptions(TDrillOptions()));
    QCOMPARE(course->drillOptions.groupings, source.groupings);
}

void TstCourseSyllabusOptions::optionsOfACourseWithoutStoredOnesAreWritten_data()
{
    QTest::addColumn<int>("courseNum");
    QTest::newRow("course") << BareCourseNum;
    QTest::newRow("test") << BareTestNum;
}

void TstCourseSyllabusOptions::optionsOfACourseWithoutStoredOnesAreWritten()
{
    QFETCH(int, courseNum);
    const TCoursePtr course = read(courseNum);
    QVERIFY(course);
    QVERIFY(!course->drillOptionsLoaded);
    open(course);
    QVERIFY(course->drillOptionsLoaded);
    child<QRadioButton>("rbInstrumentRandom")->click();
    child<QCheckBox>("useOptionsForNonFixed")->click();
    QVERIFY(close());
    QVERIFY(mDialog->scrapeCourse(course));
    QVERIFY(course->modified());
    QCOMPARE(F::writeCourse(mDatabase, *course), QString());
    QVERIFY(course->drillOptions.drillOptionsNum > 0);

    // A fresh read of the course finds the options it was written with.
    const TCoursePtr stored = read(courseNum);
    QVERIFY(stored);
    QCOMPARE(stored->drillOptions.drillOptionsNum, course->drillOptions.drillOptionsNum);
    QVERIFY(stored->drillOptionsLoaded);
    QVERIFY(stored->USE_OPTIONS_FOR_NON_FIXED);
    QVERIFY(stored->drillOptions.randomInstrument);
    QVERIFY(stored->drillOptions.rhythmUK);
    const TDrillOptions &source = mSession->syllabi()->findSyllabus(DefaultSyllabusNum)->drillOptions;
    QCOMPARE(stored->drillOptions.groupings, source.groupings);
    QCOMPARE(stored->drillOptions.jazzSymbols, source.jazzSymbols);
    QVERIFY(!stored->modified());
}

void TstCourseSyllabusOptions::languageChangeKeepsTheHeading()
{
    const TCoursePtr course = read(StoredCourseNum);
    QVERIFY(course);
    open(course);
    QEvent change(QEvent::LanguageChange);
    QCoreApplication::sendEvent(mDialog.get(), &change);
    QCOMPARE(child<QLabel>("windowCaption")->text(), QStringLiteral("Options - Course with options"));
    QCOMPARE(mDialog->windowTitle(), QStringLiteral(" "));
    QCOMPARE(child<QCheckBox>("useOptionsForNonFixed")->text(), QStringLiteral("Override syllabus and level settings"));
}

} // namespace DrillOptionsDialogCases

QTEST_MAIN(DrillOptionsDialogCases::TstCourseSyllabusOptions)
#include "tst_course_syllabus_options.moc"
