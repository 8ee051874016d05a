/*
 * Checks how a drill button box turns a set of flags into push buttons, and how a button leads
 * back to its flag. Tests with a _data() partner run once for each row of its table; the others
 * build their case by hand. The cases cover the default set, the make-up of chosen sets, the
 * rebuilding and emptying of a set, buttons that are not the box's own, clicks and a change of
 * style. Boxes are made on the stack of the test that needs them, so no test relies on what
 * another did.
 */
#include "widget/drill/drill_button_box.h"

#include <QtTest/QSignalSpy>
#include <QtTest/QtTest>
#include <QtWidgets/QCommonStyle>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>

using Box = TDrillButtonBox;

namespace {

// buttons() goes role by role and keeps the order of adding within a role. Drill buttons share
// AcceptRole, so the list shows which buttons exist and in what order they were added.
QStringList buttonNames(const QDialogButtonBox &box)
{
    QStringList names;
    for (QAbstractButton *button : box.buttons())
        names.append(button->objectName());
    return names;
}

} // namespace

class TDrillButtonBoxTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void defaultSet();
    void buttonsPerFlag_data();
    void buttonsPerFlag();
    void buttonLook_data();
    void buttonLook();
    void emptySet();
    void sameSetRecreatesButtons();
    void foreignButtonsHaveNoFlag();
    void clickedButtonMapsToItsFlag();
    void hiddenButtonsStayHiddenAcrossStyleChange();
    void flagsType();
};

void TDrillButtonBoxTest::defaultSet()
{
    Box box;
    QCOMPARE(box.drillButtons(), Box::DrillButtons(Box::Submit | Box::Replay));
    // value<>() gives an empty set when the property is unknown or of another type, so this fails
    // unless drillButtons is readable through the meta-object too.
    QCOMPARE(box.property("drillButtons").value<Box::DrillButtons>(), box.drillButtons());
    QCOMPARE(box.orientation(), Qt::Horizontal);
    QCOMPARE(box.standardButtons(), QDialogButtonBox::NoButton);
    QCOMPARE(buttonNames(box), QStringList({ "btnDrillSubmit", "btnDrillReplay" }));
}

void TDrillButtonBoxTest::buttonsPerFlag_data()
{
    QTest::addColumn<int>("flags");
    QTest::addColumn<QStringList>("names");

    QTest::newRow("submit, clear") << int(Box::Submit | Box::ClearAnswer)
                                   << QStringList({ "btnDrillSubmit", "btnDrillClearAnswer" });
    QTest::newRow("play answer alone") << int(Box::PlayAnswer) << QStringList({ "btnDrillPlayAnswer" });
    QTest::newRow("all") << int(Box::Submit | Box::Replay | Box::PlayAnswer | Box::ClearAnswer | Box::CheckAnswer)
                         << QStringList({ "btnDrillSubmit", "btnDrillReplay", "btnDrillPlayAnswer",
                                "btnDrillClearAnswer", "btnDrillCheckAnswer" });
    // A union of flags has no order: CheckAnswer is written first here, yet btnDrillReplay still
    // comes first.
    QTest::newRow("check, replay") << int(Box::CheckAnswer | Box::Replay)
                                   << QStringList({ "btnDrillReplay", "btnDrillCheckAnswer" });
}

// The box makes exactly the buttons of the set, each found by its flag and mapped back.
void TDrillButtonBoxTest::buttonsPerFlag()
{
    QFETCH(int, flags);
    QFETCH(QStringList, names);

    Box box;
    box.setDrillButtons(Box::DrillButtons(flags));
    QCOMPARE(box.drillButtons(), Box::DrillButtons(flags));
    QCOMPARE(buttonNames(box), names);
    for (Box::DrillButton flag : { Box::Submit, Box::Replay, Box::PlayAnswer, Box::ClearAnswer, Box::CheckAnswer }) {
        QPushButton *button = box.button(flag);
        // A flag outside the set must give null: with PlayAnswer alone, the other four passes find
        // no button.
        QCOMPARE(button != nullptr, bool(flags & flag));
        if (button) {
            QCOMPARE(box.drillButton(button), flag);
            QCOMPARE(box.buttonRole(button), QDialogButtonBox::AcceptRole);
            QCOMPARE(button->parentWidget(), &box);
        }
    }
}

void TDrillButtonBoxTest::buttonLook_data()
{
    QTest::addColumn<int>("flag");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("style");
    QTest::addColumn<int>("focus");

    QTest::newRow("submit") << int(Box::Submit) << "Submit" << "btnDrillSubmit" << "btnStart" << int(Qt::StrongFocus);
    QTest::newRow("replay") << int(Box::Replay) << "Replay" << "btnDrillReplay" << "btnReplay" << int(Qt::NoFocus);
    QTest::newRow("play answer") << int(Box::PlayAnswer) << "Play My Answer" << "btnDrillPlayAnswer"
                                 << "btnPlayAnswer" << int(Qt::NoFocus);
    QTest::newRow("clear answer") << int(Box::ClearAnswer) << "Clear My Answer" << "btnDrillClearAnswer"
                                  << "btnBlank" << int(Qt::NoFocus);
    QTest::newRow("check answer") << int(Box::CheckAnswer) << "Check My Answer" << "btnDrillCheckAnswer"
                                  << "btnBlank" << int(Qt::NoFocus);
}

void TDrillButtonBoxTest::buttonLook()
{
    QFETCH(int, flag);
    QFETCH(QString, text);
    QFETCH(QString, name);
    QFETCH(QString, style);
    QFETCH(int, focus);

    Box box;
    // All five are made, so that a text or style given to the wrong button would show.
    box.setDrillButtons(Box::DrillButtons(Box::Submit | Box::Replay | Box::PlayAnswer | Box::ClearAnswer
        | Box::CheckAnswer));
    QPushButton *button = box.button(Box::DrillButton(flag));
    QVERIFY(button);
    QCOMPARE(button->text(), text);
    QCOMPARE(button->objectName(), name);
    // A property that was never set reads as an empty string and fails here.
    QCOMPARE(button->property("style").toString(), style);
    QCOMPARE(int(button->focusPolicy()), focus);
}

void TDrillButtonBoxTest::emptySet()
{
    Box box;
    // QPointer turns null when its object is destroyed. No event loop runs in this test, so the
    // old button must be deleted within setDrillButtons(), not by deleteLater().
    QPointer<QPushButton> submit = box.button(Box::Submit);
    box.setDrillButtons(Box::NoDrillButton);
    QVERIFY(box.buttons().isEmpty());
    QVERIFY(submit.isNull());
    for (Box::DrillButton flag : { Box::NoDrillButton, Box::Submit, Box::Replay, Box::PlayAnswer, Box::ClearAnswer,
             Box::CheckAnswer })
        QCOMPARE(box.button(flag), nullptr);
    QVERIFY(box.findChildren<QPushButton *>().isEmpty());
}

void TDrillButtonBoxTest::sameSetRecreatesButtons()
{
    Box box;
    box.show();
    QPointer<QPushButton> oldReplay = box.button(Box::Replay);
    // Hiding, disabling and a new text are traces that a kept button would still carry after the
    // call.
    oldReplay->hide();
    oldReplay->setEnabled(false);
    box.button(Box::Submit)->setText(QStringLiteral("Done"));

    box.setDrillButtons(box.drillButtons());

    QVERIFY(oldReplay.isNull());
    QCOMPARE(box.buttons().size(), 2);
    // Counts children as well as buttons(), as an old button could leave the list and still hang
    // under the box.
    QCOMPARE(box.findChildren<QPushButton *>().size(), 2);
    QPushButton *replay = box.button(Box::Replay);
    QVERIFY(replay);
    QVERIFY(replay->isVisible());
    QVERIFY(replay->isEnabled());
    QCOMPARE(box.button(Box::Submit)->text(), QStringLiteral("Submit"));
}

void TDrillButtonBoxTest::foreignButtonsHaveNoFlag()
{
    Box box;
    Box other;
    // Declared after box, so it is destroyed first and leaves its parent before the box deletes
    // its children.
    QToolButton tool(&box);
    QPushButton loose;
    QCOMPARE(box.drillButton(&tool), Box::NoDrillButton);
    QCOMPARE(box.drillButton(other.button(Box::Submit)), Box::NoDrillButton);
    QCOMPARE(box.drillButton(&loose), Box::NoDrillButton);
    QCOMPARE(box.drillButton(nullptr), Box::NoDrillButton);

    // A push button a form adds to the box by hand is no drill button.
    auto *extra = new QPushButton(QStringLiteral("Extra"));
    // The box takes ownership of extra, so nothing deletes it here.
    box.addButton(extra, QDialogButtonBox::ActionRole);
    QCOMPARE(box.drillButton(extra), Box::NoDrillButton);
}

// What a drill form does with the inherited signal: the box behind the clicked button
// names its flag.
void TDrillButtonBoxTest::clickedButtonMapsToItsFlag()
{
    Box box;
    box.setDrillButtons(Box::DrillButtons(Box::Submit | Box::ClearAnswer));
    box.show();
    QSignalSpy clicked(&box, &QDialogButtonBox::clicked);
    QSignalSpy accepted(&box, &QDialogButtonBox::accepted);

    QTest::mouseClick(box.button(Box::ClearAnswer), Qt::LeftButton);

    QCOMPARE(clicked.size(), 1);
    // AcceptRole makes one click raise both signals.
    QCOMPARE(accepted.size(), 1);
    auto *button = clicked.at(0).at(0).value<QAbstractButton *>();
    auto *owner = qobject_cast<Box *>(button->parentWidget());
    QVERIFY(owner);
    QCOMPARE(owner->drillButton(button), Box::ClearAnswer);
}

void TDrillButtonBoxTest::hiddenButtonsStayHiddenAcrossStyleChange()
{
    Box box;
    box.setDrillButtons(Box::DrillButtons(Box::Submit | Box::Replay | Box::CheckAnswer));
    box.show();
    box.button(Box::Replay)->hide();

    QCommonStyle style;
    box.setStyle(&style);

    // QDialogButtonBox lays its buttons out again when the style changes; isHidden() asks whether
    // the button itself is still hidden.
    QVERIFY(box.button(Box::Replay)->isHidden());
    QVERIFY(box.button(Box::Submit)->isVisible());
    QVERIFY(box.button(Box::CheckAnswer)->isVisible());
    // setStyle() takes no ownership, and style is destroyed before box, so the box goes back to
    // the application's style first.
    box.setStyle(nullptr);
}

void TDrillButtonBoxTest::flagsType()
{
    // The lookup by full name succeeds only for a registered type.
    const QMetaType byName = QMetaType::fromName("TDrillButtonBox::DrillButtons");
    QVERIFY(byName.isValid());
    QCOMPARE(byName, QMetaType::fromType<Box::DrillButtons>());

    QString printed;
    QDebug(&printed) << Box::DrillButtons(Box::Submit | Box::CheckAnswer);
    QVERIFY2(printed.contains(QStringLiteral("Submit|CheckAnswer")), qPrintable(printed));
}

QTEST_MAIN(TDrillButtonBoxTest)
#include "tst_drill_button_box.moc"
