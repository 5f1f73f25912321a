<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es" sourcelanguage="pt_BR">
<context>
    <name>ui::DialogWords</name>
    <message>
        <source>Warning</source>
        <translation>Advertencia</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Información</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>Confirmar</translation>
    </message>
    <message>
        <source>&amp;Yes</source>
        <translation>&amp;Sí</translation>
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
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>&amp;Abort</source>
        <translation>&amp;Abortar</translation>
    </message>
    <message>
        <source>&amp;Retry</source>
        <translation>&amp;Reintente</translation>
    </message>
    <message>
        <source>&amp;Ignore</source>
        <translation>&amp;Pasar por alto</translation>
    </message>
    <message>
        <source>N&amp;o to All</source>
        <translation>N&amp;o a todo</translation>
    </message>
    <message>
        <source>Yes to &amp;All</source>
        <translation>Sí &amp;a todo</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Ayudar</translation>
    </message>
</context>
<context>
    <name>ui::Handlers</name>
    <message>
        <source>Erro desconhecido</source>
        <translation>Error desconocido</translation>
    </message>
</context>
<context>
    <name>ui::Localizer</name>
    <message>
        <source>Não foi possível ler o arquivo de tradução &quot;%1&quot;: %2</source>
        <translation>No fue posible leer el archivo de traducción &quot;%1&quot;: %2</translation>
    </message>
</context>
<context>
    <name>ui::PrivateSettings</name>
    <message>
        <source>O arquivo de configuração %1 %2; ele não foi lido.</source>
        <translation>El archivo de configuración %1 %2; no fue leído.</translation>
    </message>
    <message>
        <source>um pipe (FIFO)</source>
        <translation>un pipe (FIFO)</translation>
    </message>
    <message>
        <source>uma pasta</source>
        <translation>una carpeta</translation>
    </message>
    <message>
        <source>um socket</source>
        <translation>un socket</translation>
    </message>
    <message>
        <source>um dispositivo</source>
        <translation>un dispositivo</translation>
    </message>
    <message>
        <source>um arquivo especial</source>
        <translation>un archivo especial</translation>
    </message>
    <message>
        <source>não é um arquivo comum, é %1</source>
        <translation>no es un archivo común, es %1</translation>
    </message>
    <message>
        <source>contém senhas e pertence a outro usuário (uid %1; você é o uid %2): só um arquivo seu é lido</source>
        <translation>contiene contraseñas y pertenece a otro usuario (uid %1; usted es el uid %2): solo se lee un archivo suyo</translation>
    </message>
    <message>
        <source>contém senhas e pode ser lido ou alterado por outros usuários além do dono (deixe-o acessível somente ao dono: chmod 600 %1)</source>
        <translation>contiene contraseñas y otros usuarios además del dueño pueden leerlo o modificarlo (déjelo accesible solo para el dueño: chmod 600 %1)</translation>
    </message>
    <message>
        <source>não pôde ser lido (%1)</source>
        <translation>no pudo leerse (%1)</translation>
    </message>
    <message>
        <source>é grande demais para um arquivo de configuração</source>
        <translation>es demasiado grande para un archivo de configuración</translation>
    </message>
    <message>
        <source>não pôde ser aberto (%1)</source>
        <translation>no pudo abrirse (%1)</translation>
    </message>
    <message>
        <source>não pôde ser examinado (%1)</source>
        <translation>no pudo examinarse (%1)</translation>
    </message>
</context>
</TS>
