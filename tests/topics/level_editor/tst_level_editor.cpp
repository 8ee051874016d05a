/*
 * Checks what the level editors share through TLevelEditor: the minimum width taken from the
 * pages, the scale taken from the DPI, and the level picked up from a drill. The base class is
 * tried through a subclass with empty overrides, so no page content or level storage plays a part.
 * The simulated DPI is global state, which cleanup() resets after every test and data row.
 */
#include "content/topics/topic_level.h"
#include "topics/drill/drill.h"
#include "topics/level_editor/level_editor.h"
#include "widget/forms/dpi_scale.h"

#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>

namespace {

// A page whose minimum size hint is exactly the given width by 40, so that the expected editor
// width can be worked out by hand.
class TSizedPage : public QWidget
{
public:
    explicit TSizedPage(int minimumWidth)
        : mMinimumWidth(minimumWidth)
    {
    }
    QSize minimumSizeHint() const override { return QSize(mMinimumWidth, 40); }

private:
    int mMinimumWidth;
};

// Implements the editor's hooks as empty functions, which leaves the behaviour of the base class
// alone to be tested.
class TPlainEditor : public TLevelEditor
{
public:
    using TLevelEditor::TLevelEditor;

    void retranslateUi() override {}
    void showLevel() override {}
    void saveLevel() override {}
};

// Answers true without filling in a question; the tests here only need a drill that holds levels.
class TPlainDrill : public TDrill
{
public:
    TPlainDrill()
        : TDrill(nullptr, nullptr)
    {
    }
    bool fillQuestion(TDrill::Question &, TDrillAssessor *) override { return true; }
};

} // namespace

class TstLevelEditor : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup();
    void minimumWidthFollowsWidestPage_data();
    void minimumWidthFollowsWidestPage();
    void uiScale_data();
    void uiScale();
    void initTakesCurrentLevel_data();
    void initTakesCurrentLevel();
};

// Runs after a failed row too, so a simulated DPI cannot leak into the next one. Zero is also what
// the "screen" row passes for the real screen.
void TstLevelEditor::cleanup()
{
    setSimulatedDpi(0);
}

void TstLevelEditor::minimumWidthFollowsWidestPage_data()
{
    QTest::addColumn<QList<int>>("pageWidths");
    QTest::addColumn<int>("currentPage");
    QTest::addColumn<int>("expected");

    // The expected width is the widest page plus 16: 412 + 16 = 428, and 0 + 16 without pages.
    QTest::newRow("no pages") << QList<int>() << -1 << 16;
    QTest::newRow("one page") << QList<int>{412} << 0 << 428;
    // The widest page counts even while another is shown.
    QTest::newRow("widest not current") << QList<int>{200, 412, 300} << 0 << 428;
    QTest::newRow("widest current") << QList<int>{200, 412} << 1 << 428;
}

void TstLevelEditor::minimumWidthFollowsWidestPage()
{
    QFETCH(QList<int>, pageWidths);
    QFETCH(int, currentPage);
    QFETCH(int, expected);

    TPlainEditor editor;
    for (int width : pageWidths)
        editor.addTab(new TSizedPage(width), QStringLiteral("Page"));
    editor.setCurrentIndex(currentPage);
    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    // Only the width follows the pages. The minimum height stays 0 although each page asks for 40.
    QCOMPARE(editor.minimumSize(), QSize(expected, 0));
}

void TstLevelEditor::uiScale_data()
{
    QTest::addColumn<int>("simulatedDpi");
    QTest::addColumn<double>("expected");

    // Offscreen screens have a logical DPI of 96.
    QTest::newRow("screen") << 0 << 1.0;
    // The factor is the DPI divided by 96: 120 / 96 = 1.25 and 144 / 96 = 1.5.
    QTest::newRow("dpi 120") << 120 << 1.25;
    QTest::newRow("dpi 144") << 144 << 1.5;
}

void TstLevelEditor::uiScale()
{
    QFETCH(int, simulatedDpi);
    QFETCH(double, expected);

    // Set before the editor is built, so the editor sees the simulated value from its constructor
    // on.
    setSimulatedDpi(simulatedDpi);
    TPlainEditor editor;
    QCOMPARE(editor.uiScale(), expected);
}

void TstLevelEditor::initTakesCurrentLevel_data()
{
    QTest::addColumn<int>("currentIndex");
    QTest::addColumn<bool>("customLevel");
    QTest::addColumn<int>("expectedLevel"); // -1 none

    QTest::newRow("second level") << 1 << false << 1;
    QTest::newRow("custom level drill") << 0 << true << 0;
    QTest::newRow("no current level") << -1 << false << -1;
    // The test has two levels, with indexes 0 and 1, so 2 is the first index past the end and must
    // give no level, as -1 does.
    QTest::newRow("index beyond the levels") << 2 << false << -1;
}

void TstLevelEditor::initTakesCurrentLevel()
{
    QFETCH(int, currentIndex);
    QFETCH(bool, customLevel);
    QFETCH(int, expectedLevel);

    // The levels are declared before the drill, and the drill before the editor, so each is
    // destroyed after the object that points to it.
    TTopicLevel first;
    TTopicLevel second;
    const QList<TTopicLevel *> levels{&first, &second};
    TPlainDrill drill;
    drill.replaceTopicLevels(levels, {}, false, currentIndex);
    drill.fixedLevel = customLevel;

    TPlainEditor editor;
    QVERIFY(!editor.isCustomLevelDrill());
    QVERIFY(!editor.level());
    editor.init(&drill);
    QCOMPARE(editor.drill(), &drill);
    QCOMPARE(editor.level(), expectedLevel < 0 ? nullptr : levels.at(expectedLevel));
    QCOMPARE(editor.isCustomLevelDrill(), customLevel);

    // The same editor follows the drill to another level.
    drill.replaceTopicLevels(levels, {}, false, 0);
    editor.init(&drill);
    QCOMPARE(editor.level(), &first);
}

QTEST_MAIN(TstLevelEditor)
#include "tst_level_editor.moc"
