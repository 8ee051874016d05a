/*
 * Feeds XML report definitions to TReportDefinitionReader::read and checks both of its outcomes.
 * One test reads the complete score definition from the shared fixture and compares the resulting
 * TReportDef part by part: page, data source, variables, groups, bands and items. The other is
 * data-driven: its _data slot supplies rows of broken XML with a fragment of the expected message,
 * and Qt Test runs the test slot once per row. Each broken text must be refused with a message
 * that starts with a position, and the caller's definition must stay untouched.
 */
#include "../report_test_fixture.h"
#include "report/report_definition_reader.h"

#include <QtTest/QtTest>

class TstReportDefinitionReader : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void readsEveryPartOfADefinition();
    void rejectsBrokenDefinitions_data();
    void rejectsBrokenDefinitions();
};

void TstReportDefinitionReader::readsEveryPartOfADefinition()
{
    TReportDef definition;
    QString error;
    // The fixture builds the rest of the definition around the page element given here.
    QVERIFY2(TReportDefinitionReader::read(TReportTestFixture::scoreDefinition(
                                               R"(<page size="Letter" orientation="landscape" endless="true" margins="10 20 10 20"/>)"),
                                           definition, error),
             qPrintable(error));
    QCOMPARE(definition.pageSizeId, QPageSize::Letter);
    QCOMPARE(definition.orientation, 1);
    QVERIFY(definition.endlessPages);
    // Letter is 612 x 792 points upright. pageSizePoints() must swap the sides for landscape, and
    // it still reports a full sheet although the pages are endless.
    QCOMPARE(definition.pageSizePoints(), QSizeF(792, 612));
    // Margins are written in millimetres and kept in points: 20 mm become 20 * 72 / 25.4 = 56.69
    // points. The tolerance covers rounding in the floating point conversion.
    QVERIFY(qAbs(definition.margins.top() - 20 * 72 / 25.4) < 1e-9);

    QCOMPARE(definition.dataSourceSettings.size(), 1);
    QCOMPARE(definition.dataSourceSettings.at(0).type, QStringLiteral("model"));
    QCOMPARE(definition.bodyDataSource, QStringLiteral("rows"));
    QCOMPARE(definition.variables.size(), 4);
    QCOMPARE(definition.variables.at(1).reset, TReportNS::rsGroup);
    QCOMPARE(definition.variables.at(1).groupId, QStringLiteral("Class"));
    QCOMPARE(definition.variables.at(2).source, TReportNS::fsExpression);
    QCOMPARE(definition.variables.at(3).reset, TReportNS::rsPage);

    // Nested groups come outermost first.
    QCOMPARE(definition.groups.size(), 2);
    QCOMPARE(definition.groups.at(0).id, QStringLiteral("Class"));
    QVERIFY(definition.groups.at(0).startsOnNewPage);
    QVERIFY(definition.groups.at(0).header.present && definition.groups.at(0).footer.present);
    QCOMPARE(definition.groups.at(1).key, QStringLiteral("STUDENT"));
    QVERIFY(!definition.groups.at(1).startsOnNewPage);
    QVERIFY(definition.pageHeader.present && definition.reportHeader.present && definition.detail.present
            && definition.reportFooter.present && definition.pageFooter.present);

    // Items are addressed by their position in the band, so the indexes from here on depend on the
    // fixture's XML. Inserting an item there shifts them.
    const TReportItem &title = definition.pageHeader.items.at(0);
    QCOMPARE(title.kind, TReportNS::ikLabel);
    QCOMPARE(title.text, QStringLiteral("Score report"));
    QCOMPARE(title.texts.value("de"), QStringLiteral("Punktebericht"));
    QVERIFY(title.bold);
    QVERIFY(qAbs(title.rect.width() - 100 * 72 / 25.4) < 1e-9);
    QCOMPARE(definition.pageHeader.items.at(4).kind, TReportNS::ikLine);
    QCOMPARE(definition.reportHeader.items.at(0).kind, TReportNS::ikImage);
    QVERIFY(definition.reportHeader.items.at(1).richText);
    QCOMPARE(definition.groups.at(0).header.items.at(0).kind, TReportNS::ikRectangle);
    QCOMPARE(definition.groups.at(0).header.items.at(1).fontFamily, QStringLiteral("Liberation Serif"));

    const QList<TReportItem *> fields = definition.fieldItems();
    // The count belongs to the fixture's definition: adding or removing a field there means
    // changing it here.
    QCOMPARE(fields.size(), 14);
    const TReportItem &taken = definition.detail.items.at(2);
    QCOMPARE(taken.dataType, TReportNS::dtDate);
    QCOMPARE(taken.dateFormat, QStringLiteral("dd.MM.yyyy"));
    QCOMPARE(definition.detail.items.at(1).alignment, Qt::AlignRight | Qt::AlignVCenter);
    QCOMPARE(definition.detail.items.at(3).source, TReportNS::fsExpression);
    // The expression is kept as script text, quotes included; reading does not evaluate it.
    QCOMPARE(definition.detail.items.at(3).value, QStringLiteral("row.SECONDS + \" s\""));
}

// Each row holds a complete input and a part of the message it must cause. Rows whose fragment
// begins with "Line" also pin the exact position; the others leave it open.
void TstReportDefinitionReader::rejectsBrokenDefinitions_data()
{
    QTest::addColumn<QString>("xml");
    QTest::addColumn<QString>("error");

    const QString head = QStringLiteral("<report version=\"1\">\n");
    QTest::newRow("not XML") << QStringLiteral("<report version=\"1\">\n<pageheader height=\"5\">\n</report>")
                             << QStringLiteral("Line 3, column 9: Opening and ending tag mismatch");
    QTest::newRow("empty") << QString() << QStringLiteral("Line 1, column 0: Premature end of document");
    QTest::newRow("other root") << QStringLiteral("<html/>") << QStringLiteral("<report>");
    QTest::newRow("unknown version") << QStringLiteral("<report version=\"2\"/>") << QStringLiteral("version \"2\"");
    // Two spaces and the eight characters of the chart element put the reader at column 10 when it
    // reports the name.
    QTest::newRow("unknown element") << head + "  <chart/>\n</report>" << QStringLiteral("Line 2, column 10: Unknown element <chart>");
    // A data source names an open connection; credentials have no place in a definition.
    QTest::newRow("password") << head + "  <datasource id=\"a\" type=\"sql\" connection=\"koldar5\" password=\"x\">select 1 from rdb$database</datasource>\n</report>"
                              << QStringLiteral("Line 2, column 66: <datasource> has an unknown attribute \"password\"");
    QTest::newRow("host") << head + "<datasource id=\"a\" type=\"sql\" host=\"db.example\">select 1</datasource></report>"
                          << QStringLiteral("unknown attribute \"host\"");
    QTest::newRow("unknown source type") << head + "<datasource id=\"a\" type=\"xml\"/></report>"
                                         << QStringLiteral("Unknown data source type \"xml\"");
    // The query of an sql source is the text inside the element. Here a connection is named but
    // that text is missing.
    QTest::newRow("sql without query") << head + "<datasource id=\"a\" type=\"sql\" connection=\"c\"/></report>"
                                       << QStringLiteral("has no query");
    // Ids must be unique among data sources, even when both entries are otherwise identical.
    QTest::newRow("twice the same source") << head + "<datasource id=\"a\" type=\"model\"/><datasource id=\"a\" type=\"model\"/></report>"
                                           << QStringLiteral("defined twice");
    QTest::newRow("body of unknown source") << head + "<body datasource=\"x\"><detail height=\"5\"/></body></report>"
                                            << QStringLiteral("unknown data source \"x\"");
    QTest::newRow("body without detail") << head + "<datasource id=\"a\" type=\"model\"/><body datasource=\"a\"></body></report>"
                                         << QStringLiteral("no detail band");
    // A group has to enclose another group or the detail band; a header alone leaves it with no
    // rows to group.
    QTest::newRow("group without detail") << head + "<datasource id=\"a\" type=\"model\"/><body datasource=\"a\"><group id=\"g\" key=\"K\"><header height=\"5\"/></group></body></report>"
                                          << QStringLiteral("neither a group nor the detail band");
    QTest::newRow("footer before detail") << head + "<datasource id=\"a\" type=\"model\"/><body datasource=\"a\"><group id=\"g\" key=\"K\"><footer height=\"5\"/><detail height=\"5\"/></group></body></report>"
                                          << QStringLiteral("<footer> is not expected here");
    // This row and the next two cover a file address, a web address and a bare path. The bare path
    // matters because it has no scheme that could be compared.
    QTest::newRow("image from a file") << head + "<reportheader height=\"9\"><image width=\"5\" height=\"5\" src=\"file:///etc/passwd\"/></reportheader></report>"
                                       << QStringLiteral("qrc: or data: addresses only");
    QTest::newRow("image from the web") << head + "<reportheader height=\"9\"><image width=\"5\" height=\"5\" src=\"https://example.com/a.png\"/></reportheader></report>"
                                        << QStringLiteral("qrc: or data: addresses only");
    QTest::newRow("image by path") << head + "<reportheader height=\"9\"><image width=\"5\" height=\"5\" src=\"/tmp/a.png\"/></reportheader></report>"
                                   << QStringLiteral("qrc: or data: addresses only");
    QTest::newRow("font not shipped") << head + "<reportheader height=\"9\"><label width=\"5\" height=\"5\" font=\"Comic Sans MS\"><text>a</text></label></reportheader></report>"
                                      << QStringLiteral("not one of the program's fonts");
    // References are resolved as part of reading: the field names a variable that the definition
    // does not declare.
    QTest::newRow("unknown variable") << head + "<reportheader height=\"9\"><field width=\"5\" height=\"5\" source=\"variable\" value=\"v\"/></reportheader></report>"
                                      << QStringLiteral("Unknown variable \"v\"");
    QTest::newRow("variable reset by unknown group") << head + "<variable id=\"v\" function=\"count\" reset=\"group\" group=\"G\"/></report>"
                                                     << QStringLiteral("unknown group \"G\"");
    QTest::newRow("unknown system value") << head + "<pagefooter height=\"9\"><field width=\"5\" height=\"5\" source=\"system\" value=\"user\"/></pagefooter></report>"
                                          << QStringLiteral("Unknown system value \"user\"");
    QTest::newRow("item without width") << head + "<pagefooter height=\"9\"><label height=\"5\"><text>a</text></label></pagefooter></report>"
                                        << QStringLiteral("needs the attribute \"width\"");
    QTest::newRow("bad number") << head + "<pagefooter height=\"nine\"/></report>" << QStringLiteral("\"nine\" is not a valid number");
    QTest::newRow("band twice") << head + "<pagefooter height=\"9\"/><pagefooter height=\"9\"/></report>"
                                << QStringLiteral("<pagefooter> appears twice");
    // The elements around it are valid; the error comes from inside the line, so nested content is
    // checked and not skipped.
    QTest::newRow("child of a line") << head + "<pagefooter height=\"9\"><line x1=\"0\" y1=\"0\" x2=\"1\" y2=\"0\"><script/></line></pagefooter></report>"
                                     << QStringLiteral("Unknown element <script>");
    QTest::newRow("unknown alignment") << head + "<pagefooter height=\"9\"><label width=\"5\" height=\"5\" valign=\"baseline\"><text>a</text></label></pagefooter></report>"
                                       << QStringLiteral("Unknown alignment \"baseline\"");
    QTest::newRow("unknown field source") << head + "<pagefooter height=\"9\"><field width=\"5\" height=\"5\" source=\"file\" value=\"a\"/></pagefooter></report>"
                                          << QStringLiteral("Unknown field source \"file\"");
    QTest::newRow("unknown variable function") << head + "<variable id=\"v\" function=\"median\" column=\"A\"/></report>"
                                               << QStringLiteral("Unknown variable function \"median\"");
    QTest::newRow("unknown reset scope") << head + "<variable id=\"v\" function=\"count\" reset=\"row\"/></report>"
                                         << QStringLiteral("Unknown reset scope \"row\"");
    QTest::newRow("not a colour") << head + "<pagefooter height=\"9\"><rect width=\"5\" height=\"5\" fill=\"#12\"/></pagefooter></report>"
                                  << QStringLiteral("\"#12\" is not a colour");
    // B7 exists in QPageSize, so the reader accepts a narrower list than Qt does.
    QTest::newRow("unknown page size") << head + "<page size=\"B7\"/></report>" << QStringLiteral("Unknown page size \"B7\"");
}

void TstReportDefinitionReader::rejectsBrokenDefinitions()
{
    QFETCH(QString, xml);
    QFETCH(QString, error);

    TReportDef definition;
    // A marker in the target: a read() that filled the definition while still parsing would
    // overwrite it before failing.
    definition.name = QStringLiteral("kept");
    QString message;
    QVERIFY(!TReportDefinitionReader::read(xml, definition, message));
    // This applies to every row, so errors of meaning, such as a reference to an unknown group,
    // need a position just as syntax errors do.
    QVERIFY2(message.startsWith(QLatin1String("Line ")), qPrintable(message));
    QVERIFY2(message.contains(error), qPrintable(message));
    // A failed load leaves the target as it was.
    QCOMPARE(definition.name, QStringLiteral("kept"));
}

// Runs with a QCoreApplication only, so the reader has to get by without GUI services such as the
// font database, even when it checks font families.
QTEST_GUILESS_MAIN(TstReportDefinitionReader)
#include "tst_report_definition_reader.moc"
