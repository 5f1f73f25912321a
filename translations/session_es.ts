<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es" sourcelanguage="pt_BR">
<context>
    <name>session::ConnectionSettings</name>
    <message>
        <source>%1 em %2 deve ser um número inteiro de segundos</source>
        <translation>%1 en %2 debe ser un número entero de segundos</translation>
    </message>
</context>
<context>
    <name>session::DataModule</name>
    <message>
        <source>A senha do papel MORVA_USER não está configurada (connection/role_password em %1)</source>
        <translation>La contraseña del rol MORVA_USER no está configurada (connection/role_password en %1)</translation>
    </message>
</context>
<context>
    <name>session::Database</name>
    <message>
        <source>A conexão própria da biblioteca não está configurada: falta %1</source>
        <translation>La conexión propia de la biblioteca no está configurada: falta %1</translation>
    </message>
    <message>
        <source>A conexão com o servidor foi refeita: agora conectado a %1, um servidor em espera (somente leitura).</source>
        <translation>Se rehízo la conexión con el servidor: ahora conectado a %1, un servidor en espera (solo lectura).</translation>
    </message>
    <message>
        <source>A conexão com o servidor foi refeita: agora conectado a %1, o servidor principal.</source>
        <translation>Se rehízo la conexión con el servidor: ahora conectado a %1, el servidor principal.</translation>
    </message>
</context>
<context>
    <name>session::Query</name>
    <message>
        <source>&apos;%1&apos; não é um valor inteiro válido</source>
        <translation>&apos;%1&apos; no es un valor entero válido</translation>
    </message>
    <message>
        <source>&apos;%1&apos; não é um valor numérico válido</source>
        <translation>&apos;%1&apos; no es un valor numérico válido</translation>
    </message>
    <message>
        <source>O parâmetro %1 recebeu um valor que não é um número finito (%2).</source>
        <translation>El parámetro %1 recibió un valor que no es un número finito (%2).</translation>
    </message>
    <message>
        <source>Alias de banco de dados desconhecido: %1</source>
        <translation>Alias de base de datos desconocido: %1</translation>
    </message>
    <message>
        <source>Campo &apos;%1&apos; não encontrado</source>
        <translation>Campo &apos;%1&apos; no encontrado</translation>
    </message>
</context>
<context>
    <name>session::Routines</name>
    <message>
        <source>Tipo de dado inválido!</source>
        <translation>¡Tipo de dato inválido!</translation>
    </message>
</context>
<context>
    <name>session::StatementProgress</name>
    <message>
        <source>Consultando o banco de dados...</source>
        <translation>Consultando la base de datos...</translation>
    </message>
    <message>
        <source>Cancelar</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Aguarde</source>
        <translation>Espere</translation>
    </message>
</context>
</TS>
