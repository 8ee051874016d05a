/*
 * Checks a lesson viewer by calling its show operations on a simulated screen and comparing the
 * bar, window size, position, signals and sound that result. main describes the screen in a file
 * and selects the platform before the application exists, because expected sizes are computed from
 * that screen's height. The tests build their own viewers, find the bar's widgets by object name
 * and act through clicks, so no event loop has to run between a step and its check. mSound is
 * shared by the tests, and cleanup stops all audio after each one. The simulated dpi is set back
 * around each test, so a scaled row can't change the next one.
 */
#include "core/int_text_list.h"
#include "forms/lesson_viewer.h"
#include "sounding_wave.h"
#include "widget/drill/drill_button_box.h"
#include "widget/forms/dpi_scale.h"
#include "widget/lesson/lesson_widget.h"
#include "widget/lesson/text_browser.h"
#include "widget/value/combo_box.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QScopeGuard>
#include <QtCore/QTemporaryDir>
#include <QtGui/QScreen>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>

namespace {

// The one screen of the test, tall enough for the lesson pages at one and a half times.
constexpr int kScreenWidth = 2000;
// Four fifths of this is 1200, the height a first lesson page opens at, which still exceeds the
// 900 that the page needs at 144 dpi.
constexpr int kScreenHeight = 1500;

// Selects the call barOfEachShow makes. Lesson and LessonWithoutPrint both go through showLesson
// and differ only in its two bool arguments.
enum class Show { Lesson, LessonWithoutPrint, Preview, CourseLesson, WithButton };

// The page travels inside the URL, so no file has to exist. A show with an empty URL falls back on
// kText.
const QString kPage = QStringLiteral("data:<p>Major scales</p>");
const QString kText = QStringLiteral("<p>Minor scales</p>");

// What a show operation leaves visible and enabled on the bar, and the text of btnNext.
struct TBar
{
    // The data rows fill this struct by position, so a field added in the middle shifts the values
    // of each row.
    bool combo = false;
    bool print = false;
    bool next = false;
    bool previous = false;
    bool drillButtons = false;
    bool nextEnabled = true;
    bool previousEnabled = true;
    // Compared only where btnNext is expected to show; rows that hide the button leave it empty.
    QString nextText;
};

} // namespace

// addColumn and QFETCH carry values through the meta type system. The macro has to stand at global
// scope, after the types are complete.
Q_DECLARE_METATYPE(Show)
Q_DECLARE_METATYPE(TBar)

class TstLessonViewer : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void builtFromItsForm();
    void barOfEachShow_data();
    void barOfEachShow();
    void buttonsStopSoundAndAskForNavigation_data();
    void buttonsStopSoundAndAskForNavigation();
    void courseLessonPositionChoosesTheLesson();
    void lessonList_data();
    void lessonList();
    void onlyTheFirstShowSizesTheWindow_data();
    void onlyTheFirstShowSizesTheWindow();
    void placedBelowTheAnchor();
    void withoutAnchorStaysWherePut();
    void printButtonPrintsTheLesson();
    void closingStopsSound();
    void languageChangeRetitles();

private:
    static QToolButton *tool(TLessonViewer &viewer, const char *name);
    static TBar barOf(TLessonViewer &viewer);
    static void showOne(TLessonViewer &viewer, const QString &url);

    // start() returns an error text, empty on success. A failed check leaves its test early with
    // the sound still on, and cleanup then ends it.
    TSoundingWave mSound;
};

void TstLessonViewer::initTestCase()
{
    // When this fails Qt Test skips the remaining tests, so no size is compared against some other
    // screen.
    QCOMPARE(QGuiApplication::primaryScreen()->availableGeometry(), QRect(0, 0, kScreenWidth, kScreenHeight));
}

void TstLessonViewer::init()
{
    setSimulatedDpi(0);
}

void TstLessonViewer::cleanup()
{
    setSimulatedDpi(0);
    TAudioSystem::instance()->stopAll();
    // deleteLater takes effect only once its event is delivered, and no event loop runs between
    // tests. A null receiver delivers the pending deletions of all objects.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QToolButton *TstLessonViewer::tool(TLessonViewer &viewer, const char *name)
{
    // Null when the viewer has no tool button of that name. builtFromItsForm checks the five names
    // that the other tests use directly.
    return viewer.findChild<QToolButton *>(QLatin1String(name));
}

// isVisible is true only when the parents are shown too, so a viewer that has not been shown would
// read as an empty bar. Call this after a show operation.
TBar TstLessonViewer::barOf(TLessonViewer &viewer)
{
    TBar bar;
    bar.combo = viewer.findChild<TComboBox *>(QStringLiteral("comboLessons"))->isVisible();
    bar.print = tool(viewer, "btnPrint")->isVisible();
    bar.next = tool(viewer, "btnNext")->isVisible();
    bar.previous = tool(viewer, "btnPrevious")->isVisible();
    bar.drillButtons = viewer.findChild<TDrillButtonBox *>(QStringLiteral("drillButtons"))->isVisible();
    bar.nextEnabled = tool(viewer, "btnNext")->isEnabled();
    bar.previousEnabled = tool(viewer, "btnPrevious")->isEnabled();
    bar.nextText = tool(viewer, "btnNext")->text();
    return bar;
}

void TstLessonViewer::showOne(TLessonViewer &viewer, const QString &url)
{
    // An empty url gives the text page with its smaller minimum size; any other url gives the
    // lesson page. kText is passed in both cases.
    viewer.showPreview(QStringLiteral("Scales"), url, kText, 0);
}

void TstLessonViewer::builtFromItsForm()
{
    TLessonViewer viewer(nullptr, nullptr);
    QCOMPARE(viewer.objectName(), QStringLiteral("TLessonViewer"));
    QCOMPARE(viewer.windowTitle(), QStringLiteral("View lesson"));
    // The mask covers the minimize and the maximize button, so an empty result means that neither
    // is offered.
    QCOMPARE(viewer.windowFlags() & Qt::WindowMinMaxButtonsHint, Qt::WindowFlags());
    QVERIFY(viewer.windowFlags() & Qt::WindowCloseButtonHint);
    for (const char *name : {"btnPrint", "btnZoomOut", "btnZoomIn", "btnPrevious", "btnNext"}) {
        QToolButton *button = tool(viewer, name);
        QVERIFY2(button, name);
        QCOMPARE(button->property("style").toString(), QStringLiteral("btnTool"));
    }
    // The viewer is not shown yet, so isVisible would be false for every child and prove nothing.
    // isHidden looks at the button's own state.
    QVERIFY(tool(viewer, "btnZoomIn")->isHidden());
    QVERIFY(tool(viewer, "btnZoomOut")->isHidden());
    auto *box = viewer.findChild<TDrillButtonBox *>(QStringLiteral("drillButtons"));
    QCOMPARE(box->drillButtons(), TDrillButtonBox::DrillButtons(TDrillButtonBox::Submit));
    QCOMPARE(viewer.lessonWidget()->frameShape(), QFrame::Box);
    // This is the unscaled width: init set no simulated dpi and the screen reports 96.
    QCOMPARE(viewer.lessonWidget()->minimumWidth(), 800);
}

void TstLessonViewer::barOfEachShow_data()
{
    QTest::addColumn<Show>("show");
    QTest::addColumn<TBar>("expected");

    // combo, print, next, previous, drill buttons, next enabled, previous enabled, next text
    QTest::newRow("course lesson entry") << Show::Lesson << TBar{false, true, true, true, false, true, false, QStringLiteral("&Done")};
    // The two bools are the reverse of the row above: the first, now true, enables Previous, and
    // the last, now false, takes the print button away.
    QTest::newRow("course entry without print")
        << Show::LessonWithoutPrint << TBar{false, false, true, true, false, true, true, QStringLiteral("&Done")};
    QTest::newRow("preview") << Show::Preview << TBar{false, true, false, false, false, true, true, QString()};
    // Of the two bools given to showCourseLesson the first is false and the second true, which
    // comes out as Next disabled and Previous enabled.
    QTest::newRow("lessons course") << Show::CourseLesson
                                    << TBar{true, true, true, true, false, false, true, QStringLiteral("&Next")};
    QTest::newRow("test display page") << Show::WithButton
                                       << TBar{false, false, false, false, true, true, true, QString()};
}

void TstLessonViewer::barOfEachShow()
{
    QFETCH(Show, show);
    QFETCH(TBar, expected);
    TLessonViewer viewer(nullptr, nullptr);
    // Setting a list makes the drop-down visible, so the rows that expect no drop-down prove that
    // the show operation hid it.
    viewer.setLessonList(TIntTextList{{1, QStringLiteral("Scales")}, {2, QStringLiteral("Chords")}});
    // A print button another page disabled is enabled again by the pages that print.
    tool(viewer, "btnPrint")->setEnabled(false);
    switch (show) {
    case Show::Lesson:
        viewer.showLesson(QStringLiteral("Scales"), kPage, kText, QStringLiteral("&Done"), false, 0, true);
        break;
    case Show::LessonWithoutPrint:
        viewer.showLesson(QStringLiteral("Scales"), kPage, kText, QStringLiteral("&Done"), true, 0, false);
        break;
    case Show::Preview:
        // The buttons of an earlier page do not stay.
        viewer.showWithButton(QStringLiteral("Test"), kPage, kText, QStringLiteral("Go"), 0);
        viewer.showPreview(QStringLiteral("Scales"), kPage, kText, 0);
        break;
    case Show::CourseLesson:
        viewer.showCourseLesson(QStringLiteral("Scales"), kPage, kText, false, true, 0, 0);
        break;
    case Show::WithButton:
        viewer.showWithButton(QStringLiteral("Test"), kPage, kText, QStringLiteral("Begin the test"), 0);
        break;
    }
    QVERIFY(viewer.isVisible());
    const TBar bar = barOf(viewer);
    QCOMPARE(bar.combo, expected.combo);
    QCOMPARE(bar.print, expected.print);
    // The button was disabled above and only pages that print must enable it again, so its state
    // is not checked where it is hidden.
    if (expected.print)
        QVERIFY(tool(viewer, "btnPrint")->isEnabled());
    QCOMPARE(bar.next, expected.next);
    QCOMPARE(bar.previous, expected.previous);
    QCOMPARE(bar.drillButtons, expected.drillButtons);
    QCOMPARE(bar.nextEnabled, expected.nextEnabled);
    QCOMPARE(bar.previousEnabled, expected.previousEnabled);
    if (expected.next)
        QCOMPARE(bar.nextText, expected.nextText);
    if (expected.drillButtons) {
        auto *box = viewer.findChild<TDrillButtonBox *>(QStringLiteral("drillButtons"));
        QCOMPARE(box->button(TDrillButtonBox::Submit)->text(), QStringLiteral("Begin the test"));
    }
    QCOMPARE(viewer.windowTitle(), show == Show::WithButton ? QStringLiteral("Test") : QStringLiteral("Scales"));
}

void TstLessonViewer::buttonsStopSoundAndAskForNavigation_data()
{
    // True expects one nextLesson and no previousLesson, false the other way round.
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("next");

    QTest::newRow("next") << "btnNext" << true;
    QTest::newRow("previous") << "btnPrevious" << false;
    // The drill button of a test page has no signal of its own here: it is expected to send
    // nextLesson, as btnNext does.
    QTest::newRow("submit of a test page") << "drillButtons" << true;
}

void TstLessonViewer::buttonsStopSoundAndAskForNavigation()
{
    QFETCH(QString, button);
    QFETCH(bool, next);
    TLessonViewer viewer(nullptr, nullptr);
    viewer.setLessonList(TIntTextList{{1, QStringLiteral("Scales")}, {2, QStringLiteral("Chords")}});
    // The course page is shown with both bools true, since click() does nothing on a disabled
    // button.
    if (button == QLatin1String("drillButtons"))
        viewer.showWithButton(QStringLiteral("Test"), kPage, kText, QStringLiteral("Go"), 0);
    else
        viewer.showCourseLesson(QStringLiteral("Scales"), kPage, kText, true, true, 0, 0);
    // The spies are attached after the page is shown, so they count only what the click sends.
    QSignalSpy nextSpy(&viewer, &TLessonViewer::nextLesson);
    QSignalSpy previousSpy(&viewer, &TLessonViewer::previousLesson);
    QSignalSpy selectSpy(&viewer, &TLessonViewer::selectLesson);
    const QString browserHtml = viewer.lessonWidget()->browser()->toHtml();

    // Started right before the click, so nothing else can have ended it. Without the error check a
    // sound that never started would pass for one that was stopped.
    const QString error = mSound.start();
    QVERIFY2(error.isEmpty(), qPrintable(error));
    if (button == QLatin1String("drillButtons"))
        viewer.findChild<TDrillButtonBox *>(button)->button(TDrillButtonBox::Submit)->click();
    else
        viewer.findChild<QToolButton *>(button)->click();

    QVERIFY(!mSound.playing());
    QCOMPARE(nextSpy.size(), next ? 1 : 0);
    QCOMPARE(previousSpy.size(), next ? 0 : 1);
    QVERIFY(selectSpy.isEmpty());
    // The runner answers the signal; the viewer keeps its page.
    QCOMPARE(viewer.lessonWidget()->browser()->toHtml(), browserHtml);
    QVERIFY(viewer.isVisible());
}

void TstLessonViewer::courseLessonPositionChoosesTheLesson()
{
    TLessonViewer viewer(nullptr, nullptr);
    QSignalSpy selectSpy(&viewer, &TLessonViewer::selectLesson);
    // Filling the drop-down changes its contents but is not a choice, so no selectLesson may
    // follow from it.
    viewer.setLessonList(TIntTextList{
        {7, QStringLiteral("Scales")}, {8, QStringLiteral("Chords")}, {9, QStringLiteral("Cadences")}});
    QVERIFY(selectSpy.isEmpty());

    // A new position is a lesson choice, after the sound has stopped.
    QString error = mSound.start();
    QVERIFY2(error.isEmpty(), qPrintable(error));
    viewer.showCourseLesson(QStringLiteral("Cadences"), kPage, kText, false, true, 2, 0);
    QCOMPARE(selectSpy.size(), 1);
    // The signal carries the position in the list, not the lesson's number: the third entry gives
    // 2, although its value is 9.
    QCOMPARE(selectSpy.constFirst().constFirst().toInt(), 2);
    QVERIFY(!mSound.playing());
    QCOMPARE(viewer.findChild<TComboBox *>(QStringLiteral("comboLessons"))->currentIndex(), 2);

    // The same position again chooses nothing and leaves the sound alone.
    error = mSound.start();
    QVERIFY2(error.isEmpty(), qPrintable(error));
    viewer.showCourseLesson(QStringLiteral("Cadences"), kPage, kText, false, true, 2, 0);
    QCOMPARE(selectSpy.size(), 1);
    QVERIFY(mSound.playing());

    // The user's choice in the drop-down.
    viewer.findChild<TComboBox *>(QStringLiteral("comboLessons"))->setCurrentIndex(0);
    QCOMPARE(selectSpy.size(), 2);
    // Position 0 again, not the value 7 of the first entry.
    QCOMPARE(selectSpy.constLast().constFirst().toInt(), 0);
    QVERIFY(!mSound.playing());
}

void TstLessonViewer::lessonList_data()
{
    QTest::addColumn<TIntTextList>("lessons");
    QTest::addColumn<bool>("enabled");

    // With a single lesson there is nothing to choose between: the drop-down shows it but is
    // disabled.
    QTest::newRow("one lesson") << TIntTextList{{4, QStringLiteral("Scales")}} << false;
    QTest::newRow("two lessons") << TIntTextList{{4, QStringLiteral("Scales")}, {5, QStringLiteral("Chords")}}
                                 << true;
}

void TstLessonViewer::lessonList()
{
    QFETCH(TIntTextList, lessons);
    QFETCH(bool, enabled);
    TLessonViewer viewer(nullptr, nullptr);
    // A page shown before the list hides the drop-down; the list brings it back.
    viewer.showPreview(QStringLiteral("Scales"), kPage, kText, 0);
    viewer.setLessonList(lessons);
    auto *combo = viewer.findChild<TComboBox *>(QStringLiteral("comboLessons"));
    QVERIFY(combo->isVisible());
    QCOMPARE(combo->isEnabled(), enabled);
    QCOMPARE(combo->count(), lessons.size());
    // valueAt returns the number stored with the entry, 4 in both rows, not its position.
    QCOMPARE(combo->valueAt(0), lessons.constFirst().value);
    // The texts of both navigation buttons come with the list, not with the page shown before it.
    QCOMPARE(tool(viewer, "btnNext")->text(), QStringLiteral("&Next"));
    QCOMPARE(tool(viewer, "btnPrevious")->text(), QStringLiteral("&Previous"));
}

void TstLessonViewer::onlyTheFirstShowSizesTheWindow_data()
{
    QTest::addColumn<int>("dpi");
    QTest::addColumn<bool>("urlFirst");

    QTest::newRow("lesson page first") << 96 << true;
    QTest::newRow("text page first") << 96 << false;
    QTest::newRow("lesson page first, one and a half times") << 144 << true;
    QTest::newRow("text page first, one and a half times") << 144 << false;
}

void TstLessonViewer::onlyTheFirstShowSizesTheWindow()
{
    QFETCH(int, dpi);
    QFETCH(bool, urlFirst);
    // Set before the viewer is built, so that its construction and its shows run at the same dpi.
    setSimulatedDpi(dpi);
    const double scale = dpi / 96.0;
    // At 96 dpi the scale is 1 and the minimums are 800 by 600 and 600 by 400; at 144 it is 1.5
    // and they become 1200 by 900 and 900 by 600.
    const QSize urlMinimum(qRound(800 * scale), qRound(600 * scale));
    const QSize textMinimum(qRound(600 * scale), qRound(400 * scale));

    TLessonViewer viewer(nullptr, nullptr);
    showOne(viewer, urlFirst ? kPage : QString());
    QCOMPARE(viewer.lessonWidget()->minimumSize(), urlFirst ? urlMinimum : textMinimum);
    if (urlFirst) {
        // As wide as the page needs, four fifths of the screen's height.
        QCOMPARE(viewer.height(), kScreenHeight * 80 / 100);
        // The bar can need more room than the page, so the wider of the two minimums decides. The
        // height above is 1200 at either dpi, as it depends on the screen alone.
        QCOMPARE(viewer.width(), qMax(urlMinimum.width(), viewer.minimumWidth()));
    } else {
        // A first text page opens as small as the window may get. The next check makes sure that
        // this is narrower than a lesson page would need.
        QCOMPARE(viewer.size(), viewer.minimumSize());
        QVERIFY(viewer.width() < qRound(800 * scale));
    }

    // The user's size stays through pages of either kind.
    const QSize chosen(qRound(1300 * scale), qRound(850 * scale));
    // At 144 dpi this is 1950 by 1275: inside the screen and above both page minimums, so neither
    // limit forces another size and a change could come only from the viewer.
    viewer.resize(chosen);
    showOne(viewer, urlFirst ? QString() : kPage);
    // The minimum of the lesson widget follows the kind of page at each show, while the window's
    // size no longer does.
    QCOMPARE(viewer.lessonWidget()->minimumSize(), urlFirst ? textMinimum : urlMinimum);
    QCOMPARE(viewer.size(), chosen);
    showOne(viewer, urlFirst ? kPage : QString());
    QCOMPARE(viewer.lessonWidget()->minimumSize(), urlFirst ? urlMinimum : textMinimum);
    QCOMPARE(viewer.size(), chosen);
}

void TstLessonViewer::placedBelowTheAnchor()
{
    QWidget anchorWindow;
    // The anchor's lower edge lies at 600 + 30 + 50 = 680, so the viewer's frame should start at
    // 690. That leaves 810 rows of the screen: enough for the text page, too few for a lesson page
    // of 1200.
    anchorWindow.setGeometry(100, 600, 600, 250);
    auto *anchor = new QWidget(&anchorWindow);
    anchor->setGeometry(20, 30, 300, 50);
    anchorWindow.show();
    const int anchorBottom = anchor->mapToGlobal(QPoint(anchor->width(), anchor->height())).y();

    // The page fits below the anchor: only moved, at the height of the first show.
    TLessonViewer viewer(nullptr, anchor);
    showOne(viewer, QString());
    const QPoint placed = viewer.pos();
    // Measured at the frame, not at the contents, so that a title bar does not cover the gap of
    // 10.
    QCOMPARE(viewer.frameGeometry().top(), anchorBottom + 10);
    const int textHeight = viewer.height();

    // The user moves it; the next show puts it back below the anchor, keeping its x.
    viewer.hide();
    // Both coordinates change, which tells apart what the next show restores (y) and what it
    // leaves alone (x).
    viewer.move(placed.x() + 40, 30);
    showOne(viewer, QString());
    QCOMPARE(viewer.pos(), QPoint(placed.x() + 40, placed.y()));
    QCOMPARE(viewer.height(), textHeight);

    // A tall page below the anchor would leave the screen: it gets shorter, not higher up.
    TLessonViewer tall(nullptr, anchor);
    showOne(tall, kPage);
    QCOMPARE(tall.frameGeometry().top(), anchorBottom + 10);
    // QRect::bottom() is top + height - 1, so both sides are 1499 on this screen.
    QCOMPARE(tall.frameGeometry().bottom(), tall.screen()->availableGeometry().bottom());
    QVERIFY(tall.height() < kScreenHeight * 80 / 100);

    // Once the anchor is gone the viewer stays where it is.
    delete anchor;
    // The viewer outlives the widget it was given, so it has to notice the deletion by itself
    // before it places the window again.
    tall.hide();
    tall.move(tall.x(), 40);
    showOne(tall, kPage);
    // With the anchor alive this would be 690 again.
    QCOMPARE(tall.y(), 40);
}

void TstLessonViewer::withoutAnchorStaysWherePut()
{
    TLessonViewer viewer(nullptr, nullptr);
    showOne(viewer, QString());
    // Moved while hidden, so the second show is the step that could override the position.
    viewer.hide();
    viewer.move(70, 90);
    showOne(viewer, QString());
    QCOMPARE(viewer.pos(), QPoint(70, 90));
}

void TstLessonViewer::printButtonPrintsTheLesson()
{
    // The chooser records the parent it is asked with and returns false, which declines the print.
    QList<QWidget *> asked;
    TLessonWidget::setPrinterChooser([&](QPrinter &, QWidget *parent) {
        asked.append(parent);
        return false;
    });
    // The chooser is static and refers to the local list, so it must not outlive this test. The
    // guard is declared after the list and therefore clears the chooser first, also when a check
    // fails and returns early.
    const auto restore = qScopeGuard([] { TLessonWidget::setPrinterChooser({}); });
    TLessonViewer viewer(nullptr, nullptr);
    showOne(viewer, kPage);
    tool(viewer, "btnPrint")->click();
    // One entry means that a single click asks once, and with the lesson widget as parent, not the
    // viewer.
    QCOMPARE(asked, QList<QWidget *>{viewer.lessonWidget()});
}

void TstLessonViewer::closingStopsSound()
{
    TLessonViewer viewer(nullptr, nullptr);
    // Exactly one signal is expected: closing must not report its end twice.
    QSignalSpy finished(&viewer, &TLessonViewer::finished);
    showOne(viewer, kPage);
    const QString error = mSound.start();
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QVERIFY(viewer.close());
    QVERIFY(!mSound.playing());
    QCOMPARE(finished.size(), 1);
}

void TstLessonViewer::languageChangeRetitles()
{
    TLessonViewer viewer(nullptr, nullptr);
    viewer.setLessonList(TIntTextList{{1, QStringLiteral("Scales")}, {2, QStringLiteral("Chords")}});
    // The text given here replaces the "&Next" that the list has just set.
    viewer.showLesson(QStringLiteral("Scales"), kPage, kText, QStringLiteral("&Done"), true, 0, true);
    QCOMPARE(tool(viewer, "btnNext")->text(), QStringLiteral("&Done"));

    // No translator is installed; the event alone makes the viewer set its texts again, and
    // sendEvent returns after that is done.
    QEvent change(QEvent::LanguageChange);
    QCoreApplication::sendEvent(&viewer, &change);
    // The title given to showLesson is lost and the viewer's default returns. The tool buttons end
    // up without text.
    QCOMPARE(viewer.windowTitle(), QStringLiteral("View lesson"));
    QCOMPARE(tool(viewer, "btnNext")->text(), QString());
    QCOMPARE(tool(viewer, "btnPrevious")->text(), QString());
    QCOMPARE(tool(viewer, "btnPrint")->text(), QString());

    // Whoever shows the viewer has to set the list again after a language change, as this brings
    // the button texts back.
    viewer.setLessonList(TIntTextList{{1, QStringLiteral("Scales")}, {2, QStringLiteral("Chords")}});
    QCOMPARE(tool(viewer, "btnNext")->text(), QStringLiteral("&Next"));
}

// The viewer sizes itself by its screen: the test runs on one screen of known size.
int main(int argc, char *argv[])
{
    // Declared first so that the folder with the configuration outlives the application.
    QTemporaryDir configDir;
    // Equal logical and base dpi give the screen a scale of one, so only setSimulatedDpi scales
    // anything in the tests.
    const QJsonObject screen{{QStringLiteral("name"), QStringLiteral("Tall")},
                             {QStringLiteral("x"), 0},
                             {QStringLiteral("y"), 0},
                             {QStringLiteral("width"), kScreenWidth},
                             {QStringLiteral("height"), kScreenHeight},
                             {QStringLiteral("logicalDpi"), 96},
                             {QStringLiteral("logicalBaseDpi"), 96}};
    const QString configPath = configDir.filePath(QStringLiteral("screens.json"));
    QFile config(configPath);
    if (!config.open(QIODevice::WriteOnly))
        return 1;
    config.write(QJsonDocument(QJsonObject{{QStringLiteral("screens"), QJsonArray{screen}}}).toJson());
    // Closing writes out what is still buffered; the platform plugin opens the file by its path
    // later.
    config.close();
    // QApplication loads the platform plugin in its constructor, so a later change of this
    // variable would have no effect. It also replaces a platform chosen in the environment.
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(configPath));

    // The test object, with the sound it holds, is built after the application and destroyed
    // before it.
    QApplication app(argc, argv);
    TstLessonViewer test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_lesson_viewer.moc"
