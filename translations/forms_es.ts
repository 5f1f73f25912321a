<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es" sourcelanguage="pt_BR">
<context>
    <name>TF_Consult_Form5</name>
    <message>
        <source>Fechar a janela</source>
        <translation>Cerrar la ventana</translation>
    </message>
    <message>
        <source>&amp;Localizar</source>
        <translation>&amp;Buscar</translation>
    </message>
    <message>
        <source>Localiza um registro</source>
        <translation>Busca un registro</translation>
    </message>
    <message>
        <source>&amp;Detalhes</source>
        <translation>&amp;Detalles</translation>
    </message>
    <message>
        <source>Exibir detalhes do item selecionado</source>
        <translation>Ver los detalles del ítem seleccionado</translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation>&amp;Imprime</translation>
    </message>
    <message>
        <source>Imprimir os dados da consulta</source>
        <translation>Imprimir los datos de la consulta</translation>
    </message>
    <message>
        <source>&amp;Gráfico</source>
        <translation>&amp;Gráfico</translation>
    </message>
    <message>
        <source>Exibir o gráfico da consulta</source>
        <translation>Ver el gráfico de la consulta</translation>
    </message>
</context>
<context>
    <name>TF_Global_Form5</name>
    <message>
        <source>&lt;Inserir um Título&gt;</source>
        <translation>&lt;Ingrese un Título&gt;</translation>
    </message>
</context>
<context>
    <name>TF_Preview</name>
    <message>
        <source>Largura da Página</source>
        <translation>Ancho de Página</translation>
    </message>
    <message>
        <source>Página Inteira</source>
        <translation>Página Completa</translation>
    </message>
    <message>
        <source>Tamanho Normal</source>
        <translation>Tamaño Normal</translation>
    </message>
    <message>
        <source>&apos;%1&apos; não é um número de página válido</source>
        <translation>&apos;%1&apos; no es un número de página válido</translation>
    </message>
    <message>
        <source>Visualização</source>
        <translation>Vista Previa</translation>
    </message>
    <message>
        <source>Página %1 de %2</source>
        <translation>Página %1 de %2</translation>
    </message>
    <message>
        <source>%1 (gerando...)</source>
        <translation>%1 (generando...)</translation>
    </message>
    <message>
        <source>%1 (erro ao gerar o relatório)</source>
        <translation>%1 (error al generar el informe)</translation>
    </message>
    <message>
        <source>Erro ao gerar o relatório</source>
        <translation>Error al generar el informe</translation>
    </message>
    <message>
        <source>%1 (nenhum registro selecionado)</source>
        <translation>%1 (ningún registro seleccionado)</translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation>&amp;Salir</translation>
    </message>
    <message>
        <source>Fechar a janela</source>
        <translation>Cerrar la ventana</translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation>&amp;Imprime</translation>
    </message>
    <message>
        <source>Imprimir o relatório</source>
        <translation>Imprimir el informe</translation>
    </message>
    <message>
        <source>E&amp;xportar</source>
        <translation>E&amp;xportar</translation>
    </message>
    <message>
        <source>Exportar o relatório para PDF, Excel ou CSV</source>
        <translation>Exportar el informe a PDF, Excel o CSV</translation>
    </message>
    <message>
        <source>&amp;Envia</source>
        <translation>&amp;Envía</translation>
    </message>
    <message>
        <source>Enviar E-mail</source>
        <translation>Enviar correo</translation>
    </message>
    <message>
        <source>Paginação</source>
        <translation>Paginación</translation>
    </message>
    <message>
        <source>Primeira página</source>
        <translation>Primera página</translation>
    </message>
    <message>
        <source>Página anterior</source>
        <translation>Página anterior</translation>
    </message>
    <message>
        <source>Próxima página</source>
        <translation>Página siguiente</translation>
    </message>
    <message>
        <source>Última página</source>
        <translation>Última página</translation>
    </message>
    <message>
        <source>Ir para a página ...</source>
        <translation>Ir a la página ...</translation>
    </message>
    <message>
        <source>Zoom</source>
        <translation>Zoom</translation>
    </message>
    <message>
        <source>Imprime</source>
        <translation>Imprimir</translation>
    </message>
    <message>
        <source>Ir para página ...</source>
        <translation>Ir a la página ...</translation>
    </message>
    <message>
        <source>Sair</source>
        <translation>Salir</translation>
    </message>
    <message>
        <source>Relatório exportado com sucesso</source>
        <translation>Informe exportado correctamente</translation>
    </message>
</context>
<context>
    <name>TF_Print_Form5</name>
    <message>
        <source>Relatorio</source>
        <translation>Reporte</translation>
    </message>
    <message>
        <source>&amp;Visualiza</source>
        <translation>&amp;Ver</translation>
    </message>
    <message>
        <source>Exibir o relatório em vídeo</source>
        <translation>Vea el informe en video</translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation>&amp;Imprime</translation>
    </message>
    <message>
        <source>Imprimir o relatório</source>
        <translation>Imprimir el informe</translation>
    </message>
    <message>
        <source>E&amp;xportar</source>
        <translation>E&amp;xportar</translation>
    </message>
    <message>
        <source>Exportar</source>
        <translation>Exportar</translation>
    </message>
    <message>
        <source>&amp;Envia</source>
        <translation>&amp;Envía</translation>
    </message>
    <message>
        <source>Enviar E-mail</source>
        <translation>Enviar correo</translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation>&amp;Salir</translation>
    </message>
    <message>
        <source>Fechar a janela</source>
        <translation>Cierre la ventana</translation>
    </message>
    <message>
        <source>Value &apos;%1&apos; not found</source>
        <translation>Valor &apos;%1&apos; no encontrado</translation>
    </message>
    <message>
        <source>o elemento %1 da lista de colunas não é um objeto</source>
        <translation>el elemento %1 de la lista de columnas no es un objeto</translation>
    </message>
    <message>
        <source>O Arquivo informado já existe. <byte value="xd"/>
Deseja sobrescrever o arquivo existente?</source>
        <translation>El archivo indicado ya existe. <byte value="xd"/>
¿Desea sobrescribir el archivo existente?</translation>
    </message>
    <message>
        <source>Não há %1 colunas a exportar: a consulta tem %2 campos.</source>
        <translation>No hay %1 columnas para exportar: la consulta tiene %2 campos.</translation>
    </message>
    <message>
        <source>Relatório exportado com sucesso</source>
        <translation>Informe exportado correctamente</translation>
    </message>
    <message>
        <source>Relatório</source>
        <translation>Informe</translation>
    </message>
    <message>
        <source>.:: Processo Concluído ::.</source>
        <translation>.:: Proceso Concluido ::.</translation>
    </message>
    <message>
        <source>Exportação concluída! <byte value="xd"/>
Deseja visualizar a planilha?</source>
        <translation>¡Exportación concluida! <byte value="xd"/>
¿Desea ver la planilla?</translation>
    </message>
    <message>
        <source>Erro ao Gerar Arquivo! Por favor verifique se esta instalado o programa: Office ou OpenOffice.</source>
        <translation>¡Error al generar el archivo! Verifique que esté instalado el programa Office u OpenOffice.</translation>
    </message>
    <message>
        <source>A lista de colunas não é um array JSON: %1</source>
        <translation>La lista de columnas no es un arreglo JSON: %1</translation>
    </message>
    <message>
        <source>Erro ao Gerar Arquivo!<byte value="xd"/></source>
        <translation>¡Error al generar el archivo!<byte value="xd"/></translation>
    </message>
    <message>
        <source>.:: Advertência ::.</source>
        <translation>.:: Advertencia ::.</translation>
    </message>
    <message>
        <source>Não foi possível iniciar o Microsoft Excel ou o OpenOffice.<byte value="xd"/>
Verifique se algum destes softwares estão instalado!</source>
        <translation>No fue posible iniciar Microsoft Excel ni OpenOffice.<byte value="xd"/>
¡Verifique que alguno de estos programas esté instalado!</translation>
    </message>
</context>
<context>
    <name>TF_RelatorioExportar</name>
    <message>
        <source>Exportar</source>
        <translation>Exportar</translation>
    </message>
    <message>
        <source>&amp;Salvar</source>
        <translation>&amp;Guardar</translation>
    </message>
    <message>
        <source>Salvar</source>
        <translation>Guardar</translation>
    </message>
    <message>
        <source>Formato</source>
        <translation>Formato</translation>
    </message>
    <message>
        <source>Caminho</source>
        <translation>Ruta</translation>
    </message>
    <message>
        <source>Escolher o arquivo</source>
        <translation>Elegir el archivo</translation>
    </message>
    <message>
        <source>Não foi informado o caminho para salvar o arquivo. Por favor, verifique!</source>
        <translation>No se indicó la ruta para guardar el archivo. ¡Por favor, verifique!</translation>
    </message>
</context>
<context>
    <name>TF_Single_Form5</name>
    <message>
        <source>&amp;Sair</source>
        <translation>&amp;Salir</translation>
    </message>
    <message>
        <source>Fechar a tela</source>
        <translation>Cerrar la pantalla</translation>
    </message>
</context>
<context>
    <name>forms::ExportFileName</name>
    <message>
        <source>Relatório</source>
        <translation>Informe</translation>
    </message>
</context>
<context>
    <name>forms::MailDialog</name>
    <message>
        <source>Enviar o relatório por e-mail</source>
        <translation>Enviar el informe por correo</translation>
    </message>
    <message>
        <source>Para</source>
        <translation>Para</translation>
    </message>
    <message>
        <source>Endereços separados por vírgula</source>
        <translation>Direcciones separadas por coma</translation>
    </message>
    <message>
        <source>Assunto</source>
        <translation>Asunto</translation>
    </message>
    <message>
        <source>Mensagem</source>
        <translation>Mensaje</translation>
    </message>
    <message>
        <source>&amp;Para:</source>
        <translation>&amp;Para:</translation>
    </message>
    <message>
        <source>&amp;Assunto:</source>
        <translation>&amp;Asunto:</translation>
    </message>
    <message>
        <source>&amp;Mensagem:</source>
        <translation>&amp;Mensaje:</translation>
    </message>
    <message>
        <source>&amp;Envia</source>
        <translation>&amp;Enviar</translation>
    </message>
    <message>
        <source>&amp;Cancela</source>
        <translation>&amp;Cancelar</translation>
    </message>
</context>
<context>
    <name>forms::MailReport</name>
    <message>
        <source>Cancela</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Enviar por e-mail</source>
        <translation>Enviar por correo</translation>
    </message>
    <message>
        <source>Gerando o PDF do relatório...</source>
        <translation>Generando el PDF del informe...</translation>
    </message>
    <message>
        <source>Gerando o PDF: página %1 de %2...</source>
        <translation>Generando el PDF: página %1 de %2...</translation>
    </message>
    <message>
        <source>Gerando o PDF: página %1...</source>
        <translation>Generando el PDF: página %1...</translation>
    </message>
    <message>
        <source>Enviando o e-mail para %1...</source>
        <translation>Enviando el correo a %1...</translation>
    </message>
    <message>
        <source>Cancelando o envio...</source>
        <translation>Cancelando el envío...</translation>
    </message>
    <message>
        <source>O e-mail não foi enviado.<byte value="xd"/>
%1<byte value="xd"/>
<byte value="xd"/>
Deseja salvar o PDF do relatório em um arquivo?</source>
        <translation>El correo no fue enviado.<byte value="xd"/>
%1<byte value="xd"/>
<byte value="xd"/>
¿Desea guardar el PDF del informe en un archivo?</translation>
    </message>
    <message>
        <source>Relatório exportado com sucesso</source>
        <translation>Informe exportado correctamente</translation>
    </message>
    <message>
        <source>E-mail enviado para %1.</source>
        <translation>Correo enviado a %1.</translation>
    </message>
    <message>
        <source>O relatório não foi gerado por inteiro; não será enviado</source>
        <translation>El informe no se generó por completo; no será enviado</translation>
    </message>
</context>
<context>
    <name>forms::PreviewOutline</name>
    <message>
        <source>Índice e miniaturas</source>
        <translation>Índice y miniaturas</translation>
    </message>
    <message>
        <source>Mostrar ou ocultar o índice do relatório e as miniaturas das páginas</source>
        <translation>Mostrar u ocultar el índice del informe y las miniaturas de las páginas</translation>
    </message>
    <message>
        <source>Índice</source>
        <translation>Índice</translation>
    </message>
    <message>
        <source>Ver o índice</source>
        <translation>Ver el índice</translation>
    </message>
    <message>
        <source>Miniaturas</source>
        <translation>Miniaturas</translation>
    </message>
    <message>
        <source>Ver as miniaturas</source>
        <translation>Ver las miniaturas</translation>
    </message>
    <message>
        <source>Índice do relatório</source>
        <translation>Índice del informe</translation>
    </message>
    <message>
        <source>Colunas do índice</source>
        <translation>Columnas del índice</translation>
    </message>
    <message>
        <source>Vista do painel</source>
        <translation>Vista del panel</translation>
    </message>
</context>
<context>
    <name>forms::PreviewSearch</name>
    <message>
        <source>&amp;Pesquisa</source>
        <translation>&amp;Búsqueda</translation>
    </message>
    <message>
        <source>Pallet, caixa</source>
        <translation>Pallet, caja</translation>
    </message>
    <message>
        <source>Pesquisar no relatório</source>
        <translation>Buscar en el informe</translation>
    </message>
    <message>
        <source>Pesquisar no relatório um texto, um pallet ou uma caixa (Ctrl+F)</source>
        <translation>Buscar en el informe un texto, un pallet o una caja (Ctrl+F)</translation>
    </message>
    <message>
        <source>Ocorrência anterior</source>
        <translation>Resultado anterior</translation>
    </message>
    <message>
        <source>Ocorrência anterior (Shift+F3)</source>
        <translation>Resultado anterior (Shift+F3)</translation>
    </message>
    <message>
        <source>Próxima ocorrência</source>
        <translation>Siguiente resultado</translation>
    </message>
    <message>
        <source>Próxima ocorrência (F3)</source>
        <translation>Siguiente resultado (F3)</translation>
    </message>
    <message>
        <source>%1 de %2</source>
        <extracomment>the hit shown of the hits found so far</extracomment>
        <translation>%1 de %2</translation>
    </message>
    <message>
        <source>Nada encontrado</source>
        <translation>Nada encontrado</translation>
    </message>
    <message>
        <source>Pesquisando...</source>
        <translation>Buscando...</translation>
    </message>
</context>
<context>
    <name>forms::PreviewThumbnails</name>
    <message>
        <source>Página %1</source>
        <translation>Página %1</translation>
    </message>
    <message>
        <source>Miniaturas das páginas</source>
        <translation>Miniaturas de las páginas</translation>
    </message>
</context>
<context>
    <name>forms::PrintProgress</name>
    <message>
        <source>Gerando a página %1...</source>
        <translation>Generando la página %1...</translation>
    </message>
    <message>
        <source>Imprimindo a página %1 de %2...</source>
        <translation>Imprimiendo la página %1 de %2...</translation>
    </message>
    <message>
        <source>Imprimindo a página %1...</source>
        <translation>Imprimiendo la página %1...</translation>
    </message>
    <message>
        <source>Cancelar</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Imprimindo</source>
        <translation>Imprimiendo</translation>
    </message>
</context>
<context>
    <name>forms::ReportMail</name>
    <message>
        <source>Segue em anexo o relatório %1, gerado em %2 às %3.</source>
        <translation>Se adjunta el informe %1, generado el %2 a las %3.</translation>
    </message>
</context>
<context>
    <name>forms::ReportRowsExport</name>
    <message>
        <source>Relatório</source>
        <translation>Informe</translation>
    </message>
</context>
<context>
    <name>forms::ToolBar</name>
    <message>
        <source>Mais botões</source>
        <translation>Más botones</translation>
    </message>
</context>
</TS>
