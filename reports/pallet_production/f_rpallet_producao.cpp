// TF_RPalletProducao: the criteria panel and the run of the report window (DESIGN sections 2, 4
// and 5).
#include "reports/pallet_production/f_rpallet_producao.h"

#include <QApplication>
#include <QKeyEvent>
#include <QShowEvent>
#include <stdexcept>

#include "forms/tnum_edit.h"
#include "lookup/tf_pesquisa_global5.h"
#include "platform/report/report.h"
#include "platform/ui/cursor_espera.h"
#include "platform/ui/exit_rules.h"
#include "platform/ui/handlers.h"
#include "platform/ui/messages.h"
#include "reports/pallet_production/description_label.h"
#include "reports/pallet_production/descriptions.h"
#include "reports/pallet_production/lookups.h"
#include "reports/pallet_production/printing.h"
#include "session/progresso_consulta.h"
#include "session/routines.h"

namespace {

namespace pp = pallet_production;

const QString kTodos = QStringLiteral("<Todos>");
const QString kTodas = QStringLiteral("<Todas>");

// Panel geometry in pixels, from the top-left corner of the area below the toolbar.
constexpr int kMargem = 10;
constexpr int kCampoX = 150;
constexpr int kCampoLargura = 90;
constexpr int kAlturaLinha = 25;
constexpr int kAlturaCampo = 21;
constexpr int kBotaoX = kCampoX + kCampoLargura + 3;
constexpr int kDescricaoX = kBotaoX + 25;
constexpr int kDescricaoLargura = 572 - kDescricaoX - kMargem;

// Closes the run query when the run ends, however it ends.
class FechaConsulta {
  public:
    explicit FechaConsulta(session::Query& query) : query_(query) {}
    ~FechaConsulta() { query_.close(); }
    FechaConsulta(const FechaConsulta&) = delete;
    FechaConsulta& operator=(const FechaConsulta&) = delete;

  private:
    session::Query& query_;
};

QString textoDe(const QVariant& value) {
    return session::variantText(value);
}

template <class W>
W* place(W* widget, const char* name, int x, int y, int width, int height = kAlturaCampo) {
    widget->setObjectName(QString::fromLatin1(name));
    widget->setGeometry(x, y, width, height);
    return widget;
}

TNumEdit* numeroInteiro(QWidget* parent) {
    auto* edit = new TNumEdit(parent);
    edit->setDecimals(0);
    edit->setShowSeparator(false);
    edit->setAlignment(Qt::AlignRight);
    edit->setValue(0);
    return edit;
}

}  // namespace

TF_RPalletProducao::TF_RPalletProducao(ui::LanguageDispatcher* languages, QWidget* parent)
    : TF_Print_Form5(languages, parent), layouts_([] { return session::LogotipoEmpresa(); }) {
    setObjectName(QStringLiteral("F_RPalletProducao"));
    setWindowTitle(QStringLiteral("Relatório de Pallets e Produção"));
    // Closing the window never ends the host's event loop.
    setAttribute(Qt::WA_QuitOnClose, false);
    setClientSize(572, 536 - 44);
    Q_Empresa.setSql({QStringLiteral(" SELECT E.CODIGO_EMPRESA,"),
                      QStringLiteral("        to_char(codigo_empresa,'900')||' - '||razao_social "
                                     "\"RAZAO_SOCIAL\""),
                      QStringLiteral("   FROM MORVA_FIS.EMPRESA  E"),
                      QStringLiteral("  WHERE codigo_empresa IN (SELECT ep.codigo_empresa FROM "
                                     "morva.empresas_permitidas ep)"),
                      QString(), QStringLiteral(" UNION ALL"), QString(),
                      QStringLiteral("  SELECT 0,'<Todas>'"), QStringLiteral("    FROM dual"),
                      QString(), QStringLiteral("ORDER BY 1")});
    buildPanel();
    setAccessibleNames();
    bindHandlers();
    setTabOrder();
    const auto run = [this](QObject* sender) { VisualizaImprime(sender); };
    setVisualizaHandler(run);
    setImprimeHandler(run);
}

TF_RPalletProducao::~TF_RPalletProducao() = default;

struct TF_RPalletProducao::CodigoLinha {
    QCheckBox*& caixa;
    const char* nomeCaixa;
    const char* legenda;
    QWidget* campo;
    const char* nomeCampo;
    QToolButton*& botao;
    const char* nomeBotao;
    QLabel*& descricao;
    const char* nomeDescricao;
    QString inicial;
};

void TF_RPalletProducao::buildPanel() {
    QWidget* area = clientArea();
    auto* empresa =
        place(new QLabel(QStringLiteral("Empresa"), area), "lblEmpresa", kMargem, 8, 120);
    empresa->setAlignment(Qt::AlignVCenter | Qt::AlignLeft);
    dblEmpresa = place(new QComboBox(area), "dblEmpresa", kCampoX, 8, 572 - kCampoX - kMargem);
    // Where a list is named by its current item, its caption reaches readers as its label.
    empresa->setBuddy(dblEmpresa);
    int y = 8 + kAlturaLinha + 4;
    buildCodigos(y);
    buildDatas(y);
    buildOpcoes(y);
}

void TF_RPalletProducao::buildCodigos(int& y) {
    QWidget* area = clientArea();
    nedtCamara = numeroInteiro(area);
    nedtPallet = numeroInteiro(area);
    nedEndereco = numeroInteiro(area);
    nedtOrdemProducao = numeroInteiro(area);
    edtProduto = new QLineEdit(QStringLiteral("0"), area);
    edtMixProduto = new QLineEdit(QStringLiteral("0"), area);
    edtDestino = numeroInteiro(area);
    const CodigoLinha linhas[] = {
        {cbCamara, "cbCamara", "Câmara", nedtCamara, "nedtCamara", psqCamara, "psqCamara",
         lblCamara, "lblCamara", kTodas},
        {cbPallet, "cbPallet", "Pallet", nedtPallet, "nedtPallet", psqPallet, "psqPallet",
         lblPallet, "lblPallet", kTodos},
        {chEndereco, "chEndereco", "Endereço", nedEndereco, "nedEndereco", psqEndereco,
         "psqEndereco", LblEndereco, "LblEndereco", kTodos},
        {cbOrdemProducao, "cbOrdemProducao", "Ordem de Produção", nedtOrdemProducao,
         "nedtOrdemProducao", psqOrdemProducao, "psqOrdemProducao", lblOrdemProducao,
         "lblOrdemProducao", kTodas},
        {cbProduto, "cbProduto", "Produto", edtProduto, "edtProduto", psqProduto, "psqProduto",
         lblProduto, "lblProduto", kTodos},
        {cbMix, "cbMix", "Mix de Produto", edtMixProduto, "edtMixProduto", btnMix, "btnMix",
         lblMixProduto, "lblMixProduto", kTodos},
        {cbDestinoAbate, "cbDestinoAbate", "Destino", edtDestino, "edtDestino", btnDestino,
         "btnDestino", lblDestino, "lblDestino", kTodos},
    };
    for (const CodigoLinha& l : linhas) {
        l.caixa = place(new QCheckBox(QString::fromUtf8(l.legenda), area), l.nomeCaixa, kMargem, y,
                        kCampoX - kMargem - 4);
        place(l.campo, l.nomeCampo, kCampoX, y, kCampoLargura);
        l.botao = place(new QToolButton(area), l.nomeBotao, kBotaoX, y, 22);
        l.botao->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
        l.botao->setFocusPolicy(Qt::NoFocus);
        l.botao->setToolTip(QStringLiteral("Pesquisar (F3)"));
        const QString legenda = QString::fromUtf8(l.legenda);
        l.campo->setAccessibleName(legenda);
        l.botao->setAccessibleName(QStringLiteral("Pesquisar %1").arg(legenda));
        l.descricao = place(new pp::DescriptionLabel(legenda, l.inicial, area), l.nomeDescricao,
                            kDescricaoX, y, kDescricaoLargura);
        l.descricao->setStyleSheet(
            QStringLiteral("QLabel { color: navy; font-weight: bold; } "
                           "QLabel:disabled { color: gray; }"));
        habilita(false, {l.campo, l.botao, l.descricao});
        y += kAlturaLinha;
    }
    cbEtiqueta = place(new QCheckBox(QStringLiteral("Etiqueta"), area), "cbEtiqueta", kMargem, y,
                       kCampoX - kMargem - 4);
    edtEtiqueta = place(new QLineEdit(QStringLiteral("0"), area), "edtEtiqueta", kCampoX, y, 160);
    edtEtiqueta->setAccessibleName(QStringLiteral("Etiqueta"));
    edtEtiqueta->setEnabled(false);
    y += kAlturaLinha + 6;
}

void TF_RPalletProducao::buildDatas(int& y) {
    QWidget* area = clientArea();
    const auto linha = [&](QCheckBox*& caixa, const char* nome, const char* legenda,
                           pp::DateField*& ini, const char* nomeIni, pp::DateField*& fim,
                           const char* nomeFim) {
        caixa = place(new QCheckBox(QString::fromUtf8(legenda), area), nome, kMargem, y,
                      kCampoX - kMargem - 4);
        ini = place(new pp::DateField(area), nomeIni, kCampoX, y, 80);
        fim = place(new pp::DateField(area), nomeFim, kCampoX + 86, y, 80);
        habilita(false, {ini, fim});
    };
    linha(cbDataProducao, "cbDataProducao", "Data", dtProducaoIni, "dtProducaoIni", dtProducaoFim,
          "dtProducaoFim");
    rdgTipoData = place(
        new pp::OptionGroup(QStringLiteral("Tipo de Data"),
                            {QStringLiteral("Produção"), QStringLiteral("Embalagem")}, 2, area),
        "rdgTipoData", kCampoX + 176, y - 12, 572 - kCampoX - 176 - kMargem, 40);
    rdgTipoData->setToolTip(
        QStringLiteral("Produção - Data de Produção impressa na etiqueta; Embalagem - Data da "
                       "movimentação que a embalagem foi gerada"));
    rdgTipoData->setEnabled(false);
    y += kAlturaLinha + 6;
    linha(cbDataAlocacao, "cbDataAlocacao", "Data Alocação", dtAlocacaoIni, "dtAlocacaoIni",
          dtAlocacaoFim, "dtAlocacaoFim");
    y += kAlturaLinha;
    linha(cbDataAbate, "cbDataAbate", "Data Abate", edtDataAbateIni, "edtDataAbateIni",
          edtDataAbateFim, "edtDataAbateFim");
    y += kAlturaLinha + 4;
}

void TF_RPalletProducao::buildOpcoes(int& y) {
    QWidget* area = clientArea();
    cbExibirDataEmb = place(new QCheckBox(QStringLiteral("Exibir Data e Hora Embalagem"), area),
                            "cbExibirDataEmb", kMargem, y, 400);
    cbExibirDataEmb->setChecked(true);
    y += kAlturaLinha;
    cbValidaPalletizacao =
        place(new QCheckBox(QStringLiteral("Listar somente Linhas de Produto que \"Validam "
                                           "Palletização na Expedição\""),
                            area),
              "cbValidaPalletizacao", kMargem, y, 572 - 2 * kMargem);
    y += kAlturaLinha;
    ckbDataBase = place(new QCheckBox(QStringLiteral("Data Base"), area), "ckbDataBase", kMargem, y,
                        kCampoX - kMargem - 4);
    edtDataBase = place(new pp::DateField(area), "edtDataBase", kCampoX, y, 80);
    edtDataBase->setEnabled(false);
    y += kAlturaLinha + 4;
    rgTipoImpressao = place(
        new pp::OptionGroup(QStringLiteral("Tipo de Impressão"),
                            {QStringLiteral("Analítico"), QStringLiteral("Sintético")}, 2, area),
        "rgTipoImpressao", kMargem, y, 300, 44);
}

// The controls whose caption does not name them: the company list, whose caption is a label
// beside it, and the date fields, which share their box's caption.
void TF_RPalletProducao::setAccessibleNames() {
    dblEmpresa->setAccessibleName(QStringLiteral("Empresa"));
    for (const FaixaData& faixa : faixasData()) {
        faixa.inicio->setAccessibleName(faixa.legenda + QStringLiteral(" inicial"));
        faixa.fim->setAccessibleName(faixa.legenda + QStringLiteral(" final"));
    }
    edtDataBase->setAccessibleName(QStringLiteral("Data Base"));
}

void TF_RPalletProducao::bindHandlers() {
    // Toggled, not clicked: a box switched by code or through the accessibility tree applies
    // its rule as a click does.
    const auto click = [this](QCheckBox* box, void (TF_RPalletProducao::*handler)()) {
        ui::bindHandler(box, &QCheckBox::toggled, this, [this, handler] { (this->*handler)(); });
    };
    click(cbCamara, &TF_RPalletProducao::cbCamaraClick);
    click(cbPallet, &TF_RPalletProducao::cbPalletClick);
    click(chEndereco, &TF_RPalletProducao::chEnderecoClick);
    click(cbOrdemProducao, &TF_RPalletProducao::cbOrdemProducaoClick);
    click(cbProduto, &TF_RPalletProducao::cbProdutoClick);
    click(cbMix, &TF_RPalletProducao::cbMixClick);
    click(cbDestinoAbate, &TF_RPalletProducao::cbDestinoAbateClick);
    click(cbEtiqueta, &TF_RPalletProducao::cbEtiquetaClick);
    click(cbDataProducao, &TF_RPalletProducao::cbDataProducaoClick);
    click(cbDataAlocacao, &TF_RPalletProducao::cbDataAlocacaoClick);
    click(cbDataAbate, &TF_RPalletProducao::cbDataAbateClick);
    click(ckbDataBase, &TF_RPalletProducao::ckbDataBaseClick);
    const auto exit = [this](QWidget* field, void (TF_RPalletProducao::*handler)()) {
        ui::setExitRule(field, [this, handler] { (this->*handler)(); });
    };
    exit(nedtCamara, &TF_RPalletProducao::nedtCamaraExit);
    exit(nedtPallet, &TF_RPalletProducao::nedtPalletExit);
    exit(nedEndereco, &TF_RPalletProducao::nedEnderecoExit);
    exit(nedtOrdemProducao, &TF_RPalletProducao::nedtOrdemProducaoExit);
    exit(edtProduto, &TF_RPalletProducao::edtProdutoExit);
    exit(edtMixProduto, &TF_RPalletProducao::edtMixProdutoExit);
    exit(edtDestino, &TF_RPalletProducao::edtDestinoExit);
    exit(edtEtiqueta, &TF_RPalletProducao::edtEtiquetaExit);
    const auto search = [this](QToolButton* button, void (TF_RPalletProducao::*handler)()) {
        ui::bindHandler(button, &QToolButton::clicked, this,
                        [this, handler] { (this->*handler)(); });
    };
    search(psqCamara, &TF_RPalletProducao::psqCamaraClick);
    search(psqPallet, &TF_RPalletProducao::psqPalletClick);
    search(psqEndereco, &TF_RPalletProducao::psqEnderecoClick);
    search(psqOrdemProducao, &TF_RPalletProducao::psqOrdemProducaoClick);
    search(psqProduto, &TF_RPalletProducao::psqProdutoClick);
    search(btnMix, &TF_RPalletProducao::btnMixClick);
    search(btnDestino, &TF_RPalletProducao::btnDestinoClick);
}

void TF_RPalletProducao::setTabOrder() {
    const QWidget* ordem[] = {
        dblEmpresa,           cbCamara,        nedtCamara,      cbPallet,
        nedtPallet,           chEndereco,      nedEndereco,     cbOrdemProducao,
        nedtOrdemProducao,    cbProduto,       edtProduto,      cbMix,
        edtMixProduto,        cbDestinoAbate,  edtDestino,      cbEtiqueta,
        edtEtiqueta,          cbDataProducao,  dtProducaoIni,   dtProducaoFim,
        rdgTipoData,          cbDataAlocacao,  dtAlocacaoIni,   dtAlocacaoFim,
        cbDataAbate,          edtDataAbateIni, edtDataAbateFim, cbExibirDataEmb,
        cbValidaPalletizacao, ckbDataBase,     edtDataBase,     rgTipoImpressao,
    };
    for (std::size_t i = 1; i < std::size(ordem); ++i) {
        QWidget::setTabOrder(const_cast<QWidget*>(ordem[i - 1]), const_cast<QWidget*>(ordem[i]));
    }
}

void TF_RPalletProducao::habilita(bool on, std::initializer_list<QWidget*> controls) {
    for (QWidget* w : controls) w->setEnabled(on);
}

void TF_RPalletProducao::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (event->spontaneous()) return;
    try {
        FormShow();
    } catch (...) {
        ui::handleException(this, std::current_exception());
    }
}

void TF_RPalletProducao::FormShow() {
    TF_Print_Form5::FormShow();
    Q_Empresa.close();
    Q_Empresa.open();
    dblEmpresa->clear();
    for (; !Q_Empresa.eof(); Q_Empresa.next()) {
        dblEmpresa->addItem(Q_Empresa.field(QStringLiteral("RAZAO_SOCIAL")).asText(),
                            Q_Empresa.field(QStringLiteral("CODIGO_EMPRESA")).asFloat());
    }
    // A current company the user may not see leaves the list on every company, as it shows.
    const int atual = dblEmpresa->findData(session::EmpresaAtual().toDouble());
    dblEmpresa->setCurrentIndex(atual >= 0 ? atual : dblEmpresa->findData(0.0));
    edtDataBase->setDate(QDate::currentDate());
}

void TF_RPalletProducao::cbCamaraClick() {
    habilita(cbCamara->isChecked(), {nedtCamara, psqCamara, lblCamara});
    if (cbCamara->isChecked()) return;
    nedtCamara->setValue(0);
    lblCamara->setText(kTodas);
}

void TF_RPalletProducao::cbPalletClick() {
    habilita(cbPallet->isChecked(), {nedtPallet, psqPallet, lblPallet});
    if (cbPallet->isChecked()) return;
    nedtPallet->setValue(0);
    lblPallet->setText(kTodos);
}

void TF_RPalletProducao::chEnderecoClick() {
    habilita(chEndereco->isChecked(), {nedEndereco, psqEndereco, LblEndereco});
    if (chEndereco->isChecked()) return;
    nedEndereco->setValue(0);
    LblEndereco->setText(kTodos);
}

void TF_RPalletProducao::cbOrdemProducaoClick() {
    habilita(cbOrdemProducao->isChecked(), {nedtOrdemProducao, psqOrdemProducao, lblOrdemProducao});
    if (cbOrdemProducao->isChecked()) return;
    nedtOrdemProducao->setValue(0);
    lblOrdemProducao->setText(kTodas);
}

void TF_RPalletProducao::cbProdutoClick() {
    habilita(cbProduto->isChecked(), {edtProduto, psqProduto, lblProduto});
    if (cbProduto->isChecked()) return;
    edtProduto->setText(QStringLiteral("0"));
    lblProduto->setText(kTodos);
}

// The mix rule acts only while the box is on; switched off, the description goes back to the
// placeholder of every product, as the other criteria's do.
void TF_RPalletProducao::cbMixClick() {
    habilita(cbMix->isChecked(), {edtMixProduto, btnMix, lblMixProduto});
    if (cbMix->isChecked()) return;
    edtMixProduto->setText(QStringLiteral("0"));
    edtMixProdutoExit();
    lblMixProduto->setText(kTodos);
}

void TF_RPalletProducao::cbDestinoAbateClick() {
    habilita(cbDestinoAbate->isChecked(), {edtDestino, btnDestino, lblDestino});
    if (cbDestinoAbate->isChecked()) return;
    edtDestino->setText(QStringLiteral("0"));
    edtDestinoExit();
}

void TF_RPalletProducao::cbEtiquetaClick() {
    edtEtiqueta->setEnabled(cbEtiqueta->isChecked());
    if (!cbEtiqueta->isChecked()) edtEtiqueta->setText(QStringLiteral("0"));
}

void TF_RPalletProducao::cbDataProducaoClick() {
    habilita(cbDataProducao->isChecked(), {dtProducaoIni, dtProducaoFim, rdgTipoData});
    rdgTipoData->setItemIndex(0);
}

void TF_RPalletProducao::cbDataAlocacaoClick() {
    habilita(cbDataAlocacao->isChecked(), {dtAlocacaoIni, dtAlocacaoFim});
}

void TF_RPalletProducao::cbDataAbateClick() {
    habilita(cbDataAbate->isChecked(), {edtDataAbateIni, edtDataAbateFim});
}

void TF_RPalletProducao::ckbDataBaseClick() {
    edtDataBase->setEnabled(ckbDataBase->isChecked());
    if (!ckbDataBase->isChecked()) edtDataBase->setDate(QDate());
}

void TF_RPalletProducao::nedtCamaraExit() {
    const double value = nedtCamara->Value();
    lblCamara->setText(value != 0 ? textoDe(pp::describeCamara(value)) : kTodas);
}

void TF_RPalletProducao::nedtPalletExit() {
    const double value = nedtPallet->Value();
    lblPallet->setText(value != 0 ? textoDe(pp::describePallet(value)) : kTodos);
}

void TF_RPalletProducao::nedtOrdemProducaoExit() {
    const double value = nedtOrdemProducao->Value();
    lblOrdemProducao->setText(value != 0 ? textoDe(pp::describeOrdemProducao(value)) : kTodas);
}

void TF_RPalletProducao::edtProdutoExit() {
    if (edtProduto->text().trimmed().isEmpty()) edtProduto->setText(QStringLiteral("0"));
    const QString codigo = edtProduto->text().trimmed();
    lblProduto->setText(codigo != QStringLiteral("0") ? textoDe(pp::describeProduto(codigo))
                                                      : kTodos);
}

void TF_RPalletProducao::nedEnderecoExit() {
    if (nedEndereco->text().trimmed().isEmpty()) nedEndereco->setText(QStringLiteral("0"));
    if (nedEndereco->text().trimmed() == QStringLiteral("0")) {
        LblEndereco->setText(kTodos);
        return;
    }
    LblEndereco->setText(textoDe(pp::describeEndereco(nedEndereco->Value(), nedtCamara->Value())));
}

void TF_RPalletProducao::edtMixProdutoExit() {
    if (!cbMix->isChecked()) return;
    if (edtMixProduto->text().isEmpty()) {
        lblMixProduto->clear();
        return;
    }
    const QVariant descricao = pp::describeMix(pp::localNumber(edtMixProduto->text()));
    if (!descricao.isNull()) {
        lblMixProduto->setText(textoDe(descricao));
        return;
    }
    ui::messages().warning(this, pp::kMixNotFound);
    edtMixProduto->clear();
    lblMixProduto->clear();
}

// An unknown destination keeps the focus in the field and cancels whatever took it away: a
// press of Visualiza or Imprime runs no report.
void TF_RPalletProducao::edtDestinoExit() {
    const double value = edtDestino->Value();
    if (value == 0) {
        lblDestino->setText(kTodos);
        return;
    }
    const QVariant descricao = pp::describeDestino(value);
    if (!descricao.isNull()) {
        lblDestino->setText(textoDe(descricao));
        return;
    }
    ui::messages().warning(this, pp::kDestinoNotFound);
    lblDestino->clear();
    edtDestino->clear();
    throw ui::SilentAbort();
}

void TF_RPalletProducao::edtEtiquetaExit() {
    if (edtEtiqueta->text().trimmed().isEmpty()) edtEtiqueta->setText(QStringLiteral("0"));
}

void TF_RPalletProducao::pesquisa(QWidget* focoPrimeiro, const QString& sql, int operador,
                                  const std::function<void(const QVariant&)>& grava) {
    if (F_PesquisaGlobal5 == nullptr)
        throw std::logic_error("A pesquisa não está disponível: a biblioteca não foi iniciada");
    if (focoPrimeiro != nullptr) {
        ui::commitFocus(this);
        focoPrimeiro->setFocus(Qt::OtherFocusReason);
    }
    const QVariant escolhido = F_PesquisaGlobal5->Open(sql, 1, 2, operador, pgWordSearch, {});
    if (escolhido.isNull()) return;
    grava(escolhido);
}

void TF_RPalletProducao::psqCamaraClick() {
    pesquisa(nedtCamara, pp::camaraLookup(), pp::kOperatorContaining, [this](const QVariant& v) {
        nedtCamara->setValue(v.toDouble());
        nedtCamaraExit();
    });
}

void TF_RPalletProducao::psqPalletClick() {
    pesquisa(nedtPallet, pp::palletLookup(nedtCamara->Value()), pp::kOperatorContaining,
             [this](const QVariant& v) {
                 nedtPallet->setValue(v.toDouble());
                 nedtPalletExit();
             });
}

void TF_RPalletProducao::psqEnderecoClick() {
    pesquisa(nullptr, pp::enderecoLookup(nedtCamara->Value()), pp::kOperatorContaining,
             [this](const QVariant& v) {
                 nedEndereco->setText(textoDe(v));
                 nedEnderecoExit();
             });
}

void TF_RPalletProducao::psqOrdemProducaoClick() {
    pesquisa(nedtOrdemProducao, pp::ordemProducaoLookup(edtProduto->text(), empresaEscolhida()),
             pp::kOperatorContaining, [this](const QVariant& v) {
                 nedtOrdemProducao->setValue(v.toDouble());
                 nedtOrdemProducaoExit();
             });
}

void TF_RPalletProducao::psqProdutoClick() {
    pesquisa(edtProduto, pp::produtoLookup(nedtOrdemProducao->Value(), empresaEscolhida()),
             pp::kOperatorContaining, [this](const QVariant& v) {
                 edtProduto->setText(textoDe(v));
                 edtProdutoExit();
             });
}

void TF_RPalletProducao::btnMixClick() {
    pesquisa(nullptr, pp::mixLookup(), pp::kOperatorStartingWith, [this](const QVariant& v) {
        edtMixProduto->setText(textoDe(v));
        edtMixProdutoExit();
    });
}

void TF_RPalletProducao::btnDestinoClick() {
    pesquisa(nullptr, pp::destinoLookup(), pp::kOperatorStartingWith, [this](const QVariant& v) {
        edtDestino->setValue(v.toDouble());
        edtDestinoExit();
    });
}

bool TF_RPalletProducao::KeyDown(QObject* field, int key) {
    if (key != Qt::Key_F3) return false;
    const std::pair<QObject*, QToolButton*> botoes[] = {
        {nedtCamara, psqCamara},    {nedtPallet, psqPallet},
        {nedEndereco, psqEndereco}, {nedtOrdemProducao, psqOrdemProducao},
        {edtProduto, psqProduto},   {edtMixProduto, btnMix},
    };
    for (const auto& [campo, botao] : botoes) {
        if (campo != field) continue;
        if (botao->isEnabled()) botao->click();
        return true;
    }
    return false;
}

bool TF_RPalletProducao::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress &&
        KeyDown(watched, static_cast<QKeyEvent*>(event)->key())) {
        return true;
    }
    return TF_Print_Form5::eventFilter(watched, event);
}

double TF_RPalletProducao::empresaEscolhida() const {
    return dblEmpresa->currentIndex() >= 0 ? dblEmpresa->currentData().toDouble() : 0;
}

pp::ReportCriterios TF_RPalletProducao::criterios() const {
    pp::ReportCriterios c;
    c.empresa = empresaEscolhida();
    c.camara = nedtCamara->Value();
    c.pallet = nedtPallet->Value();
    c.endereco = nedEndereco->Value();
    c.ordemProducao = nedtOrdemProducao->Value();
    c.destino = edtDestino->Value();
    // The codes as their descriptions read them: blanks typed around a code are not part of it.
    c.produto = edtProduto->text().trimmed();
    c.etiqueta = edtEtiqueta->text().trimmed();
    c.mix = cbMix->isChecked();
    c.mixCode = edtMixProduto->text();
    c.mixDescription = lblMixProduto->text();
    c.camaraChecked = cbCamara->isChecked();
    c.palletChecked = cbPallet->isChecked();
    c.produtoChecked = cbProduto->isChecked();
    c.dataProducao = {cbDataProducao->isChecked(), dtProducaoIni->date(), dtProducaoFim->date()};
    c.dateKind = rdgTipoData->itemIndex() == 1 ? pp::DateKind::Embalagem : pp::DateKind::Producao;
    c.dataAlocacao = {cbDataAlocacao->isChecked(), dtAlocacaoIni->date(), dtAlocacaoFim->date()};
    c.dataAbate = {cbDataAbate->isChecked(), edtDataAbateIni->date(), edtDataAbateFim->date()};
    c.dataBaseChecked = ckbDataBase->isChecked();
    c.dataBase = edtDataBase->date();
    c.exibirDataEmbalagem = cbExibirDataEmb->isChecked();
    c.validaPalletizacao = cbValidaPalletizacao->isChecked();
    c.sintetico = rgTipoImpressao->itemIndex() == 1;
    return c;
}

void TF_RPalletProducao::VisualizaImprime(QObject* Sender) {
    checkDates();
    if (edtMixProduto->text().isEmpty()) edtMixProduto->setText(QStringLiteral("0"));
    const pp::ReportCriterios c = criterios();
    const FechaConsulta fecha(consultas_.Q_Relatorio);
    report::Report* relatorio = nullptr;
    {
        const ui::CursorEspera espera;
        session::runWithProgress(this, [&] {
            relatorio = &pp::prepareRun(consultas_, layouts_, c, QDate::currentDate());
        });
    }
    if (Sender == B_Imprime) {
        relatorio->setAllowPrintToFile(true);
        relatorio->setDevice(report::Device::Printer);
        pp::printWithProgress(*relatorio, this);
        return;
    }
    relatorio->setDevice(report::Device::Screen);
    Preview(Sender, *relatorio);
}

// A ticked date criterion needs its dates: a text that is not a date, a range with neither date
// or an empty reference date warns, puts the focus on the field to mend, and runs nothing. A
// range with one date keeps the empty-date value for the other. Boxes that are off are ignored.
void TF_RPalletProducao::checkDates() {
    for (const FaixaData& faixa : faixasData()) {
        if (!faixa.caixa->isChecked()) continue;
        for (pp::DateField* campo : {faixa.inicio, faixa.fim}) {
            if (!campo->holdsDateOrNothing()) refuseRun(campo, campo->invalidDateWarning());
        }
        if (faixa.inicio->isEmpty() && faixa.fim->isEmpty()) {
            refuseRun(faixa.inicio,
                      QStringLiteral("Informe a data inicial ou final de %1.").arg(faixa.legenda));
        }
    }
    if (!ckbDataBase->isChecked()) return;
    if (!edtDataBase->holdsDateOrNothing())
        refuseRun(edtDataBase, edtDataBase->invalidDateWarning());
    if (edtDataBase->isEmpty()) refuseRun(edtDataBase, QStringLiteral("Informe a Data Base."));
}

void TF_RPalletProducao::refuseRun(QWidget* campo, const QString& aviso) {
    campo->setFocus(Qt::OtherFocusReason);
    ui::messages().warning(this, aviso);
    throw ui::SilentAbort();
}

std::array<TF_RPalletProducao::FaixaData, 3> TF_RPalletProducao::faixasData() const {
    return {{
        {cbDataProducao, QStringLiteral("Data Produção"), dtProducaoIni, dtProducaoFim},
        {cbDataAlocacao, QStringLiteral("Data Alocação"), dtAlocacaoIni, dtAlocacaoFim},
        {cbDataAbate, QStringLiteral("Data Abate"), edtDataAbateIni, edtDataAbateFim},
    }};
}
