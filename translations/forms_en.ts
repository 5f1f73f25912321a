<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="pt_BR">
<context>
    <name>TF_Consult_Form5</name>
    <message>
        <source>Fechar a janela</source>
        <translation>Close the window</translation>
    </message>
    <message>
        <source>&amp;Localizar</source>
        <translation>&amp;Find</translation>
    </message>
    <message>
        <source>Localiza um registro</source>
        <translation>Find a record</translation>
    </message>
    <message>
        <source>&amp;Detalhes</source>
        <translation>&amp;Details</translation>
    </message>
    <message>
        <source>Exibir detalhes do item selecionado</source>
        <translation>Show the details of the selected item</translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation>&amp;Print</translation>
    </message>
    <message>
        <source>Imprimir os dados da consulta</source>
        <translation>Print the query data</translation>
    </message>
    <message>
        <source>&amp;Gráfico</source>
        <translation>&amp;Chart</translation>
    </message>
    <message>
        <source>Exibir o gráfico da consulta</source>
        <translation>Show the query chart</translation>
    </message>
</context>
<context>
    <name>TF_Global_Form5</name>
    <message>
        <source>&lt;Inserir um Título&gt;</source>
        <translation>&lt;Enter a Title&gt;</translation>
    </message>
</context>
<context>
    <name>TF_Preview</name>
    <message>
        <source>Largura da Página</source>
        <translation>Page Width</translation>
    </message>
    <message>
        <source>Página Inteira</source>
        <translation>Whole Page</translation>
    </message>
    <message>
        <source>Tamanho Normal</source>
        <translation>Actual Size</translation>
    </message>
    <message>
        <source>&apos;%1&apos; não é um número de página válido</source>
        <translation>&apos;%1&apos; is not a valid page number</translation>
    </message>
    <message>
        <source>Visualização</source>
        <translation>Preview</translation>
    </message>
    <message>
        <source>Página %1 de %2</source>
        <translation>Page %1 of %2</translation>
    </message>
    <message>
        <source>%1 (gerando...)</source>
        <translation>%1 (producing...)</translation>
    </message>
    <message>
        <source>%1 (erro ao gerar o relatório)</source>
        <translation>%1 (error producing the report)</translation>
    </message>
    <message>
        <source>Erro ao gerar o relatório</source>
        <translation>Error producing the report</translation>
    </message>
    <message>
        <source>%1 (nenhum registro selecionado)</source>
        <translation>%1 (no record selected)</translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>Fechar a janela</source>
        <translation>Close the window</translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation>&amp;Print</translation>
    </message>
    <message>
        <source>Imprimir o relatório</source>
        <translation>Print the report</translation>
    </message>
    <message>
        <source>E&amp;xportar</source>
        <translation>&amp;Export</translation>
    </message>
    <message>
        <source>Exportar o relatório para PDF, Excel ou CSV</source>
        <translation>Export the report to PDF, Excel or CSV</translation>
    </message>
    <message>
        <source>&amp;Envia</source>
        <translation>&amp;Send</translation>
    </message>
    <message>
        <source>Enviar E-mail</source>
        <translation>Send E-mail</translation>
    </message>
    <message>
        <source>Paginação</source>
        <translation>Pages</translation>
    </message>
    <message>
        <source>Primeira página</source>
        <translation>First page</translation>
    </message>
    <message>
        <source>Página anterior</source>
        <translation>Previous page</translation>
    </message>
    <message>
        <source>Próxima página</source>
        <translation>Next page</translation>
    </message>
    <message>
        <source>Última página</source>
        <translation>Last page</translation>
    </message>
    <message>
        <source>Ir para a página ...</source>
        <translation>Go to page ...</translation>
    </message>
    <message>
        <source>Zoom</source>
        <translation>Zoom</translation>
    </message>
    <message>
        <source>Imprime</source>
        <translation>Print</translation>
    </message>
    <message>
        <source>Ir para página ...</source>
        <translation>Go to page ...</translation>
    </message>
    <message>
        <source>Sair</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>Relatório exportado com sucesso</source>
        <translation>Report exported successfully</translation>
    </message>
</context>
<context>
    <name>TF_Print_Form5</name>
    <message>
        <source>Relatorio</source>
        <translation>Report</translation>
    </message>
    <message>
        <source>&amp;Visualiza</source>
        <translation>&amp;View</translation>
    </message>
    <message>
        <source>Exibir o relatório em vídeo</source>
        <translation>View the report on video</translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation>&amp;Print</translation>
    </message>
    <message>
        <source>Imprimir o relatório</source>
        <translation>Print the report</translation>
    </message>
    <message>
        <source>E&amp;xportar</source>
        <translation>&amp;Export</translation>
    </message>
    <message>
        <source>Exportar</source>
        <translation>Export</translation>
    </message>
    <message>
        <source>&amp;Envia</source>
        <translation>&amp;Send</translation>
    </message>
    <message>
        <source>Enviar E-mail</source>
        <translation>Send E-mail</translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>Fechar a janela</source>
        <translation>Close the window</translation>
    </message>
    <message>
        <source>Value &apos;%1&apos; not found</source>
        <translation>Value &apos;%1&apos; not found</translation>
    </message>
    <message>
        <source>o elemento %1 da lista de colunas não é um objeto</source>
        <translation>item %1 of the column list is not an object</translation>
    </message>
    <message>
        <source>O Arquivo informado já existe. <byte value="xd"/>
Deseja sobrescrever o arquivo existente?</source>
        <translation>The file given already exists. <byte value="xd"/>
Do you want to overwrite it?</translation>
    </message>
    <message>
        <source>Não há %1 colunas a exportar: a consulta tem %2 campos.</source>
        <translation>There are not %1 columns to export: the query has %2 fields.</translation>
    </message>
    <message>
        <source>Relatório exportado com sucesso</source>
        <translation>Report exported successfully</translation>
    </message>
    <message>
        <source>Relatório</source>
        <translation>Report</translation>
    </message>
    <message>
        <source>.:: Processo Concluído ::.</source>
        <translation>.:: Process Complete ::.</translation>
    </message>
    <message>
        <source>Exportação concluída! <byte value="xd"/>
Deseja visualizar a planilha?</source>
        <translation>Export complete! <byte value="xd"/>
Do you want to view the spreadsheet?</translation>
    </message>
    <message>
        <source>Erro ao Gerar Arquivo! Por favor verifique se esta instalado o programa: Office ou OpenOffice.</source>
        <translation>Error creating the file! Please check that Office or OpenOffice is installed.</translation>
    </message>
    <message>
        <source>A lista de colunas não é um array JSON: %1</source>
        <translation>The column list is not a JSON array: %1</translation>
    </message>
    <message>
        <source>Erro ao Gerar Arquivo!<byte value="xd"/></source>
        <translation>Error creating the file!<byte value="xd"/></translation>
    </message>
    <message>
        <source>.:: Advertência ::.</source>
        <translation>.:: Warning ::.</translation>
    </message>
    <message>
        <source>Não foi possível iniciar o Microsoft Excel ou o OpenOffice.<byte value="xd"/>
Verifique se algum destes softwares estão instalado!</source>
        <translation>Could not start Microsoft Excel or OpenOffice.<byte value="xd"/>
Please check that one of them is installed!</translation>
    </message>
</context>
<context>
    <name>TF_RelatorioExportar</name>
    <message>
        <source>Exportar</source>
        <translation>Export</translation>
    </message>
    <message>
        <source>&amp;Salvar</source>
        <translation>&amp;Save</translation>
    </message>
    <message>
        <source>Salvar</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Formato</source>
        <translation>Format</translation>
    </message>
    <message>
        <source>Caminho</source>
        <translation>Path</translation>
    </message>
    <message>
        <source>Escolher o arquivo</source>
        <translation>Choose the file</translation>
    </message>
    <message>
        <source>Não foi informado o caminho para salvar o arquivo. Por favor, verifique!</source>
        <translation>No path was given to save the file. Please check!</translation>
    </message>
</context>
<context>
    <name>TF_Single_Form5</name>
    <message>
        <source>&amp;Sair</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>Fechar a tela</source>
        <translation>Close the screen</translation>
    </message>
</context>
<context>
    <name>forms::ExportFileName</name>
    <message>
        <source>Relatório</source>
        <translation>Report</translation>
    </message>
</context>
<context>
    <name>forms::MailDialog</name>
    <message>
        <source>Enviar o relatório por e-mail</source>
        <translation>Send the report by e-mail</translation>
    </message>
    <message>
        <source>Para</source>
        <translation>To</translation>
    </message>
    <message>
        <source>Endereços separados por vírgula</source>
        <translation>Addresses separated by commas</translation>
    </message>
    <message>
        <source>Assunto</source>
        <translation>Subject</translation>
    </message>
    <message>
        <source>Mensagem</source>
        <translation>Message</translation>
    </message>
    <message>
        <source>&amp;Para:</source>
        <translation>&amp;To:</translation>
    </message>
    <message>
        <source>&amp;Assunto:</source>
        <translation>S&amp;ubject:</translation>
    </message>
    <message>
        <source>&amp;Mensagem:</source>
        <translation>&amp;Message:</translation>
    </message>
    <message>
        <source>&amp;Envia</source>
        <translation>&amp;Send</translation>
    </message>
    <message>
        <source>&amp;Cancela</source>
        <translation>&amp;Cancel</translation>
    </message>
</context>
<context>
    <name>forms::MailReport</name>
    <message>
        <source>Cancela</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Enviar por e-mail</source>
        <translation>Send by e-mail</translation>
    </message>
    <message>
        <source>Gerando o PDF do relatório...</source>
        <translation>Producing the report PDF...</translation>
    </message>
    <message>
        <source>Gerando o PDF: página %1 de %2...</source>
        <translation>Producing the PDF: page %1 of %2...</translation>
    </message>
    <message>
        <source>Gerando o PDF: página %1...</source>
        <translation>Producing the PDF: page %1...</translation>
    </message>
    <message>
        <source>Enviando o e-mail para %1...</source>
        <translation>Sending the e-mail to %1...</translation>
    </message>
    <message>
        <source>Cancelando o envio...</source>
        <translation>Cancelling the send...</translation>
    </message>
    <message>
        <source>O e-mail não foi enviado.<byte value="xd"/>
%1<byte value="xd"/>
<byte value="xd"/>
Deseja salvar o PDF do relatório em um arquivo?</source>
        <translation>The e-mail was not sent.<byte value="xd"/>
%1<byte value="xd"/>
<byte value="xd"/>
Do you want to save the report PDF to a file?</translation>
    </message>
    <message>
        <source>Relatório exportado com sucesso</source>
        <translation>Report exported successfully</translation>
    </message>
    <message>
        <source>E-mail enviado para %1.</source>
        <translation>E-mail sent to %1.</translation>
    </message>
    <message>
        <source>O relatório não foi gerado por inteiro; não será enviado</source>
        <translation>The report was not produced in full; it will not be sent</translation>
    </message>
</context>
<context>
    <name>forms::PreviewOutline</name>
    <message>
        <source>Índice e miniaturas</source>
        <translation>Outline and thumbnails</translation>
    </message>
    <message>
        <source>Mostrar ou ocultar o índice do relatório e as miniaturas das páginas</source>
        <translation>Show or hide the report&apos;s outline and the page thumbnails</translation>
    </message>
    <message>
        <source>Índice</source>
        <translation>Outline</translation>
    </message>
    <message>
        <source>Ver o índice</source>
        <translation>Show the outline</translation>
    </message>
    <message>
        <source>Miniaturas</source>
        <translation>Thumbnails</translation>
    </message>
    <message>
        <source>Ver as miniaturas</source>
        <translation>Show the thumbnails</translation>
    </message>
    <message>
        <source>Índice do relatório</source>
        <translation>Report outline</translation>
    </message>
    <message>
        <source>Colunas do índice</source>
        <translation>Outline columns</translation>
    </message>
    <message>
        <source>Vista do painel</source>
        <translation>Panel view</translation>
    </message>
</context>
<context>
    <name>forms::PreviewSearch</name>
    <message>
        <source>&amp;Pesquisa</source>
        <translation>Sea&amp;rch</translation>
    </message>
    <message>
        <source>Pallet, caixa</source>
        <translation>Pallet, box</translation>
    </message>
    <message>
        <source>Pesquisar no relatório</source>
        <translation>Search the report</translation>
    </message>
    <message>
        <source>Pesquisar no relatório um texto, um pallet ou uma caixa (Ctrl+F)</source>
        <translation>Search the report for a text, a pallet or a box (Ctrl+F)</translation>
    </message>
    <message>
        <source>Ocorrência anterior</source>
        <translation>Previous match</translation>
    </message>
    <message>
        <source>Ocorrência anterior (Shift+F3)</source>
        <translation>Previous match (Shift+F3)</translation>
    </message>
    <message>
        <source>Próxima ocorrência</source>
        <translation>Next match</translation>
    </message>
    <message>
        <source>Próxima ocorrência (F3)</source>
        <translation>Next match (F3)</translation>
    </message>
    <message>
        <source>%1 de %2</source>
        <extracomment>the hit shown of the hits found so far</extracomment>
        <translation>%1 of %2</translation>
    </message>
    <message>
        <source>Nada encontrado</source>
        <translation>Nothing found</translation>
    </message>
    <message>
        <source>Pesquisando...</source>
        <translation>Searching...</translation>
    </message>
</context>
<context>
    <name>forms::PreviewThumbnails</name>
    <message>
        <source>Página %1</source>
        <translation>Page %1</translation>
    </message>
    <message>
        <source>Miniaturas das páginas</source>
        <translation>Page thumbnails</translation>
    </message>
</context>
<context>
    <name>forms::PrintProgress</name>
    <message>
        <source>Gerando a página %1...</source>
        <translation>Producing page %1...</translation>
    </message>
    <message>
        <source>Imprimindo a página %1 de %2...</source>
        <translation>Printing page %1 of %2...</translation>
    </message>
    <message>
        <source>Imprimindo a página %1...</source>
        <translation>Printing page %1...</translation>
    </message>
    <message>
        <source>Cancelar</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Imprimindo</source>
        <translation>Printing</translation>
    </message>
</context>
<context>
    <name>forms::ReportMail</name>
    <message>
        <source>Segue em anexo o relatório %1, gerado em %2 às %3.</source>
        <translation>Attached is the report %1, produced on %2 at %3.</translation>
    </message>
</context>
<context>
    <name>forms::ReportRowsExport</name>
    <message>
        <source>Relatório</source>
        <translation>Report</translation>
    </message>
</context>
<context>
    <name>forms::ToolBar</name>
    <message>
        <source>Mais botões</source>
        <translation>More buttons</translation>
    </message>
</context>
</TS>
