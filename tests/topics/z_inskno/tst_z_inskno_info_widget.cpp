/*
 * Checks the widget that lists instruments and shows the chosen one's answers in read-only fields,
 * one for each question type. The insNumbers text decides what is listed: the existing instruments
 * it names, or, when it was never set, those with knowledge. Making a row current fills the
 * fields. Expected names and answers come from the catalogue read in initTestCase or stand in the
 * rows.
 */
#include "content/reference/instrument_data.h"
#include "core/task_result.h"
#include "packaged_test_database.h"
#include "topics/z_inskno/z_inskno_info_widget.h"
#include "widget/value/list_widget.h"

#include <QtTest/QTest>
#include <QtWidgets/QLineEdit>

#include <algorithm>

namespace {

QStringList listed(const TListWidget *list)
{
    QStringList texts;
    for (int row = 0; row < list->count(); ++row)
        texts.append(list->item(row)->text());
    return texts;
}

QStringList fields(const TZInsKnoInfoWidget &widget)
{
    // Field i belongs to question type i, so the order of these texts is part of what is compared.
    QStringList texts;
    for (const QLineEdit *field : widget.answerFields())
        texts.append(field->text());
    return texts;
}

} // namespace

class TstZInsKnoInfoWidget : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();

    void everyInstrumentWithKnowledgeWithoutNumbers();
    void numbersKeptOfExistingInstruments_data();
    void numbersKeptOfExistingInstruments();
    void answersOfTheChosenInstrument_data();
    void answersOfTheChosenInstrument();

private:
    TPackagedTestDatabase mDatabases{QStringLiteral("insknoinfo")};
};

void TstZInsKnoInfoWidget::initTestCase()
{
    QVERIFY(mDatabases.isValid());
    TTaskResult result;
    QVERIFY2(TInstrumentData::instance().readDB(result, mDatabases.open()), qPrintable(result.fullMessage()));
}

void TstZInsKnoInfoWidget::everyInstrumentWithKnowledgeWithoutNumbers()
{
    TZInsKnoInfoWidget widget;
    TInstrumentList known;
    TInstrumentData::instance().instruments.withKnowledge(known);
    QStringList names;
    for (const auto &instrument : std::as_const(known))
        names.append(instrument->name.text());
    std::sort(names.begin(), names.end());
    // Makes sure that some instruments lack knowledge; if all had it, the list could not show that
    // those are left out.
    QVERIFY(names.size() < TInstrumentData::instance().instruments.size());
    QCOMPARE(listed(widget.instrumentList()), names);
    QCOMPARE(widget.instrumentList()->currentRow(), 0);
    QCOMPARE(widget.insNumbers(), QString());
}

void TstZInsKnoInfoWidget::numbersKeptOfExistingInstruments_data()
{
    QTest::addColumn<QString>("numbers");
    QTest::addColumn<QString>("read");
    QTest::addColumn<QStringList>("names");
    // The property keeps the order it was given, 4 before 1, while the list is sorted by name.
    QTest::newRow("two, sorted by name") << "4,1" << "4,1" << QStringList{"Flute", "Violin"};
    // The empty part, the x and the unknown 4040 drop out one by one without spoiling the rest,
    // and the space before 2 does no harm.
    QTest::newRow("empty part, text, unknown number") << "1,,x, 2,4040" << "1,2" << QStringList{"Viola", "Violin"};
    QTest::newRow("a number between instruments") << "35,8" << "8" << QStringList{"Trumpet"};
}

void TstZInsKnoInfoWidget::numbersKeptOfExistingInstruments()
{
    QFETCH(QString, numbers);
    QFETCH(QString, read);
    QFETCH(QStringList, names);
    TZInsKnoInfoWidget widget;
    // Set by name through the meta-object. setProperty returns true only for a declared property,
    // so a renamed one fails here.
    QVERIFY(widget.setProperty("insNumbers", numbers));
    QCOMPARE(widget.property("insNumbers").toString(), read);
    QCOMPARE(listed(widget.instrumentList()), names);
}

void TstZInsKnoInfoWidget::answersOfTheChosenInstrument_data()
{
    QTest::addColumn<int>("instrument");
    QTest::addColumn<QStringList>("answers");
    const QString none = QStringLiteral(" --- ");
    QTest::newRow("violin") << 1
                            << QStringList{"Strings", "Strings that are bowed or plucked", "Treble clef", none, none,
                                           none, none, "Four", "G D A E"};
    // Nine texts, one for each type from 0 to 8. The harp has a number of strings at 7 but no
    // tuning at 8, so one can be present without the other.
    QTest::newRow("harp without a tuning")
        << 18 << QStringList{"Strings", "Strings that are bowed or plucked", "Treble and bass clef on a grand staff", none,
                             none, none, none, "Forty-seven", none};
    QTest::newRow("trumpet") << 8
                             << QStringList{"Brass", "Lips buzzing into a cup-shaped mouthpiece", "Treble clef", none,
                                            none, none, none, none, none};
}

// Choosing an instrument in the list shows its answers, " --- " where it has none.
void TstZInsKnoInfoWidget::answersOfTheChosenInstrument()
{
    QFETCH(int, instrument);
    QFETCH(QStringList, answers);
    TZInsKnoInfoWidget widget;
    // Instrument 13 is a second entry, so the tested one has to be chosen from two; for the harp
    // the text is "13,18".
    widget.setInsNumbers(QStringLiteral("13,%1").arg(instrument));
    TListWidget *list = widget.instrumentList();
    QCOMPARE(list->count(), 2);
    // The list is sorted by name, so the row is looked up by number and not taken from the order
    // in the text above.
    list->setCurrentRow(list->rowOfValue(instrument));
    QCOMPARE(fields(widget), answers);
    for (const QLineEdit *field : widget.answerFields())
        QVERIFY(field->isReadOnly());
}

QTEST_MAIN(TstZInsKnoInfoWidget)
#include "tst_z_inskno_info_widget.moc"
