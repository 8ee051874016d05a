<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>g_course.course_name</name>
    <message>
        <source>Supplied basics</source>
        <translation>Grundlagen</translation>
    </message>
    <message>
        <source>Supplied test</source>
        <translation>Mitgelieferter Test</translation>
    </message>
</context>
</TS>
