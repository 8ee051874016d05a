/*
 * Drives the concept panel through its named child widgets and checks what a user would see in
 * them. The concepts are loaded once into the shared TConceptData, and the panels built afterwards
 * are compared with it. One test restricts the list by a text of numbers, one refills it while a
 * concept is current, and one clicks a concept to read its meaning.
 */
#include "content/reference/concept.h"
#include "core/drill_settings.h"
#include "core/task_result.h"
#include "packaged_test_database.h"
#include "topics/z_con/z_con_info_widget.h"
#include "widget/value/list_widget.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QTextEdit>

#include <QtTest/QtTest>

// The concept panel of lesson pages offscreen: the concepts listed, restricted by numbers,
// in the lesson's note-value names, and the meaning of the one chosen in the program's.

namespace {

template<class T>
T *child(const QWidget &panel, const char *name)
{
    // findChild gives null when no descendant has both this object name and type T, so a renamed
    // child widget reaches the callers as a null pointer.
    return panel.findChild<T *>(QLatin1String(name));
}

QStringList listed(const TZConInfoWidget &panel)
{
    QStringList texts;
    const QListWidget *list = child<TListWidget>(panel, "conceptList");
    for (int row = 0; row < list->count(); ++row)
        texts.append(list->item(row)->text());
    return texts;
}

} // namespace

class TstZConInfoWidget : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void conceptsListed_data();
    void conceptsListed();
    void refillKeepsTheCurrentConcept();
    void meaningShownInTheProgramsNames();

private:
    TPackagedTestDatabase mDatabases{QStringLiteral("conpanel")};
};

void TstZConInfoWidget::initTestCase()
{
    QVERIFY(mDatabases.isValid());
    TTaskResult result;
    QVERIFY2(TConceptData::instance()->readDB(result, mDatabases.open()), qPrintable(result.fullMessage()));
}

void TstZConInfoWidget::cleanup()
{
    // The reader is set through a static call and outlives the test that set it, so it is taken
    // away after each test function and data row.
    TDrillSettings::setReader(nullptr);
}

void TstZConInfoWidget::conceptsListed_data()
{
    QTest::addColumn<int>("terminology");
    QTest::addColumn<QString>("numbers");
    QTest::addColumn<QStringList>("concepts");
    QTest::addColumn<QString>("property");
    // The text is parsed leniently: the blank is trimmed, while x and the empty entry fall out, so
    // "9, x,,6" reads back as "9,6".
    QTest::newRow("British, by number") << 0 << "9, x,,6"
                                        << QStringList{"How long is a minim in 4/4 time?", "What is a cadence?"} << "9,6";
    QTest::newRow("American, by number") << 1 << "9"
                                         << QStringList{"How long is a half note in 4/4 time?"} << "9";
    // 4040 is a well-formed number, so the property keeps it although no concept matches and the
    // list comes out empty.
    QTest::newRow("unknown numbers") << 0 << "4040" << QStringList{} << "4040";
}

void TstZConInfoWidget::conceptsListed()
{
    QFETCH(int, terminology);
    QFETCH(QString, numbers);
    QFETCH(QStringList, concepts);
    QFETCH(QString, property);
    TZConInfoWidget panel(terminology);
    // Until numbers are set, the panel lists the whole concept list.
    QCOMPARE(listed(panel).size(), TConceptData::instance()->count());
    panel.setProperty("conceptNumbers", numbers);
    QCOMPARE(listed(panel), concepts);
    QCOMPARE(panel.property("conceptNumbers").toString(), property);
    QCOMPARE(child<TListWidget>(panel, "conceptList")->currentRow(), -1);
    QVERIFY(child<QTextEdit>(panel, "meaningText")->toPlainText().isEmpty());
}

void TstZConInfoWidget::refillKeepsTheCurrentConcept()
{
    TZConInfoWidget panel(0);
    panel.show();
    TListWidget *list = child<TListWidget>(panel, "conceptList");
    list->selectRow(list->rowOfValue(6));
    // Concept 6 is in the new numbers too, so it stays current. The next call leaves it out, and
    // then no row is current.
    panel.setConceptNumbers(QStringLiteral("1,6"));
    QCOMPARE(list->currentItem()->text(), QStringLiteral("What is a cadence?"));
    panel.setConceptNumbers(QStringLiteral("1,2"));
    QCOMPARE(list->currentRow(), -1);
}

void TstZConInfoWidget::meaningShownInTheProgramsNames()
{
    TDrillSettings::setReader([] {
        TDrillSettings settings;
        settings.rhythmTerminology = 1;
        return settings;
    });
    // The panel is built with terminology 0 while the program's settings say 1, so "quarter notes"
    // in the meaning shows that the settings were used for it.
    TZConInfoWidget panel(0);
    panel.show();
    TListWidget *list = child<TListWidget>(panel, "conceptList");
    QListWidgetItem *item = list->item(list->rowOfValue(9));
    // An item view takes its mouse events on the viewport, and visualItemRect is given in the
    // viewport's coordinates.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
    QCOMPARE(child<QTextEdit>(panel, "meaningText")->toPlainText(), QStringLiteral("Two beats, as long as two quarter notes"));
}

QTEST_MAIN(TstZConInfoWidget)
#include "tst_z_con_info_widget.moc"
