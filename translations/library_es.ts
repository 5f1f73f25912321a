<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es" sourcelanguage="pt_BR">
<context>
    <name>library::Library</name>
    <message>
        <source>A biblioteca não está iniciada (LibExit já foi chamada)</source>
        <translation>La biblioteca no está iniciada (LibExit ya fue llamada)</translation>
    </message>
    <message>
        <source>Data/hora do servidor é muito diferente do computador local.</source>
        <translation>La fecha/hora del servidor es muy diferente de la del equipo local.</translation>
    </message>
</context>
</TS>
