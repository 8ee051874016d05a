/*
  The student and class names of the result reports wrap within their columns: a long name
  ran on over the next column (the class beside the student), since a field's text is drawn
  on one line at any length. The detail fields named Student and Class of every report
  definition wrap their text, and the row grows to hold its lines.
*/

UPDATE G_REPORT_XML SET REPORT_XML = REPLACE(REPORT_XML, ' name="Student"/>', ' name="Student" wrap="true"/>');
UPDATE G_REPORT_XML SET REPORT_XML = REPLACE(REPORT_XML, ' name="Class"/>', ' name="Class" wrap="true"/>');
COMMIT;
