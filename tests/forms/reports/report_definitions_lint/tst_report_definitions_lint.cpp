#include "content/reports/report_params.h"
#include "content/reports/report_type_list.h"
#include "core/compressed_data.h"
#include "core/task_result.h"
#include "report/report_definition.h"
#include "report/report_definition_reader.h"

#include "packaged_test_database.h"
#include "report_fixture.h"

#include <QtCore/QRegularExpression>
#include <QtCore/QSet>
#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>
#include <QtSql/QSqlRecord>
#include <QtTest/QTest>

namespace {

// Every column a definition reads: data fields, group keys, variables over a column and
// the row.NAME terms of its expressions.
QSet<QString> columnsRead(TReportDef &definition)
{
    QSet<QString> columns;
    static const QRegularExpression rowTerm(QStringLiteral("\\brow\\.([A-Za-z_][A-Za-z_0-9]*)"));
    const auto addExpression = [&](const QString &script) {
        for (const QRegularExpressionMatch &match : rowTerm.globalMatch(script))
            columns.insert(match.captured(1));
    };
    for (const TReportItem *item : definition.fieldItems()) {
        if (item->source == TReportNS::fsData)
            columns.insert(item->value);
        else if (item->source == TReportNS::fsExpression)
            addExpression(item->value);
    }
    for (const TReportGroup &group : std::as_const(definition.groups))
        columns.insert(group.key);
    for (const TReportVariable &variable : std::as_const(definition.variables)) {
        // A count over rows names no column.
        if (variable.source == TReportNS::fsData && !variable.value.isEmpty())
            columns.insert(variable.value);
        else
            addExpression(variable.value);
    }
    return columns;
}

// The columns read that the record lacks (names as the statement yields them), sorted.
QStringList missingColumns(TReportDef &definition, const QSqlRecord &record)
{
    QStringList missing;
    for (const QString &column : columnsRead(definition)) {
        if (record.indexOf(column) < 0 || record.fieldName(record.indexOf(column)) != column)
            missing << column;
    }
    missing.sort();
    return missing;
}

} // namespace

// Every stored report definition reads only columns that its report's statement yields
// on the school fixture.
class TstReportDefinitionsLint : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir mTemp;
    QSqlDatabase mDb;

private Q_SLOTS:
    void initTestCase()
    {
        QString error;
        const QStringList fixture = TReportFixture::statements(&error);
        QVERIFY2(!fixture.isEmpty(), qPrintable(error));
        mDb = openPackagedDatabaseCopy(mTemp.filePath("lint.fdb"), QStringLiteral("koldar5"), &error);
        QVERIFY2(mDb.isOpen(), qPrintable(error));
        for (const QString &statement : fixture)
            QVERIFY2(TPackagedTestDatabase::run(mDb, statement), qPrintable(statement));
        TTaskResult result;
        QVERIFY2(TReportData::readDB(result, mDb), qPrintable(result.message()));
    }

    void definitionColumnsExist_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("subType");
        QTest::addColumn<QByteArray>("stored");
        QSqlQuery query(mDb);
        QVERIFY(query.exec("select report_type_num, report_type_index, language_code, report_xml from g_report_xml "
                           "order by 1, 2, 3"));
        while (query.next()) {
            const QString name = QStringLiteral("type %1 index %2 %3")
                                     .arg(query.value(0).toInt())
                                     .arg(query.value(1).toInt())
                                     .arg(query.value(2).toString());
            QTest::newRow(qPrintable(name)) << query.value(0).toInt() << query.value(1).toInt()
                                            << query.value(3).toByteArray();
        }
    }

    void definitionColumnsExist()
    {
        QFETCH(int, type);
        QFETCH(int, subType);
        QFETCH(QByteArray, stored);
        TReportDef definition;
        QString error;
        QVERIFY2(TReportDefinitionReader::read(QString::fromUtf8(uncompressIfCompressed(stored)), definition, error),
                 qPrintable(error));
        QVERIFY(definition.bodyDataSource.isEmpty()
                || std::any_of(definition.dataSourceSettings.cbegin(), definition.dataSourceSettings.cend(),
                               [&](const TReportDataSourceSettings &source) {
                                   return source.id == definition.bodyDataSource;
                               }));

        // The choices the reports page makes for the type, with the fixture's class and user.
        TReportParams params(nullptr, QStringLiteral("US"), 800);
        params.type = type;
        params.subType = subType;
        params.syllabusDetails = type == int(Reports::Type::ListSyllabusDetails);
        params.classNum = TReportFixture::ClassA;
        params.inactiveKind = 1;
        TTaskResult result;
        QVERIFY2(params.buildQuery(result), qPrintable(result.message()));
        QSqlQuery query(mDb);
        QVERIFY2(query.exec(params.sql), qPrintable(query.lastError().text() + "\n" + params.sql));
        const QStringList missing = missingColumns(definition, query.record());
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join(", ")));
    }

    // The check sees a field, a group key, a variable and an expression that name columns
    // the statement lacks.
    void lintFindsMissingColumns()
    {
        TReportDef definition;
        QString error;
        const QString xml = QStringLiteral(R"(<?xml version="1.0" encoding="UTF-8"?>
<report version="1" name="Lint">
  <datasource id="main" type="sql" connection="koldar5" open="begin">select 1 from rdb$database</datasource>
  <variable id="v" function="sum" column="NO_SUM"/>
  <body datasource="main">
    <group id="g" key="NO_KEY">
      <detail height="5">
        <field x="0" y="0" width="20" height="5" value="LOGIN_NAME"/>
        <field x="20" y="0" width="20" height="5" value="login_name"/>
        <field x="40" y="0" width="20" height="5" source="expression">row.NO_TERM + row.USER_NUM</field>
      </detail>
    </group>
  </body>
</report>)");
        QVERIFY2(TReportDefinitionReader::read(xml, definition, error), qPrintable(error));
        QSqlQuery query(mDb);
        QVERIFY(query.exec("select user_num, login_name from g_user"));
        QCOMPARE(missingColumns(definition, query.record()),
                 (QStringList{"NO_KEY", "NO_SUM", "NO_TERM", "login_name"}));
    }
};

QTEST_MAIN(TstReportDefinitionsLint)
#include "tst_report_definitions_lint.moc"
