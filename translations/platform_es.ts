<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es" sourcelanguage="pt_BR">
<context>
    <name>mail::Address</name>
    <message>
        <source>&quot;%1&quot; não é um endereço de e-mail válido.</source>
        <translation>&quot;%1&quot; no es una dirección de correo válida.</translation>
    </message>
    <message>
        <source>Informe ao menos um destinatário.</source>
        <translation>Indique al menos un destinatario.</translation>
    </message>
</context>
<context>
    <name>mail::Sender</name>
    <message>
        <source>Envio cancelado: o e-mail não foi enviado.</source>
        <translation>Envío cancelado: el correo no fue enviado.</translation>
    </message>
    <message>
        <source>Não foi possível conectar ao servidor de e-mail %1: %2</source>
        <translation>No fue posible conectarse al servidor de correo %1: %2</translation>
    </message>
    <message>
        <source>O servidor de e-mail %1 não respondeu: %2</source>
        <translation>El servidor de correo %1 no respondió: %2</translation>
    </message>
    <message>
        <source>O servidor de e-mail %1 não oferece conexão segura (STARTTLS), que a configuração exige; nada foi enviado. Use smtps:// se o servidor o tem, ou tls=optional para enviar sem criptografia.</source>
        <translation>El servidor de correo %1 no ofrece conexión segura (STARTTLS), que la configuración exige; no se envió nada. Use smtps:// si el servidor lo tiene, o tls=optional para enviar sin cifrado.</translation>
    </message>
    <message>
        <source>A conexão segura com o servidor de e-mail %1 falhou: %2. Um certificado da própria empresa pede a sua autoridade em ca_file na configuração.</source>
        <translation>La conexión segura con el servidor de correo %1 falló: %2. Un certificado de la propia empresa requiere su autoridad en ca_file en la configuración.</translation>
    </message>
    <message>
        <source>A conexão segura com o servidor de e-mail %1 falhou: %2</source>
        <translation>La conexión segura con el servidor de correo %1 falló: %2</translation>
    </message>
    <message>
        <source>O servidor de e-mail %1 não oferece autenticação para o usuário configurado nesta conexão.</source>
        <translation>El servidor de correo %1 no ofrece autenticación para el usuario configurado en esta conexión.</translation>
    </message>
    <message>
        <source>O servidor de e-mail %1 recusou o usuário &quot;%2&quot; e a senha configurados: %3</source>
        <translation>El servidor de correo %1 rechazó el usuario &quot;%2&quot; y la contraseña configurados: %3</translation>
    </message>
    <message>
        <source>O servidor de e-mail %1 não aceita uma mensagem deste tamanho; nada foi enviado: %2</source>
        <translation>El servidor de correo %1 no acepta un mensaje de este tamaño; no se envió nada: %2</translation>
    </message>
    <message>
        <source>O servidor de e-mail %1 exige usuário e senha (user e password na configuração): %2</source>
        <translation>El servidor de correo %1 exige usuario y contraseña (user y password en la configuración): %2</translation>
    </message>
    <message>
        <source>O servidor de e-mail recusou o destinatário %1; nada foi enviado: %2</source>
        <translation>El servidor de correo rechazó el destinatario %1; no se envió nada: %2</translation>
    </message>
    <message>
        <source>O servidor de e-mail recusou o remetente %1: %2</source>
        <translation>El servidor de correo rechazó el remitente %1: %2</translation>
    </message>
    <message>
        <source>O envio do e-mail pelo servidor %1 falhou: %2</source>
        <translation>El envío del correo por el servidor %1 falló: %2</translation>
    </message>
</context>
<context>
    <name>mail::Settings</name>
    <message>
        <source>Configuração de e-mail inválida em %1: %2</source>
        <translation>Configuración de correo inválida en %1: %2</translation>
    </message>
    <message>
        <source>o usuário e a senha vão em user e password, não em server</source>
        <translation>el usuario y la contraseña van en user y password, no en server</translation>
    </message>
    <message>
        <source>tls é required ou optional, não &quot;%1&quot;</source>
        <translation>tls es required u optional, no &quot;%1&quot;</translation>
    </message>
    <message>
        <source>from precisa de um endereço de e-mail (&quot;%1&quot;)</source>
        <translation>from necesita una dirección de correo (&quot;%1&quot;)</translation>
    </message>
</context>
<context>
    <name>report::Output</name>
    <message>
        <source>Nada foi impresso: o relatório tem %1 página(s) e nenhuma está nas páginas pedidas (%2).</source>
        <translation>No se imprimió nada: el informe tiene %1 página(s) y ninguna está en las páginas pedidas (%2).</translation>
    </message>
</context>
<context>
    <name>report::PrintQueue</name>
    <message>
        <source>O relatório não foi impresso: a impressora &quot;%1&quot; %2 (%3).</source>
        <translation>El informe no se imprimió: la impresora &quot;%1&quot; %2 (%3).</translation>
    </message>
    <message>
        <source>não pôde ser consultada</source>
        <translation>no pudo consultarse</translation>
    </message>
    <message>
        <source>interrompeu o trabalho %1</source>
        <translation>interrumpió el trabajo %1</translation>
    </message>
    <message>
        <source>não está aceitando trabalhos</source>
        <translation>no está aceptando trabajos</translation>
    </message>
    <message>
        <source>está parada</source>
        <translation>está detenida</translation>
    </message>
    <message>
        <source>recusou o trabalho</source>
        <translation>rechazó el trabajo</translation>
    </message>
</context>
<context>
    <name>report::QueueJob</name>
    <message>
        <source>O relatório não foi impresso: %1</source>
        <translation>El informe no se imprimió: %1</translation>
    </message>
    <message>
        <source>nenhuma impressora foi escolhida.</source>
        <translation>no se eligió ninguna impresora.</translation>
    </message>
    <message>
        <source>não foi possível criar o arquivo temporário em %1 (%2).</source>
        <translation>no fue posible crear el archivo temporal en %1 (%2).</translation>
    </message>
    <message>
        <source>não foi possível gravar o arquivo temporário %1.</source>
        <translation>no fue posible grabar el archivo temporal %1.</translation>
    </message>
</context>
<context>
    <name>report::Viewer</name>
    <message>
        <source>O relatório não foi gerado por inteiro; não será impresso</source>
        <translation>El informe no se generó por completo; no será impreso</translation>
    </message>
</context>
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
