<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es" sourcelanguage="pt_BR">
<context>
    <name>LookupColumns</name>
    <message>
        <source>Código</source>
        <translation>Código</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Descripción</translation>
    </message>
    <message>
        <source>Busca</source>
        <translation>Búsqueda</translation>
    </message>
    <message>
        <source>Endereço</source>
        <translation>Ubicación</translation>
    </message>
</context>
<context>
    <name>host::DemoMenu</name>
    <message>
        <source>&amp;Demonstração</source>
        <translation>&amp;Demostración</translation>
    </message>
    <message>
        <source>Provocar erro do servidor</source>
        <translation>Provocar error del servidor</translation>
    </message>
    <message>
        <source>Provocar falha da contabilização on-line</source>
        <translation>Provocar falla de la contabilización en línea</translation>
    </message>
</context>
<context>
    <name>host::HostWindow</name>
    <message>
        <source>Banco de dados: %1
Usuário: %2   Empresa: %3   Idioma: %4
Relógio do servidor: %5 h do local</source>
        <translation>Base de datos: %1
Usuario: %2   Empresa: %3   Idioma: %4
Reloj del servidor: %5 h del local</translation>
    </message>
    <message>
        <source>O pallet-host não pôde iniciar.</source>
        <translation>pallet-host no pudo iniciar.</translation>
    </message>
    <message>
        <source>Relatório de Pallets e Produção</source>
        <translation>Informe de Pallets y Producción</translation>
    </message>
    <message>
        <source>Relatório de Pallets e Produção (não modal)</source>
        <translation>Informe de Pallets y Producción (no modal)</translation>
    </message>
    <message>
        <source>&amp;Relatórios</source>
        <translation>&amp;Informes</translation>
    </message>
    <message>
        <source>Sair</source>
        <translation>Salir</translation>
    </message>
    <message>
        <source>Relatórios</source>
        <translation>Informes</translation>
    </message>
    <message>
        <source>libpalletreport.so carregada</source>
        <translation>libpalletreport.so cargada</translation>
    </message>
</context>
<context>
    <name>host::LookupDemo</name>
    <message>
        <source>nada</source>
        <translation>nada</translation>
    </message>
    <message>
        <source>&amp;Pesquisas</source>
        <translation>&amp;Búsquedas</translation>
    </message>
    <message>
        <source>Pesquisa de produto</source>
        <translation>Búsqueda de producto</translation>
    </message>
    <message>
        <source>Pesquisa de endereços (seleção múltipla)</source>
        <translation>Búsqueda de ubicaciones (selección múltiple)</translation>
    </message>
    <message>
        <source>Pesquisa de produto por palavra</source>
        <translation>Búsqueda de producto por palabra</translation>
    </message>
    <message>
        <source>Pesquisa de almoxarifado</source>
        <translation>Búsqueda de almacén</translation>
    </message>
    <message>
        <source>Escolhido: %1</source>
        <translation>Elegido: %1</translation>
    </message>
</context>
</TS>
