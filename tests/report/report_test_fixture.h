#pragma once

#include <QtCore/QBuffer>
#include <QtCore/QDate>
#include <QtGui/QImage>
#include <QtCore/QString>
#include <QtGui/QStandardItemModel>

#include "report/report.h"
#include "report/report_output.h"

#include <memory>

// A score report that uses every band, two nested groups (classes start on a new page),
// variables of every reset scope and every item kind, over twelve rows of two classes.
namespace TReportTestFixture {

struct TScoreRow
{
    QString className;
    QString student;
    QString test;
    double score;
    QDate taken;
    int seconds;
};

inline QList<TScoreRow> scoreRows()
{
    return {
        {"Class A", "Anna", "Intervals", 8.5, QDate(2026, 3, 2), 68},
        {"Class A", "Anna", "Scales", 9, QDate(2026, 3, 9), 125},
        {"Class A", "Anna", "Chords", 7.25, QDate(2026, 3, 16), 59},
        {"Class A", "Ben", "Intervals", 6, QDate(2026, 3, 2), 201},
        {"Class A", "Ben", "Scales", 10, QDate(2026, 3, 9), 3661},
        {"Class A", "Ben", "Chords", 5.5, QDate(2026, 3, 16), 90},
        {"Class B", "Clara", "Intervals", 9.5, QDate(2026, 4, 6), 75},
        {"Class B", "Clara", "Scales", 8, QDate(2026, 4, 13), 80},
        {"Class B", "Clara", "Chords", 7, QDate(2026, 4, 20), 61},
        {"Class B", "David, Jr.", "Intervals", 4, QDate(2026, 4, 6), 300},
        {"Class B", "David, Jr.", "Scales", 6.75, QDate(2026, 4, 13), 45},
        {"Class B", "David, Jr.", "Chords \"maj7\"", 8, QDate(2026, 4, 20), 600},
    };
}

inline const QStringList &scoreColumns()
{
    static const QStringList columns = {"CLASS_NAME", "STUDENT", "TEST_NAME", "SCORE", "TAKEN", "SECONDS"};
    return columns;
}

// The rows as a model; repeat makes that many copies of the twelve rows, each copy with
// classes of its own.
inline QStandardItemModel *scoreModel(QObject *parent = nullptr, int repeat = 1)
{
    auto *model = new QStandardItemModel(0, int(scoreColumns().size()), parent);
    model->setHorizontalHeaderLabels(scoreColumns());
    for (int copy = 0; copy < repeat; ++copy) {
        for (const TScoreRow &row : scoreRows()) {
            const QString suffix = copy == 0 ? QString() : QStringLiteral(" %1").arg(copy, 4, 10, QLatin1Char('0'));
            QList<QStandardItem *> items;
            items << new QStandardItem(row.className + suffix) << new QStandardItem(row.student)
                  << new QStandardItem(row.test);
            for (const QVariant &value : {QVariant(row.score), QVariant(row.taken), QVariant(row.seconds)}) {
                auto *item = new QStandardItem;
                item->setData(value, Qt::DisplayRole);
                items << item;
            }
            model->appendRow(items);
        }
    }
    return model;
}

// The detail line of a row as the report shows it.
inline QStringList detailTexts(const TScoreRow &row)
{
    return {row.test, QString::number(row.score, 'f', 2), row.taken.toString("dd.MM.yyyy"),
            QString::number(row.seconds) + " s"};
}

// A small red square as a data: address.
inline QString redDot()
{
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return QStringLiteral("data:image/png;base64,") + QString::fromLatin1(png.toBase64());
}

// The definition; page is the <page> element and source the <datasource> element with id "rows".
inline QString scoreDefinition(const QString &page = QStringLiteral(R"(<page size="A4" margins="15"/>)"),
                               const QString &source = QStringLiteral(R"(<datasource id="rows" type="model"/>)"))
{
    return QStringLiteral(R"(<?xml version="1.0" encoding="UTF-8"?>
<report version="1" name="Scores">
  %1
  %2
  <variable id="rowCount" function="count"/>
  <variable id="classTotal" function="sum" column="SCORE" reset="group" group="Class"/>
  <variable id="studentBest" function="maximum" expression="row.SCORE * 1" reset="group" group="Student"/>
  <variable id="pageRows" function="count" reset="page"/>
  <pageheader height="14">
    <label x="0" y="0" width="100" height="6" bold="true"><text>Score report</text><text lang="de">Punktebericht</text></label>
    <field x="120" y="0" width="60" height="6" align="right" source="parameter" value="title"/>
    <label x="10" y="7" width="60" height="5" italic="true"><text>Test</text></label>
    <label x="75" y="7" width="30" height="5" align="right"><text>Score</text><text lang="de">Punkte</text></label>
    <line x1="0" y1="13" x2="180" y2="13" linewidth="0.75"/>
  </pageheader>
  <reportheader height="10">
    <image x="0" y="1" width="8" height="8" src="%3"/>
    <label x="10" y="0" width="170" height="10" rich="true"><text>&lt;b&gt;Term&lt;/b&gt; results</text></label>
  </reportheader>
  <body datasource="rows">
    <group id="Class" key="CLASS_NAME" newpage="true">
      <header height="9">
        <rect x="0" y="0" width="180" height="8" fill="#e0e0e0"/>
        <field x="2" y="0" width="120" height="8" value="CLASS_NAME" bold="true" font="Liberation Serif" fontsize="12"/>
      </header>
      <group id="Student" key="STUDENT">
        <header height="7"><field x="5" y="0" width="100" height="7" value="STUDENT" italic="true"/></header>
        <detail height="6">
          <field x="10" y="0" width="60" height="6" value="TEST_NAME" name="Test"/>
          <field x="75" y="0" width="30" height="6" value="SCORE" type="number" decimals="2" align="right" name="Score"/>
          <field x="110" y="0" width="30" height="6" value="TAKEN" type="date" dateformat="dd.MM.yyyy" name="Taken"/>
          <field x="145" y="0" width="35" height="6" source="expression" name="Time">row.SECONDS + " s"</field>
        </detail>
        <footer height="7">
          <label x="10" y="0" width="60" height="7"><text>Best</text></label>
          <field x="75" y="0" width="30" height="7" source="variable" value="studentBest" type="number" decimals="2" align="right"/>
        </footer>
      </group>
      <footer height="9">
        <label x="10" y="0" width="60" height="8" bold="true"><text>Class total</text></label>
        <field x="75" y="0" width="30" height="8" source="variable" value="classTotal" type="number" decimals="2" align="right" bold="true"/>
      </footer>
    </group>
  </body>
  <reportfooter height="10">
    <label x="10" y="2" width="60" height="6"><text>Rows</text></label>
    <field x="75" y="2" width="30" height="6" source="variable" value="rowCount" align="right"/>
  </reportfooter>
  <pagefooter height="8">
    <field x="0" y="1" width="60" height="6" source="system" value="date" dateformat="yyyy"/>
    <field x="120" y="1" width="30" height="6" source="expression">"Rows on page: " + variable.pageRows</field>
    <field x="150" y="1" width="15" height="6" source="system" value="pageno" align="right"/>
    <field x="165" y="1" width="15" height="6" source="system" value="pagecount" align="right"/>
  </pagefooter>
</report>
)").arg(page, source, redDot());
}

// The score report over the model, with the title parameter set.
struct TScoreReport
{
    explicit TScoreReport(const QString &xml = scoreDefinition(), int repeat = 1)
        : model(scoreModel(nullptr, repeat))
    {
        loaded = report.loadFromXml(xml);
        report.setItemModel("rows", model.get());
        report.addParameter("title", "Term 2");
    }
    bool run(TReportOutput &output)
    {
        report.setOutput(&output);
        return report.run();
    }
    std::unique_ptr<QStandardItemModel> model;
    TReport report;
    bool loaded = false;
};

} // namespace TReportTestFixture
