/*
  Report definitions (the report engine's XML, stored as UTF-8) of the detailed practice
  results, the syllabus list and its levels, the detailed test results and the user list:
  one "en_US" definition of sub-type 0 (Normal) each, laid out to fit Letter as well as A4
  (the paper comes from the report paper setting). The syllabus reports group their
  rows by syllabus ("Syllabus", each on a new page); the runner keeps those page breaks
  only when the levels are listed.
*/

INSERT INTO G_REPORT_XML (REPORT_TYPE_NUM, REPORT_TYPE_INDEX, LANGUAGE_CODE, REPORT_XML, REPORT_FILENAME)
    VALUES (10, 0, 'en_US', '<?xml version="1.0" encoding="UTF-8"?>
<report version="1" name="Practice Detailed">
  <page size="A4" orientation="portrait" margins="15" font="Liberation Sans" fontsize="9"/>
  <datasource id="main" type="sql" connection="koldar5" open="begin">/* replaced by the statement of the report parameters */</datasource>
  <variable id="userAttempted" function="sum" column="PRAC_ATTEMPTED" reset="group" group="User"/>
  <variable id="userCorrect" function="sum" column="PRAC_CORRECT" reset="group" group="User"/>
  <variable id="userSeconds" function="sum" column="TIME_SPENT_SECONDS" reset="group" group="User"/>
  <pageheader height="24">
    <label x="0" y="0" width="120" height="8" bold="true" fontsize="14"><text>Practice Detailed</text></label>
    <field x="130" y="0" width="50" height="5" align="right" source="system" value="date" dateformat="dd MMM yyyy"/>
    <label x="0" y="9" width="22" height="5"><text>Student:</text></label>
    <field x="22" y="9" width="68" height="5" source="parameter" value="loginName"/>
    <label x="92" y="9" width="22" height="5"><text>Class:</text></label>
    <field x="114" y="9" width="66" height="5" source="parameter" value="className"/>
    <label x="0" y="14" width="22" height="5"><text>Dates:</text></label>
    <field x="22" y="14" width="68" height="5" source="parameter" value="dateRange"/>
    <label x="92" y="14" width="22" height="5"><text>Syllabus:</text></label>
    <field x="114" y="14" width="66" height="5" source="parameter" value="syllabusName"/>
    <label x="0" y="19" width="22" height="5"><text>Topic:</text></label>
    <field x="22" y="19" width="68" height="5" source="parameter" value="topicName"/>
    <label x="92" y="19" width="22" height="5"><text>Results:</text></label>
    <field x="114" y="19" width="66" height="5" source="parameter" value="percentageCutoff"/>
    <line x1="0" y1="23.5" x2="180" y2="23.5" linewidth="0.75"/>
  </pageheader>
  <body datasource="main">
    <group id="User" key="USER_NUM">
      <header height="13">
        <field x="0" y="1" width="110" height="6" value="USER_REPORT_NAME" bold="true" fontsize="11"/>
        <field x="110" y="1" width="70" height="6" value="CLASS_NAME" align="right"/>
        <label x="0" y="7" width="45" height="5" bold="true"><text>Syllabus</text></label>
        <label x="45" y="7" width="40" height="5" bold="true"><text>Topic</text></label>
        <label x="85" y="7" width="35" height="5" bold="true"><text>Level</text></label>
        <label x="120" y="7" width="20" height="5" bold="true" align="right"><text>Correct</text></label>
        <label x="140" y="7" width="14" height="5" bold="true" align="right"><text>%</text></label>
        <label x="154" y="7" width="12" height="5" bold="true" align="right"><text>Time</text></label>
        <label x="166" y="7" width="14" height="5" bold="true" align="right"><text>Latest</text></label>
      </header>
      <detail height="5">
        <field x="0" y="0" width="45" height="5" value="SYLLABUS_NAME" name="Syllabus"/>
        <field wrap="true" x="45" y="0" width="40" height="5" value="TOPIC_NAME" name="Topic"/>
        <field wrap="true" x="85" y="0" width="35" height="5" value="LEVEL_NAME" name="Level"/>
        <field x="120" y="0" width="20" height="5" source="expression" align="right" name="Correct">row.PRAC_CORRECT + " / " + row.PRAC_ATTEMPTED</field>
        <field x="140" y="0" width="14" height="5" value="PERCENTAGE" type="number" decimals="1" align="right" name="Percent"/>
        <field x="154" y="0" width="12" height="5" source="expression" align="right" name="Time">koldar.formatTime(row.TIME_SPENT_SECONDS, true)</field>
        <field x="166" y="0" width="14" height="5" value="LATEST_DATE" type="date" dateformat="dd.MM.yy" align="right" name="Latest"/>
      </detail>
      <footer height="7">
        <line x1="120" y1="0.5" x2="180" y2="0.5"/>
        <label x="85" y="1" width="35" height="5" bold="true"><text>Total</text></label>
        <field x="120" y="1" width="20" height="5" source="expression" align="right" bold="true">variable.userCorrect + " / " + variable.userAttempted</field>
        <field x="154" y="1" width="12" height="5" source="expression" align="right" bold="true">koldar.formatTime(variable.userSeconds, true)</field>
      </footer>
    </group>
  </body>
  <pagefooter height="7">
    <field x="0" y="1" width="120" height="5" source="parameter" value="percentageWarning" italic="true"/>
    <label x="150" y="1" width="15" height="5" align="right"><text>Page</text></label>
    <field x="165" y="1" width="15" height="5" align="right" source="system" value="pageno"/>
  </pagefooter>
</report>', 'practise_detailed.xml');

INSERT INTO G_REPORT_XML (REPORT_TYPE_NUM, REPORT_TYPE_INDEX, LANGUAGE_CODE, REPORT_XML, REPORT_FILENAME)
    VALUES (6, 0, 'en_US', '<?xml version="1.0" encoding="UTF-8"?>
<report version="1" name="Syllabus List">
  <page size="A4" orientation="portrait" margins="15" font="Liberation Sans" fontsize="9"/>
  <datasource id="main" type="sql" connection="koldar5" open="begin">/* replaced by the statement of the report parameters */</datasource>
  <variable id="syllabusCount" function="count"/>
  <pageheader height="15">
    <label x="0" y="0" width="120" height="8" bold="true" fontsize="14"><text>Syllabus List</text></label>
    <field x="130" y="0" width="50" height="5" align="right" source="system" value="date" dateformat="dd MMM yyyy"/>
    <label x="0" y="9" width="22" height="5"><text>Syllabus:</text></label>
    <field x="22" y="9" width="158" height="5" source="parameter" value="syllabusName"/>
    <line x1="0" y1="14.5" x2="180" y2="14.5" linewidth="0.75"/>
  </pageheader>
  <body datasource="main">
    <group id="Syllabus" key="SYLLABUS_NUM" newpage="true">
      <header height="9">
        <field x="0" y="2" width="130" height="6" value="SYLLABUS_NAME" bold="true" fontsize="11"/>
        <field x="130" y="2" width="50" height="6" value="SYLLABUS_COUNTRY" align="right"/>
      </header>
      <detail height="36">
        <field x="0" y="0" width="180" height="10" value="SYLLABUS_DESC" wrap="true" name="Description"/>
        <label x="0" y="11" width="40" height="5"><text>Rhythm names:</text></label>
        <field x="40" y="11" width="50" height="5" source="expression" name="Rhythm">row.RHYTHM_US == 1 ? "American" : (row.RHYTHM_UK == 1 ? "British" : "American")</field>
        <label x="92" y="11" width="40" height="5"><text>Instrument:</text></label>
        <field x="132" y="11" width="48" height="5" value="INSTRUMENT_NAME" name="Instrument"/>
        <label x="0" y="16" width="40" height="5"><text>Drum:</text></label>
        <field x="40" y="16" width="50" height="5" value="DRUM_NAME" name="Drum"/>
        <label x="92" y="16" width="40" height="5"><text>Random instrument:</text></label>
        <field x="132" y="16" width="48" height="5" source="expression" name="Random">row.RANDOM_INSTRUMENT == 1 ? "Yes" : "No"</field>
        <label x="0" y="21" width="40" height="5"><text>Metronome start:</text></label>
        <field x="40" y="21" width="50" height="5" value="METRONOME_START_NAME" name="MetronomeStart"/>
        <label x="92" y="21" width="40" height="5"><text>Metronome beat:</text></label>
        <field x="132" y="21" width="48" height="5" value="METRONOME_BEAT_NAME" name="MetronomeBeat"/>
        <field x="0" y="27" width="180" height="8" value="COPYRIGHT_MESSAGE" wrap="true" italic="true" fontsize="8" name="Copyright"/>
      </detail>
    </group>
  </body>
  <reportfooter height="8">
    <label x="0" y="2" width="40" height="5" bold="true"><text>Syllabi:</text></label>
    <field x="40" y="2" width="20" height="5" source="variable" value="syllabusCount" bold="true"/>
  </reportfooter>
  <pagefooter height="7">
    <label x="150" y="1" width="15" height="5" align="right"><text>Page</text></label>
    <field x="165" y="1" width="15" height="5" align="right" source="system" value="pageno"/>
  </pagefooter>
</report>', 'list_syllabus.xml');

INSERT INTO G_REPORT_XML (REPORT_TYPE_NUM, REPORT_TYPE_INDEX, LANGUAGE_CODE, REPORT_XML, REPORT_FILENAME)
    VALUES (21, 0, 'en_US', '<?xml version="1.0" encoding="UTF-8"?>
<report version="1" name="Syllabus Details">
  <page size="A4" orientation="portrait" margins="15" font="Liberation Sans" fontsize="9"/>
  <datasource id="main" type="sql" connection="koldar5" open="begin">/* replaced by the statement of the report parameters */</datasource>
  <pageheader height="15">
    <label x="0" y="0" width="120" height="8" bold="true" fontsize="14"><text>Syllabus Details</text></label>
    <field x="130" y="0" width="50" height="5" align="right" source="system" value="date" dateformat="dd MMM yyyy"/>
    <label x="0" y="9" width="22" height="5"><text>Syllabus:</text></label>
    <field x="22" y="9" width="158" height="5" source="parameter" value="syllabusName"/>
    <line x1="0" y1="14.5" x2="180" y2="14.5" linewidth="0.75"/>
  </pageheader>
  <body datasource="main">
    <group id="Syllabus" key="SYLLABUS_NUM" newpage="true">
      <header height="20">
        <field x="0" y="2" width="130" height="6" value="SYLLABUS_NAME" bold="true" fontsize="11"/>
        <field x="130" y="2" width="50" height="6" value="SYLLABUS_COUNTRY" align="right"/>
        <field x="0" y="9" width="180" height="10" value="SYLLABUS_DESC" wrap="true"/>
      </header>
      <group id="Topic" key="TOPIC_NUM">
        <header height="7">
          <field x="0" y="1" width="180" height="6" value="TOPIC_NAME" bold="true"/>
        </header>
        <detail height="8">
          <field x="5" y="0" width="55" height="8" value="LEVEL_NAME" wrap="true" valign="top" name="Level"/>
          <field x="62" y="0" width="118" height="8" value="LEVEL_DESC" wrap="true" valign="top" fontsize="8" name="Description"/>
        </detail>
      </group>
      <footer height="9">
        <field x="0" y="1" width="180" height="8" value="COPYRIGHT_MESSAGE" wrap="true" italic="true" fontsize="8"/>
      </footer>
    </group>
  </body>
  <pagefooter height="7">
    <label x="150" y="1" width="15" height="5" align="right"><text>Page</text></label>
    <field x="165" y="1" width="15" height="5" align="right" source="system" value="pageno"/>
  </pagefooter>
</report>', 'list_syllabus_details.xml');

INSERT INTO G_REPORT_XML (REPORT_TYPE_NUM, REPORT_TYPE_INDEX, LANGUAGE_CODE, REPORT_XML, REPORT_FILENAME)
    VALUES (11, 0, 'en_US', '<?xml version="1.0" encoding="UTF-8"?>
<report version="1" name="Test Detailed">
  <page size="A4" orientation="landscape" margins="15" font="Liberation Sans" fontsize="9"/>
  <datasource id="main" type="sql" connection="koldar5" open="begin">/* replaced by the statement of the report parameters */</datasource>
  <pageheader height="24">
    <label x="0" y="0" width="150" height="8" bold="true" fontsize="14"><text>Test Detailed</text></label>
    <field x="199" y="0" width="50" height="5" align="right" source="system" value="date" dateformat="dd MMM yyyy"/>
    <label x="0" y="9" width="22" height="5"><text>Student:</text></label>
    <field x="22" y="9" width="66" height="5" source="parameter" value="loginName"/>
    <label x="90" y="9" width="22" height="5"><text>Class:</text></label>
    <field x="112" y="9" width="56" height="5" source="parameter" value="className"/>
    <label x="170" y="9" width="22" height="5"><text>Dates:</text></label>
    <field x="192" y="9" width="57" height="5" source="parameter" value="dateRange"/>
    <label x="0" y="14" width="22" height="5"><text>Test:</text></label>
    <field x="22" y="14" width="66" height="5" source="parameter" value="testName"/>
    <label x="90" y="14" width="22" height="5"><text>Course:</text></label>
    <field x="112" y="14" width="56" height="5" source="parameter" value="courseName"/>
    <label x="170" y="14" width="22" height="5"><text>Attempts:</text></label>
    <field x="192" y="14" width="57" height="5" source="parameter" value="testAttempt"/>
    <label x="0" y="19" width="22" height="5"><text>Results:</text></label>
    <field x="22" y="19" width="66" height="5" source="parameter" value="testResults"/>
    <label x="90" y="19" width="22" height="5"><text>Percentage:</text></label>
    <field x="112" y="19" width="56" height="5" source="parameter" value="percentageCutoff"/>
    <line x1="0" y1="23.5" x2="249" y2="23.5" linewidth="0.75"/>
  </pageheader>
  <body datasource="main">
    <group id="User" key="USER_NUM">
      <header height="8">
        <field x="0" y="1" width="140" height="6" value="USER_REPORT_NAME" bold="true" fontsize="11"/>
        <field x="140" y="1" width="109" height="6" value="CLASS_NAME" align="right"/>
      </header>
      <group id="Test" key="COURSE_USER_NUM">
        <header height="13">
          <field x="0" y="1" width="110" height="6" value="TEST_NAME" bold="true"/>
          <field x="110" y="1" width="60" height="6" value="COURSE_NAME" italic="true"/>
          <field x="170" y="1" width="45" height="6" source="expression" align="right">koldar.formatAttemptResult(row.ATTEMPT_RESULT)</field>
          <field x="215" y="1" width="34" height="6" value="ATTEMPT_PERCENTAGE" type="number" decimals="2" align="right"/>
          <label x="0" y="7" width="8" height="5" bold="true"><text>#</text></label>
          <label x="8" y="7" width="10" height="5" bold="true"><text>Entry</text></label>
          <label x="18" y="7" width="52" height="5" bold="true"><text>Title</text></label>
          <label x="70" y="7" width="18" height="5" bold="true"><text>Type</text></label>
          <label x="88" y="7" width="52" height="5" bold="true"><text>Topic / Level</text></label>
          <label x="140" y="7" width="16" height="5" bold="true" align="right"><text>Correct</text></label>
          <label x="156" y="7" width="16" height="5" bold="true" align="right"><text>Detailed</text></label>
          <label x="172" y="7" width="16" height="5" bold="true" align="right"><text>Time</text></label>
          <label x="188" y="7" width="36" height="5" bold="true" align="right"><text>Date</text></label>
          <label x="224" y="7" width="25" height="5" bold="true" align="right"><text>Grading</text></label>
        </header>
        <detail height="5">
          <field x="0" y="0" width="8" height="5" value="COURSE_ATTEMPT_NUM" name="Attempt"/>
          <field x="8" y="0" width="10" height="5" value="ENTRY_NUM" name="Entry"/>
          <field x="18" y="0" width="52" height="5" value="ENTRY_TITLE" name="Title"/>
          <field x="70" y="0" width="18" height="5" value="ENTRY_TYPE_DESC" name="Type"/>
          <field wrap="true" x="88" y="0" width="52" height="5" source="expression" name="TopicLevel">row.TOPIC_NAME ? row.TOPIC_NAME + " / " + row.LEVEL_NAME : ""</field>
          <field x="140" y="0" width="16" height="5" source="expression" align="right" name="Correct">koldar.null0(row.CORRECT) + " / " + koldar.null0(row.ATTEMPTED)</field>
          <field x="156" y="0" width="16" height="5" source="expression" align="right" name="Detailed">koldar.null0(row.COMPLEX_CORRECT) + " / " + koldar.null0(row.COMPLEX_TOTAL)</field>
          <field x="172" y="0" width="16" height="5" source="expression" align="right" name="Time">koldar.formatTimedOut(row.ENTRY_TIME_SPENT_SECONDS, 0, row.ATTEMPT_RESULT)</field>
          <field x="188" y="0" width="36" height="5" value="STATS_DATE" type="datetime" dateformat="MM/dd/yyyy HH:mm:ss" align="right" name="Date"/>
          <field x="224" y="0" width="25" height="5" source="expression" align="right" name="Grading">koldar.formatGradingStatus(row.GRADING_STATUS_MAX)</field>
        </detail>
      </group>
    </group>
  </body>
  <pagefooter height="7">
    <field x="0" y="1" width="190" height="5" source="parameter" value="percentageWarning" italic="true"/>
    <label x="219" y="1" width="15" height="5" align="right"><text>Page</text></label>
    <field x="234" y="1" width="15" height="5" align="right" source="system" value="pageno"/>
  </pagefooter>
</report>', 'test_detailed.xml');

INSERT INTO G_REPORT_XML (REPORT_TYPE_NUM, REPORT_TYPE_INDEX, LANGUAGE_CODE, REPORT_XML, REPORT_FILENAME)
    VALUES (1, 0, 'en_US', '<?xml version="1.0" encoding="UTF-8"?>
<report version="1" name="User List">
  <page size="A4" orientation="portrait" margins="15" font="Liberation Sans" fontsize="9"/>
  <datasource id="main" type="sql" connection="koldar5" open="begin">/* replaced by the statement of the report parameters */</datasource>
  <variable id="classUsers" function="count" reset="group" group="Class"/>
  <variable id="users" function="count"/>
  <pageheader height="15">
    <label x="0" y="0" width="120" height="8" bold="true" fontsize="14"><text>User List</text></label>
    <field x="130" y="0" width="50" height="5" align="right" source="system" value="date" dateformat="dd MMM yyyy"/>
    <label x="0" y="9" width="22" height="5"><text>Class:</text></label>
    <field x="22" y="9" width="158" height="5" source="parameter" value="className"/>
    <line x1="0" y1="14.5" x2="180" y2="14.5" linewidth="0.75"/>
  </pageheader>
  <body datasource="main">
    <group id="Class" key="CLASS_NAME">
      <header height="13">
        <field x="0" y="1" width="180" height="6" value="CLASS_NAME" bold="true" fontsize="11"/>
        <label x="0" y="7" width="50" height="5" bold="true"><text>Name</text></label>
        <label x="50" y="7" width="35" height="5" bold="true"><text>Login</text></label>
        <label x="85" y="7" width="30" height="5" bold="true"><text>Access</text></label>
        <label x="115" y="7" width="45" height="5" bold="true"><text>Email</text></label>
        <label x="160" y="7" width="20" height="5" bold="true"><text>Voice</text></label>
      </header>
      <detail height="5">
        <field x="0" y="0" width="50" height="5" value="USER_REPORT_NAME" name="Name"/>
        <field x="50" y="0" width="35" height="5" value="LOGIN_NAME" name="Login"/>
        <field x="85" y="0" width="30" height="5" value="ACCESS_NAME" name="Access"/>
        <field x="115" y="0" width="45" height="5" value="EMAIL" name="Email"/>
        <field x="160" y="0" width="20" height="5" value="VOICE_NAME" name="Voice"/>
      </detail>
      <footer height="7">
        <label x="0" y="1" width="30" height="5" italic="true"><text>Users:</text></label>
        <field x="30" y="1" width="20" height="5" source="variable" value="classUsers" italic="true"/>
      </footer>
    </group>
  </body>
  <reportfooter height="8">
    <label x="0" y="2" width="30" height="5" bold="true"><text>All users:</text></label>
    <field x="30" y="2" width="20" height="5" source="variable" value="users" bold="true"/>
  </reportfooter>
  <pagefooter height="7">
    <label x="150" y="1" width="15" height="5" align="right"><text>Page</text></label>
    <field x="165" y="1" width="15" height="5" align="right" source="system" value="pageno"/>
  </pagefooter>
</report>', 'list_user.xml');

COMMIT;
