/*
 * Exercises the term panel through its Qt properties and named child widgets, as a page embedding
 * it could. The termNumbers property fixes the list to given terms; left empty, it lists the terms
 * that the language rule allows and shows the filter options. The language comes from the settings
 * reader, which is set before a panel is created and reset after every row.
 */
#include "content/reference/term.h"
#include "core/task_result.h"
#include "core/text/note_text_settings.h"
#include "packaged_test_database.h"
#include "topics/z_ter/z_ter_info_widget.h"
#include "widget/value/list_widget.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QTextEdit>

#include <QtTest/QtTest>

// The term panel of lesson pages offscreen: the terms listed, restricted by numbers or by
// category, under the language rule, and the meaning of the term chosen.

namespace {

// Finds a descendant by type and object name, and gives null if there is none. The callers use the
// result at once, so the names must match those set in the panel.
template<class T>
T *child(const QWidget &panel, const char *name)
{
    return panel.findChild<T *>(QLatin1String(name));
}

// The texts in row order, so comparisons with it check the sorting as well as the content.
QStringList listed(const TZTerInfoWidget &panel)
{
    QStringList texts;
    const QListWidget *list = child<TListWidget>(panel, "termList");
    for (int row = 0; row < list->count(); ++row)
        texts.append(list->item(row)->text());
    return texts;
}

void setGerman(bool german)
{
    // Reader(nullptr) names the type that both branches convert to; passing null takes the German
    // reader away again.
    TNoteTextSettings::setReader(german ? [] {
        TNoteTextSettings settings;
        settings.germanLanguage = true;
        return settings;
    } : TNoteTextSettings::Reader(nullptr));
}

} // namespace

class TstZTerInfoWidget : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void termsListed_data();
    void termsListed();
    void categoryFilterKeepsTheCurrentTerm();
    void meaningShown();

private:
    TPackagedTestDatabase mDatabases{QStringLiteral("terpanel")};
};

void TstZTerInfoWidget::initTestCase()
{
    QVERIFY(mDatabases.isValid());
    TTaskResult result;
    QVERIFY2(TTermData::instance()->readDB(result, mDatabases.open()), qPrintable(result.fullMessage()));
}

void TstZTerInfoWidget::cleanup()
{
    setGerman(false);
}

// Each row gives the value set for termNumbers and what must be listed, whether the filter options
// show, and how the property reads back.
void TstZTerInfoWidget::termsListed_data()
{
    QTest::addColumn<QString>("numbers");
    QTest::addColumn<bool>("german");
    QTest::addColumn<QStringList>("terms");
    QTest::addColumn<bool>("filterShown");
    QTest::addColumn<QString>("property");

    // The parts "x" and "" are dropped, so the property reads back as "12,7". The list is
    // alphabetical and not in the order given: Fine (12) comes before Pianissimo (7).
    QTest::newRow("numbers, bad parts skipped") << "12,x,,7" << false << QStringList{"Fine", "Pianissimo"} << false
                                                << "12,7";
    // Langsam, number 10, is listed in a German program when asked for by number, although the row
    // below, which lists all terms, leaves it out. The space after the comma is lost when the
    // property is read back.
    QTest::newRow("German term by number in German") << "10, 1" << true << QStringList{"Allegro", "Langsam"}
                                                     << false << "10,1";
    QTest::newRow("all, German program") << "" << true
                                         << QStringList{"Adagio", "Allegro", "Andante", "Crescendo", "Fine", "Largo",
                                                        "Legato", "Moderato", "Pianissimo", "Presto", "Ritardando",
                                                        "Staccato", "Vite"}
                                         << true << "";
}

void TstZTerInfoWidget::termsListed()
{
    QFETCH(QString, numbers);
    QFETCH(bool, german);
    QFETCH(QStringList, terms);
    QFETCH(bool, filterShown);
    QFETCH(QString, property);
    setGerman(german);
    TZTerInfoWidget panel;
    // The panel must be shown, since isVisible is false for any child of a hidden window.
    panel.show();
    panel.setProperty("termNumbers", numbers);
    QCOMPARE(listed(panel), terms);
    QCOMPARE(child<QFrame>(panel, "filterOptions")->isVisible(), filterShown);
    QCOMPARE(panel.property("termNumbers").toString(), property);
    QCOMPARE(child<TListWidget>(panel, "termList")->currentRow(), 0);
    QCOMPARE(panel.title(), QStringLiteral("Select a term from the list to see its meaning"));
}

// A category keeps the selected term selected when it is listed, else the first row.
void TstZTerInfoWidget::categoryFilterKeepsTheCurrentTerm()
{
    TZTerInfoWidget panel;
    panel.show();
    QCOMPARE(child<QComboBox>(panel, "termFilter")->count(), 4);
    TListWidget *list = child<TListWidget>(panel, "termList");
    QTest::mouseClick(child<QRadioButton>(panel, "showFiltered"), Qt::LeftButton, {}, QPoint(4, 4));
    QVERIFY(child<QComboBox>(panel, "termFilter")->isEnabled());
    // The category at index 2 contains Legato and Staccato. The list held all terms before, so the
    // selection is expected on the first row.
    child<QComboBox>(panel, "termFilter")->setCurrentIndex(2);
    // The extra parentheses keep the commas inside the braces from being read as separate macro
    // arguments.
    QCOMPARE(listed(panel), (QStringList{"Legato", "Staccato"}));
    QCOMPARE(list->currentRow(), 0);
    // Rows carry the term number as their value, so the row is found by number and not by its
    // position, which changes with the filter.
    list->selectRow(list->rowOfValue(8)); // Staccato, a style term
    QTest::mouseClick(child<QRadioButton>(panel, "showAll"), Qt::LeftButton, {}, QPoint(4, 4));
    QVERIFY(!child<QComboBox>(panel, "termFilter")->isEnabled());
    QCOMPARE(listed(panel).size(), TTermData::instance()->count());
    QCOMPARE(list->currentItem()->text(), QStringLiteral("Staccato"));
    // The category chosen earlier is still set, and Staccato belongs to it, so the selection
    // survives the narrower list as it did the full one.
    QTest::mouseClick(child<QRadioButton>(panel, "showFiltered"), Qt::LeftButton, {}, QPoint(4, 4));
    QCOMPARE(list->currentItem()->text(), QStringLiteral("Staccato"));
    // Staccato is not in this category, so the selection falls back to the first row.
    child<QComboBox>(panel, "termFilter")->setCurrentIndex(1);
    QCOMPARE(listed(panel), (QStringList{"Crescendo", "Pianissimo"}));
    QCOMPARE(list->currentRow(), 0);
}

// Chooses term 13, Largo, with a real click instead of selectRow, so the path from the mouse to
// the meaning text is covered.
void TstZTerInfoWidget::meaningShown()
{
    TZTerInfoWidget panel;
    panel.show();
    TListWidget *list = child<TListWidget>(panel, "termList");
    QListWidgetItem *item = list->item(list->rowOfValue(13));
    // Item views receive the mouse on their viewport, and visualItemRect is given in viewport
    // coordinates, so the click goes there and not to the list itself.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
    QCOMPARE(child<QTextEdit>(panel, "meaningText")->toPlainText(), QStringLiteral("Slowly and broadly"));
    QVERIFY(child<QTextEdit>(panel, "meaningText")->isReadOnly());
}

QTEST_MAIN(TstZTerInfoWidget)
#include "tst_z_ter_info_widget.moc"
