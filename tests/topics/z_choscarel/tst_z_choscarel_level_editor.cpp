/*
 * Drives the level editor as a user would: it shows a level, moves chords between the available
 * and included lists with the buttons, saves, and compares the level's chord numbers. Four fixture
 * chords take the place of the program's relation data, and a bare drill hands the level to the
 * editor. The relations have to be installed before the level gets its chords, and the drill needs
 * the level before the editor is initialised with it.
 */
#include "topics/z_choscarel/z_choscarel_level_editor.h"

#include "topics/drill/drill.h"
#include "topics/level_editor/select_available.h"
#include "widget/value/list_widget.h"
#include "z_choscarel_fixture.h"

#include <QtTest/QTest>
#include <QtWidgets/QToolButton>

#include <memory>

namespace {

// Gives the editor a drill to take its level from. fillQuestion() only reports success, as the
// test never asks for a question.
class TLevelOnlyDrill : public TDrill
{
public:
    TLevelOnlyDrill()
        : TDrill(nullptr, nullptr)
    {
    }
    bool fillQuestion(TDrill::Question &, TDrillAssessor *) override { return true; }
};

QStringList texts(const QListWidget *list)
{
    QStringList items;
    for (int i = 0; i < list->count(); ++i)
        items.append(list->item(i)->text());
    return items;
}

QList<int> numbersOf(const QString &text)
{
    QList<int> numbers;
    for (const QString &item : text.split(u',', Qt::SkipEmptyParts))
        numbers.append(item.toInt());
    return numbers;
}

} // namespace

class TstZChoScaRelLevelEditor : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void roundTrip_data();
    void roundTrip();
};

void TstZChoScaRelLevelEditor::roundTrip_data()
{
    QTest::addColumn<QString>("stored");   // chord numbers, 99 without relation data
    QTest::addColumn<QString>("included"); // as the editor shows them
    QTest::addColumn<QString>("clicks");   // "+n" includes chord n, "-n" excludes it
    QTest::addColumn<QString>("saved");

    // The included list keeps its items sorted by text.
    QTest::newRow("unchanged") << "3,1" << "Chord 1,Chord 3" << "" << "1,3";
    QTest::newRow("a chord without relations dropped") << "3,99,1" << "Chord 1,Chord 3" << "" << "1,3";
    // Chord 2 is shown as "Jazz two", which sorts after "Chord 1" and "Chord 4", so the result is
    // 1,4,2 and not the order of the clicks.
    QTest::newRow("two added") << "4" << "Chord 4" << "+2,+1" << "1,4,2";
    QTest::newRow("one taken out") << "1,2,3" << "Chord 1,Chord 3,Jazz two" << "-2" << "1,3";
    QTest::newRow("from nothing") << "" << "" << "+3" << "3";
}

// The editor offers every chord with relations under its jazz name (else its name), shows
// the level's chords, and saves the included chords in the included list's order.
void TstZChoScaRelLevelEditor::roundTrip()
{
    QFETCH(QString, stored);
    QFETCH(QString, included);
    QFETCH(QString, clicks);
    QFETCH(QString, saved);
    QList<TFixtureChord> chords{fixtureChord(1, QStringLiteral("1")), fixtureChord(2, QStringLiteral("2")),
                                fixtureChord(3, QStringLiteral("3")), fixtureChord(4, QStringLiteral("4"))};
    installFixtureRelations(chords);
    // Index 1 is chord 2, since the relations are appended in the order of the list above. The
    // name has to be set before the editor shows its lists.
    TChordScaleRelationData::instance()->at(1)->chord->jazzName = QStringLiteral("Jazz two");

    // Level, drill and editor are declared in this order so that the editor is destroyed first and
    // the level last; the editor refers to this very level object.
    TZChoScaRelLevel level;
    level.setChordNumbers(numbersOf(stored));
    TLevelOnlyDrill drill;
    drill.setSingleLevel(&level, {});
    auto editor = std::make_unique<TZChoScaRelLevelEditor>();
    editor->init(&drill);
    QCOMPARE(editor->level(), &level);
    editor->showLevel();
    editor->show();
    QVERIFY(QTest::qWaitForWindowExposed(editor.get()));

    auto *select = editor->findChild<TSelectAvailable *>(QStringLiteral("selectAvailable"));
    QVERIFY(select);
    QCOMPARE(texts(select->includedList()).join(u','), included);
    // Together the lists must hold each of the four chords exactly once, whichever side it is on,
    // hence the sort before comparing.
    QStringList all = texts(select->availableList()) + texts(select->includedList());
    all.sort();
    QCOMPARE(all, (QStringList{QStringLiteral("Chord 1"), QStringLiteral("Chord 3"), QStringLiteral("Chord 4"),
                               QStringLiteral("Jazz two")}));

    for (const QString &click : clicks.split(u',', Qt::SkipEmptyParts)) {
        const bool including = click.startsWith(u'+');
        const QString name = click.mid(1) == u"2" ? QStringLiteral("Jazz two") : QStringLiteral("Chord ") + click.mid(1);
        QListWidget *list = including ? select->availableList() : select->includedList();
        // Looked up anew for each click, because an earlier click moves items between the lists.
        // Exactly one match also shows that the chord is on the side the click starts from.
        const QList<QListWidgetItem *> found = list->findItems(name, Qt::MatchExactly);
        QCOMPARE(found.size(), 1);
        // The item is made current before the click so that the button has a chord to move; by
        // then the button must also be enabled.
        list->setCurrentItem(found.first());
        auto *button = select->findChild<QToolButton *>(including ? QStringLiteral("btnInclude")
                                                                  : QStringLiteral("btnExclude"));
        QVERIFY(button && button->isEnabled());
        QTest::mouseClick(button, Qt::LeftButton);
    }
    editor->saveLevel();
    QCOMPARE(level.chordNumbers(), numbersOf(saved));
    // Required in each row, including those without clicks, where the saved order can still differ
    // from the stored one: 3,1 becomes 1,3.
    QVERIFY(level.childrenModified);
}

QTEST_MAIN(TstZChoScaRelLevelEditor)
#include "tst_z_choscarel_level_editor.moc"
