<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>TestSettings</name>
    <message>
        <source>Hello</source>
        <translation>Hi</translation>
    </message>
</context>
</TS>
