<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>TProgramStartup</name>
    <message>
        <source>Loading Fonts</source>
        <translation>Schriften werden geladen</translation>
    </message>
</context>
</TS>
