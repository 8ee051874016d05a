// A student of the demo school practises the guitar chord symbol topic end to end: the
// window signs in to the local service in its own process, the topic is opened on the
// practice page and its first supplied level picked in the chooser; questions are answered
// by ticking a chord symbol (the first one wrongly, whose offer of another try is
// declined), each followed by its result page with the tabs of the correct and the chosen
// symbol. The rows the run stored are read back through the service as the school's
// teacher. The topic's Lessons button then opens "Guitar Chords", whose guitar symbol panel
// lists the symbols; and the chooser's Custom Level opens the topic's level editor, in which
// two symbols are picked and then practised. student1 answers the jazz chord shapes, fingered
// up the neck, rightly: the question's and the result page's tabs show every stopped string.

#include "practice_road_support.h"
#include "sign_in_support.h"
#include "window_step_support.h"
#include "test_paths.h"

#include "application/program_identity.h"
#include "application/runners/lesson_runner.h"
#include "application/runners/practise_runner.h"
#include "application/startup/koldar_main.h"
#include "content/reference/guitar_symbol.h"
#include "content/topics/level.h"
#include "content/topics/topic_level.h"
#include "core/resources/search_paths.h"
#include "forms/frm_level_syllabus_choose.h"
#include "forms/lesson_viewer.h"
#include "forms/level_custom_form.h"
#include "forms/result_desktop_form.h"
#include "forms/results/retry_form.h"
#include "topics/z_guisym/z_guisym_drill.h"
#include "topics/z_guisym/z_guisym_drill_form.h"
#include "topics/level_editor/select_available.h"
#include "topics/z_guisym/z_guisym_info_widget.h"
#include "topics/z_guisym/z_guisym_level_editor.h"
#include "widget/drill/drill_button_box.h"
#include "widget/lesson/lesson_widget.h"
#include "widget/lesson/objects/lesson_objects.h"
#include "widget/message/scripted_answers.h"
#include "widget/sound/guitar_tab.h"
#include "widget/value/list_widget.h"

#include <QtCore/QDate>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QRegularExpression>
#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>
#include <QtTest/QtTest>
#include <QtSql/QSqlRecord>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QToolButton>

#include <algorithm>

namespace {

constexpr int GuitarSymbolTopicNum = 147;
constexpr int SyllabusNum = 47;
constexpr int PractisedLevel = 147001;
const QList<int> SyllabusLevels{147001, 147002, 147003, 147004, 147005};
constexpr int JazzLevel = 147005;
// The first question is answered wrongly, the others rightly.
constexpr int Questions = 3;

const TWindowStep::TStepVariables Steps("KD_GUISYM");

using TSignIn::TAccount;

// One result page as the student saw it.
struct TResultSeen
{
    bool correct = false;
    QString correctCaption;
    QString yourCaption;
    QStringList correctStrings;
    QString continueText;
    // The correct symbol's tab as the page drew it.
    QImage correctTab;
};

QStringList tabStrings(const TGuitarTab *tab)
{
    if (!tab)
        return {};
    return {tab->string1EHigh(), tab->string2B(), tab->string3G(), tab->string4D(), tab->string5A(),
            tab->string6ELow()};
}

// Plays the student while it lives: signs in, answers each message box with its first
// button, declines each offer to try a wrong answer again and continues from each result
// page, keeping what the pages and the offers said.
class TPractisingStudent : public TSignIn::TUser
{
public:
    explicit TPractisingStudent(TAccount account)
        : TUser(std::move(account))
    {
    }

    QStringList retryOffers;
    QList<TResultSeen> results;

private:
    bool answer(QWidget *window) override
    {
        if (auto *result = qobject_cast<TResultDesktopForm *>(window)) {
            TResultPageMobile *page = result->page();
            if (!page)
                return false;
            window->setProperty("answered", true);
            const auto text = [page](const char *name) {
                const auto *label = page->findChild<QLabel *>(QLatin1String(name));
                return label && label->isVisible() ? label->text() : QString();
            };
            QAbstractButton *yes = page->yesButton();
            auto *correctTab = page->findChild<TGuitarTab *>(QStringLiteral("guitabCorrect"));
            results.append({page->property("correct").toBool(), text("guitabCorrectLabel"),
                            text("guitabYourAnswerLabel"), tabStrings(correctTab),
                            yes && yes->isVisible() ? yes->text() : QString(),
                            correctTab ? correctTab->grab().toImage() : QImage()});
            if (yes)
                pressLater(yes);
            return true;
        }
        if (auto *retry = qobject_cast<TRetryForm *>(window)) {
            auto *buttons = retry->findChild<QDialogButtonBox *>(QStringLiteral("buttons"));
            if (!buttons)
                return false;
            window->setProperty("answered", true);
            QStringList texts;
            for (const char *name : {"correctText", "continueText"}) {
                if (const auto *label = retry->findChild<QLabel *>(QLatin1String(name)))
                    texts.append(label->text());
            }
            retryOffers.append(texts.join(QLatin1Char(' ')));
            pressLater(buttons->button(QDialogButtonBox::No));
            return true;
        }
        return false;
    }
};

// Why a tab drawn of a shape up the neck (every stopped fret above the fourth) misses one of
// its notes, empty when it shows them all: each stopped string's marker stands in the grid
// at its fret counted from the shape's lowest, whose row is the grid's first.
QString missingNotes(const QImage &tab, const QStringList &strings)
{
    if (tab.isNull())
        return QStringLiteral("no tab drawn");
    int lowest = 10;
    for (const QString &text : strings) {
        if (text.size() >= 2 && (text.at(0) == u'P' || text.at(0) == u'B') && text.at(1).isDigit())
            lowest = std::min(lowest, text.at(1).digitValue());
    }
    for (int string = 1; string <= 6; ++string) {
        const QString &text = strings.at(string - 1);
        if (text.size() < 2 || text.at(0) != u'P' || !text.at(1).isDigit())
            continue;
        // Beside the string's line, at the marker's middle.
        const QPoint centre(TGuitarTab::columnLeft(string) + 12, 40 + 20 * (text.at(1).digitValue() - lowest));
        if (!tab.rect().contains(centre) || QColor(tab.pixel(centre)).lightness() >= 128)
            return QStringLiteral("string %1 (%2) shows no note at (%3, %4)")
                .arg(string)
                .arg(text)
                .arg(centre.x())
                .arg(centre.y());
    }
    return {};
}

} // namespace

class TstKoldarMainGuitarSymbols : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void practisedLevelIsStored();
    void lessonShowsTheSymbols();
    void customLevelIsPractised();
    void jazzShapesAreAnsweredRight();

private:
    void practise(TKoldarMain &window, TPractisingStudent &student);
    void showLesson(TKoldarMain &window, TPractisingStudent &student);
    void practiseCustomLevel(TKoldarMain &window, TPractisingStudent &student);
    void practiseJazzShapes(TKoldarMain &window, TPractisingStudent &student);

    QTemporaryDir mFolder;
    TSignIn::TDemoSchool mDemo;
    TProgramIdentity mIdentity{2};
};

void TstKoldarMainGuitarSymbols::initTestCase()
{
    QString error;
    QVERIFY2(TSignIn::startTestCase(Steps.inWindowProcess(), Steps.folderVariable(), mFolder, mDemo, &error),
             qPrintable(error));
}

void TstKoldarMainGuitarSymbols::init()
{
    // Advice to change the level is declined, so that the run stays at its level.
    TPracticeRoad::declineLevelAdvice();
}

void TstKoldarMainGuitarSymbols::cleanup()
{
    QVERIFY(!TSignIn::finishTest());
}

void TstKoldarMainGuitarSymbols::practisedLevelIsStored()
{
    if (Steps.inWindowProcess()) {
        Steps.inWindow(mIdentity, this, &TstKoldarMainGuitarSymbols::practise);
        return;
    }

    QString output;
    QVERIFY2(Steps.run(mDemo, mFolder, QStringLiteral("practisedLevelIsStored"), &output), "the practice in the window failed");
    const TAccount student = mDemo.accounts.value(QStringLiteral("Student"));

    // The rows of the run, read through the service as the school's teacher.
    // One row of the level for the day: every answer but the first was right.
    TPracticeRoad::checkStoredPractice(mDemo, QStringLiteral("guisym-teacher"), student.loginName, SyllabusNum,
                                       GuitarSymbolTopicNum, PractisedLevel, Questions, Questions - 1);
}

void TstKoldarMainGuitarSymbols::practise(TKoldarMain &window, TPractisingStudent &student)
{
    TZGuiSymDrill *symbols = nullptr;
    TPracticeRoad::startSuppliedLevel(window, SyllabusNum, GuitarSymbolTopicNum, SyllabusLevels, PractisedLevel,
                                      symbols);
    if (QTest::currentTestFailed())
        return;

    TZGuiSymDrillForm *form = nullptr;
    for (int answered = 0; answered < Questions; ++answered) {
        QTRY_VERIFY_WITH_TIMEOUT((form = window.findChild<TZGuiSymDrillForm *>()) && form->isVisible(), 30000);
        // The level's five open major chords: four of them are offered.
        QCOMPARE(int(symbols->symbols.size()), TZGuiSymDrill::ChoiceCount);
        const bool right = answered > 0;
        const int tick = right ? symbols->correctIndex : (symbols->correctIndex + 1) % TZGuiSymDrill::ChoiceCount;
        const QString correctText = symbols->correctSymbol()->description;
        const QString tickedText = symbols->symbols.at(tick)->description;
        QStringList correctStrings;
        for (const QString &text : symbols->correctSymbol()->strings)
            correctStrings.append(text);
        QCOMPARE(tabStrings(form->guitarTab()), correctStrings);
        QRadioButton *button = form->answerButton(tick);
        QVERIFY(button && button->isVisible());
        QCOMPARE(button->text(), tickedText);
        QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, QPoint(5, button->height() / 2));
        QCOMPARE(form->isAnswerComplete(), QString());
        QPushButton *submit =
            form->findChild<TDrillButtonBox *>(QStringLiteral("drillButtons"))->button(TDrillButtonBox::Submit);
        QVERIFY(submit && submit->isVisible());
        QTest::mouseClick(submit, Qt::LeftButton);

        QTRY_COMPARE_WITH_TIMEOUT(student.results.size(), answered + 1, 30000);
        QCOMPARE(student.retryOffers, QStringList{QStringLiteral("Not quite... Do you wish to try again?")});
        const TResultSeen &seen = student.results.constLast();
        QCOMPARE(seen.correct, right);
        QCOMPARE(seen.correctCaption, QStringLiteral("Correct answer - ") + correctText);
        QCOMPARE(seen.correctStrings, correctStrings);
        QCOMPARE(seen.yourCaption, right ? QString() : QStringLiteral("Your answer - ") + tickedText);
        QCOMPARE(seen.continueText, QStringLiteral("Continue"));
        QTRY_VERIFY_WITH_TIMEOUT(form->isVisible() && symbols->counters.att == answered + 1, 30000);
    }

    // Closing the question's window ends the practice; the score of the run is shown.
    TPracticeRoad::closeDrillForm(window, *form, student);
}

// The topic's Lessons button shows its lessons; the second, "Guitar Chords", holds the
// guitar symbol panel with every symbol listed and the first one's tab drawn.
void TstKoldarMainGuitarSymbols::lessonShowsTheSymbols()
{
    if (Steps.inWindowProcess()) {
        // The lesson packs as the build makes them, where the program finds its own beside it,
        // and the lesson objects the program's main registers.
        setupSearchPaths();
        registerLessonObjects();
        QDir::setSearchPaths(QStringLiteral("lessons"), {kdTestPath(KD_LESSONS_PACK_DIR)});
        Steps.inWindow(mIdentity, this, &TstKoldarMainGuitarSymbols::showLesson, TWindowStep::TSignInCheck::SignedIn);
        return;
    }
    QString output;
    QVERIFY2(Steps.run(mDemo, mFolder, QStringLiteral("lessonShowsTheSymbols"), &output), "the lesson in the window failed");
}

void TstKoldarMainGuitarSymbols::showLesson(TKoldarMain &window, TPractisingStudent &)
{
    QString problem;
    TfrmLevelSyllabusChoose *chooser = TPracticeRoad::openTopic(window, SyllabusNum, GuitarSymbolTopicNum, &problem);
    QVERIFY2(chooser, qPrintable(problem));
    auto *lessons = chooser->findChild<QAbstractButton *>(QStringLiteral("btnLessons"));
    QVERIFY(lessons && lessons->isVisible());
    QTest::mouseClick(lessons, Qt::LeftButton);
    TLessonRunner *runner = window.lessonRunner();
    QVERIFY(runner);
    QTRY_VERIFY_WITH_TIMEOUT(runner->viewer && runner->viewer->isVisible(), 30000);
    QCOMPARE(runner->entryCount, 2);
    QTest::mouseClick(runner->viewer->findChild<QAbstractButton *>(QStringLiteral("btnNext")), Qt::LeftButton);
    // Lesson 17 of the supplied lessons, "Guitar Chords".
    QTRY_COMPARE_WITH_TIMEOUT(runner->currentLessonNum, 17, 30000);
    TZGuiSymInfoWidget *panel = nullptr;
    // The page's panel: shown where the page draws it, once the student scrolls down to it.
    QTRY_VERIFY_WITH_TIMEOUT((panel = runner->viewer->findChild<TZGuiSymInfoWidget *>()), 30000);
    const TGuitarSymbolData &symbols = TGuitarSymbolData::instance();
    QVERIFY(symbols.size() > 29);
    QCOMPARE(panel->symbolList()->count(), int(symbols.size()));
    QCOMPARE(panel->symbolList()->item(0)->text(), symbols.first()->description);
    const TGuitarTab *tab = panel->symbolTab();
    QStringList shown{tab->string1EHigh(), tab->string2B(), tab->string3G(), tab->string4D(), tab->string5A(),
                      tab->string6ELow()};
    QStringList expected;
    for (const QString &text : symbols.first()->strings)
        expected.append(text);
    QCOMPARE(shown, expected);
}

// From the chooser's Custom Level the student picks two symbols in the topic's level
// editor (Start refuses the empty level first) and practises them.
void TstKoldarMainGuitarSymbols::customLevelIsPractised()
{
    if (Steps.inWindowProcess()) {
        Steps.inWindow(mIdentity, this, &TstKoldarMainGuitarSymbols::practiseCustomLevel,
                       TWindowStep::TSignInCheck::SignedIn);
        return;
    }
    QString output;
    QVERIFY2(Steps.run(mDemo, mFolder, QStringLiteral("customLevelIsPractised"), &output), "the custom level in the window failed");
}

void TstKoldarMainGuitarSymbols::practiseCustomLevel(TKoldarMain &window, TPractisingStudent &student)
{
    QString problem;
    TfrmLevelSyllabusChoose *chooser = TPracticeRoad::openTopic(window, SyllabusNum, GuitarSymbolTopicNum, &problem);
    QVERIFY2(chooser, qPrintable(problem));
    auto *custom = chooser->findChild<QAbstractButton *>(QStringLiteral("btnCustomLevel"));
    QVERIFY(custom && custom->isVisible());
    QTest::mouseClick(custom, Qt::LeftButton);
    TLevelCustomForm *form = nullptr;
    const auto shownCustomForm = [] {
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            if (auto *found = qobject_cast<TLevelCustomForm *>(widget); found && found->isVisible())
                return found;
            for (auto *found : widget->findChildren<TLevelCustomForm *>()) {
                if (found->isVisible())
                    return found;
            }
        }
        return static_cast<TLevelCustomForm *>(nullptr);
    };
    QTRY_VERIFY_WITH_TIMEOUT((form = shownCustomForm()), 30000);
    auto *editor = form->findChild<TZGuiSymLevelEditor *>();
    QVERIFY(editor && editor->isVisible());
    TSelectAvailable *picker = editor->symbolSelector();
    QCOMPARE(picker->includedList()->count(), 0);

    auto *start = form->findChild<QAbstractButton *>(QStringLiteral("btnStart"));
    QVERIFY(start);
    QTest::mouseClick(start, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!student.boxes.filter(QStringLiteral("You must select at least two symbols!")).isEmpty(),
                             30000);
    QVERIFY(form->isVisible());

    // The open C and A minor chords included.
    for (const int number : {1, 6}) {
        TPracticeRoad::includeFromPicker(picker, number);
        if (QTest::currentTestFailed())
            return;
    }
    QCOMPARE(picker->includedList()->count(), 2);
    QTest::mouseClick(start, Qt::LeftButton);

    TZGuiSymDrillForm *drillForm = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((drillForm = window.findChild<TZGuiSymDrillForm *>()) && drillForm->isVisible(), 30000);
    auto *symbols = qobject_cast<TZGuiSymDrill *>(window.practiseRunner()->currentDrill());
    QVERIFY(symbols);
    QStringList offered;
    for (const TGuitarSymbol *symbol : symbols->symbols)
        offered.append(symbol->description);
    QCOMPARE(offered, (QStringList{QStringLiteral("Am"), QStringLiteral("C")}));
    QVERIFY(drillForm->answerButton(1)->isVisible());
    QVERIFY(!drillForm->answerButton(2)->isVisible());
    TPracticeRoad::chooseAndSubmit(*drillForm, symbols->correctIndex);
    if (QTest::currentTestFailed())
        return;
    QTRY_COMPARE_WITH_TIMEOUT(student.results.size(), 1, 30000);
    QVERIFY(student.results.constFirst().correct);
    QTRY_VERIFY_WITH_TIMEOUT(drillForm->isVisible() && symbols->counters.att == 1, 30000);
    drillForm->close();
    QTRY_VERIFY_WITH_TIMEOUT(!window.practiseRunner(), 30000);
}

// student1 picks "Jazz chord shapes", whose shapes are fingered from the fifth fret up, and
// answers two questions rightly from the tab the question draws.
void TstKoldarMainGuitarSymbols::jazzShapesAreAnsweredRight()
{
    if (Steps.inWindowProcess()) {
        Steps.inWindow(mIdentity, this, &TstKoldarMainGuitarSymbols::practiseJazzShapes);
        return;
    }
    QVERIFY(mDemo.logins.contains(QStringLiteral("student1")));
    QString output;
    QVERIFY2(Steps.run(mDemo, mFolder, QStringLiteral("jazzShapesAreAnsweredRight"), &output, QStringLiteral("student1")),
             "the jazz shapes in the window failed");
}

void TstKoldarMainGuitarSymbols::practiseJazzShapes(TKoldarMain &window, TPractisingStudent &student)
{
    TZGuiSymDrill *symbols = nullptr;
    TPracticeRoad::startSuppliedLevel(window, SyllabusNum, GuitarSymbolTopicNum, SyllabusLevels, JazzLevel, symbols,
                                      {{JazzLevel, QStringLiteral("Jazz chord shapes")}});
    if (QTest::currentTestFailed())
        return;
    TZGuiSymDrillForm *form = nullptr;
    for (int answered = 0; answered < 2; ++answered) {
        QTRY_VERIFY_WITH_TIMEOUT((form = window.findChild<TZGuiSymDrillForm *>()) && form->isVisible()
                                     && symbols->counters.att == answered,
                                 30000);
        QCOMPARE(int(symbols->symbols.size()), TZGuiSymDrill::ChoiceCount);
        QStringList correctStrings;
        for (const QString &text : symbols->correctSymbol()->strings)
            correctStrings.append(text);
        QCOMPARE(tabStrings(form->guitarTab()), correctStrings);
        // The question's tab shows the shape, so that it can be answered.
        const QString missing = missingNotes(form->guitarTab()->grab().toImage(), correctStrings);
        QVERIFY2(missing.isEmpty(), qPrintable(missing));

        TPracticeRoad::chooseAndSubmit(*form, symbols->correctIndex);
        if (QTest::currentTestFailed())
            return;
        QTRY_COMPARE_WITH_TIMEOUT(student.results.size(), answered + 1, 30000);
        const TResultSeen &seen = student.results.constLast();
        QVERIFY(seen.correct);
        QCOMPARE(seen.correctStrings, correctStrings);
        const QString missingOnResult = missingNotes(seen.correctTab, correctStrings);
        QVERIFY2(missingOnResult.isEmpty(), qPrintable(missingOnResult));
        QTRY_VERIFY_WITH_TIMEOUT(form->isVisible() && symbols->counters.att == answered + 1, 30000);
        QCOMPARE(symbols->counters.cor, answered + 1);
    }
    QVERIFY(student.retryOffers.isEmpty());
    TPracticeRoad::closeDrillForm(window, *form, student);
}

QTEST_MAIN(TstKoldarMainGuitarSymbols)
#include "tst_koldar_main_guitar_symbols.moc"
