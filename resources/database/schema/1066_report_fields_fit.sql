/*
  Three one-line fields of the report definitions cut the texts the program writes there at
  their edge. The Grading column of Test Results Overall was too narrow for "APPEALED", the
  widest grading status: it takes room from the percentage and date columns beside it, which
  had room to spare, and the columns between move along (the page's width is kept). The
  syllabus list of Class Settings and the entry titles of Course Results Detailed are free
  text of any length: they wrap within their columns, and the row grows to hold their lines.
*/

UPDATE G_REPORT_XML SET REPORT_XML = REPLACE(REPORT_XML, 'x="176" y="7" width="16"', 'x="176" y="7" width="14"') WHERE REPORT_TYPE_NUM = 13;
UPDATE G_REPORT_XML SET REPORT_XML = REPLACE(REPORT_XML, 'x="176" y="0" width="16"', 'x="176" y="0" width="14"') WHERE REPORT_TYPE_NUM = 13;
UPDATE G_REPORT_XML SET REPORT_XML = REPLACE(REPORT_XML, 'x="192" y="7" width="16"', 'x="190" y="7" width="16"') WHERE REPORT_TYPE_NUM = 13;
UPDATE G_REPORT_XML SET REPORT_XML = REPLACE(REPORT_XML, 'x="192" y="0" width="16"', 'x="190" y="0" width="16"') WHERE REPORT_TYPE_NUM = 13;
UPDATE G_REPORT_XML SET REPORT_XML = REPLACE(REPORT_XML, 'x="208" y="7" width="26"', 'x="206" y="7" width="25"') WHERE REPORT_TYPE_NUM = 13;
UPDATE G_REPORT_XML SET REPORT_XML = REPLACE(REPORT_XML, 'x="208" y="0" width="26"', 'x="206" y="0" width="25"') WHERE REPORT_TYPE_NUM = 13;
UPDATE G_REPORT_XML SET REPORT_XML = REPLACE(REPORT_XML, 'x="234" y="7" width="15"', 'x="231" y="7" width="18"') WHERE REPORT_TYPE_NUM = 13;
UPDATE G_REPORT_XML SET REPORT_XML = REPLACE(REPORT_XML, 'x="234" y="0" width="15"', 'x="231" y="0" width="18"') WHERE REPORT_TYPE_NUM = 13;
UPDATE G_REPORT_XML SET REPORT_XML = REPLACE(REPORT_XML, ' name="Syllabi"/>', ' name="Syllabi" wrap="true"/>') WHERE REPORT_TYPE_NUM = 2;
UPDATE G_REPORT_XML SET REPORT_XML = REPLACE(REPORT_XML, ' name="Title"/>', ' name="Title" wrap="true"/>') WHERE REPORT_TYPE_NUM = 17;
COMMIT;
