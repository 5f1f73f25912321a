<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="pt_BR">
<context>
    <name>library::Library</name>
    <message>
        <source>A biblioteca não está iniciada (LibExit já foi chamada)</source>
        <translation>The library is not started (LibExit was already called)</translation>
    </message>
    <message>
        <source>Data/hora do servidor é muito diferente do computador local.</source>
        <translation>The server&apos;s date and time are very different from this computer&apos;s.</translation>
    </message>
</context>
</TS>
