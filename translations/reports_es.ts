<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es" sourcelanguage="pt_BR">
<context>
    <name>CriteriosHeader</name>
    <message>
        <source>a partir de %1</source>
        <translation>desde %1</translation>
    </message>
    <message>
        <source>até %1</source>
        <translation>hasta %1</translation>
    </message>
    <message>
        <source>%1 à %2</source>
        <translation>%1 a %2</translation>
    </message>
    <message>
        <source>Empresa</source>
        <translation>Empresa</translation>
    </message>
    <message>
        <source>Câmara</source>
        <translation>Cámara</translation>
    </message>
    <message>
        <source>Pallet</source>
        <translation>Pallet</translation>
    </message>
    <message>
        <source>Endereço</source>
        <translation>Ubicación</translation>
    </message>
    <message>
        <source>Ordem de Produção</source>
        <translation>Orden de Producción</translation>
    </message>
    <message>
        <source>Produto</source>
        <translation>Producto</translation>
    </message>
    <message>
        <source>Mix</source>
        <translation>Mix</translation>
    </message>
    <message>
        <source>Destino</source>
        <translation>Destino</translation>
    </message>
    <message>
        <source>Etiqueta</source>
        <translation>Etiqueta de Caja</translation>
    </message>
    <message>
        <source>Data de Embalagem</source>
        <translation>Fecha de Empaque</translation>
    </message>
    <message>
        <source>Data de Produção</source>
        <translation>Fecha de Producción</translation>
    </message>
    <message>
        <source>Data de Alocação</source>
        <translation>Fecha de Asignación</translation>
    </message>
    <message>
        <source>Data Abate</source>
        <translation>Fecha de Faena</translation>
    </message>
    <message>
        <source>Data Base</source>
        <translation>Fecha de Referencia</translation>
    </message>
    <message>
        <source>Sintético</source>
        <translation>Resumido</translation>
    </message>
</context>
<context>
    <name>LookupColumns</name>
    <message>
        <source>Código</source>
        <translation>Código</translation>
    </message>
    <message>
        <source>Câmara</source>
        <translation>Cámara</translation>
    </message>
    <message>
        <source>Endereço Almoxarifado</source>
        <translation>Ubicación de Almacén</translation>
    </message>
    <message>
        <source>Descrição Almoxarifado</source>
        <translation>Descripción Ubicación</translation>
    </message>
    <message>
        <source>N° Ordem de Produção</source>
        <translation>N° Orden de Producción</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Descripción</translation>
    </message>
</context>
<context>
    <name>LookupValues</name>
    <message>
        <source>Nenhuma</source>
        <translation>Ninguna</translation>
    </message>
</context>
<context>
    <name>ReportLayouts</name>
    <message>
        <source>(continuação)</source>
        <translation>(continuación)</translation>
    </message>
    <message>
        <source>Empresa:</source>
        <translation>Empresa:</translation>
    </message>
    <message>
        <source>Endereço Almoxarifado:</source>
        <translation>Ubicación de Almacén:</translation>
    </message>
    <message>
        <source>Ordem de Produção:</source>
        <translation>Orden Producción:</translation>
    </message>
    <message>
        <source>Produto:</source>
        <translation>Producto:</translation>
    </message>
    <message>
        <source>Data de Alocação:</source>
        <translation>Fecha de Asignación:</translation>
    </message>
    <message>
        <source>Linhas Produto:</source>
        <translation>Líneas de Producto:</translation>
    </message>
    <message>
        <source>Data Abate:</source>
        <translation>Fecha de Faena:</translation>
    </message>
    <message>
        <source>Mix Produto:</source>
        <translation>Mix de Producto:</translation>
    </message>
    <message>
        <source>Pallet:</source>
        <translation>Pallet:</translation>
    </message>
    <message>
        <source>Destino:</source>
        <translation>Destino:</translation>
    </message>
    <message>
        <source>Data de Produção:</source>
        <translation>Fecha de Producción:</translation>
    </message>
    <message>
        <source>Data Base:</source>
        <translation>Fecha de Referencia:</translation>
    </message>
    <message>
        <source>Relação de Pallets e Produção</source>
        <translation>Relación de Pallets y Producción</translation>
    </message>
    <message>
        <source>Usuário:</source>
        <translation>Usuario:</translation>
    </message>
    <message>
        <source>Emissão:</source>
        <translation>Emisión:</translation>
    </message>
    <message>
        <source>Página:</source>
        <translation>Página:</translation>
    </message>
    <message>
        <source>Pallet</source>
        <translation>Pallet</translation>
    </message>
    <message>
        <source>Alocação</source>
        <translation>Asignación</translation>
    </message>
    <message>
        <source>Desossa</source>
        <translation>Desosado</translation>
    </message>
    <message>
        <source>Embalagem</source>
        <translation>Empaque</translation>
    </message>
    <message>
        <source>Rastreabilidade</source>
        <translation>Trazabilidad</translation>
    </message>
    <message>
        <source>Ordem Produção</source>
        <translation>Orden Producción</translation>
    </message>
    <message>
        <source>Ordem Venda</source>
        <translation>Orden Venta</translation>
    </message>
    <message>
        <source>Produto</source>
        <translation>Producto</translation>
    </message>
    <message>
        <source>Caixa</source>
        <translation>Caja</translation>
    </message>
    <message>
        <source>Peso</source>
        <translation>Peso</translation>
    </message>
    <message>
        <source>SEM CÂMARA</source>
        <translation>SIN CÁMARA</translation>
    </message>
    <message>
        <source>SEM ENDEREÇO</source>
        <translation>SIN UBICACIÓN</translation>
    </message>
    <message>
        <source>Câmara:</source>
        <translation>Cámara:</translation>
    </message>
    <message>
        <source>Total de caixas:</source>
        <translation>Total de cajas:</translation>
    </message>
    <message>
        <source>Peso Total:</source>
        <translation>Peso total:</translation>
    </message>
    <message>
        <source>Endereço:</source>
        <translation>Ubicación:</translation>
    </message>
    <message>
        <source>Total de caixas do Almoxarifado:</source>
        <translation>Total de cajas de la ubicación:</translation>
    </message>
    <message>
        <source>Peso Total do Almoxarifado:</source>
        <translation>Peso total de la ubicación:</translation>
    </message>
    <message>
        <source>Total de caixas do pallet:</source>
        <translation>Total de cajas del pallet:</translation>
    </message>
    <message>
        <source>Peso Total do pallet:</source>
        <translation>Peso total del pallet:</translation>
    </message>
    <message>
        <source>Total de caixas do produto:</source>
        <translation>Total de cajas del producto:</translation>
    </message>
    <message>
        <source>Peso Total do produto:</source>
        <translation>Peso total del producto:</translation>
    </message>
    <message>
        <source>Total Geral de caixas:</source>
        <translation>Total general de cajas:</translation>
    </message>
    <message>
        <source>Peso Total Geral:</source>
        <translation>Peso total general:</translation>
    </message>
    <message>
        <source>Câmara</source>
        <translation>Cámara</translation>
    </message>
    <message>
        <source>Período Desossa/Embalagem</source>
        <translation>Período Desosado/Empaque</translation>
    </message>
    <message>
        <source>Qtde Caixas</source>
        <translation>Cant. Cajas</translation>
    </message>
    <message>
        <source>Total de caixas da câmara</source>
        <translation>Total de cajas de la cámara</translation>
    </message>
    <message>
        <source>Total de caixas por Endereço almoxarifado</source>
        <translation>Total de cajas por ubicación de almacén</translation>
    </message>
    <message>
        <source>Pallet </source>
        <translation>Pallet </translation>
    </message>
    <message>
        <source>SEM PALLET</source>
        <translation>SIN PALLET</translation>
    </message>
    <message>
        <source>Total de caixas do pallet</source>
        <translation>Total de cajas del pallet</translation>
    </message>
    <message>
        <source>Data da Produção:</source>
        <translation>Fecha de Producción:</translation>
    </message>
    <message>
        <source>Data da Etiqueta:</source>
        <translation>Fecha de Etiqueta:</translation>
    </message>
    <message>
        <source>Todas</source>
        <translation>Todas</translation>
    </message>
    <message>
        <source>Todos</source>
        <translation>Todos</translation>
    </message>
    <message>
        <source>Linhas Palletizadas</source>
        <translation>Líneas Paletizadas</translation>
    </message>
</context>
<context>
    <name>TF_RPalletProducao</name>
    <message>
        <source>&lt;Todos&gt;</source>
        <translation>&lt;Todos&gt;</translation>
    </message>
    <message>
        <source>&lt;Todas&gt;</source>
        <translation>&lt;Todas&gt;</translation>
    </message>
    <message>
        <source>Câmara</source>
        <translation>Cámara</translation>
    </message>
    <message>
        <source>Pallet</source>
        <translation>Pallet</translation>
    </message>
    <message>
        <source>Endereço</source>
        <translation>Ubicación</translation>
    </message>
    <message>
        <source>Ordem de Produção</source>
        <translation>Orden Producción</translation>
    </message>
    <message>
        <source>Produto</source>
        <translation>Producto</translation>
    </message>
    <message>
        <source>Mix de Produto</source>
        <translation>Mix de Producto</translation>
    </message>
    <message>
        <source>Destino</source>
        <translation>Destino</translation>
    </message>
    <message>
        <source>Relatório de Pallets e Produção</source>
        <translation>Informe de Pallets y Producción</translation>
    </message>
    <message>
        <source>Empresa</source>
        <translation>Empresa</translation>
    </message>
    <message>
        <source>Pesquisar (F3)</source>
        <translation>Buscar (F3)</translation>
    </message>
    <message>
        <source>Pesquisar %1</source>
        <translation>Buscar %1</translation>
    </message>
    <message>
        <source>Etiqueta</source>
        <translation>Etiqueta de Caja</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Fecha</translation>
    </message>
    <message>
        <source>Tipo de Data</source>
        <translation>Tipo de Fecha</translation>
    </message>
    <message>
        <source>Produção</source>
        <translation>Producción</translation>
    </message>
    <message>
        <source>Embalagem</source>
        <translation>Empaque</translation>
    </message>
    <message>
        <source>Produção - Data de Produção impressa na etiqueta; Embalagem - Data da movimentação que a embalagem foi gerada</source>
        <translation>Producción - Fecha de producción impresa en la etiqueta; Empaque - Fecha del movimiento en que se generó el empaque</translation>
    </message>
    <message>
        <source>Data Alocação</source>
        <translation>Fecha Asignación</translation>
    </message>
    <message>
        <source>Data Abate</source>
        <translation>Fecha de Faena</translation>
    </message>
    <message>
        <source>%1 inicial</source>
        <translation>%1 inicial</translation>
    </message>
    <message>
        <source>%1 final</source>
        <translation>%1 final</translation>
    </message>
    <message>
        <source>Exibir Data e Hora Embalagem</source>
        <translation>Mostrar Fecha y Hora de Empaque</translation>
    </message>
    <message>
        <source>Listar somente Linhas de Produto que &quot;Validam Palletização na Expedição&quot;</source>
        <translation>Listar solo Líneas de Producto que &quot;Validan Paletizado en la Expedición&quot;</translation>
    </message>
    <message>
        <source>Data Base</source>
        <translation>Fecha Referencia</translation>
    </message>
    <message>
        <source>Tipo de Impressão</source>
        <translation>Tipo de Impresión</translation>
    </message>
    <message>
        <source>Analítico</source>
        <translation>Detallado</translation>
    </message>
    <message>
        <source>Sintético</source>
        <translation>Resumido</translation>
    </message>
    <message>
        <source>A pesquisa não está disponível: a biblioteca não foi iniciada</source>
        <translation>La búsqueda no está disponible: la biblioteca no fue iniciada</translation>
    </message>
    <message>
        <source>Informe a data inicial ou final de %1.</source>
        <translation>Indique la fecha inicial o final de %1.</translation>
    </message>
    <message>
        <source>Informe a Data Base.</source>
        <translation>Indique la Fecha de Referencia.</translation>
    </message>
    <message>
        <source>Data Produção</source>
        <translation>Fecha de Producción</translation>
    </message>
</context>
<context>
    <name>pallet_production::Criterios</name>
    <message>
        <source>&apos;%1&apos; não é um valor numérico válido</source>
        <translation>&apos;%1&apos; no es un valor numérico válido</translation>
    </message>
</context>
<context>
    <name>pallet_production::DateField</name>
    <message>
        <source>Data inválida: %1</source>
        <translation>Fecha inválida: %1</translation>
    </message>
</context>
<context>
    <name>pallet_production::Descriptions</name>
    <message>
        <source>Mix de Produto não encontrado ou não cadastrado no sistema!</source>
        <translation>¡Mix de Producto no encontrado o no registrado en el sistema!</translation>
    </message>
    <message>
        <source>Destino não encontrado no Sistema!</source>
        <translation>¡Destino no encontrado en el sistema!</translation>
    </message>
</context>
<context>
    <name>pallet_production::DescriptionLabel</name>
    <message>
        <source>Descrição de %1</source>
        <translation>Descripción de %1</translation>
    </message>
</context>
<context>
    <name>pallet_production::QueryRows</name>
    <message>
        <source>SEM CAMARA</source>
        <translation>SIN CÁMARA</translation>
    </message>
    <message>
        <source>Sem Endereçamento do Almoxarifado</source>
        <translation>Sin Ubicación de Almacén</translation>
    </message>
</context>
<context>
    <name>pallet_production::ReportRun</name>
    <message>
        <source>Não se sabe quanto os dados do servidor em espera estão atrás dos do servidor principal, e o limite é de %1 (%2): o relatório não foi emitido.</source>
        <translation>No se sabe cuánto están los datos del servidor en espera detrás de los del servidor principal, y el límite es de %1 (%2): el informe no se emitió.</translation>
    </message>
    <message>
        <source>Dados de um servidor em espera, com atraso desconhecido em relação ao servidor principal</source>
        <translation>Datos de un servidor en espera, con un retraso desconocido respecto al servidor principal</translation>
    </message>
    <message>
        <source>Os dados do servidor em espera estão %1 atrás dos do servidor principal, mais que o limite de %2 (%3): o relatório não foi emitido.</source>
        <translation>Los datos del servidor en espera están %1 detrás de los del servidor principal, más que el límite de %2 (%3): el informe no se emitió.</translation>
    </message>
    <message>
        <source>Dados de um servidor em espera, com atraso de %1 em relação ao servidor principal</source>
        <translation>Datos de un servidor en espera, con un retraso de %1 respecto al servidor principal</translation>
    </message>
</context>
</TS>
