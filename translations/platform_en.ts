<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="pt_BR">
<context>
    <name>mail::Address</name>
    <message>
        <source>&quot;%1&quot; não é um endereço de e-mail válido.</source>
        <translation>&quot;%1&quot; is not a valid e-mail address.</translation>
    </message>
    <message>
        <source>Informe ao menos um destinatário.</source>
        <translation>Enter at least one recipient.</translation>
    </message>
</context>
<context>
    <name>mail::Sender</name>
    <message>
        <source>Envio cancelado: o e-mail não foi enviado.</source>
        <translation>Sending cancelled: the e-mail was not sent.</translation>
    </message>
    <message>
        <source>Não foi possível conectar ao servidor de e-mail %1: %2</source>
        <translation>Could not connect to the mail server %1: %2</translation>
    </message>
    <message>
        <source>O servidor de e-mail %1 não respondeu: %2</source>
        <translation>The mail server %1 did not answer: %2</translation>
    </message>
    <message>
        <source>O servidor de e-mail %1 não oferece conexão segura (STARTTLS), que a configuração exige; nada foi enviado. Use smtps:// se o servidor o tem, ou tls=optional para enviar sem criptografia.</source>
        <translation>The mail server %1 offers no secure connection (STARTTLS), which the settings require; nothing was sent. Use smtps:// if the server has it, or tls=optional to send without encryption.</translation>
    </message>
    <message>
        <source>A conexão segura com o servidor de e-mail %1 falhou: %2. Um certificado da própria empresa pede a sua autoridade em ca_file na configuração.</source>
        <translation>The secure connection to the mail server %1 failed: %2. A certificate of the company&apos;s own needs its authority in ca_file in the settings.</translation>
    </message>
    <message>
        <source>A conexão segura com o servidor de e-mail %1 falhou: %2</source>
        <translation>The secure connection to the mail server %1 failed: %2</translation>
    </message>
    <message>
        <source>O servidor de e-mail %1 não oferece autenticação para o usuário configurado nesta conexão.</source>
        <translation>The mail server %1 offers no authentication for the user set for this connection.</translation>
    </message>
    <message>
        <source>O servidor de e-mail %1 recusou o usuário &quot;%2&quot; e a senha configurados: %3</source>
        <translation>The mail server %1 refused the user &quot;%2&quot; and the password set: %3</translation>
    </message>
    <message>
        <source>O servidor de e-mail %1 não aceita uma mensagem deste tamanho; nada foi enviado: %2</source>
        <translation>The mail server %1 does not take a message of this size; nothing was sent: %2</translation>
    </message>
    <message>
        <source>O servidor de e-mail %1 exige usuário e senha (user e password na configuração): %2</source>
        <translation>The mail server %1 requires a user and password (user and password in the settings): %2</translation>
    </message>
    <message>
        <source>O servidor de e-mail recusou o destinatário %1; nada foi enviado: %2</source>
        <translation>The mail server refused the recipient %1; nothing was sent: %2</translation>
    </message>
    <message>
        <source>O servidor de e-mail recusou o remetente %1: %2</source>
        <translation>The mail server refused the sender %1: %2</translation>
    </message>
    <message>
        <source>O envio do e-mail pelo servidor %1 falhou: %2</source>
        <translation>Sending the e-mail through the server %1 failed: %2</translation>
    </message>
</context>
<context>
    <name>mail::Settings</name>
    <message>
        <source>Configuração de e-mail inválida em %1: %2</source>
        <translation>Invalid mail settings in %1: %2</translation>
    </message>
    <message>
        <source>o usuário e a senha vão em user e password, não em server</source>
        <translation>the user and the password go in user and password, not in server</translation>
    </message>
    <message>
        <source>tls é required ou optional, não &quot;%1&quot;</source>
        <translation>tls is required or optional, not &quot;%1&quot;</translation>
    </message>
    <message>
        <source>from precisa de um endereço de e-mail (&quot;%1&quot;)</source>
        <translation>from needs an e-mail address (&quot;%1&quot;)</translation>
    </message>
</context>
<context>
    <name>report::Output</name>
    <message>
        <source>Nada foi impresso: o relatório tem %1 página(s) e nenhuma está nas páginas pedidas (%2).</source>
        <translation>Nothing was printed: the report has %1 page(s) and none is in the pages asked for (%2).</translation>
    </message>
</context>
<context>
    <name>report::PrintQueue</name>
    <message>
        <source>O relatório não foi impresso: a impressora &quot;%1&quot; %2 (%3).</source>
        <translation>The report was not printed: the printer &quot;%1&quot; %2 (%3).</translation>
    </message>
    <message>
        <source>não pôde ser consultada</source>
        <translation>could not be queried</translation>
    </message>
    <message>
        <source>interrompeu o trabalho %1</source>
        <translation>stopped job %1</translation>
    </message>
    <message>
        <source>não está aceitando trabalhos</source>
        <translation>is not accepting jobs</translation>
    </message>
    <message>
        <source>está parada</source>
        <translation>is stopped</translation>
    </message>
    <message>
        <source>recusou o trabalho</source>
        <translation>refused the job</translation>
    </message>
</context>
<context>
    <name>report::QueueJob</name>
    <message>
        <source>O relatório não foi impresso: %1</source>
        <translation>The report was not printed: %1</translation>
    </message>
    <message>
        <source>nenhuma impressora foi escolhida.</source>
        <translation>no printer was chosen.</translation>
    </message>
    <message>
        <source>não foi possível criar o arquivo temporário em %1 (%2).</source>
        <translation>the temporary file could not be created in %1 (%2).</translation>
    </message>
    <message>
        <source>não foi possível gravar o arquivo temporário %1.</source>
        <translation>the temporary file %1 could not be written.</translation>
    </message>
</context>
<context>
    <name>report::Viewer</name>
    <message>
        <source>O relatório não foi gerado por inteiro; não será impresso</source>
        <translation>The report was not produced in full; it will not be printed</translation>
    </message>
</context>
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
