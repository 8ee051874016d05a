// A student of the demo school practises the scales topic end to end: the window signs in
// to the local service in its own process, the topic is opened on the practice page and a
// supplied level picked in the chooser; identify questions are answered by clicking a scale
// (once a wrong one, whose offer of another try is declined) and click-in questions by
// writing the scale's notes after the given first one on the staff, each followed by its
// result page. The rows the run stored are read back through the service as the school's
// teacher.

#include "practice_road_support.h"
#include "sign_in_support.h"
#include "window_step_support.h"
#include "test_paths.h"

#include "application/program_identity.h"
#include "application/runners/lesson_runner.h"
#include "application/runners/practise_runner.h"
#include "application/settings/program_settings.h"
#include "application/startup/frm_login.h"
#include "application/startup/koldar_main.h"
#include "content/music/note_name.h"
#include "content/theory_reference/scale.h"
#include "content/topics/level.h"
#include "content/topics/topic_level.h"
#include "core/resources/search_paths.h"
#include "forms/frm_level_syllabus_choose.h"
#include "forms/lesson_viewer.h"
#include "forms/level_custom_form.h"
#include "forms/main/main_page_practise.h"
#include "forms/main/main_pages.h"
#include "forms/main/topic_group_labels.h"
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
#include "test_paths.h"
#include "topics/level_editor/level_editor_scale.h"
#include "topics/z_sca/z_sca_drill.h"
#include "topics/z_sca/z_sca_drill_form.h"
#include "topics/z_sca/z_sca_info_widget.h"
#include "topics/z_sca/z_sca_level.h"
#include "topics/z_sca/z_sca_level_editor.h"
#include "widget/admin/admin_ids.h"
#include "widget/controls/button_group.h"
#include "widget/controls/label_widget.h"
#include "widget/drill/drill_button_box.h"
#include "widget/lesson/objects/lesson_objects.h"
#include "widget/message/scripted_answers.h"
#include "widget/value/list_widget.h"

#include <QtCore/QDate>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QRegularExpression>
#include <QtCore/QSettings>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtTest/QtTest>
#include <QtSql/QSqlRecord>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QToolButton>

#include <memory>

namespace {

constexpr int ScalesTopicNum = 112;
constexpr int SyllabusNum = 47;
// The level practised: major and natural minor scales, named and clicked in.
constexpr int PractisedLevel = 112001;
const QList<int> SyllabusLevels{112001, 112002, 112003, 112004, 112005};
// Enough questions for both kinds to come up.
constexpr int MaxQuestions = 40;

const TWindowStep::TStepVariables Steps("KD_SCALES");
constexpr int JazzScalesTopicNum = 115;

using TSignIn::TAccount;
using TPracticeRoad::TPractisingStudent;
using TPracticeRoad::TResultSeen;

// The notes of the first measure with their octaves, as "D5 E5 F#5".
QString measureNotes(TNotation &notation)
{
    TMidiPlayList notes;
    notation.Part(0)->MeasureAt(0)->PlayNotesGet(notes, 0);
    QStringList names;
    for (const TMidiPlayNote &note : std::as_const(notes)) {
        if (note.isNote())
            names.append(note.pitch().toString());
    }
    return names.join(QLatin1Char(' '));
}

} // namespace

class TstKoldarMainScales : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void suppliedLevelIsPractisedAndStored();
    void customJazzLevelIsPractised();
    void lessonShowsTheScalesOfItsPage();

private:
    void practise(TKoldarMain &window, TPractisingStudent &student);
    void practiseCustomJazzLevel(TKoldarMain &window, TPractisingStudent &student);
    void showLesson(TKoldarMain &window, TPractisingStudent &student);
    // Clicks the asked scale's button, or another one: the name of the one clicked.
    QString answerByChoice(TZScaDrillForm &form, const TZScaDrill &drill, bool right);
    // Writes the scale after its given first note: each note clicked at the end of the
    // staff at its place, its accidental chosen on the palette before it where it needs one.
    void answerByNotation(TZScaDrillForm &form, const TZScaDrill &drill);

    QTemporaryDir mFolder;
    TSignIn::TDemoSchool mDemo;
    TProgramIdentity mIdentity{2};
};

void TstKoldarMainScales::initTestCase()
{
    QString error;
    QVERIFY2(TSignIn::startTestCase(Steps.inWindowProcess(), Steps.folderVariable(), mFolder, mDemo, &error),
             qPrintable(error));
}

void TstKoldarMainScales::init()
{
    // The sign-in's own dialogs go their usual way at once, and advice to change the level
    // is declined, so that the run stays at its level; boxes, agreements and result pages
    // are the student's.
    TPracticeRoad::declineLevelAdvice();
}

void TstKoldarMainScales::cleanup()
{
    QVERIFY(!TSignIn::finishTest());
}

void TstKoldarMainScales::suppliedLevelIsPractisedAndStored()
{
    if (Steps.inWindowProcess()) {
        Steps.inWindow(mIdentity, this, &TstKoldarMainScales::practise);
        return;
    }

    QString output;
    QVERIFY2(Steps.run(mDemo, mFolder, QStringLiteral("suppliedLevelIsPractisedAndStored"), &output),
             "the practice in the window failed");
    const int answered = TPracticeRoad::answeredIn(mFolder);
    QVERIFY(answered >= 3);

    // One row of the level for the day: every answer but the one wrong choice was right.
    TPracticeRoad::checkStoredPractice(mDemo, QStringLiteral("scales-teacher"),
                                       mDemo.accounts.value(QStringLiteral("Student")).loginName, SyllabusNum,
                                       ScalesTopicNum, PractisedLevel, answered, answered - 1);
}

QString TstKoldarMainScales::answerByChoice(TZScaDrillForm &form, const TZScaDrill &drill, bool right)
{
    for (int i = 0; i < TZScaDrillForm::AnswerCount; ++i) {
        auto *button = form.findChild<QRadioButton *>(QStringLiteral("answer%1").arg(i + 1));
        if (!button || !button->isVisible() || (i == drill.correctIndex) != right)
            continue;
        QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, QPoint(5, button->height() / 2));
        return button->isChecked() ? button->text() : QString();
    }
    return QString();
}

void TstKoldarMainScales::answerByNotation(TZScaDrillForm &form, const TZScaDrill &drill)
{
    auto *notation = form.findChild<TNotation *>(QStringLiteral("notation"));
    QVERIFY(notation && notation->isVisible());
    const TPitchList scale = drill.correctList.pitches();
    QCOMPARE(measureNotes(*notation), scale.constFirst().toString());
    auto *palette = form.findChild<TfrmNotePalette *>(QStringLiteral("notePalette"));
    QVERIFY(palette && palette->isVisible());
    using Bit = TNotePaletteFlags::Bit;
    static const quint64 accidentalBits[] = {Bit::DoubleFlat, Bit::Flat, 0, Bit::Sharp, Bit::DoubleSharp};
    QStringList written{scale.constFirst().toString()};
    for (qsizetype i = 1; i < scale.size(); ++i) {
        const TPitch &pitch = scale.at(i);
        // The sign first: it goes with the next note written.
        if (const quint64 bit = accidentalBits[noteNameAccidental(pitch.noteName)]) {
            QToolButton *accidental = palette->button(bit);
            QVERIFY(accidental && accidental->isVisible());
            QTest::mouseClick(accidental, Qt::LeftButton);
        }
        const TNotationBar *bar = notation->BarAt(0);
        QVERIFY(bar && bar->endColumn);
        const TNotationMeasure *measure = bar->Measure(0);
        const QPoint units(bar->System()->x + bar->x + bar->endColumn->x,
                           bar->System()->y + bar->y + measure->y
                               + staffPosition(noteNameNatural(pitch.noteName), pitch.octave, false,
                                               TClefType(drill.clef), 0));
        const QPoint pixels(notation->UnitsToPixels(units.x()), notation->UnitsToPixels(units.y()));
        QWidget *inner = notation->InnerWidget();
        QTest::mouseMove(inner, pixels + QPoint(1, 1));
        QTest::mouseMove(inner, pixels);
        QTest::mouseClick(inner, Qt::LeftButton, Qt::NoModifier, pixels);
        written.append(pitch.toString());
        QCOMPARE(measureNotes(*notation), written.join(QLatin1Char(' ')));
    }
}

void TstKoldarMainScales::practise(TKoldarMain &window, TPractisingStudent &student)
{
    TZScaDrill *scales = nullptr;
    TPracticeRoad::startSuppliedLevel(window, SyllabusNum, ScalesTopicNum, SyllabusLevels, PractisedLevel, scales);
    if (QTest::currentTestFailed())
        return;

    QSet<int> kinds;
    bool wrongGiven = false;
    int answered = 0;
    TZScaDrillForm *form = nullptr;
    while (kinds.size() < 2 || !wrongGiven) {
        QVERIFY2(answered < MaxQuestions, "both kinds of question did not come up");
        QTRY_VERIFY_WITH_TIMEOUT((form = window.findChild<TZScaDrillForm *>()) && form->isVisible(), 30000);
        const int kind = scales->questionType;
        const QString first = noteNameWords(scales->correctList.pitches().constFirst().noteName, false);
        const QString scaleName = scales->scaleName;
        const bool right = kind != TZScaDrill::IdentifyQuestion || wrongGiven;
        QString chosenName;
        if (kind == TZScaDrill::IdentifyQuestion) {
            QCOMPARE(form->findChild<QLabel *>(QStringLiteral("instructions"))->text(),
                     QStringLiteral("Identify this scale."));
            chosenName = answerByChoice(*form, *scales, right);
            QVERIFY(!chosenName.isEmpty());
        } else if (kind == TZScaDrill::NotateQuestion) {
            QVERIFY(form->findChild<QLabel *>(QStringLiteral("instructions"))
                        ->text()
                        .startsWith(QStringLiteral("Enter this scale: %1 %2 ").arg(first, scaleName)));
            answerByNotation(*form, *scales);
        } else {
            QFAIL(qPrintable(QStringLiteral("question type %1 is not one of the level's").arg(kind)));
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
        QCOMPARE(seen.topCaption, QStringLiteral("Correct answer - %1 %2").arg(first, scaleName));
        if (!right)
            QCOMPARE(seen.bottomCaption, QStringLiteral("Your answer - %1 %2").arg(first, chosenName));
        QCOMPARE(seen.continueText, QStringLiteral("Continue"));
        if (right)
            kinds.insert(kind);
        else
            wrongGiven = true;
        ++answered;
        QTRY_VERIFY_WITH_TIMEOUT(form->isVisible() && scales->counters.att == answered, 30000);
    }

    TPracticeRoad::closeDrillForm(window, *form, student);
    if (QTest::currentTestFailed())
        return;
    TPracticeRoad::keepAnswered(Steps, answered);
}

// The school's second student sets up a jazz-scales level of their own from the chooser's
// Custom Level: identify questions over two modes picked in the editor's scale list. The
// level is then practised: every question asks one of the two, in a window of its own.
void TstKoldarMainScales::customJazzLevelIsPractised()
{
    if (Steps.inWindowProcess()) {
        Steps.inWindow(mIdentity, this, &TstKoldarMainScales::practiseCustomJazzLevel,
                       TWindowStep::TSignInCheck::SignedIn);
        return;
    }
    QVERIFY(mDemo.logins.contains(QStringLiteral("student2")));
    QString output;
    QVERIFY2(Steps.run(mDemo, mFolder, QStringLiteral("customJazzLevelIsPractised"), &output, QStringLiteral("student2")),
             "the custom jazz-scales practice in the window failed");
}

void TstKoldarMainScales::practiseCustomJazzLevel(TKoldarMain &window, TPractisingStudent &student)
{
    TLevelCustomForm *form = nullptr;
    TZScaLevelEditor *editor = nullptr;
    TPracticeRoad::openCustomLevel(window, SyllabusNum, JazzScalesTopicNum, form, editor);
    if (QTest::currentTestFailed())
        return;

    // Identify questions only, over Dorian and Mixolydian.
    auto *identify = editor->findChild<QCheckBox *>(QStringLiteral("question_identify"));
    QVERIFY(identify->isChecked());
    for (const char *name : {"question_notate", "question_fix"})
        QVERIFY(!editor->findChild<QCheckBox *>(QLatin1String(name))->isChecked());
    auto *scales = editor->findChild<TLevelEditorScale *>(QStringLiteral("selectScales"));
    QVERIFY(scales);
    auto *available = scales->findChild<TListWidget *>(QStringLiteral("availableList"));
    auto *include = scales->findChild<QAbstractButton *>(QStringLiteral("btnInclude"));
    QVERIFY(available && include);
    const QStringList wanted{QStringLiteral("Dorian"), QStringLiteral("Mixolydian")};
    for (const QString &name : wanted) {
        const QList<QListWidgetItem *> found = available->findItems(name, Qt::MatchExactly);
        QCOMPARE(found.size(), 1);
        QTest::mouseClick(available->viewport(), Qt::LeftButton, Qt::NoModifier,
                          available->visualItemRect(found.constFirst()).center());
        QTest::mouseClick(include, Qt::LeftButton);
    }
    QTest::mouseClick(form->findChild<QPushButton *>(QStringLiteral("btnStart")), Qt::LeftButton);

    TZScaDrillForm *drillForm = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((drillForm = window.findChild<TZScaDrillForm *>()) && drillForm->isVisible(), 30000);
    TPractiseRunner *runner = window.practiseRunner();
    QVERIFY(runner);
    QCOMPARE(runner->topicNum(), JazzScalesTopicNum);
    auto *drill = qobject_cast<TZScaDrill *>(runner->currentDrill());
    QVERIFY(drill);
    auto *level = qobject_cast<TZScaLevel *>(drill->currentLevel());
    QVERIFY(level);
    QCOMPARE(level->scales.scales.nums(), (QList<int>{5, 8}));

    for (int answered = 0; answered < 3; ++answered) {
        QTRY_VERIFY_WITH_TIMEOUT(drillForm->isVisible() && drill->counters.att == answered, 30000);
        QCOMPARE(drill->questionType, int(TZScaDrill::IdentifyQuestion));
        QVERIFY(wanted.contains(drill->scaleName));
        QStringList offered;
        for (int i = 0; i < TZScaDrillForm::AnswerCount; ++i) {
            auto *button = drillForm->findChild<QRadioButton *>(QStringLiteral("answer%1").arg(i + 1));
            if (button->isVisible())
                offered.append(button->text());
        }
        QCOMPARE(offered, wanted);
        QVERIFY(!answerByChoice(*drillForm, *drill, true).isEmpty());
        QTest::mouseClick(drillForm->findChild<TDrillButtonBox *>(QStringLiteral("drillButtons"))
                              ->button(TDrillButtonBox::Submit),
                          Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(student.results.size(), answered + 1, 30000);
        QVERIFY(student.results.constLast().correct);
    }
    QTRY_VERIFY_WITH_TIMEOUT(drillForm->isVisible() && drill->counters.att == 3, 30000);
    drillForm->close();
    QTRY_VERIFY_WITH_TIMEOUT(!window.practiseRunner(), 30000);
}

// The Scales topic's Lessons button opens its first lesson, "Scales on the Keyboard", whose
// scale panel lists the two scales the page names.
void TstKoldarMainScales::lessonShowsTheScalesOfItsPage()
{
    if (Steps.inWindowProcess()) {
        // The lesson packs as the build makes them, and the lesson objects the program's main
        // registers.
        setupSearchPaths();
        registerLessonObjects();
        QDir::setSearchPaths(QStringLiteral("lessons"), {kdTestPath(KD_LESSONS_PACK_DIR)});
        Steps.inWindow(mIdentity, this, &TstKoldarMainScales::showLesson, TWindowStep::TSignInCheck::SignedIn);
        return;
    }
    QString output;
    QVERIFY2(Steps.run(mDemo, mFolder, QStringLiteral("lessonShowsTheScalesOfItsPage"), &output),
             "the lesson in the window failed");
}

void TstKoldarMainScales::showLesson(TKoldarMain &window, TPractisingStudent &)
{
    QString problem;
    TfrmLevelSyllabusChoose *chooser = TPracticeRoad::openTopic(window, SyllabusNum, ScalesTopicNum, &problem);
    QVERIFY2(chooser, qPrintable(problem));
    auto *lessons = chooser->findChild<QAbstractButton *>(QStringLiteral("btnLessons"));
    QVERIFY(lessons && lessons->isVisible());
    QTest::mouseClick(lessons, Qt::LeftButton);
    TLessonRunner *runner = window.lessonRunner();
    QVERIFY(runner);
    QTRY_VERIFY_WITH_TIMEOUT(runner->viewer && runner->viewer->isVisible(), 30000);
    // Lesson 16 of the supplied lessons, "Scales on the Keyboard", comes first.
    QTRY_COMPARE_WITH_TIMEOUT(runner->currentLessonNum, 16, 30000);
    TZScaInfoWidget *panel = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((panel = runner->viewer->findChild<TZScaInfoWidget *>()), 30000);
    QCOMPARE(panel->scaleNumbers(), QStringLiteral("1,4"));
    auto *list = panel->findChild<TListWidget *>(QStringLiteral("scaleList"));
    QVERIFY(list);
    QStringList shown;
    for (int row = 0; row < list->count(); ++row)
        shown.append(list->item(row)->text());
    QStringList expected;
    for (const int num : {1, 4}) {
        const QSharedPointer<TScale> scale = TScaleData::instance()->findScale(num);
        QVERIFY(scale);
        expected.append(scale->displayName());
    }
    expected.sort();
    QCOMPARE(shown, expected);
}

QTEST_MAIN(TstKoldarMainScales)
#include "tst_koldar_main_scales.moc"
