/*
 * Checks a chooser with three radio buttons: choice 0 stands for everything, while choices 1 and 2
 * each have a combo box and a table. A click sets the mode, enables the lists of that choice and
 * emits radioClicked; two properties decide which lists are on screen, and currentValue reads the
 * shown list of the current choice. The tests reach the child widgets by object name, so those
 * names are part of what is tested. Each row gets a new chooser from init.
 */
#include "widget/controls/select_all_single.h"

#include "core/int_text_list.h"
#include "widget/value/combo_box.h"
#include "widget/value/table_widget.h"

#include <QtTest/QtTest>
#include <QtWidgets/QRadioButton>

class TSelectAllSingleTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void startsWithEverything();
    void radioClickEnablesItsLists_data();
    void radioClickEnablesItsLists();
    void visibilityRule_data();
    void visibilityRule();
    void currentValueReadsShownList_data();
    void currentValueReadsShownList();
    void titles();

private:
    // findChild returns null unless both the name and the type fit, and most callers use the
    // result at once, so the two must agree with the chooser's children.
    template<typename T>
    T *part(const char *name) const
    {
        return mChooser->findChild<T *>(QLatin1String(name));
    }

    std::unique_ptr<TSelectAllSingle> mChooser;
};

// The chooser has to be on screen because isVisible is true for a child only while its window is
// shown. A second call replaces the chooser and destroys the previous one.
void TSelectAllSingleTest::init()
{
    mChooser = std::make_unique<TSelectAllSingle>();
    mChooser->show();
    QVERIFY(QTest::qWaitForWindowExposed(mChooser.get()));
}

void TSelectAllSingleTest::cleanup()
{
    mChooser.reset();
}

void TSelectAllSingleTest::startsWithEverything()
{
    QCOMPARE(mChooser->objectName(), QStringLiteral("formSelectAllSingle"));
    QCOMPARE(mChooser->mode(), 0);
    QVERIFY(part<QRadioButton>("radioButton0")->isChecked());
    // At the start the combo boxes can be seen but not used, since choice 0 needs no list.
    for (const char *combo : {"comboBox1", "comboBox2"}) {
        QVERIFY(part<TComboBox>(combo)->isVisible());
        QVERIFY(!part<TComboBox>(combo)->isEnabled());
    }
    // The tables are the alternative to the combo boxes and stay hidden until useListBoxes is set.
    for (const char *table : {"listWidget1", "listWidget2"}) {
        QVERIFY(part<TTableWidget>(table)->isHidden());
        QCOMPARE(part<TTableWidget>(table)->sizeHint(), QSize(20, 20));
        QCOMPARE(part<TTableWidget>(table)->columnCount(), 1);
    }
    QCOMPARE(mChooser->currentValue(), 0);
    QCOMPARE(mChooser->singleCombo(), part<TComboBox>("comboBox1"));
}

void TSelectAllSingleTest::radioClickEnablesItsLists_data()
{
    QTest::addColumn<int>("choice");
    QTest::newRow("first list") << 1;
    QTest::newRow("second list") << 2;
    QTest::newRow("everything") << 0;
}

void TSelectAllSingleTest::radioClickEnablesItsLists()
{
    QFETCH(int, choice);

    // Start from the other list so that every row changes something.
    part<QRadioButton>(choice == 1 ? "radioButton2" : "radioButton1")->click();
    // Created after the preparing click, so it counts only the signal of the click under test.
    QSignalSpy radioClicked(mChooser.get(), &TSelectAllSingle::radioClicked);
    auto *radio = mChooser->findChild<QRadioButton *>(QStringLiteral("radioButton%1").arg(choice));
    // On the indicator, inside the button's click area.
    QTest::mouseClick(radio, Qt::LeftButton, Qt::NoModifier, QPoint(6, radio->height() / 2));

    QCOMPARE(mChooser->mode(), choice);
    // One click changes two buttons, the one switched on and the one switched off, but must be
    // announced once.
    QCOMPARE(radioClicked.size(), 1);
    QCOMPARE(radioClicked.at(0).at(0).toInt(), choice);
    // The table is enabled together with its combo box although it is hidden, so either can be
    // shown later in the right state. For choice 0 all four lists are disabled.
    QCOMPARE(part<TComboBox>("comboBox1")->isEnabled(), choice == 1);
    QCOMPARE(part<TTableWidget>("listWidget1")->isEnabled(), choice == 1);
    QCOMPARE(part<TComboBox>("comboBox2")->isEnabled(), choice == 2);
    QCOMPARE(part<TTableWidget>("listWidget2")->isEnabled(), choice == 2);
}

// Each row names the widgets that must be visible; the test expects the rest of its fixed list to
// be hidden. The second list and radioButton2 depend on radio2Visible, and verticalSpacer1 appears
// only with the combo boxes.
void TSelectAllSingleTest::visibilityRule_data()
{
    QTest::addColumn<bool>("radio2Visible");
    QTest::addColumn<bool>("useListBoxes");
    QTest::addColumn<QStringList>("shown");

    QTest::newRow("combos, three choices")
        << true << false
        << QStringList{"comboBox1", "horizontalSpacerCombo1", "verticalSpacer1", "comboBox2", "verticalSpacer2",
                       "radioButton2"};
    QTest::newRow("combos, two choices")
        << false << false << QStringList{"comboBox1", "horizontalSpacerCombo1", "verticalSpacer1"};
    QTest::newRow("tables, three choices")
        << true << true << QStringList{"listWidget1", "horizontalSpacerList1", "listWidget2", "radioButton2"};
    QTest::newRow("tables, two choices") << false << true << QStringList{"listWidget1", "horizontalSpacerList1"};
}

void TSelectAllSingleTest::visibilityRule()
{
    QFETCH(bool, radio2Visible);
    QFETCH(bool, useListBoxes);
    QFETCH(QStringList, shown);

    // Both orders of setting the two properties end in the same state.
    for (bool tablesFirst : {false, true}) {
        // Starts the second order from a new chooser. Otherwise it would begin in the final state
        // of the first and prove nothing.
        init();
        if (tablesFirst)
            mChooser->setProperty("useListBoxes", useListBoxes);
        // Setting by name goes through the meta-object, so this also checks that the property is
        // declared under that name.
        mChooser->setProperty("radio2Visible", radio2Visible);
        if (!tablesFirst)
            mChooser->setProperty("useListBoxes", useListBoxes);

        QCOMPARE(mChooser->radio2Visible(), radio2Visible);
        QCOMPARE(mChooser->useListBoxes(), useListBoxes);
        for (const char *name : {"comboBox1", "horizontalSpacerCombo1", "verticalSpacer1", "comboBox2",
                                 "verticalSpacer2", "listWidget1", "horizontalSpacerList1", "listWidget2",
                                 "radioButton2"}) {
            const QWidget *widget = part<QWidget>(name);
            // Checked before it is used, so a missing child is reported by its name.
            QVERIFY2(widget, name);
            QVERIFY2(widget->isVisible() == shown.contains(QLatin1String(name)), name);
        }
    }
}

// The tens digit of a value tells the choice and the last digit the kind of list: 12 and 22 are
// selected in the combo boxes, 13 and 23 in the tables.
void TSelectAllSingleTest::currentValueReadsShownList_data()
{
    QTest::addColumn<bool>("useListBoxes");
    QTest::addColumn<int>("choice");
    QTest::addColumn<int>("value");

    QTest::newRow("combo of choice 1") << false << 1 << 12;
    QTest::newRow("combo of choice 2") << false << 2 << 22;
    QTest::newRow("table of choice 1") << true << 1 << 13;
    QTest::newRow("table of choice 2") << true << 2 << 23;
    // The lists hold a selection here as well, but choice 0 has to ignore it and return 0.
    QTest::newRow("everything, combos") << false << 0 << 0;
    QTest::newRow("everything, tables") << true << 0 << 0;
}

void TSelectAllSingleTest::currentValueReadsShownList()
{
    QFETCH(bool, useListBoxes);
    QFETCH(int, choice);
    QFETCH(int, value);

    // Each list holds different values, so the answer names the list it came from.
    part<TComboBox>("comboBox1")->setValueList(TIntTextList{{11, "a"}, {12, "b"}}, 12);
    part<TComboBox>("comboBox2")->setValueList(TIntTextList{{21, "c"}, {22, "d"}}, 22);
    part<TTableWidget>("listWidget1")->setValueList(TIntTextList{{13, "e"}, {14, "f"}}, 13);
    // The selected 23 stands in the second row, while the selected 13 above stands in the first,
    // so reading a fixed row would fail for one of the tables.
    part<TTableWidget>("listWidget2")->setValueList(TIntTextList{{24, "g"}, {23, "h"}}, 23);

    mChooser->setUseListBoxes(useListBoxes);
    // For choice 0 this button is already checked, and clicking a checked radio button leaves it
    // checked.
    mChooser->findChild<QRadioButton *>(QStringLiteral("radioButton%1").arg(choice))->click();
    QCOMPARE(mChooser->currentValue(), value);
}

// Titles are set through properties and read back in different ways, by getter, by property and
// from the button itself, so a setter that only stores the text without showing it is noticed for
// radioButton0.
void TSelectAllSingleTest::titles()
{
    // The title a chooser has before anyone sets one.
    QCOMPARE(mChooser->titleGroup(), QStringLiteral("SET THIS"));
    mChooser->setProperty("titleGroup", QStringLiteral("Practise"));
    mChooser->setProperty("titleRadio0", QStringLiteral("All entries"));
    mChooser->setProperty("titleRadio1", QStringLiteral("One entry"));
    mChooser->setProperty("titleRadio2", QStringLiteral("One level"));
    QCOMPARE(mChooser->title(), QStringLiteral("Practise"));
    QCOMPARE(part<QRadioButton>("radioButton0")->text(), QStringLiteral("All entries"));
    QCOMPARE(mChooser->titleRadio1(), QStringLiteral("One entry"));
    QCOMPARE(mChooser->property("titleRadio2").toString(), QStringLiteral("One level"));
}

QTEST_MAIN(TSelectAllSingleTest)
#include "tst_select_all_single.moc"
