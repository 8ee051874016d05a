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

// The least room between a right-aligned text and a left-aligned text after it in the same
// row: 1 mm (in points), a little more than a blank of the reports' 9-point font.
constexpr double MinimumGap = 72.0 / 25.4;

QString itemCaption(const TReportItem &item)
{
    return item.kind == TReportNS::ikLabel ? QStringLiteral("\"%1\"").arg(item.text)
                                           : item.value.simplified().left(40);
}

// The pairs of items whose texts run into each other: a right-aligned text item, and a
// left-aligned one in the same row that starts less than MinimumGap after its right edge
// (their texts meet whenever both are there). Sorted.
QStringList touchingColumns(const TReportDef &definition)
{
    QStringList touching;
    const auto isText = [](const TReportItem &item) {
        return item.kind == TReportNS::ikField || (item.kind == TReportNS::ikLabel && !item.text.isEmpty());
    };
    const auto check = [&](const TReportBand &band) {
        for (const TReportItem &right : band.items) {
            if (!isText(right) || !(right.alignment & Qt::AlignRight))
                continue;
            for (const TReportItem &left : band.items) {
                const Qt::Alignment horizontal = left.alignment & Qt::AlignHorizontal_Mask;
                if (!isText(left) || (horizontal != Qt::AlignLeft && horizontal != Qt::Alignment()))
                    continue;
                const bool sameRow = left.rect.top() < right.rect.bottom() && right.rect.top() < left.rect.bottom();
                if (sameRow && left.rect.left() > right.rect.left()
                    && left.rect.left() < right.rect.right() + MinimumGap)
                    touching << itemCaption(right) + QStringLiteral(" | ") + itemCaption(left);
            }
        }
    };
    check(definition.pageHeader);
    check(definition.reportHeader);
    for (const TReportGroup &group : definition.groups) {
        check(group.header);
        check(group.footer);
    }
    check(definition.detail);
    check(definition.reportFooter);
    check(definition.pageFooter);
    touching.sort();
    return touching;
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

    // One row per stored definition: its type, sub-type and stored text.
    void addStoredDefinitions()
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

    void definitionColumnsExist_data() { addStoredDefinitions(); }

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

    void columnsKeepApart_data() { addStoredDefinitions(); }

    // No stored definition prints a right-aligned text against the left-aligned text of the
    // next column (an entry's number against its type, a date against its time).
    void columnsKeepApart()
    {
        QFETCH(QByteArray, stored);
        TReportDef definition;
        QString error;
        QVERIFY2(TReportDefinitionReader::read(QString::fromUtf8(uncompressIfCompressed(stored)), definition, error),
                 qPrintable(error));
        const QStringList touching = touchingColumns(definition);
        QVERIFY2(touching.isEmpty(), qPrintable(touching.join(QStringLiteral("; "))));
    }

    // The check sees a right-aligned number that ends where a left-aligned text begins, in a
    // header and in a detail row, and passes a gap of 2 mm, right- or left-aligned neighbours
    // and texts of different rows.
    void lintFindsTouchingColumns()
    {
        TReportDef definition;
        QString error;
        const QString xml = QStringLiteral(R"(<?xml version="1.0" encoding="UTF-8"?>
<report version="1" name="Lint">
  <datasource id="main" type="sql" connection="koldar5" open="begin">select 1 from rdb$database</datasource>
  <body datasource="main">
    <group id="g" key="USER_NUM">
      <header height="5">
        <label x="0" y="0" width="8" height="5" align="right"><text>#</text></label>
        <label x="8" y="0" width="20" height="5"><text>Type</text></label>
        <label x="28" y="0" width="20" height="5" align="right"><text>Up</text></label>
        <label x="50" y="0" width="20" height="5"><text>Gap</text></label>
      </header>
      <detail height="11">
        <field x="0" y="0" width="8" height="5" value="ENTRY_NUM" align="right"/>
        <field x="8" y="0" width="20" height="5" value="ENTRY_TYPE_DESC"/>
        <field x="28" y="0" width="20" height="5" value="CORRECT" align="right"/>
        <field x="48" y="0" width="20" height="5" value="ATTEMPTED" align="right"/>
        <field x="70" y="0" width="20" height="5" value="LEVEL_NAME"/>
        <field x="90" y="0" width="20" height="5" value="TOPIC_NAME"/>
        <field x="8" y="6" width="20" height="5" value="SYLLABUS_NAME"/>
      </detail>
    </group>
  </body>
</report>)");
        QVERIFY2(TReportDefinitionReader::read(xml, definition, error), qPrintable(error));
        QCOMPARE(touchingColumns(definition),
                 (QStringList{"\"#\" | \"Type\"", "ENTRY_NUM | ENTRY_TYPE_DESC"}));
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
