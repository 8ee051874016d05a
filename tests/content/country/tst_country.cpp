/*
 * Checks TCountryList against the packaged database and the ISO 3166-1 list: reading, sorting,
 * lookup by code, filling a combo box and the state after a failed read. initTestCase reads the
 * packaged countries once into mPackaged, which the ISO comparison and the lookup test then use
 * without changing it. Tests that need other rows or a broken table open a database prepared with
 * their own SQL and read it into a local list. The system country test uses no database; it
 * depends on environment variables and swaps the logging filter for the length of one call.
 */
#include "content/country.h"
#include "core/task_result.h"
#include "packaged_test_database.h"
#include "report_fixture.h"

#include <QtCore/QFile>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QLoggingCategory>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>

namespace {

// The filter in force before systemIso() installs its own. It is null until installFilter() has
// returned.
QLoggingCategory::CategoryFilter defaultFilter = nullptr;

// The test run turns debug output off; the country category's debug line is checked.
void countryDebugOn(QLoggingCategory *category)
{
    // installFilter() runs the new filter on the categories already registered before it returns
    // the old one, so defaultFilter is still null during that first pass. Later calls run the old
    // filter first; in the other order it could turn the debug line off again.
    if (defaultFilter)
        defaultFilter(category);
    if (qstrcmp(category->categoryName(), "kd.content.country") == 0)
        category->setEnabled(QtDebugMsg, true);
}

// Codes in list order, so that one comparison checks both the content and the sorting.
QStringList isoCodes(const TCountryList &list)
{
    QStringList codes;
    for (const auto &country : list)
        codes.append(country->iso);
    return codes;
}

} // namespace

class TstCountry : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void packagedCountriesAreIso3166();
    void sortedByUpperCasedNameWhateverTheTableOrder();
    void lookupsCompareTheCodeExactly_data();
    void lookupsCompareTheCodeExactly();
    void comboBoxHoldsPrintableNamesOnly();
    void failedReadLeavesTheListEmpty();
    void systemIso();

private:
    TPackagedTestDatabase mDatabases;
    // Filled by initTestCase() and only read afterwards, so the tests that use it can run in any
    // order.
    TCountryList mPackaged;
};

void TstCountry::initTestCase()
{
    // When a check fails in initTestCase(), Qt Test runs none of the test functions, so they can
    // rely on mPackaged being filled.
    QVERIFY(mDatabases.isValid());
    TTaskResult result;
    const QSqlDatabase database = mDatabases.open();
    QVERIFY2(mPackaged.readDB(result, database), qPrintable(result.fullMessage()));
    // A second read replaces the countries rather than adding to them.
    const qsizetype count = mPackaged.size();
    QVERIFY2(mPackaged.readDB(result, database), qPrintable(result.fullMessage()));
    QCOMPARE(mPackaged.size(), count);
}

void TstCountry::packagedCountriesAreIso3166()
{
    QFile file(QStringLiteral(KD_ISO_3166_1_JSON));
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.errorString()));
    const QJsonArray entries = QJsonDocument::fromJson(file.readAll()).object().value(QStringLiteral("3166-1")).toArray();
    // A file that is not valid JSON, or lacks the key, gives an empty array. The loop below would
    // then check nothing, so the size is tested first.
    QVERIFY(entries.size() > 240);
    // With equal sizes and each listed code found in the loop, there is no room for a country
    // outside the standard, as long as the list names each code once.
    QCOMPARE(mPackaged.size(), entries.size());
    for (const QJsonValue &value : entries) {
        const QJsonObject entry = value.toObject();
        const QString iso = entry.value(QStringLiteral("alpha_2")).toString();
        const auto country = mPackaged.findIso(iso);
        // Leaves the test before a null country is dereferenced, and the message names the code
        // that is missing.
        QVERIFY2(country, qPrintable(iso));
        QCOMPARE(country->iso3, entry.value(QStringLiteral("alpha_3")).toString());
        // The list keeps the number as text, with leading zeros: "020" is read in base 10 and
        // gives 20.
        QCOMPARE(country->numCode, entry.value(QStringLiteral("numeric")).toString().toInt());
        QVERIFY2(!country->printableCountryName.isEmpty(), qPrintable(iso));
    }

    const auto britain = mPackaged.findIso(QStringLiteral("GB"));
    QCOMPARE(britain->iso3, QStringLiteral("GBR"));
    QCOMPARE(britain->numCode, 826);
    QCOMPARE(britain->printableCountryName, QStringLiteral("United Kingdom"));
    QCOMPARE(britain->countryName, QStringLiteral("UNITED KINGDOM"));
    const auto germany = mPackaged.findIso(QStringLiteral("DE"));
    QCOMPARE(germany->iso3, QStringLiteral("DEU"));
    QCOMPARE(germany->numCode, 276);
    QCOMPARE(germany->printableCountryName, QStringLiteral("Germany"));
    // Leading zeros of the numeric code, a quote and letters beyond ASCII come through.
    const auto andorra = mPackaged.findIso(QStringLiteral("AD"));
    QCOMPARE(andorra->numCode, 20);
    QCOMPARE(mPackaged.findIso(QStringLiteral("CI"))->printableCountryName, QStringLiteral("Côte d'Ivoire"));
    // The common name where the standard gives one, not the formal short name.
    QCOMPARE(mPackaged.findIso(QStringLiteral("BO"))->printableCountryName, QStringLiteral("Bolivia"));
    QCOMPARE(mPackaged.findIso(QStringLiteral("KR"))->printableCountryName, QStringLiteral("South Korea"));
}

void TstCountry::sortedByUpperCasedNameWhateverTheTableOrder()
{
    // Stored neither in name order nor in code order; sorted case-sensitively, "Belgium"
    // and "CHAD" would come before "austria".
    const QSqlDatabase database = mDatabases.open(
        {QStringLiteral("DELETE FROM G_COUNTRY"),
         QStringLiteral("INSERT INTO G_COUNTRY VALUES ('DK', 'denmark', 'Denmark', 'DNK', 208)"),
         QStringLiteral("INSERT INTO G_COUNTRY VALUES ('TD', 'CHAD', 'Chad', 'TCD', 148)"),
         QStringLiteral("INSERT INTO G_COUNTRY VALUES ('AT', 'austria', 'Austria', 'AUT', 40)"),
         QStringLiteral("INSERT INTO G_COUNTRY VALUES ('BE', 'Belgium', 'Kingdom of Belgium', 'BEL', 56)")});
    TCountryList countries;
    TTaskResult result;
    QVERIFY2(countries.readDB(result, database), qPrintable(result.fullMessage()));
    // Upper-cased, the names run AUSTRIA, BELGIUM, CHAD, DENMARK. Sorting by code would put DK
    // before TD, and sorting by printable name would put "Kingdom of Belgium" last, so neither
    // passes for the right order.
    QCOMPARE(isoCodes(countries), (QStringList{"AT", "BE", "TD", "DK"}));
    const auto belgium = countries.at(1);
    QCOMPARE(belgium->countryName, QStringLiteral("Belgium"));
    QCOMPARE(belgium->printableCountryName, QStringLiteral("Kingdom of Belgium"));
    QCOMPARE(belgium->iso3, QStringLiteral("BEL"));
    QCOMPARE(belgium->numCode, 56);
}

void TstCountry::lookupsCompareTheCodeExactly_data()
{
    QTest::addColumn<QString>("code");
    // An empty iso3 marks a code that must not be found.
    QTest::addColumn<QString>("iso3");
    QTest::newRow("GB") << "GB" << "GBR";
    QTest::newRow("ZW, the last by code") << "ZW" << "ZWE";
    QTest::newRow("lower case") << "gb" << "";
    QTest::newRow("mixed case") << "Gb" << "";
    // A real three-letter code: the lookup must neither cut it to "GB" nor compare it with iso3.
    QTest::newRow("three letters") << "GBR" << "";
    QTest::newRow("with a space") << "GB " << "";
    QTest::newRow("empty") << "" << "";
}

void TstCountry::lookupsCompareTheCodeExactly()
{
    QFETCH(QString, code);
    QFETCH(QString, iso3);
    const auto country = mPackaged.findIso(code);
    const int index = mPackaged.indexOfIso(code);
    // Both lookups have to agree on a miss: a null country from one and -1 from the other.
    if (iso3.isEmpty()) {
        QVERIFY(!country);
        QCOMPARE(index, -1);
        return;
    }
    QVERIFY(country);
    QCOMPARE(country->iso3, iso3);
    QVERIFY(index >= 0);
    // Compares the shared pointers, so the index must lead to the same object that findIso()
    // returned, not just to an equal country.
    QCOMPARE(mPackaged.at(index), country);
}

void TstCountry::comboBoxHoldsPrintableNamesOnly()
{
    TCountryList countries;
    for (const auto &[iso, name] : {std::pair{"FR", "France"}, std::pair{"JP", "Japan"}, std::pair{"NO", "Norway"}}) {
        auto country = QSharedPointer<TCountry>::create();
        country->iso = QString::fromLatin1(iso);
        country->countryName = country->iso; // not what the combo box shows
        country->printableCountryName = QString::fromLatin1(name);
        countries.append(country);
    }
    QComboBox combo;
    // An item with user data already in the box: if filling only appended, the count would be 4
    // and row 0 would read "left over".
    combo.addItem(QStringLiteral("left over"), 7);
    countries.fillComboBox(&combo);
    QCOMPARE(combo.count(), 3);
    for (int row = 0; row < combo.count(); ++row) {
        QCOMPARE(combo.itemText(row), countries.at(row)->printableCountryName);
        QVERIFY(!combo.itemData(row).isValid());
        QVERIFY(combo.itemIcon(row).isNull());
    }
    // The caller finds a country's row by its position in the list.
    combo.setCurrentIndex(countries.indexOfIso(QStringLiteral("JP")));
    QCOMPARE(combo.currentText(), QStringLiteral("Japan"));
    // XX is not in the list, so the index is -1, and setting that clears the selection instead of
    // leaving Japan selected.
    combo.setCurrentIndex(countries.indexOfIso(QStringLiteral("XX")));
    QCOMPARE(combo.currentIndex(), -1);

    // Filled again, it holds the list as it is now, not the earlier items as well.
    countries.removeFirst();
    // With France removed, Japan moves up to row 0 and two rows remain.
    countries.fillComboBox(&combo);
    QCOMPARE(combo.count(), 2);
    QCOMPARE(combo.itemText(0), QStringLiteral("Japan"));
}

void TstCountry::failedReadLeavesTheListEmpty()
{
    TCountryList countries;
    TTaskResult result;
    QVERIFY2(countries.readDB(result, mDatabases.open()), qPrintable(result.fullMessage()));
    // The list must hold countries before the failing read; otherwise finding it empty afterwards
    // would prove nothing.
    QVERIFY(!countries.isEmpty());
    // The report views read the countries too.
    const QSqlDatabase broken =
        mDatabases.open(TReportFixture::dropReportObjects() + QStringList{QStringLiteral("DROP TABLE G_COUNTRY")});
    // Shows that the setup statements left an open connection, so the failure that follows belongs
    // to the read itself.
    QVERIFY(broken.isOpen());
    QVERIFY(!countries.readDB(result, broken));
    QCOMPARE(result.errorType(), TErrorTypeNS::etDatabaseError);
    QVERIFY(result.detail().contains(QStringLiteral("G_COUNTRY")));
    QVERIFY(countries.isEmpty());
    QVERIFY(!countries.findIso(QStringLiteral("GB")));
}

void TstCountry::systemIso()
{
    // The locale comes from the environment the test runs in (see CMakeLists.txt).
    const QString localeName = qEnvironmentVariable("KD_TEST_LOCALE_NAME");
    const QString iso = qEnvironmentVariable("KD_TEST_SYSTEM_ISO");
    // Started by hand without these variables, the test fails here with a hint rather than at a
    // puzzling comparison.
    QVERIFY2(!localeName.isEmpty() && !iso.isEmpty(), "run with the locale set by CTest");
    QCOMPARE(QLocale::system().name(), localeName);
    defaultFilter = QLoggingCategory::installFilter(countryDebugOn);
    // Has to be registered before the call. It keeps the line out of the log and also checks it,
    // since Qt Test fails a function whose expected message never arrives.
    QTest::ignoreMessage(QtDebugMsg, qPrintable(QStringLiteral("systemIso: ") + localeName));
    const QString systemIso = TCountryList::systemIso();
    // Put back before the comparison, because a failing QCOMPARE returns at once and would leave
    // countryDebugOn installed.
    QLoggingCategory::installFilter(defaultFilter);
    QCOMPARE(systemIso, iso);
}

QTEST_MAIN(TstCountry)
#include "tst_country.moc"
