<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>PartWritingRulesetEditor</name>
    <message>
        <source>Rules</source>
        <translation>Regeln</translation>
    </message>
    <message>
        <source>heading2</source>
        <translation>heading2-large</translation>
    </message>
</context>
<context>
    <name>TPartWritingRulesetEditor</name>
    <message>
        <source>You must provide a name for this ruleset.</source>
        <translation>Geben Sie dem Regelsatz für den vierstimmigen Satz einen Namen.</translation>
    </message>
</context>
<context>
    <name>CounterpointRulesetEditor</name>
    <message>
        <source>Species Rule Settings</source>
        <translation>Regeln der Gattungen</translation>
    </message>
</context>
<context>
    <name>TCounterpointRulesetEditor</name>
    <message>
        <source>You must provide a name for this ruleset.</source>
        <translation>Geben Sie dem Regelsatz für den Kontrapunkt einen Namen.</translation>
    </message>
</context>
</TS>
