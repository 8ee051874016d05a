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
    <message>
        <source>Allow hidden 5ths within the excerpt when...</source>
        <translation>Verdeckte Quinten im Satz erlauben, wenn...</translation>
    </message>
    <message>
        <source>and the upper part resolves by step</source>
        <translation>und die Oberstimme schrittweise weitergeht</translation>
    </message>
</context>
<context>
    <name>GuiBase</name>
    <message>
        <source>Between any voices</source>
        <translation>Zwischen beliebigen Stimmen</translation>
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
