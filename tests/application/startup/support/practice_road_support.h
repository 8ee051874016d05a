#pragma once

// What the main window's practice tests share: the student who continues from each result
// page and declines each offer to try again, keeping what they said and where each result
// window stood, and the one who also
// notes the pages' images; the windows answered with each advice to change the level
// declined; the level chooser of a topic opened from the practice page, a supplied level
// started from it and its custom level form opened from it; the choosing and the submitting
// of an answer, and the close of the practice; and the rows read from the database, among
// them those a practice stored.

#include "sign_in_support.h"
#include "window_step_support.h"

#include "application/runners/lesson_runner.h"
#include "application/runners/practise_runner.h"
#include "application/startup/koldar_main.h"
#include "content/topics/level.h"
#include "core/random/random.h"
#include "database/database/database.h"
#include "forms/frm_level_syllabus_choose.h"
#include "forms/lesson_viewer.h"
#include "forms/level_custom_form.h"
#include "forms/main/main_page_practise.h"
#include "forms/main/main_pages.h"
#include "forms/main/topic_group_labels.h"
#include "forms/result_desktop_form.h"
#include "forms/results/result_page_mobile.h"
#include "forms/results/retry_form.h"
#include "notation/measure/notation_measure.h"
#include "content/music/note_name.h"
#include "notation/bar/widgets/notation_bar_chord.h"
#include "notation/controls/note_palette.h"
#include "notation/palette/note_palette_flags.h"
#include "notation/part/notation_part.h"
#include "notation/voice/notation_voice.h"
#include "notation/widget/notation_widget.h"
#include "topics/drill/drill.h"
#include "topics/level_editor/select_available.h"
#include "widget/admin/admin_ids.h"
#include "widget/controls/label_widget.h"
#include "widget/drill/drill_button_box.h"
#include "widget/value/list_widget.h"

#include <QtCore/QDate>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QRegularExpression>
#include <QtGui/QImage>
#include <QtSql/QSqlDatabase>
#include <QtSql/QSqlQuery>
#include <QtSql/QSqlRecord>
#include <QtCore/QPointer>
#include <QtCore/QTemporaryDir>
#include <QtTest/QtTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLayout>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStackedWidget>

#include <algorithm>
#include <optional>
#include <utility>

namespace TPracticeRoad {

// One result page as the student saw it.
struct TResultSeen
{
    bool correct = false;
    QString title;
    QString topCaption;
    QString bottomCaption;
    QString continueText;
    // The part names of the page's one score, when it shows one.
    QStringList staffs;
    // The chord boxes below the staves of that score.
    int chordBoxesBelow = 0;
    // On the two-score page, for each shown score of two parts or more, the space between
    // its first two staves in its first bar (the upper one's bottom line to the lower one's
    // top line, ten units a staff space).
    QList<int> staffGaps;
    // The mark beside the title ("5 / 12 = 42%"), when one shows.
    QString marks;
    // The chord boxes of that one score drawn as marked wrong (red-edged).
    int wrongChordBoxes = 0;
    // Where the window stood, as resultPlacement says: empty when where every result stands.
    QString placement;
};

// Where a result window stands against the main window's pages, below its tool bar: empty
// when its frame lies inside their area and is centred there (within a pixel or two of
// rounding), as every result window stands whatever its page and wherever the drill window
// is; else what is wrong.
inline QString resultPlacement(const QWidget *result)
{
    const QWidget *pages = nullptr;
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (const auto *main = qobject_cast<const TKoldarMain *>(window)) {
            const auto *mainPages = main->findChild<TMainPages *>();
            pages = mainPages ? mainPages->pageStack() : nullptr;
        }
    }
    if (!pages)
        return QStringLiteral("no main window's pages");
    const QRect area(pages->mapToGlobal(QPoint(0, 0)), pages->size());
    const QRect frame = result->frameGeometry();
    const QPoint offset = frame.center() - area.center();
    if (area.contains(frame) && qAbs(offset.x()) <= 2 && qAbs(offset.y()) <= 2)
        return QString();
    const auto rect = [](const QRect &r) {
        return QStringLiteral("%1x%2 at %3,%4").arg(r.width()).arg(r.height()).arg(r.x()).arg(r.y());
    };
    return QStringLiteral("the result window %1, not centred in the pages' area %2").arg(rect(frame), rect(area));
}

// Every result window the student saw stood where every result stands; else which did not.
template <class Student>
QString resultsPlaced(const Student &student)
{
    QStringList misplaced;
    for (int i = 0; i < student.results.size(); ++i) {
        if (!student.results.at(i).placement.isEmpty())
            misplaced << QStringLiteral("result %1: %2").arg(i + 1).arg(student.results.at(i).placement);
    }
    return misplaced.join(QLatin1Char('\n'));
}

// A chord box whose frame is drawn in the red of a wrong mark at its left edge.
inline bool drawnAsWrong(const TNotationBarChord *box)
{
    if (!box->editor || !box->editor->isVisible())
        return false;
    const QImage image = box->editor->grab().toImage();
    const QColor edge = image.pixelColor(0, image.height() / 2);
    return edge.red() > edge.green() + 100 && edge.red() > edge.blue() + 100;
}

// Plays the student while it lives: signs in through each login dialog, accepts each
// agreement, answers each message box with its first button, declines each offer to try a
// wrong answer again and continues from each result page, keeping what the boxes, the
// offers and the pages said. A topic's own windows go to answerOwn first.
class TPractisingStudent : public TSignIn::TUser
{
public:
    explicit TPractisingStudent(TSignIn::TAccount account)
        : TUser(std::move(account))
    {
    }

    // Each offer's "correctText continueText".
    QStringList retryOffers;
    // Each offer's count of the asking window's scores it hid.
    QList<int> retryHiddenScores;
    // Each offer's count of notes and rests the asking window's visible scores show behind it.
    QList<int> retryShownEvents;
    QList<TResultSeen> results;

protected:
    // True when the window was the topic's own and is answered.
    virtual bool answerOwn(QWidget *window)
    {
        Q_UNUSED(window);
        return false;
    }

private:
    bool answer(QWidget *window) override
    {
        if (answerOwn(window))
            return true;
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
            TResultSeen seen{page->property("correct").toBool(), text("correctText"), text("scoreTwoTopCaption"),
                             text("scoreTwoBottomCaption"), yes && yes->isVisible() ? yes->text() : QString(), {}, 0, {},
                             text("scoreMarks"), 0, resultPlacement(window)};
            if (page->isPageOneScore()) {
                for (int p = 0; p < page->scoreOne()->PartCount(); ++p)
                    seen.staffs.append(page->scoreOne()->Part(p)->partName);
                const QList<TNotationBarChord *> boxes = page->scoreOne()->BarChordList(false, -1);
                seen.chordBoxesBelow = int(boxes.size());
                seen.wrongChordBoxes = int(std::count_if(boxes.cbegin(), boxes.cend(), drawnAsWrong));
            } else {
                for (TNotation *view : {page->scoreTwoTop(), page->scoreTwoBottom()}) {
                    if (!view->isVisible() || view->PartCount() < 2)
                        continue;
                    const TNotationMeasure *upper = view->Part(0)->MeasureAt(0);
                    const TNotationMeasure *lower = view->Part(1)->MeasureAt(0);
                    if (upper && lower)
                        seen.staffGaps.append(lower->StaffTopY() - upper->StaffBottomY());
                }
            }
            results.append(seen);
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
            int hidden = 0;
            int events = 0;
            if (QWidget *asking = retry->parentWidget() ? retry->parentWidget()->window() : nullptr) {
                for (const TNotation *score : asking->findChildren<TNotation *>()) {
                    if (!score->isVisible())
                        continue;
                    if (QRect(score->mapToGlobal(QPoint(0, 0)), score->size()).intersects(retry->frameGeometry()))
                        ++hidden;
                    for (int p = 0; p < score->PartCount(); ++p) {
                        for (int m = 0; m < score->Part(p)->MeasureCount(); ++m) {
                            if (const TNotationVoice *voice = score->Part(p)->MeasureAt(m)->VoiceAt(0))
                                events += voice->Count();
                        }
                    }
                }
            }
            retryHiddenScores.append(hidden);
            retryShownEvents.append(events);
            pressLater(buttons->button(QDialogButtonBox::No));
            return true;
        }
        return false;
    }
};

// The student who also notes what each result page's images page showed, in order:
// captions as they read, pictures as "picture WxH".
class TImagePagesStudent : public TPractisingStudent
{
public:
    using TPractisingStudent::TPractisingStudent;

    QList<QStringList> imagePages;

protected:
    bool answerOwn(QWidget *window) override
    {
        auto *result = qobject_cast<TResultDesktopForm *>(window);
        if (!result || !result->page() || window->property("answered").toBool())
            return false;
        QStringList seen;
        const auto *frame = result->page()->findChild<QWidget *>(QStringLiteral("pageImagesFrame"));
        if (frame && frame->isVisible() && frame->layout()) {
            for (int i = 0; i < frame->layout()->count(); ++i) {
                const QWidget *widget = frame->layout()->itemAt(i)->widget();
                if (const auto *image = qobject_cast<const TLabelWidget *>(widget))
                    seen.append(QStringLiteral("picture %1x%2").arg(image->minimumWidth()).arg(image->minimumHeight()));
                else if (const auto *label = qobject_cast<const QLabel *>(widget))
                    seen.append(label->text());
            }
        }
        imagePages.append(seen);
        // The shared student continues from the page.
        return false;
    }
};

// The student who also notes each result page's message (the text of its label named by
// messageLabel), empty where the page shows none.
class TMessagesStudent : public TPractisingStudent
{
public:
    using TPractisingStudent::TPractisingStudent;

    QStringList messages;

protected:
    virtual QString messageLabel() const { return QStringLiteral("messageText"); }

    bool answerOwn(QWidget *window) override
    {
        auto *result = qobject_cast<TResultDesktopForm *>(window);
        if (!result || !result->page() || window->property("answered").toBool())
            return false;
        const auto *label = result->page()->findChild<QLabel *>(messageLabel());
        messages.append(label && label->isVisible() ? label->text() : QString());
        // The shared student continues from the page.
        return false;
    }
};

// Answers the program's windows as the sign-in's user does, but declines each advice to
// change the level, so that a practice stays at its level.
inline void declineLevelAdvice()
{
    TScriptedAnswers::install([](const TScriptedAnswers::TAsked &asking) -> std::optional<int> {
        if (asking.kind == QLatin1String("TfrmProfessorAdvice"))
            return 0;
        return TSignIn::usualAnswer(asking);
    });
}

// The values of the first row that sql selects, as whole numbers; empty when there is none.
inline QList<int> rowOf(const QSqlDatabase &database, const QString &sql)
{
    QSqlQuery query(database);
    if (!query.exec(sql) || !query.next())
        return {};
    QList<int> values;
    for (int i = 0; i < query.record().count(); ++i)
        values << query.value(i).toInt();
    return values;
}

// A connection named name to the demo school's service as its teacher, not yet open.
inline QSqlDatabase teacherConnection(const TSignIn::TDemoSchool &demo, const QString &name)
{
    const TSignIn::TAccount teacher = demo.accounts.value(QStringLiteral("Teacher"));
    return TDatabase::addCloudConnection(name, QStringLiteral("DEMO"), teacher.loginName, teacher.password, 2, true,
                                         demo.peer->entryPoint().toString(), true);
}

// The select of the user number of loginName, to stand in a query's condition.
inline QString userNumOf(const QString &loginName)
{
    return QStringLiteral("(SELECT USER_NUM FROM G_USER WHERE LOGIN_NAME = '%1')").arg(loginName);
}

// Which of the student's progress rows checkStoredPractice counts: all, or the topic's.
enum class TProgressRows { All, OfTheTopic };

// The rows a student's practice of a level stored, read through the service as the demo
// school's teacher on a connection named connection: one row of the level for the day with
// the answers attempted and correct of them right, and one row of progress, of the counted
// rows, at the level in the topic of the syllabus.
inline void checkStoredPractice(const TSignIn::TDemoSchool &demo, const QString &connection, const QString &loginName,
                                int syllabusNum, int topicNum, int levelNum, int attempted, int correct,
                                TProgressRows counted = TProgressRows::All)
{
    QSqlDatabase teacher = teacherConnection(demo, connection);
    QVERIFY2(teacher.open(), qPrintable(teacher.lastError().text()));
    const QString studentNum = userNumOf(loginName);
    QCOMPARE(rowOf(teacher, QStringLiteral("SELECT COUNT(*), MIN(LEVEL_DEF_NUM), SUM(PRAC_ATTEMPTED), "
                                           "SUM(PRAC_CORRECT) FROM G_STATS "
                                           "WHERE USER_NUM = %1 AND STATS_DATE = '%2'")
                                .arg(studentNum, QDate::currentDate().toString(Qt::ISODate))),
             (QList<int>{1, levelNum, attempted, correct}));
    const QString progress = QStringLiteral("SELECT COUNT(*), MIN(SYLLABUS_NUM), MIN(TOPIC_NUM), MIN(LEVEL_DEF_NUM) "
                                            "FROM G_PROGRESS WHERE USER_NUM = %1")
                                 .arg(studentNum);
    QCOMPARE(rowOf(teacher, counted == TProgressRows::All
                                ? progress
                                : progress + QStringLiteral(" AND TOPIC_NUM = %1").arg(topicNum)),
             (QList<int>{1, syllabusNum, topicNum, levelNum}));
    teacher.close();
}

// Presses the student's practice button, clicks the topic's label on the page of the syllabus
// and returns the level chooser that comes up; null, with the reason in problem, when any
// step does not happen.
inline TfrmLevelSyllabusChoose *openTopic(TKoldarMain &window, int syllabusNum, int topicNum, QString *problem)
{
    auto *pages = window.findChild<TMainPages *>();
    // The student's toolbar button of the practice page.
    QAction *practice = pages ? pages->toolBarAction(STUDENT_PRACTISE_PAGE) : nullptr;
    if (!practice || !practice->isEnabled()) {
        *problem = QStringLiteral("the toolbar has no practice button to press");
        return nullptr;
    }
    practice->trigger();
    TMainPagePractise *page = pages->practisePage();
    if (!page || !page->isVisible() || page->currentSyllabusNum() != syllabusNum) {
        *problem = QStringLiteral("the practice page does not show syllabus %1").arg(syllabusNum);
        return nullptr;
    }
    TLabelWidget *label = nullptr;
    for (const TTopicGroupLabels *group : page->groupFrames()) {
        if (TLabelWidget *found = group->labels().value(topicNum); found && found->isVisible())
            label = found;
    }
    if (!label) {
        *problem = QStringLiteral("the practice page shows no label of topic %1").arg(topicNum);
        return nullptr;
    }
    QTest::mouseClick(label, Qt::LeftButton);
    TPractiseRunner *runner = window.practiseRunner();
    if (!runner || runner->topicNum() != topicNum || runner->syllabusNum() != syllabusNum) {
        *problem = QStringLiteral("no practice of the topic started");
        return nullptr;
    }
    auto *chooser = qobject_cast<TfrmLevelSyllabusChoose *>(runner->levelChooserForm());
    if (!chooser || !chooser->isVisible()) {
        *problem = QStringLiteral("the level chooser did not come up");
        return nullptr;
    }
    return chooser;
}

// Opens the topic of the syllabus on the practice page, checks that its chooser lists the
// levels listed, in that order, and that the row of each level of titles holds its text,
// clicks the practised level's row and starts it, with its Start button or, with byReturn,
// the Return key pressed where the keyboard focus is: drill becomes the practice's drill,
// at that level. With a seed, the random numbers are seeded with it just before the start, so
// that the questions the run meets do not change from one run to the next.
template <class Drill>
void startSuppliedLevel(TKoldarMain &window, int syllabusNum, int topicNum, const QList<int> &listed, int practised,
                        Drill *&drill, const QList<std::pair<int, QString>> &titles = {}, bool byReturn = false,
                        std::optional<unsigned> seed = std::nullopt)
{
    QString problem;
    TfrmLevelSyllabusChoose *chooser = openTopic(window, syllabusNum, topicNum, &problem);
    QVERIFY2(chooser, qPrintable(problem));
    TDrill *chooserDrill = chooser->drill();
    QVERIFY(chooserDrill);
    QList<int> levelNums;
    for (const QSharedPointer<TLevel> &level : std::as_const(chooserDrill->levels))
        levelNums.append(level->levelNum);
    QCOMPARE(levelNums, listed);
    auto *levels = chooser->findChild<QListWidget *>(QStringLiteral("levelListBox"));
    QVERIFY(levels);
    for (const auto &[levelNum, text] : titles)
        QVERIFY2(levels->item(int(listed.indexOf(levelNum)))->text().contains(text), qPrintable(text));
    const int row = int(listed.indexOf(practised));
    QTest::mouseClick(levels->viewport(), Qt::LeftButton, Qt::NoModifier,
                      levels->visualItemRect(levels->item(row)).center());
    QCOMPARE(levels->currentRow(), row);
    if (seed)
        TRandom::seed(*seed);
    if (byReturn) {
        // A window manager gives the new window the focus; an X server alone does not. The
        // key goes through the window system, to whatever has the focus there.
        chooser->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(chooser));
        // The chooser goes once the practice starts.
        const QPointer<TfrmLevelSyllabusChoose> shown(chooser);
        QTest::keyClick(chooser->windowHandle(), Qt::Key_Return);
        QTRY_VERIFY_WITH_TIMEOUT(!shown || !shown->isVisible(), 10000);
    } else {
        QTest::mouseClick(chooser->findChild<QPushButton *>(QStringLiteral("btnStart")), Qt::LeftButton);
    }

    TPractiseRunner *runner = window.practiseRunner();
    QVERIFY(runner);
    drill = qobject_cast<Drill *>(runner->currentDrill());
    QVERIFY(drill && drill->currentLevel());
    QCOMPARE(drill->currentLevel()->levelNum, practised);
}

// Opens the topic of the syllabus on the practice page and clicks its chooser's shown button
// of the name given: chooser becomes the chooser.
inline void pressChooserButton(TKoldarMain &window, int syllabusNum, int topicNum, const QString &name,
                               TfrmLevelSyllabusChoose *&chooser)
{
    QString problem;
    chooser = openTopic(window, syllabusNum, topicNum, &problem);
    QVERIFY2(chooser, qPrintable(problem));
    auto *button = chooser->findChild<QAbstractButton *>(name);
    QVERIFY(button && button->isVisible());
    QTest::mouseClick(button, Qt::LeftButton);
}

// Opens the topic of the syllabus on the practice page and presses its chooser's Lessons:
// runner becomes the lesson runner, its viewer shown.
inline void openTopicLessons(TKoldarMain &window, int syllabusNum, int topicNum, TLessonRunner *&runner)
{
    TfrmLevelSyllabusChoose *chooser = nullptr;
    pressChooserButton(window, syllabusNum, topicNum, QStringLiteral("btnLessons"), chooser);
    if (QTest::currentTestFailed())
        return;
    runner = window.lessonRunner();
    QVERIFY(runner);
    QTRY_VERIFY_WITH_TIMEOUT(runner->viewer && runner->viewer->isVisible(), 30000);
}

// Opens the topic of the syllabus on the practice page and clicks its chooser's Custom Level:
// form becomes the custom level form that comes up within the milliseconds of timeout,
// editor its level editor.
template <class Editor>
void openCustomLevel(TKoldarMain &window, int syllabusNum, int topicNum, TLevelCustomForm *&form, Editor *&editor,
                     int timeout = 30000)
{
    TfrmLevelSyllabusChoose *chooser = nullptr;
    pressChooserButton(window, syllabusNum, topicNum, QStringLiteral("btnCustomLevel"), chooser);
    if (QTest::currentTestFailed())
        return;
    QTRY_VERIFY_WITH_TIMEOUT((form = chooser->customForm()) && form->isVisible(), timeout);
    editor = qobject_cast<Editor *>(form->editor());
    QVERIFY(editor);
}

// Includes the item of value from the picker's available list in a level, as a user picks it:
// the item scrolled to and clicked, then the picker's Include.
inline void includeFromPicker(TSelectAvailable *picker, int value)
{
    TListWidget *available = picker->availableList();
    QListWidgetItem *item = available->item(available->rowOfValue(value));
    QVERIFY(item);
    available->scrollToItem(item);
    QTest::mouseClick(available->viewport(), Qt::LeftButton, Qt::NoModifier, available->visualItemRect(item).center());
    QTest::mouseClick(picker->findChild<QToolButton *>(QStringLiteral("btnInclude")), Qt::LeftButton);
}

// The shown widgets among kept that the window covers, each by its object name, else by its
// text.
inline QStringList coveredBy(const QWidget &window, const QList<const QWidget *> &kept)
{
    QStringList covered;
    for (const QWidget *widget : kept) {
        if (widget && widget->isVisible()
            && QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size()).intersects(window.frameGeometry()))
            covered << (widget->objectName().isEmpty() ? widget->property("text").toString() : widget->objectName());
    }
    return covered;
}

// After Start on the custom level form: drill becomes the practice's drill, of the class
// Drill, and level its level, of the class Level: the custom level, which passes its check.
template <class Drill, class Level>
void customLevelStarted(TKoldarMain &window, Drill *&drill, Level *&level)
{
    TPractiseRunner *runner = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((runner = window.practiseRunner())
                                 && (drill = qobject_cast<Drill *>(runner->currentDrill())), 10000);
    level = qobject_cast<Level *>(drill->currentLevel());
    QVERIFY(level);
    QCOMPARE(level->levelName, QStringLiteral("Custom Level"));
    QCOMPARE(level->check(), QString());
}

// Clicks an answer button, a radio button or a check box, on its indicator.
inline void clickIndicator(QAbstractButton *button)
{
    QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, QPoint(6, button->height() / 2));
}

// Clicks the shown answer button; it is checked then.
inline void chooseAnswer(QAbstractButton *button)
{
    QVERIFY(button && button->isVisible());
    clickIndicator(button);
    QVERIFY(button->isChecked());
}

// Clicks the shown answer button of the correct index among count, buttonOf(index), or with
// right false the first other shown one: the index clicked, -1 when none is shown or the
// click does not check it.
template <typename ButtonOf>
int chooseRightOrWrong(int count, int correct, bool right, ButtonOf buttonOf)
{
    for (int i = 0; i < count; ++i) {
        QAbstractButton *button = buttonOf(i);
        if (!button->isVisible() || (i == correct) != right)
            continue;
        clickIndicator(button);
        return button->isChecked() ? i : -1;
    }
    return -1;
}

// Whether the button is drawn as a button and not as a bare text: its outline stands out
// from the face just inside it (a flat button is one colour there, the window's or none).
inline bool drawnAsAButton(QWidget *button)
{
    const QImage image = button->grab().toImage();
    if (image.height() < 8)
        return false;
    const int middle = image.width() / 2;
    return image.pixelColor(middle, 0) != image.pixelColor(middle, 3);
}

// Clicks the drill form's shown Submit button.
inline void submitAnswer(QWidget &form)
{
    const auto *buttons = form.findChild<TDrillButtonBox *>(QStringLiteral("drillButtons"));
    QVERIFY(buttons);
    QPushButton *submit = buttons->button(TDrillButtonBox::Submit);
    QVERIFY(submit && submit->isVisible());
    QTest::mouseClick(submit, Qt::LeftButton);
}

// Ticks the form's shown answer button of id (form.answerButton(id)) and submits the answer.
template <class Form>
void chooseAndSubmit(Form &form, int id)
{
    chooseAnswer(form.answerButton(id));
    if (QTest::currentTestFailed())
        return;
    submitAnswer(form);
}

// Closes the drill form: the practice ends and its score is shown once among the student's
// boxes.
inline void closeDrillForm(TKoldarMain &window, QWidget &form, const TSignIn::TUser &student)
{
    form.close();
    QTRY_VERIFY_WITH_TIMEOUT(!window.practiseRunner(), 30000);
    QVERIFY2(student.boxes.filter(QRegularExpression(QStringLiteral("^Practice Score: "))).size() == 1,
             qPrintable(student.boxes.join(QLatin1Char('\n'))));
}

// Closes the drill form as closeDrillForm does, every result window having stood where
// results stand.
inline void closePractice(TKoldarMain &window, QWidget &form, const TPractisingStudent &student)
{
    QCOMPARE(resultsPlaced(student), QString());
    closeDrillForm(window, form, student);
}

// Inside a step's process: keeps the count of answers the practice gave in the file
// "answered" of the test's folder, for the test's own process to read with answeredIn.
inline void keepAnswered(const TWindowStep::TStepVariables &steps, int answered)
{
    QFile file(QDir(qEnvironmentVariable(steps.folderVariable())).filePath(QStringLiteral("answered")));
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(QByteArray::number(answered));
}

// The count of answers that keepAnswered kept in the test's folder; -1 when there is none.
inline int answeredIn(const QTemporaryDir &folder)
{
    QFile file(folder.filePath(QStringLiteral("answered")));
    if (!file.open(QIODevice::ReadOnly)) {
        qWarning("The window's practice kept no count of its answers: %s", qPrintable(file.errorString()));
        return -1;
    }
    return file.readAll().toInt();
}

// Before a note is clicked into the part's measure at its event, the sign it needs chosen on
// the palette where the key or the bar would spell its staff place otherwise: the sign goes
// with the note clicked next.
inline void signBeforeTheNote(TfrmNotePalette &palette, const TNotation &score, int partIndex, int measureIndex,
                              const TNotationEvent *event, int noteName, int octave)
{
    using Bit = TNotePaletteFlags::Bit;
    static const quint64 accidentalBits[] = {Bit::DoubleFlat, Bit::Flat, Bit::Natural, Bit::Sharp, Bit::DoubleSharp};
    const TNotationPart *part = score.Part(partIndex);
    const TNotationVoice *voice = part->MeasureAt(measureIndex)->VoiceAt(0);
    int eventIndex = 0;
    while (eventIndex < voice->Count() && voice->Event(eventIndex) != event)
        ++eventIndex;
    if (part->AccidentalInForce(measureIndex, eventIndex, 0, noteName, octave, &score) == noteNameAccidental(noteName))
        return;
    QToolButton *sign = palette.button(accidentalBits[noteNameAccidental(noteName)]);
    QVERIFY(sign && sign->isVisible());
    QTest::mouseClick(sign, Qt::LeftButton);
}

} // namespace TPracticeRoad
