<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="pt_BR">
<context>
    <name>CriteriosHeader</name>
    <message>
        <source>a partir de %1</source>
        <translation>from %1</translation>
    </message>
    <message>
        <source>até %1</source>
        <translation>up to %1</translation>
    </message>
    <message>
        <source>%1 à %2</source>
        <translation>%1 to %2</translation>
    </message>
    <message>
        <source>Empresa</source>
        <translation>Company</translation>
    </message>
    <message>
        <source>Câmara</source>
        <translation>Chamber</translation>
    </message>
    <message>
        <source>Pallet</source>
        <translation>Pallet</translation>
    </message>
    <message>
        <source>Endereço</source>
        <translation>Address</translation>
    </message>
    <message>
        <source>Ordem de Produção</source>
        <translation>Production Order</translation>
    </message>
    <message>
        <source>Produto</source>
        <translation>Product</translation>
    </message>
    <message>
        <source>Mix</source>
        <translation>Mix</translation>
    </message>
    <message>
        <source>Destino</source>
        <translation>Destination</translation>
    </message>
    <message>
        <source>Etiqueta</source>
        <translation>Box Label</translation>
    </message>
    <message>
        <source>Data de Embalagem</source>
        <translation>Packing Date</translation>
    </message>
    <message>
        <source>Data de Produção</source>
        <translation>Production Date</translation>
    </message>
    <message>
        <source>Data de Alocação</source>
        <translation>Allocation Date</translation>
    </message>
    <message>
        <source>Data Abate</source>
        <translation>Slaughter Date</translation>
    </message>
    <message>
        <source>Data Base</source>
        <translation>Reference Date</translation>
    </message>
    <message>
        <source>Sintético</source>
        <translation>Summary</translation>
    </message>
</context>
<context>
    <name>LookupColumns</name>
    <message>
        <source>Código</source>
        <translation>Code</translation>
    </message>
    <message>
        <source>Câmara</source>
        <translation>Chamber</translation>
    </message>
    <message>
        <source>Endereço Almoxarifado</source>
        <translation>Warehouse Address</translation>
    </message>
    <message>
        <source>Descrição Almoxarifado</source>
        <translation>Address Description</translation>
    </message>
    <message>
        <source>N° Ordem de Produção</source>
        <translation>Production Order No.</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Description</translation>
    </message>
</context>
<context>
    <name>LookupValues</name>
    <message>
        <source>Nenhuma</source>
        <translation>None</translation>
    </message>
</context>
<context>
    <name>ReportLayouts</name>
    <message>
        <source>(continuação)</source>
        <translation>(continued)</translation>
    </message>
    <message>
        <source>Empresa:</source>
        <translation>Company:</translation>
    </message>
    <message>
        <source>Endereço Almoxarifado:</source>
        <translation>Warehouse Address:</translation>
    </message>
    <message>
        <source>Ordem de Produção:</source>
        <translation>Production Order:</translation>
    </message>
    <message>
        <source>Produto:</source>
        <translation>Product:</translation>
    </message>
    <message>
        <source>Data de Alocação:</source>
        <translation>Allocation Date:</translation>
    </message>
    <message>
        <source>Linhas Produto:</source>
        <translation>Product Lines:</translation>
    </message>
    <message>
        <source>Data Abate:</source>
        <translation>Slaughter Date:</translation>
    </message>
    <message>
        <source>Mix Produto:</source>
        <translation>Product Mix:</translation>
    </message>
    <message>
        <source>Pallet:</source>
        <translation>Pallet:</translation>
    </message>
    <message>
        <source>Destino:</source>
        <translation>Destination:</translation>
    </message>
    <message>
        <source>Data de Produção:</source>
        <translation>Production Date:</translation>
    </message>
    <message>
        <source>Data Base:</source>
        <translation>Reference Date:</translation>
    </message>
    <message>
        <source>Relação de Pallets e Produção</source>
        <translation>Pallet and Production Report</translation>
    </message>
    <message>
        <source>Usuário:</source>
        <translation>User:</translation>
    </message>
    <message>
        <source>Emissão:</source>
        <translation>Printed:</translation>
    </message>
    <message>
        <source>Página:</source>
        <translation>Page:</translation>
    </message>
    <message>
        <source>Pallet</source>
        <translation>Pallet</translation>
    </message>
    <message>
        <source>Alocação</source>
        <translation>Allocation</translation>
    </message>
    <message>
        <source>Desossa</source>
        <translation>Boning</translation>
    </message>
    <message>
        <source>Embalagem</source>
        <translation>Packing</translation>
    </message>
    <message>
        <source>Rastreabilidade</source>
        <translation>Traceability</translation>
    </message>
    <message>
        <source>Ordem Produção</source>
        <translation>Production Order</translation>
    </message>
    <message>
        <source>Ordem Venda</source>
        <translation>Sales Order</translation>
    </message>
    <message>
        <source>Produto</source>
        <translation>Product</translation>
    </message>
    <message>
        <source>Caixa</source>
        <translation>Box</translation>
    </message>
    <message>
        <source>Peso</source>
        <translation>Weight</translation>
    </message>
    <message>
        <source>SEM CÂMARA</source>
        <translation>NO CHAMBER</translation>
    </message>
    <message>
        <source>SEM ENDEREÇO</source>
        <translation>NO ADDRESS</translation>
    </message>
    <message>
        <source>Câmara:</source>
        <translation>Chamber:</translation>
    </message>
    <message>
        <source>Total de caixas:</source>
        <translation>Total boxes:</translation>
    </message>
    <message>
        <source>Peso Total:</source>
        <translation>Total weight:</translation>
    </message>
    <message>
        <source>Endereço:</source>
        <translation>Address:</translation>
    </message>
    <message>
        <source>Total de caixas do Almoxarifado:</source>
        <translation>Total boxes at address:</translation>
    </message>
    <message>
        <source>Peso Total do Almoxarifado:</source>
        <translation>Total weight at address:</translation>
    </message>
    <message>
        <source>Total de caixas do pallet:</source>
        <translation>Total boxes on pallet:</translation>
    </message>
    <message>
        <source>Peso Total do pallet:</source>
        <translation>Total weight on pallet:</translation>
    </message>
    <message>
        <source>Total de caixas do produto:</source>
        <translation>Total boxes of product:</translation>
    </message>
    <message>
        <source>Peso Total do produto:</source>
        <translation>Total weight of product:</translation>
    </message>
    <message>
        <source>Total Geral de caixas:</source>
        <translation>Grand total of boxes:</translation>
    </message>
    <message>
        <source>Peso Total Geral:</source>
        <translation>Grand total weight:</translation>
    </message>
    <message>
        <source>Câmara</source>
        <translation>Chamber</translation>
    </message>
    <message>
        <source>Período Desossa/Embalagem</source>
        <translation>Boning/Packing Period</translation>
    </message>
    <message>
        <source>Qtde Caixas</source>
        <translation>Box Qty</translation>
    </message>
    <message>
        <source>Total de caixas da câmara</source>
        <translation>Total boxes in chamber</translation>
    </message>
    <message>
        <source>Total de caixas por Endereço almoxarifado</source>
        <translation>Total boxes per warehouse address</translation>
    </message>
    <message>
        <source>Pallet </source>
        <translation>Pallet </translation>
    </message>
    <message>
        <source>SEM PALLET</source>
        <translation>NO PALLET</translation>
    </message>
    <message>
        <source>Total de caixas do pallet</source>
        <translation>Total boxes on pallet</translation>
    </message>
    <message>
        <source>Data da Produção:</source>
        <translation>Production Date:</translation>
    </message>
    <message>
        <source>Data da Etiqueta:</source>
        <translation>Box Label Date:</translation>
    </message>
    <message>
        <source>Todas</source>
        <translation>All</translation>
    </message>
    <message>
        <source>Todos</source>
        <translation>All</translation>
    </message>
    <message>
        <source>Linhas Palletizadas</source>
        <translation>Palletised Lines</translation>
    </message>
</context>
<context>
    <name>TF_RPalletProducao</name>
    <message>
        <source>&lt;Todos&gt;</source>
        <translation>&lt;All&gt;</translation>
    </message>
    <message>
        <source>&lt;Todas&gt;</source>
        <translation>&lt;All&gt;</translation>
    </message>
    <message>
        <source>Câmara</source>
        <translation>Chamber</translation>
    </message>
    <message>
        <source>Pallet</source>
        <translation>Pallet</translation>
    </message>
    <message>
        <source>Endereço</source>
        <translation>Address</translation>
    </message>
    <message>
        <source>Ordem de Produção</source>
        <translation>Production Order</translation>
    </message>
    <message>
        <source>Produto</source>
        <translation>Product</translation>
    </message>
    <message>
        <source>Mix de Produto</source>
        <translation>Product Mix</translation>
    </message>
    <message>
        <source>Destino</source>
        <translation>Destination</translation>
    </message>
    <message>
        <source>Relatório de Pallets e Produção</source>
        <translation>Pallet and Production Report</translation>
    </message>
    <message>
        <source>Empresa</source>
        <translation>Company</translation>
    </message>
    <message>
        <source>Pesquisar (F3)</source>
        <translation>Search (F3)</translation>
    </message>
    <message>
        <source>Pesquisar %1</source>
        <translation>Search %1</translation>
    </message>
    <message>
        <source>Etiqueta</source>
        <translation>Box Label</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Tipo de Data</source>
        <translation>Date Type</translation>
    </message>
    <message>
        <source>Produção</source>
        <translation>Production</translation>
    </message>
    <message>
        <source>Embalagem</source>
        <translation>Packing</translation>
    </message>
    <message>
        <source>Produção - Data de Produção impressa na etiqueta; Embalagem - Data da movimentação que a embalagem foi gerada</source>
        <translation>Production - production date printed on the label; Packing - date of the movement that made the package</translation>
    </message>
    <message>
        <source>Data Alocação</source>
        <translation>Allocation Date</translation>
    </message>
    <message>
        <source>Data Abate</source>
        <translation>Slaughter Date</translation>
    </message>
    <message>
        <source>%1 inicial</source>
        <translation>%1 from</translation>
    </message>
    <message>
        <source>%1 final</source>
        <translation>%1 to</translation>
    </message>
    <message>
        <source>Exibir Data e Hora Embalagem</source>
        <translation>Show Packing Date and Time</translation>
    </message>
    <message>
        <source>Listar somente Linhas de Produto que &quot;Validam Palletização na Expedição&quot;</source>
        <translation>List only Product Lines that &quot;Check Palletising at Shipping&quot;</translation>
    </message>
    <message>
        <source>Data Base</source>
        <translation>Reference Date</translation>
    </message>
    <message>
        <source>Tipo de Impressão</source>
        <translation>Print Type</translation>
    </message>
    <message>
        <source>Analítico</source>
        <translation>Detailed</translation>
    </message>
    <message>
        <source>Sintético</source>
        <translation>Summary</translation>
    </message>
    <message>
        <source>A pesquisa não está disponível: a biblioteca não foi iniciada</source>
        <translation>The search is not available: the library was not started</translation>
    </message>
    <message>
        <source>Informe a data inicial ou final de %1.</source>
        <translation>Enter the start or end date of %1.</translation>
    </message>
    <message>
        <source>Informe a Data Base.</source>
        <translation>Enter the Reference Date.</translation>
    </message>
    <message>
        <source>Data Produção</source>
        <translation>Production Date</translation>
    </message>
</context>
<context>
    <name>pallet_production::Criterios</name>
    <message>
        <source>&apos;%1&apos; não é um valor numérico válido</source>
        <translation>&apos;%1&apos; is not a valid number</translation>
    </message>
</context>
<context>
    <name>pallet_production::DateField</name>
    <message>
        <source>Data inválida: %1</source>
        <translation>Invalid date: %1</translation>
    </message>
</context>
<context>
    <name>pallet_production::Descriptions</name>
    <message>
        <source>Mix de Produto não encontrado ou não cadastrado no sistema!</source>
        <translation>Product mix not found or not registered in the system!</translation>
    </message>
    <message>
        <source>Destino não encontrado no Sistema!</source>
        <translation>Destination not found in the system!</translation>
    </message>
</context>
<context>
    <name>pallet_production::DescriptionLabel</name>
    <message>
        <source>Descrição de %1</source>
        <translation>%1 description</translation>
    </message>
</context>
<context>
    <name>pallet_production::QueryRows</name>
    <message>
        <source>SEM CAMARA</source>
        <translation>NO CHAMBER</translation>
    </message>
    <message>
        <source>Sem Endereçamento do Almoxarifado</source>
        <translation>No Warehouse Address</translation>
    </message>
</context>
<context>
    <name>pallet_production::ReportRun</name>
    <message>
        <source>Não se sabe quanto os dados do servidor em espera estão atrás dos do servidor principal, e o limite é de %1 (%2): o relatório não foi emitido.</source>
        <translation>It is not known how far the standby server&apos;s data is behind the primary server&apos;s, and the limit is %1 (%2): the report was not issued.</translation>
    </message>
    <message>
        <source>Dados de um servidor em espera, com atraso desconhecido em relação ao servidor principal</source>
        <translation>Data of a standby server, an unknown time behind the primary server</translation>
    </message>
    <message>
        <source>Os dados do servidor em espera estão %1 atrás dos do servidor principal, mais que o limite de %2 (%3): o relatório não foi emitido.</source>
        <translation>The standby server&apos;s data is %1 behind the primary server&apos;s, more than the limit of %2 (%3): the report was not issued.</translation>
    </message>
    <message>
        <source>Dados de um servidor em espera, com atraso de %1 em relação ao servidor principal</source>
        <translation>Data of a standby server, %1 behind the primary server</translation>
    </message>
</context>
</TS>
