<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pl">
<context>
    <name>TestSettings</name>
    <message>
        <source>Hello</source>
        <translation>Cześć</translation>
    </message>
</context>
</TS>
