/*
 * Drives the interval level editor as a user would, with mouse clicks on tabs, buttons and grid
 * cells, and checks the level it saves or the state of its widgets. A test builds a level from
 * "field=value" items, hands it to the editor through a small drill object, runs a list of named
 * steps and then looks at the outcome. The editor works on the caller's level object, but the
 * tests read that level only after saveLevel(). A failed check inside a helper leaves just that
 * helper, so the tests look at currentTestFailed() before going on.
 */
#include "topics/z_int/z_int_level_editor.h"

#include "topics/drill/drill.h"
#include "topics/level_editor/select_intervals_grid.h"
#include "topics/level_editor/select_tonalities.h"
#include "topics/z_int/z_int_level.h"
#include "widget/controls/check_box_list.h"
#include "widget/controls/check_box_wrap.h"
#include "widget/value/table_widget.h"
#include "z_int_level_text.h"

#include <QtTest/QTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QTabBar>

#include <memory>

namespace {

// Carries the level to the editor, which takes it from a drill. No question is ever filled:
// fillQuestion only reports success.
class TLevelOnlyDrill : public TDrill
{
public:
    TLevelOnlyDrill()
        : TDrill(nullptr, nullptr)
    {
    }
    bool fillQuestion(TDrill::Question &, TDrillAssessor *) override { return true; }
};

// The index must lie within the string, so a bit string needs its full length, such as three
// digits for q and five for ctl.
bool bit(const QString &bits, int index)
{
    return bits.at(index) == u'1';
}

// Sets the members named by "field=value" items: q (three question bits), iv
// ("group:interval,..."), clefs (letters T A N B), start (random and tonic bits), sig (the
// key-signature bit), keys ("tonality:accidentals#|b,..."), ctl (five controller bits),
// def (default controller), dis (disable other entry) and hide.
void applyFields(TZIntLevel &level, const QStringList &fields)
{
    // Items are applied in order and a later one replaces an earlier one of the same name.
    // roundTrip relies on this when it appends its changes to the starting fields.
    for (const QString &field : fields) {
        // Splits at the first equals sign: "iv=4:13,5:13" gives the name "iv" and the value
        // "4:13,5:13".
        const qsizetype equals = field.indexOf(u'=');
        const QString name = field.left(equals);
        const QString value = field.mid(equals + 1);
        if (name == QLatin1String("q")) {
            level.identifyQuestion = bit(value, 0);
            level.notateQuestion = bit(value, 1);
            level.inverseQuestion = bit(value, 2);
        } else if (name == QLatin1String("iv")) {
            // Cleared first so that the value replaces the list instead of adding to it. "iv="
            // leaves no intervals.
            level.intervals.selections.clear();
            for (const QString &row : value.split(u',', Qt::SkipEmptyParts))
                level.intervals.selections.append({row.section(u':', 0, 0).toInt(), row.section(u':', 1).toInt()});
        } else if (name == QLatin1String("clefs")) {
            // All four clefs are set from the letters, so "clefs=AN" also switches off the treble
            // clef a new level has.
            level.clefs.treble = value.contains(u'T');
            level.clefs.alto = value.contains(u'A');
            level.clefs.tenor = value.contains(u'N');
            level.clefs.bass = value.contains(u'B');
        } else if (name == QLatin1String("start")) {
            level.startRandom = bit(value, 0);
            level.startTonic = bit(value, 1);
        } else if (name == QLatin1String("sig")) {
            level.showKeySignature = value == QLatin1String("1");
        } else if (name == QLatin1String("keys")) {
            level.keys.keys.clear();
            // "1:3b" is tonality 1 with three flats: the last character is cut off to get the
            // number, and only '#' there means sharps. The sign is needed with 0 too, as in
            // "1:0#", or the digit itself would be cut off.
            for (const QString &key : value.split(u',', Qt::SkipEmptyParts))
                level.keys.keys.appendKey(TTonality(key.section(u':', 0, 0).toInt()),
                                          key.section(u':', 1).chopped(1).toInt(), key.endsWith(u'#'));
        } else if (name == QLatin1String("ctl")) {
            for (int i = 0; i < TLevelControllers::ControllerCount; ++i)
                level.controllers.controllers[i] = bit(value, i);
        } else if (name == QLatin1String("def")) {
            level.controllers.defaultIndex = value.toInt();
        } else if (name == QLatin1String("dis")) {
            level.controllers.disableOtherEntry = value == QLatin1String("1");
        } else if (name == QLatin1String("hide")) {
            level.identifyHideNotation = value == QLatin1String("1");
        } else {
            // Returns from this function only. The test goes on to show the level and stops at its
            // currentTestFailed() check after run().
            QFAIL(qPrintable(QStringLiteral("unknown field ") + name));
        }
    }
}

// The level's text with its keys sorted: the key selector returns them in an order of
// its own.
QString comparable(const TZIntLevel &level)
{
    QStringList parts = levelText(level).split(QStringLiteral("; "));
    for (QString &part : parts) {
        if (part.startsWith(QLatin1String("keys "))) {
            // Drops the five characters of "keys " before sorting, so "keys 2:2:1,1:0:1" becomes
            // "keys 1:0:1,2:2:1". Intervals are left as they are, because their saving order is
            // part of what is tested.
            QStringList keys = part.mid(5).split(u',', Qt::SkipEmptyParts);
            keys.sort();
            part = QStringLiteral("keys ") + keys.join(u',');
        }
    }
    return parts.join(QStringLiteral("; "));
}

// The point is in the widget's own coordinates. For lists and tables the widget must be the
// viewport, since item rectangles are measured there.
void leftClick(QWidget *widget, QPoint at)
{
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, at);
}

// Titles in tab order, joined the way tabTitles() joins them. The first tab is common to both
// start modes; the others change with the mode.
const QString RandomTabs =
    QStringLiteral("Custom Level|Intervals Basic|Single Aug/Dim|Double Aug/Dim|Triple Aug/Dim|Other Aug/Dim");
const QString TonicTabs = QStringLiteral("Custom Level|Intervals");

} // namespace

// QtTest calls init() before and cleanup() after each data row, so a row begins with a new editor
// and does not depend on the rows before it.
class TstZIntLevelEditor : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void roundTrip_data();
    void roundTrip();
    void startModePages_data();
    void startModePages();
    void questionTypeRules_data();
    void questionTypeRules();
    void tonalityPages_data();
    void tonalityPages();
    void savedLevelCheck_data();
    void savedLevelCheck();

private:
    void showInEditor(TZIntLevel &level);
    // Brings up the tab that holds the widget, by a click on the tab bar.
    void showPageOf(QWidget *widget);
    // A step names a button to click ("questionNotate", "startTonic", "clef_bass",
    // "midi_in", "key_sharp_2", ...), "identify_hide_notation", "row0"/"row1" for the
    // Major/Minor tonality, "retranslate", or a grid cell as "grid:interval:asc|desc".
    void run(const QStringList &steps);
    void clickCell(const QString &gridName, int interval, int column);
    QString tabTitles() const;

    // Declared before mEditor and so destroyed after it, which keeps the drill alive as long as an
    // editor that was given it.
    TLevelOnlyDrill mDrill;
    std::unique_ptr<TZIntLevelEditor> mEditor;
};

void TstZIntLevelEditor::init()
{
    mEditor = std::make_unique<TZIntLevelEditor>();
    // A fixed size, because the clicks go to positions computed from the laid-out widgets.
    mEditor->resize(1000, 700);
}

void TstZIntLevelEditor::cleanup()
{
    // The editor goes first, then the drill lets go of the level. That level was a local variable
    // of the test function, which has already returned.
    mEditor.reset();
    mDrill.setSingleLevel(nullptr, {});
}

// The level must outlive the editor's use of it. The order matters: the drill gets the level
// before the editor is initialised from the drill, and the window must be exposed before any step
// clicks in it.
void TstZIntLevelEditor::showInEditor(TZIntLevel &level)
{
    mDrill.setSingleLevel(&level, {});
    mEditor->init(&mDrill);
    // The editor must hold this very object, not a copy, because the tests look at their own
    // variable after saveLevel().
    QCOMPARE(mEditor->level(), &level);
    mEditor->showLevel();
    mEditor->show();
    QVERIFY(QTest::qWaitForWindowExposed(mEditor.get()));
}

QString TstZIntLevelEditor::tabTitles() const
{
    QStringList titles;
    for (int i = 0; i < mEditor->count(); ++i)
        titles.append(mEditor->tabText(i));
    return titles.join(u'|');
}

void TstZIntLevelEditor::showPageOf(QWidget *widget)
{
    for (int i = 0; i < mEditor->count(); ++i) {
        // The page is found by what it contains, so steps need not know tab positions, which
        // change with the start mode.
        if (mEditor->widget(i)->isAncestorOf(widget)) {
            QTabBar *bar = mEditor->tabBar();
            leftClick(bar, bar->tabRect(i).center());
            // Confirms that the click really changed the tab; otherwise the next click would go to
            // a hidden widget.
            QCOMPARE(mEditor->currentIndex(), i);
            return;
        }
    }
    // Reached when none of the present tabs contains the widget, for instance when a step asks for
    // a page that the chosen start mode does not show.
    QFAIL(qPrintable(QStringLiteral("no tab shows ") + widget->objectName()));
}

// Column 1 is ascending and column 2 descending. Column 0 carries the interval number as user
// data, by which the row is found, so translated names make no difference.
void TstZIntLevelEditor::clickCell(const QString &gridName, int interval, int column)
{
    auto *grid = mEditor->findChild<TSelectIntervalsGrid *>(gridName);
    QVERIFY(grid);
    showPageOf(grid);
    QVERIFY(grid->isVisible());
    // A disabled grid would ignore the click and the step would pass without effect. The tonic
    // grids are disabled until the tonality on show has a key.
    QVERIFY(grid->isEnabled());
    auto *table = grid->findChild<TTableWidget *>(QStringLiteral("grid"));
    QVERIFY(table);
    int row = -1;
    for (int r = 0; r < table->rowCount(); ++r) {
        if (table->item(r, 0)->data(Qt::UserRole).toInt() == interval)
            row = r;
    }
    QVERIFY2(row >= 0, qPrintable(QStringLiteral("%1 does not list %2").arg(gridName).arg(interval)));
    QTableWidgetItem *cell = table->item(row, column);
    // Scroll first, then ask for the rectangle: visualItemRect depends on the scroll position, and
    // a cell outside the viewport cannot be clicked.
    table->scrollToItem(cell);
    leftClick(table->viewport(), table->visualItemRect(cell).center());
}

void TstZIntLevelEditor::run(const QStringList &steps)
{
    for (const QString &step : steps) {
        // The colon marks a grid step. "randomSimple:24:desc" clicks interval 24 in the grid
        // randomSimple, column 2; any last part other than "asc" counts as descending.
        if (step.contains(u':')) {
            clickCell(step.section(u':', 0, 0), step.section(u':', 1, 1).toInt(),
                      step.section(u':', 2) == QLatin1String("asc") ? 1 : 2);
        } else if (step == QLatin1String("retranslate")) {
            mEditor->retranslateUi();
        } else if (step.startsWith(QLatin1String("row"))) {
            auto *tonalities = mEditor->findChild<TSelectTonalities *>(QStringLiteral("tonalities"));
            QVERIFY(tonalities);
            showPageOf(tonalities);
            // The selector and the list inside it share the object name "tonalities"; the type
            // passed to findChild tells them apart.
            auto *list = tonalities->findChild<TCheckBoxList *>(QStringLiteral("tonalities"));
            QVERIFY(list);
            // "row0" gives list item 0, Major, and "row1" item 1, Minor. A click on a row not yet
            // on show brings it up and ticks it; a click on the row on show toggles its tick.
            const QRect rect = list->visualItemRect(list->item(step.mid(3).toInt()));
            leftClick(list->viewport(), QPoint(rect.right() - 10, rect.center().y()));
        } else {
            QWidget *target = mEditor->findChild<QAbstractButton *>(step);
            // Most steps name a button directly. For "identify_hide_notation" the name belongs to
            // a wrapper, and the check box to click is its child.
            if (!target) {
                if (auto *wrap = mEditor->findChild<TCheckBoxWrap *>(step))
                    target = wrap->findChild<QCheckBox *>();
            }
            QVERIFY2(target, qPrintable(QStringLiteral("unknown step ") + step));
            // The page comes up before the visibility check, because a widget on another tab is
            // not visible.
            showPageOf(target);
            QVERIFY2(target->isVisible() && target->isEnabled(), qPrintable(step));
            // Default-controller buttons have their indicator on the right.
            const int x = target->layoutDirection() == Qt::RightToLeft ? target->width() - 5 : 5;
            // Clicks five pixels in from the side that has the indicator, at half the height, as a
            // check box may be wider than its visible text and indicator.
            leftClick(target, QPoint(x, target->height() / 2));
        }
        // Ends the run at the first failed step, since later steps build on the state the earlier
        // ones left.
        if (QTest::currentTestFailed())
            return;
    }
}

void TstZIntLevelEditor::roundTrip_data()
{
    // The first column holds the starting fields, the second the clicks, and the third only those
    // fields expected to differ afterwards.
    QTest::addColumn<QStringList>("level");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("changes");

    // Rows in saving order: grid by grid, each grid's intervals in its order, ascending
    // before descending.
    QTest::newRow("unchanged level comes back whole")
        << QStringList{"q=111", "iv=6:13,7:13,6:24,7:82,8:33,9:34,4:4,4:13,5:13,4:82,5:12,5:86,4:38,5:107",
                       "clefs=AB", "start=01", "sig=0", "keys=1:0#,1:3b,2:2#", "ctl=10011", "def=4", "dis=1",
                       "hide=1"}
        << QStringList{} << QStringList{};
    // Three clicks turn 100 into 011: each box toggles its own flag and leaves the other two
    // alone.
    QTest::newRow("question boxes set their own flags")
        << QStringList{"q=100"} << QStringList{"questionNotate", "questionIdentify", "questionInverse"}
        << QStringList{"q=011"};
    QTest::newRow("hide notation set") << QStringList{} << QStringList{"identify_hide_notation"}
                                       << QStringList{"hide=1"};
    QTest::newRow("tonic start with the key signature hidden")
        << QStringList{"keys=1:0#"} << QStringList{"startTonic", "showKeySignature"}
        << QStringList{"start=01", "sig=0"};
    QTest::newRow("random start chosen again") << QStringList{"start=01", "keys=1:0#"} << QStringList{"startRandom"}
                                               << QStringList{"start=10"};
    // The clicks are out of order on purpose. Saving starts with 4:24 from randomSimple and 5:142
    // from randomCompound, then goes on through the single, double, triple and quadruple grids to
    // 4:39 from randomQuin.
    QTest::newRow("intervals ticked on every kind of random page")
        << QStringList{}
        << QStringList{"randomQuin:39:asc", "randomCompoundQuad:146:desc", "randomSimple:24:asc",
                       "randomSimpleSingle:12:desc", "randomCompoundDouble:144:asc", "randomSimpleTriple:1:asc",
                       "randomCompound:142:desc"}
        << QStringList{"iv=4:24,5:142,5:12,4:144,4:1,5:146,4:39"};
    // Only 5:13, the descending cell, goes. 4:13 is the same interval ascending and must stay.
    QTest::newRow("a tick cleared") << QStringList{"iv=4:13,5:13,4:24"} << QStringList{"randomSimple:13:desc"}
                                    << QStringList{"iv=4:13,4:24"};
    // "row1" is needed before the minor grids can be clicked. It comes without a key step because
    // the level already has a minor key.
    QTest::newRow("major and minor grids of a tonic start")
        << QStringList{"start=01", "keys=1:0#,2:0#"}
        << QStringList{"majorSimple:14:asc", "majorCompound:82:desc", "row1", "minorCompound:83:desc",
                       "minorSimple:4:asc"}
        << QStringList{"iv=6:14,7:82,8:4,9:83"};
    // 6:13 and 7:13 belong to the major grids, which a random start does not show, yet they are
    // saved and placed before the new 4:13.
    QTest::newRow("tonic rows stay when random start is chosen")
        << QStringList{"start=01", "keys=1:0#", "iv=6:13,7:13"} << QStringList{"startRandom", "randomSimple:13:asc"}
        << QStringList{"start=10", "iv=6:13,7:13,4:13"};
    QTest::newRow("clefs changed") << QStringList{"clefs=T"} << QStringList{"clef_alto", "clef_tenor", "clef_treble"}
                                   << QStringList{"clefs=AN"};
    QTest::newRow("keys ticked for a tonic start")
        << QStringList{"start=01"} << QStringList{"row0", "key_sharp_2", "row1", "key_flat_3"}
        << QStringList{"keys=1:2#,2:3b"};
    // The piano is controller 0 and the MIDI input controller 3, hence the bits 10010 and the
    // default 3.
    QTest::newRow("controllers chosen for the notate question")
        << QStringList{"q=010"} << QStringList{"piano", "midi_in", "midi_in_default", "disable_other_entry"}
        << QStringList{"ctl=10010", "def=3", "dis=1"};
    // The MIDI input goes with the notate question. As it was also the default, the default moves
    // to controller 0, the one still chosen.
    QTest::newRow("clearing the notate question drops the MIDI input")
        << QStringList{"q=110", "ctl=10010", "def=3"} << QStringList{"questionNotate"}
        << QStringList{"q=100", "ctl=10000", "def=0"};
    // No clicks at all: showing and saving is enough to drop the MIDI input from a level that asks
    // no notate questions.
    QTest::newRow("MIDI input of a level without notate questions is not kept")
        << QStringList{"q=100", "ctl=10010", "def=0"} << QStringList{} << QStringList{"ctl=10000"};
}

void TstZIntLevelEditor::roundTrip()
{
    QFETCH(QStringList, level);
    QFETCH(QStringList, steps);
    QFETCH(QStringList, changes);

    TZIntLevel edited;
    applyFields(edited, level);
    TZIntLevel expected;
    // The expected level is the starting one with the changed fields laid over it, so a field that
    // changes unexpectedly fails the comparison too.
    applyFields(expected, level + changes);
    showInEditor(edited);
    run(steps);
    if (QTest::currentTestFailed())
        return;
    mEditor->saveLevel();

    QCOMPARE(comparable(edited), comparable(expected));
    // Expected even for the row without steps, so a level counts as modified once it has been
    // saved, whether or not a value differs.
    QVERIFY(edited.valuesModified);
}

void TstZIntLevelEditor::startModePages_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("tabs");
    QTest::addColumn<bool>("optionsEnabled");

    QTest::newRow("random start shows the five random pages") << "10" << QStringList{} << RandomTabs << false;
    QTest::newRow("tonic start shows the keys page") << "01" << QStringList{} << TonicTabs << true;
    QTest::newRow("tonic chosen") << "10" << QStringList{"startTonic"} << TonicTabs << true;
    QTest::newRow("random chosen") << "01" << QStringList{"startRandom"} << RandomTabs << false;
    // Going to tonic and back must give the same tabs in the same order, with none lost or
    // doubled.
    QTest::newRow("there and back") << "10" << QStringList{"startTonic", "startRandom"} << RandomTabs << false;
    // Setting the texts again must not bring back or drop pages that belong to the other start
    // mode.
    QTest::newRow("retranslation keeps the random pages") << "10" << QStringList{"retranslate"} << RandomTabs << false;
    QTest::newRow("retranslation keeps the tonic page") << "01" << QStringList{"retranslate"} << TonicTabs << true;
}

void TstZIntLevelEditor::startModePages()
{
    QFETCH(QString, start);
    QFETCH(QStringList, steps);

    TZIntLevel level;
    applyFields(level, {QStringLiteral("start=") + start});
    showInEditor(level);
    run(steps);
    if (QTest::currentTestFailed())
        return;

    // QTEST compares with the named column of the current row, so "tabs" needs no QFETCH.
    QTEST(tabTitles(), "tabs");
    auto *options = mEditor->findChild<QWidget *>(QStringLiteral("grpBoxOptions"));
    QVERIFY(options);
    QTEST(options->isEnabled(), "optionsEnabled");
}

void TstZIntLevelEditor::questionTypeRules_data()
{
    QTest::addColumn<QString>("questions");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<bool>("hideEnabled");
    QTest::addColumn<bool>("midiEnabled");
    QTest::addColumn<bool>("disableOtherEnabled");

    // The rows add up to two rules: hiding the notation is open when identify or inverse is on,
    // while the MIDI input and the disable-other box need notate.
    QTest::newRow("identify only") << "100" << QStringList{} << true << false << false;
    QTest::newRow("notate only") << "010" << QStringList{} << false << true << true;
    QTest::newRow("inverse only") << "001" << QStringList{} << true << false << false;
    QTest::newRow("notate ticked beside identify") << "100" << QStringList{"questionNotate"} << true << true << true;
    QTest::newRow("identify cleared beside notate") << "110" << QStringList{"questionIdentify"} << false << true
                                                    << true;
    QTest::newRow("inverse ticked beside notate") << "010" << QStringList{"questionInverse"} << true << true << true;
    QTest::newRow("notate cleared") << "011" << QStringList{"questionNotate"} << true << false << false;
}

void TstZIntLevelEditor::questionTypeRules()
{
    QFETCH(QString, questions);
    QFETCH(QStringList, steps);

    TZIntLevel level;
    // All rows start with the piano as the one controller and the default, so only the question
    // types differ between them.
    applyFields(level, {QStringLiteral("q=") + questions, QStringLiteral("ctl=10000"), QStringLiteral("def=0")});
    showInEditor(level);
    run(steps);
    if (QTest::currentTestFailed())
        return;

    auto *hide = mEditor->findChild<TCheckBoxWrap *>(QStringLiteral("identify_hide_notation"));
    auto *midi = mEditor->findChild<QCheckBox *>(QStringLiteral("midi_in"));
    auto *disableOther = mEditor->findChild<QCheckBox *>(QStringLiteral("disable_other_entry"));
    QVERIFY(hide && midi && disableOther);
    QTEST(hide->isEnabled(), "hideEnabled");
    QTEST(midi->isEnabled(), "midiEnabled");
    QTEST(disableOther->isEnabled(), "disableOtherEnabled");
}

void TstZIntLevelEditor::tonalityPages_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QString>("page");

    QTest::newRow("no key") << "" << QStringList{} << false << "pageMajor";
    QTest::newRow("major keys") << "1:1#" << QStringList{} << true << "pageMajor";
    // The page opens on major even if only minor has keys. Major has none, so its intervals are
    // disabled.
    QTest::newRow("minor keys while major is on show") << "2:1#" << QStringList{} << false << "pageMajor";
    QTest::newRow("minor chosen") << "2:1#" << QStringList{"row1"} << true << "pageMinor";
    // Minor has no keys at the start; choosing its row ticks it, and that is enough to enable its
    // intervals.
    QTest::newRow("minor ticked by choosing it") << "1:1#" << QStringList{"row1"} << true << "pageMinor";
    // The first click only brings minor up, as it is ticked already. The second, on the row now on
    // show, clears the tick and disables the page.
    QTest::newRow("minor's tick cleared") << "2:1#" << QStringList{"row1", "row1"} << false << "pageMinor";
    QTest::newRow("major chosen again") << "1:1#,2:1#" << QStringList{"row1", "row0"} << true << "pageMajor";
}

void TstZIntLevelEditor::tonalityPages()
{
    QFETCH(QString, keys);
    QFETCH(QStringList, steps);

    TZIntLevel level;
    // The keys page exists only for a tonic start, so the start mode is set along with the keys.
    applyFields(level, {QStringLiteral("start=01"), QStringLiteral("keys=") + keys});
    showInEditor(level);
    run(steps);
    if (QTest::currentTestFailed())
        return;

    auto *pages = mEditor->findChild<QStackedWidget *>(QStringLiteral("tonicPages"));
    QVERIFY(pages);
    QTEST(pages->isEnabled(), "enabled");
    QTEST(pages->currentWidget()->objectName(), "page");
}

// These rows join the editor to the level's own rules: what the clicks saved must give the
// expected message from check(), where an empty text means the level is valid.
void TstZIntLevelEditor::savedLevelCheck_data()
{
    QTest::addColumn<QStringList>("level");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("message");

    QTest::newRow("new level") << QStringList{} << QStringList{}
                               << "You must select at least two intervals with the Multiple Choice question type!";
    QTest::newRow("two intervals ticked") << QStringList{}
                                          << QStringList{"randomSimple:13:asc", "randomCompound:82:desc"} << "";
    QTest::newRow("one interval both ways")
        << QStringList{} << QStringList{"randomSimple:24:asc", "randomSimple:24:desc"}
        << "You have chosen the Multiple Choice question type.  You must select at least two DISTINCT intervals."
           "\n\nYou have probably selected the same interval both ascending and descending, or unison equivalents.";
    // A new level has identify on. Notate is ticked and identify cleared, so that the Notate rule
    // is the one that decides.
    QTest::newRow("only the unison for the notate question")
        << QStringList{} << QStringList{"questionNotate", "questionIdentify", "randomSimple:4:asc"}
        << "You cannot select just Perfect Unison with the Notate question type.";
    QTest::newRow("every question box cleared") << QStringList{"iv=4:13,4:24"} << QStringList{"questionIdentify"}
                                                << "You must select at least one question type!";
    QTest::newRow("last clef cleared") << QStringList{"iv=4:13,4:24"} << QStringList{"clef_treble"}
                                       << "You must select at least one clef!";
    QTest::newRow("tonic start without keys") << QStringList{"iv=4:13,4:24"} << QStringList{"startTonic"}
                                              << "You must select at least one tonality and some key signatures "
                                                 "and intervals!";
    // The click on "startTonic" brings the tonic rules into force; the level's own fields leave it
    // on random start.
    QTest::newRow("major intervals with minor keys only")
        << QStringList{"iv=6:13,6:24", "keys=2:0#"} << QStringList{"startTonic"}
        << "You have selected some intervals for Major tonality, but no keys.";
    // The order of steps matters: the tonality and its key come first, because the major grid
    // stays disabled until major has a key.
    QTest::newRow("tonic start with keys and intervals ticked")
        << QStringList{} << QStringList{"startTonic", "row0", "key_nothing", "majorSimple:13:asc", "majorSimple:24:asc"}
        << "";
    // 4:13 and 4:24 are saved with the level, but group 4 belongs to the random start, so major
    // has no intervals here.
    QTest::newRow("random intervals do not count for a tonic start")
        << QStringList{"iv=4:13,4:24", "keys=1:0#"} << QStringList{"startTonic"}
        << "You must select at least two intervals for the Major tonality with the Multiple Choice question type!";
}

void TstZIntLevelEditor::savedLevelCheck()
{
    QFETCH(QStringList, level);
    QFETCH(QStringList, steps);

    TZIntLevel edited;
    applyFields(edited, level);
    showInEditor(edited);
    run(steps);
    if (QTest::currentTestFailed())
        return;
    // Until this call the clicks may have changed only the widgets; check() has to see the saved
    // values.
    mEditor->saveLevel();

    QTEST(edited.check(), "message");
}

// Widgets need a full QApplication, unlike the storage tests, which run without a GUI.
QTEST_MAIN(TstZIntLevelEditor)

#include "tst_z_int_level_editor.moc"
