#pragma once

#include "report/report_definition.h"

#include <QtCore/QCoreApplication>

class QXmlStreamReader;

// Reads report definitions, version 1. Geometry is given in millimetres.
//
//   <report version="1" name="...">
//     <page size="A4|Letter|Legal|A3|A5" orientation="portrait|landscape" endless="false"
//           margins="15" (or "left top right bottom") font="Liberation Sans" fontsize="10"/>
//     <datasource id="main" type="sql" connection="koldar5" open="begin|child" parent="" filter="">
//       select ... </datasource>
//     <datasource id="rows" type="model"/>
//     <variable id="total" function="count|sum|average|minimum|maximum" column="SCORE"
//               (or expression="...") reset="report|page|group" group="Class"/>
//     <pageheader height="..."> items </pageheader>   also reportheader, reportfooter, pagefooter
//     <body datasource="main">
//       <group id="Class" key="CLASS_NAME" newpage="true">
//         <header height="..."> items </header>
//         <group ...> ... </group>  or  <detail height="..."> items </detail>
//         <footer height="..."> items </footer>
//       </group>
//     </body>
//   </report>
//
// Items: <label> with <text lang="..">..</text> children (the first without lang is the
// default), <field source="data|parameter|expression|variable|system" value="...">
// (an expression may stand as the element's text instead), <line x1 y1 x2 y2>, <rect>,
// <image src="qrc:/...|data:...">. Common attributes: x y width height align valign name
// font fontsize bold italic wrap rich color; fields also type dateformat decimals.
// Anything unknown fails the load with its line and column.
class TReportDefinitionReader
{
    Q_DECLARE_TR_FUNCTIONS(TReportDefinitionReader)

public:
    // Fills definition from xml; false with a "Line l, column c: ..." text on failure.
    static bool read(const QString &xml, TReportDef &definition, QString &error);
};
