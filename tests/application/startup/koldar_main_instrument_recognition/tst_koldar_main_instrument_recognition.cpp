// A student of the demo school practises instrument recognition in the main window, signed
// in to the local service in its own process: the topic opened on the practice page, a
// supplied level picked in the chooser, each question's recording heard on the null wave
// device and its instrument ticked (the first one wrongly, the offer of another try
// declined), with the result page after each; the question record of each question takes
// its recordings' addresses from the service, which serves the recordings there. The rows of
// the run are then read back through the service as the school's teacher. Another student
// sets a level of their own in the topic's editor, from the chooser's Custom Level, and
// practises it. On a computer without a sound output, the question says that it cannot be
// played here and takes no answer, Replay is disabled and the student passes on to the next
// question without a mark; nothing of it is stored.

#include "practice_road_support.h"
#include "sign_in_support.h"
#include "test_paths.h"
#include "window_step_support.h"

#include "application/program_identity.h"
#include "application/runners/practise_runner.h"
#include "application/startup/koldar_main.h"
#include "content/course/course_enums.h"
#include "content/files/content_file_store.h"
#include "content/reference/instrument_data.h"
#include "forms/level_custom_form.h"
#include "forms/result_desktop_form.h"
#include "forms/results/result_page_mobile.h"
#include "sound/audio/audio_system.h"
#include "sound/wave/wave_output_null.h"
#include "sound/wave/wave_system_null.h"
#include "topics/drill/drill_choice.h"
#include "topics/drill/drill_choices.h"
#include "topics/drill/drill_question.h"
#include "topics/level_editor/level_editor_instrument.h"
#include "topics/z_insrec/z_insrec_assessor.h"
#include "topics/z_insrec/z_insrec_drill.h"
#include "topics/z_insrec/z_insrec_drill_form.h"
#include "topics/z_insrec/z_insrec_level.h"
#include "topics/z_insrec/z_insrec_level_editor.h"
#include "topics/z_insrec/z_insrec_result_widget.h"
#include "widget/controls/button_group.h"
#include "widget/drill/drill_button_box.h"
#include "widget/value/list_widget.h"

#include <QtCore/QDir>
#include <QtCore/QTemporaryDir>
#include <QtGui/QTextDocument>
#include <QtSql/QSqlDatabase>
#include <QtSql/QSqlError>
#include <QtTest/QSignalSpy>
#include <QtTest/QtTest>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QToolButton>

#include <memory>

namespace {

constexpr int RecognitionTopicNum = 145;
constexpr int SyllabusNum = 47;
constexpr int PractisedLevel = 145002;
const QList<int> SyllabusLevels{145001, 145002, 145003, 145004, 145005};
constexpr int Questions = 3;

const TWindowStep::TStepVariables Steps("KD_INSREC");

using TSignIn::TAccount;

// The student who also notes each result page's caption as it reads and whether the page
// showed the picture of the instrument chosen.
class TRecognitionStudent : public TPracticeRoad::TPractisingStudent
{
public:
    using TPractisingStudent::TPractisingStudent;

    QStringList captions;
    QList<bool> chosenShown;

protected:
    bool answerOwn(QWidget *window) override
    {
        auto *result = qobject_cast<TResultDesktopForm *>(window);
        if (!result || !result->page() || window->property("answered").toBool())
            return false;
        const auto *widget = result->page()->findChild<TZInsRecResultWidget *>();
        const auto *caption = result->page()->findChild<QLabel *>(QStringLiteral("customWidgetCaption"));
        QTextDocument shown;
        if (caption)
            shown.setHtml(caption->text());
        captions.append(caption ? shown.toPlainText().replace(QChar::Nbsp, u' ') : QStringLiteral("no caption"));
        chosenShown.append(widget && widget->userAnswer()->isVisibleTo(widget));
        return false;
    }
};

} // namespace

class TstKoldarMainInstrumentRecognition : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void suppliedLevelIsPractisedAndStored();
    void customLevelIsSetAndPractised();
    void withoutSoundNothingIsMarked();

private:
    void practiseSuppliedLevel(TKoldarMain &window, TRecognitionStudent &student);
    void practiseCustomLevel(TKoldarMain &window, TRecognitionStudent &student);
    void practiseWithoutSound(TKoldarMain &window, TRecognitionStudent &student);
    // The recordings of the instruments resource the build makes, played as fast as written
    // on the sound outputs given.
    void useNullWaves(const QStringList &outputs = {QStringLiteral("Speakers")});
    // The question record's addresses are the service's, and the played one's serves one of
    // the played instrument's recordings.
    void checkServedRecordings(TZInsRecDrill &drill);

    QTemporaryDir mFolder;
    TSignIn::TDemoSchool mDemo;
    TProgramIdentity mIdentity{2};
    std::unique_ptr<TWaveSystemNull> mWaves;
};

void TstKoldarMainInstrumentRecognition::initTestCase()
{
    QString error;
    QVERIFY2(TSignIn::startTestCase(Steps.inWindowProcess(), Steps.folderVariable(), mFolder, mDemo, &error),
             qPrintable(error));
}

void TstKoldarMainInstrumentRecognition::init()
{
    TPracticeRoad::declineLevelAdvice();
}

void TstKoldarMainInstrumentRecognition::cleanup()
{
    QVERIFY(!TSignIn::finishTest());
}

void TstKoldarMainInstrumentRecognition::useNullWaves(const QStringList &outputs)
{
    mWaves = std::make_unique<TWaveSystemNull>(QStringList(), outputs);
    TAudioSystem::instance()->setWaveSystem(mWaves.get());
    QDir::setSearchPaths(QStringLiteral("instruments"), {kdTestPath(KD_INSTRUMENTS_PACK_DIR)});
}

void TstKoldarMainInstrumentRecognition::checkServedRecordings(TZInsRecDrill &drill)
{
    TDrill::Question question;
    TZInsRecAssessor assessor;
    QVERIFY(drill.fillQuestion(question, &assessor));
    QVERIFY(assessor.choices());
    const auto &stored = assessor.choices()->list;
    QCOMPARE(stored.size(), drill.choices.size());
    QCOMPARE(question.playAudio, stored.at(drill.correctIndex).audio);
    // The service's port, as the step's process was given it.
    const QString port = QStringLiteral(":%1/media/").arg(qEnvironmentVariableIntValue("KD_INSREC_PORT"));
    for (const auto &choice : stored)
        QVERIFY2(choice.audio.contains(port), qPrintable(choice.audio));
    // The played address names one of the played instrument's recordings, whose bytes the
    // service gives.
    const auto &played = drill.questionInstrument;
    int number = 0;
    for (int n = 1; n <= played->numberWaveFiles; ++n) {
        if (question.playAudio.contains(QUrl::toPercentEncoding(played->soundItems.at(n - 1).toString())))
            number = n;
    }
    QVERIFY2(number > 0, qPrintable(question.playAudio));
    QByteArray served;
    TTaskResult result;
    QVERIFY2(TContentFileStore::global()->getBlob(played->soundItems.at(number - 1), served, result),
             qPrintable(result.fullMessage()));
    QByteArray compiled;
    QVERIFY(played->soundData(number, compiled));
    QVERIFY(served == compiled);
}

void TstKoldarMainInstrumentRecognition::suppliedLevelIsPractisedAndStored()
{
    if (Steps.inWindowProcess()) {
        Steps.inWindow(mIdentity, this, &TstKoldarMainInstrumentRecognition::practiseSuppliedLevel);
        return;
    }
    QString output;
    const bool passed = Steps.run(mDemo, mFolder, QStringLiteral("suppliedLevelIsPractisedAndStored"), &output);
    QVERIFY2(passed, qPrintable(output));

    const TAccount account = mDemo.accounts.value(QStringLiteral("Student"));
    // One row of the level for the day: every answer but the first was right.
    TPracticeRoad::checkStoredPractice(mDemo, QStringLiteral("insrec-teacher"), account.loginName, SyllabusNum,
                                       RecognitionTopicNum, PractisedLevel, Questions, Questions - 1,
                                       TPracticeRoad::TProgressRows::OfTheTopic);
}

void TstKoldarMainInstrumentRecognition::practiseSuppliedLevel(TKoldarMain &window, TRecognitionStudent &student)
{
    useNullWaves();
    TZInsRecDrill *drill = nullptr;
    TPracticeRoad::startSuppliedLevel(window, SyllabusNum, RecognitionTopicNum, SyllabusLevels, PractisedLevel, drill,
                                      {{PractisedLevel, QStringLiteral("Strings and woodwind")}});
    if (QTest::currentTestFailed())
        return;
    const QStringList levelNames{QStringLiteral("Bassoon"), QStringLiteral("Cello"), QStringLiteral("Clarinet"),
                                 QStringLiteral("Double Bass"), QStringLiteral("Flute"), QStringLiteral("Oboe"),
                                 QStringLiteral("Viola"), QStringLiteral("Violin")};
    auto *output = static_cast<TWaveOutputNull *>(mWaves->outputs().at(0));

    TZInsRecDrillForm *form = nullptr;
    for (int answered = 0; answered < Questions; ++answered) {
        QTRY_VERIFY_WITH_TIMEOUT((form = window.findChild<TZInsRecDrillForm *>()) && form->isVisible()
                                     && drill->counters.att == answered && drill->correctIndex >= 0, 30000);
        QCOMPARE(drill->choices.size(), qsizetype(TZInsRecDrill::MaxChoices));
        for (int id = 0; id < TZInsRecDrill::MaxChoices; ++id) {
            QRadioButton *button = form->answerButton(id);
            QVERIFY(button->isVisible());
            QVERIFY2(levelNames.contains(button->text()), qPrintable(button->text()));
        }
        // The question's recording comes out of the null device after the play delay.
        QTRY_VERIFY_WITH_TIMEOUT(!drill->questionSound.isEmpty() && output->playedBytes().size() > 0, 30000);
        QByteArray expected;
        QVERIFY(drill->questionInstrument->soundData(drill->questionRecordingNum, expected));
        QCOMPARE(drill->questionSound, expected);
        checkServedRecordings(*drill);
        if (QTest::currentTestFailed())
            return;

        const bool right = answered > 0;
        const QString played = drill->questionInstrument->name.text();
        const int chosen = right ? int(drill->correctIndex) : int(drill->correctIndex + 1) % TZInsRecDrill::MaxChoices;
        const QString chosenName = drill->choices.at(chosen)->name.text();
        TPracticeRoad::chooseAnswer(form->answerButton(chosen));
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(form->isAnswerComplete(), QString());
        output->clearPlayed();
        TPracticeRoad::submitAnswer(*form);
        if (QTest::currentTestFailed())
            return;

        QTRY_COMPARE_WITH_TIMEOUT(student.results.size(), answered + 1, 30000);
        QCOMPARE(student.results.constLast().correct, right);
        QCOMPARE(student.captions.constLast(),
                 right ? QStringLiteral("The instrument was %1.").arg(played)
                       : QStringLiteral("The instrument was %1.  You chose %2.").arg(played, chosenName));
        QCOMPARE(student.chosenShown.constLast(), !right);
        QCOMPARE(student.retryOffers.size(), 1);
    }
    QTRY_VERIFY_WITH_TIMEOUT(form->isVisible() && drill->counters.att == Questions, 30000);
    TPracticeRoad::closePractice(window, *form, student);
}

void TstKoldarMainInstrumentRecognition::customLevelIsSetAndPractised()
{
    if (Steps.inWindowProcess()) {
        Steps.inWindow(mIdentity, this, &TstKoldarMainInstrumentRecognition::practiseCustomLevel);
        return;
    }
    // The school's second student, so that the first one's rows stay the supplied level's.
    QVERIFY(mDemo.logins.contains(QStringLiteral("student2")));
    QString output;
    const bool passed = Steps.run(mDemo, mFolder, QStringLiteral("customLevelIsSetAndPractised"), &output,
                                  QStringLiteral("student2"));
    QVERIFY2(passed, qPrintable(output));
}

// From the chooser's Custom Level the topic's editor comes up on an empty level; starting
// it tells the student a level needs two instruments; the flute and the trumpet included,
// the student practises them.
void TstKoldarMainInstrumentRecognition::practiseCustomLevel(TKoldarMain &window, TRecognitionStudent &student)
{
    useNullWaves();
    TLevelCustomForm *customForm = nullptr;
    TZInsRecLevelEditor *editor = nullptr;
    TPracticeRoad::openCustomLevel(window, SyllabusNum, RecognitionTopicNum, customForm, editor);
    if (QTest::currentTestFailed())
        return;
    TLevelEditorInstrument *selector = editor->instrumentSelector();
    auto *included = selector->findChild<TListWidget *>(QStringLiteral("includedList"));
    QVERIFY(included);
    QCOMPARE(included->count(), 0);

    auto *start = customForm->findChild<QPushButton *>(QStringLiteral("btnStart"));
    QVERIFY(start && start->isVisible());
    QTest::mouseClick(start, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(
        student.boxes.filter(QStringLiteral("You must select at least 2 instruments!")).size() == 1, 30000);
    QVERIFY(customForm->isVisible());
    QVERIFY(!window.findChild<TZInsRecDrillForm *>());

    auto *groups = selector->findChild<TListWidget *>(QStringLiteral("groupList"));
    auto *available = selector->findChild<TListWidget *>(QStringLiteral("availableList"));
    QVERIFY(groups && available);
    // The flute of the woodwind (family 2) and the trumpet of the brass (family 3).
    for (const auto &[family, number] : {std::pair{2, 4}, std::pair{3, 8}}) {
        const int groupRow = groups->rowOfValue(family);
        QVERIFY(groupRow >= 0);
        QListWidgetItem *groupItem = groups->item(groupRow);
        groups->scrollToItem(groupItem);
        QTest::mouseClick(groups->viewport(), Qt::LeftButton, Qt::NoModifier, groups->visualItemRect(groupItem).center());
        const int row = available->rowOfValue(number);
        QVERIFY(row >= 0);
        QListWidgetItem *item = available->item(row);
        available->scrollToItem(item);
        QTest::mouseClick(available->viewport(), Qt::LeftButton, Qt::NoModifier, available->visualItemRect(item).center());
        QTest::mouseClick(selector->findChild<QToolButton *>(QStringLiteral("btnInclude")), Qt::LeftButton);
    }
    QCOMPARE(included->count(), 2);
    QTest::mouseClick(start, Qt::LeftButton);

    TZInsRecDrill *drill = nullptr;
    TZInsRecLevel *level = nullptr;
    TPracticeRoad::customLevelStarted(window, drill, level);
    if (QTest::currentTestFailed())
        return;

    TZInsRecDrillForm *form = nullptr;
    for (int answered = 0; answered < 2; ++answered) {
        QTRY_VERIFY_WITH_TIMEOUT((form = window.findChild<TZInsRecDrillForm *>()) && form->isVisible()
                                     && drill->counters.att == answered && drill->correctIndex >= 0, 30000);
        QCOMPARE(form->answerButton(0)->text(), QStringLiteral("Flute"));
        QCOMPARE(form->answerButton(1)->text(), QStringLiteral("Trumpet"));
        QVERIFY(!form->answerButton(2)->isVisible());
        TPracticeRoad::chooseAnswer(form->answerButton(int(drill->correctIndex)));
        if (QTest::currentTestFailed())
            return;
        TPracticeRoad::submitAnswer(*form);
        if (QTest::currentTestFailed())
            return;
        QTRY_COMPARE_WITH_TIMEOUT(student.results.size(), answered + 1, 30000);
        QVERIFY(student.results.constLast().correct);
    }
    QTRY_VERIFY_WITH_TIMEOUT(form->isVisible() && drill->counters.att == 2, 30000);
    form->close();
    QTRY_VERIFY_WITH_TIMEOUT(!window.practiseRunner(), 30000);
}

void TstKoldarMainInstrumentRecognition::withoutSoundNothingIsMarked()
{
    if (Steps.inWindowProcess()) {
        Steps.inWindow(mIdentity, this, &TstKoldarMainInstrumentRecognition::practiseWithoutSound);
        return;
    }
    QVERIFY(mDemo.logins.contains(QStringLiteral("student2")));
    QString output;
    const bool passed = Steps.run(mDemo, mFolder, QStringLiteral("withoutSoundNothingIsMarked"), &output,
                                  QStringLiteral("student2"));
    QVERIFY2(passed, qPrintable(output));

    // No answer of the supplied level was counted for the student, read through the service
    // as the school's teacher.
    QSqlDatabase teacher = TPracticeRoad::teacherConnection(mDemo, QStringLiteral("insrec-silent-teacher"));
    QVERIFY2(teacher.open(), qPrintable(teacher.lastError().text()));
    QCOMPARE(TPracticeRoad::rowOf(teacher, QStringLiteral("SELECT COUNT(*), COALESCE(SUM(PRAC_ATTEMPTED), 0) FROM "
                                                          "G_STATS WHERE USER_NUM = %1 AND LEVEL_DEF_NUM = %2")
                                               .arg(TPracticeRoad::userNumOf(QStringLiteral("student2")))
                                               .arg(PractisedLevel))
                 .value(1),
             0);
    teacher.close();
}

// The supplied level on a computer without a sound output: the question, which is only its
// recording, says that it cannot be played here; its answers take nothing and Replay is
// disabled, and Submit offers the next question, which the student passes on to without a
// mark (by the button, and by Return where the keyboard focus is). Nothing of it is counted
// and closing the window stores nothing.
void TstKoldarMainInstrumentRecognition::practiseWithoutSound(TKoldarMain &window, TRecognitionStudent &student)
{
    useNullWaves({});
    TZInsRecDrill *drill = nullptr;
    TPracticeRoad::startSuppliedLevel(window, SyllabusNum, RecognitionTopicNum, SyllabusLevels, PractisedLevel, drill);
    if (QTest::currentTestFailed())
        return;
    const QString notice = QStringLiteral("No sound output: this question is only heard, and it cannot be played "
                                          "here, so it takes no answer and is not marked.");
    TZInsRecDrillForm *form = nullptr;
    constexpr int Passed = 3;
    for (int passed = 0; passed < Passed; ++passed) {
        // A question the form has put up and takes input for.
        QTRY_VERIFY_WITH_TIMEOUT((form = window.findChild<TZInsRecDrillForm *>()) && form->isVisible() && form->active
                                     && drill->correctIndex >= 0,
                                 30000);
        const auto *shown = form->findChild<QLabel *>(QStringLiteral("soundNotice"));
        QVERIFY(shown && shown->isVisible());
        QCOMPARE(shown->text(), notice);
        for (int id = 0; id < TZInsRecDrill::MaxChoices; ++id)
            QVERIFY(!form->answerButton(id)->isEnabled());
        const auto *buttons = form->findChild<TDrillButtonBox *>(QStringLiteral("drillButtons"));
        QVERIFY(buttons);
        QPushButton *replay = buttons->button(TDrillButtonBox::Replay);
        QVERIFY(replay && replay->isVisible());
        QVERIFY(!replay->isEnabled());
        QPushButton *next = buttons->button(TDrillButtonBox::Submit);
        QVERIFY(next && next->isVisible() && next->isEnabled());
        QCOMPARE(next->text(), QStringLiteral("Next Question"));
        QCOMPARE(form->isAnswerComplete(), notice);

        QSignalSpy ended(form, &TDrillForm::questionEnded);
        if (passed < Passed - 1) {
            QTest::mouseClick(next, Qt::LeftButton);
        } else {
            form->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(form));
            QTest::keyClick(form->windowHandle(), Qt::Key_Return);
        }
        QCOMPARE(ended.size(), 1);
        QCOMPARE(ended.constFirst().constFirst().toInt(), int(TCourseEnumsNS::cdaNotAttempted));
        QVERIFY(drill->questionSound.isEmpty());
    }
    // The next question is up, and none of those passed was counted or marked.
    QTRY_VERIFY_WITH_TIMEOUT(form->isVisible() && form->active && drill->correctIndex >= 0, 30000);
    QCOMPARE(drill->counters.que, 0);
    QCOMPARE(drill->counters.att, 0);
    QCOMPARE(student.results.size(), 0);
    QCOMPARE(student.retryOffers.size(), 0);
    form->close();
    QTRY_VERIFY_WITH_TIMEOUT(!window.practiseRunner(), 30000);
    QCOMPARE(student.results.size(), 0);
}

QTEST_MAIN(TstKoldarMainInstrumentRecognition)
#include "tst_koldar_main_instrument_recognition.moc"
