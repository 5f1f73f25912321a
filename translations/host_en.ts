<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="pt_BR">
<context>
    <name>LookupColumns</name>
    <message>
        <source>Código</source>
        <translation>Code</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>Busca</source>
        <translation>Search Code</translation>
    </message>
    <message>
        <source>Endereço</source>
        <translation>Address</translation>
    </message>
</context>
<context>
    <name>host::DemoMenu</name>
    <message>
        <source>&amp;Demonstração</source>
        <translation>&amp;Demo</translation>
    </message>
    <message>
        <source>Provocar erro do servidor</source>
        <translation>Cause a server error</translation>
    </message>
    <message>
        <source>Provocar falha da contabilização on-line</source>
        <translation>Cause an online accounting failure</translation>
    </message>
</context>
<context>
    <name>host::HostWindow</name>
    <message>
        <source>Banco de dados: %1
Usuário: %2   Empresa: %3   Idioma: %4
Relógio do servidor: %5 h do local</source>
        <translation>Database: %1
User: %2   Company: %3   Language: %4
Server clock: %5 h from local</translation>
    </message>
    <message>
        <source>O pallet-host não pôde iniciar.</source>
        <translation>pallet-host could not start.</translation>
    </message>
    <message>
        <source>Relatório de Pallets e Produção</source>
        <translation>Pallet and Production Report</translation>
    </message>
    <message>
        <source>Relatório de Pallets e Produção (não modal)</source>
        <translation>Pallet and Production Report (modeless)</translation>
    </message>
    <message>
        <source>&amp;Relatórios</source>
        <translation>&amp;Reports</translation>
    </message>
    <message>
        <source>Sair</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>Relatórios</source>
        <translation>Reports</translation>
    </message>
    <message>
        <source>libpalletreport.so carregada</source>
        <translation>libpalletreport.so loaded</translation>
    </message>
</context>
<context>
    <name>host::LookupDemo</name>
    <message>
        <source>nada</source>
        <translation>nothing</translation>
    </message>
    <message>
        <source>&amp;Pesquisas</source>
        <translation>&amp;Lookups</translation>
    </message>
    <message>
        <source>Pesquisa de produto</source>
        <translation>Product lookup</translation>
    </message>
    <message>
        <source>Pesquisa de endereços (seleção múltipla)</source>
        <translation>Address lookup (multiple selection)</translation>
    </message>
    <message>
        <source>Pesquisa de produto por palavra</source>
        <translation>Product lookup by word</translation>
    </message>
    <message>
        <source>Pesquisa de almoxarifado</source>
        <translation>Warehouse lookup</translation>
    </message>
    <message>
        <source>Escolhido: %1</source>
        <translation>Chosen: %1</translation>
    </message>
</context>
</TS>
