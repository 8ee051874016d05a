// A student of the demo school practises clef transposition end to end: the window signs in
// to the local service in its own process, the topic is opened on the practice page and a
// supplied level picked in the chooser; melodies are written onto the answer staff by
// clicking the rests at the notes' places (accidentals from the palette before the note)
// and chosen by clicking an answer staff (once a wrong one, whose offer of another try is
// declined), each followed by its result page, where a right answer has no note drawn as
// wrong. The rows the run stored are read back
// through the service as the school's teacher. Another student sets a level of his own
// from the chooser's Custom Level in the topic's editor and practises it.

#include "answer_staff_support.h"
#include "practice_road_support.h"
#include "sign_in_support.h"
#include "window_step_support.h"
#include "../../../notation/notation_layout_state.h"
#include "../../../notation/notation_wrong_marks.h"

#include "application/program_identity.h"
#include "application/runners/practise_runner.h"
#include "application/startup/koldar_main.h"
#include "content/topics/level.h"
#include "content/topics/topic_level.h"
#include "core/random/random.h"
#include "forms/frm_level_syllabus_choose.h"
#include "forms/level_custom_form.h"
#include "forms/result_desktop_form.h"
#include "forms/results/retry_form.h"
#include "notation/bar/notation_bar.h"
#include "notation/controls/note_palette.h"
#include "notation/measure/notation_measure.h"
#include "notation/model/notation_staff_position.h"
#include "notation/palette/note_palette_flags.h"
#include "notation/part/notation_part.h"
#include "notation/symbols/notation_event.h"
#include "notation/symbols/notation_event_division.h"
#include "notation/symbols/notation_note.h"
#include "notation/system/notation_system.h"
#include "notation/voice/notation_voice.h"
#include "notation/widget/notation_widget.h"
#include "topics/z_cletra/z_cletra_drill.h"
#include "topics/z_cletra/z_cletra_drill_form.h"
#include "topics/z_cletra/z_cletra_level.h"
#include "topics/z_cletra/z_cletra_level_editor.h"
#include "widget/controls/check_box_list.h"
#include "widget/drill/drill_button_box.h"
#include "widget/message/scripted_answers.h"

#include <QtCore/QDate>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QRegularExpression>
#include <QtCore/QTemporaryDir>
#include <QtSql/QSqlQuery>
#include <QtSql/QSqlRecord>
#include <QtTest/QtTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QToolButton>

#include <memory>

namespace {

constexpr int CleTraTopicNum = 130;
constexpr int SyllabusNum = 47;
// Treble or bass melodies written in the alto clef at the same pitch, by both question types.
constexpr int PractisedLevel = 130003;
const QList<int> SyllabusLevels{130001, 130002, 130003, 130004};
constexpr int MaxQuestions = 30;
constexpr unsigned PracticeSeed = 29;

const TWindowStep::TStepVariables Steps("KD_CLETRA");

using TSignIn::TAccount;
using TPracticeRoad::TPractisingStudent;
using TPracticeRoad::TResultSeen;
using namespace TAnswerStaff;

// A click on the text of a row of a list of check boxes.
void clickRow(TCheckBoxList *list, int row)
{
    QVERIFY(list && list->isVisible() && row < list->count());
    const QRect rect = list->visualItemRect(list->item(row));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(rect.right() - 10, rect.center().y()));
}

// The practising student who also notes, on each result page of one score, which events of
// the last staff ("Your answer") are drawn in the colour of a wrong note.
class TCleTraStudent : public TPractisingStudent
{
public:
    using TPractisingStudent::TPractisingStudent;

    QList<QList<int>> answersDrawnAsWrong;

protected:
    bool answerOwn(QWidget *window) override
    {
        auto *result = qobject_cast<TResultDesktopForm *>(window);
        if (!result || !result->page() || window->property("answered").toBool() || !result->page()->isPageOneScore())
            return false;
        const TNotation *score = result->page()->scoreOne();
        answersDrawnAsWrong.append(score->PartCount() > 0 ? eventsDrawnAsWrong(*score->Part(score->PartCount() - 1))
                                                          : QList<int>());
        // The shared student continues from the page.
        return false;
    }
};

} // namespace

class TstKoldarMainPracticeCleTra : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void clefTranspositionPractised();
    void customLevelPractised();

private:
    void practise(TKoldarMain &window, TCleTraStudent &student);
    void practiseCustomLevel(TKoldarMain &window, TPractisingStudent &student);
    // Writes the drill's answer onto the answer staff note by note.
    void writeAnswer(TZCleTraDrillForm &form, const TZCleTraDrill &drill);
    // Clicks answer staff index + 1.
    void chooseStaff(TZCleTraDrillForm &form, int index);

    QTemporaryDir mFolder;
    TSignIn::TDemoSchool mDemo;
    TProgramIdentity mIdentity{2};
};

void TstKoldarMainPracticeCleTra::initTestCase()
{
    QString error;
    QVERIFY2(TSignIn::startTestCase(Steps.inWindowProcess(), Steps.folderVariable(), mFolder, mDemo, &error),
             qPrintable(error));
}

void TstKoldarMainPracticeCleTra::init()
{
    TPracticeRoad::declineLevelAdvice();
}

void TstKoldarMainPracticeCleTra::cleanup()
{
    QVERIFY(!TSignIn::finishTest());
}

void TstKoldarMainPracticeCleTra::clefTranspositionPractised()
{
    if (Steps.inWindowProcess()) {
        Steps.inWindow(mIdentity, this, &TstKoldarMainPracticeCleTra::practise);
        return;
    }

    const TAccount studentAccount = mDemo.accounts.value(QStringLiteral("Student"));
    QString output;
    QVERIFY2(Steps.run(mDemo, mFolder, QStringLiteral("clefTranspositionPractised"), &output),
             "the practice in the window failed");
    const int answered = TPracticeRoad::answeredIn(mFolder);
    QVERIFY(answered >= 3);

    // One row of the level for the day; every answer but one was right.
    TPracticeRoad::checkStoredPractice(mDemo, QStringLiteral("cletra-teacher"), studentAccount.loginName, SyllabusNum,
                                       CleTraTopicNum, PractisedLevel, answered, answered - 1);
}

void TstKoldarMainPracticeCleTra::customLevelPractised()
{
    if (Steps.inWindowProcess()) {
        Steps.inWindow(mIdentity, this, &TstKoldarMainPracticeCleTra::practiseCustomLevel,
                       TWindowStep::TSignInCheck::SignedIn);
        return;
    }
    // The school's second student, so that the first one's rows stay the supplied level's.
    QVERIFY(mDemo.logins.contains(QStringLiteral("student2")));
    QString output;
    QVERIFY2(Steps.run(mDemo, mFolder, QStringLiteral("customLevelPractised"), &output, QStringLiteral("student2")),
             "the custom level practice in the window failed");
}

// From the chooser's Custom Level the topic's editor sets a level of chosen answers from
// the alto to the tenor clef at the same pitch, on major melodies; the question that comes
// is one of that level, answered and marked.
void TstKoldarMainPracticeCleTra::practiseCustomLevel(TKoldarMain &window, TPractisingStudent &student)
{
    QString problem;
    TfrmLevelSyllabusChoose *chooser = TPracticeRoad::openTopic(window, SyllabusNum, CleTraTopicNum, &problem);
    QVERIFY2(chooser, qPrintable(problem));
    QTest::mouseClick(chooser->findChild<QToolButton *>(QStringLiteral("btnCustomLevel")), Qt::LeftButton);
    TLevelCustomForm *custom = chooser->customForm();
    QTRY_VERIFY_WITH_TIMEOUT(custom && custom->isVisible(), 30000);
    auto *editor = qobject_cast<TZCleTraLevelEditor *>(custom->editor());
    QVERIFY(editor);
    const auto box = [editor](const QString &name) { return editor->findChild<QCheckBox *>(name); };
    clickBox(box(QStringLiteral("cbQuestion2")));
    clickBox(box(QStringLiteral("cbTra4")));
    clickBox(box(QStringLiteral("cbTra4_Oct")));
    clickBox(box(QStringLiteral("cbTra2")));
    QVERIFY(!box(QStringLiteral("cbTra2_Oct"))->isEnabled());
    clickBox(box(QStringLiteral("cbTra2")));

    auto *tabs = editor->findChild<QTabBar *>();
    QVERIFY(tabs);
    QTest::mouseClick(tabs, Qt::LeftButton, Qt::NoModifier, tabs->tabRect(1).center());
    QCOMPARE(editor->currentIndex(), 1);
    auto *tonalities = editor->findChild<TCheckBoxList *>(QStringLiteral("tonalities"));
    clickRow(tonalities, 0);
    for (int degree = 2; degree <= 7; ++degree)
        clickBox(editor->findChild<QCheckBox *>(QStringLiteral("sca_deg_%1").arg(degree)));
    auto *noteSets = editor->findChild<TCheckBoxList *>(QStringLiteral("noteSets"));
    QVERIFY(noteSets && noteSets->count() > 0);
    clickRow(noteSets, 0);
    if (QTest::currentTestFailed())
        return;

    // The supplied questions of the level the editor made do not change from run to run.
    TRandom::seed(PracticeSeed);
    QTest::mouseClick(custom->findChild<QPushButton *>(QStringLiteral("btnStart")), Qt::LeftButton);
    TPractiseRunner *runner = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((runner = window.practiseRunner()) && runner->currentDrill(), 30000);
    auto *cleTra = qobject_cast<TZCleTraDrill *>(runner->currentDrill());
    QVERIFY(cleTra);
    auto *level = qobject_cast<TZCleTraLevel *>(cleTra->currentLevel());
    QVERIFY(level);
    QCOMPARE(level->questionTypes, (std::array<bool, 2>{false, true}));
    for (int n = 0; n < CleTraTranspositionCount; ++n) {
        QCOMPARE(level->transpositions[std::size_t(n)], n == 4);
        QCOMPARE(level->octaveCorrect[std::size_t(n)], n == 4);
    }
    QCOMPARE(level->check(), QString());

    TZCleTraDrillForm *form = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((form = window.findChild<TZCleTraDrillForm *>()) && form->isVisible(), 30000);
    QCOMPARE(cleTra->questionType, int(TZCleTraDrill::ChoiceType));
    QCOMPARE(cleTra->questionClef, int(TClefTypeNS::ctAlto));
    QCOMPARE(cleTra->targetClef, int(TClefTypeNS::ctTenor));
    QCOMPARE(form->findChild<QLabel *>(QStringLiteral("instructions"))->text(),
             QStringLiteral("<b>Which melody is correctly transposed from Alto to Tenor clef?</b> "
                            "The notes must be at the same pitch, with no octave displacement."));
    chooseStaff(*form, cleTra->correctChoice);
    QCOMPARE(cleTra->chosenChoice, cleTra->correctChoice);
    QPushButton *submit =
        form->findChild<TDrillButtonBox *>(QStringLiteral("drillButtons"))->button(TDrillButtonBox::Submit);
    QTest::mouseClick(submit, Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(student.results.size(), 1, 30000);
    QVERIFY(student.results.constFirst().correct);
    QTRY_VERIFY_WITH_TIMEOUT(form->isVisible() && cleTra->counters.att == 1, 30000);
    form->close();
    QTRY_VERIFY_WITH_TIMEOUT(!window.practiseRunner(), 30000);
}

void TstKoldarMainPracticeCleTra::writeAnswer(TZCleTraDrillForm &form, const TZCleTraDrill &drill)
{
    auto *score = form.findChild<TNotation *>(QStringLiteral("notation"));
    QVERIFY(score && score->isVisible() && score->PartCount() == 2);
    auto *palette = form.findChild<TfrmNotePalette *>(QStringLiteral("notePalette"));
    QVERIFY(palette && palette->isVisible());

    const QList<int> bars = barsOf(*score->Part(1));
    QCOMPARE(bars.size(), drill.answer.size());
    for (int i = 0; i < drill.answer.size(); ++i) {
        const TMidiPlayNote &note = drill.answer.at(i);
        if (!note.isNote())
            continue;
        TNotationEvent *event = eventsOf(*score->Part(1)).at(i);
        QVERIFY(event->rest);
        TPracticeRoad::signBeforeTheNote(*palette, *score, 1, bars.at(i), event, note.noteName, note.octave);
        if (QTest::currentTestFailed())
            return;
        clickAt(*score, placeOf(*score, 1, bars.at(i), *event, noteNameNatural(note.noteName), note.octave));
        event = eventsOf(*score->Part(1)).at(i);
        QVERIFY2(!event->rest && event->NoteCount() == 1, qPrintable(QStringLiteral("note %1 not entered").arg(i)));
        QCOMPARE(event->NoteAt(0)->Pitch().toString(), note.pitch().toString());
    }
    // Each note re-laid out what it changed: the staff stands as a layout of the whole
    // written answer places it.
    std::unique_ptr<TNotationScore> whole(score->Clone(true, false, true));
    whole->scaleFactor = score->scaleFactor;
    whole->zoom = score->zoom;
    whole->viewportWidth = score->viewportWidth;
    whole->viewportHeight = score->viewportHeight;
    whole->Relayout();
    QCOMPARE(layoutStateFull(*score), layoutStateFull(*whole));
}

void TstKoldarMainPracticeCleTra::chooseStaff(TZCleTraDrillForm &form, int index)
{
    auto *score = form.findChild<TNotation *>(QStringLiteral("notation"));
    QVERIFY(score && score->isVisible() && score->PartCount() == 4);
    const TNotationEvent *first = eventsOf(*score->Part(index + 1)).value(0);
    QVERIFY(first);
    int name = 0;
    int octave = 0;
    middleLine(score->Part(index + 1)->clefType, name, octave);
    clickAt(*score, placeOf(*score, index + 1, 0, *first, name, octave));
}

void TstKoldarMainPracticeCleTra::practise(TKoldarMain &window, TCleTraStudent &student)
{
    TZCleTraDrill *cleTra = nullptr;
    TPracticeRoad::startSuppliedLevel(window, SyllabusNum, CleTraTopicNum, SyllabusLevels, PractisedLevel, cleTra, {},
                                      false, PracticeSeed);
    if (QTest::currentTestFailed())
        return;

    QSet<int> kinds;
    bool wrongGiven = false;
    int answered = 0;
    TZCleTraDrillForm *form = nullptr;
    while (kinds.size() < 2 || !wrongGiven) {
        QVERIFY2(answered < MaxQuestions, "both question types and a wrong choice did not come up");
        QTRY_VERIFY_WITH_TIMEOUT((form = window.findChild<TZCleTraDrillForm *>()) && form->isVisible(), 30000);
        const int kind = cleTra->questionType;
        // The first chosen answer is a wrong one.
        const bool right = kind == TZCleTraDrill::NotateType || wrongGiven;
        if (kind == TZCleTraDrill::NotateType) {
            writeAnswer(*form, *cleTra);
        } else {
            const int index = right ? cleTra->correctChoice : (cleTra->correctChoice + 1) % 3;
            chooseStaff(*form, index);
            QCOMPARE(cleTra->chosenChoice, index);
        }
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(form->isAnswerComplete(), QString());
        QPushButton *submit =
            form->findChild<TDrillButtonBox *>(QStringLiteral("drillButtons"))->button(TDrillButtonBox::Submit);
        QVERIFY(submit && submit->isVisible());
        QTest::mouseClick(submit, Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(student.results.size(), answered + 1, 30000);
        QCOMPARE(student.retryOffers,
                 wrongGiven || !right ? QStringList{QStringLiteral("Not quite... Do you wish to try again?")}
                                      : QStringList());
        const TResultSeen &seen = student.results.constLast();
        QCOMPARE(seen.correct, right);
        const QStringList staffs = right ? QStringList{QStringLiteral("Question"), QStringLiteral("Your answer")}
                                         : QStringList{QStringLiteral("Question"), QStringLiteral("Correct answer"),
                                                       QStringLiteral("Your answer")};
        QCOMPARE(seen.staffs, staffs);
        QCOMPARE(seen.title, right ? QStringLiteral("Excellent") : QStringLiteral("Keep practising"));
        QCOMPARE(seen.continueText, QStringLiteral("Continue"));
        // A right answer's staff draws no note as wrong: the pointer's way over the notes
        // while they were written leaves no mark.
        QCOMPARE(student.answersDrawnAsWrong.size(), student.results.size());
        if (right)
            QCOMPARE(student.answersDrawnAsWrong.constLast(), QList<int>());
        if (right)
            kinds.insert(kind);
        else
            wrongGiven = true;
        ++answered;
        QTRY_VERIFY_WITH_TIMEOUT(form->isVisible() && cleTra->counters.att == answered, 30000);
    }

    TPracticeRoad::closeDrillForm(window, *form, student);
    if (QTest::currentTestFailed())
        return;
    TPracticeRoad::keepAnswered(Steps, answered);
}

QTEST_MAIN(TstKoldarMainPracticeCleTra)
#include "tst_koldar_main_practice_cletra.moc"
