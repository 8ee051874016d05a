<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>c_chord.chord_name</name>
    <message>
        <source>Major</source>
        <translation>Dur</translation>
    </message>
    <message>
        <source>Minor</source>
        <translation>Moll</translation>
    </message>
</context>
<context>
    <name>c_chord.chord_desc</name>
    <message>
        <source>Root, major third and perfect fifth.</source>
        <translation>Grundton, große Terz und reine Quinte.</translation>
    </message>
</context>
<context>
    <name>c_scale.scale_name</name>
    <message>
        <source>Major</source>
        <translation>Dur</translation>
    </message>
</context>
<context>
    <name>c_composer.name_first</name>
    <message>
        <source>George Frideric</source>
        <translation>Georg Friedrich</translation>
    </message>
</context>
<context>
    <name>c_composer.name_last</name>
    <message>
        <source>Handel</source>
        <translation>Händel</translation>
    </message>
</context>
<context>
    <name>g_time_zone.time_zone_name</name>
    <message>
        <source>Europe/Vienna</source>
        <translation>Europa/Wien</translation>
    </message>
</context>
<context>
    <name>c_concept.question</name>
    <message>
        <source>What is a scale?</source>
        <translation>Was ist eine Tonleiter?</translation>
    </message>
</context>
<context>
    <name>c_term.answer_1</name>
    <message>
        <source>Fast and lively</source>
        <translation>Schnell und lebhaft</translation>
    </message>
</context>
<context>
    <name>c_instrument.instrument_name</name>
    <message>
        <source>Clarinet</source>
        <translation>Klarinette</translation>
    </message>
</context>
<context>
    <name>c_symbol.question_text</name>
    <message>
        <source>What is this symbol called?</source>
        <translation>Wie heißt dieses Zeichen?</translation>
    </message>
</context>
<context>
    <name>c_ornament.question_text</name>
    <message>
        <source>Which ornament is written here?</source>
        <translation>Welche Verzierung steht hier?</translation>
    </message>
</context>
<context>
    <name>c_content_question.question_name</name>
    <message>
        <source>Cadences</source>
        <translation>Kadenzen</translation>
    </message>
    <message>
        <source>Intervals</source>
        <translation>Intervalle</translation>
    </message>
    <message>
        <source>Chords</source>
        <translation>Akkorde</translation>
    </message>
</context>
<context>
    <name>c_content_rating.rating_name</name>
    <message>
        <source>Beginner</source>
        <translation>Anfänger</translation>
    </message>
</context>
<context>
    <name>TContentQuestionData</name>
    <message>
        <source>Multiple choice</source>
        <translation>Mehrfachauswahl</translation>
    </message>
</context>
</TS>
