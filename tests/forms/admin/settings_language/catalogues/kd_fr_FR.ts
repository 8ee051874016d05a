<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name>formSettingsNoteNames</name>
    <message>
        <source>Note Names</source>
        <translation>Noms des notes</translation>
    </message>
    <message>
        <source>Use H for note B natural</source>
        <translation>Utiliser H pour la note si bécarre</translation>
    </message>
</context>
</TS>
