<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="pt_BR">
<context>
    <name>ui::DialogWords</name>
    <message>
        <source>Warning</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>Confirm</translation>
    </message>
    <message>
        <source>&amp;Yes</source>
        <translation>&amp;Yes</translation>
    </message>
    <message>
        <source>&amp;No</source>
        <translation>&amp;No</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>&amp;Abort</source>
        <translation>&amp;Abort</translation>
    </message>
    <message>
        <source>&amp;Retry</source>
        <translation>&amp;Retry</translation>
    </message>
    <message>
        <source>&amp;Ignore</source>
        <translation>&amp;Ignore</translation>
    </message>
    <message>
        <source>N&amp;o to All</source>
        <translation>N&amp;o to All</translation>
    </message>
    <message>
        <source>Yes to &amp;All</source>
        <translation>Yes to &amp;All</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Help</translation>
    </message>
</context>
<context>
    <name>ui::Handlers</name>
    <message>
        <source>Erro desconhecido</source>
        <translation>Unknown error</translation>
    </message>
</context>
<context>
    <name>ui::Localizer</name>
    <message>
        <source>Não foi possível ler o arquivo de tradução &quot;%1&quot;: %2</source>
        <translation>Could not read the translation file &quot;%1&quot;: %2</translation>
    </message>
</context>
<context>
    <name>ui::PrivateSettings</name>
    <message>
        <source>O arquivo de configuração %1 %2; ele não foi lido.</source>
        <translation>The settings file %1 %2; it was not read.</translation>
    </message>
    <message>
        <source>um pipe (FIFO)</source>
        <translation>a pipe (FIFO)</translation>
    </message>
    <message>
        <source>uma pasta</source>
        <translation>a folder</translation>
    </message>
    <message>
        <source>um socket</source>
        <translation>a socket</translation>
    </message>
    <message>
        <source>um dispositivo</source>
        <translation>a device</translation>
    </message>
    <message>
        <source>um arquivo especial</source>
        <translation>a special file</translation>
    </message>
    <message>
        <source>não é um arquivo comum, é %1</source>
        <translation>is not a regular file, it is %1</translation>
    </message>
    <message>
        <source>contém senhas e pertence a outro usuário (uid %1; você é o uid %2): só um arquivo seu é lido</source>
        <translation>holds passwords and belongs to another user (uid %1; you are uid %2): only a file of your own is read</translation>
    </message>
    <message>
        <source>contém senhas e pode ser lido ou alterado por outros usuários além do dono (deixe-o acessível somente ao dono: chmod 600 %1)</source>
        <translation>holds passwords and can be read or changed by users other than its owner (make it accessible to the owner only: chmod 600 %1)</translation>
    </message>
    <message>
        <source>não pôde ser lido (%1)</source>
        <translation>could not be read (%1)</translation>
    </message>
    <message>
        <source>é grande demais para um arquivo de configuração</source>
        <translation>is too large for a settings file</translation>
    </message>
    <message>
        <source>não pôde ser aberto (%1)</source>
        <translation>could not be opened (%1)</translation>
    </message>
    <message>
        <source>não pôde ser examinado (%1)</source>
        <translation>could not be examined (%1)</translation>
    </message>
</context>
</TS>
