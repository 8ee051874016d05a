// The library question editor opening the fixture's questions of every type for both
// applications: the page and mode, the prompt captions, the assessment and choice
// summaries, the lock banner with its three texts, the failing usage query, an unknown
// question number, and what each application offers.

#include "content_question_fixture.h"

#include "application/session/app_session.h"
#include "application/settings/program_settings.h"
#include "content/files/content_file_data.h"
#include "content/topics/generic_drill_info.h"
#include "notation/model/notation_score.h"
#include "content/library/question_library_settings.h"
#include "forms/admin/content_question/admin_content_question.h"
#include "forms/admin/extract_select/content_extracted_widget.h"
#include "widget/message/scripted_answers.h"
#include "widget/value/combo_box.h"

#include <QtTest/QtTest>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QStackedWidget>

#include <memory>

using namespace ContentQuestionFixture;

namespace {

using U = TQuestionExtract;

// What a type shows, whatever its application: the input page, the notation page for the
// notation modes, and the assessment summary: a statement, or the texts of the automatic
// and compare radios offered beside the instructor's.
struct TTypeView
{
    // Object name of the page expected to be current in the "inputPages" stack.
    const char *page;
    // Object name of the page in the "notationPages" stack, or null for a type outside the
    // notation modes. opensOnItsPage() takes null as the sign to skip its notation checks.
    const char *notationPage;
    // When this is set, the form shows it in "assessLabel" and hides the group of radios. When it
    // is empty, the group is expected instead, with the instructor's radio and those of the two
    // texts below that are not empty.
    QString statement;
    QString autoText;
    QString compareText;
    // Whether "feedbackGroup" is expected to be shown.
    bool feedback;
};

// The expected values are written out by hand rather than taken from the form, so a changed
// caption or page has to be changed here as well. The application matters for type 9 alone.
TTypeView typeView(int type, int appNum)
{
    const QString teacherOnly;
    switch (type) {
    case 0:
    case 16:
        return {"pageInputMulti", nullptr, QStringLiteral("Multiple choice is assessed according to the student's selection."),
                {}, {}, false};
    case 1:
        return {"pageInputText", nullptr, {}, QStringLiteral("Automatic - the text must match in a list."), {}, false};
    case 9:
        // Application 2 taps to what is displayed and the sibling to what is played, so the same
        // type names a different notation in each.
        return {"pageInputTapping", nullptr,
                appNum == 2 ? QStringLiteral("Tapping is assessed against the Display notation.")
                            : QStringLiteral("Tapping is assessed against the Playback notation."),
                {}, {}, false};
    case 15:
        return {"pageInputRecord", nullptr, QStringLiteral("Recording is assessed by the instructor."), {}, {}, false};
    case 18:
        return {"pageInputPresentation", nullptr, QStringLiteral("No assessment is required for this question type."), {},
                {}, false};
    case 3:
        return {"pageInputNotation", "pageNotationChordSymbols", {}, {},
                QStringLiteral("The notation is compared to the following extract:"), true};
    // Types 3 and 7 offer the compare radio, but highlights are compared with the question's own
    // extract and are offered through the automatic radio, so the text goes in autoText.
    case 4:
        return {"pageInputNotation", "pageNotationHighlight", {},
                QStringLiteral("The highlights are compared to those in the question extract."), {}, true};
    case 7:
        return {"pageInputNotation", "pageNotationChordSymbols", {}, {},
                QStringLiteral("The chord symbols are compared to those in the following extract:"), true};
    case 8:
        return {"pageInputNotation", "pageNotationText", QStringLiteral("The answer is assessed by the program."), {}, {},
                true};
    case 10:
        return {"pageInputNotation", "pageNotationNoOptions", QStringLiteral("The beaming is compared to the question extract."),
                {}, {}, true};
    case 11:
        return {"pageInputNotation", "pageNotationBarLines",
                QStringLiteral("The bar lines are compared to the question extract."), {}, {}, true};
    case 12:
        return {"pageInputNotation", "pageNotationKeySig", QStringLiteral("The key signature is assessed by the program."),
                {}, {}, false};
    case 13:
        return {"pageInputNotation", "pageNotationNoOptions", QStringLiteral("Entered notation is assessed by the instructor."),
                {}, {}, false};
    // Four-part writing shares its notation page with types 3 and 7 and its assessment text with
    // type 17. The groups shown on the page tell it apart, which opensOnItsPage() checks.
    case 14:
        return {"pageInputNotation", "pageNotationChordSymbols", {},
                QStringLiteral("Automatic - based on rule settings in the Syllabus or Test options."), {}, false};
    case 17:
        return {"pageInputNotation", "pageNotationCounterpoint", {},
                QStringLiteral("Automatic - based on rule settings in the Syllabus or Test options."), {}, false};
    default:
        return {"", nullptr, teacherOnly, {}, {}, false};
    }
}

// The program works against a database of its own, not the cloud service, while one of
// these lives (the program's settings are those of a cloud session otherwise).
class TLocalSession
{
public:
    // The settings are copied into mSaved before anything is changed, so the destructor can put
    // back what was there. The replacement keeps the same application number, which leaves the
    // kind of session as the difference a test sees. The flag is set before the new settings are
    // initialised.
    TLocalSession()
        : mSaved(*TProgramSettings::instance())
    {
        TProgramSettings::setKeepLocalSessionForTests(true);
        TProgramSettings local;
        local.initApplication(mSaved.appNum(), QString());
        TProgramSettings::setInstance(local);
    }
    ~TLocalSession()
    {
        // The flag is cleared first and the saved copy installed last, so the settings in force
        // afterwards are the ones from before. A form opened under the local session should be
        // destroyed before this object, which declaring it later in the same block ensures.
        TProgramSettings::setKeepLocalSessionForTests(false);
        TProgramSettings::setInstance(mSaved);
    }

private:
    TProgramSettings mSaved;
};

template<typename T>
T *control(QWidget &form, const char *name)
{
    // findChild() searches all levels below the form and matches the type as well as the name, so
    // a control of another class counts as missing too. The result is then null and the warning
    // puts the name in the test log.
    T *found = form.findChild<T *>(QLatin1String(name));
    if (!found)
        qWarning("no control %s", name);
    return found;
}

bool shown(QWidget &form, const char *name)
{
    QWidget *widget = control<QWidget>(form, name);
    // The tests never show the form, so isVisible() would be false for everything. isVisibleTo()
    // asks whether the widget would appear if the form did, which also makes it false for a
    // control on a stack page that is not current.
    return widget && widget->isVisibleTo(&form);
}

// Not hidden by the form, also on a page of a stack that is not shown.
bool offered(QWidget &form, const char *name)
{
    QWidget *widget = control<QWidget>(form, name);
    // isHidden() looks at the widget's own state and not at its parents. A radio on the tapping
    // page can thus be checked while a notation question is open, where shown() would be false.
    return widget && !widget->isHidden();
}

// Tries a label, then a button, then a group box, so one helper reads captions of all three kinds.
QString text(QWidget &form, const char *name)
{
    if (auto *label = form.findChild<QLabel *>(QLatin1String(name)))
        return label->text();
    if (auto *button = form.findChild<QAbstractButton *>(QLatin1String(name)))
        return button->text();
    if (auto *group = form.findChild<QGroupBox *>(QLatin1String(name)))
        return group->title();
    // A text that names the missing control makes the failed comparison say what was not found,
    // where an empty string would look like an empty caption.
    return QStringLiteral("<no control %1>").arg(QLatin1String(name));
}

QString title(QWidget &form, const char *name)
{
    QGroupBox *group = control<QGroupBox>(form, name);
    return group ? group->title() : QString();
}

bool checked(QWidget &form, const char *name)
{
    QAbstractButton *button = control<QAbstractButton>(form, name);
    return button && button->isChecked();
}

// Gives the object name rather than the index, so the tests don't depend on the order of the
// pages. The result is empty without the stack or without a current page.
QString currentPage(QWidget &form, const char *stack)
{
    QStackedWidget *pages = control<QStackedWidget>(form, stack);
    return pages && pages->currentWidget() ? pages->currentWidget()->objectName() : QString();
}

} // namespace

// Drives the real form through its controls by object name. A test that needs other stored values
// changes the database, reloads the library, and then opens the form, in that order. init() undoes
// this before the next data row, and cleanup() also runs after a failed test, so changes to the
// session's database and the box handler don't leak into the next one.
class TstAdminContentQuestionTypes : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void opensOnItsPage_data();
    void opensOnItsPage();
    void promptSections_data();
    void promptSections();
    void choiceSummary_data();
    void choiceSummary();
    void lockBanner_data();
    void lockBanner();
    void failingUsageQueryOpensReadOnly();
    void lockedQuestionIsNotChangedByShowing_data();
    void lockedQuestionIsNotChangedByShowing();
    void unknownNumberLeavesTheFormEmpty();
    void recordOutsideCloudIsOnlyShown();
    void applicationOffers_data();
    void applicationOffers();
    void storedNotationRadioOpensAsNotate();
    void tapTypeOfTheOtherApplication_data();
    void tapTypeOfTheOtherApplication();
    void closeKeepsStoredValues_data();
    void closeKeepsStoredValues();
    void typeChangeSetsAssessment_data();
    void typeChangeSetsAssessment();
    void notationModeDropsItsOptions();
    void highlightKindDropsSelections();
    void chordSymbolsSwitchedOn();
    void entryModeWordLimit_data();
    void entryModeWordLimit();
    void scoringOctaveChoices();
    void reusedFormShowsTheOctaveChoice();
    void reusedFormUnlocksForTheNextQuestion();
    void recordTypeDecidesPlayback();
    void tappingDuringPlayback();

private:
    // The caller owns the form, which lives until the test's scope ends and is never shown.
    std::unique_ptr<TAdminContentQuestion> open(int questionNum);
    void installBoxes();
    // One "COLUMN=value" entry for each option column of the question, so a failed list comparison
    // names the column that changed.
    QStringList storedColumns(int questionNum) const;
    QString parsedOptions(int questionNum, int usage) const;

    TContentQuestionFixture mFixture;
    TAppSession mSession;
    // Message boxes raised since the last installBoxes(), in order. An empty list is how a test
    // proves that opening or closing went through without a message.
    QStringList mBoxes;
};

void TstAdminContentQuestionTypes::initTestCase()
{
    QString error;
    QVERIFY2(mFixture.open(error), qPrintable(error));
    mFixture.prepareSession(mSession);
}

void TstAdminContentQuestionTypes::init()
{
    // A test may open questions of either application, so each data row starts again from
    // application 2.
    TProgramSettings::instance()->initApplication(2, QString());
    // lockBanner() switches this setting on for one of its rows; without the reset, later rows
    // would open questions with results as editable.
    TQuestionLibrarySettings::current().allowEditingQuestionsWithResults = false;
    QString error;
    QVERIFY2(mFixture.reset(error), qPrintable(error));
    installBoxes();
}

void TstAdminContentQuestionTypes::cleanup()
{
    // The installed handler captures this object, so it is removed after every test and not left
    // for a box raised later.
    TScriptedAnswers::clear();
    // failingUsageQueryOpensReadOnly() points the session at a database that lacks a table.
    // Restoring it here rather than in that test covers the case where one of its checks fails and
    // returns early.
    mSession.setDatabase(mFixture.database());
}

// Every box as "kind: text | detail"; questions are answered No.
void TstAdminContentQuestionTypes::installBoxes()
{
    mBoxes.clear();
    // The handler answers at once in place of the user, so a box cannot stall an unattended run.
    // An error with a detail is stored as, for example, "error: text | detail", and without a
    // detail the part from the bar on is left out.
    TScriptedAnswers::install([this](const TScriptedAnswers::TAsked &asked) -> std::optional<int> {
        mBoxes.append(asked.kind + QStringLiteral(": ") + asked.text
                      + (asked.detail.isEmpty() ? QString() : QStringLiteral(" | ") + asked.detail));
        return asked.kind == QLatin1String("question") ? QMessageBox::No : QMessageBox::Ok;
    });
}

std::unique_ptr<TAdminContentQuestion> TstAdminContentQuestionTypes::open(int questionNum)
{
    // The number is handed to the constructor, so the form has already loaded the question, run
    // its usage query and raised its boxes, if there are any, when this returns.
    return std::make_unique<TAdminContentQuestion>(31, 0, &mSession, nullptr, questionNum);
}

void TstAdminContentQuestionTypes::opensOnItsPage_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<int>("appNum");
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("supplied");
    for (const TFixtureQuestion &q : questions())
        QTest::newRow(q.label().constData()) << q.number << q.appNum << q.questionType << q.supplied;
}

// Each question opens on its type's page (and mode), with the assessment summary of its
// type, the banner and buttons of its lock, and nothing changed in the library.
void TstAdminContentQuestionTypes::opensOnItsPage()
{
    QFETCH(int, number);
    QFETCH(int, appNum);
    QFETCH(int, type);
    QFETCH(bool, supplied);
    // Guards the expectations below: outside a cloud session a recording question opens read-only,
    // and its rows would fail for a reason that has nothing to do with the page.
    QVERIFY(TProgramSettings::instance()->isCloud());
    const auto form = open(number);
    QVERIFY(mBoxes.isEmpty());
    QCOMPARE(form->shownQuestionNum(), number);
    QCOMPARE(form->currentQuestionType(), type);
    QCOMPARE(form->isEditable(), !supplied);
    const TTypeView view = typeView(type, appNum);
    QCOMPARE(currentPage(*form, "inputPages"), QLatin1String(view.page));
    // A null page name marks the types that have an input page of their own, for which the mode
    // combo and the notation groups are not examined.
    if (view.notationPage) {
        QVERIFY(checked(*form, "questionTypeNotation"));
        QCOMPARE(control<TComboBox>(*form, "questionNotationType")->currentValue(), type);
        QCOMPARE(currentPage(*form, "notationPages"), QLatin1String(view.notationPage));
        // The key signature mode is the one without an entry extract, in line with the missing
        // NotationUpdate link of type 12 in the fixture.
        QCOMPARE(shown(*form, "extractEnterNotation"), type != 12);
        // Types 3, 7 and 14 share "pageNotationChordSymbols", so the page name alone can't tell
        // them apart. These three lines do: 14 shows the four-part group, 3 and 7 the chord
        // symbols, and 3 also the leger lines.
        QCOMPARE(shown(*form, "grpNotationFourPart"), type == 14);
        QCOMPARE(shown(*form, "grpNotationChordSymbols"), type == 3 || type == 7);
        QCOMPARE(shown(*form, "legerLinesEnterGroup"), type == 3);
    }
    // The statement and the group of radios exclude each other. For type 4 the statement is empty,
    // so the group is expected with the instructor's and the automatic radio and without the
    // compare radio.
    if (!view.statement.isEmpty()) {
        QVERIFY(shown(*form, "assessLabel"));
        QVERIFY(!shown(*form, "assessTypeGroup"));
        QCOMPARE(text(*form, "assessLabel"), view.statement);
    } else {
        QVERIFY(!shown(*form, "assessLabel"));
        QVERIFY(shown(*form, "assessTypeGroup"));
        QVERIFY(shown(*form, "assessTypeTeacher"));
        QCOMPARE(text(*form, "assessTypeTeacher"), QStringLiteral("The instructor assesses the answer later."));
        QCOMPARE(shown(*form, "assessTypeAuto"), !view.autoText.isEmpty());
        QCOMPARE(shown(*form, "assessTypeCompareNotation"), !view.compareText.isEmpty());
        if (!view.autoText.isEmpty())
            QCOMPARE(text(*form, "assessTypeAuto"), view.autoText);
        if (!view.compareText.isEmpty())
            QCOMPARE(text(*form, "assessTypeCompareNotation"), view.compareText);
    }
    // The picker for the correct notation appears for the three types compared with a linked
    // extract. Tapping is among them although it has a statement instead of a compare radio.
    QCOMPARE(shown(*form, "extractCorrectNotation"), type == 3 || type == 7 || type == 9);
    QCOMPARE(shown(*form, "assessNotationOptions"), type == 3);
    QCOMPARE(shown(*form, "gradingHintsGroup"), type == 13 || type == 15);
    QCOMPARE(shown(*form, "feedbackGroup"), view.feedback);
    QCOMPARE(text(*form, "questionNumber"), QStringLiteral("ID: %1").arg(number));
    QCOMPARE(shown(*form, "labelLocked"), supplied);
    if (supplied)
        QCOMPARE(text(*form, "labelLocked"), QStringLiteral("You cannot edit this read-only question."));
    QCOMPARE(text(*form, "btnChoices"), supplied ? QStringLiteral("View Choices") : QStringLiteral("Edit Choices"));
    // The lock disables whole groups, which also disables the controls inside them, so checking
    // the groups covers their radios.
    QCOMPARE(control<QWidget>(*form, "questionTypeGroup")->isEnabled(), !supplied);
    QCOMPARE(control<QWidget>(*form, "showTypeGroup")->isEnabled(), !supplied);
    QCOMPARE(control<QWidget>(*form, "assessTypeGroup")->isEnabled(), !supplied);
    // Type 0 has three choices with one marked correct and random positions switched on in the
    // fixture, which gives both sentences. Type 16 is not counted, and the remaining types have no
    // choices.
    QCOMPARE(text(*form, "choiceCounts"),
             type == 0    ? QStringLiteral("3 choices, with one correct entry.  Answers will be randomly positioned.")
             : type == 16 ? QStringLiteral("Extended text choices.")
                          : QStringLiteral("No choices."));
    // Opening a read-only question leaves nothing to write.
    if (supplied)
        QVERIFY(!TContentQuestionData::instance()->isModified());
}

void TstAdminContentQuestionTypes::promptSections_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<bool>("playShown");
    QTest::addColumn<bool>("playEnabled");
    QTest::addColumn<bool>("noneOffered");
    QTest::addColumn<QString>("playTitle");
    QTest::addColumn<QString>("showTitle");
    QTest::addColumn<bool>("showNoneEnabled");

    const QString playback = QStringLiteral("Playback");
    const QString optional = QStringLiteral("Playback (optional)");
    const QString display = QStringLiteral("Display");
    const QString displayOptional = QStringLiteral("Display (optional)");
    // This product plays only for tapping: tapping the displayed notation shows it, with the
    // playback group there but off and "None" the only play type.
    for (int type : questionTypes(2)) {
        if (type == 9)
            QTest::addRow("app 2 type 9") << customNumber(2, 9) << true << false << true << playback << display << false;
        else
            QTest::addRow("app 2 type %d", type) << customNumber(2, type) << false << true << true << optional
                                                 << displayOptional << true;
    }
    // The sibling requires playback for everything but the presentation.
    for (int type : questionTypes(1)) {
        // Type 18 is the exception in both playback columns: "None" is offered and the title says
        // optional. For the other types of the sibling playback is required, so "None" is hidden
        // and the title is plain.
        QTest::addRow("app 1 type %d", type) << customNumber(1, type) << true << true << (type == 18)
                                             << (type == 18 ? optional : playback) << displayOptional << true;
    }
}

// The Playback and Display sections by type and application.
void TstAdminContentQuestionTypes::promptSections()
{
    QFETCH(int, number);
    QFETCH(bool, playShown);
    QFETCH(bool, playEnabled);
    QFETCH(bool, noneOffered);
    QFETCH(QString, playTitle);
    QFETCH(QString, showTitle);
    QFETCH(bool, showNoneEnabled);
    const auto form = open(number);
    QCOMPARE(shown(*form, "drillPlayGroup"), playShown);
    // A hidden group has no state worth comparing, so its details are checked only when it is
    // expected to be there.
    if (playShown) {
        QCOMPARE(control<QWidget>(*form, "drillPlayGroup")->isEnabled(), playEnabled);
        QCOMPARE(shown(*form, "playNone"), noneOffered);
        QCOMPARE(title(*form, "drillPlayGroup"), playTitle);
        // A required playback has a play type and a picker bound to it.
        if (!noneOffered)
            QVERIFY(!checked(*form, "playNone"));
    }
    QCOMPARE(title(*form, "drillShowGroup"), showTitle);
    // "None" is disabled for the display just where the display is required, which is tapping in
    // application 2. The title without "(optional)" goes with it.
    QCOMPARE(control<QWidget>(*form, "showNone")->isEnabled(), showNoneEnabled);
}

void TstAdminContentQuestionTypes::choiceSummary_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<QStringList>("statements");
    QTest::addColumn<QString>("expected");

    const int mc = customNumber(2, 0);
    const int extended = customNumber(2, 16);
    // Removes the three choices of the fixture, so the rows that use it can add their own. It has
    // to be the first statement of such a row, or it would delete the choice just added.
    const QString noChoices = QStringLiteral("DELETE FROM C_QUESTION_CHOICE WHERE QUESTION_NUM = %1").arg(mc);
    // Left with its %1 open, so the same update can be filled in for the multiple choice question
    // and for the extended text one.
    const QString both = QStringLiteral("UPDATE C_CONTENT_QUESTION SET CHOICE_POSITION_RANDOM = 1, "
                                        "CHOICE_MUST_SELECT_ALL_CORRECT = 1 WHERE QUESTION_NUM = %1");
    QTest::newRow("none") << mc << QStringList{noChoices} << QStringLiteral("No choices.");
    QTest::newRow("one wrong")
        << mc << QStringList{noChoices, TContentQuestionFixture::choiceRow(mc, 1, 1, QStringLiteral("Tonic"), false)}
        << QStringLiteral("1 choice, no correct entry.");
    // Both rules are switched on, yet with a single choice there is nothing to shuffle or to
    // select together, so the summary must not mention them.
    QTest::newRow("one correct, nothing appended")
        << mc << QStringList{noChoices, TContentQuestionFixture::choiceRow(mc, 1, 1, QStringLiteral("Tonic"), true), both.arg(mc)}
        << QStringLiteral("1 choice, one correct entry.");
    // Starts from the three choices of the fixture: no choice is left correct and the third is
    // deleted, which leaves two. Random positions are switched off so that no sentence about them
    // follows.
    QTest::newRow("two, none correct")
        << mc
        << QStringList{QStringLiteral("UPDATE C_QUESTION_CHOICE SET IS_CORRECT_ANSWER = 0 WHERE QUESTION_NUM = %1").arg(mc),
                       QStringLiteral("DELETE FROM C_QUESTION_CHOICE WHERE QUESTION_NUM = %1 AND CHOICE_NUM = 3").arg(mc),
                       QStringLiteral("UPDATE C_CONTENT_QUESTION SET CHOICE_POSITION_RANDOM = 0 WHERE QUESTION_NUM = %1").arg(mc)}
        << QStringLiteral("2 choices, no correct entry.");
    // The fixture has one correct choice already, and marking the second makes two, so the summary
    // changes from "one correct entry" to "2 correct entries".
    QTest::newRow("three, two correct, both rules")
        << mc
        << QStringList{QStringLiteral("UPDATE C_QUESTION_CHOICE SET IS_CORRECT_ANSWER = 1 WHERE QUESTION_NUM = %1 AND "
                                      "CHOICE_NUM = 2")
                           .arg(mc),
                       both.arg(mc)}
        << QStringLiteral("3 choices, with 2 correct entries.  Answers will be randomly positioned.  All correct answers "
                          "must be selected.");
    // Switches random positions off and the other rule on, to show that the two sentences are
    // added independently of each other.
    QTest::newRow("all correct only")
        << mc
        << QStringList{QStringLiteral("UPDATE C_CONTENT_QUESTION SET CHOICE_POSITION_RANDOM = 0, "
                                      "CHOICE_MUST_SELECT_ALL_CORRECT = 1 WHERE QUESTION_NUM = %1")
                           .arg(mc)}
        << QStringLiteral("3 choices, with one correct entry.  All correct answers must be selected.");
    // The number of choices is not stated for extended text, but both rules are still appended.
    QTest::newRow("extended, random") << extended << QStringList{both.arg(extended)}
                                      << QStringLiteral("Extended text choices.  Answers will be randomly positioned.  All "
                                                        "correct answers must be selected.");
}

void TstAdminContentQuestionTypes::choiceSummary()
{
    QFETCH(int, number);
    QFETCH(QStringList, statements);
    QFETCH(QString, expected);
    QString error;
    for (const QString &sql : std::as_const(statements))
        QVERIFY2(mFixture.run(sql, error), qPrintable(error));
    // The form reads its question from the library in memory, so the changed rows must be loaded
    // before it is opened.
    QVERIFY2(mFixture.load(error), qPrintable(error));
    const auto form = open(number);
    QCOMPARE(text(*form, "choiceCounts"), expected);
}

void TstAdminContentQuestionTypes::lockBanner_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<int>("usage");
    QTest::addColumn<bool>("allowEditing");
    QTest::addColumn<QString>("banner");

    const QString results =
        QStringLiteral("You cannot edit this question because it has test or course results recorded against it.");
    // usage: 0 none, 1 course or test results, 2 practice results, 3 a course, 4 a test, 5 a level.
    QTest::newRow("custom") << customNumber(2, 3) << 0 << false << QString();
    QTest::newRow("supplied") << suppliedNumber(2, 3) << 0 << false
                              << QStringLiteral("You cannot edit this read-only question.");
    // Both reasons to lock apply here, and the text for the supplied question takes precedence
    // over the one about results.
    QTest::newRow("supplied with results") << suppliedNumber(1, 0) << 1 << false
                                           << QStringLiteral("You cannot edit this read-only question.");
    QTest::newRow("course results") << customNumber(2, 3) << 1 << false << results;
    // The same stored result as in the row before; the setting alone turns the lock off.
    QTest::newRow("course results, editing allowed") << customNumber(2, 3) << 1 << true << QString();
    QTest::newRow("practice results") << customNumber(1, 4) << 2 << false << QString();
    QTest::newRow("used by a course") << customNumber(2, 0) << 3 << false << QString();
    QTest::newRow("used by a test") << customNumber(2, 9) << 4 << false << QString();
    QTest::newRow("used by a level") << customNumber(2, 1) << 5 << false << QString();
}

// The banner shows exactly when the question cannot be changed, with the text of the lock;
// practice results and uses do not lock.
void TstAdminContentQuestionTypes::lockBanner()
{
    QFETCH(int, number);
    QFETCH(int, usage);
    QFETCH(bool, allowEditing);
    QFETCH(QString, banner);
    QString error;
    // Stays true for usage 0, where no helper runs and there is nothing that could fail.
    bool added = true;
    switch (usage) {
    case 1:
        added = mFixture.addCourseResult(number, error);
        break;
    case 2:
        added = mFixture.addPracticeResult(number, error);
        break;
    case 3:
    case 4:
        // Usage 3 passes 0 for a course and usage 4 passes 1 for a test.
        added = mFixture.addCourseUse(number, usage - 3, error);
        break;
    case 5:
        added = mFixture.addLevelUse(number, error);
        break;
    default:
        break;
    }
    QVERIFY2(added, qPrintable(error));
    // Must be set before the form opens, since the lock is decided while the question is loaded.
    // init() sets it back for the next row.
    TQuestionLibrarySettings::current().allowEditingQuestionsWithResults = allowEditing;
    const auto form = open(number);
    QVERIFY(mBoxes.isEmpty());
    QCOMPARE(form->isEditable(), banner.isEmpty());
    QCOMPARE(shown(*form, "labelLocked"), !banner.isEmpty());
    if (!banner.isEmpty())
        QCOMPARE(text(*form, "labelLocked"), banner);
    // The rating and application controls lie outside the three groups checked in
    // opensOnItsPage(), so the lock is checked on them separately.
    QCOMPARE(control<QWidget>(*form, "ratings")->isEnabled(), banner.isEmpty());
    QCOMPARE(control<QWidget>(*form, "comboApplication")->isEnabled(), banner.isEmpty());
    // The flags report the stored usage and not the lock. With editing allowed, hasResults is
    // still true while the question is editable.
    QCOMPARE(form->question()->hasResults, usage == 1);
    QCOMPARE(form->question()->hasPracticeResults, usage == 2);
}

// A usage query that fails (its table is gone) shows its error and opens a question that
// has results read-only, with the unknown-reason banner; a scrape then changes nothing.
void TstAdminContentQuestionTypes::failingUsageQueryOpensReadOnly()
{
    const int number = customNumber(2, 3);
    QString error;
    // The result goes into the fixture's own database before the session is switched to the broken
    // one. The question would otherwise be a plain custom one that nothing locks.
    QVERIFY2(mFixture.addCourseResult(number, error), qPrintable(error));
    const QSqlDatabase broken = mFixture.openWithoutUsageTable(error);
    QVERIFY2(broken.isOpen(), qPrintable(error));
    // The form takes its database from the session, so the switch has to come before open().
    // cleanup() switches back.
    mSession.setDatabase(broken);
    const auto form = open(number);
    QCOMPARE(mBoxes.size(), 1);
    // The start of the text shows which query failed, and the table name shows that it failed for
    // the intended reason and not because of some other error.
    QVERIFY2(mBoxes.first().startsWith(QStringLiteral("error: Checking in use and has results")), qPrintable(mBoxes.first()));
    QVERIFY2(mBoxes.first().contains(QStringLiteral("G_STATS_QUESTION"), Qt::CaseInsensitive), qPrintable(mBoxes.first()));
    QCOMPARE(form->shownQuestionNum(), number);
    // A failed query leaves it unknown whether the question has results, and the form then has to
    // choose the locked state.
    QVERIFY(!form->isEditable());
    // The editors the form opens on the record (choices, extracts, options) refuse changes.
    QVERIFY(!form->question()->isEditable());
    QVERIFY(shown(*form, "labelLocked"));
    QCOMPARE(text(*form, "labelLocked"), QStringLiteral("This question is locked for an unknown reason."));
    QVERIFY(!control<QWidget>(*form, "questionTypeGroup")->isEnabled());
    // The group is disabled, so click() would do nothing; setChecked() changes the radio all the
    // same. The controls now differ from the record, which gives the scrape something it must
    // refuse to store.
    control<QRadioButton>(*form, "assessTypeTeacher")->setChecked(true);
    form->scrapeQuestionNoSave();
    // The value that belongs to type 3, and not the instructor's assessment that the radio now
    // shows.
    QCOMPARE(form->question()->assessType, int(TContentQuestion::AssessCompareNotation));
    QVERIFY(!TContentQuestionData::instance()->isModified());
}

void TstAdminContentQuestionTypes::lockedQuestionIsNotChangedByShowing_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<bool>("withResults");
    QTest::newRow("supplied") << suppliedNumber(2, 7) << false;
    QTest::newRow("locked by results") << customNumber(2, 7) << true;
}

// The extract views give a notation link without options its defaults; on a question that
// cannot be changed, that leaves nothing to write.
void TstAdminContentQuestionTypes::lockedQuestionIsNotChangedByShowing()
{
    QFETCH(int, number);
    QFETCH(bool, withResults);
    QString error;
    // Clearing the options of the question's links makes the views fill in defaults when the form
    // opens. With the texts of the fixture in place there would be no default to test.
    QVERIFY2(mFixture.run(QStringLiteral("UPDATE C_QUESTION_EXTRACT SET OPTIONS = NULL WHERE QUESTION_NUM = %1").arg(number),
                          error),
             qPrintable(error));
    if (withResults)
        QVERIFY2(mFixture.addCourseResult(number, error), qPrintable(error));
    // Loaded after both changes, so the record in memory has links without options like those in
    // the database.
    QVERIFY2(mFixture.load(error), qPrintable(error));
    const auto form = open(number);
    QVERIFY(!form->isEditable());
    QVERIFY(!TContentQuestionData::instance()->isModified());
    QCloseEvent event;
    // Sending the event directly runs the form's close handling at once and leaves the answer in
    // the event. A form that refuses to close would ignore it, and isAccepted() would be false.
    QCoreApplication::sendEvent(form.get(), &event);
    QVERIFY(event.isAccepted());
    QVERIFY2(mBoxes.isEmpty(), qPrintable(mBoxes.join(QLatin1Char('\n'))));
    // Looks at the database too: an unmodified library could also mean that the defaults had
    // already been written, and this count would then be above 0.
    QCOMPARE(mFixture.rows(QStringLiteral("SELECT COUNT(*) FROM C_QUESTION_EXTRACT WHERE QUESTION_NUM = %1 AND OPTIONS "
                                          "IS NOT NULL")
                               .arg(number)),
             QStringList{QStringLiteral("0")});
}

// A number the library does not hold shows an error and leaves the form empty, so that
// closing it writes nothing; the next known number opens as usual.
void TstAdminContentQuestionTypes::unknownNumberLeavesTheFormEmpty()
{
    // A known question is opened first, so there are links and a number to be cleared. An empty
    // form would pass the checks below without doing anything.
    const auto form = open(customNumber(2, 0));
    QCOMPARE(form->shownQuestionNum(), customNumber(2, 0));
    auto *display = control<TContentExtractedWidget>(*form, "extractDrillShow");
    QVERIFY(display->selectedExtract());
    // Switches the open form to another question, the same call that later brings in a known one.
    // 4242 is below CustomBase, so it would belong to a supplied question if there were one.
    form->checkUsage(4242);
    // The views hold no question's links, and nothing of the form can be changed.
    QVERIFY(!display->selectedExtract());
    QVERIFY(!control<QWidget>(*form, "scrollArea")->isEnabled());
    QCOMPARE(mBoxes.size(), 1);
    QVERIFY2(mBoxes.first().startsWith(QStringLiteral("error: ")) && mBoxes.first().contains(QStringLiteral("4242")),
             qPrintable(mBoxes.first()));
    QCOMPARE(form->shownQuestionNum(), 0);
    QVERIFY(!form->question());
    QVERIFY(!form->isEditable());
    QVERIFY(!shown(*form, "labelLocked"));
    QCloseEvent event;
    QCoreApplication::sendEvent(form.get(), &event);
    QVERIFY(event.isAccepted());
    // The count is still the one of the first error, so closing the empty form raised no further
    // box.
    QCOMPARE(mBoxes.size(), 1);
    QVERIFY(!TContentQuestionData::instance()->isModified());
    // Shows that the empty state is not final: the disabled scroll area comes back along with the
    // page of the new question.
    form->checkUsage(customNumber(2, 1));
    QVERIFY(control<QWidget>(*form, "scrollArea")->isEnabled());
    QCOMPARE(form->shownQuestionNum(), customNumber(2, 1));
    QCOMPARE(currentPage(*form, "inputPages"), QStringLiteral("pageInputText"));
}

// Outside a cloud session there is no Record radio: a recording question is only shown and
// keeps its type; in a cloud session it is edited on its own page.
void TstAdminContentQuestionTypes::recordOutsideCloudIsOnlyShown()
{
    const int number = customNumber(1, 15);
    {
        // The block ends the local session before the second half. The form is declared after it
        // and so is destroyed first, while the local settings still apply.
        const TLocalSession local;
        QVERIFY(!TProgramSettings::instance()->isCloud());
        const auto form = open(number);
        QVERIFY(!shown(*form, "questionTypeRecord"));
        QVERIFY(!form->isEditable());
        QVERIFY(!form->question()->isEditable());
        QVERIFY(shown(*form, "labelLocked"));
        QCOMPARE(text(*form, "labelLocked"), QStringLiteral("This question is locked for an unknown reason."));
        // There is no Record radio to read the type from, so a scrape that went ahead would store
        // another type. The lock keeps it at 15.
        form->scrapeQuestionNoSave();
        QCOMPARE(form->question()->questionType, 15);
        QVERIFY(!TContentQuestionData::instance()->isModified());
    }
    QVERIFY(TProgramSettings::instance()->isCloud());
    QString error;
    // The first form left its question not editable. Loading again gives the second form a record
    // fresh from the database.
    QVERIFY2(mFixture.load(error), qPrintable(error));
    const auto form = open(number);
    QVERIFY(shown(*form, "questionTypeRecord"));
    QVERIFY(checked(*form, "questionTypeRecord"));
    QVERIFY(form->isEditable());
    QCOMPARE(currentPage(*form, "inputPages"), QStringLiteral("pageInputRecord"));
    QVERIFY(checked(*form, "recordDuringPlay"));
    QVERIFY(shown(*form, "allowPlayBeforeRecord"));
}

void TstAdminContentQuestionTypes::applicationOffers_data()
{
    QTest::addColumn<int>("appNum");
    QTest::addColumn<QList<int>>("modes");
    // The lists are compared in order, so they fix the sequence of the modes in the combo as well
    // as which ones are present.
    QTest::newRow("this product") << 2 << QList<int>{3, 4, 7, 14, 17, 11, 10, 12, 8, 13};
    QTest::newRow("the sibling") << 1 << QList<int>{3, 4, 7, 8, 13};
}

// This product offers the tap types without and during playback, no audio or MIDI choices,
// and its own notation modes; the sibling the other way round.
void TstAdminContentQuestionTypes::applicationOffers()
{
    QFETCH(int, appNum);
    QFETCH(QList<int>, modes);
    // A notation question is opened for both applications, so the radios of the tapping and
    // multiple choice pages are on pages that are not current. That is why offered() is used here
    // and not shown().
    const auto form = open(customNumber(appNum, 3));
    const bool product = appNum == 2;
    QCOMPARE(offered(*form, "tapTypeNoPlay"), product);
    QCOMPARE(offered(*form, "tapTypeDuringPlay"), product);
    QCOMPARE(offered(*form, "tapTypeAfterPlay"), !product);
    QCOMPARE(offered(*form, "choiceTypeAudio"), !product);
    QCOMPARE(offered(*form, "choiceTypeMidi"), !product);
    for (const char *always : {"choiceTypeRadio", "choiceTypeImage", "choiceTypeNotation", "choiceTypeExtendedText"})
        QVERIFY2(offered(*form, always), always);
    auto *combo = control<TComboBox>(*form, "questionNotationType");
    // From here on the name means this list and hides the function offered(), so further calls of
    // the function belong above this line.
    QList<int> offered;
    for (int i = 0; i < combo->count(); ++i)
        offered.append(combo->valueAt(i));
    QCOMPARE(offered, modes);
}

// A question stored with the Notation radio's id opens as Notate; the scrape stores 3.
void TstAdminContentQuestionTypes::storedNotationRadioOpensAsNotate()
{
    const int number = customNumber(2, 4);
    QString error;
    // Replaces the stored mode 4 by 2, the id of the radio itself, which is not a mode in the
    // combo. The form falls back to 3, and the former 4 plays no part any more.
    QVERIFY2(mFixture.update(number, QStringLiteral("QUESTION_TYPE = 2"), error), qPrintable(error));
    QVERIFY2(mFixture.load(error), qPrintable(error));
    const auto form = open(number);
    QVERIFY(checked(*form, "questionTypeNotation"));
    QCOMPARE(control<TComboBox>(*form, "questionNotationType")->currentValue(), 3);
    QCOMPARE(form->currentQuestionType(), 3);
    form->scrapeQuestionNoSave();
    QCOMPARE(form->question()->questionType, 3);
}

void TstAdminContentQuestionTypes::tapTypeOfTheOtherApplication_data()
{
    QTest::addColumn<int>("appNum");
    QTest::addColumn<int>("stored");
    QTest::addColumn<QString>("opensAs");
    // The stored values are 0 without playback, 1 during and 2 after it. Application 2 offers 0
    // and 1, so a stored 2 opens as 0; the sibling offers 2 alone, so 0 and 1 both open as 2.
    QTest::newRow("this product, after playback") << 2 << 2 << QStringLiteral("tapTypeNoPlay");
    QTest::newRow("the sibling, displayed") << 1 << 0 << QStringLiteral("tapTypeAfterPlay");
    QTest::newRow("the sibling, during playback") << 1 << 1 << QStringLiteral("tapTypeAfterPlay");
}

// A tap type the question's application does not offer opens as one it does.
void TstAdminContentQuestionTypes::tapTypeOfTheOtherApplication()
{
    QFETCH(int, appNum);
    QFETCH(int, stored);
    QFETCH(QString, opensAs);
    const int number = customNumber(appNum, 9);
    QString error;
    QVERIFY2(mFixture.update(number, QStringLiteral("TAP_DRILL_TYPE = %1").arg(stored), error), qPrintable(error));
    QVERIFY2(mFixture.load(error), qPrintable(error));
    const auto form = open(number);
    QVERIFY(checked(*form, opensAs.toLatin1().constData()));
    // The sentence must follow the radio that was opened and not the stored value, or it would
    // name the wrong notation.
    QCOMPARE(text(*form, "assessLabel"), opensAs == QLatin1String("tapTypeAfterPlay")
                                             ? QStringLiteral("Tapping is assessed against the Playback notation.")
                                             : QStringLiteral("Tapping is assessed against the Display notation."));
    form->scrapeQuestionNoSave();
    // The replacement is what gets stored: 2 becomes 0 in application 2, and 0 or 1 becomes 2 in
    // the sibling.
    QCOMPARE(form->question()->tapDrillType, opensAs == QLatin1String("tapTypeAfterPlay") ? 2 : 0);
    QCOMPARE(form->question()->assessType, 2);
}

// The columns of the question's options, as stored.
QStringList TstAdminContentQuestionTypes::storedColumns(int questionNum) const
{
    static const QStringList columns{
        QStringLiteral("QUESTION_TYPE"), QStringLiteral("ASSESS_TYPE"), QStringLiteral("CHOICE_EXTRACT_TYPE"),
        QStringLiteral("TAP_DRILL_TYPE"), QStringLiteral("TAP_COUNTIN_BARS"), QStringLiteral("TAP_ACCURACY"),
        QStringLiteral("PROMPT_PLAY_TYPE"), QStringLiteral("PROMPT_SHOW_TYPE"), QStringLiteral("PROMPT_SHOW2_TYPE"),
        QStringLiteral("PROMPT_SHOW2_POSITION"), QStringLiteral("DISPLAY_FIRST_NOTE"), QStringLiteral("SHOW_PLAY_ANSWER"),
        QStringLiteral("ENTER_CHORD_SYMBOL_TYPE"), QStringLiteral("ENTER_HIGHLIGHT_TYPE"),
        QStringLiteral("ALLOW_ENHARMONIC_NOTES"), QStringLiteral("ALLOW_DIFFERENT_OCTAVES"),
        QStringLiteral("RECORD_DRILL_TYPE"), QStringLiteral("RECORD_OPTIONS"), QStringLiteral("COUNTIN_BARS"),
        QStringLiteral("CHOICE_COLUMNS"), QStringLiteral("APP_NUM")};
    QStringList values;
    for (const QString &column : columns) {
        // Each column is read by a query of its own, which keeps its value paired with its name
        // whatever characters it contains. Without a row the entry says so, and two lists taken
        // from a missing question can't pass for stored values.
        const QStringList found = mFixture.rows(
            QStringLiteral("SELECT %1 FROM C_CONTENT_QUESTION WHERE QUESTION_NUM = %2").arg(column).arg(questionNum));
        values.append(column + QLatin1Char('=') + found.value(0, QStringLiteral("<no row>")));
    }
    return values;
}

// The stored options text of a link, read with the part count of its extract's score and
// written again; "<none>" without the link.
QString TstAdminContentQuestionTypes::parsedOptions(int questionNum, int usage) const
{
    // COALESCE turns NULL into an empty text and into 0, so both parts are there after the split.
    // CHOICE_NUM = 0 restricts the search to the links of the question itself and leaves out those
    // of its choices.
    const QStringList found = mFixture.rows(QStringLiteral("SELECT COALESCE(OPTIONS, ''), COALESCE(EXTRACT_NUM, 0) FROM "
                                                           "C_QUESTION_EXTRACT WHERE QUESTION_NUM = %1 AND CHOICE_NUM = 0 "
                                                           "AND EXTRACT_USAGE = %2")
                                                .arg(questionNum)
                                                .arg(usage));
    if (found.isEmpty())
        return QStringLiteral("<none>");
    const QStringList parts = found.first().split(QLatin1Char('|'));
    // Stays -1 when the link has no extract or its score does not load; the options are then
    // parsed without a known part count.
    int partCount = -1;
    if (const TContentExtractPtr extract = TContentFileData::instance()->findExtract(parts.value(1).toInt())) {
        TNotationScore score;
        score.jazzSymbolMap = TChordSymbolMap{{1, QStringLiteral("maj7")}};
        TTaskResult result;
        if (TGenericDrillInfo::loadExtractNotation(result, extract, score))
            partCount = score.PartCount();
    }
    TNotationContentOptions options;
    const QString unknown = options.fromString(parts.value(0), partCount);
    // Comparing the rewritten text instead of the raw one lets two spellings with the same meaning
    // count as equal. Tokens that were not understood are added at the end, so they can't vanish
    // unnoticed. A link without an extract starts with "extract 0: ".
    return QStringLiteral("extract %1: %2%3")
        .arg(parts.value(1), options.toString(), unknown.isEmpty() ? QString() : QStringLiteral(" unknown ") + unknown);
}

void TstAdminContentQuestionTypes::closeKeepsStoredValues_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<int>("type");
    for (const TFixtureQuestion &q : questions()) {
        // Supplied questions are left out because they open read-only and have nothing to save.
        if (!q.supplied)
            QTest::newRow(q.label().constData()) << q.number << q.questionType;
    }
}

// A question whose tags are changed and which is closed is written again with every option
// column and options text it had: what the controls show is what they store.
void TstAdminContentQuestionTypes::closeKeepsStoredValues()
{
    QFETCH(int, number);
    QFETCH(int, type);
    const QStringList columns = storedColumns(number);
    QMap<int, QString> options;
    // Taken before the form opens, since opening may already give links their defaults.
    for (int usage : {U::NotationUpdate, U::NotationBlank, U::NotationCorrect})
        options.insert(usage, parsedOptions(number, usage));
    const auto form = open(number);
    QVERIFY(form->isEditable());
    // A change outside the compared columns: it makes the question one that has to be written,
    // while every value compared below should stay as it was.
    control<QPlainTextEdit>(*form, "tags")->setPlainText(QStringLiteral("cadences"));
    if (type == 15) {
        // A recording does not generate without an input device: it is scraped and saved.
        form->scrapeQuestionNoSave();
        // Scrape and save are called in turn because closing the form would also generate the
        // question, which is what a recording can't do without a device.
        QVERIFY(form->saveQuestion());
    } else {
        QCloseEvent event;
        QCoreApplication::sendEvent(form.get(), &event);
        // Closing is refused when the question can't be saved, and the collected boxes then give
        // the reason in the failure message.
        QVERIFY2(event.isAccepted(), qPrintable(mBoxes.join(QLatin1Char('\n'))));
    }
    QVERIFY2(mBoxes.isEmpty(), qPrintable(mBoxes.join(QLatin1Char('\n'))));
    // Proves that a write took place. Without it the comparisons below would also pass if closing
    // had saved nothing.
    QCOMPARE(mFixture.rows(QStringLiteral("SELECT TAGS FROM C_CONTENT_QUESTION WHERE QUESTION_NUM = %1").arg(number)),
             QStringList{QStringLiteral("cadences")});
    QCOMPARE(storedColumns(number), columns);
    for (auto it = options.cbegin(); it != options.cend(); ++it) {
        const QString stored = parsedOptions(number, it.key());
        // A missing link of the general or entry options may be made, on no extract.
        if (it.value() == QLatin1String("<none>") && it.key() != U::NotationCorrect && stored != it.value()) {
            QVERIFY2(stored.startsWith(QLatin1String("extract 0: ")) && !stored.contains(QLatin1String(" unknown ")),
                     qPrintable(stored));
            continue;
        }
        QCOMPARE(stored, it.value());
    }
}

void TstAdminContentQuestionTypes::typeChangeSetsAssessment_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("radio");
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("assessType");
    QTest::addColumn<QString>("page");

    // mode: the mode combo's value to choose after the radio, 0 for none.
    QTest::newRow("multiple choice to free text, multiple lines")
        << customNumber(2, 0) << QStringLiteral("questionTypeText") << 0 << 1 << 1 << QStringLiteral("pageInputText");
    QTest::newRow("free text to multiple choice")
        << customNumber(2, 1) << QStringLiteral("questionTypeMultipleChoice") << 0 << 0 << 0 << QStringLiteral("pageInputMulti");
    QTest::newRow("multiple choice to tapping")
        << customNumber(2, 0) << QStringLiteral("questionTypeTapping") << 0 << 9 << 2 << QStringLiteral("pageInputTapping");
    QTest::newRow("creative to presentation") << customNumber(2, 13) << QStringLiteral("questionTypePresentation") << 0
                                              << 18 << 0 << QStringLiteral("pageInputPresentation");
    QTest::newRow("multiple choice to recording")
        << customNumber(2, 0) << QStringLiteral("questionTypeRecord") << 0 << 15 << 1 << QStringLiteral("pageInputRecord");
    // No mode is chosen after the radio, so the form has to land on Notate, type 3, by itself.
    QTest::newRow("presentation to notate") << customNumber(2, 18) << QStringLiteral("questionTypeNotation") << 0 << 3
                                            << 2 << QStringLiteral("pageInputNotation");
    // An empty radio name means that the question is in a notation mode already and just the combo
    // is changed.
    QTest::newRow("highlight to chord symbols") << customNumber(2, 4) << QString() << 7 << 7 << 2
                                                << QStringLiteral("pageInputNotation");
    QTest::newRow("notate to highlight") << customNumber(2, 3) << QString() << 4 << 4 << 0
                                         << QStringLiteral("pageInputNotation");
    QTest::newRow("notate to creative") << customNumber(2, 3) << QString() << 13 << 13 << 1
                                        << QStringLiteral("pageInputNotation");
    QTest::newRow("creative to bar lines") << customNumber(2, 13) << QString() << 11 << 11 << 0
                                           << QStringLiteral("pageInputNotation");
    QTest::newRow("four-part writing to notate, kept") << customNumber(2, 14) << QString() << 3 << 3 << 2
                                                       << QStringLiteral("pageInputNotation");
}

// Choosing another type or mode gives the assessment its table says, stored with the type.
void TstAdminContentQuestionTypes::typeChangeSetsAssessment()
{
    QFETCH(int, number);
    QFETCH(QString, radio);
    QFETCH(int, mode);
    QFETCH(int, type);
    QFETCH(int, assessType);
    QFETCH(QString, page);
    const auto form = open(number);
    if (!radio.isEmpty())
        control<QAbstractButton>(*form, radio.toLatin1().constData())->click();
    if (mode > 0) {
        // The index is looked up by value because the modes stand in a different order and number
        // in each application.
        auto *combo = control<TComboBox>(*form, "questionNotationType");
        combo->setCurrentIndex(combo->indexOfValue(mode));
    }
    // Compared before the scrape, so this checks what the controls say. The same type is then
    // checked in the record, where the scrape has put it.
    QCOMPARE(form->currentQuestionType(), type);
    QCOMPARE(currentPage(*form, "inputPages"), page);
    form->scrapeQuestionNoSave();
    QCOMPARE(form->question()->questionType, type);
    QCOMPARE(form->question()->assessType, assessType);
    // Asks whether the radio is checked and not whether it is shown. For tapping, say, the group
    // is hidden behind a statement, yet the radio must still agree with the stored 2.
    QVERIFY(control<QAbstractButton>(*form, assessType == 0   ? "assessTypeAuto"
                                            : assessType == 1 ? "assessTypeTeacher"
                                                              : "assessTypeCompareNotation")
                ->isChecked());
    // Lists only the target types of this table that give feedback. Types 8 and 10 do so as well,
    // but no row changes to them.
    QCOMPARE(shown(*form, "feedbackGroup"), type == 3 || type == 4 || type == 7 || type == 11);
}

// A new mode starts from the default entry and scoring options: what the old mode stored
// in both texts is gone.
void TstAdminContentQuestionTypes::notationModeDropsItsOptions()
{
    const int number = customNumber(2, 3);
    // Makes sure the fixture still has options to lose, as the checks at the end would pass on
    // texts that never had them.
    QVERIFY(mFixture.linkOptions(number, U::NotationUpdate).contains(QLatin1String("LegerLinesMax 3")));
    QVERIFY(mFixture.linkOptions(number, U::NotationCorrect).contains(QLatin1String("PitchOnly")));
    const auto form = open(number);
    auto *combo = control<TComboBox>(*form, "questionNotationType");
    combo->setCurrentIndex(combo->indexOfValue(4));
    form->scrapeQuestionNoSave();
    const TContentQuestionPtr question = form->question();
    // Both texts are read after the scrape, from the record the form is editing and not from the
    // database, where nothing has been saved.
    const QString entry = question->questionExtract(U::NotationUpdate)->optionsText;
    const QString scoring = question->questionExtract(U::NotationCorrect)->optionsText;
    QVERIFY2(!entry.contains(QLatin1String("LegerLinesMax")) && !entry.contains(QLatin1String("PaVo")), qPrintable(entry));
    QVERIFY2(!scoring.contains(QLatin1String("PitchOnly")) && !scoring.contains(QLatin1String("ScoreAllPitches")),
             qPrintable(scoring));
    // Without the mark on the link, the reset options would be shown but not written with the
    // question.
    QVERIFY(question->questionExtract(U::NotationUpdate)->modified());
    QCOMPARE(currentPage(*form, "notationPages"), QStringLiteral("pageNotationHighlight"));
}

// Another highlight kind drops the part-and-voice entries chosen for the old one.
void TstAdminContentQuestionTypes::highlightKindDropsSelections()
{
    const int number = customNumber(2, 4);
    const auto form = open(number);
    // The same link object is read before and after the click, so changes the form makes to the
    // question are seen through it without saving.
    const TQuestionExtractPtr entry = form->question()->questionExtract(U::NotationUpdate);
    TNotationContentOptions before;
    before.fromString(entry->optionsText, TContentQuestionFixture::notationPartCount());
    // The one selection is what the click has to remove; the test would prove nothing if the
    // fixture stored none.
    QCOMPARE(before.selections.size(), 1);
    control<QAbstractButton>(*form, "highlightBars")->click();
    TNotationContentOptions after;
    QCOMPARE(after.fromString(entry->optionsText, TContentQuestionFixture::notationPartCount()), QString());
    QVERIFY(after.selections.isEmpty());
    // Only the selections belong to the old kind. The parts chosen for the entry stay as they
    // were.
    QCOMPARE(after.parts, before.parts);
    QVERIFY(entry->modified());
    // The options text has changed with the click, but the kind itself reaches the record only
    // through the scrape.
    form->scrapeQuestionNoSave();
    QCOMPARE(form->question()->enterHighlightType, int(TContentQuestion::HighlightBars));
}

// Choosing the chord-symbol kind switches both palettes of the entry notation on again.
void TstAdminContentQuestionTypes::chordSymbolsSwitchedOn()
{
    const int number = customNumber(2, 7);
    // The text is changed in the loaded record and not in the database, so the library must not be
    // reloaded before the form opens or the change would be lost.
    const TQuestionExtractPtr entry =
        TContentQuestionData::instance()->findQuestion(number)->questionExtract(U::NotationUpdate);
    TNotationContentOptions hidden;
    hidden.fromString(entry->optionsText, 1);
    hidden.figuredChordsShown = false;
    hidden.jazzChordsShown = false;
    entry->optionsText = hidden.toString();
    // Confirms that the switched-off palette is really in the written text, so that the form
    // starts from the hidden state.
    QVERIFY(entry->optionsText.contains(QLatin1String("XFig")));
    const auto form = open(number);
    control<QAbstractButton>(*form, "chordSymbolJazz")->click();
    TNotationContentOptions shownAgain;
    QCOMPARE(shownAgain.fromString(entry->optionsText, 1), QString());
    QVERIFY(shownAgain.figuredChordsShown);
    QVERIFY(shownAgain.jazzChordsShown);
    // A setting next to the two switches, compared to show that the options were amended and not
    // replaced by defaults.
    QCOMPARE(shownAgain.figuredMajorChords, hidden.figuredMajorChords);
    QVERIFY(entry->modified());
    form->scrapeQuestionNoSave();
    QCOMPARE(form->question()->enterChordSymbolType, int(TContentQuestion::EnterChordJazz));
}

void TstAdminContentQuestionTypes::entryModeWordLimit_data()
{
    QTest::addColumn<int>("words");
    QTest::addColumn<int>("multiLine");
    QTest::addColumn<int>("singleLineAgain");
    // 10 is the default for a single line and becomes 200, the default for multiple lines, and
    // then 10 again. 50 is neither default, so it is taken as the user's own limit and kept both
    // ways.
    QTest::newRow("single-line default") << 10 << 200 << 10;
    QTest::newRow("own limit") << 50 << 50 << 50;
}

// Free text: multiple-line entry is assessed by the instructor, and the word limit follows
// the entry mode only while it is at the other mode's default.
void TstAdminContentQuestionTypes::entryModeWordLimit()
{
    QFETCH(int, words);
    QFETCH(int, multiLine);
    QFETCH(int, singleLineAgain);
    const auto form = open(customNumber(2, 1));
    auto *maxWords = control<QSpinBox>(*form, "textMaxWords");
    QCOMPARE(maxWords->value(), 10);
    // Set while the entry is still on a single line, so the next click sees it as the value to
    // replace or to keep.
    maxWords->setValue(words);
    QVERIFY(checked(*form, "assessTypeAuto"));
    QVERIFY(shown(*form, "assessSingleLineOptions"));
    control<QAbstractButton>(*form, "textMultiLine")->click();
    QCOMPARE(maxWords->value(), multiLine);
    QVERIFY(checked(*form, "assessTypeTeacher"));
    QVERIFY(!control<QWidget>(*form, "textSingleGroup")->isEnabled());
    // With multiple lines there is one way to assess the text, and a statement takes the place of
    // the radios. Going back to a single line has to bring the group back.
    QCOMPARE(text(*form, "assessLabel"), QStringLiteral("Entered text is assessed by the instructor."));
    QVERIFY(!shown(*form, "assessSingleLineOptions"));
    control<QAbstractButton>(*form, "textSingleLine")->click();
    QCOMPARE(maxWords->value(), singleLineAgain);
    QVERIFY(control<QWidget>(*form, "textSingleGroup")->isEnabled());
    QVERIFY(shown(*form, "assessTypeGroup"));
}

// "Pitch only" offers three octave choices and all notes; every other scoring two, and
// not all notes; different octaves unchecked leave the octave choice at random and off.
void TstAdminContentQuestionTypes::scoringOctaveChoices()
{
    const auto form = open(customNumber(2, 3));
    auto *octaves = control<TComboBox>(*form, "octavesAssess");
    auto *allNotes = control<QAbstractButton>(*form, "scoreAllPitches");
    QVERIFY(checked(*form, "notationScoringPitchOnly"));
    QCOMPARE(octaves->count(), 3);
    QVERIFY(allNotes->isEnabled());
    QVERIFY(octaves->isEnabled());
    // Leaving "Pitch only" shortens the list from three entries to two and must also uncheck the
    // all-notes box, not just disable it, or a hidden choice would still be stored.
    control<QAbstractButton>(*form, "notationScoringBoth")->click();
    QCOMPARE(octaves->count(), 2);
    QVERIFY(!allNotes->isEnabled());
    QVERIFY(!allNotes->isChecked());
    control<QAbstractButton>(*form, "notationScoringPitchOnly")->click();
    QCOMPARE(octaves->count(), 3);
    // The third entry has to come back with its value 2, which is the one that is lost under the
    // other scoring modes.
    QCOMPARE(octaves->valueAt(2), 2);
    QVERIFY(allNotes->isEnabled());
    // Moves the choice away from 0 first, so that the 0 expected at the end comes from unchecking
    // the box and not from the value it happened to have.
    octaves->setCurrentIndex(1);
    control<QAbstractButton>(*form, "allowDifferentOctaves")->click();
    QVERIFY(!octaves->isEnabled());
    QCOMPARE(octaves->currentValue(-1), 0);
}

// A form that showed a question scored on rhythm and pitch shows the next one's octave
// choice of "Pitch only" as stored, and writes it back unchanged.
void TstAdminContentQuestionTypes::reusedFormShowsTheOctaveChoice()
{
    const int first = customNumber(1, 3);
    const int second = customNumber(2, 3);
    // Built through the options class, so the text has the spelling that toString() gives.
    // Interval-based octaves are the choice with the value 2, which exists only in the list of
    // three.
    const QString intervals = optionsText([](TNotationContentOptions &o) {
        o.partsUsage = TNotationContentOptions::PartsUsage::Edit;
        o.partEntry(0).voice1 = TNotationContentOptions::VoiceUsage::Editable;
        o.scoringMode = TNotationContentOptions::ScoringPitchOnly;
        o.octavesUseIntervals = true;
    });
    QString error;
    QVERIFY2(mFixture.run(QStringLiteral("UPDATE C_QUESTION_EXTRACT SET OPTIONS = '%1' WHERE QUESTION_NUM = %2 AND "
                                         "EXTRACT_USAGE = %3")
                              .arg(intervals)
                              .arg(second)
                              .arg(int(U::NotationCorrect)),
                          error),
             qPrintable(error));
    // Names no scoring mode, and the form shows that as rhythm and pitch together. This leaves the
    // list with two entries when the second question arrives.
    QVERIFY2(mFixture.run(QStringLiteral("UPDATE C_QUESTION_EXTRACT SET OPTIONS = 'V2 E;Part 0,E;' WHERE QUESTION_NUM = "
                                         "%1 AND EXTRACT_USAGE = %2")
                              .arg(first)
                              .arg(int(U::NotationCorrect)),
                          error),
             qPrintable(error));
    QVERIFY2(mFixture.load(error), qPrintable(error));
    const auto form = open(first);
    auto *octaves = control<TComboBox>(*form, "octavesAssess");
    QVERIFY(checked(*form, "notationScoringBoth"));
    QCOMPARE(octaves->count(), 2);
    form->checkUsage(second);
    QVERIFY(checked(*form, "notationScoringPitchOnly"));
    QCOMPARE(octaves->count(), 3);
    // The list has to grow back to three entries before the stored value is selected. In the other
    // order 2 would not be found, and closing the form would store a different octave choice.
    QCOMPARE(octaves->currentValue(-1), 2);
    // Read from the database while the form is open and again after it has closed. Nothing was
    // edited in between, so a difference would come from merely showing the question.
    const QString before = parsedOptions(second, U::NotationCorrect);
    QCloseEvent event;
    QCoreApplication::sendEvent(form.get(), &event);
    QVERIFY2(event.isAccepted(), qPrintable(mBoxes.join(QLatin1Char('\n'))));
    QCOMPARE(parsedOptions(second, U::NotationCorrect), before);
    QVERIFY(form->question()->questionExtract(U::NotationCorrect)->optionsText.contains(QLatin1String("OctavesUseIntervals")));
}

// One form shows a supplied question and then a custom one: the second is open for changes
// everywhere the first was locked.
void TstAdminContentQuestionTypes::reusedFormUnlocksForTheNextQuestion()
{
    // A supplied question of type 7 locks the chord symbol controls, including those in nested
    // groups, which the next question needs again.
    const auto form = open(suppliedNumber(2, 7));
    QVERIFY(shown(*form, "groupFiguredChords"));
    QVERIFY(!control<QWidget>(*form, "grpNotationChordSymbols")->isEnabled());
    form->checkUsage(customNumber(2, 3));
    QVERIFY(form->isEditable());
    QVERIFY(!shown(*form, "labelLocked"));
    QVERIFY(!shown(*form, "groupFiguredChords"));
    // The list mixes groups with single controls inside them. A control that was disabled on its
    // own would stay disabled even after its group was enabled again.
    for (const char *name : {"questionTypeGroup", "notationModeGroup", "grpNotationChordSymbols", "chordSymbolJazz",
                             "showTypeGroup", "assessTypeGroup", "ratings", "edtQuestionName"})
        QVERIFY2(control<QWidget>(*form, name)->isEnabled(), name);
    QCOMPARE(text(*form, "btnChoices"), QStringLiteral("Edit Choices"));
}

// A recording of the displayed work plays nothing; one during playback needs a play type.
void TstAdminContentQuestionTypes::recordTypeDecidesPlayback()
{
    // The sibling's recording question starts as one during playback, so audio is checked and
    // "None" is not offered.
    const auto form = open(customNumber(1, 15));
    QVERIFY(checked(*form, "playAudio"));
    QVERIFY(!shown(*form, "playNone"));
    control<QAbstractButton>(*form, "recordNoPlay")->click();
    QVERIFY(shown(*form, "playNone"));
    QVERIFY(checked(*form, "playNone"));
    // With "None" forced, the other play types must be disabled, or the question could get a
    // playback that this record type does not use.
    for (const char *name : {"playNotation", "playAudio", "playMidi", "playVideo"})
        QVERIFY2(!control<QWidget>(*form, name)->isEnabled(), name);
    QVERIFY(!offered(*form, "allowPlayBeforeRecord"));
    // The title stays without "(optional)": "None" is shown here because it is the only
    // possibility and not because the user may choose it.
    QCOMPARE(title(*form, "drillPlayGroup"), QStringLiteral("Playback"));
    form->scrapeQuestionNoSave();
    // The record type without playback is stored as 0, and the play type goes to 0 with it,
    // although audio was selected when the form opened.
    QCOMPARE(form->question()->recordDrillType, 0);
    QCOMPARE(form->question()->promptPlayType, 0);
    // Going back to a type with playback must undo all of this: "None" disappears and the play
    // types can be chosen again.
    control<QAbstractButton>(*form, "recordAfterPlay")->click();
    QVERIFY(!shown(*form, "playNone"));
    QVERIFY(control<QWidget>(*form, "playAudio")->isEnabled());
    QVERIFY(offered(*form, "allowPlayBeforeRecord"));
}

// Tapping along during playback in this product: the playback is required and of notation,
// the display shows notation, and the assessed notation follows the display.
void TstAdminContentQuestionTypes::tappingDuringPlayback()
{
    const auto form = open(customNumber(2, 9));
    // The question starts as tapping without playback, where the play types and the count-in have
    // no use and are disabled.
    QVERIFY(!control<QWidget>(*form, "playTypeGroup")->isEnabled());
    QVERIFY(!control<QWidget>(*form, "tapCountinBars")->isEnabled());
    control<QAbstractButton>(*form, "tapTypeDuringPlay")->click();
    QVERIFY(control<QWidget>(*form, "drillPlayGroup")->isEnabled());
    QVERIFY(control<QWidget>(*form, "playTypeGroup")->isEnabled());
    QVERIFY(control<QWidget>(*form, "tapCountinBars")->isEnabled());
    QVERIFY(!shown(*form, "playNone"));
    QVERIFY(checked(*form, "playNotation"));
    // The tapping follows written notation, so the other play types stay disabled even though the
    // group as a whole is now enabled.
    for (const char *name : {"playAudio", "playMidi", "playVideo"})
        QVERIFY2(!control<QWidget>(*form, name)->isEnabled(), name);
    QVERIFY(checked(*form, "showNotation"));
    QVERIFY(!control<QWidget>(*form, "showNone")->isEnabled());
    QCOMPARE(title(*form, "drillShowGroup"), QStringLiteral("Display"));
    QCOMPARE(text(*form, "assessLabel"), QStringLiteral("Tapping is assessed against the Display notation."));
    form->scrapeQuestionNoSave();
    // During playback is stored as 1, with notation as the play type. The assessment stays 2, the
    // comparison, as it is for the other tap types.
    QCOMPARE(form->question()->tapDrillType, 1);
    QCOMPARE(form->question()->promptPlayType, int(U::NotationPlay));
    QCOMPARE(form->question()->assessType, 2);
}

// QTEST_MAIN supplies main() with the application object, which must exist before a form can be
// constructed.
QTEST_MAIN(TstAdminContentQuestionTypes)
#include "tst_admin_content_question_types.moc"
