/*
 * Exercises TZMetRecLevelEditor through the calls init(), showLevel() and saveLevel(). The editor
 * reaches its level through a drill: showLevel() fills the page from the drill's level and
 * saveLevel() writes the page into it. One test carries the supplied levels through the editor and
 * then the database; the other clicks question-type boxes and watches the fragment button. Levels
 * are compared as text, as made by questionDigits() and timeSigsText().
 */
#include "content/rhythm_gen/rhy_db_fragment_list.h"
#include "core/task_result.h"
#include "level_block_fixture.h"
#include "metre_level_text.h"
#include "packaged_test_database.h"
#include "packaged_time_signatures.h"
#include "topics/drill/drill.h"
#include "topics/level_editor/level_editor_rhythm.h"
#include "topics/z_metrec/z_metrec_level.h"
#include "topics/z_metrec/z_metrec_level_editor.h"

#include <QtTest/QtTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>

namespace {

// A drill that does no more than hold a level for the editor; it never produces a question.
class TLevelOnlyDrill : public TDrill
{
public:
    TLevelOnlyDrill()
        : TDrill(nullptr, nullptr)
    {
    }
    bool fillQuestion(TDrill::Question &, TDrillAssessor *) override { return false; }
};

const QString MetRecTable = QStringLiteral("Z_METREC");

} // namespace

class TstZMetRecLevelEditor : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void suppliedLevelsRoundTrip_data();
    void suppliedLevelsRoundTrip();
    void questionTypesClicked_data();
    void questionTypesClicked();

private:
    TPackagedTimeSignatures mSupplied;
    TPackagedTestDatabase mDatabases{QStringLiteral("metrec-editor")};
};

void TstZMetRecLevelEditor::initTestCase()
{
    QVERIFY(mDatabases.isValid());
    QCOMPARE(mSupplied.load(), QString());
    TTaskResult result;
    QVERIFY2(TRhy_DBFragmentList::instance().loadRhythmData(result, mSupplied.connection()),
             qPrintable(result.fullMessage()));
}

void TstZMetRecLevelEditor::suppliedLevelsRoundTrip_data()
{
    QTest::addColumn<int>("levelNum");
    for (int num = 122001; num <= 122005; ++num)
        QTest::addRow("%d", num) << num;
}

// A supplied level shown in the editor and saved into a new level holds the same question
// types and rhythm settings, and so does that level written to the database and read again.
void TstZMetRecLevelEditor::suppliedLevelsRoundTrip()
{
    QFETCH(int, levelNum);
    // The insert gives the test a row of its own, 1000001, to write the edited level to, so the
    // supplied levels stay as they are.
    const QSqlDatabase database =
        mDatabases.open({QStringLiteral("INSERT INTO Z_METREC (LEVEL_DEF_NUM) VALUES (1000001)")});
    QVERIFY(database.isOpen());
    TZMetRecLevel supplied;
    TTaskResult result;
    QVERIFY2(readTestLevel(database, supplied, levelNum, 122, MetRecTable, result), qPrintable(result.fullMessage()));

    TLevelOnlyDrill drill;
    drill.setSingleLevel(&supplied, {});
    TZMetRecLevelEditor editor;
    QCOMPARE(editor.objectName(), QStringLiteral("TZMetRecEditForm"));
    auto *tabs = qobject_cast<QTabWidget *>(&editor);
    QVERIFY(tabs);
    QCOMPARE(tabs->count(), 1);
    QCOMPARE(tabs->tabText(0), QStringLiteral("Custom Level"));
    auto *page = editor.findChild<TLevelEditorRhythm *>(QStringLiteral("levelEditorRhythm"));
    QVERIFY(page);
    editor.init(&drill);
    editor.showLevel();
    // The rhythm page must offer none of these settings for a metre level.
    QVERIFY(!page->showAnacrusis());
    QVERIFY(!page->showAccuracy());
    QVERIFY(!page->showPlay());
    QVERIFY(!page->showSyncopation());
    QVERIFY(!page->melodicAllowed());

    TZMetRecLevel saved;
    // Pointing the drill at an empty level before saving means that what ends up in saved came
    // from the page. init() is repeated for the new level, but showLevel() is not, as it would
    // replace the page's contents with the empty level.
    drill.setSingleLevel(&saved, {});
    editor.init(&drill);
    editor.saveLevel();
    QCOMPARE(questionDigits(saved), questionDigits(supplied));
    QCOMPARE(timeSigsText(saved), timeSigsText(supplied));
    QCOMPARE(saved.check(), QString());

    // Second half of the trip: the level that came out of the editor goes to the database and back
    // into a fresh object.
    QVERIFY2(writeTestLevel(database, saved, 1000001, MetRecTable, result), qPrintable(result.fullMessage()));
    TZMetRecLevel read;
    QVERIFY2(readTestLevel(database, read, 1000001, 122, MetRecTable, result), qPrintable(result.fullMessage()));
    QCOMPARE(questionDigits(read), questionDigits(supplied));
    QCOMPARE(timeSigsText(read), timeSigsText(supplied));
}

void TstZMetRecLevelEditor::questionTypesClicked_data()
{
    QTest::addColumn<QString>("shown");
    // Object names of the check boxes, clicked in this order; each click flips its box.
    QTest::addColumn<QStringList>("clicks");
    QTest::addColumn<QString>("saved");
    // Whether the fragment button should be enabled once the clicks are done.
    QTest::addColumn<bool>("fragments");

    // Clearing the first flag turns "110" into "010". The metre type that remains plays no rhythm,
    // so the fragment choice goes off.
    QTest::newRow("metre type alone") << "110" << QStringList{"qtypeWhichTimeSig"} << "010" << false;
    QTest::newRow("bar lines added") << "010" << QStringList{"qtypeNotate"} << "011" << true;
    QTest::newRow("time signature added") << "000" << QStringList{"qtypeWhichTimeSig"} << "100" << true;
    QTest::newRow("all cleared") << "111" << QStringList{"qtypeWhichTimeSig", "qtypeWhichMeterType", "qtypeNotate"}
                                 << "000" << false;
}

// Clicked question-type boxes are saved into the level's flags, and the fragment choice is
// offered only while a type that plays a generated rhythm is ticked.
void TstZMetRecLevelEditor::questionTypesClicked()
{
    QFETCH(QString, shown);
    QFETCH(QStringList, clicks);
    QFETCH(QString, saved);
    QFETCH(bool, fragments);

    TZMetRecLevel level;
    setLevel(level, shown, QStringLiteral("8:4,8"));
    // Set beforehand so that the button's state turns on the question types alone. at(0) relies on
    // the text above having made one time signature.
    level.rhythm.timeSigs.at(0)->useSpecificFragments = true;
    TLevelOnlyDrill drill;
    drill.setSingleLevel(&level, {});
    TZMetRecLevelEditor editor;
    editor.init(&drill);
    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    editor.showLevel();
    auto *page = editor.findChild<TLevelEditorRhythm *>(QStringLiteral("levelEditorRhythm"));
    auto *choose = editor.findChild<QPushButton *>(QStringLiteral("choose_fragments"));
    QVERIFY(page && choose);
    // Digits 0 and 2 are the time signature and bar line types, which play a rhythm; digit 1, the
    // metre type, does not count. "010" and "000" therefore start with the button disabled.
    QCOMPARE(choose->isEnabled(), shown.at(0) == u'1' || shown.at(2) == u'1');
    for (const QString &name : clicks) {
        auto *box = editor.findChild<QCheckBox *>(name);
        QVERIFY2(box, qPrintable(name));
        // Clicks near the left edge, where the tick box is. The default would be the widget's
        // centre, which in a box stretched wider than its label can miss the part that reacts.
        QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(4, box->height() / 2));
    }
    // Both the page's own answer and the real button are checked, before saving, so the change
    // must follow from the clicks.
    QCOMPARE(page->fragmentChoiceEnabled(), fragments);
    QCOMPARE(choose->isEnabled(), fragments);
    editor.saveLevel();
    QCOMPARE(questionDigits(level), saved);
}

// Showing the editor and clicking in it need the QApplication made here.
QTEST_MAIN(TstZMetRecLevelEditor)

#include "tst_z_metrec_level_editor.moc"
