<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es" sourcelanguage="pt_BR">
<context>
    <name>TF_PesquisaGlobal</name>
    <message>
        <source>Modo de Pesquisa:</source>
        <translation>Modo de Búsqueda:</translation>
    </message>
    <message>
        <source>Modo de Pesquisa</source>
        <translation>Modo de Búsqueda</translation>
    </message>
    <message>
        <source>Conteúdo</source>
        <translation>Contenido</translation>
    </message>
    <message>
        <source>Considera o conteúdo do campo para executar a pesquisa</source>
        <translation>Busca el texto en cualquier parte del campo</translation>
    </message>
    <message>
        <source>Iniciado por</source>
        <translation>Comienza con</translation>
    </message>
    <message>
        <source>Considera o início do campo para executar a pesquisa</source>
        <translation>Busca el texto al inicio del campo</translation>
    </message>
    <message>
        <source>Finalizado por</source>
        <translation>Termina con</translation>
    </message>
    <message>
        <source>Considera o final do campo para executar a pesquisa</source>
        <translation>Busca el texto al final del campo</translation>
    </message>
    <message>
        <source>Texto da pesquisa</source>
        <translation>Texto de búsqueda</translation>
    </message>
    <message>
        <source>&amp;Pesquisar</source>
        <translation>&amp;Buscar</translation>
    </message>
    <message>
        <source>Erro no filtro!</source>
        <translation>¡Error en el filtro!</translation>
    </message>
    <message>
        <source>A consulta da pesquisa não tem o parâmetro :WordSearch</source>
        <translation>La consulta de la búsqueda no tiene el parámetro :WordSearch</translation>
    </message>
</context>
<context>
    <name>TF_PesquisaGlobal2</name>
    <message>
        <source>&amp;Pesquisar</source>
        <translation>&amp;Buscar</translation>
    </message>
</context>
<context>
    <name>TF_PesquisaGlobal5Report</name>
    <message>
        <source>Situação</source>
        <translation>Situación</translation>
    </message>
    <message>
        <source>Ativos</source>
        <translation>Activos</translation>
    </message>
    <message>
        <source>Inativos</source>
        <translation>Inactivos</translation>
    </message>
    <message>
        <source>Caixa</source>
        <translation>Mayúsculas/minúsculas</translation>
    </message>
    <message>
        <source>Seleção</source>
        <translation>Selección</translation>
    </message>
    <message>
        <source>Selecionar Todos</source>
        <translation>Seleccionar todos</translation>
    </message>
    <message>
        <source>Desmarcar Todos</source>
        <translation>Desmarcar todos</translation>
    </message>
    <message>
        <source>Inverter Seleção</source>
        <translation>Invertir selección</translation>
    </message>
    <message>
        <source>A consulta tem mais colunas do que a grade da pesquisa mostra</source>
        <translation>La consulta tiene más columnas de las que muestra la grilla de la búsqueda</translation>
    </message>
    <message>
        <source>A consulta da pesquisa com seleção múltipla não tem a coluna SEL</source>
        <translation>La consulta de la búsqueda con selección múltiple no tiene la columna SEL</translation>
    </message>
    <message>
        <source>Informe uma das situações, &quot;Ativo&quot; ou &quot;Inativo&quot; !</source>
        <translation>¡Indique una de las situaciones, &quot;Activo&quot; o &quot;Inactivo&quot;!</translation>
    </message>
</context>
<context>
    <name>lookup::LookupDialog</name>
    <message>
        <source>Pesquisa </source>
        <translation>Búsqueda </translation>
    </message>
    <message>
        <source>Pesquisa</source>
        <translation>Búsqueda</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;Aceptar</translation>
    </message>
    <message>
        <source>&amp;Cancela</source>
        <translation>&amp;Cancelar</translation>
    </message>
    <message>
        <source>&amp;Localizar</source>
        <translation>&amp;Localizar</translation>
    </message>
    <message>
        <source>Localiza um registro</source>
        <translation>Localiza un registro</translation>
    </message>
    <message>
        <source>&amp;Tabela</source>
        <translation>&amp;Tabla</translation>
    </message>
    <message>
        <source>Registros</source>
        <translation>Registros</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>Cancela</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>&amp;Pesquisar</source>
        <translation>&amp;Buscar</translation>
    </message>
    <message>
        <source>Localizar</source>
        <translation>Localizar</translation>
    </message>
</context>
<context>
    <name>lookup::LookupStatement</name>
    <message>
        <source>A consulta da pesquisa perdeu a linha %1</source>
        <translation>La consulta de la búsqueda perdió la línea %1</translation>
    </message>
    <message>
        <source>Operador de pesquisa desconhecido: &apos;%1&apos;</source>
        <translation>Operador de búsqueda desconocido: &apos;%1&apos;</translation>
    </message>
    <message>
        <source>A coluna de situação &apos;%1&apos; não é um nome simples de coluna (letras, dígitos e _ $ #, começando por uma letra)</source>
        <translation>La columna de situación &apos;%1&apos; no es un nombre simple de columna (letras, dígitos y _ $ #, comenzando por una letra)</translation>
    </message>
    <message>
        <source>A âncora WHERE da pesquisa está depois da ORDER BY</source>
        <translation>El ancla WHERE de la búsqueda está después del ORDER BY</translation>
    </message>
</context>
<context>
    <name>lookup::SearchControls</name>
    <message>
        <source>Iniciado</source>
        <translation>Comienza con</translation>
    </message>
    <message>
        <source>Finalizado</source>
        <translation>Termina con</translation>
    </message>
    <message>
        <source>Contendo</source>
        <translation>Contiene</translation>
    </message>
    <message>
        <source>Coluna da pesquisa</source>
        <translation>Columna de búsqueda</translation>
    </message>
    <message>
        <source>Operador da pesquisa</source>
        <translation>Operador de búsqueda</translation>
    </message>
    <message>
        <source>Texto da pesquisa</source>
        <translation>Texto de búsqueda</translation>
    </message>
    <message>
        <source>&amp;Maiúsculas</source>
        <translation>&amp;Mayúsculas</translation>
    </message>
    <message>
        <source>Mi&amp;núsculas</source>
        <translation>Mi&amp;núsculas</translation>
    </message>
    <message>
        <source>&amp;Idêntico</source>
        <translation>&amp;Idéntico</translation>
    </message>
</context>
</TS>
