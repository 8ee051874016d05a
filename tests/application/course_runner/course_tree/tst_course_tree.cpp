#include "screenshot_suffix.h"

#include "application/course_runner/course_runner_base.h"
#include "application/course_runner/course_tree.h"
#include "content/course/course_type_enums.h"
#include "content/course/records/course_entry_drill.h"
#include "widget/skin/button_image_table.h"

#include <QtCore/QDir>
#include <QtGui/QAction>
#include <QtGui/QImage>
#include <QtGui/QTextDocumentFragment>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTreeWidget>

#include <memory>

using namespace TCourseEnumsNS;
using TCourseTypeEnumNS::TCourseEntryType;
using TCourseTypeEnumNS::TCourseType;

namespace {

// A runner that only counts how often the entry window is asked for the focus.
class TFixtureRunner : public TCourseRunnerBase
{
public:
    explicit TFixtureRunner(QWidget *parentWidget)
        : TCourseRunnerBase(nullptr, nullptr, parentWidget, nullptr, TLtiTaskPtr(), false)
    {
    }

    int currentQuestionIndex() const override { return questionIndex; }
    void activateEntryWindow() override { ++activations; }

    int activations = 0;
};

// One entry of a fixture course, written as letters: the kind first (D library drill,
// V level drill, S display page, L lesson), then any of: + passed, x every question asked
// but not passed, p assessment percentages without repeats, t a 60 s limit with 20 s used,
// e a 60 s limit used up, l a 60 s limit not used yet, 0 the first question has no library
// question number.
TCourseRunnerEntryPtr makeEntry(int entryNum, const QString &token)
{
    auto record = TCourseEntryPtr::create();
    record->ENTRY_NUM = entryNum;
    record->ENTRY_TITLE_IS_AUTO = false;
    record->ENTRY_TITLE.setText(QStringLiteral("Entry %1").arg(entryNum));
    switch (token.at(0).toLatin1()) {
    case 'D': record->ENTRY_TYPE = TCourseEntryType::cetDrillLibrary; break;
    case 'V': record->ENTRY_TYPE = TCourseEntryType::cetDrillLevel; break;
    case 'S': record->ENTRY_TYPE = TCourseEntryType::cetDisplay; break;
    default: record->ENTRY_TYPE = TCourseEntryType::cetLesson; break;
    }
    const QString flags = token.mid(1);
    if (record->isDrill()) {
        auto drill = TCourseEntryDrillPtr::create();
        drill->QUESTIONS = 3;
        drill->MARKS_PER_QUESTION = 2;
        if (flags.contains(QLatin1Char('p'))) {
            drill->USE_ASSESSMENT_PERCENTAGES = true;
            drill->PERC_F_REPEAT = false;
            drill->PERC_S_REPEAT = false;
        }
        record->setDrill(drill);
    }
    auto entry = TCourseRunnerEntryPtr::create(record);
    // The drill's questions as drawn from the library.
    for (qsizetype i = 0; i < entry->questions.size(); ++i)
        entry->questions.at(i)->questionNum = (i == 0 && flags.contains(QLatin1Char('0'))) ? 0 : 100 + int(i);
    if (flags.contains(QLatin1Char('+')) || flags.contains(QLatin1Char('x'))) {
        for (const TCourseRunnerQuestionPtr &question : std::as_const(entry->questions))
            question->state = TDrill::ContentInfo::qsCompleted;
        entry->counters.que = qMax(1, entry->counters.drillQ);
        entry->counters.att = entry->counters.drillQ;
        entry->lastDrillAction = flags.contains(QLatin1Char('+')) ? cdaContinue : cdaRepeatDrill;
    }
    if (flags.contains(QLatin1Char('t')) || flags.contains(QLatin1Char('e')) || flags.contains(QLatin1Char('l'))) {
        record->TIME_LIMIT_SECS = 60;
        entry->usedMs = flags.contains(QLatin1Char('t')) ? 20 * 1000 : flags.contains(QLatin1Char('e')) ? 60 * 1000 : 0;
    }
    return entry;
}

struct Fixture
{
    std::unique_ptr<QWidget> mainWindow = std::make_unique<QWidget>();
    // Owned here rather than by the main window, and deleted before it.
    std::unique_ptr<TFixtureRunner> runner;
    std::unique_ptr<TCourseTree> tree;

    Fixture(TCourseType type, bool review, const QString &spec, int curEntryNum, int highwater)
    {
        runner = std::make_unique<TFixtureRunner>(mainWindow.get());
        runner->setParent(nullptr);
        runner->course->COURSE_TYPE = type;
        runner->course->ALLOW_QUESTION_REVIEW = review;
        runner->course->COURSE_NAME.setText(QStringLiteral("Intervals in Thirds"));
        const QStringList tokens = spec.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        for (const QString &token : tokens)
            runner->entries.append(makeEntry(int(runner->entries.size()) + 1, token));
        runner->entryCount = int(runner->entries.size());
        runner->curEntryNum = curEntryNum;
        runner->highwater = highwater;
        if (curEntryNum >= 1)
            runner->currentEntry = runner->entries.at(curEntryNum - 1);
        tree = std::make_unique<TCourseTree>(mainWindow.get());
        tree->setRunner(runner.get());
        tree->updateEntriesInTree();
    }

    ~Fixture()
    {
        tree.reset();
        runner.reset();
    }

    QTreeWidget *entryTree() const { return tree->findChild<QTreeWidget *>(QStringLiteral("entryTree")); }
    QTreeWidgetItem *row(int index) const { return entryTree()->topLevelItem(index); }
    QString text(const QTreeWidgetItem *item) const { return item->text(TCourseTree::colText); }
};

QIcon namedIcon(const char *name)
{
    return TButtonImageTable::instance()->buttonIcon(QString::fromLatin1(name));
}

bool sameIcon(const QIcon &shown, const char *name)
{
    return !shown.isNull() && shown.cacheKey() == namedIcon(name).cacheKey();
}

// The navigator as drawn, in device pixels; the X server runs (which name a suffix) save it
// beside the test program for review.
QImage navigatorShot(QWidget *widget, const QString &name)
{
    const QImage image = widget->grab().toImage();
    const QString suffix = kdScreenshotSuffix();
    if (!suffix.isEmpty())
        image.save(QDir(QCoreApplication::applicationDirPath()).filePath(name + suffix + QStringLiteral(".png")));
    return image;
}

// The spread of lightness inside a logical rectangle of the shot: near 0 where nothing but
// the background was painted.
int lightnessSpread(const QImage &image, const QRect &rect)
{
    const qreal ratio = image.devicePixelRatio();
    const QRect pixels = QRect(QPoint(int(rect.left() * ratio), int(rect.top() * ratio)),
                               QPoint(int(rect.right() * ratio), int(rect.bottom() * ratio)))
                             .intersected(image.rect());
    int darkest = 255;
    int lightest = 0;
    for (int y = pixels.top(); y <= pixels.bottom(); ++y) {
        for (int x = pixels.left(); x <= pixels.right(); ++x) {
            const int lightness = QColor(image.pixel(x, y)).lightness();
            darkest = qMin(darkest, lightness);
            lightest = qMax(lightest, lightness);
        }
    }
    return pixels.isEmpty() ? 0 : lightest - darkest;
}

} // namespace

class tst_CourseTree : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void courseRows_data();
    void courseRows();
    void reviewableTestRows();
    void typedTitlesShowAsTyped();
    void testWithoutReviewRows();
    void timeRemarks();
    void navigation_data();
    void navigation();
    void mouseClickNavigates();
    void rowHeightsStored();
    void testEntryDisablesTree();
    void closeFadesOut();
    void runnerGoneDoesNothing();
    void screenshotShowsEntriesAndQuestions();
};

void tst_CourseTree::initTestCase()
{
    // The state icons must be real and distinct, or the icon checks below prove nothing.
    const QList<qint64> keys = {namedIcon("coursenav_notAttempted").cacheKey(),
                                namedIcon("coursenav_notAttemptedTimedOut").cacheKey(),
                                namedIcon("coursenav_attempted").cacheKey(),
                                namedIcon("coursenav_attemptedTimedOut").cacheKey()};
    QCOMPARE(QSet<qint64>(keys.cbegin(), keys.cend()).size(), 4);
    QVERIFY(!namedIcon("coursenav_notAttempted").isNull());
}

void tst_CourseTree::courseRows_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("stateIcon");
    QTest::addColumn<QString>("kindIcon");
    QTest::addColumn<bool>("disabled");
    QTest::addColumn<QString>("textPart");

    // Entries 1 to 6; the student is at entry 4, the furthest reached so far is 5.
    QTest::newRow("passed drill") << 0 << "coursenav_attempted" << "coursenav_drill" << false << "Entry 1";
    QTest::newRow("failed drill") << 1 << "coursenav_notAttempted" << "coursenav_drill" << false << "Entry 2";
    QTest::newRow("timed out earlier drill") << 2 << "coursenav_notAttemptedTimedOut" << "coursenav_drill" << true
                                             << "<br /><i>Time expired</i>";
    QTest::newRow("current page") << 3 << "coursenav_notAttempted" << "coursenav_display" << false << "Entry 4";
    QTest::newRow("earlier drill that cannot be repeated")
        << 4 << "coursenav_attempted" << "coursenav_drill" << true << "Entry 5";
    QTest::newRow("lesson beyond the furthest entry") << 5 << "coursenav_notAttempted" << "coursenav_lesson" << true
                                                       << "Entry 6";
}

void tst_CourseTree::courseRows()
{
    QFETCH(int, row);
    QFETCH(QString, stateIcon);
    QFETCH(QString, kindIcon);
    QFETCH(bool, disabled);
    QFETCH(QString, textPart);

    Fixture fixture(TCourseType::ctCourse, false, QStringLiteral("D+ Dx Ve S D+p L"), 4, 5);
    QCOMPARE(fixture.entryTree()->topLevelItemCount(), 6);
    QTreeWidgetItem *item = fixture.row(row);
    QCOMPARE(item->type(), int(TCourseTree::rtEntry));
    QCOMPARE(item->childCount(), 0);
    QCOMPARE(item->text(TCourseTree::colNumber), QString::number(row + 1));
    QVERIFY(sameIcon(item->icon(TCourseTree::colState), qPrintable(stateIcon)));
    QVERIFY(sameIcon(item->icon(TCourseTree::colKind), qPrintable(kindIcon)));
    QCOMPARE(item->isDisabled(), disabled);
    QVERIFY2(fixture.text(item).contains(textPart), qPrintable(fixture.text(item)));
    // A course shows neither marks nor the Submit Test button, nor a total row.
    QVERIFY(item->text(TCourseTree::colScore).isEmpty());
    QVERIFY(fixture.entryTree()->isColumnHidden(TCourseTree::colScore));
    QVERIFY(!fixture.entryTree()->isColumnHidden(TCourseTree::colNumber));
    QVERIFY(fixture.tree->findChild<QPushButton *>(QStringLiteral("btnSubmitTest"))->isHidden());
    QCOMPARE(fixture.tree->windowTitle(), QStringLiteral("Intervals in Thirds"));
    QCOMPARE(fixture.tree->currentItem(), fixture.row(3));
    QCOMPARE(fixture.entryTree()->currentItem(), fixture.row(3));
}

void tst_CourseTree::reviewableTestRows()
{
    Fixture fixture(TCourseType::ctTest, true, QStringLiteral("D0 S+ Dx"), 1, 1);
    fixture.runner->questionIndex = 2;
    fixture.runner->entries.at(0)->questions.at(1)->state = TDrill::ContentInfo::qsCompleted;
    fixture.tree->updateEntriesInTree();

    QTreeWidget *tree = fixture.entryTree();
    QCOMPARE(tree->topLevelItemCount(), 4);
    auto *submit = fixture.tree->findChild<QPushButton *>(QStringLiteral("btnSubmitTest"));
    QVERIFY(!submit->isHidden());
    QSignalSpy submitted(fixture.tree.get(), &TCourseTree::submitTest);
    submit->click();
    QCOMPARE(submitted.count(), 1);
    QVERIFY(!tree->isColumnHidden(TCourseTree::colScore));

    // Marks: questions times marks per question, summed in the total row.
    QCOMPARE(fixture.row(0)->text(TCourseTree::colScore), QStringLiteral("6"));
    QVERIFY(fixture.row(1)->text(TCourseTree::colScore).isEmpty());
    QCOMPARE(fixture.row(2)->text(TCourseTree::colScore), QStringLiteral("6"));
    QTreeWidgetItem *total = fixture.row(3);
    QCOMPARE(total->text(TCourseTree::colScore), QStringLiteral("12"));
    QCOMPARE(fixture.text(total), QStringLiteral("<b>Total</b>"));
    QVERIFY(!(total->flags() & Qt::ItemIsSelectable));
    QCOMPARE(fixture.text(fixture.row(0)), QStringLiteral("<b>Entry 1</b>"));

    // Question rows: one per question, disabled without a library question, with the
    // question's state icon; the page's own row shows whether it was seen.
    QTreeWidgetItem *drill = fixture.row(0);
    QCOMPARE(drill->childCount(), 3);
    QCOMPARE(fixture.row(1)->childCount(), 0);
    QTreeWidgetItem *question = drill->child(1);
    QCOMPARE(question->type(), int(TCourseTree::rtQuestion));
    QCOMPARE(question->data(TCourseTree::colNumber, TCourseTree::KindRole).toInt(), 1);
    QCOMPARE(drill->data(TCourseTree::colNumber, TCourseTree::KindRole).toInt(), 0);
    QCOMPARE(fixture.text(question), QStringLiteral("Question 2"));
    QVERIFY(drill->child(0)->isDisabled());
    QVERIFY(!drill->child(1)->isDisabled());
    QVERIFY(sameIcon(drill->child(0)->icon(TCourseTree::colState), "coursenav_notAttempted"));
    QVERIFY(sameIcon(drill->child(1)->icon(TCourseTree::colState), "coursenav_attempted"));
    QVERIFY(sameIcon(fixture.row(1)->icon(TCourseTree::colState), "coursenav_attempted"));
    QVERIFY(sameIcon(fixture.row(2)->child(0)->icon(TCourseTree::colState), "coursenav_attempted"));

    // The current question is the runner's; without one, the next unanswered question,
    // limited to the last row.
    QCOMPARE(fixture.tree->currentItem(), drill->child(2));
    fixture.runner->questionIndex = -1;
    fixture.runner->curEntryNum = 3;
    fixture.runner->highwater = 3;
    fixture.tree->updateEntriesInTree();
    QCOMPARE(fixture.tree->currentItem(), fixture.row(2)->child(2));
    fixture.runner->entries.at(2)->counters.att = 1;
    fixture.tree->updateEntriesInTree();
    QCOMPARE(fixture.tree->currentItem(), fixture.row(2)->child(1));
}

// An entry's title typed with markup shows its markup as written, in a course and in a
// test, where the navigator makes the row bold.
void tst_CourseTree::typedTitlesShowAsTyped()
{
    const QString typed = QStringLiteral("Term 1 & <b>7B</b>");
    for (const TCourseType type : {TCourseType::ctCourse, TCourseType::ctTest}) {
        Fixture fixture(type, true, QStringLiteral("D S"), 1, 1);
        fixture.runner->entries.at(1)->courseEntry->ENTRY_TITLE.setText(typed);
        fixture.tree->setRunner(fixture.runner.get());
        QCOMPARE(QTextDocumentFragment::fromHtml(fixture.text(fixture.row(1))).toPlainText(), typed);
    }
}

void tst_CourseTree::testWithoutReviewRows()
{
    Fixture fixture(TCourseType::ctTest, false, QStringLiteral("D+ D D"), 2, 2);
    QCOMPARE(fixture.entryTree()->topLevelItemCount(), 4);
    QCOMPARE(fixture.row(0)->childCount(), 0);
    QVERIFY(fixture.tree->findChild<QPushButton *>(QStringLiteral("btnSubmitTest"))->isHidden());
    // Only the current entry can be selected.
    QVERIFY(!(fixture.row(0)->flags() & Qt::ItemIsSelectable));
    QVERIFY(fixture.row(1)->flags() & Qt::ItemIsSelectable);
    QVERIFY(!(fixture.row(2)->flags() & Qt::ItemIsSelectable));
    QVERIFY(sameIcon(fixture.row(0)->icon(TCourseTree::colState), "coursenav_attempted"));
}

void tst_CourseTree::timeRemarks()
{
    // 1 drill with time left, 2 current drill whose time ran out, 3 drill not started, 4 page.
    Fixture fixture(TCourseType::ctCourse, false, QStringLiteral("Dt De Dl S"), 2, 4);
    QCOMPARE(fixture.text(fixture.row(0)), QStringLiteral("Entry 1<br /><i>Remaining 00:00:40</i>"));
    QCOMPARE(fixture.text(fixture.row(1)),
             QStringLiteral("Entry 2<br /><i><font color=\"red\">Time expired</font></i>"));
    QVERIFY(fixture.row(1)->isDisabled());
    QVERIFY(sameIcon(fixture.row(1)->icon(TCourseTree::colState), "coursenav_notAttemptedTimedOut"));
    QCOMPARE(fixture.text(fixture.row(2)), QStringLiteral("Entry 3<br /><i>Time limit 00:01:00</i>"));
    QVERIFY(!fixture.row(2)->isDisabled());
    QCOMPARE(fixture.text(fixture.row(3)), QStringLiteral("Entry 4"));

    // The countdown replaces the remark of the current timed entry, every tick anew.
    fixture.runner->curEntryNum = 3;
    fixture.tree->entryTimerTick(QStringLiteral("00:00:59"), false);
    fixture.tree->entryTimerTick(QStringLiteral("00:00:58"), false);
    QCOMPARE(fixture.text(fixture.row(2)), QStringLiteral("Entry 3<br /><i>Time 00:00:58</i>"));
    fixture.tree->entryTimerTick(QStringLiteral("<b>00:00:00</b>"), true);
    QCOMPARE(fixture.text(fixture.row(2)), QStringLiteral("Entry 3<br /><i><b>00:00:00</b></i>"));
    // An entry without a time limit keeps its text.
    fixture.runner->curEntryNum = 4;
    fixture.tree->entryTimerTick(QStringLiteral("00:00:10"), false);
    QCOMPARE(fixture.text(fixture.row(3)), QStringLiteral("Entry 4"));
}

void tst_CourseTree::navigation_data()
{
    QTest::addColumn<int>("courseType");
    QTest::addColumn<bool>("review");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("child");
    QTest::addColumn<int>("entryNum");
    QTest::addColumn<int>("questionIndex");

    const int course = int(TCourseType::ctCourse);
    const int test = int(TCourseType::ctTest);
    // Entries "D+ S D D": the student is at entry 2, question 1; entryNum 0 means no move.
    QTest::newRow("course: earlier entry") << course << false << 0 << -1 << 1 << -1;
    QTest::newRow("course: current entry") << course << false << 1 << -1 << 0 << -1;
    QTest::newRow("course: entry beyond the furthest") << course << false << 3 << -1 << 0 << -1;
    QTest::newRow("test: current entry refused") << test << false << 1 << -1 << 0 << -1;
    QTest::newRow("test: other entry refused") << test << false << 0 << -1 << 0 << -1;
    QTest::newRow("test: total row") << test << false << 4 << -1 << 0 << -1;
    QTest::newRow("review: other entry") << test << true << 0 << -1 << 1 << -1;
    QTest::newRow("review: question of another entry") << test << true << 3 << 2 << 4 << 2;
    QTest::newRow("review: question without library question") << test << true << 2 << 0 << 0 << -1;
    QTest::newRow("review: total row") << test << true << 4 << -1 << 0 << -1;
}

void tst_CourseTree::navigation()
{
    QFETCH(int, courseType);
    QFETCH(bool, review);
    QFETCH(int, row);
    QFETCH(int, child);
    QFETCH(int, entryNum);
    QFETCH(int, questionIndex);

    Fixture fixture(TCourseType(courseType), review, QStringLiteral("D+ S D0 D"), 2, 3);
    fixture.runner->questionIndex = 1;
    QSignalSpy activated(fixture.tree.get(), &TCourseTree::entryActivated);
    QTreeWidgetItem *item = fixture.row(row);
    if (child >= 0)
        item = item->child(child);
    QVERIFY(item);
    fixture.tree->on_entryTree_itemClicked(item);

    if (entryNum == 0) {
        QCOMPARE(activated.count(), 0);
        QCOMPARE(fixture.runner->activations, 1);
        QCOMPARE(fixture.entryTree()->currentItem(), fixture.tree->currentItem());
        QVERIFY(fixture.tree->isEnabled());
        return;
    }
    QCOMPARE(activated.count(), 1);
    QCOMPARE(activated.first().at(0).toInt(), entryNum);
    QCOMPARE(activated.first().at(1).toInt(), questionIndex);
    QCOMPARE(fixture.runner->activations, 0);
    // A test waits for its runner to finish the move.
    QCOMPARE(fixture.tree->isEnabled(), courseType != int(TCourseType::ctTest));
    // Until then a further click does nothing.
    fixture.tree->on_entryTree_itemClicked(item);
    QCOMPARE(activated.count(), courseType == int(TCourseType::ctTest) ? 1 : 2);
}

void tst_CourseTree::mouseClickNavigates()
{
    Fixture fixture(TCourseType::ctCourse, false, QStringLiteral("D+ D+ D"), 2, 2);
    fixture.tree->show();
    QVERIFY(QTest::qWaitForWindowExposed(fixture.tree.get()));
    QSignalSpy activated(fixture.tree.get(), &TCourseTree::entryActivated);
    QTreeWidget *tree = fixture.entryTree();
    const QRect rect = tree->visualItemRect(fixture.row(0));
    QVERIFY(rect.isValid());
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, rect.center());
    QCOMPARE(activated.count(), 1);
    QCOMPARE(activated.first().at(0).toInt(), 1);
}

void tst_CourseTree::rowHeightsStored()
{
    Fixture fixture(TCourseType::ctCourse, false, QStringLiteral("D Dl"), 1, 1);
    const auto stored = [&fixture](int row) {
        return fixture.row(row)->data(TCourseTree::colNumber, TCourseTree::RowHeightRole).toInt();
    };
    QCOMPARE(stored(0), 0);
    fixture.tree->show();
    QVERIFY(QTest::qWaitForWindowExposed(fixture.tree.get()));
    // The timed entry's time limit takes a second line.
    QVERIFY(stored(0) > 0);
    QVERIFY2(stored(1) > stored(0), qPrintable(QStringLiteral("%1 %2").arg(stored(0)).arg(stored(1))));
    QCOMPARE(fixture.entryTree()->visualItemRect(fixture.row(1)).height(), stored(1));

    // A new attempt in the shown navigator has its rows measured at once.
    fixture.runner->entries.append(makeEntry(3, QStringLiteral("Dl")));
    fixture.runner->entryCount = 3;
    fixture.tree->setRunner(fixture.runner.get());
    QCOMPARE(stored(2), stored(1));
}

void tst_CourseTree::testEntryDisablesTree()
{
    Fixture fixture(TCourseType::ctCourse, false, QStringLiteral("D+ D"), 2, 2);
    fixture.tree->runnerChanged(true);
    QVERIFY(!fixture.entryTree()->isEnabled());
    QSignalSpy activated(fixture.tree.get(), &TCourseTree::entryActivated);
    fixture.tree->on_entryTree_itemClicked(fixture.row(0));
    QCOMPARE(activated.count(), 0);
    fixture.tree->runnerChanged(false);
    QVERIFY(fixture.entryTree()->isEnabled());

    // A language change brings back the form's title until the next rebuild.
    fixture.tree->retranslate();
    QCOMPARE(fixture.tree->windowTitle(), QStringLiteral("Course Navigator"));
    fixture.tree->setRunner(fixture.runner.get());
    QCOMPARE(fixture.tree->windowTitle(), QStringLiteral("Intervals in Thirds"));
}

void tst_CourseTree::closeFadesOut()
{
    Fixture fixture(TCourseType::ctCourse, false, QStringLiteral("D"), 1, 1);
    fixture.tree->show();
    QVERIFY(QTest::qWaitForWindowExposed(fixture.tree.get()));
    QSignalSpy closed(fixture.tree.get(), &TCourseTree::closed);
    QVERIFY(fixture.tree->toggleAction()->isChecked());

    // The close is refused and turns into a fade-out that reports when it is done.
    QVERIFY(!fixture.tree->close());
    QVERIFY(fixture.tree->isVisible());
    QVERIFY(!fixture.tree->toggleAction()->isChecked());
    QCOMPARE(closed.count(), 0);
    QCOMPARE(fixture.tree->toggleAction()->toolTip(), QStringLiteral("Click to show Course Navigator"));
    QVERIFY(closed.wait(3000));
    QVERIFY(fixture.tree->isHidden());
    QCOMPARE(fixture.tree->windowOpacity(), 0.0);

    // The action brings it back, fading in, without reporting a close.
    fixture.tree->toggleAction()->setChecked(true);
    QVERIFY(fixture.tree->isVisible());
    QTRY_COMPARE_WITH_TIMEOUT(fixture.tree->windowOpacity(), 1.0, 3000);
    QCOMPARE(closed.count(), 1);
}

void tst_CourseTree::runnerGoneDoesNothing()
{
    Fixture fixture(TCourseType::ctCourse, false, QStringLiteral("Dt S"), 1, 1);
    const QString before = fixture.text(fixture.row(0));
    fixture.runner.reset();
    fixture.tree->updateEntriesInTree();
    fixture.tree->entryTimerTick(QStringLiteral("00:00:01"), false);
    fixture.tree->on_entryTree_itemClicked(fixture.row(1));
    fixture.tree->setRunner(nullptr);
    QCOMPARE(fixture.entryTree()->topLevelItemCount(), 2);
    QCOMPARE(fixture.text(fixture.row(0)), before);
}

void tst_CourseTree::screenshotShowsEntriesAndQuestions()
{
    // A reviewable test: a drill with its question rows open, a page, a drill every question
    // of which was asked, and a timed drill not started yet.
    Fixture fixture(TCourseType::ctTest, true, QStringLiteral("D+ S Dx Dl"), 3, 3);
    fixture.runner->questionIndex = 1;
    fixture.tree->updateEntriesInTree();
    QTreeWidget *tree = fixture.entryTree();
    tree->expandAll();
    fixture.tree->resize(420, 520);
    fixture.tree->show();
    QVERIFY(QTest::qWaitForWindowExposed(fixture.tree.get()));

    const QImage shot = navigatorShot(fixture.tree.get(), QStringLiteral("course_navigator"));
    QVERIFY(!shot.isNull());
    QVERIFY(lightnessSpread(shot, fixture.tree->rect()) > 100);

    // Every row shown has its icons and text drawn: entries, question rows and the total.
    QList<QTreeWidgetItem *> rows;
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        rows.append(fixture.row(i));
        for (int child = 0; child < fixture.row(i)->childCount(); ++child)
            rows.append(fixture.row(i)->child(child));
    }
    QCOMPARE(rows.size(), 5 + 9);
    for (QTreeWidgetItem *item : std::as_const(rows)) {
        const QRect rect = tree->visualItemRect(item);
        QVERIFY2(rect.isValid(), qPrintable(fixture.text(item)));
        const QRect inShot(tree->viewport()->mapTo(fixture.tree.get(), rect.topLeft()), rect.size());
        QVERIFY2(lightnessSpread(shot, inShot) > 60, qPrintable(fixture.text(item)));
    }
}

QTEST_MAIN(tst_CourseTree)
#include "tst_course_tree.moc"
