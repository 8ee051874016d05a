/*
  A right-aligned column that ends where a left-aligned column begins prints its text against
  the next one: the entry number ran into the entry type ("1Drill", under "#Type") in Test
  Entries, Course Entries and Course Results Detailed, and the start and end dates ran into
  their times in Test List and Course List. The left-aligned column starts 2 mm further on
  and gives up those 2 mm of its width, so the columns after it stay where they were.
*/

UPDATE G_REPORT_XML SET REPORT_XML = REPLACE(REPORT_XML, 'x="10" y="7" width="25"', 'x="12" y="7" width="23"') WHERE REPORT_TYPE_NUM IN (5, 16);
UPDATE G_REPORT_XML SET REPORT_XML = REPLACE(REPORT_XML, 'x="10" y="0" width="25"', 'x="12" y="0" width="23"') WHERE REPORT_TYPE_NUM IN (5, 16);
UPDATE G_REPORT_XML SET REPORT_XML = REPLACE(REPORT_XML, 'x="62" y="7" width="22"', 'x="64" y="7" width="20"') WHERE REPORT_TYPE_NUM = 17;
UPDATE G_REPORT_XML SET REPORT_XML = REPLACE(REPORT_XML, 'x="62" y="0" width="22"', 'x="64" y="0" width="20"') WHERE REPORT_TYPE_NUM = 17;
UPDATE G_REPORT_XML SET REPORT_XML = REPLACE(REPORT_XML, 'x="110" y="7" width="20"', 'x="112" y="7" width="18"') WHERE REPORT_TYPE_NUM IN (4, 15);
UPDATE G_REPORT_XML SET REPORT_XML = REPLACE(REPORT_XML, 'x="110" y="0" width="20"', 'x="112" y="0" width="18"') WHERE REPORT_TYPE_NUM IN (4, 15);
UPDATE G_REPORT_XML SET REPORT_XML = REPLACE(REPORT_XML, 'x="160" y="7" width="20"', 'x="162" y="7" width="18"') WHERE REPORT_TYPE_NUM IN (4, 15);
UPDATE G_REPORT_XML SET REPORT_XML = REPLACE(REPORT_XML, 'x="160" y="0" width="20"', 'x="162" y="0" width="18"') WHERE REPORT_TYPE_NUM IN (4, 15);
COMMIT;
