<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>g_syllabus.syllabus_name</name>
    <message>
        <source>Ear training für beginners</source>
        <translation>Gehörbildung für Anfänger</translation>
    </message>
    <message>
        <source>Theory</source>
        <translation>Theorie</translation>
    </message>
</context>
</TS>
