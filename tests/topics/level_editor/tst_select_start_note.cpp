/*
 * Checks the choice of how a start note is found: at random, fixed or from the keys. Each test
 * gets a page with the start mode group, the key selector and the chord editor, linked in init and
 * deleted in cleanup. Modes are set from code or by a click, then read back through useKeys and
 * fixedStart. The key selector and the chord editor's context group are compared with the mode
 * after updateKeysMode has been called.
 */
#include "topics/level_editor/level_editor_chord.h"
#include "topics/level_editor/select_keys.h"
#include "topics/level_editor/select_start_note.h"

#include <QtTest/QSignalSpy>
#include <QtTest/QtTest>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QVBoxLayout>

class TSelectStartNoteTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void shownModeIsRead_data();
    void shownModeIsRead();
    void clickedModeEnablesTheKeysControls_data();
    void clickedModeEnablesTheKeysControls();

private:
    QRadioButton *button(const char *name) const;
    QWidget *contexts() const;

    // Parent of the three widgets below, which are deleted with it and must not be deleted on
    // their own.
    QWidget *mPage = nullptr;
    TSelectStartNote *mGroup = nullptr;
    TSelectKeys *mKeys = nullptr;
    TLevelEditorChord *mChords = nullptr;
};

void TSelectStartNoteTest::init()
{
    mPage = new QWidget;
    auto *layout = new QVBoxLayout(mPage);
    mGroup = new TSelectStartNote(mPage);
    mKeys = new TSelectKeys(mPage);
    mChords = new TLevelEditorChord(mPage);
    for (QWidget *widget : std::initializer_list<QWidget *>{mGroup, mKeys, mChords})
        layout->addWidget(widget);
    // Gives the group the controls that updateKeysMode enables or disables in the tests.
    mGroup->setKeysControls(mKeys, mChords);
    mPage->show();
    QVERIFY(QTest::qWaitForWindowExposed(mPage));
}

void TSelectStartNoteTest::cleanup()
{
    // The group, keys and chords go with the page, so their pointers are not valid again until
    // init sets them.
    delete mPage;
    mPage = nullptr;
}

QRadioButton *TSelectStartNoteTest::button(const char *name) const
{
    auto *found = mGroup->findChild<QRadioButton *>(QLatin1String(name));
    if (!found)
        qFatal("no start mode %s", name);
    return found;
}

QWidget *TSelectStartNoteTest::contexts() const
{
    auto *found = mChords->findChild<QWidget *>(QStringLiteral("contextGroup"));
    if (!found)
        qFatal("no context group");
    return found;
}

void TSelectStartNoteTest::shownModeIsRead_data()
{
    QTest::addColumn<bool>("useKeys");
    QTest::addColumn<bool>("fixedStart");
    QTest::addColumn<QString>("checked");
    QTest::addColumn<bool>("readKeys");
    QTest::addColumn<bool>("readFixed");

    QTest::newRow("random") << false << false << "startRandom" << false << false;
    QTest::newRow("fixed") << false << true << "startFixed" << false << true;
    QTest::newRow("keys") << true << false << "startKeys" << true << false;
    // A level in keys with a fixed note of earlier keeps starting in the keys.
    QTest::newRow("keys over a fixed note") << true << true << "startKeys" << true << false;
}

void TSelectStartNoteTest::shownModeIsRead()
{
    QFETCH(bool, useKeys);
    QFETCH(bool, fixedStart);
    QFETCH(QString, checked);
    QFETCH(bool, readKeys);
    QFETCH(bool, readFixed);

    // Shown from another mode first, so each row changes what is checked.
    mGroup->showStart(!useKeys, !fixedStart && !useKeys);
    // The random and fixed rows arrive here from the keys mode, the two keys rows from the random
    // one.
    mGroup->showStart(useKeys, fixedStart);
    for (const char *name : {"startRandom", "startFixed", "startKeys"})
        QCOMPARE(button(name)->isChecked(), checked == QLatin1String(name));
    QCOMPARE(mGroup->useKeys(), readKeys);
    QCOMPARE(mGroup->fixedStart(), readFixed);
    mGroup->updateKeysMode();
    QCOMPARE(mKeys->isEnabled(), readKeys);
    QCOMPARE(contexts()->isEnabled(), readKeys);
}

void TSelectStartNoteTest::clickedModeEnablesTheKeysControls_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<bool>("keysMode");

    QTest::newRow("random to keys") << "startRandom" << "startKeys" << true;
    QTest::newRow("keys to random") << "startKeys" << "startRandom" << false;
    QTest::newRow("keys to fixed") << "startKeys" << "startFixed" << false;
}

// A click is told once; the page then asks for the keys controls to follow the mode.
void TSelectStartNoteTest::clickedModeEnablesTheKeysControls()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(bool, keysMode);

    mGroup->showStart(from == QLatin1String("startKeys"), from == QLatin1String("startFixed"));
    mGroup->updateKeysMode();
    // Each row switches between a keys mode and one without keys, so the state before the click is
    // the opposite of keysMode.
    QCOMPARE(mKeys->isEnabled(), !keysMode);
    QSignalSpy clicked(mGroup, &TSelectStartNote::startClicked);
    QRadioButton *target = button(qPrintable(to));
    // The click goes near the left edge, on the indicator: a radio button may be wider than its
    // text, and its empty part does not take clicks.
    QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, QPoint(5, target->height() / 2));
    // A click switches one button on and another off, yet it must give one report, not two.
    QCOMPARE(clicked.count(), 1);
    QVERIFY(target->isChecked());
    QCOMPARE(mGroup->useKeys(), keysMode);
    mGroup->updateKeysMode();
    QCOMPARE(mKeys->isEnabled(), keysMode);
    QCOMPARE(contexts()->isEnabled(), keysMode);
}

QTEST_MAIN(TSelectStartNoteTest)
#include "tst_select_start_note.moc"
