// A student of the demo school practises the musical symbols in the main window, signed in
// to the local service in its own process: the topic opened on the practice page, a
// supplied level picked in the chooser, each symbol answered by ticking a meaning (the
// first one wrongly, the offer of another try declined), with the result page of the
// symbol after each; the rows of the run are then read back through the service as the
// school's teacher. Another student sets a level of their own in the topic's editor, from
// the chooser's Custom Level, picking symbols of one category, and practises it.

#include "practice_road_support.h"
#include "sign_in_support.h"
#include "window_step_support.h"

#include "application/program_identity.h"
#include "application/runners/practise_runner.h"
#include "application/startup/koldar_main.h"
#include "content/reference/symbol.h"
#include "content/topics/level.h"
#include "content/topics/topic_level.h"
#include "forms/frm_level_syllabus_choose.h"
#include "forms/level_custom_form.h"
#include "forms/result_desktop_form.h"
#include "forms/results/result_page_mobile.h"
#include "topics/level_editor/select_available.h"
#include "topics/z_sym/z_sym_drill.h"
#include "topics/z_sym/z_sym_drill_form.h"
#include "topics/z_sym/z_sym_level.h"
#include "topics/z_sym/z_sym_level_editor.h"
#include "widget/controls/label_widget.h"
#include "widget/drill/drill_button_box.h"
#include "widget/message/fatal_quit.h"
#include "widget/message/scripted_answers.h"
#include "widget/value/list_widget.h"

#include <QtCore/QDate>
#include <QtCore/QRegularExpression>
#include <QtCore/QTemporaryDir>
#include <QtTest/QtTest>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLayout>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QToolButton>

#include <algorithm>

namespace {

constexpr int SymbolTopicNum = 131;
constexpr int SyllabusNum = 47;
// The level practised: repeats and navigation, three symbols.
constexpr int PractisedLevel = 131003;
const QList<int> SyllabusLevels{131001, 131002, 131003, 131004, 131005};
constexpr int Questions = 4;
// The category the custom level is picked from, and its symbols: loud and soft.
constexpr int DynamicsCategory = 1;
const QList<int> DynamicsSymbols{6, 7};

const TWindowStep::TStepVariables Steps("KD_SYM");

using TSignIn::TAccount;
using TPracticeRoad::TImagePagesStudent;
using TPracticeRoad::rowOf;

} // namespace

class TstKoldarMainSymbols : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void suppliedLevelIsPractisedAndStored();
    void customLevelIsSetAndPractised();

private:
    void practiseSuppliedLevel(TKoldarMain &window, TImagePagesStudent &student);
    void practiseCustomLevel(TKoldarMain &window, TImagePagesStudent &student);

    QTemporaryDir mFolder;
    TSignIn::TDemoSchool mDemo;
    TProgramIdentity mIdentity{2};
};

void TstKoldarMainSymbols::initTestCase()
{
    QString error;
    QVERIFY2(TSignIn::startTestCase(Steps.inWindowProcess(), Steps.folderVariable(), mFolder, mDemo, &error),
             qPrintable(error));
}

void TstKoldarMainSymbols::init()
{
    TPracticeRoad::declineLevelAdvice();
}

void TstKoldarMainSymbols::cleanup()
{
    QVERIFY(!TSignIn::finishTest());
}

void TstKoldarMainSymbols::suppliedLevelIsPractisedAndStored()
{
    if (Steps.inWindowProcess()) {
        Steps.inWindow(mIdentity, this, &TstKoldarMainSymbols::practiseSuppliedLevel);
        return;
    }
    QString output;
    QVERIFY2(Steps.run(mDemo, mFolder, QStringLiteral("suppliedLevelIsPractisedAndStored"), &output),
             "the practice in the window failed");

    const TAccount account = mDemo.accounts.value(QStringLiteral("Student"));
    // One row of the level for the day: every answer but the first was right.
    TPracticeRoad::checkStoredPractice(mDemo, QStringLiteral("sym-teacher"), account.loginName, SyllabusNum,
                                       SymbolTopicNum, PractisedLevel, Questions, Questions - 1,
                                       TPracticeRoad::TProgressRows::OfTheTopic);
}

void TstKoldarMainSymbols::customLevelIsSetAndPractised()
{
    if (Steps.inWindowProcess()) {
        Steps.inWindow(mIdentity, this, &TstKoldarMainSymbols::practiseCustomLevel);
        return;
    }
    // The school's second student, so that the first one's rows stay the supplied level's.
    QVERIFY(mDemo.logins.contains(QStringLiteral("student2")));
    QString output;
    QVERIFY2(Steps.run(mDemo, mFolder, QStringLiteral("customLevelIsSetAndPractised"), &output,
                       QStringLiteral("student2")),
             "the custom level's practice in the window failed");
}

void TstKoldarMainSymbols::practiseSuppliedLevel(TKoldarMain &window, TImagePagesStudent &student)
{
    TZSymDrill *drill = nullptr;
    TPracticeRoad::startSuppliedLevel(window, SyllabusNum, SymbolTopicNum, SyllabusLevels, PractisedLevel, drill,
                                      {{PractisedLevel, QStringLiteral("Repeats and navigation")}});
    if (QTest::currentTestFailed())
        return;

    TZSymDrillForm *form = nullptr;
    for (int answered = 0; answered < Questions; ++answered) {
        QTRY_VERIFY_WITH_TIMEOUT((form = window.findChild<TZSymDrillForm *>()) && form->isVisible()
                                     && drill->counters.att == answered, 30000);
        // Read before Submit: the next question may be made while the result page shows.
        QVERIFY(drill->currentSymbol);
        const int number = drill->currentSymbol->number;
        QVERIFY2(number >= 11 && number <= 13, qPrintable(QString::number(number)));
        const QPixmap shown = form->questionLabel()->pixmap();
        QCOMPARE(shown.size(), drill->currentSymbol->pictureSize / 4);
        const QString right = drill->currentSymbol->correctAnswer();
        QStringList offered;
        for (int i = 0; i < TZSymDrill::ChoiceCount; ++i) {
            QRadioButton *button = form->answerButton(i);
            QVERIFY(button && !button->isChecked());
            offered.append(button->text());
        }
        QCOMPARE(offered.count(right), 1);
        const bool correct = answered > 0;
        const int chosen = correct ? int(offered.indexOf(right)) : (int(offered.indexOf(right)) + 1) % 5;
        TPracticeRoad::chooseAnswer(form->answerButton(chosen));
        if (QTest::currentTestFailed())
            return;
        const QString picture = QStringLiteral("picture %1x%2")
                                    .arg(drill->currentSymbol->pictureSize.width() / 4)
                                    .arg(drill->currentSymbol->pictureSize.height() / 4);
        TPracticeRoad::submitAnswer(*form);
        if (QTest::currentTestFailed())
            return;
        QTRY_COMPARE_WITH_TIMEOUT(student.results.size(), answered + 1, 30000);
        QCOMPARE(student.results.constLast().correct, correct);
        QCOMPARE(student.results.constLast().title,
                 correct ? QStringLiteral("Excellent") : QStringLiteral("Keep practising"));
        const QString text = correct ? QStringLiteral("The symbol means <i>%1</i>.").arg(right)
                                     : QStringLiteral("The symbol means <i>%1</i>.<p>You chose <i>%2</i>, which is "
                                                      "incorrect.")
                                           .arg(right, offered.at(chosen));
        QCOMPARE(student.imagePages.constLast(), (QStringList{text, picture}));
        QCOMPARE(student.retryOffers.size(), 1);
    }
    QTRY_VERIFY_WITH_TIMEOUT(form->isVisible() && drill->counters.att == Questions, 30000);
    TPracticeRoad::closePractice(window, *form, student);
}

// From the chooser's Custom Level the topic's editor comes up on an empty level, which Start
// refuses; the student shows only the dynamics symbols, includes both, and is asked them.
void TstKoldarMainSymbols::practiseCustomLevel(TKoldarMain &window, TImagePagesStudent &student)
{
    TLevelCustomForm *customForm = nullptr;
    TZSymLevelEditor *editor = nullptr;
    TPracticeRoad::openCustomLevel(window, SyllabusNum, SymbolTopicNum, customForm, editor);
    if (QTest::currentTestFailed())
        return;
    TSelectAvailable *picker = editor->symbolSelector();
    QCOMPARE(picker->includedList()->count(), 0);
    QCOMPARE(picker->availableList()->count(), TSymbolData::instance().count());

    auto *start = customForm->findChild<QPushButton *>(QStringLiteral("btnStart"));
    QVERIFY(start && start->isVisible());
    QTest::mouseClick(start, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(student.boxes.filter(QStringLiteral("You must select some symbols!")).size() == 1,
                             30000);
    QVERIFY(customForm->isVisible());
    QVERIFY(!window.findChild<TZSymDrillForm *>());

    // Only the symbols of one category: the filter's first category, then the next one.
    TPracticeRoad::chooseAnswer(editor->filteredButton());
    if (QTest::currentTestFailed())
        return;
    QComboBox *filter = editor->filterBox();
    QVERIFY(filter->isEnabled());
    QCOMPARE(filter->currentIndex(), 0);
    QTest::keyClick(filter, Qt::Key_Down);
    QCOMPARE(filter->currentIndex(), DynamicsCategory);
    const auto listed = [](const TListWidget *list) {
        QList<int> numbers;
        for (int row = 0; row < list->count(); ++row)
            numbers.append(list->itemValue(list->item(row)));
        std::sort(numbers.begin(), numbers.end());
        return numbers;
    };
    QCOMPARE(listed(picker->availableList()), DynamicsSymbols);

    for (const int number : DynamicsSymbols) {
        TPracticeRoad::includeFromPicker(picker, number);
        if (QTest::currentTestFailed())
            return;
    }
    QCOMPARE(listed(picker->includedList()), DynamicsSymbols);
    QCOMPARE(picker->availableList()->count(), 0);
    QTest::mouseClick(start, Qt::LeftButton);

    TZSymDrill *drill = nullptr;
    TZSymLevel *level = nullptr;
    TPracticeRoad::customLevelStarted(window, drill, level);
    if (QTest::currentTestFailed())
        return;
    QList<int> levelSymbols = TSymbolData::nums(level->symbols());
    std::sort(levelSymbols.begin(), levelSymbols.end());
    QCOMPARE(levelSymbols, DynamicsSymbols);

    // A round asks each of the level's symbols once.
    TZSymDrillForm *form = nullptr;
    QList<int> asked;
    for (int answered = 0; answered < int(DynamicsSymbols.size()); ++answered) {
        QTRY_VERIFY_WITH_TIMEOUT((form = window.findChild<TZSymDrillForm *>()) && form->isVisible()
                                     && drill->counters.att == answered, 30000);
        QVERIFY(drill->currentSymbol);
        asked.append(drill->currentSymbol->number);
        const QString right = drill->currentSymbol->correctAnswer();
        int chosen = -1;
        for (int i = 0; i < TZSymDrill::ChoiceCount; ++i) {
            if (form->answerButton(i)->text() == right)
                chosen = i;
        }
        QVERIFY2(chosen >= 0, qPrintable(right));
        TPracticeRoad::chooseAnswer(form->answerButton(chosen));
        if (QTest::currentTestFailed())
            return;
        TPracticeRoad::submitAnswer(*form);
        if (QTest::currentTestFailed())
            return;
        QTRY_COMPARE_WITH_TIMEOUT(student.results.size(), answered + 1, 30000);
        QVERIFY(student.results.constLast().correct);
        QCOMPARE(student.imagePages.constLast().value(0), QStringLiteral("The symbol means <i>%1</i>.").arg(right));
    }
    std::sort(asked.begin(), asked.end());
    QCOMPARE(asked, DynamicsSymbols);
    QTRY_VERIFY_WITH_TIMEOUT(form->isVisible() && drill->counters.att == int(DynamicsSymbols.size()), 30000);
    form->close();
    QTRY_VERIFY_WITH_TIMEOUT(!window.practiseRunner(), 30000);
}

QTEST_MAIN(TstKoldarMainSymbols)
#include "tst_koldar_main_symbols.moc"
