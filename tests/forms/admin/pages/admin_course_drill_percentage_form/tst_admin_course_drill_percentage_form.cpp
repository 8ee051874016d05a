// The course progress dialog of a drill entry: what its close puts into the entry's drill
// settings, what it refuses with which message, and that read-only or without drill
// settings it changes nothing.

#include "forms/admin/pages/admin_course_drill_percentage_form.h"

#include "content/course/records/course_entry_drill.h"
#include "widget/message/scripted_answers.h"

#include <QtTest/QtTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QSpinBox>

using TCourseEntryType = TCourseTypeEnumNS::TCourseEntryType;

class TstAdminCourseDrillPercentageForm : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs before every test function and every data row, so each starts with a new course and no
    // recorded boxes.
    void init();
    void cleanup();
    void acceptedValuesGoIntoTheEntry();
    void refusedValuesKeepTheDialogOpen_data();
    void refusedValuesKeepTheDialogOpen();
    void readOnlyOrWithoutDrillChangesNothing_data();
    void readOnlyOrWithoutDrillChangesNothing();
    void boxesKeepTheirRanges();

private:
    // An entry with drill settings. The type is set before drill() is used, and the modified flag
    // is cleared last, so that a flag found set later comes from the dialog and not from this
    // setup.
    static TCourseEntryPtr drillEntry()
    {
        auto entry = TCourseEntryPtr::create();
        entry->setEntryType(TCourseEntryType::cetDrillLevel);
        entry->drill()->setModified(false);
        return entry;
    }
    // Finds a control by its object name. findChild gives null for an unknown name and the callers
    // use the result at once, so renaming a control in the form means changing the names here too.
    template<typename T>
    static T *child(TAdminCourseDrillPercentageForm &form, const char *name)
    {
        return form.findChild<T *>(QLatin1String(name));
    }

    TCoursePtr mCourse;
    // Every message box asked for since init(), in order, as "kind title: text", for example
    // "warning Error: You have not enabled any backward actions!".
    QStringList mBoxes;
};

void TstAdminCourseDrillPercentageForm::init()
{
    mCourse = TCoursePtr::create();
    mBoxes.clear();
    // Message boxes are answered with Ok by this function instead of waiting for a user, which
    // would hold up the test run. It captures this, so cleanup() takes it out again after each
    // test.
    TScriptedAnswers::install([this](const TScriptedAnswers::TAsked &asked) -> std::optional<int> {
        mBoxes.append(asked.kind + QStringLiteral(" ") + asked.title + QStringLiteral(": ") + asked.text);
        return QMessageBox::Ok;
    });
}

void TstAdminCourseDrillPercentageForm::cleanup()
{
    TScriptedAnswers::clear();
}

void TstAdminCourseDrillPercentageForm::acceptedValuesGoIntoTheEntry()
{
    const TCourseEntryPtr entry = drillEntry();
    // Both are set to false before the dialog reads the entry, so that a close which wrote true
    // for a box the user cannot change would be seen at the end.
    entry->drill()->PERC_F_CONTINUE = false;
    entry->drill()->PERC_B_LESSONS = false;
    TAdminCourseDrillPercentageForm form(nullptr);
    form.showEntry(mCourse, entry, false);
    QVERIFY(!child<QCheckBox>(form, "forwardContinue")->isChecked());
    QVERIFY(!child<QCheckBox>(form, "forwardContinue")->isEnabled());
    QVERIFY(!child<QCheckBox>(form, "resetQuestions")->isEnabled());
    // 49 and 50 are the closest pair that is accepted, as equal values are refused.
    child<QSpinBox>(form, "backPercentage")->setValue(49);
    child<QSpinBox>(form, "forwardPercentage")->setValue(50);
    // One of the two backward actions stays on, which is enough for the check.
    child<QCheckBox>(form, "backRepeatDrills")->setChecked(false);
    child<QCheckBox>(form, "backContinue")->setChecked(true);
    form.show();

    // close() is true only if the dialog accepted its close event; with no box recorded, the
    // values went through without a message.
    QVERIFY(form.close());
    QCOMPARE(mBoxes, QStringList());
    const TCourseEntryDrillPtr drill = entry->drill();
    QCOMPARE(drill->PERC_BACKWARD, 49);
    QCOMPARE(drill->PERC_FORWARD, 50);
    QVERIFY(!drill->PERC_B_REPEAT);
    QVERIFY(drill->PERC_B_CONTINUE);
    // The hidden and the fixed boxes carry their stored values through.
    QVERIFY(!drill->PERC_B_LESSONS);
    QVERIFY(!drill->PERC_F_CONTINUE);
    QVERIFY(drill->modifiedFlag());
}

// Each row has the backward percentage set against a forward one of 50, the boxes to uncheck, and
// the one message expected.
void TstAdminCourseDrillPercentageForm::refusedValuesKeepTheDialogOpen_data()
{
    QTest::addColumn<int>("backward");
    QTest::addColumn<QStringList>("unchecked");
    QTest::addColumn<QString>("message");

    // The limit itself: 50 against 50 is not smaller and is refused.
    QTest::newRow("equal percentages") << 50 << QStringList()
                                       << "Your backwards percentage must be smaller than your forward percentage!";
    // With 40 against 50 the percentages pass, so the close gets as far as the checks of the
    // actions.
    QTest::newRow("no backward action") << 40 << QStringList{"backRepeatDrills", "backContinue"}
                                        << "You have not enabled any backward actions!";
    QTest::newRow("no stationary action") << 40 << QStringList{"stationaryRepeatDrills", "stationaryContinue"}
                                          << "You have not enabled any stationary actions!";
    // The backward group is checked before the stationary one.
    QTest::newRow("neither backward nor stationary")
        << 40 << QStringList{"backRepeatDrills", "backContinue", "stationaryRepeatDrills", "stationaryContinue"}
        << "You have not enabled any backward actions!";
}

void TstAdminCourseDrillPercentageForm::refusedValuesKeepTheDialogOpen()
{
    QFETCH(int, backward);
    QFETCH(QStringList, unchecked);
    QFETCH(QString, message);

    const TCourseEntryPtr entry = drillEntry();
    // A copy by value taken before the dialog opens; a second pointer would follow any change and
    // compare equal to itself.
    const TCourseEntryDrill stored = *entry->drill();
    TAdminCourseDrillPercentageForm form(nullptr);
    form.showEntry(mCourse, entry, false);
    child<QSpinBox>(form, "forwardPercentage")->setValue(50);
    child<QSpinBox>(form, "backPercentage")->setValue(backward);
    for (const QString &name : unchecked)
        child<QCheckBox>(form, name.toLatin1().constData())->setChecked(false);
    // The dialog has to be on screen first, or its staying visible after the refused close would
    // prove nothing.
    form.show();

    QVERIFY(!form.close());
    // The whole list is compared, so a second message after the first one would fail too: the
    // checks stop at the first refusal.
    QCOMPARE(mBoxes, QStringList{QStringLiteral("warning Error: ") + message});
    QVERIFY(form.isVisible());
    // What the user typed stays in the box to be corrected, while the entry below still has its
    // old values and a clear modified flag.
    QCOMPARE(child<QSpinBox>(form, "backPercentage")->value(), backward);
    QCOMPARE(entry->drill()->PERC_BACKWARD, stored.PERC_BACKWARD);
    QCOMPARE(entry->drill()->PERC_FORWARD, stored.PERC_FORWARD);
    QVERIFY(!entry->drill()->modifiedFlag());
}

void TstAdminCourseDrillPercentageForm::readOnlyOrWithoutDrillChangesNothing_data()
{
    QTest::addColumn<bool>("readOnly");
    QTest::addColumn<bool>("drill");
    QTest::newRow("read-only") << true << true;
    QTest::newRow("an entry without drill settings") << false << false;
}

void TstAdminCourseDrillPercentageForm::readOnlyOrWithoutDrillChangesNothing()
{
    QFETCH(bool, readOnly);
    QFETCH(bool, drill);

    // An entry with no type set has no drill settings. The dialog must then show and close without
    // them, although it is not read-only and its controls are enabled.
    const TCourseEntryPtr entry = drill ? drillEntry() : TCourseEntryPtr::create();
    if (drill) {
        // Values the check would refuse: a read-only close does not look at them.
        entry->drill()->PERC_BACKWARD = 90;
        entry->drill()->PERC_FORWARD = 80;
    }
    TAdminCourseDrillPercentageForm form(nullptr);
    form.showEntry(mCourse, entry, readOnly);
    QCOMPARE(child<QWidget>(form, "groupAllControls")->isEnabled(), !readOnly);
    form.show();
    QVERIFY(form.close());
    QCOMPARE(mBoxes, QStringList());
    if (drill) {
        // 90 is still there and the flag is clear, so the close neither corrected the values nor
        // wrote them back.
        QCOMPARE(entry->drill()->PERC_BACKWARD, 90);
        QVERIFY(!entry->drill()->modifiedFlag());
    }
}

// QSpinBox brings a value outside its range to the nearest limit, so 100 becomes 99 for the
// backward box and 0 becomes 1 for the forward box.
void TstAdminCourseDrillPercentageForm::boxesKeepTheirRanges()
{
    TAdminCourseDrillPercentageForm form(nullptr);
    auto *backward = child<QSpinBox>(form, "backPercentage");
    auto *forward = child<QSpinBox>(form, "forwardPercentage");
    backward->setValue(100);
    forward->setValue(0);
    QCOMPARE(backward->value(), 99);
    QCOMPARE(forward->value(), 1);
}

QTEST_MAIN(TstAdminCourseDrillPercentageForm)
#include "tst_admin_course_drill_percentage_form.moc"
