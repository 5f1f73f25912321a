<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="pt_BR">
<context>
    <name>session::ConnectionSettings</name>
    <message>
        <source>%1 em %2 deve ser um número inteiro de segundos</source>
        <translation>%1 in %2 must be a whole number of seconds</translation>
    </message>
</context>
<context>
    <name>session::DataModule</name>
    <message>
        <source>A senha do papel MORVA_USER não está configurada (connection/role_password em %1)</source>
        <translation>The password of role MORVA_USER is not set (connection/role_password in %1)</translation>
    </message>
</context>
<context>
    <name>session::Database</name>
    <message>
        <source>A conexão própria da biblioteca não está configurada: falta %1</source>
        <translation>The library&apos;s own connection is not set up: %1 is missing</translation>
    </message>
    <message>
        <source>A conexão com o servidor foi refeita: agora conectado a %1, um servidor em espera (somente leitura).</source>
        <translation>The connection to the server was made again: now connected to %1, a standby server (read only).</translation>
    </message>
    <message>
        <source>A conexão com o servidor foi refeita: agora conectado a %1, o servidor principal.</source>
        <translation>The connection to the server was made again: now connected to %1, the primary server.</translation>
    </message>
</context>
<context>
    <name>session::Query</name>
    <message>
        <source>&apos;%1&apos; não é um valor inteiro válido</source>
        <translation>&apos;%1&apos; is not a valid whole number</translation>
    </message>
    <message>
        <source>&apos;%1&apos; não é um valor numérico válido</source>
        <translation>&apos;%1&apos; is not a valid number</translation>
    </message>
    <message>
        <source>O parâmetro %1 recebeu um valor que não é um número finito (%2).</source>
        <translation>Parameter %1 was given a value that is not a finite number (%2).</translation>
    </message>
    <message>
        <source>Alias de banco de dados desconhecido: %1</source>
        <translation>Unknown database alias: %1</translation>
    </message>
    <message>
        <source>Campo &apos;%1&apos; não encontrado</source>
        <translation>Field &apos;%1&apos; not found</translation>
    </message>
</context>
<context>
    <name>session::Routines</name>
    <message>
        <source>Tipo de dado inválido!</source>
        <translation>Invalid data type!</translation>
    </message>
</context>
<context>
    <name>session::StatementProgress</name>
    <message>
        <source>Consultando o banco de dados...</source>
        <translation>Querying the database...</translation>
    </message>
    <message>
        <source>Cancelar</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Aguarde</source>
        <translation>Please wait</translation>
    </message>
</context>
</TS>
