/*
  Report definitions of the remaining report types, laid out like the first ones (A4 and
  Letter both fit): the class settings, levels and topics, the test and course lists and
  their entries, the practice results overall, by syllabus and by topic, the test and
  course status, the overall test and course results, the detailed course results, the
  inactive students and the activity summary and log. Where the extra-scoring option
  applies a type also has a definition of sub-type 3 (ExtraData) with the detailed score
  column; the overall test results have sub-types 1 (one test, TestOverallSingle) and
  2 (one test with the detailed score), the overall course results sub-type 1 (one course).
*/

INSERT INTO G_REPORT_XML (REPORT_TYPE_NUM, REPORT_TYPE_INDEX, LANGUAGE_CODE, REPORT_XML, REPORT_FILENAME)
    VALUES (2, 0, 'en_US', '<?xml version="1.0" encoding="UTF-8"?>
<report version="1" name="Class Settings">
  <page size="A4" orientation="portrait" margins="15" font="Liberation Sans" fontsize="9"/>
  <datasource id="main" type="sql" connection="koldar5" open="begin">/* replaced by the statement of the report parameters */</datasource>
  <pageheader height="15">
    <label x="0" y="0" width="120" height="8" bold="true" fontsize="14"><text>Class Settings</text></label>
    <field x="130" y="0" width="50" height="5" align="right" source="system" value="date" dateformat="dd MMM yyyy"/>
    <label x="0" y="9" width="22" height="5"><text>Class:</text></label>
    <field x="22" y="9" width="68" height="5" source="parameter" value="className"/>
    <line x1="0" y1="14.5" x2="180" y2="14.5" linewidth="0.75"/>
  </pageheader>
  <body datasource="main">
    <group id="Group" key="CLASS_NUM">
      <header height="13">
        <field x="0" y="1" width="180" height="6" value="CLASS_NAME" bold="true" fontsize="11"/>
        <label x="0" y="7" width="56" height="5" bold="true"><text>Syllabi</text></label>
        <label x="56" y="7" width="14" height="5" bold="true" align="right"><text>Up %</text></label>
        <label x="70" y="7" width="16" height="5" bold="true" align="right"><text>Down %</text></label>
        <label x="86" y="7" width="16" height="5" bold="true" align="right"><text>Minimum</text></label>
        <label x="102" y="7" width="12" height="5" bold="true" align="right"><text>Retry</text></label>
        <label x="114" y="7" width="20" height="5" bold="true" align="right"><text>Metronome</text></label>
        <label x="134" y="7" width="18" height="5" bold="true" align="right"><text>Keyboard</text></label>
        <label x="152" y="7" width="14" height="5" bold="true" align="right"><text>Guitar</text></label>
        <label x="166" y="7" width="14" height="5" bold="true" align="right"><text>Solfege</text></label>
      </header>
      <detail height="5">
        <field x="0" y="0" width="56" height="5" value="SYLLABUS_NAME_LIST" name="Syllabi"/>
        <field x="56" y="0" width="14" height="5" value="PERC_UP" type="number" align="right" name="Up"/>
        <field x="70" y="0" width="16" height="5" value="PERC_DOWN" type="number" align="right" name="Down"/>
        <field x="86" y="0" width="16" height="5" value="MIN_ATTEMPTED" type="number" align="right" name="Minimum"/>
        <field x="102" y="0" width="12" height="5" source="expression" align="right" name="Retry">row.RETRYWRONG == 1 ? "Yes" : "No"</field>
        <field x="114" y="0" width="20" height="5" source="expression" align="right" name="Metronome">row.USE_METRO == 1 ? "Yes" : "No"</field>
        <field x="134" y="0" width="18" height="5" source="expression" align="right" name="Keyboard">row.USE_KEYBOARD == 1 ? "Yes" : "No"</field>
        <field x="152" y="0" width="14" height="5" source="expression" align="right" name="Guitar">row.USE_GUITAR == 1 ? "Yes" : "No"</field>
        <field x="166" y="0" width="14" height="5" source="expression" align="right" name="Solfege">row.USE_SOLFEGE == 1 ? "Yes" : "No"</field>
      </detail>
    </group>
  </body>
  <pagefooter height="7">
    <label x="150" y="1" width="15" height="5" align="right"><text>Page</text></label>
    <field x="165" y="1" width="15" height="5" align="right" source="system" value="pageno"/>
  </pagefooter>
</report>', 'list_class_settings.xml');

INSERT INTO G_REPORT_XML (REPORT_TYPE_NUM, REPORT_TYPE_INDEX, LANGUAGE_CODE, REPORT_XML, REPORT_FILENAME)
    VALUES (3, 0, 'en_US', '<?xml version="1.0" encoding="UTF-8"?>
<report version="1" name="Class Levels">
  <page size="A4" orientation="portrait" margins="15" font="Liberation Sans" fontsize="9"/>
  <datasource id="main" type="sql" connection="koldar5" open="begin">/* replaced by the statement of the report parameters */</datasource>
  <pageheader height="15">
    <label x="0" y="0" width="120" height="8" bold="true" fontsize="14"><text>Class Levels</text></label>
    <field x="130" y="0" width="50" height="5" align="right" source="system" value="date" dateformat="dd MMM yyyy"/>
    <label x="0" y="9" width="22" height="5"><text>Class:</text></label>
    <field x="22" y="9" width="68" height="5" source="parameter" value="className"/>
    <line x1="0" y1="14.5" x2="180" y2="14.5" linewidth="0.75"/>
  </pageheader>
  <body datasource="main">
    <group id="Group" key="CLASS_NUM">
      <header height="13">
        <field x="0" y="1" width="180" height="6" value="CLASS_NAME" bold="true" fontsize="11"/>
        <label x="0" y="7" width="60" height="5" bold="true"><text>Syllabus</text></label>
        <label x="60" y="7" width="60" height="5" bold="true"><text>Topic</text></label>
        <label x="120" y="7" width="60" height="5" bold="true"><text>Level</text></label>
      </header>
      <detail height="5">
        <field x="0" y="0" width="60" height="5" value="SYLLABUS_NAME" name="Syllabus"/>
        <field wrap="true" x="60" y="0" width="60" height="5" value="TOPIC_NAME" name="Topic"/>
        <field wrap="true" x="120" y="0" width="60" height="5" value="LEVEL_NAME" name="Level"/>
      </detail>
    </group>
  </body>
  <pagefooter height="7">
    <label x="150" y="1" width="15" height="5" align="right"><text>Page</text></label>
    <field x="165" y="1" width="15" height="5" align="right" source="system" value="pageno"/>
  </pagefooter>
</report>', 'list_class_levels.xml');

INSERT INTO G_REPORT_XML (REPORT_TYPE_NUM, REPORT_TYPE_INDEX, LANGUAGE_CODE, REPORT_XML, REPORT_FILENAME)
    VALUES (14, 0, 'en_US', '<?xml version="1.0" encoding="UTF-8"?>
<report version="1" name="Class Topics">
  <page size="A4" orientation="portrait" margins="15" font="Liberation Sans" fontsize="9"/>
  <datasource id="main" type="sql" connection="koldar5" open="begin">/* replaced by the statement of the report parameters */</datasource>
  <pageheader height="15">
    <label x="0" y="0" width="120" height="8" bold="true" fontsize="14"><text>Class Topics</text></label>
    <field x="130" y="0" width="50" height="5" align="right" source="system" value="date" dateformat="dd MMM yyyy"/>
    <label x="0" y="9" width="22" height="5"><text>Class:</text></label>
    <field x="22" y="9" width="68" height="5" source="parameter" value="className"/>
    <line x1="0" y1="14.5" x2="180" y2="14.5" linewidth="0.75"/>
  </pageheader>
  <body datasource="main">
    <group id="Group" key="CLASS_NUM">
      <header height="13">
        <field x="0" y="1" width="180" height="6" value="CLASS_NAME" bold="true" fontsize="11"/>
        <label x="0" y="7" width="70" height="5" bold="true"><text>Topic</text></label>
        <label x="70" y="7" width="18" height="5" bold="true" align="right"><text>Active</text></label>
        <label x="88" y="7" width="16" height="5" bold="true" align="right"><text>Up %</text></label>
        <label x="104" y="7" width="18" height="5" bold="true" align="right"><text>Down %</text></label>
        <label x="122" y="7" width="20" height="5" bold="true" align="right"><text>Minimum</text></label>
        <label x="142" y="7" width="18" height="5" bold="true" align="right"><text>Time</text></label>
        <label x="160" y="7" width="20" height="5" bold="true" align="right"><text>Retries</text></label>
      </header>
      <detail height="5">
        <field wrap="true" x="0" y="0" width="70" height="5" value="TOPIC_NAME" name="Topic"/>
        <field x="70" y="0" width="18" height="5" source="expression" align="right" name="Active">row.TOPIC_ACTIVE == 1 ? "Yes" : "No"</field>
        <field x="88" y="0" width="16" height="5" value="PERC_UP" type="number" align="right" name="Up"/>
        <field x="104" y="0" width="18" height="5" value="PERC_DOWN" type="number" align="right" name="Down"/>
        <field x="122" y="0" width="20" height="5" value="MIN_ATTEMPTED" type="number" align="right" name="Minimum"/>
        <field x="142" y="0" width="18" height="5" value="TIME_ALLOWED" type="number" align="right" name="Time"/>
        <field x="160" y="0" width="20" height="5" value="NUMRETRIES" type="number" align="right" name="Retries"/>
      </detail>
    </group>
  </body>
  <pagefooter height="7">
    <label x="150" y="1" width="15" height="5" align="right"><text>Page</text></label>
    <field x="165" y="1" width="15" height="5" align="right" source="system" value="pageno"/>
  </pagefooter>
</report>', 'list_class_topics.xml');

INSERT INTO G_REPORT_XML (REPORT_TYPE_NUM, REPORT_TYPE_INDEX, LANGUAGE_CODE, REPORT_XML, REPORT_FILENAME)
    VALUES (4, 0, 'en_US', '<?xml version="1.0" encoding="UTF-8"?>
<report version="1" name="Test List">
  <page size="A4" orientation="portrait" margins="15" font="Liberation Sans" fontsize="9"/>
  <datasource id="main" type="sql" connection="koldar5" open="begin">/* replaced by the statement of the report parameters */</datasource>
  <pageheader height="15">
    <label x="0" y="0" width="120" height="8" bold="true" fontsize="14"><text>Test List</text></label>
    <field x="130" y="0" width="50" height="5" align="right" source="system" value="date" dateformat="dd MMM yyyy"/>
    <label x="0" y="9" width="22" height="5"><text>Test:</text></label>
    <field x="22" y="9" width="68" height="5" source="parameter" value="testName"/>
    <line x1="0" y1="14.5" x2="180" y2="14.5" linewidth="0.75"/>
  </pageheader>
  <body datasource="main">
    <group id="Group" key="TEST_NUM">
      <header height="13">
        <field x="0" y="1" width="110" height="6" value="TEST_NAME" bold="true" fontsize="11"/>
        <field x="110" y="1" width="70" height="6" value="GROUP_NAME" align="right"/>
        <label x="0" y="7" width="80" height="5" bold="true"><text>Class</text></label>
        <label x="80" y="7" width="30" height="5" bold="true" align="right"><text>From</text></label>
        <label x="110" y="7" width="20" height="5" bold="true"><text></text></label>
        <label x="130" y="7" width="30" height="5" bold="true" align="right"><text>To</text></label>
        <label x="160" y="7" width="20" height="5" bold="true"><text></text></label>
      </header>
      <detail height="5">
        <field x="0" y="0" width="80" height="5" value="CLASS_NAME" name="Class"/>
        <field x="80" y="0" width="30" height="5" value="START_DATE" type="date" dateformat="dd.MM.yy" align="right" name="From"/>
        <field x="110" y="0" width="20" height="5" value="START_TIME" name="Col"/>
        <field x="130" y="0" width="30" height="5" value="END_DATE" type="date" dateformat="dd.MM.yy" align="right" name="To"/>
        <field x="160" y="0" width="20" height="5" value="END_TIME" name="Col"/>
      </detail>
    </group>
  </body>
  <pagefooter height="7">
    <label x="150" y="1" width="15" height="5" align="right"><text>Page</text></label>
    <field x="165" y="1" width="15" height="5" align="right" source="system" value="pageno"/>
  </pagefooter>
</report>', 'list_test.xml');

INSERT INTO G_REPORT_XML (REPORT_TYPE_NUM, REPORT_TYPE_INDEX, LANGUAGE_CODE, REPORT_XML, REPORT_FILENAME)
    VALUES (15, 0, 'en_US', '<?xml version="1.0" encoding="UTF-8"?>
<report version="1" name="Course List">
  <page size="A4" orientation="portrait" margins="15" font="Liberation Sans" fontsize="9"/>
  <datasource id="main" type="sql" connection="koldar5" open="begin">/* replaced by the statement of the report parameters */</datasource>
  <pageheader height="15">
    <label x="0" y="0" width="120" height="8" bold="true" fontsize="14"><text>Course List</text></label>
    <field x="130" y="0" width="50" height="5" align="right" source="system" value="date" dateformat="dd MMM yyyy"/>
    <label x="0" y="9" width="22" height="5"><text>Course:</text></label>
    <field x="22" y="9" width="68" height="5" source="parameter" value="courseName"/>
    <line x1="0" y1="14.5" x2="180" y2="14.5" linewidth="0.75"/>
  </pageheader>
  <body datasource="main">
    <group id="Group" key="COURSE_NUM">
      <header height="13">
        <field x="0" y="1" width="110" height="6" value="COURSE_NAME" bold="true" fontsize="11"/>
        <field x="110" y="1" width="70" height="6" value="GROUP_NAME" align="right"/>
        <label x="0" y="7" width="80" height="5" bold="true"><text>Class</text></label>
        <label x="80" y="7" width="30" height="5" bold="true" align="right"><text>From</text></label>
        <label x="110" y="7" width="20" height="5" bold="true"><text></text></label>
        <label x="130" y="7" width="30" height="5" bold="true" align="right"><text>To</text></label>
        <label x="160" y="7" width="20" height="5" bold="true"><text></text></label>
      </header>
      <detail height="5">
        <field x="0" y="0" width="80" height="5" value="CLASS_NAME" name="Class"/>
        <field x="80" y="0" width="30" height="5" value="START_DATE" type="date" dateformat="dd.MM.yy" align="right" name="From"/>
        <field x="110" y="0" width="20" height="5" value="START_TIME" name="Col"/>
        <field x="130" y="0" width="30" height="5" value="END_DATE" type="date" dateformat="dd.MM.yy" align="right" name="To"/>
        <field x="160" y="0" width="20" height="5" value="END_TIME" name="Col"/>
      </detail>
    </group>
  </body>
  <pagefooter height="7">
    <label x="150" y="1" width="15" height="5" align="right"><text>Page</text></label>
    <field x="165" y="1" width="15" height="5" align="right" source="system" value="pageno"/>
  </pagefooter>
</report>', 'list_course.xml');

INSERT INTO G_REPORT_XML (REPORT_TYPE_NUM, REPORT_TYPE_INDEX, LANGUAGE_CODE, REPORT_XML, REPORT_FILENAME)
    VALUES (5, 0, 'en_US', '<?xml version="1.0" encoding="UTF-8"?>
<report version="1" name="Test Entries">
  <page size="A4" orientation="portrait" margins="15" font="Liberation Sans" fontsize="9"/>
  <datasource id="main" type="sql" connection="koldar5" open="begin">/* replaced by the statement of the report parameters */</datasource>
  <pageheader height="15">
    <label x="0" y="0" width="120" height="8" bold="true" fontsize="14"><text>Test Entries</text></label>
    <field x="130" y="0" width="50" height="5" align="right" source="system" value="date" dateformat="dd MMM yyyy"/>
    <label x="0" y="9" width="22" height="5"><text>Test:</text></label>
    <field x="22" y="9" width="68" height="5" source="parameter" value="testName"/>
    <line x1="0" y1="14.5" x2="180" y2="14.5" linewidth="0.75"/>
  </pageheader>
  <body datasource="main">
    <group id="Group" key="TEST_NUM">
      <header height="13">
        <field x="0" y="1" width="180" height="6" value="TEST_NAME" bold="true" fontsize="11"/>
        <label x="0" y="7" width="10" height="5" bold="true" align="right"><text>#</text></label>
        <label x="10" y="7" width="25" height="5" bold="true"><text>Type</text></label>
        <label x="35" y="7" width="55" height="5" bold="true"><text>Title</text></label>
        <label x="90" y="7" width="50" height="5" bold="true"><text>Topic / Level</text></label>
        <label x="140" y="7" width="20" height="5" bold="true" align="right"><text>Questions</text></label>
        <label x="160" y="7" width="20" height="5" bold="true" align="right"><text>Marks</text></label>
      </header>
      <detail height="5">
        <field x="0" y="0" width="10" height="5" value="ENTRY_NUM" type="number" align="right" name="Col"/>
        <field x="10" y="0" width="25" height="5" value="ENTRY_TYPE_DESC" name="Type"/>
        <field x="35" y="0" width="55" height="5" value="ENTRY_TITLE" name="Title"/>
        <field wrap="true" x="90" y="0" width="50" height="5" source="expression" name="TopicLevel">row.TOPIC_NAME ? row.TOPIC_NAME + " / " + row.LEVEL_NAME : ""</field>
        <field x="140" y="0" width="20" height="5" value="QUESTIONS" type="number" align="right" name="Questions"/>
        <field x="160" y="0" width="20" height="5" value="MARKS" type="number" align="right" name="Marks"/>
      </detail>
    </group>
  </body>
  <pagefooter height="7">
    <label x="150" y="1" width="15" height="5" align="right"><text>Page</text></label>
    <field x="165" y="1" width="15" height="5" align="right" source="system" value="pageno"/>
  </pagefooter>
</report>', 'list_test_entries.xml');

INSERT INTO G_REPORT_XML (REPORT_TYPE_NUM, REPORT_TYPE_INDEX, LANGUAGE_CODE, REPORT_XML, REPORT_FILENAME)
    VALUES (16, 0, 'en_US', '<?xml version="1.0" encoding="UTF-8"?>
<report version="1" name="Course Entries">
  <page size="A4" orientation="portrait" margins="15" font="Liberation Sans" fontsize="9"/>
  <datasource id="main" type="sql" connection="koldar5" open="begin">/* replaced by the statement of the report parameters */</datasource>
  <pageheader height="15">
    <label x="0" y="0" width="120" height="8" bold="true" fontsize="14"><text>Course Entries</text></label>
    <field x="130" y="0" width="50" height="5" align="right" source="system" value="date" dateformat="dd MMM yyyy"/>
    <label x="0" y="9" width="22" height="5"><text>Course:</text></label>
    <field x="22" y="9" width="68" height="5" source="parameter" value="courseName"/>
    <line x1="0" y1="14.5" x2="180" y2="14.5" linewidth="0.75"/>
  </pageheader>
  <body datasource="main">
    <group id="Group" key="COURSE_NUM">
      <header height="13">
        <field x="0" y="1" width="180" height="6" value="COURSE_NAME" bold="true" fontsize="11"/>
        <label x="0" y="7" width="10" height="5" bold="true" align="right"><text>#</text></label>
        <label x="10" y="7" width="25" height="5" bold="true"><text>Type</text></label>
        <label x="35" y="7" width="55" height="5" bold="true"><text>Title</text></label>
        <label x="90" y="7" width="70" height="5" bold="true"><text>Test / Topic</text></label>
        <label x="160" y="7" width="20" height="5" bold="true" align="right"><text>Questions</text></label>
      </header>
      <detail height="5">
        <field x="0" y="0" width="10" height="5" value="ENTRY_NUM" type="number" align="right" name="Col"/>
        <field x="10" y="0" width="25" height="5" value="ENTRY_TYPE_DESC" name="Type"/>
        <field x="35" y="0" width="55" height="5" value="ENTRY_TITLE" name="Title"/>
        <field wrap="true" x="90" y="0" width="70" height="5" source="expression" name="TestTopic">row.TEST_NAME ? row.TEST_NAME : (row.TOPIC_NAME ? row.TOPIC_NAME + " / " + row.LEVEL_NAME : "")</field>
        <field x="160" y="0" width="20" height="5" value="ENTRY_QUESTIONS" type="number" align="right" name="Questions"/>
      </detail>
    </group>
  </body>
  <pagefooter height="7">
    <label x="150" y="1" width="15" height="5" align="right"><text>Page</text></label>
    <field x="165" y="1" width="15" height="5" align="right" source="system" value="pageno"/>
  </pagefooter>
</report>', 'list_course_entries.xml');

INSERT INTO G_REPORT_XML (REPORT_TYPE_NUM, REPORT_TYPE_INDEX, LANGUAGE_CODE, REPORT_XML, REPORT_FILENAME)
    VALUES (7, 0, 'en_US', '<?xml version="1.0" encoding="UTF-8"?>
<report version="1" name="Practice Overall">
  <page size="A4" orientation="portrait" margins="15" font="Liberation Sans" fontsize="9"/>
  <datasource id="main" type="sql" connection="koldar5" open="begin">/* replaced by the statement of the report parameters */</datasource>
  <pageheader height="20">
    <label x="0" y="0" width="120" height="8" bold="true" fontsize="14"><text>Practice Overall</text></label>
    <field x="130" y="0" width="50" height="5" align="right" source="system" value="date" dateformat="dd MMM yyyy"/>
    <label x="0" y="9" width="22" height="5"><text>Student:</text></label>
    <field x="22" y="9" width="68" height="5" source="parameter" value="loginName"/>
    <label x="92" y="9" width="22" height="5"><text>Class:</text></label>
    <field x="114" y="9" width="66" height="5" source="parameter" value="className"/>
    <label x="0" y="14" width="22" height="5"><text>Dates:</text></label>
    <field x="22" y="14" width="68" height="5" source="parameter" value="dateRange"/>
    <label x="92" y="14" width="22" height="5"><text>Results:</text></label>
    <field x="114" y="14" width="66" height="5" source="parameter" value="percentageCutoff"/>
    <line x1="0" y1="19.5" x2="180" y2="19.5" linewidth="0.75"/>
  </pageheader>
  <body datasource="main">
    <group id="Group" key="CLASS_NUM">
      <header height="13">
        <field x="0" y="1" width="180" height="6" value="CLASS_NAME" bold="true" fontsize="11"/>
        <label x="0" y="7" width="100" height="5" bold="true"><text>Student</text></label>
        <label x="100" y="7" width="26" height="5" bold="true" align="right"><text>Correct</text></label>
        <label x="126" y="7" width="16" height="5" bold="true" align="right"><text>%</text></label>
        <label x="142" y="7" width="18" height="5" bold="true" align="right"><text>Time</text></label>
        <label x="160" y="7" width="20" height="5" bold="true" align="right"><text>Latest</text></label>
      </header>
      <detail height="5">
        <field x="0" y="0" width="100" height="5" value="USER_REPORT_NAME" name="Student"/>
        <field x="100" y="0" width="26" height="5" source="expression" align="right" name="Correct">koldar.null0(row.PRAC_CORRECT) + " / " + koldar.null0(row.PRAC_ATTEMPTED)</field>
        <field x="126" y="0" width="16" height="5" value="PERCENTAGE" type="number" decimals="1" align="right" name="Col"/>
        <field x="142" y="0" width="18" height="5" source="expression" align="right" name="Time">koldar.formatTime(koldar.null0(row.TIME_SPENT_SECONDS), true)</field>
        <field x="160" y="0" width="20" height="5" value="LATEST_DATE" type="date" dateformat="dd.MM.yy" align="right" name="Latest"/>
      </detail>
    </group>
  </body>
  <pagefooter height="7">
    <field x="0" y="1" width="120" height="5" source="parameter" value="percentageWarning" italic="true"/>
    <label x="150" y="1" width="15" height="5" align="right"><text>Page</text></label>
    <field x="165" y="1" width="15" height="5" align="right" source="system" value="pageno"/>
  </pagefooter>
</report>', 'practise_overall.xml');

INSERT INTO G_REPORT_XML (REPORT_TYPE_NUM, REPORT_TYPE_INDEX, LANGUAGE_CODE, REPORT_XML, REPORT_FILENAME)
    VALUES (8, 0, 'en_US', '<?xml version="1.0" encoding="UTF-8"?>
<report version="1" name="Practice by Syllabus">
  <page size="A4" orientation="portrait" margins="15" font="Liberation Sans" fontsize="9"/>
  <datasource id="main" type="sql" connection="koldar5" open="begin">/* replaced by the statement of the report parameters */</datasource>
  <pageheader height="25">
    <label x="0" y="0" width="120" height="8" bold="true" fontsize="14"><text>Practice by Syllabus</text></label>
    <field x="130" y="0" width="50" height="5" align="right" source="system" value="date" dateformat="dd MMM yyyy"/>
    <label x="0" y="9" width="22" height="5"><text>Student:</text></label>
    <field x="22" y="9" width="68" height="5" source="parameter" value="loginName"/>
    <label x="92" y="9" width="22" height="5"><text>Class:</text></label>
    <field x="114" y="9" width="66" height="5" source="parameter" value="className"/>
    <label x="0" y="14" width="22" height="5"><text>Dates:</text></label>
    <field x="22" y="14" width="68" height="5" source="parameter" value="dateRange"/>
    <label x="92" y="14" width="22" height="5"><text>Results:</text></label>
    <field x="114" y="14" width="66" height="5" source="parameter" value="percentageCutoff"/>
    <label x="0" y="19" width="22" height="5"><text>Syllabus:</text></label>
    <field x="22" y="19" width="68" height="5" source="parameter" value="syllabusName"/>
    <line x1="0" y1="24.5" x2="180" y2="24.5" linewidth="0.75"/>
  </pageheader>
  <body datasource="main">
    <group id="Group" key="USER_NUM">
      <header height="13">
        <field x="0" y="1" width="110" height="6" value="USER_REPORT_NAME" bold="true" fontsize="11"/>
        <field x="110" y="1" width="70" height="6" value="CLASS_NAME" align="right"/>
        <label x="0" y="7" width="100" height="5" bold="true"><text>Syllabus</text></label>
        <label x="100" y="7" width="26" height="5" bold="true" align="right"><text>Correct</text></label>
        <label x="126" y="7" width="16" height="5" bold="true" align="right"><text>%</text></label>
        <label x="142" y="7" width="18" height="5" bold="true" align="right"><text>Time</text></label>
        <label x="160" y="7" width="20" height="5" bold="true" align="right"><text>Latest</text></label>
      </header>
      <detail height="5">
        <field x="0" y="0" width="100" height="5" value="SYLLABUS_NAME" name="Syllabus"/>
        <field x="100" y="0" width="26" height="5" source="expression" align="right" name="Correct">koldar.null0(row.PRAC_CORRECT) + " / " + koldar.null0(row.PRAC_ATTEMPTED)</field>
        <field x="126" y="0" width="16" height="5" value="PERCENTAGE" type="number" decimals="1" align="right" name="Col"/>
        <field x="142" y="0" width="18" height="5" source="expression" align="right" name="Time">koldar.formatTime(koldar.null0(row.TIME_SPENT_SECONDS), true)</field>
        <field x="160" y="0" width="20" height="5" value="LATEST_DATE" type="date" dateformat="dd.MM.yy" align="right" name="Latest"/>
      </detail>
    </group>
  </body>
  <pagefooter height="7">
    <field x="0" y="1" width="120" height="5" source="parameter" value="percentageWarning" italic="true"/>
    <label x="150" y="1" width="15" height="5" align="right"><text>Page</text></label>
    <field x="165" y="1" width="15" height="5" align="right" source="system" value="pageno"/>
  </pagefooter>
</report>', 'practise_syllabus.xml');

INSERT INTO G_REPORT_XML (REPORT_TYPE_NUM, REPORT_TYPE_INDEX, LANGUAGE_CODE, REPORT_XML, REPORT_FILENAME)
    VALUES (9, 0, 'en_US', '<?xml version="1.0" encoding="UTF-8"?>
<report version="1" name="Practice by Topic">
  <page size="A4" orientation="portrait" margins="15" font="Liberation Sans" fontsize="9"/>
  <datasource id="main" type="sql" connection="koldar5" open="begin">/* replaced by the statement of the report parameters */</datasource>
  <pageheader height="25">
    <label x="0" y="0" width="120" height="8" bold="true" fontsize="14"><text>Practice by Topic</text></label>
    <field x="130" y="0" width="50" height="5" align="right" source="system" value="date" dateformat="dd MMM yyyy"/>
    <label x="0" y="9" width="22" height="5"><text>Student:</text></label>
    <field x="22" y="9" width="68" height="5" source="parameter" value="loginName"/>
    <label x="92" y="9" width="22" height="5"><text>Class:</text></label>
    <field x="114" y="9" width="66" height="5" source="parameter" value="className"/>
    <label x="0" y="14" width="22" height="5"><text>Dates:</text></label>
    <field x="22" y="14" width="68" height="5" source="parameter" value="dateRange"/>
    <label x="92" y="14" width="22" height="5"><text>Results:</text></label>
    <field x="114" y="14" width="66" height="5" source="parameter" value="percentageCutoff"/>
    <label x="0" y="19" width="22" height="5"><text>Syllabus:</text></label>
    <field x="22" y="19" width="68" height="5" source="parameter" value="syllabusName"/>
    <label x="92" y="19" width="22" height="5"><text>Topic:</text></label>
    <field x="114" y="19" width="66" height="5" source="parameter" value="topicName"/>
    <line x1="0" y1="24.5" x2="180" y2="24.5" linewidth="0.75"/>
  </pageheader>
  <body datasource="main">
    <group id="Group" key="USER_NUM">
      <header height="13">
        <field x="0" y="1" width="110" height="6" value="USER_REPORT_NAME" bold="true" fontsize="11"/>
        <field x="110" y="1" width="70" height="6" value="CLASS_NAME" align="right"/>
        <label x="0" y="7" width="100" height="5" bold="true"><text>Topic</text></label>
        <label x="100" y="7" width="26" height="5" bold="true" align="right"><text>Correct</text></label>
        <label x="126" y="7" width="16" height="5" bold="true" align="right"><text>%</text></label>
        <label x="142" y="7" width="18" height="5" bold="true" align="right"><text>Time</text></label>
        <label x="160" y="7" width="20" height="5" bold="true" align="right"><text>Latest</text></label>
      </header>
      <detail height="5">
        <field wrap="true" x="0" y="0" width="100" height="5" value="TOPIC_NAME" name="Topic"/>
        <field x="100" y="0" width="26" height="5" source="expression" align="right" name="Correct">koldar.null0(row.PRAC_CORRECT) + " / " + koldar.null0(row.PRAC_ATTEMPTED)</field>
        <field x="126" y="0" width="16" height="5" value="PERCENTAGE" type="number" decimals="1" align="right" name="Col"/>
        <field x="142" y="0" width="18" height="5" source="expression" align="right" name="Time">koldar.formatTime(koldar.null0(row.TIME_SPENT_SECONDS), true)</field>
        <field x="160" y="0" width="20" height="5" value="LATEST_DATE" type="date" dateformat="dd.MM.yy" align="right" name="Latest"/>
      </detail>
    </group>
  </body>
  <pagefooter height="7">
    <field x="0" y="1" width="120" height="5" source="parameter" value="percentageWarning" italic="true"/>
    <label x="150" y="1" width="15" height="5" align="right"><text>Page</text></label>
    <field x="165" y="1" width="15" height="5" align="right" source="system" value="pageno"/>
  </pagefooter>
</report>', 'practise_topic.xml');

INSERT INTO G_REPORT_XML (REPORT_TYPE_NUM, REPORT_TYPE_INDEX, LANGUAGE_CODE, REPORT_XML, REPORT_FILENAME)
    VALUES (7, 3, 'en_US', '<?xml version="1.0" encoding="UTF-8"?>
<report version="1" name="Practice Overall">
  <page size="A4" orientation="portrait" margins="15" font="Liberation Sans" fontsize="9"/>
  <datasource id="main" type="sql" connection="koldar5" open="begin">/* replaced by the statement of the report parameters */</datasource>
  <pageheader height="20">
    <label x="0" y="0" width="120" height="8" bold="true" fontsize="14"><text>Practice Overall</text></label>
    <field x="130" y="0" width="50" height="5" align="right" source="system" value="date" dateformat="dd MMM yyyy"/>
    <label x="0" y="9" width="22" height="5"><text>Student:</text></label>
    <field x="22" y="9" width="68" height="5" source="parameter" value="loginName"/>
    <label x="92" y="9" width="22" height="5"><text>Class:</text></label>
    <field x="114" y="9" width="66" height="5" source="parameter" value="className"/>
    <label x="0" y="14" width="22" height="5"><text>Dates:</text></label>
    <field x="22" y="14" width="68" height="5" source="parameter" value="dateRange"/>
    <label x="92" y="14" width="22" height="5"><text>Results:</text></label>
    <field x="114" y="14" width="66" height="5" source="parameter" value="percentageCutoff"/>
    <line x1="0" y1="19.5" x2="180" y2="19.5" linewidth="0.75"/>
  </pageheader>
  <body datasource="main">
    <group id="Group" key="CLASS_NUM">
      <header height="13">
        <field x="0" y="1" width="180" height="6" value="CLASS_NAME" bold="true" fontsize="11"/>
        <label x="0" y="7" width="74" height="5" bold="true"><text>Student</text></label>
        <label x="74" y="7" width="26" height="5" bold="true" align="right"><text>Correct</text></label>
        <label x="100" y="7" width="26" height="5" bold="true" align="right"><text>Detailed</text></label>
        <label x="126" y="7" width="16" height="5" bold="true" align="right"><text>%</text></label>
        <label x="142" y="7" width="18" height="5" bold="true" align="right"><text>Time</text></label>
        <label x="160" y="7" width="20" height="5" bold="true" align="right"><text>Latest</text></label>
      </header>
      <detail height="5">
        <field x="0" y="0" width="74" height="5" value="USER_REPORT_NAME" name="Student"/>
        <field x="74" y="0" width="26" height="5" source="expression" align="right" name="Correct">koldar.null0(row.PRAC_CORRECT) + " / " + koldar.null0(row.PRAC_ATTEMPTED)</field>
        <field x="100" y="0" width="26" height="5" source="expression" align="right" name="Detailed">koldar.null0(row.COMPLEX_CORRECT) + " / " + koldar.null0(row.COMPLEX_TOTAL)</field>
        <field x="126" y="0" width="16" height="5" value="PERCENTAGE" type="number" decimals="1" align="right" name="Col"/>
        <field x="142" y="0" width="18" height="5" source="expression" align="right" name="Time">koldar.formatTime(koldar.null0(row.TIME_SPENT_SECONDS), true)</field>
        <field x="160" y="0" width="20" height="5" value="LATEST_DATE" type="date" dateformat="dd.MM.yy" align="right" name="Latest"/>
      </detail>
    </group>
  </body>
  <pagefooter height="7">
    <field x="0" y="1" width="120" height="5" source="parameter" value="percentageWarning" italic="true"/>
    <label x="150" y="1" width="15" height="5" align="right"><text>Page</text></label>
    <field x="165" y="1" width="15" height="5" align="right" source="system" value="pageno"/>
  </pagefooter>
</report>', 'practise_overall_extra.xml');

INSERT INTO G_REPORT_XML (REPORT_TYPE_NUM, REPORT_TYPE_INDEX, LANGUAGE_CODE, REPORT_XML, REPORT_FILENAME)
    VALUES (8, 3, 'en_US', '<?xml version="1.0" encoding="UTF-8"?>
<report version="1" name="Practice by Syllabus">
  <page size="A4" orientation="portrait" margins="15" font="Liberation Sans" fontsize="9"/>
  <datasource id="main" type="sql" connection="koldar5" open="begin">/* replaced by the statement of the report parameters */</datasource>
  <pageheader height="25">
    <label x="0" y="0" width="120" height="8" bold="true" fontsize="14"><text>Practice by Syllabus</text></label>
    <field x="130" y="0" width="50" height="5" align="right" source="system" value="date" dateformat="dd MMM yyyy"/>
    <label x="0" y="9" width="22" height="5"><text>Student:</text></label>
    <field x="22" y="9" width="68" height="5" source="parameter" value="loginName"/>
    <label x="92" y="9" width="22" height="5"><text>Class:</text></label>
    <field x="114" y="9" width="66" height="5" source="parameter" value="className"/>
    <label x="0" y="14" width="22" height="5"><text>Dates:</text></label>
    <field x="22" y="14" width="68" height="5" source="parameter" value="dateRange"/>
    <label x="92" y="14" width="22" height="5"><text>Results:</text></label>
    <field x="114" y="14" width="66" height="5" source="parameter" value="percentageCutoff"/>
    <label x="0" y="19" width="22" height="5"><text>Syllabus:</text></label>
    <field x="22" y="19" width="68" height="5" source="parameter" value="syllabusName"/>
    <line x1="0" y1="24.5" x2="180" y2="24.5" linewidth="0.75"/>
  </pageheader>
  <body datasource="main">
    <group id="Group" key="USER_NUM">
      <header height="13">
        <field x="0" y="1" width="110" height="6" value="USER_REPORT_NAME" bold="true" fontsize="11"/>
        <field x="110" y="1" width="70" height="6" value="CLASS_NAME" align="right"/>
        <label x="0" y="7" width="74" height="5" bold="true"><text>Syllabus</text></label>
        <label x="74" y="7" width="26" height="5" bold="true" align="right"><text>Correct</text></label>
        <label x="100" y="7" width="26" height="5" bold="true" align="right"><text>Detailed</text></label>
        <label x="126" y="7" width="16" height="5" bold="true" align="right"><text>%</text></label>
        <label x="142" y="7" width="18" height="5" bold="true" align="right"><text>Time</text></label>
        <label x="160" y="7" width="20" height="5" bold="true" align="right"><text>Latest</text></label>
      </header>
      <detail height="5">
        <field x="0" y="0" width="74" height="5" value="SYLLABUS_NAME" name="Syllabus"/>
        <field x="74" y="0" width="26" height="5" source="expression" align="right" name="Correct">koldar.null0(row.PRAC_CORRECT) + " / " + koldar.null0(row.PRAC_ATTEMPTED)</field>
        <field x="100" y="0" width="26" height="5" source="expression" align="right" name="Detailed">koldar.null0(row.COMPLEX_CORRECT) + " / " + koldar.null0(row.COMPLEX_TOTAL)</field>
        <field x="126" y="0" width="16" height="5" value="PERCENTAGE" type="number" decimals="1" align="right" name="Col"/>
        <field x="142" y="0" width="18" height="5" source="expression" align="right" name="Time">koldar.formatTime(koldar.null0(row.TIME_SPENT_SECONDS), true)</field>
        <field x="160" y="0" width="20" height="5" value="LATEST_DATE" type="date" dateformat="dd.MM.yy" align="right" name="Latest"/>
      </detail>
    </group>
  </body>
  <pagefooter height="7">
    <field x="0" y="1" width="120" height="5" source="parameter" value="percentageWarning" italic="true"/>
    <label x="150" y="1" width="15" height="5" align="right"><text>Page</text></label>
    <field x="165" y="1" width="15" height="5" align="right" source="system" value="pageno"/>
  </pagefooter>
</report>', 'practise_syllabus_extra.xml');

INSERT INTO G_REPORT_XML (REPORT_TYPE_NUM, REPORT_TYPE_INDEX, LANGUAGE_CODE, REPORT_XML, REPORT_FILENAME)
    VALUES (9, 3, 'en_US', '<?xml version="1.0" encoding="UTF-8"?>
<report version="1" name="Practice by Topic">
  <page size="A4" orientation="portrait" margins="15" font="Liberation Sans" fontsize="9"/>
  <datasource id="main" type="sql" connection="koldar5" open="begin">/* replaced by the statement of the report parameters */</datasource>
  <pageheader height="25">
    <label x="0" y="0" width="120" height="8" bold="true" fontsize="14"><text>Practice by Topic</text></label>
    <field x="130" y="0" width="50" height="5" align="right" source="system" value="date" dateformat="dd MMM yyyy"/>
    <label x="0" y="9" width="22" height="5"><text>Student:</text></label>
    <field x="22" y="9" width="68" height="5" source="parameter" value="loginName"/>
    <label x="92" y="9" width="22" height="5"><text>Class:</text></label>
    <field x="114" y="9" width="66" height="5" source="parameter" value="className"/>
    <label x="0" y="14" width="22" height="5"><text>Dates:</text></label>
    <field x="22" y="14" width="68" height="5" source="parameter" value="dateRange"/>
    <label x="92" y="14" width="22" height="5"><text>Results:</text></label>
    <field x="114" y="14" width="66" height="5" source="parameter" value="percentageCutoff"/>
    <label x="0" y="19" width="22" height="5"><text>Syllabus:</text></label>
    <field x="22" y="19" width="68" height="5" source="parameter" value="syllabusName"/>
    <label x="92" y="19" width="22" height="5"><text>Topic:</text></label>
    <field x="114" y="19" width="66" height="5" source="parameter" value="topicName"/>
    <line x1="0" y1="24.5" x2="180" y2="24.5" linewidth="0.75"/>
  </pageheader>
  <body datasource="main">
    <group id="Group" key="USER_NUM">
      <header height="13">
        <field x="0" y="1" width="110" height="6" value="USER_REPORT_NAME" bold="true" fontsize="11"/>
        <field x="110" y="1" width="70" height="6" value="CLASS_NAME" align="right"/>
        <label x="0" y="7" width="74" height="5" bold="true"><text>Topic</text></label>
        <label x="74" y="7" width="26" height="5" bold="true" align="right"><text>Correct</text></label>
        <label x="100" y="7" width="26" height="5" bold="true" align="right"><text>Detailed</text></label>
        <label x="126" y="7" width="16" height="5" bold="true" align="right"><text>%</text></label>
        <label x="142" y="7" width="18" height="5" bold="true" align="right"><text>Time</text></label>
        <label x="160" y="7" width="20" height="5" bold="true" align="right"><text>Latest</text></label>
      </header>
      <detail height="5">
        <field wrap="true" x="0" y="0" width="74" height="5" value="TOPIC_NAME" name="Topic"/>
        <field x="74" y="0" width="26" height="5" source="expression" align="right" name="Correct">koldar.null0(row.PRAC_CORRECT) + " / " + koldar.null0(row.PRAC_ATTEMPTED)</field>
        <field x="100" y="0" width="26" height="5" source="expression" align="right" name="Detailed">koldar.null0(row.COMPLEX_CORRECT) + " / " + koldar.null0(row.COMPLEX_TOTAL)</field>
        <field x="126" y="0" width="16" height="5" value="PERCENTAGE" type="number" decimals="1" align="right" name="Col"/>
        <field x="142" y="0" width="18" height="5" source="expression" align="right" name="Time">koldar.formatTime(koldar.null0(row.TIME_SPENT_SECONDS), true)</field>
        <field x="160" y="0" width="20" height="5" value="LATEST_DATE" type="date" dateformat="dd.MM.yy" align="right" name="Latest"/>
      </detail>
    </group>
  </body>
  <pagefooter height="7">
    <field x="0" y="1" width="120" height="5" source="parameter" value="percentageWarning" italic="true"/>
    <label x="150" y="1" width="15" height="5" align="right"><text>Page</text></label>
    <field x="165" y="1" width="15" height="5" align="right" source="system" value="pageno"/>
  </pagefooter>
</report>', 'practise_topic_extra.xml');

INSERT INTO G_REPORT_XML (REPORT_TYPE_NUM, REPORT_TYPE_INDEX, LANGUAGE_CODE, REPORT_XML, REPORT_FILENAME)
    VALUES (10, 3, 'en_US', '<?xml version="1.0" encoding="UTF-8"?>
<report version="1" name="Practice Detailed">
  <page size="A4" orientation="portrait" margins="15" font="Liberation Sans" fontsize="9"/>
  <datasource id="main" type="sql" connection="koldar5" open="begin">/* replaced by the statement of the report parameters */</datasource>
  <pageheader height="25">
    <label x="0" y="0" width="120" height="8" bold="true" fontsize="14"><text>Practice Detailed</text></label>
    <field x="130" y="0" width="50" height="5" align="right" source="system" value="date" dateformat="dd MMM yyyy"/>
    <label x="0" y="9" width="22" height="5"><text>Student:</text></label>
    <field x="22" y="9" width="68" height="5" source="parameter" value="loginName"/>
    <label x="92" y="9" width="22" height="5"><text>Class:</text></label>
    <field x="114" y="9" width="66" height="5" source="parameter" value="className"/>
    <label x="0" y="14" width="22" height="5"><text>Dates:</text></label>
    <field x="22" y="14" width="68" height="5" source="parameter" value="dateRange"/>
    <label x="92" y="14" width="22" height="5"><text>Results:</text></label>
    <field x="114" y="14" width="66" height="5" source="parameter" value="percentageCutoff"/>
    <label x="0" y="19" width="22" height="5"><text>Syllabus:</text></label>
    <field x="22" y="19" width="68" height="5" source="parameter" value="syllabusName"/>
    <label x="92" y="19" width="22" height="5"><text>Topic:</text></label>
    <field x="114" y="19" width="66" height="5" source="parameter" value="topicName"/>
    <line x1="0" y1="24.5" x2="180" y2="24.5" linewidth="0.75"/>
  </pageheader>
  <body datasource="main">
    <group id="Group" key="USER_NUM">
      <header height="13">
        <field x="0" y="1" width="110" height="6" value="USER_REPORT_NAME" bold="true" fontsize="11"/>
        <field x="110" y="1" width="70" height="6" value="CLASS_NAME" align="right"/>
        <label x="0" y="7" width="32" height="5" bold="true"><text>Syllabus</text></label>
        <label x="32" y="7" width="32" height="5" bold="true"><text>Topic</text></label>
        <label x="64" y="7" width="28" height="5" bold="true"><text>Level</text></label>
        <label x="92" y="7" width="20" height="5" bold="true" align="right"><text>Correct</text></label>
        <label x="112" y="7" width="20" height="5" bold="true" align="right"><text>Detailed</text></label>
        <label x="132" y="7" width="12" height="5" bold="true" align="right"><text>%</text></label>
        <label x="144" y="7" width="16" height="5" bold="true" align="right"><text>Time</text></label>
        <label x="160" y="7" width="20" height="5" bold="true" align="right"><text>Latest</text></label>
      </header>
      <detail height="5">
        <field x="0" y="0" width="32" height="5" value="SYLLABUS_NAME" name="Syllabus"/>
        <field wrap="true" x="32" y="0" width="32" height="5" value="TOPIC_NAME" name="Topic"/>
        <field wrap="true" x="64" y="0" width="28" height="5" value="LEVEL_NAME" name="Level"/>
        <field x="92" y="0" width="20" height="5" source="expression" align="right" name="Correct">koldar.null0(row.PRAC_CORRECT) + " / " + koldar.null0(row.PRAC_ATTEMPTED)</field>
        <field x="112" y="0" width="20" height="5" source="expression" align="right" name="Detailed">koldar.null0(row.COMPLEX_CORRECT) + " / " + koldar.null0(row.COMPLEX_TOTAL)</field>
        <field x="132" y="0" width="12" height="5" value="PERCENTAGE" type="number" decimals="1" align="right" name="Col"/>
        <field x="144" y="0" width="16" height="5" source="expression" align="right" name="Time">koldar.formatTime(koldar.null0(row.TIME_SPENT_SECONDS), true)</field>
        <field x="160" y="0" width="20" height="5" value="LATEST_DATE" type="date" dateformat="dd.MM.yy" align="right" name="Latest"/>
      </detail>
    </group>
  </body>
  <pagefooter height="7">
    <field x="0" y="1" width="120" height="5" source="parameter" value="percentageWarning" italic="true"/>
    <label x="150" y="1" width="15" height="5" align="right"><text>Page</text></label>
    <field x="165" y="1" width="15" height="5" align="right" source="system" value="pageno"/>
  </pagefooter>
</report>', 'practise_detailed_extra.xml');

INSERT INTO G_REPORT_XML (REPORT_TYPE_NUM, REPORT_TYPE_INDEX, LANGUAGE_CODE, REPORT_XML, REPORT_FILENAME)
    VALUES (12, 0, 'en_US', '<?xml version="1.0" encoding="UTF-8"?>
<report version="1" name="Test Status">
  <page size="A4" orientation="portrait" margins="15" font="Liberation Sans" fontsize="9"/>
  <datasource id="main" type="sql" connection="koldar5" open="begin">/* replaced by the statement of the report parameters */</datasource>
  <pageheader height="20">
    <label x="0" y="0" width="120" height="8" bold="true" fontsize="14"><text>Test Status</text></label>
    <field x="130" y="0" width="50" height="5" align="right" source="system" value="date" dateformat="dd MMM yyyy"/>
    <label x="0" y="9" width="22" height="5"><text>Test:</text></label>
    <field x="22" y="9" width="68" height="5" source="parameter" value="testName"/>
    <label x="92" y="9" width="22" height="5"><text>Class:</text></label>
    <field x="114" y="9" width="66" height="5" source="parameter" value="className"/>
    <label x="0" y="14" width="22" height="5"><text>Dates:</text></label>
    <field x="22" y="14" width="68" height="5" source="parameter" value="dateRange"/>
    <line x1="0" y1="19.5" x2="180" y2="19.5" linewidth="0.75"/>
  </pageheader>
  <body datasource="main">
    <group id="Group" key="TEST_NUM">
      <header height="13">
        <field x="0" y="1" width="180" height="6" value="TEST_NAME" bold="true" fontsize="11"/>
        <label x="0" y="7" width="64" height="5" bold="true"><text>Student</text></label>
        <label x="64" y="7" width="40" height="5" bold="true"><text>Class</text></label>
        <label x="104" y="7" width="20" height="5" bold="true" align="right"><text>Attempted</text></label>
        <label x="124" y="7" width="18" height="5" bold="true" align="right"><text>Attempts</text></label>
        <label x="142" y="7" width="18" height="5" bold="true" align="right"><text>Completed</text></label>
        <label x="160" y="7" width="20" height="5" bold="true" align="right"><text>Latest</text></label>
      </header>
      <detail height="5">
        <field x="0" y="0" width="64" height="5" value="USER_REPORT_NAME" name="Student"/>
        <field x="64" y="0" width="40" height="5" value="CLASS_NAME" name="Class"/>
        <field x="104" y="0" width="20" height="5" source="expression" align="right" name="Attempted">row.ATTEMPTED == 1 ? "Yes" : "No"</field>
        <field x="124" y="0" width="18" height="5" value="ATTEMPTS" type="number" align="right" name="Attempts"/>
        <field x="142" y="0" width="18" height="5" value="COMPLETED" type="number" align="right" name="Completed"/>
        <field x="160" y="0" width="20" height="5" value="LATEST_DATE" type="date" dateformat="dd.MM.yy" align="right" name="Latest"/>
      </detail>
    </group>
  </body>
  <pagefooter height="7">
    <label x="150" y="1" width="15" height="5" align="right"><text>Page</text></label>
    <field x="165" y="1" width="15" height="5" align="right" source="system" value="pageno"/>
  </pagefooter>
</report>', 'test_status.xml');

INSERT INTO G_REPORT_XML (REPORT_TYPE_NUM, REPORT_TYPE_INDEX, LANGUAGE_CODE, REPORT_XML, REPORT_FILENAME)
    VALUES (18, 0, 'en_US', '<?xml version="1.0" encoding="UTF-8"?>
<report version="1" name="Course Status">
  <page size="A4" orientation="portrait" margins="15" font="Liberation Sans" fontsize="9"/>
  <datasource id="main" type="sql" connection="koldar5" open="begin">/* replaced by the statement of the report parameters */</datasource>
  <pageheader height="15">
    <label x="0" y="0" width="120" height="8" bold="true" fontsize="14"><text>Course Status</text></label>
    <field x="130" y="0" width="50" height="5" align="right" source="system" value="date" dateformat="dd MMM yyyy"/>
    <label x="0" y="9" width="22" height="5"><text>Course:</text></label>
    <field x="22" y="9" width="68" height="5" source="parameter" value="courseName"/>
    <label x="92" y="9" width="22" height="5"><text>Class:</text></label>
    <field x="114" y="9" width="66" height="5" source="parameter" value="className"/>
    <line x1="0" y1="14.5" x2="180" y2="14.5" linewidth="0.75"/>
  </pageheader>
  <body datasource="main">
    <group id="Group" key="COURSE_NUM">
      <header height="13">
        <field x="0" y="1" width="180" height="6" value="COURSE_NAME" bold="true" fontsize="11"/>
        <label x="0" y="7" width="64" height="5" bold="true"><text>Student</text></label>
        <label x="64" y="7" width="40" height="5" bold="true"><text>Class</text></label>
        <label x="104" y="7" width="20" height="5" bold="true" align="right"><text>Attempted</text></label>
        <label x="124" y="7" width="18" height="5" bold="true" align="right"><text>Attempts</text></label>
        <label x="142" y="7" width="18" height="5" bold="true" align="right"><text>Completed</text></label>
        <label x="160" y="7" width="20" height="5" bold="true" align="right"><text>Latest</text></label>
      </header>
      <detail height="5">
        <field x="0" y="0" width="64" height="5" value="USER_REPORT_NAME" name="Student"/>
        <field x="64" y="0" width="40" height="5" value="CLASS_NAME" name="Class"/>
        <field x="104" y="0" width="20" height="5" source="expression" align="right" name="Attempted">row.ATTEMPTED == 1 ? "Yes" : "No"</field>
        <field x="124" y="0" width="18" height="5" value="ATTEMPTS" type="number" align="right" name="Attempts"/>
        <field x="142" y="0" width="18" height="5" value="COMPLETED" type="number" align="right" name="Completed"/>
        <field x="160" y="0" width="20" height="5" value="LATEST_DATE" type="date" dateformat="dd.MM.yy" align="right" name="Latest"/>
      </detail>
    </group>
  </body>
  <pagefooter height="7">
    <label x="150" y="1" width="15" height="5" align="right"><text>Page</text></label>
    <field x="165" y="1" width="15" height="5" align="right" source="system" value="pageno"/>
  </pagefooter>
</report>', 'course_status.xml');

INSERT INTO G_REPORT_XML (REPORT_TYPE_NUM, REPORT_TYPE_INDEX, LANGUAGE_CODE, REPORT_XML, REPORT_FILENAME)
    VALUES (13, 0, 'en_US', '<?xml version="1.0" encoding="UTF-8"?>
<report version="1" name="Test Results Overall">
  <page size="A4" orientation="landscape" margins="15" font="Liberation Sans" fontsize="9"/>
  <datasource id="main" type="sql" connection="koldar5" open="begin">/* replaced by the statement of the report parameters */</datasource>
  <pageheader height="30">
    <label x="0" y="0" width="189" height="8" bold="true" fontsize="14"><text>Test Results Overall</text></label>
    <field x="199" y="0" width="50" height="5" align="right" source="system" value="date" dateformat="dd MMM yyyy"/>
    <label x="0" y="9" width="22" height="5"><text>Student:</text></label>
    <field x="22" y="9" width="102" height="5" source="parameter" value="loginName"/>
    <label x="126" y="9" width="22" height="5"><text>Class:</text></label>
    <field x="148" y="9" width="101" height="5" source="parameter" value="className"/>
    <label x="0" y="14" width="22" height="5"><text>Dates:</text></label>
    <field x="22" y="14" width="102" height="5" source="parameter" value="dateRange"/>
    <label x="126" y="14" width="22" height="5"><text>Test:</text></label>
    <field x="148" y="14" width="101" height="5" source="parameter" value="testName"/>
    <label x="0" y="19" width="22" height="5"><text>Attempts:</text></label>
    <field x="22" y="19" width="102" height="5" source="parameter" value="testAttempt"/>
    <label x="126" y="19" width="22" height="5"><text>Results:</text></label>
    <field x="148" y="19" width="101" height="5" source="parameter" value="testResults"/>
    <label x="0" y="24" width="22" height="5"><text>Percentage:</text></label>
    <field x="22" y="24" width="102" height="5" source="parameter" value="percentageCutoff"/>
    <line x1="0" y1="29.5" x2="249" y2="29.5" linewidth="0.75"/>
  </pageheader>
  <body datasource="main">
    <group id="Group" key="TEST_NUM">
      <header height="13">
        <field x="0" y="1" width="249" height="6" value="TEST_NAME" bold="true" fontsize="11"/>
        <label x="0" y="7" width="55" height="5" bold="true"><text>Student</text></label>
        <label x="55" y="7" width="35" height="5" bold="true"><text>Class</text></label>
        <label x="90" y="7" width="14" height="5" bold="true" align="right"><text>Attempt</text></label>
        <label x="104" y="7" width="10" height="5" bold="true" align="right"><text>Of</text></label>
        <label x="114" y="7" width="18" height="5" bold="true" align="right"><text>Completed</text></label>
        <label x="132" y="7" width="22" height="5" bold="true" align="right"><text>Correct</text></label>
        <label x="154" y="7" width="22" height="5" bold="true" align="right"><text>Marks</text></label>
        <label x="176" y="7" width="16" height="5" bold="true" align="right"><text>%</text></label>
        <label x="192" y="7" width="16" height="5" bold="true" align="right"><text>Time</text></label>
        <label x="208" y="7" width="26" height="5" bold="true" align="right"><text>Date</text></label>
        <label x="234" y="7" width="15" height="5" bold="true" align="right"><text>Grading</text></label>
      </header>
      <detail height="5">
        <field x="0" y="0" width="55" height="5" value="USER_REPORT_NAME" name="Student"/>
        <field x="55" y="0" width="35" height="5" value="CLASS_NAME" name="Class"/>
        <field x="90" y="0" width="14" height="5" value="COURSE_ATTEMPT_NUM" type="number" align="right" name="Attempt"/>
        <field x="104" y="0" width="10" height="5" value="ATTEMPTS" type="number" align="right" name="Of"/>
        <field x="114" y="0" width="18" height="5" source="expression" align="right" name="Completed">row.ATTEMPT_COMPLETED == 1 ? "Yes" : "No"</field>
        <field x="132" y="0" width="22" height="5" source="expression" align="right" name="Correct">koldar.null0(row.CORRECT) + " / " + koldar.null0(row.ATTEMPTED)</field>
        <field x="154" y="0" width="22" height="5" source="expression" align="right" name="Marks">koldar.null0(row.COMPLEX_MARKS) + " / " + koldar.null0(row.MARKS)</field>
        <field x="176" y="0" width="16" height="5" value="PERCENTAGE" type="number" decimals="2" align="right" name="Col"/>
        <field x="192" y="0" width="16" height="5" source="expression" align="right" name="Time">koldar.formatTime(koldar.null0(row.TIME_SPENT_SECONDS), true)</field>
        <field x="208" y="0" width="26" height="5" value="STATS_DATE" type="datetime" dateformat="dd.MM.yy HH:mm" align="right" name="Date"/>
        <field x="234" y="0" width="15" height="5" source="expression" align="right" name="Grading">koldar.formatGradingStatus(row.GRADING_STATUS_MAX)</field>
      </detail>
    </group>
  </body>
  <pagefooter height="7">
    <field x="0" y="1" width="189" height="5" source="parameter" value="percentageWarning" italic="true"/>
    <label x="219" y="1" width="15" height="5" align="right"><text>Page</text></label>
    <field x="234" y="1" width="15" height="5" align="right" source="system" value="pageno"/>
  </pagefooter>
</report>', 'test_overall.xml');

INSERT INTO G_REPORT_XML (REPORT_TYPE_NUM, REPORT_TYPE_INDEX, LANGUAGE_CODE, REPORT_XML, REPORT_FILENAME)
    VALUES (13, 3, 'en_US', '<?xml version="1.0" encoding="UTF-8"?>
<report version="1" name="Test Results Overall">
  <page size="A4" orientation="landscape" margins="15" font="Liberation Sans" fontsize="9"/>
  <datasource id="main" type="sql" connection="koldar5" open="begin">/* replaced by the statement of the report parameters */</datasource>
  <pageheader height="30">
    <label x="0" y="0" width="189" height="8" bold="true" fontsize="14"><text>Test Results Overall</text></label>
    <field x="199" y="0" width="50" height="5" align="right" source="system" value="date" dateformat="dd MMM yyyy"/>
    <label x="0" y="9" width="22" height="5"><text>Student:</text></label>
    <field x="22" y="9" width="102" height="5" source="parameter" value="loginName"/>
    <label x="126" y="9" width="22" height="5"><text>Class:</text></label>
    <field x="148" y="9" width="101" height="5" source="parameter" value="className"/>
    <label x="0" y="14" width="22" height="5"><text>Dates:</text></label>
    <field x="22" y="14" width="102" height="5" source="parameter" value="dateRange"/>
    <label x="126" y="14" width="22" height="5"><text>Test:</text></label>
    <field x="148" y="14" width="101" height="5" source="parameter" value="testName"/>
    <label x="0" y="19" width="22" height="5"><text>Attempts:</text></label>
    <field x="22" y="19" width="102" height="5" source="parameter" value="testAttempt"/>
    <label x="126" y="19" width="22" height="5"><text>Results:</text></label>
    <field x="148" y="19" width="101" height="5" source="parameter" value="testResults"/>
    <label x="0" y="24" width="22" height="5"><text>Percentage:</text></label>
    <field x="22" y="24" width="102" height="5" source="parameter" value="percentageCutoff"/>
    <line x1="0" y1="29.5" x2="249" y2="29.5" linewidth="0.75"/>
  </pageheader>
  <body datasource="main">
    <group id="Group" key="TEST_NUM">
      <header height="13">
        <field x="0" y="1" width="249" height="6" value="TEST_NAME" bold="true" fontsize="11"/>
        <label x="0" y="7" width="43" height="5" bold="true"><text>Student</text></label>
        <label x="43" y="7" width="25" height="5" bold="true"><text>Class</text></label>
        <label x="68" y="7" width="14" height="5" bold="true" align="right"><text>Attempt</text></label>
        <label x="82" y="7" width="10" height="5" bold="true" align="right"><text>Of</text></label>
        <label x="92" y="7" width="18" height="5" bold="true" align="right"><text>Completed</text></label>
        <label x="110" y="7" width="22" height="5" bold="true" align="right"><text>Correct</text></label>
        <label x="132" y="7" width="22" height="5" bold="true" align="right"><text>Detailed</text></label>
        <label x="154" y="7" width="22" height="5" bold="true" align="right"><text>Marks</text></label>
        <label x="176" y="7" width="16" height="5" bold="true" align="right"><text>%</text></label>
        <label x="192" y="7" width="16" height="5" bold="true" align="right"><text>Time</text></label>
        <label x="208" y="7" width="26" height="5" bold="true" align="right"><text>Date</text></label>
        <label x="234" y="7" width="15" height="5" bold="true" align="right"><text>Grading</text></label>
      </header>
      <detail height="5">
        <field x="0" y="0" width="43" height="5" value="USER_REPORT_NAME" name="Student"/>
        <field x="43" y="0" width="25" height="5" value="CLASS_NAME" name="Class"/>
        <field x="68" y="0" width="14" height="5" value="COURSE_ATTEMPT_NUM" type="number" align="right" name="Attempt"/>
        <field x="82" y="0" width="10" height="5" value="ATTEMPTS" type="number" align="right" name="Of"/>
        <field x="92" y="0" width="18" height="5" source="expression" align="right" name="Completed">row.ATTEMPT_COMPLETED == 1 ? "Yes" : "No"</field>
        <field x="110" y="0" width="22" height="5" source="expression" align="right" name="Correct">koldar.null0(row.CORRECT) + " / " + koldar.null0(row.ATTEMPTED)</field>
        <field x="132" y="0" width="22" height="5" source="expression" align="right" name="Detailed">koldar.null0(row.COMPLEX_CORRECT) + " / " + koldar.null0(row.COMPLEX_TOTAL)</field>
        <field x="154" y="0" width="22" height="5" source="expression" align="right" name="Marks">koldar.null0(row.COMPLEX_MARKS) + " / " + koldar.null0(row.MARKS)</field>
        <field x="176" y="0" width="16" height="5" value="PERCENTAGE" type="number" decimals="2" align="right" name="Col"/>
        <field x="192" y="0" width="16" height="5" source="expression" align="right" name="Time">koldar.formatTime(koldar.null0(row.TIME_SPENT_SECONDS), true)</field>
        <field x="208" y="0" width="26" height="5" value="STATS_DATE" type="datetime" dateformat="dd.MM.yy HH:mm" align="right" name="Date"/>
        <field x="234" y="0" width="15" height="5" source="expression" align="right" name="Grading">koldar.formatGradingStatus(row.GRADING_STATUS_MAX)</field>
      </detail>
    </group>
  </body>
  <pagefooter height="7">
    <field x="0" y="1" width="189" height="5" source="parameter" value="percentageWarning" italic="true"/>
    <label x="219" y="1" width="15" height="5" align="right"><text>Page</text></label>
    <field x="234" y="1" width="15" height="5" align="right" source="system" value="pageno"/>
  </pagefooter>
</report>', 'test_overall_extra.xml');

INSERT INTO G_REPORT_XML (REPORT_TYPE_NUM, REPORT_TYPE_INDEX, LANGUAGE_CODE, REPORT_XML, REPORT_FILENAME)
    VALUES (13, 1, 'en_US', '<?xml version="1.0" encoding="UTF-8"?>
<report version="1" name="Test Results Overall">
  <page size="A4" orientation="landscape" margins="15" font="Liberation Sans" fontsize="9"/>
  <datasource id="main" type="sql" connection="koldar5" open="begin">/* replaced by the statement of the report parameters */</datasource>
  <pageheader height="30">
    <label x="0" y="0" width="189" height="8" bold="true" fontsize="14"><text>Test Results Overall</text></label>
    <field x="199" y="0" width="50" height="5" align="right" source="system" value="date" dateformat="dd MMM yyyy"/>
    <label x="0" y="9" width="22" height="5"><text>Student:</text></label>
    <field x="22" y="9" width="102" height="5" source="parameter" value="loginName"/>
    <label x="126" y="9" width="22" height="5"><text>Class:</text></label>
    <field x="148" y="9" width="101" height="5" source="parameter" value="className"/>
    <label x="0" y="14" width="22" height="5"><text>Dates:</text></label>
    <field x="22" y="14" width="102" height="5" source="parameter" value="dateRange"/>
    <label x="126" y="14" width="22" height="5"><text>Test:</text></label>
    <field x="148" y="14" width="101" height="5" source="parameter" value="testName"/>
    <label x="0" y="19" width="22" height="5"><text>Attempts:</text></label>
    <field x="22" y="19" width="102" height="5" source="parameter" value="testAttempt"/>
    <label x="126" y="19" width="22" height="5"><text>Results:</text></label>
    <field x="148" y="19" width="101" height="5" source="parameter" value="testResults"/>
    <label x="0" y="24" width="22" height="5"><text>Percentage:</text></label>
    <field x="22" y="24" width="102" height="5" source="parameter" value="percentageCutoff"/>
    <line x1="0" y1="29.5" x2="249" y2="29.5" linewidth="0.75"/>
  </pageheader>
  <body datasource="main">
    <group id="Group" key="CLASS_NUM">
      <header height="13">
        <field x="0" y="1" width="179" height="6" value="CLASS_NAME" bold="true" fontsize="11"/>
        <field x="179" y="1" width="70" height="6" value="TEST_NAME" align="right"/>
        <label x="0" y="7" width="55" height="5" bold="true"><text>Student</text></label>
        <label x="55" y="7" width="35" height="5" bold="true"><text>Class</text></label>
        <label x="90" y="7" width="14" height="5" bold="true" align="right"><text>Attempt</text></label>
        <label x="104" y="7" width="10" height="5" bold="true" align="right"><text>Of</text></label>
        <label x="114" y="7" width="18" height="5" bold="true" align="right"><text>Completed</text></label>
        <label x="132" y="7" width="22" height="5" bold="true" align="right"><text>Correct</text></label>
        <label x="154" y="7" width="22" height="5" bold="true" align="right"><text>Marks</text></label>
        <label x="176" y="7" width="16" height="5" bold="true" align="right"><text>%</text></label>
        <label x="192" y="7" width="16" height="5" bold="true" align="right"><text>Time</text></label>
        <label x="208" y="7" width="26" height="5" bold="true" align="right"><text>Date</text></label>
        <label x="234" y="7" width="15" height="5" bold="true" align="right"><text>Grading</text></label>
      </header>
      <detail height="5">
        <field x="0" y="0" width="55" height="5" value="USER_REPORT_NAME" name="Student"/>
        <field x="55" y="0" width="35" height="5" value="CLASS_NAME" name="Class"/>
        <field x="90" y="0" width="14" height="5" value="COURSE_ATTEMPT_NUM" type="number" align="right" name="Attempt"/>
        <field x="104" y="0" width="10" height="5" value="ATTEMPTS" type="number" align="right" name="Of"/>
        <field x="114" y="0" width="18" height="5" source="expression" align="right" name="Completed">row.ATTEMPT_COMPLETED == 1 ? "Yes" : "No"</field>
        <field x="132" y="0" width="22" height="5" source="expression" align="right" name="Correct">koldar.null0(row.CORRECT) + " / " + koldar.null0(row.ATTEMPTED)</field>
        <field x="154" y="0" width="22" height="5" source="expression" align="right" name="Marks">koldar.null0(row.COMPLEX_MARKS) + " / " + koldar.null0(row.MARKS)</field>
        <field x="176" y="0" width="16" height="5" value="PERCENTAGE" type="number" decimals="2" align="right" name="Col"/>
        <field x="192" y="0" width="16" height="5" source="expression" align="right" name="Time">koldar.formatTime(koldar.null0(row.TIME_SPENT_SECONDS), true)</field>
        <field x="208" y="0" width="26" height="5" value="STATS_DATE" type="datetime" dateformat="dd.MM.yy HH:mm" align="right" name="Date"/>
        <field x="234" y="0" width="15" height="5" source="expression" align="right" name="Grading">koldar.formatGradingStatus(row.GRADING_STATUS_MAX)</field>
      </detail>
    </group>
  </body>
  <pagefooter height="7">
    <field x="0" y="1" width="189" height="5" source="parameter" value="percentageWarning" italic="true"/>
    <label x="219" y="1" width="15" height="5" align="right"><text>Page</text></label>
    <field x="234" y="1" width="15" height="5" align="right" source="system" value="pageno"/>
  </pagefooter>
</report>', 'test_overall_single.xml');

INSERT INTO G_REPORT_XML (REPORT_TYPE_NUM, REPORT_TYPE_INDEX, LANGUAGE_CODE, REPORT_XML, REPORT_FILENAME)
    VALUES (13, 2, 'en_US', '<?xml version="1.0" encoding="UTF-8"?>
<report version="1" name="Test Results Overall">
  <page size="A4" orientation="landscape" margins="15" font="Liberation Sans" fontsize="9"/>
  <datasource id="main" type="sql" connection="koldar5" open="begin">/* replaced by the statement of the report parameters */</datasource>
  <pageheader height="30">
    <label x="0" y="0" width="189" height="8" bold="true" fontsize="14"><text>Test Results Overall</text></label>
    <field x="199" y="0" width="50" height="5" align="right" source="system" value="date" dateformat="dd MMM yyyy"/>
    <label x="0" y="9" width="22" height="5"><text>Student:</text></label>
    <field x="22" y="9" width="102" height="5" source="parameter" value="loginName"/>
    <label x="126" y="9" width="22" height="5"><text>Class:</text></label>
    <field x="148" y="9" width="101" height="5" source="parameter" value="className"/>
    <label x="0" y="14" width="22" height="5"><text>Dates:</text></label>
    <field x="22" y="14" width="102" height="5" source="parameter" value="dateRange"/>
    <label x="126" y="14" width="22" height="5"><text>Test:</text></label>
    <field x="148" y="14" width="101" height="5" source="parameter" value="testName"/>
    <label x="0" y="19" width="22" height="5"><text>Attempts:</text></label>
    <field x="22" y="19" width="102" height="5" source="parameter" value="testAttempt"/>
    <label x="126" y="19" width="22" height="5"><text>Results:</text></label>
    <field x="148" y="19" width="101" height="5" source="parameter" value="testResults"/>
    <label x="0" y="24" width="22" height="5"><text>Percentage:</text></label>
    <field x="22" y="24" width="102" height="5" source="parameter" value="percentageCutoff"/>
    <line x1="0" y1="29.5" x2="249" y2="29.5" linewidth="0.75"/>
  </pageheader>
  <body datasource="main">
    <group id="Group" key="CLASS_NUM">
      <header height="13">
        <field x="0" y="1" width="179" height="6" value="CLASS_NAME" bold="true" fontsize="11"/>
        <field x="179" y="1" width="70" height="6" value="TEST_NAME" align="right"/>
        <label x="0" y="7" width="43" height="5" bold="true"><text>Student</text></label>
        <label x="43" y="7" width="25" height="5" bold="true"><text>Class</text></label>
        <label x="68" y="7" width="14" height="5" bold="true" align="right"><text>Attempt</text></label>
        <label x="82" y="7" width="10" height="5" bold="true" align="right"><text>Of</text></label>
        <label x="92" y="7" width="18" height="5" bold="true" align="right"><text>Completed</text></label>
        <label x="110" y="7" width="22" height="5" bold="true" align="right"><text>Correct</text></label>
        <label x="132" y="7" width="22" height="5" bold="true" align="right"><text>Detailed</text></label>
        <label x="154" y="7" width="22" height="5" bold="true" align="right"><text>Marks</text></label>
        <label x="176" y="7" width="16" height="5" bold="true" align="right"><text>%</text></label>
        <label x="192" y="7" width="16" height="5" bold="true" align="right"><text>Time</text></label>
        <label x="208" y="7" width="26" height="5" bold="true" align="right"><text>Date</text></label>
        <label x="234" y="7" width="15" height="5" bold="true" align="right"><text>Grading</text></label>
      </header>
      <detail height="5">
        <field x="0" y="0" width="43" height="5" value="USER_REPORT_NAME" name="Student"/>
        <field x="43" y="0" width="25" height="5" value="CLASS_NAME" name="Class"/>
        <field x="68" y="0" width="14" height="5" value="COURSE_ATTEMPT_NUM" type="number" align="right" name="Attempt"/>
        <field x="82" y="0" width="10" height="5" value="ATTEMPTS" type="number" align="right" name="Of"/>
        <field x="92" y="0" width="18" height="5" source="expression" align="right" name="Completed">row.ATTEMPT_COMPLETED == 1 ? "Yes" : "No"</field>
        <field x="110" y="0" width="22" height="5" source="expression" align="right" name="Correct">koldar.null0(row.CORRECT) + " / " + koldar.null0(row.ATTEMPTED)</field>
        <field x="132" y="0" width="22" height="5" source="expression" align="right" name="Detailed">koldar.null0(row.COMPLEX_CORRECT) + " / " + koldar.null0(row.COMPLEX_TOTAL)</field>
        <field x="154" y="0" width="22" height="5" source="expression" align="right" name="Marks">koldar.null0(row.COMPLEX_MARKS) + " / " + koldar.null0(row.MARKS)</field>
        <field x="176" y="0" width="16" height="5" value="PERCENTAGE" type="number" decimals="2" align="right" name="Col"/>
        <field x="192" y="0" width="16" height="5" source="expression" align="right" name="Time">koldar.formatTime(koldar.null0(row.TIME_SPENT_SECONDS), true)</field>
        <field x="208" y="0" width="26" height="5" value="STATS_DATE" type="datetime" dateformat="dd.MM.yy HH:mm" align="right" name="Date"/>
        <field x="234" y="0" width="15" height="5" source="expression" align="right" name="Grading">koldar.formatGradingStatus(row.GRADING_STATUS_MAX)</field>
      </detail>
    </group>
  </body>
  <pagefooter height="7">
    <field x="0" y="1" width="189" height="5" source="parameter" value="percentageWarning" italic="true"/>
    <label x="219" y="1" width="15" height="5" align="right"><text>Page</text></label>
    <field x="234" y="1" width="15" height="5" align="right" source="system" value="pageno"/>
  </pagefooter>
</report>', 'test_overall_single_extra.xml');

INSERT INTO G_REPORT_XML (REPORT_TYPE_NUM, REPORT_TYPE_INDEX, LANGUAGE_CODE, REPORT_XML, REPORT_FILENAME)
    VALUES (17, 0, 'en_US', '<?xml version="1.0" encoding="UTF-8"?>
<report version="1" name="Course Results Detailed">
  <page size="A4" orientation="landscape" margins="15" font="Liberation Sans" fontsize="9"/>
  <datasource id="main" type="sql" connection="koldar5" open="begin">/* replaced by the statement of the report parameters */</datasource>
  <pageheader height="20">
    <label x="0" y="0" width="189" height="8" bold="true" fontsize="14"><text>Course Results Detailed</text></label>
    <field x="199" y="0" width="50" height="5" align="right" source="system" value="date" dateformat="dd MMM yyyy"/>
    <label x="0" y="9" width="22" height="5"><text>Student:</text></label>
    <field x="22" y="9" width="102" height="5" source="parameter" value="loginName"/>
    <label x="126" y="9" width="22" height="5"><text>Class:</text></label>
    <field x="148" y="9" width="101" height="5" source="parameter" value="className"/>
    <label x="0" y="14" width="22" height="5"><text>Course:</text></label>
    <field x="22" y="14" width="102" height="5" source="parameter" value="courseName"/>
    <label x="126" y="14" width="22" height="5"><text>Attempts:</text></label>
    <field x="148" y="14" width="101" height="5" source="parameter" value="courseAttempt"/>
    <line x1="0" y1="19.5" x2="249" y2="19.5" linewidth="0.75"/>
  </pageheader>
  <body datasource="main">
    <group id="Group" key="USER_NUM">
      <header height="13">
        <field x="0" y="1" width="179" height="6" value="USER_REPORT_NAME" bold="true" fontsize="11"/>
        <field x="179" y="1" width="70" height="6" value="CLASS_NAME" align="right"/>
        <label x="0" y="7" width="40" height="5" bold="true"><text>Course</text></label>
        <label x="40" y="7" width="14" height="5" bold="true" align="right"><text>Attempt</text></label>
        <label x="54" y="7" width="8" height="5" bold="true" align="right"><text>#</text></label>
        <label x="62" y="7" width="22" height="5" bold="true"><text>Type</text></label>
        <label x="84" y="7" width="55" height="5" bold="true"><text>Title</text></label>
        <label x="139" y="7" width="40" height="5" bold="true"><text>Test / Level</text></label>
        <label x="179" y="7" width="22" height="5" bold="true" align="right"><text>Correct</text></label>
        <label x="201" y="7" width="16" height="5" bold="true" align="right"><text>Time</text></label>
        <label x="217" y="7" width="12" height="5" bold="true" align="right"><text>Done</text></label>
        <label x="229" y="7" width="20" height="5" bold="true" align="right"><text>Date</text></label>
      </header>
      <detail height="5">
        <field x="0" y="0" width="40" height="5" value="COURSE_NAME" name="Course"/>
        <field x="40" y="0" width="14" height="5" value="COURSE_ATTEMPT_NUM" type="number" align="right" name="Attempt"/>
        <field x="54" y="0" width="8" height="5" value="ENTRY_NUM" type="number" align="right" name="Col"/>
        <field x="62" y="0" width="22" height="5" value="ENTRY_TYPE_DESC" name="Type"/>
        <field x="84" y="0" width="55" height="5" value="ENTRY_TITLE" name="Title"/>
        <field wrap="true" x="139" y="0" width="40" height="5" source="expression" name="TestLevel">row.TEST_NAME ? row.TEST_NAME : (row.LEVEL_NAME ? row.LEVEL_NAME : "")</field>
        <field x="179" y="0" width="22" height="5" source="expression" align="right" name="Correct">koldar.null0(row.CORRECT) + " / " + koldar.null0(row.ATTEMPTED)</field>
        <field x="201" y="0" width="16" height="5" source="expression" align="right" name="Time">koldar.formatTime(koldar.null0(row.ENTRY_TIME_SPENT_SECONDS), true)</field>
        <field x="217" y="0" width="12" height="5" source="expression" align="right" name="Done">row.ENTRY_COMPLETED == 1 ? "Yes" : "No"</field>
        <field x="229" y="0" width="20" height="5" value="STATS_DATE" type="date" dateformat="dd.MM.yy" align="right" name="Date"/>
      </detail>
    </group>
  </body>
  <pagefooter height="7">
    <label x="219" y="1" width="15" height="5" align="right"><text>Page</text></label>
    <field x="234" y="1" width="15" height="5" align="right" source="system" value="pageno"/>
  </pagefooter>
</report>', 'course_detailed.xml');

INSERT INTO G_REPORT_XML (REPORT_TYPE_NUM, REPORT_TYPE_INDEX, LANGUAGE_CODE, REPORT_XML, REPORT_FILENAME)
    VALUES (17, 3, 'en_US', '<?xml version="1.0" encoding="UTF-8"?>
<report version="1" name="Course Results Detailed">
  <page size="A4" orientation="landscape" margins="15" font="Liberation Sans" fontsize="9"/>
  <datasource id="main" type="sql" connection="koldar5" open="begin">/* replaced by the statement of the report parameters */</datasource>
  <pageheader height="20">
    <label x="0" y="0" width="189" height="8" bold="true" fontsize="14"><text>Course Results Detailed</text></label>
    <field x="199" y="0" width="50" height="5" align="right" source="system" value="date" dateformat="dd MMM yyyy"/>
    <label x="0" y="9" width="22" height="5"><text>Student:</text></label>
    <field x="22" y="9" width="102" height="5" source="parameter" value="loginName"/>
    <label x="126" y="9" width="22" height="5"><text>Class:</text></label>
    <field x="148" y="9" width="101" height="5" source="parameter" value="className"/>
    <label x="0" y="14" width="22" height="5"><text>Course:</text></label>
    <field x="22" y="14" width="102" height="5" source="parameter" value="courseName"/>
    <label x="126" y="14" width="22" height="5"><text>Attempts:</text></label>
    <field x="148" y="14" width="101" height="5" source="parameter" value="courseAttempt"/>
    <line x1="0" y1="19.5" x2="249" y2="19.5" linewidth="0.75"/>
  </pageheader>
  <body datasource="main">
    <group id="Group" key="USER_NUM">
      <header height="13">
        <field x="0" y="1" width="179" height="6" value="USER_REPORT_NAME" bold="true" fontsize="11"/>
        <field x="179" y="1" width="70" height="6" value="CLASS_NAME" align="right"/>
        <label x="0" y="7" width="40" height="5" bold="true"><text>Course</text></label>
        <label x="40" y="7" width="14" height="5" bold="true" align="right"><text>Attempt</text></label>
        <label x="54" y="7" width="8" height="5" bold="true" align="right"><text>#</text></label>
        <label x="62" y="7" width="22" height="5" bold="true"><text>Type</text></label>
        <label x="84" y="7" width="33" height="5" bold="true"><text>Title</text></label>
        <label x="117" y="7" width="40" height="5" bold="true"><text>Test / Level</text></label>
        <label x="157" y="7" width="22" height="5" bold="true" align="right"><text>Correct</text></label>
        <label x="179" y="7" width="22" height="5" bold="true" align="right"><text>Detailed</text></label>
        <label x="201" y="7" width="16" height="5" bold="true" align="right"><text>Time</text></label>
        <label x="217" y="7" width="12" height="5" bold="true" align="right"><text>Done</text></label>
        <label x="229" y="7" width="20" height="5" bold="true" align="right"><text>Date</text></label>
      </header>
      <detail height="5">
        <field x="0" y="0" width="40" height="5" value="COURSE_NAME" name="Course"/>
        <field x="40" y="0" width="14" height="5" value="COURSE_ATTEMPT_NUM" type="number" align="right" name="Attempt"/>
        <field x="54" y="0" width="8" height="5" value="ENTRY_NUM" type="number" align="right" name="Col"/>
        <field x="62" y="0" width="22" height="5" value="ENTRY_TYPE_DESC" name="Type"/>
        <field x="84" y="0" width="33" height="5" value="ENTRY_TITLE" name="Title"/>
        <field wrap="true" x="117" y="0" width="40" height="5" source="expression" name="TestLevel">row.TEST_NAME ? row.TEST_NAME : (row.LEVEL_NAME ? row.LEVEL_NAME : "")</field>
        <field x="157" y="0" width="22" height="5" source="expression" align="right" name="Correct">koldar.null0(row.CORRECT) + " / " + koldar.null0(row.ATTEMPTED)</field>
        <field x="179" y="0" width="22" height="5" source="expression" align="right" name="Detailed">koldar.null0(row.COMPLEX_CORRECT) + " / " + koldar.null0(row.COMPLEX_TOTAL)</field>
        <field x="201" y="0" width="16" height="5" source="expression" align="right" name="Time">koldar.formatTime(koldar.null0(row.ENTRY_TIME_SPENT_SECONDS), true)</field>
        <field x="217" y="0" width="12" height="5" source="expression" align="right" name="Done">row.ENTRY_COMPLETED == 1 ? "Yes" : "No"</field>
        <field x="229" y="0" width="20" height="5" value="STATS_DATE" type="date" dateformat="dd.MM.yy" align="right" name="Date"/>
      </detail>
    </group>
  </body>
  <pagefooter height="7">
    <label x="219" y="1" width="15" height="5" align="right"><text>Page</text></label>
    <field x="234" y="1" width="15" height="5" align="right" source="system" value="pageno"/>
  </pagefooter>
</report>', 'course_detailed_extra.xml');

INSERT INTO G_REPORT_XML (REPORT_TYPE_NUM, REPORT_TYPE_INDEX, LANGUAGE_CODE, REPORT_XML, REPORT_FILENAME)
    VALUES (19, 0, 'en_US', '<?xml version="1.0" encoding="UTF-8"?>
<report version="1" name="Course Results Overall">
  <page size="A4" orientation="landscape" margins="15" font="Liberation Sans" fontsize="9"/>
  <datasource id="main" type="sql" connection="koldar5" open="begin">/* replaced by the statement of the report parameters */</datasource>
  <pageheader height="20">
    <label x="0" y="0" width="189" height="8" bold="true" fontsize="14"><text>Course Results Overall</text></label>
    <field x="199" y="0" width="50" height="5" align="right" source="system" value="date" dateformat="dd MMM yyyy"/>
    <label x="0" y="9" width="22" height="5"><text>Student:</text></label>
    <field x="22" y="9" width="102" height="5" source="parameter" value="loginName"/>
    <label x="126" y="9" width="22" height="5"><text>Class:</text></label>
    <field x="148" y="9" width="101" height="5" source="parameter" value="className"/>
    <label x="0" y="14" width="22" height="5"><text>Course:</text></label>
    <field x="22" y="14" width="102" height="5" source="parameter" value="courseName"/>
    <label x="126" y="14" width="22" height="5"><text>Attempts:</text></label>
    <field x="148" y="14" width="101" height="5" source="parameter" value="courseAttempt"/>
    <line x1="0" y1="19.5" x2="249" y2="19.5" linewidth="0.75"/>
  </pageheader>
  <body datasource="main">
    <group id="Group" key="COURSE_NUM">
      <header height="13">
        <field x="0" y="1" width="249" height="6" value="COURSE_NAME" bold="true" fontsize="11"/>
        <label x="0" y="7" width="60" height="5" bold="true"><text>Student</text></label>
        <label x="60" y="7" width="40" height="5" bold="true"><text>Class</text></label>
        <label x="100" y="7" width="14" height="5" bold="true" align="right"><text>Attempt</text></label>
        <label x="114" y="7" width="18" height="5" bold="true" align="right"><text>Completed</text></label>
        <label x="132" y="7" width="24" height="5" bold="true" align="right"><text>Entries</text></label>
        <label x="156" y="7" width="25" height="5" bold="true" align="right"><text>Correct</text></label>
        <label x="181" y="7" width="16" height="5" bold="true" align="right"><text>%</text></label>
        <label x="197" y="7" width="20" height="5" bold="true" align="right"><text>Time</text></label>
        <label x="217" y="7" width="32" height="5" bold="true" align="right"><text>Date</text></label>
      </header>
      <detail height="5">
        <field x="0" y="0" width="60" height="5" value="USER_REPORT_NAME" name="Student"/>
        <field x="60" y="0" width="40" height="5" value="CLASS_NAME" name="Class"/>
        <field x="100" y="0" width="14" height="5" value="COURSE_ATTEMPT_NUM" type="number" align="right" name="Attempt"/>
        <field x="114" y="0" width="18" height="5" source="expression" align="right" name="Completed">row.COMPLETED == 1 ? "Yes" : "No"</field>
        <field x="132" y="0" width="24" height="5" source="expression" align="right" name="Entries">koldar.null0(row.ENTRIES_COMPLETED) + " / " + koldar.null0(row.ENTRIES)</field>
        <field x="156" y="0" width="25" height="5" source="expression" align="right" name="Correct">koldar.null0(row.CORRECT) + " / " + koldar.null0(row.ATTEMPTED)</field>
        <field x="181" y="0" width="16" height="5" value="PERCENTAGE" type="number" decimals="2" align="right" name="Col"/>
        <field x="197" y="0" width="20" height="5" source="expression" align="right" name="Time">koldar.formatTime(koldar.null0(row.TIME_SPENT_SECONDS), true)</field>
        <field x="217" y="0" width="32" height="5" value="STATS_DATE" type="datetime" dateformat="dd.MM.yy HH:mm" align="right" name="Date"/>
      </detail>
    </group>
  </body>
  <pagefooter height="7">
    <label x="219" y="1" width="15" height="5" align="right"><text>Page</text></label>
    <field x="234" y="1" width="15" height="5" align="right" source="system" value="pageno"/>
  </pagefooter>
</report>', 'course_overall.xml');

INSERT INTO G_REPORT_XML (REPORT_TYPE_NUM, REPORT_TYPE_INDEX, LANGUAGE_CODE, REPORT_XML, REPORT_FILENAME)
    VALUES (19, 3, 'en_US', '<?xml version="1.0" encoding="UTF-8"?>
<report version="1" name="Course Results Overall">
  <page size="A4" orientation="landscape" margins="15" font="Liberation Sans" fontsize="9"/>
  <datasource id="main" type="sql" connection="koldar5" open="begin">/* replaced by the statement of the report parameters */</datasource>
  <pageheader height="20">
    <label x="0" y="0" width="189" height="8" bold="true" fontsize="14"><text>Course Results Overall</text></label>
    <field x="199" y="0" width="50" height="5" align="right" source="system" value="date" dateformat="dd MMM yyyy"/>
    <label x="0" y="9" width="22" height="5"><text>Student:</text></label>
    <field x="22" y="9" width="102" height="5" source="parameter" value="loginName"/>
    <label x="126" y="9" width="22" height="5"><text>Class:</text></label>
    <field x="148" y="9" width="101" height="5" source="parameter" value="className"/>
    <label x="0" y="14" width="22" height="5"><text>Course:</text></label>
    <field x="22" y="14" width="102" height="5" source="parameter" value="courseName"/>
    <label x="126" y="14" width="22" height="5"><text>Attempts:</text></label>
    <field x="148" y="14" width="101" height="5" source="parameter" value="courseAttempt"/>
    <line x1="0" y1="19.5" x2="249" y2="19.5" linewidth="0.75"/>
  </pageheader>
  <body datasource="main">
    <group id="Group" key="COURSE_NUM">
      <header height="13">
        <field x="0" y="1" width="249" height="6" value="COURSE_NAME" bold="true" fontsize="11"/>
        <label x="0" y="7" width="45" height="5" bold="true"><text>Student</text></label>
        <label x="45" y="7" width="30" height="5" bold="true"><text>Class</text></label>
        <label x="75" y="7" width="14" height="5" bold="true" align="right"><text>Attempt</text></label>
        <label x="89" y="7" width="18" height="5" bold="true" align="right"><text>Completed</text></label>
        <label x="107" y="7" width="24" height="5" bold="true" align="right"><text>Entries</text></label>
        <label x="131" y="7" width="25" height="5" bold="true" align="right"><text>Correct</text></label>
        <label x="156" y="7" width="25" height="5" bold="true" align="right"><text>Detailed</text></label>
        <label x="181" y="7" width="16" height="5" bold="true" align="right"><text>%</text></label>
        <label x="197" y="7" width="20" height="5" bold="true" align="right"><text>Time</text></label>
        <label x="217" y="7" width="32" height="5" bold="true" align="right"><text>Date</text></label>
      </header>
      <detail height="5">
        <field x="0" y="0" width="45" height="5" value="USER_REPORT_NAME" name="Student"/>
        <field x="45" y="0" width="30" height="5" value="CLASS_NAME" name="Class"/>
        <field x="75" y="0" width="14" height="5" value="COURSE_ATTEMPT_NUM" type="number" align="right" name="Attempt"/>
        <field x="89" y="0" width="18" height="5" source="expression" align="right" name="Completed">row.COMPLETED == 1 ? "Yes" : "No"</field>
        <field x="107" y="0" width="24" height="5" source="expression" align="right" name="Entries">koldar.null0(row.ENTRIES_COMPLETED) + " / " + koldar.null0(row.ENTRIES)</field>
        <field x="131" y="0" width="25" height="5" source="expression" align="right" name="Correct">koldar.null0(row.CORRECT) + " / " + koldar.null0(row.ATTEMPTED)</field>
        <field x="156" y="0" width="25" height="5" source="expression" align="right" name="Detailed">koldar.null0(row.COMPLEX_CORRECT) + " / " + koldar.null0(row.COMPLEX_TOTAL)</field>
        <field x="181" y="0" width="16" height="5" value="PERCENTAGE" type="number" decimals="2" align="right" name="Col"/>
        <field x="197" y="0" width="20" height="5" source="expression" align="right" name="Time">koldar.formatTime(koldar.null0(row.TIME_SPENT_SECONDS), true)</field>
        <field x="217" y="0" width="32" height="5" value="STATS_DATE" type="datetime" dateformat="dd.MM.yy HH:mm" align="right" name="Date"/>
      </detail>
    </group>
  </body>
  <pagefooter height="7">
    <label x="219" y="1" width="15" height="5" align="right"><text>Page</text></label>
    <field x="234" y="1" width="15" height="5" align="right" source="system" value="pageno"/>
  </pagefooter>
</report>', 'course_overall_extra.xml');

INSERT INTO G_REPORT_XML (REPORT_TYPE_NUM, REPORT_TYPE_INDEX, LANGUAGE_CODE, REPORT_XML, REPORT_FILENAME)
    VALUES (19, 1, 'en_US', '<?xml version="1.0" encoding="UTF-8"?>
<report version="1" name="Course Results Overall">
  <page size="A4" orientation="landscape" margins="15" font="Liberation Sans" fontsize="9"/>
  <datasource id="main" type="sql" connection="koldar5" open="begin">/* replaced by the statement of the report parameters */</datasource>
  <pageheader height="20">
    <label x="0" y="0" width="189" height="8" bold="true" fontsize="14"><text>Course Results Overall</text></label>
    <field x="199" y="0" width="50" height="5" align="right" source="system" value="date" dateformat="dd MMM yyyy"/>
    <label x="0" y="9" width="22" height="5"><text>Student:</text></label>
    <field x="22" y="9" width="102" height="5" source="parameter" value="loginName"/>
    <label x="126" y="9" width="22" height="5"><text>Class:</text></label>
    <field x="148" y="9" width="101" height="5" source="parameter" value="className"/>
    <label x="0" y="14" width="22" height="5"><text>Course:</text></label>
    <field x="22" y="14" width="102" height="5" source="parameter" value="courseName"/>
    <label x="126" y="14" width="22" height="5"><text>Attempts:</text></label>
    <field x="148" y="14" width="101" height="5" source="parameter" value="courseAttempt"/>
    <line x1="0" y1="19.5" x2="249" y2="19.5" linewidth="0.75"/>
  </pageheader>
  <body datasource="main">
    <group id="Group" key="CLASS_NUM">
      <header height="13">
        <field x="0" y="1" width="179" height="6" value="CLASS_NAME" bold="true" fontsize="11"/>
        <field x="179" y="1" width="70" height="6" value="COURSE_NAME" align="right"/>
        <label x="0" y="7" width="60" height="5" bold="true"><text>Student</text></label>
        <label x="60" y="7" width="40" height="5" bold="true"><text>Class</text></label>
        <label x="100" y="7" width="14" height="5" bold="true" align="right"><text>Attempt</text></label>
        <label x="114" y="7" width="18" height="5" bold="true" align="right"><text>Completed</text></label>
        <label x="132" y="7" width="24" height="5" bold="true" align="right"><text>Entries</text></label>
        <label x="156" y="7" width="25" height="5" bold="true" align="right"><text>Correct</text></label>
        <label x="181" y="7" width="16" height="5" bold="true" align="right"><text>%</text></label>
        <label x="197" y="7" width="20" height="5" bold="true" align="right"><text>Time</text></label>
        <label x="217" y="7" width="32" height="5" bold="true" align="right"><text>Date</text></label>
      </header>
      <detail height="5">
        <field x="0" y="0" width="60" height="5" value="USER_REPORT_NAME" name="Student"/>
        <field x="60" y="0" width="40" height="5" value="CLASS_NAME" name="Class"/>
        <field x="100" y="0" width="14" height="5" value="COURSE_ATTEMPT_NUM" type="number" align="right" name="Attempt"/>
        <field x="114" y="0" width="18" height="5" source="expression" align="right" name="Completed">row.COMPLETED == 1 ? "Yes" : "No"</field>
        <field x="132" y="0" width="24" height="5" source="expression" align="right" name="Entries">koldar.null0(row.ENTRIES_COMPLETED) + " / " + koldar.null0(row.ENTRIES)</field>
        <field x="156" y="0" width="25" height="5" source="expression" align="right" name="Correct">koldar.null0(row.CORRECT) + " / " + koldar.null0(row.ATTEMPTED)</field>
        <field x="181" y="0" width="16" height="5" value="PERCENTAGE" type="number" decimals="2" align="right" name="Col"/>
        <field x="197" y="0" width="20" height="5" source="expression" align="right" name="Time">koldar.formatTime(koldar.null0(row.TIME_SPENT_SECONDS), true)</field>
        <field x="217" y="0" width="32" height="5" value="STATS_DATE" type="datetime" dateformat="dd.MM.yy HH:mm" align="right" name="Date"/>
      </detail>
    </group>
  </body>
  <pagefooter height="7">
    <label x="219" y="1" width="15" height="5" align="right"><text>Page</text></label>
    <field x="234" y="1" width="15" height="5" align="right" source="system" value="pageno"/>
  </pagefooter>
</report>', 'course_overall_single.xml');

INSERT INTO G_REPORT_XML (REPORT_TYPE_NUM, REPORT_TYPE_INDEX, LANGUAGE_CODE, REPORT_XML, REPORT_FILENAME)
    VALUES (20, 0, 'en_US', '<?xml version="1.0" encoding="UTF-8"?>
<report version="1" name="Inactive Students">
  <page size="A4" orientation="portrait" margins="15" font="Liberation Sans" fontsize="9"/>
  <datasource id="main" type="sql" connection="koldar5" open="begin">/* replaced by the statement of the report parameters */</datasource>
  <pageheader height="20">
    <label x="0" y="0" width="120" height="8" bold="true" fontsize="14"><text>Inactive Students</text></label>
    <field x="130" y="0" width="50" height="5" align="right" source="system" value="date" dateformat="dd MMM yyyy"/>
    <label x="0" y="9" width="22" height="5"><text>Class:</text></label>
    <field x="22" y="9" width="68" height="5" source="parameter" value="className"/>
    <label x="92" y="9" width="22" height="5"><text>Dates:</text></label>
    <field x="114" y="9" width="66" height="5" source="parameter" value="dateRange"/>
    <label x="0" y="14" width="22" height="5"><text>Report:</text></label>
    <field x="22" y="14" width="68" height="5" source="parameter" value="reportName"/>
    <line x1="0" y1="19.5" x2="180" y2="19.5" linewidth="0.75"/>
  </pageheader>
  <body datasource="main">
    <group id="Group" key="CLASS_NUM">
      <header height="13">
        <field x="0" y="1" width="180" height="6" value="CLASS_NAME" bold="true" fontsize="11"/>
        <label x="0" y="7" width="60" height="5" bold="true"><text>Student</text></label>
        <label x="60" y="7" width="35" height="5" bold="true"><text>Login</text></label>
        <label x="95" y="7" width="55" height="5" bold="true"><text>Email</text></label>
        <label x="150" y="7" width="30" height="5" bold="true" align="right"><text>Last active</text></label>
      </header>
      <detail height="5">
        <field x="0" y="0" width="60" height="5" value="USER_REPORT_NAME" name="Student"/>
        <field x="60" y="0" width="35" height="5" value="LOGIN_NAME" name="Login"/>
        <field x="95" y="0" width="55" height="5" value="EMAIL" name="Email"/>
        <field x="150" y="0" width="30" height="5" value="LATEST_DATE" type="date" dateformat="dd.MM.yy" align="right" name="LastActive"/>
      </detail>
    </group>
  </body>
  <pagefooter height="7">
    <label x="150" y="1" width="15" height="5" align="right"><text>Page</text></label>
    <field x="165" y="1" width="15" height="5" align="right" source="system" value="pageno"/>
  </pagefooter>
</report>', 'list_no_activity.xml');

INSERT INTO G_REPORT_XML (REPORT_TYPE_NUM, REPORT_TYPE_INDEX, LANGUAGE_CODE, REPORT_XML, REPORT_FILENAME)
    VALUES (23, 0, 'en_US', '<?xml version="1.0" encoding="UTF-8"?>
<report version="1" name="Activity Summary">
  <page size="A4" orientation="portrait" margins="15" font="Liberation Sans" fontsize="9"/>
  <datasource id="main" type="sql" connection="koldar5" open="begin">/* replaced by the statement of the report parameters */</datasource>
  <pageheader height="15">
    <label x="0" y="0" width="120" height="8" bold="true" fontsize="14"><text>Activity Summary</text></label>
    <field x="130" y="0" width="50" height="5" align="right" source="system" value="date" dateformat="dd MMM yyyy"/>
    <label x="0" y="9" width="22" height="5"><text>Class:</text></label>
    <field x="22" y="9" width="68" height="5" source="parameter" value="className"/>
    <label x="92" y="9" width="22" height="5"><text>Dates:</text></label>
    <field x="114" y="9" width="66" height="5" source="parameter" value="dateRange"/>
    <line x1="0" y1="14.5" x2="180" y2="14.5" linewidth="0.75"/>
  </pageheader>
  <body datasource="main">
    <group id="Group" key="USER_NUM">
      <header height="13">
        <field x="0" y="1" width="110" height="6" value="USER_REPORT_NAME" bold="true" fontsize="11"/>
        <field x="110" y="1" width="70" height="6" value="CLASS_NAME" align="right"/>
        <label x="0" y="7" width="80" height="5" bold="true"><text>Activity</text></label>
        <label x="80" y="7" width="20" height="5" bold="true" align="right"><text>Sessions</text></label>
        <label x="100" y="7" width="30" height="5" bold="true" align="right"><text>Correct</text></label>
        <label x="130" y="7" width="20" height="5" bold="true" align="right"><text>Time</text></label>
        <label x="150" y="7" width="30" height="5" bold="true" align="right"><text>Latest</text></label>
      </header>
      <detail height="5">
        <field wrap="true" x="0" y="0" width="80" height="5" source="expression" name="Activity">row.COURSE_NAME ? row.COURSE_NAME : (row.TOPIC_NAME ? row.TOPIC_NAME : "")</field>
        <field x="80" y="0" width="20" height="5" value="SESSIONS" type="number" align="right" name="Sessions"/>
        <field x="100" y="0" width="30" height="5" source="expression" align="right" name="Correct">koldar.null0(row.CORRECT) + " / " + koldar.null0(row.ATTEMPTED)</field>
        <field x="130" y="0" width="20" height="5" source="expression" align="right" name="Time">koldar.formatTime(koldar.null0(row.TIME_SPENT_SECONDS), true)</field>
        <field x="150" y="0" width="30" height="5" value="LATEST_TIMESTAMP" type="datetime" dateformat="dd.MM.yy HH:mm" align="right" name="Latest"/>
      </detail>
    </group>
  </body>
  <pagefooter height="7">
    <label x="150" y="1" width="15" height="5" align="right"><text>Page</text></label>
    <field x="165" y="1" width="15" height="5" align="right" source="system" value="pageno"/>
  </pagefooter>
</report>', 'overall_summary.xml');

INSERT INTO G_REPORT_XML (REPORT_TYPE_NUM, REPORT_TYPE_INDEX, LANGUAGE_CODE, REPORT_XML, REPORT_FILENAME)
    VALUES (24, 0, 'en_US', '<?xml version="1.0" encoding="UTF-8"?>
<report version="1" name="Activity Log">
  <page size="A4" orientation="portrait" margins="15" font="Liberation Sans" fontsize="9"/>
  <datasource id="main" type="sql" connection="koldar5" open="begin">/* replaced by the statement of the report parameters */</datasource>
  <pageheader height="15">
    <label x="0" y="0" width="120" height="8" bold="true" fontsize="14"><text>Activity Log</text></label>
    <field x="130" y="0" width="50" height="5" align="right" source="system" value="date" dateformat="dd MMM yyyy"/>
    <label x="0" y="9" width="22" height="5"><text>Class:</text></label>
    <field x="22" y="9" width="68" height="5" source="parameter" value="className"/>
    <label x="92" y="9" width="22" height="5"><text>Dates:</text></label>
    <field x="114" y="9" width="66" height="5" source="parameter" value="dateRange"/>
    <line x1="0" y1="14.5" x2="180" y2="14.5" linewidth="0.75"/>
  </pageheader>
  <body datasource="main">
    <group id="Group" key="USER_NUM">
      <header height="13">
        <field x="0" y="1" width="110" height="6" value="USER_REPORT_NAME" bold="true" fontsize="11"/>
        <field x="110" y="1" width="70" height="6" value="CLASS_NAME" align="right"/>
        <label x="0" y="7" width="20" height="5" bold="true"><text>Date</text></label>
        <label x="20" y="7" width="60" height="5" bold="true"><text>Activity</text></label>
        <label x="80" y="7" width="45" height="5" bold="true"><text>Details</text></label>
        <label x="125" y="7" width="25" height="5" bold="true" align="right"><text>Correct</text></label>
        <label x="150" y="7" width="15" height="5" bold="true" align="right"><text>Time</text></label>
        <label x="165" y="7" width="15" height="5" bold="true" align="right"><text>At</text></label>
      </header>
      <detail height="5">
        <field x="0" y="0" width="20" height="5" value="STATS_DATE" type="date" dateformat="dd.MM.yy" name="Date"/>
        <field wrap="true" x="20" y="0" width="60" height="5" source="expression" name="Activity">row.COURSE_NAME ? row.COURSE_NAME : (row.TOPIC_NAME ? row.TOPIC_NAME : "")</field>
        <field wrap="true" x="80" y="0" width="45" height="5" source="expression" name="Details">row.LEVEL_NAME ? row.LEVEL_NAME : (row.FIRST_ENTRY_NUM ? "Entries " + row.FIRST_ENTRY_NUM + " to " + row.LAST_ENTRY_NUM : "")</field>
        <field x="125" y="0" width="25" height="5" source="expression" align="right" name="Correct">koldar.null0(row.CORRECT) + " / " + koldar.null0(row.ATTEMPTED)</field>
        <field x="150" y="0" width="15" height="5" source="expression" align="right" name="Time">koldar.formatTime(koldar.null0(row.TIME_SPENT_SECONDS), true)</field>
        <field x="165" y="0" width="15" height="5" value="STATS_TIMESTAMP" type="datetime" dateformat="HH:mm" align="right" name="At"/>
      </detail>
    </group>
  </body>
  <pagefooter height="7">
    <label x="150" y="1" width="15" height="5" align="right"><text>Page</text></label>
    <field x="165" y="1" width="15" height="5" align="right" source="system" value="pageno"/>
  </pagefooter>
</report>', 'overall_log.xml');

COMMIT;

/* The supplied content changed with the report definitions. */
UPDATE G_VERSION SET CONTENT_VERSION_NUM = CONTENT_VERSION_NUM + 1;
COMMIT;
