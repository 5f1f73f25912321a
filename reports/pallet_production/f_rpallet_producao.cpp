// TF_RPalletProducao: the criteria panel and the run of the report window (DESIGN sections 2, 4
// and 5).
#include "reports/pallet_production/f_rpallet_producao.h"

#include <QApplication>
#include <QKeyEvent>
#include <QShowEvent>
#include <stdexcept>

#include "forms/mail_report.h"
#include "forms/print_progress.h"
#include "forms/tnum_edit.h"
#include "lookup/tf_pesquisa_global5.h"
#include "platform/report/generator.h"
#include "platform/report/report.h"
#include "platform/ui/exit_rules.h"
#include "platform/ui/handlers.h"
#include "platform/ui/messages.h"
#include "platform/ui/wait_cursor.h"
#include "reports/pallet_production/description_label.h"
#include "reports/pallet_production/descriptions.h"
#include "reports/pallet_production/lookups.h"
#include "session/routines.h"
#include "session/statement_progress.h"

namespace {

namespace pp = pallet_production;

// Panel geometry in pixels, from the top-left corner of the area below the toolbar.
constexpr int kMargin = 10;
constexpr int kFieldX = 150;
constexpr int kFieldWidth = 90;
constexpr int kRowHeight = 25;
constexpr int kFieldHeight = 21;
// Each column starts where the previous one ends: the button at 150 + 90 + 3 = 243, the
// description at 268, which leaves it 572 - 268 - 10 = 294 pixels.
constexpr int kButtonX = kFieldX + kFieldWidth + 3;
constexpr int kDescriptionX = kButtonX + 25;
constexpr int kDescriptionWidth = 572 - kDescriptionX - kMargin;

// Closes the run query when the run ends, however it ends.
class QueryCloser {
  public:
    // Holds a reference, so the query must outlive the closer. Declared before the report is
    // prepared, it closes the query after whatever uses the rows has returned or thrown.
    explicit QueryCloser(session::Query& query) : query_(query) {}
    ~QueryCloser() { query_.close(); }
    QueryCloser(const QueryCloser&) = delete;
    QueryCloser& operator=(const QueryCloser&) = delete;

  private:
    session::Query& query_;
};

QString textOf(const QVariant& value) {
    return session::variantText(value);
}

// Returns the widget with its own type, so creation, placing and assignment to a member fit in one
// expression. The object name matters: retranslate finds the company label by it.
template <class W>
W* place(W* widget, const char* name, int x, int y, int width, int height = kFieldHeight) {
    widget->setObjectName(QString::fromLatin1(name));
    widget->setGeometry(x, y, width, height);
    return widget;
}

// Code fields start at 0, the value that stands for no restriction, and show no thousands
// separator because they hold codes, not quantities.
TNumEdit* integerEdit(QWidget* parent) {
    auto* edit = new TNumEdit(parent);
    edit->setDecimals(0);
    edit->setShowSeparator(false);
    edit->setAlignment(Qt::AlignRight);
    edit->setValue(0);
    return edit;
}

}  // namespace

TF_RPalletProducao::TF_RPalletProducao(QWidget* parent)
    : TF_Print_Form5(parent), layouts_(newLayouts()) {
    setObjectName(QStringLiteral("F_RPalletProducao"));
    // Closing the window never ends the host's event loop.
    setAttribute(Qt::WA_QuitOnClose, false);
    setClientSize(572, 536 - 44);
    // The row with code 0 is added to the companies the user may see, and ordering by the first
    // column puts it ahead of the positive codes. The list is therefore not empty even for a user
    // with no permitted company.
    Q_Empresa.setSql({QStringLiteral(" SELECT E.CODIGO_EMPRESA,"),
                      QStringLiteral("        to_char(codigo_empresa,'900')||' - '||razao_social "
                                     "\"RAZAO_SOCIAL\""),
                      QStringLiteral("   FROM MORVA_FIS.EMPRESA  E"),
                      QStringLiteral("  WHERE codigo_empresa IN (SELECT ep.codigo_empresa FROM "
                                     "morva.empresas_permitidas ep)"),
                      QString(), QStringLiteral(" UNION ALL"), QString(),
                      QStringLiteral("  SELECT 0,'<Todas>'"), QStringLiteral("    FROM dual"),
                      QString(), QStringLiteral("ORDER BY 1")});
    // The order counts: retranslate, bindHandlers and setTabOrder use the controls buildPanel
    // creates, and binding after the initial values are set keeps those from firing the click
    // rules.
    buildPanel();
    retranslate();
    bindHandlers();
    setTabOrder();
    // The three buttons share one handler; VisualizaImprime tells them apart by the sender.
    const auto run = [this](QObject* sender) { VisualizaImprime(sender); };
    setVisualizaHandler(run);
    setImprimeHandler(run);
    setEnviaHandler(run);
}

TF_RPalletProducao::~TF_RPalletProducao() = default;

// One row of the code table in buildCodes. `box`, `button` and `description` are references to the
// form's members, which the loop there fills in; `field` is a plain pointer, so the editor must
// exist before the row is written.
struct TF_RPalletProducao::CodeRow {
    QCheckBox*& box;
    const char* boxName;
    QWidget* field;
    const char* fieldName;
    QToolButton*& button;
    const char* buttonName;
    QLabel*& description;
    const char* descriptionName;
};

// A code criterion as people read it: its caption, and its description while every code is
// taken (feminine or masculine as the criterion's noun).
struct TF_RPalletProducao::CodeCaption {
    // Copies of the member pointers, valid once buildPanel has run.
    QCheckBox* box;
    QWidget* field;
    QToolButton* button;
    QLabel* description;
    QString caption;
    QString all;
};

QString TF_RPalletProducao::todos() {
    return tr("<Todos>");
}

QString TF_RPalletProducao::todas() {
    return tr("<Todas>");
}

// Built anew at each call so that the captions come in the language installed at that moment.
std::vector<TF_RPalletProducao::CodeCaption> TF_RPalletProducao::codeCaptions() const {
    return {
        {cbCamara, nedtCamara, psqCamara, lblCamara, tr("Câmara"), todas()},
        {cbPallet, nedtPallet, psqPallet, lblPallet, tr("Pallet"), todos()},
        {chEndereco, nedEndereco, psqEndereco, LblEndereco, tr("Endereço"), todos()},
        {cbOrdemProducao, nedtOrdemProducao, psqOrdemProducao, lblOrdemProducao,
         tr("Ordem de Produção"), todas()},
        {cbProduto, edtProduto, psqProduto, lblProduto, tr("Produto"), todos()},
        {cbMix, edtMixProduto, btnMix, lblMixProduto, tr("Mix de Produto"), todos()},
        {cbDestinoAbate, edtDestino, btnDestino, lblDestino, tr("Destino"), todos()},
    };
}

void TF_RPalletProducao::buildPanel() {
    QWidget* area = clientArea();
    auto* empresaLabel = place(new QLabel(area), "lblEmpresa", kMargin, 8, 120);
    empresaLabel->setAlignment(Qt::AlignVCenter | Qt::AlignLeft);
    dblEmpresa = place(new QComboBox(area), "dblEmpresa", kFieldX, 8, 572 - kFieldX - kMargin);
    // Where a list is named by its current item, its caption reaches readers as its label.
    empresaLabel->setBuddy(dblEmpresa);
    // `y` is passed by reference through the three builders, each leaving it at the top of the
    // next free row. The codes start at 8 + 25 + 4 = 37.
    int y = 8 + kRowHeight + 4;
    buildCodes(y);
    buildDates(y);
    buildOptions(y);
}

void TF_RPalletProducao::buildCodes(int& y) {
    QWidget* area = clientArea();
    // The editors are created ahead of the table below because it copies their pointers; they
    // differ in type, while boxes, buttons and labels are alike and are created in the loop.
    nedtCamara = integerEdit(area);
    nedtPallet = integerEdit(area);
    nedEndereco = integerEdit(area);
    nedtOrdemProducao = integerEdit(area);
    edtProduto = new QLineEdit(QStringLiteral("0"), area);
    edtMixProduto = new QLineEdit(QStringLiteral("0"), area);
    edtDestino = integerEdit(area);
    const CodeRow rows[] = {
        {cbCamara, "cbCamara", nedtCamara, "nedtCamara", psqCamara, "psqCamara", lblCamara,
         "lblCamara"},
        {cbPallet, "cbPallet", nedtPallet, "nedtPallet", psqPallet, "psqPallet", lblPallet,
         "lblPallet"},
        {chEndereco, "chEndereco", nedEndereco, "nedEndereco", psqEndereco, "psqEndereco",
         LblEndereco, "LblEndereco"},
        {cbOrdemProducao, "cbOrdemProducao", nedtOrdemProducao, "nedtOrdemProducao",
         psqOrdemProducao, "psqOrdemProducao", lblOrdemProducao, "lblOrdemProducao"},
        {cbProduto, "cbProduto", edtProduto, "edtProduto", psqProduto, "psqProduto", lblProduto,
         "lblProduto"},
        {cbMix, "cbMix", edtMixProduto, "edtMixProduto", btnMix, "btnMix", lblMixProduto,
         "lblMixProduto"},
        {cbDestinoAbate, "cbDestinoAbate", edtDestino, "edtDestino", btnDestino, "btnDestino",
         lblDestino, "lblDestino"},
    };
    // Assigning through the row writes the form's own member, as the row holds references. With
    // rows 25 pixels apart the seven codes take 37 to 187, and the label row follows at 212.
    for (const CodeRow& l : rows) {
        l.box = place(new QCheckBox(area), l.boxName, kMargin, y, kFieldX - kMargin - 4);
        place(l.field, l.fieldName, kFieldX, y, kFieldWidth);
        l.button = place(new QToolButton(area), l.buttonName, kButtonX, y, 22);
        l.button->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
        // A search button must not take the focus: a click on it would otherwise leave the code
        // field and run its exit rule before the search opens.
        l.button->setFocusPolicy(Qt::NoFocus);
        // This has to be a DescriptionLabel although the member is a QLabel pointer, since
        // retranslate casts it back to set the criterion's name.
        l.description = place(new pp::DescriptionLabel(area), l.descriptionName, kDescriptionX, y,
                              kDescriptionWidth);
        l.description->setStyleSheet(
            QStringLiteral("QLabel { color: navy; font-weight: bold; } "
                           "QLabel:disabled { color: gray; }"));
        // Matches the unticked box. The click rules run on a change of the box, so the initial
        // state has to be set by hand.
        setControlsEnabled(false, {l.field, l.button, l.description});
        y += kRowHeight;
    }
    cbEtiqueta = place(new QCheckBox(area), "cbEtiqueta", kMargin, y, kFieldX - kMargin - 4);
    edtEtiqueta = place(new QLineEdit(QStringLiteral("0"), area), "edtEtiqueta", kFieldX, y, 160);
    edtEtiqueta->setEnabled(false);
    y += kRowHeight + 6;
}

void TF_RPalletProducao::buildDates(int& y) {
    QWidget* area = clientArea();
    // Creates one range row at the current `y` without moving it, because the gap below differs
    // from row to row.
    const auto row = [&](QCheckBox*& box, const char* boxName, pp::DateField*& start,
                         const char* startName, pp::DateField*& end, const char* endName) {
        box = place(new QCheckBox(area), boxName, kMargin, y, kFieldX - kMargin - 4);
        start = place(new pp::DateField(area), startName, kFieldX, y, 80);
        end = place(new pp::DateField(area), endName, kFieldX + 86, y, 80);
        setControlsEnabled(false, {start, end});
    };
    row(cbDataProducao, "cbDataProducao", dtProducaoIni, "dtProducaoIni", dtProducaoFim,
        "dtProducaoFim");
    // The group is taller than a row, so it starts 12 pixels higher: with the row at 243 it covers
    // 231 to 271 and ends above the next row at 274.
    rdgTipoData = place(new pp::OptionGroup(2, 2, area), "rdgTipoData", kFieldX + 176, y - 12,
                        572 - kFieldX - 176 - kMargin, 40);
    rdgTipoData->setEnabled(false);
    y += kRowHeight + 6;
    row(cbDataAlocacao, "cbDataAlocacao", dtAlocacaoIni, "dtAlocacaoIni", dtAlocacaoFim,
        "dtAlocacaoFim");
    y += kRowHeight;
    row(cbDataAbate, "cbDataAbate", edtDataAbateIni, "edtDataAbateIni", edtDataAbateFim,
        "edtDataAbateFim");
    y += kRowHeight + 4;
}

void TF_RPalletProducao::buildOptions(int& y) {
    QWidget* area = clientArea();
    cbExibirDataEmb = place(new QCheckBox(area), "cbExibirDataEmb", kMargin, y, 400);
    // Agrees with the default of exibirDataEmbalagem in ReportCriterios.
    cbExibirDataEmb->setChecked(true);
    y += kRowHeight;
    cbValidaPalletizacao =
        place(new QCheckBox(area), "cbValidaPalletizacao", kMargin, y, 572 - 2 * kMargin);
    y += kRowHeight;
    ckbDataBase = place(new QCheckBox(area), "ckbDataBase", kMargin, y, kFieldX - kMargin - 4);
    edtDataBase = place(new pp::DateField(area), "edtDataBase", kFieldX, y, 80);
    edtDataBase->setEnabled(false);
    y += kRowHeight + 4;
    // The last control: at this point `y` is 407, so the group ends at 451, inside the client
    // height of 492.
    rgTipoImpressao =
        place(new pp::OptionGroup(2, 2, area), "rgTipoImpressao", kMargin, y, 300, 44);
}

// The panel's texts in the language of the translations installed. The controls whose caption
// does not name them are named apart: the company list, whose caption is a label beside it, the
// code fields and the date fields, which share their box's caption. A description that says
// every code is taken says it in the new language; one of a code stays.
void TF_RPalletProducao::retranslate() {
    setWindowTitle(tr("Relatório de Pallets e Produção"));
    // The label is not kept as a member, so it is found by the name buildPanel gave it; changing
    // that name in one place alone would leave a null pointer here.
    findChild<QLabel*>(QStringLiteral("lblEmpresa"))->setText(tr("Empresa"));
    dblEmpresa->setAccessibleName(tr("Empresa"));
    nameEveryCompany();
    for (const CodeCaption& code : codeCaptions()) {
        code.box->setText(code.caption);
        code.field->setAccessibleName(code.caption);
        code.button->setToolTip(tr("Pesquisar (F3)"));
        code.button->setAccessibleName(tr("Pesquisar %1").arg(code.caption));
        auto* description = static_cast<pp::DescriptionLabel*>(code.description);
        if (!allShown_.contains(description) || description->text() == allShown_[description])
            description->setText(code.all);
        // Updated even when the text was kept, so that the next change of language compares with
        // the placeholder that the click and exit rules now write.
        allShown_[description] = code.all;
        description->setCriterio(code.caption);
    }
    cbEtiqueta->setText(tr("Etiqueta"));
    edtEtiqueta->setAccessibleName(tr("Etiqueta"));
    cbDataProducao->setText(tr("Data"));
    rdgTipoData->setTexts(tr("Tipo de Data"), {tr("Produção"), tr("Embalagem")});
    rdgTipoData->setToolTip(
        tr("Produção - Data de Produção impressa na etiqueta; Embalagem - "
           "Data da movimentação que a embalagem foi gerada"));
    cbDataAlocacao->setText(tr("Data Alocação"));
    cbDataAbate->setText(tr("Data Abate"));
    // The production range is named "Data Produção" here although its box says just "Data", so a
    // reader hears "Data Produção inicial" and can tell the fields apart.
    for (const DateRangeFields& range : dateRangeFields()) {
        range.start->setAccessibleName(tr("%1 inicial").arg(range.caption));
        range.end->setAccessibleName(tr("%1 final").arg(range.caption));
    }
    cbExibirDataEmb->setText(tr("Exibir Data e Hora Embalagem"));
    cbValidaPalletizacao->setText(
        tr("Listar somente Linhas de Produto que \"Validam Palletização na Expedição\""));
    ckbDataBase->setText(tr("Data Base"));
    edtDataBase->setAccessibleName(tr("Data Base"));
    rgTipoImpressao->setTexts(tr("Tipo de Impressão"), {tr("Analítico"), tr("Sintético")});
}

// The statement names the entry of every company in Portuguese; the list says it in the language
// shown.
void TF_RPalletProducao::nameEveryCompany() {
    // The entry is found by its code, not its text, since the text may already be translated. The
    // constructor reaches this before the list is filled; nothing is found then, and FormShow
    // calls it again.
    const int every = dblEmpresa->findData(0.0);
    if (every >= 0) dblEmpresa->setItemText(every, todas());
}

void TF_RPalletProducao::changeEvent(QEvent* event) {
    TF_Print_Form5::changeEvent(event);
    if (event->type() != QEvent::LanguageChange) return;
    retranslate();
    // The layouts are only marked here; the next run replaces them before it prepares the report.
    layoutsInAnotherLanguage_ = true;
}

std::unique_ptr<pp::ReportLayouts> TF_RPalletProducao::newLayouts() {
    // The logo is handed over as a callable, which leaves it to the layouts when to ask the
    // session for it.
    return std::make_unique<pp::ReportLayouts>([] { return session::LogotipoEmpresa(); });
}

void TF_RPalletProducao::bindHandlers() {
    // Toggled, not clicked: a box switched by code or through the accessibility tree applies
    // its rule as a click does.
    const auto click = [this](QCheckBox* box, void (TF_RPalletProducao::*handler)()) {
        // The handlers are held as pointers to members, so one lambda serves all the boxes. The
        // signal's bool is dropped and each rule reads the box itself.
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
    // The date fields are absent from this list because each DateField sets its own exit rule in
    // its constructor.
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
    // The search buttons are left out, as they take no focus. A control added to the panel needs
    // an entry here, at its place on screen, to be reached by Tab in order.
    const QWidget* order[] = {
        dblEmpresa,           cbCamara,        nedtCamara,      cbPallet,
        nedtPallet,           chEndereco,      nedEndereco,     cbOrdemProducao,
        nedtOrdemProducao,    cbProduto,       edtProduto,      cbMix,
        edtMixProduto,        cbDestinoAbate,  edtDestino,      cbEtiqueta,
        edtEtiqueta,          cbDataProducao,  dtProducaoIni,   dtProducaoFim,
        rdgTipoData,          cbDataAlocacao,  dtAlocacaoIni,   dtAlocacaoFim,
        cbDataAbate,          edtDataAbateIni, edtDataAbateFim, cbExibirDataEmb,
        cbValidaPalletizacao, ckbDataBase,     edtDataBase,     rgTipoImpressao,
    };
    for (std::size_t i = 1; i < std::size(order); ++i) {
        // The qualified name is required, since the method without parameters hides QWidget's
        // static function of the same name. Linking each pair of neighbours sets the whole chain.
        QWidget::setTabOrder(const_cast<QWidget*>(order[i - 1]), const_cast<QWidget*>(order[i]));
    }
}

void TF_RPalletProducao::setControlsEnabled(bool on, std::initializer_list<QWidget*> controls) {
    for (QWidget* w : controls) w->setEnabled(on);
}

void TF_RPalletProducao::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Spontaneous events come from the window system, for instance when a minimised window is
    // restored. Running FormShow for them would reset the company and the reference date the user
    // had chosen.
    if (event->spontaneous()) return;
    // An exception must not travel through Qt's event dispatch, so a failure of the company query
    // is reported here.
    try {
        FormShow();
    } catch (...) {
        ui::handleException(this, std::current_exception());
    }
}

void TF_RPalletProducao::FormShow() {
    TF_Print_Form5::FormShow();
    // Closed and opened again so that each showing reads the companies afresh; the list is emptied
    // below for the same reason, or the entries would double.
    Q_Empresa.close();
    Q_Empresa.open();
    dblEmpresa->clear();
    for (; !Q_Empresa.eof(); Q_Empresa.next()) {
        // The code is stored as a double beside the text, which is why the lookups in this list
        // search for a double such as 0.0.
        dblEmpresa->addItem(Q_Empresa.field(QStringLiteral("RAZAO_SOCIAL")).asText(),
                            Q_Empresa.field(QStringLiteral("CODIGO_EMPRESA")).asFloat());
    }
    nameEveryCompany();
    // A current company the user may not see leaves the list on every company, as it shows.
    const int current = dblEmpresa->findData(session::EmpresaAtual().toDouble());
    dblEmpresa->setCurrentIndex(current >= 0 ? current : dblEmpresa->findData(0.0));
    // The field is filled while its box may be off, so the first tick offers today's date.
    // Unticking the box empties it, and from then on the user has to type one.
    edtDataBase->setDate(QDate::currentDate());
}

void TF_RPalletProducao::cbCamaraClick() {
    // The rule the code criteria share: a box switched off puts its code back to 0. criterios()
    // relies on it, because it copies the codes without looking at most of the boxes.
    setControlsEnabled(cbCamara->isChecked(), {nedtCamara, psqCamara, lblCamara});
    // Ticking only enables the controls; the code stays at 0, and so unrestricted, until one is
    // typed or picked.
    if (cbCamara->isChecked()) return;
    nedtCamara->setValue(0);
    lblCamara->setText(todas());
}

void TF_RPalletProducao::cbPalletClick() {
    setControlsEnabled(cbPallet->isChecked(), {nedtPallet, psqPallet, lblPallet});
    if (cbPallet->isChecked()) return;
    nedtPallet->setValue(0);
    lblPallet->setText(todos());
}

void TF_RPalletProducao::chEnderecoClick() {
    setControlsEnabled(chEndereco->isChecked(), {nedEndereco, psqEndereco, LblEndereco});
    if (chEndereco->isChecked()) return;
    nedEndereco->setValue(0);
    LblEndereco->setText(todos());
}

void TF_RPalletProducao::cbOrdemProducaoClick() {
    setControlsEnabled(cbOrdemProducao->isChecked(),
                       {nedtOrdemProducao, psqOrdemProducao, lblOrdemProducao});
    if (cbOrdemProducao->isChecked()) return;
    nedtOrdemProducao->setValue(0);
    lblOrdemProducao->setText(todas());
}

void TF_RPalletProducao::cbProdutoClick() {
    setControlsEnabled(cbProduto->isChecked(), {edtProduto, psqProduto, lblProduto});
    if (cbProduto->isChecked()) return;
    // The product code is text, so its neutral value is the string "0".
    edtProduto->setText(QStringLiteral("0"));
    lblProduto->setText(todos());
}

// The mix rule acts only while the box is on; switched off, the description goes back to the
// placeholder of every product, as the other criteria's do.
void TF_RPalletProducao::cbMixClick() {
    setControlsEnabled(cbMix->isChecked(), {edtMixProduto, btnMix, lblMixProduto});
    if (cbMix->isChecked()) return;
    edtMixProduto->setText(QStringLiteral("0"));
    edtMixProdutoExit();
    lblMixProduto->setText(todos());
}

void TF_RPalletProducao::cbDestinoAbateClick() {
    setControlsEnabled(cbDestinoAbate->isChecked(), {edtDestino, btnDestino, lblDestino});
    if (cbDestinoAbate->isChecked()) return;
    // With the value at 0 the exit rule takes its first branch, which writes the placeholder and
    // neither queries nor aborts.
    edtDestino->setText(QStringLiteral("0"));
    edtDestinoExit();
}

void TF_RPalletProducao::cbEtiquetaClick() {
    edtEtiqueta->setEnabled(cbEtiqueta->isChecked());
    // The label has no description and no search, so putting back "0" is all that switching off
    // has to do.
    if (!cbEtiqueta->isChecked()) edtEtiqueta->setText(QStringLiteral("0"));
}

void TF_RPalletProducao::cbDataProducaoClick() {
    setControlsEnabled(cbDataProducao->isChecked(), {dtProducaoIni, dtProducaoFim, rdgTipoData});
    // Applies in both directions: the kind of date returns to the production date whenever the box
    // changes, so a choice of "Embalagem" does not survive switching the criterion off and on.
    rdgTipoData->setItemIndex(0);
}

void TF_RPalletProducao::cbDataAlocacaoClick() {
    // The dates typed are kept while the box is off. That is harmless to the run, since the range
    // carries the state of the box in `enabled`.
    setControlsEnabled(cbDataAlocacao->isChecked(), {dtAlocacaoIni, dtAlocacaoFim});
}

void TF_RPalletProducao::cbDataAbateClick() {
    setControlsEnabled(cbDataAbate->isChecked(), {edtDataAbateIni, edtDataAbateFim});
}

void TF_RPalletProducao::ckbDataBaseClick() {
    edtDataBase->setEnabled(ckbDataBase->isChecked());
    if (!ckbDataBase->isChecked()) edtDataBase->setDate(QDate());
}

void TF_RPalletProducao::nedtCamaraExit() {
    const double value = nedtCamara->Value();
    // Zero is answered without a query. A code that is not found shows whatever text its null
    // description gives, and the field keeps the code; neither a warning nor an abort follows
    // here.
    lblCamara->setText(value != 0 ? textOf(pp::describeCamara(value)) : todas());
}

void TF_RPalletProducao::nedtPalletExit() {
    const double value = nedtPallet->Value();
    lblPallet->setText(value != 0 ? textOf(pp::describePallet(value)) : todos());
}

void TF_RPalletProducao::nedtOrdemProducaoExit() {
    const double value = nedtOrdemProducao->Value();
    lblOrdemProducao->setText(value != 0 ? textOf(pp::describeOrdemProducao(value)) : todas());
}

void TF_RPalletProducao::edtProdutoExit() {
    // An emptied field goes back to "0", so the run does not get an empty product code.
    if (edtProduto->text().trimmed().isEmpty()) edtProduto->setText(QStringLiteral("0"));
    const QString code = edtProduto->text().trimmed();
    lblProduto->setText(code != QStringLiteral("0") ? textOf(pp::describeProduto(code)) : todos());
}

void TF_RPalletProducao::nedEnderecoExit() {
    // Tests the text rather than the value, so a blank field is first written back as "0" and then
    // reads as every address.
    if (nedEndereco->text().trimmed().isEmpty()) nedEndereco->setText(QStringLiteral("0"));
    if (nedEndereco->text().trimmed() == QStringLiteral("0")) {
        LblEndereco->setText(todos());
        return;
    }
    // The chamber field narrows the search. With its box off it holds 0, and the address is then
    // looked up in every chamber.
    LblEndereco->setText(textOf(pp::describeEndereco(nedEndereco->Value(), nedtCamara->Value())));
}

void TF_RPalletProducao::edtMixProdutoExit() {
    if (!cbMix->isChecked()) return;
    // An empty mix code may be left: the description is cleared, and VisualizaImprime writes "0"
    // before it reads the criteria.
    if (edtMixProduto->text().isEmpty()) {
        lblMixProduto->clear();
        return;
    }
    // The field is free text but the key is a number; localNumber throws, naming the text, when it
    // is not one. There is no shortcut for "0" here: with the box on it is looked up like any
    // other code.
    const QVariant description = pp::describeMix(pp::localNumber(edtMixProduto->text()));
    if (!description.isNull()) {
        lblMixProduto->setText(textOf(description));
        return;
    }
    // Unlike an unknown destination, an unknown mix is cleared without an abort, so the focus may
    // move on and an action that was under way continues.
    ui::messages().warning(this, pp::mixNotFound());
    edtMixProduto->clear();
    lblMixProduto->clear();
}

// An unknown destination keeps the focus in the field and cancels whatever took it away: a
// press of Visualiza or Imprime runs no report.
void TF_RPalletProducao::edtDestinoExit() {
    const double value = edtDestino->Value();
    if (value == 0) {
        lblDestino->setText(todos());
        return;
    }
    const QVariant description = pp::describeDestino(value);
    if (!description.isNull()) {
        lblDestino->setText(textOf(description));
        return;
    }
    ui::messages().warning(this, pp::destinoNotFound());
    // The field is emptied before the abort, so the text just refused is not looked up again when
    // the user leaves the field.
    lblDestino->clear();
    edtDestino->clear();
    throw ui::SilentAbort();
}

void TF_RPalletProducao::edtEtiquetaExit() {
    if (edtEtiqueta->text().trimmed().isEmpty()) edtEtiqueta->setText(QStringLiteral("0"));
}

// The common path of the searches: it checks that the search window exists, optionally moves the
// focus, lets the user pick and hands the value to `store`. The caller builds `sql` before this
// body runs, so the statement holds the field values as they stood before any change of focus.
void TF_RPalletProducao::openLookup(QWidget* focusFirst, const QString& sql, int operador,
                                    const std::function<void(const QVariant&)>& store) {
    if (F_PesquisaGlobal5 == nullptr)
        throw std::logic_error(
            tr("A pesquisa não está disponível: a biblioteca não foi iniciada").toStdString());
    // Callers that pass null leave the focus where it is.
    if (focusFirst != nullptr) {
        ui::commitFocus(this);
        focusFirst->setFocus(Qt::OtherFocusReason);
    }
    const QVariant picked = F_PesquisaGlobal5->Open(sql, 1, 2, operador, pgWordSearch, {});
    // A null result leaves the field and its description as they were.
    if (picked.isNull()) return;
    store(picked);
}

void TF_RPalletProducao::psqCamaraClick() {
    openLookup(nedtCamara, pp::camaraLookup(), pp::kOperatorContaining, [this](const QVariant& v) {
        nedtCamara->setValue(v.toDouble());
        // A value set by code does not leave the field, so the exit rule is called directly to
        // bring the description up to date. The other searches do the same.
        nedtCamaraExit();
    });
}

void TF_RPalletProducao::psqPalletClick() {
    // The chamber typed is passed to the pallet search, with 0 when that criterion is off.
    openLookup(nedtPallet, pp::palletLookup(nedtCamara->Value()), pp::kOperatorContaining,
               [this](const QVariant& v) {
                   nedtPallet->setValue(v.toDouble());
                   nedtPalletExit();
               });
}

void TF_RPalletProducao::psqEnderecoClick() {
    openLookup(nullptr, pp::enderecoLookup(nedtCamara->Value()), pp::kOperatorContaining,
               [this](const QVariant& v) {
                   nedEndereco->setText(textOf(v));
                   nedEnderecoExit();
               });
}

void TF_RPalletProducao::psqOrdemProducaoClick() {
    // This search and the product search each take the other's field, besides the company selected
    // in the list.
    openLookup(nedtOrdemProducao, pp::ordemProducaoLookup(edtProduto->text(), selectedEmpresa()),
               pp::kOperatorContaining, [this](const QVariant& v) {
                   nedtOrdemProducao->setValue(v.toDouble());
                   nedtOrdemProducaoExit();
               });
}

void TF_RPalletProducao::psqProdutoClick() {
    openLookup(edtProduto, pp::produtoLookup(nedtOrdemProducao->Value(), selectedEmpresa()),
               pp::kOperatorContaining, [this](const QVariant& v) {
                   edtProduto->setText(textOf(v));
                   edtProdutoExit();
               });
}

void TF_RPalletProducao::btnMixClick() {
    openLookup(nullptr, pp::mixLookup(), pp::kOperatorStartingWith, [this](const QVariant& v) {
        edtMixProduto->setText(textOf(v));
        edtMixProdutoExit();
    });
}

void TF_RPalletProducao::btnDestinoClick() {
    openLookup(nullptr, pp::destinoLookup(), pp::kOperatorStartingWith, [this](const QVariant& v) {
        // The exit rule can still refuse the country picked, and its abort then passes out through
        // openLookup.
        edtDestino->setValue(v.toDouble());
        edtDestinoExit();
    });
}

// Returns whether the key was consumed. Keys other than F3, and objects missing from the table, go
// on to the base class.
bool TF_RPalletProducao::KeyDown(QObject* field, int key) {
    if (key != Qt::Key_F3) return false;
    const std::pair<QObject*, QToolButton*> buttons[] = {
        {nedtCamara, psqCamara},    {nedtPallet, psqPallet},
        {nedEndereco, psqEndereco}, {nedtOrdemProducao, psqOrdemProducao},
        {edtProduto, psqProduto},   {edtMixProduto, btnMix},
    };
    for (const auto& [codeField, button] : buttons) {
        if (codeField != field) continue;
        // Going through click() runs the same bound handler as the mouse. F3 counts as consumed
        // even while the criterion is off, so it does nothing else in that field.
        if (button->isEnabled()) button->click();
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

double TF_RPalletProducao::selectedEmpresa() const {
    // No current entry, as before the list is first filled, counts as code 0, every company.
    return dblEmpresa->currentIndex() >= 0 ? dblEmpresa->currentData().toDouble() : 0;
}

// Takes a copy of the panel, so the run works on fixed values whatever happens to the controls
// afterwards. It checks nothing itself; VisualizaImprime calls checkDates first.
pp::ReportCriterios TF_RPalletProducao::criterios() const {
    pp::ReportCriterios c;
    c.empresa = selectedEmpresa();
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
    // The description is taken from the label and not queried again, so it is the one the exit
    // rule last showed.
    c.mixDescription = lblMixProduto->text();
    c.camaraChecked = cbCamara->isChecked();
    c.palletChecked = cbPallet->isChecked();
    c.produtoChecked = cbProduto->isChecked();
    c.dataProducao = {cbDataProducao->isChecked(), dtProducaoIni->date(), dtProducaoFim->date()};
    // Index 1 is "Embalagem" by the order in which retranslate gives the texts; reordering them
    // there would swap the meaning here.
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
    // Comes first because it leaves by an exception: a refused date then costs no query and
    // changes nothing else on the panel.
    checkDates();
    if (edtMixProduto->text().isEmpty()) edtMixProduto->setText(QStringLiteral("0"));
    const pp::ReportCriterios c = criterios();
    // Done before the report is prepared, because the report is prepared with these layouts and
    // must not have them replaced under it.
    if (layoutsInAnotherLanguage_) {
        layouts_ = newLayouts();
        layoutsInAnotherLanguage_ = false;
    }
    // Lives to the end of the method, so the rows stay available while the report is printed, sent
    // or previewed. Each branch below therefore has to be done with the data when it returns.
    const QueryCloser closer(queries_.Q_Relatorio);
    // A pointer, since the reference prepareRun returns is obtained inside the lambda and used
    // outside it. The form does not own the report through it.
    report::Report* prepared = nullptr;
    {
        // The inner block gives the normal cursor back before any print, mail or preview window
        // appears, and also when the preparation throws.
        const ui::WaitCursor waitCursor;
        session::runWithProgress(this, [&] {
            prepared = &pp::prepareRun(queries_, *layouts_, c, QDate::currentDate());
        });
    }
    if (Sender == B_Imprime) {
        prepared->setAllowPrintToFile(true);
        prepared->setDevice(report::Device::Printer);
        forms::printWithProgress(*prepared, this);
        return;
    }
    if (Sender == B_Envia) {
        // The generator lives in this block and the callback refers to it, so sendReport must have
        // drawn its pages by the time it returns.
        report::Generator generator(*prepared);
        forms::sendReport(
            this, *prepared, [&generator] { return generator.nextPage(); }, 0);
        return;
    }
    // Any sender other than the print and mail buttons ends here, in the preview.
    prepared->setDevice(report::Device::Screen);
    Preview(Sender, *prepared);
}

// A ticked date criterion needs its dates: a text that is not a date, a range with neither date
// or an empty reference date warns, puts the focus on the field to mend, and runs nothing. A
// range with one date is open on the other side. Boxes that are off are ignored.
void TF_RPalletProducao::checkDates() {
    // refuseRun throws, so the first field at fault ends the check and the user sees one warning
    // at a time, in the order of the panel.
    for (const DateRangeFields& range : dateRangeFields()) {
        if (!range.box->isChecked()) continue;
        for (pp::DateField* field : {range.start, range.end}) {
            // Accepts an empty field, so that a range of nothing and 27/06/2024 passes as open at
            // the start, while 31/02/2024 is refused for not being a date that exists.
            if (!field->holdsDateOrNothing()) refuseRun(field, field->invalidDateWarning());
        }
        // Both ends have passed the test above, so what remains is to find out whether the range
        // holds any date at all.
        if (range.start->isEmpty() && range.end->isEmpty()) {
            refuseRun(range.start, tr("Informe a data inicial ou final de %1.").arg(range.caption));
        }
    }
    if (!ckbDataBase->isChecked()) return;
    if (!edtDataBase->holdsDateOrNothing())
        refuseRun(edtDataBase, edtDataBase->invalidDateWarning());
    // The reference date has no second field to fall back on, so an empty one is refused on its
    // own.
    if (edtDataBase->isEmpty()) refuseRun(edtDataBase, tr("Informe a Data Base."));
}

// Does not return: the callers count on the abort and carry on as if the field were good.
// SilentAbort adds no message of its own, the warning having been given.
void TF_RPalletProducao::refuseRun(QWidget* field, const QString& warning) {
    field->setFocus(Qt::OtherFocusReason);
    ui::messages().warning(this, warning);
    throw ui::SilentAbort();
}

// The one table of the three ranges, shared by the accessible names and the date check. The
// captions are translated at each call, so both follow the language shown.
std::array<TF_RPalletProducao::DateRangeFields, 3> TF_RPalletProducao::dateRangeFields() const {
    return {{
        {cbDataProducao, tr("Data Produção"), dtProducaoIni, dtProducaoFim},
        {cbDataAlocacao, tr("Data Alocação"), dtAlocacaoIni, dtAlocacaoFim},
        {cbDataAbate, tr("Data Abate"), edtDataAbateIni, edtDataAbateFim},
    }};
}
