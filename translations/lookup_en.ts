<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="pt_BR">
<context>
    <name>TF_PesquisaGlobal</name>
    <message>
        <source>Modo de Pesquisa:</source>
        <translation>Search Mode:</translation>
    </message>
    <message>
        <source>Modo de Pesquisa</source>
        <translation>Search Mode</translation>
    </message>
    <message>
        <source>Conteúdo</source>
        <translation>Contains</translation>
    </message>
    <message>
        <source>Considera o conteúdo do campo para executar a pesquisa</source>
        <translation>Searches for the text anywhere in the field</translation>
    </message>
    <message>
        <source>Iniciado por</source>
        <translation>Starts with</translation>
    </message>
    <message>
        <source>Considera o início do campo para executar a pesquisa</source>
        <translation>Searches for the text at the start of the field</translation>
    </message>
    <message>
        <source>Finalizado por</source>
        <translation>Ends with</translation>
    </message>
    <message>
        <source>Considera o final do campo para executar a pesquisa</source>
        <translation>Searches for the text at the end of the field</translation>
    </message>
    <message>
        <source>Texto da pesquisa</source>
        <translation>Search text</translation>
    </message>
    <message>
        <source>&amp;Pesquisar</source>
        <translation>&amp;Search</translation>
    </message>
    <message>
        <source>Erro no filtro!</source>
        <translation>Filter error!</translation>
    </message>
    <message>
        <source>A consulta da pesquisa não tem o parâmetro :WordSearch</source>
        <translation>The lookup&apos;s query has no :WordSearch parameter</translation>
    </message>
</context>
<context>
    <name>TF_PesquisaGlobal2</name>
    <message>
        <source>&amp;Pesquisar</source>
        <translation>&amp;Search</translation>
    </message>
</context>
<context>
    <name>TF_PesquisaGlobal5Report</name>
    <message>
        <source>Situação</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Ativos</source>
        <translation>Active</translation>
    </message>
    <message>
        <source>Inativos</source>
        <translation>Inactive</translation>
    </message>
    <message>
        <source>Caixa</source>
        <translation>Letter case</translation>
    </message>
    <message>
        <source>Seleção</source>
        <translation>Selection</translation>
    </message>
    <message>
        <source>Selecionar Todos</source>
        <translation>Select all</translation>
    </message>
    <message>
        <source>Desmarcar Todos</source>
        <translation>Clear all</translation>
    </message>
    <message>
        <source>Inverter Seleção</source>
        <translation>Invert selection</translation>
    </message>
    <message>
        <source>A consulta tem mais colunas do que a grade da pesquisa mostra</source>
        <translation>The query has more columns than the lookup grid shows</translation>
    </message>
    <message>
        <source>A consulta da pesquisa com seleção múltipla não tem a coluna SEL</source>
        <translation>The multiple-selection lookup&apos;s query has no SEL column</translation>
    </message>
    <message>
        <source>Informe uma das situações, &quot;Ativo&quot; ou &quot;Inativo&quot; !</source>
        <translation>Choose a status, &quot;Active&quot; or &quot;Inactive&quot;!</translation>
    </message>
</context>
<context>
    <name>lookup::LookupDialog</name>
    <message>
        <source>Pesquisa </source>
        <translation>Lookup </translation>
    </message>
    <message>
        <source>Pesquisa</source>
        <translation>Lookup</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancela</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message>
        <source>&amp;Localizar</source>
        <translation>&amp;Find</translation>
    </message>
    <message>
        <source>Localiza um registro</source>
        <translation>Finds a record</translation>
    </message>
    <message>
        <source>&amp;Tabela</source>
        <translation>&amp;Table</translation>
    </message>
    <message>
        <source>Registros</source>
        <translation>Records</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancela</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>&amp;Pesquisar</source>
        <translation>&amp;Search</translation>
    </message>
    <message>
        <source>Localizar</source>
        <translation>Find</translation>
    </message>
</context>
<context>
    <name>lookup::LookupStatement</name>
    <message>
        <source>A consulta da pesquisa perdeu a linha %1</source>
        <translation>The lookup&apos;s query lost its line %1</translation>
    </message>
    <message>
        <source>Operador de pesquisa desconhecido: &apos;%1&apos;</source>
        <translation>Unknown search operator: &apos;%1&apos;</translation>
    </message>
    <message>
        <source>A coluna de situação &apos;%1&apos; não é um nome simples de coluna (letras, dígitos e _ $ #, começando por uma letra)</source>
        <translation>The status column &apos;%1&apos; is not a plain column name (letters, digits and _ $ #, starting with a letter)</translation>
    </message>
    <message>
        <source>A âncora WHERE da pesquisa está depois da ORDER BY</source>
        <translation>The lookup&apos;s WHERE anchor comes after its ORDER BY</translation>
    </message>
</context>
<context>
    <name>lookup::SearchControls</name>
    <message>
        <source>Iniciado</source>
        <translation>Starts with</translation>
    </message>
    <message>
        <source>Finalizado</source>
        <translation>Ends with</translation>
    </message>
    <message>
        <source>Contendo</source>
        <translation>Contains</translation>
    </message>
    <message>
        <source>Coluna da pesquisa</source>
        <translation>Search column</translation>
    </message>
    <message>
        <source>Operador da pesquisa</source>
        <translation>Search operator</translation>
    </message>
    <message>
        <source>Texto da pesquisa</source>
        <translation>Search text</translation>
    </message>
    <message>
        <source>&amp;Maiúsculas</source>
        <translation>&amp;Upper case</translation>
    </message>
    <message>
        <source>Mi&amp;núsculas</source>
        <translation>&amp;Lower case</translation>
    </message>
    <message>
        <source>&amp;Idêntico</source>
        <translation>&amp;Exact</translation>
    </message>
</context>
</TS>
