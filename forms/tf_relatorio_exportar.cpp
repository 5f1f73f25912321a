// TF_RelatorioExportar, the export destination dialog (DESIGN section 2, forms/).
#include "forms/tf_relatorio_exportar.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <stdexcept>

#include "forms/export_file_name.h"
#include "forms/tf_print_form5.h"
#include "platform/report/report.h"
#include "platform/ui/handlers.h"
#include "platform/ui/messages.h"

TF_RelatorioExportar::TF_RelatorioExportar(QWidget* parent)
    : TF_Consult_Form5(parent), F_Print_Form5(std::make_unique<TF_Print_Form5>()) {
    setObjectName(QStringLiteral("F_RelatorioExportar"));
    setSizeable();
    setClientSize(489, 168);
    for (QToolButton* button : {b_detalhe, b_imprime, b_grafico}) hideToolBarButton(button);

    auto* grid = new QGridLayout(clientArea());
    grid->setContentsMargins(12, 16, 12, 16);
    Label1 = new QLabel(clientArea());
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    cxComboFormaExportar = new QComboBox(clientArea());
    cxComboFormaExportar->setObjectName(QStringLiteral("cxComboFormaExportar"));
    cxComboFormaExportar->addItems({QStringLiteral("Excel"), QStringLiteral("PDF")});
    Label1->setBuddy(cxComboFormaExportar);
    Label11 = new QLabel(clientArea());
    Label11->setObjectName(QStringLiteral("Label11"));
    Label11->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    caminho = new QLineEdit(clientArea());
    caminho->setObjectName(QStringLiteral("caminho"));
    Label11->setBuddy(caminho);
    b_arquivo = new QToolButton(clientArea());
    b_arquivo->setObjectName(QStringLiteral("b_arquivo"));
    b_arquivo->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
    b_arquivo->setAutoRaise(true);
    grid->addWidget(Label1, 0, 0);
    grid->addWidget(cxComboFormaExportar, 0, 1);
    grid->addWidget(Label11, 1, 0);
    grid->addWidget(caminho, 1, 1);
    grid->addWidget(b_arquivo, 1, 2);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(2, 1);
    setTabOrder(cxComboFormaExportar, caminho);
    ui::bindHandler(b_arquivo, &QToolButton::clicked, this, [this] { b_arquivoClick(); });
    retranslate();
}

TF_RelatorioExportar::~TF_RelatorioExportar() = default;

// The dialog's texts in the language of the translations installed; its Salvar is the base's
// locate button renamed.
void TF_RelatorioExportar::retranslate() {
    setWindowTitle(tr("Exportar"));
    B_Localiza->setText(tr("&Salvar"));
    B_Localiza->setToolTip(tr("Salvar"));
    B_Localiza->setAccessibleName(tr("Salvar"));
    Label1->setText(tr("Formato"));
    cxComboFormaExportar->setAccessibleName(tr("Formato"));
    Label11->setText(tr("Caminho"));
    caminho->setAccessibleName(tr("Caminho"));
    b_arquivo->setToolTip(tr("Escolher o arquivo"));
    b_arquivo->setAccessibleName(tr("Escolher o arquivo"));
}

void TF_RelatorioExportar::changeEvent(QEvent* event) {
    TF_Consult_Form5::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) retranslate();
}

// A button in a tool bar is hidden through its action.
void TF_RelatorioExportar::hideToolBarButton(QToolButton* button) {
    // QToolBar controls its widgets' visibility through their actions, so hiding the button
    // directly would not last. A button outside this bar matches no action and nothing changes.
    for (QAction* action : ToolBar1->actions()) {
        if (ToolBar1->widgetForAction(action) == button) action->setVisible(false);
    }
}

void TF_RelatorioExportar::FormShow() {
    TF_Consult_Form5::FormShow();
    // Goes back to Excel but leaves the path as it was.
    cxComboFormaExportar->setCurrentIndex(0);
}

void TF_RelatorioExportar::b_arquivoClick() {
    const QString title = ppRelatorio ? ppRelatorio->title() : QString();
    const QString chosen = ui::messages().saveFileName(this, QStringLiteral("xlsx"), {},
                                                       forms::suggestedExportFile(title));
    if (!chosen.isEmpty()) caminho->setText(chosen);
}

// The path is used as typed; PDF always gets ".pdf" after it, whatever it ends with.
void TF_RelatorioExportar::B_LocalizaClick() {
    TF_Consult_Form5::B_LocalizaClick();
    if (caminho->text().isEmpty()) {
        ui::messages().inform(
            this, QMessageBox::Information, {},
            tr("Não foi informado o caminho para salvar o arquivo. Por favor, verifique!"));
        caminho->setFocus();
        return;
    }
    if (cxComboFormaExportar->currentIndex() == 0) {
        if (!Q_Registro) throw std::logic_error("the export dialog has no query to export");
        F_Print_Form5->exportar_excel2(*Q_Registro, caminho->text());
    } else {
        if (!ppRelatorio) throw std::logic_error("the export dialog has no report to export");
        F_Print_Form5->exportar_pdf(*ppRelatorio, caminho->text() + QStringLiteral(".pdf"));
    }
}
