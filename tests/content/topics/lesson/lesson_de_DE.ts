<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>g_lesson.lesson_name</name>
    <message>
        <source>Intervals</source>
        <translation>Intervalle</translation>
    </message>
    <message>
        <source>Triads</source>
        <translation>Dreiklänge</translation>
    </message>
</context>
<context>
    <name>g_lesson.lesson_desc</name>
    <message>
        <source>The distance between two notes.</source>
        <translation>Der Abstand zwischen zwei Tönen.</translation>
    </message>
    <message>
        <source>Chords of three notes.</source>
        <translation>Akkorde aus drei Tönen.</translation>
    </message>
</context>
</TS>
