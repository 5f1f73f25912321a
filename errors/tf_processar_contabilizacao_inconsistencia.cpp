// TF_ProcessarContabilizacaoInconsistencia, the accounting inconsistency listing (DESIGN
// sections 2, 5 and 6).
#include "errors/tf_processar_contabilizacao_inconsistencia.h"

#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "errors/grid_fields.h"
#include "errors/grid_rows.h"
#include "errors/inconsistency_report.h"
#include "forms/glyphs.h"
#include "forms/tool_bar.h"
#include "lookup/query_grid_model.h"
#include "platform/report/output.h"
#include "platform/report/report.h"
#include "platform/ui/handlers.h"
#include "platform/ui/regional_format.h"
#include "session/routines.h"

namespace {

struct Column {
    const char* name;
    const char* field;
    const char* title;
    int width;  // 0: the rest of the grid
};

// The order here is the order of the grid's columns, since the widths are applied by index.
// DESCRICAO is the query's shortened alias; the full DESCRICAO_ERRO is left to the printed
// listing. The stretched column must stay last, because its 0 is never applied as a width.
constexpr Column kColumns[] = {
    {"cxGrid1DBTableView1CODIGO_EMPRESA", "CODIGO_EMPRESA",
     QT_TRANSLATE_NOOP("TF_ProcessarContabilizacaoInconsistencia", "Empresa"), 76},
    {"cxGrid1DBTableView1DATA", "DATA",
     QT_TRANSLATE_NOOP("TF_ProcessarContabilizacaoInconsistencia", "Data"), 74},
    {"cxGrid1DBTableView1CHAVE", "CHAVE",
     QT_TRANSLATE_NOOP("TF_ProcessarContabilizacaoInconsistencia", "Chave"), 69},
    {"cxGrid1DBTableView1ESPECIE", "ESPECIE",
     QT_TRANSLATE_NOOP("TF_ProcessarContabilizacaoInconsistencia", "Espécie"), 126},
    {"cxGrid1DBTableView1DOCUMENTO", "DOCUMENTO",
     QT_TRANSLATE_NOOP("TF_ProcessarContabilizacaoInconsistencia", "Documento"), 146},
    {"cxGrid1DBTableView1DESCRICAO", "DESCRICAO",
     QT_TRANSLATE_NOOP("TF_ProcessarContabilizacaoInconsistencia", "Descrição"), 0},
};

// Translates the titles at the time of the call, so the grid gets them in the language in force
// when the window is built.
std::vector<errors::GridField> gridFields() {
    std::vector<errors::GridField> fields;
    for (const Column& c : kColumns)
        fields.push_back(
            {QString::fromLatin1(c.field), TF_ProcessarContabilizacaoInconsistencia::tr(c.title)});
    return fields;
}

}  // namespace

TF_ProcessarContabilizacaoInconsistencia::TF_ProcessarContabilizacaoInconsistencia(QWidget* parent)
    : TF_Single_Form5(parent) {
    setObjectName(QStringLiteral("F_ProcessarContabilizacaoInconsistencia"));
    setWindowTitle(tr("Inconsistências Contábeis"));
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    ToolButton1 = forms::addToolBarDivider(ToolBar1, QStringLiteral("ToolButton1"));
    B_Imprime = forms::addToolBarButton(ToolBar1, QStringLiteral("B_Imprime"), tr("&Imprime"),
                                        tr("Imprimir o relatório"), forms::printerGlyph());
    // Creates DS_Inconsistencia, which is dereferenced below for the printed rows, so it has to
    // come first.
    buildGrid();
    setClientSize(885, 560);
    Relatorio = errors::inconsistencyReport();
    // The rows are read from the query's model, not from the grid's column selection, so the
    // listing can print DESCRICAO_ERRO although the grid has no such column.
    Q_Relatorio = std::make_unique<errors::GridRows>(*DS_Inconsistencia);
    // The report gets a plain pointer; Q_Relatorio keeps the ownership.
    Relatorio->setDataSource(Q_Relatorio.get());
    Relatorio->setAllowPrintToFile(true);
    // The captions are read when printing starts, not now, so it does not matter that FormCreate
    // fills them later.
    Relatorio->setBeforePrint([this](report::Report& r) { RelatorioBeforePrint(r); });
    ui::bindHandler(B_Imprime, &QToolButton::clicked, this, [this] { B_ImprimeClick(); });

    // i.* keeps the whole descricao_erro for the listing, while the alias descricao gives the grid
    // its first 250 characters.
    Q_Inconsistencia.setSql({QStringLiteral("select i.*,"),
                             QStringLiteral("       substr(i.descricao_erro, 1, 250) descricao"),
                             QStringLiteral("  from morva_fis.inconsistencia_contabilizacao i"),
                             QStringLiteral("order by i.data,"),
                             QStringLiteral("         i.especie"), QStringLiteral(" ")});
    // Left outside the guard on purpose of effect: an exception here ends the construction,
    // whereas one in FormCreate is handled and the window still comes up.
    reopen();
    ui::guarded(this, [this] { FormCreate(); })();
}

// Defined here, where Report and GridRows are complete types; the header only declares them, and
// the unique_ptr members need the full types to delete them.
TF_ProcessarContabilizacaoInconsistencia::~TF_ProcessarContabilizacaoInconsistencia() = default;

// Chains the query to its model, the model to the column selection, and that to the table view.
// The query has no SQL yet at this point; rows arrive with reopen().
void TF_ProcessarContabilizacaoInconsistencia::buildGrid() {
    auto* layout = new QVBoxLayout(clientArea());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    DS_Inconsistencia = new lookup::QueryGridModel(Q_Inconsistencia, this);
    DS_Inconsistencia->setObjectName(QStringLiteral("DS_Inconsistencia"));
    columns_ = new errors::GridFields(gridFields(), this);
    columns_->setSourceModel(DS_Inconsistencia);
    cxGrid1 = new QTableView(clientArea());
    cxGrid1->setObjectName(QStringLiteral("cxGrid1"));
    cxGrid1->setAccessibleName(windowTitle());
    cxGrid1->setModel(columns_);
    cxGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    cxGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    cxGrid1->horizontalHeader()->setStretchLastSection(true);
    cxGrid1->verticalHeader()->setVisible(false);
    layout->addWidget(cxGrid1, 1);
    cxGrid1DBTableView1Footer = new QLabel(clientArea());
    cxGrid1DBTableView1Footer->setObjectName(QStringLiteral("cxGrid1DBTableView1Footer"));
    cxGrid1DBTableView1Footer->setFrameShape(QFrame::Panel);
    cxGrid1DBTableView1Footer->setFrameShadow(QFrame::Sunken);
    cxGrid1DBTableView1Footer->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    cxGrid1DBTableView1Footer->setAccessibleName(tr("Total de inconsistências"));
    layout->addWidget(cxGrid1DBTableView1Footer);
    // Widths are set again after each model reset, which every reopening may bring. The loop stops
    // one short: columns 0 to 4 get 76, 74, 69, 126 and 146, and the last takes the remaining
    // space.
    connect(columns_, &QAbstractItemModel::modelReset, this, [this] {
        for (std::size_t i = 0; i + 1 < std::size(kColumns); ++i)
            cxGrid1->setColumnWidth(static_cast<int>(i), kColumns[i].width);
    });
}

// The grid shows every row, and its footer counts them, so the whole result is read at once;
// an inconsistency list is a handful of rows.
void TF_ProcessarContabilizacaoInconsistencia::reopen() {
    // Drops the previous result first, so that open() runs the statement afresh and shows what the
    // table holds now.
    DS_Inconsistencia->close();
    DS_Inconsistencia->open();
    while (DS_Inconsistencia->canFetchMore({})) DS_Inconsistencia->fetchMore({});
    // Must follow the fetch loop, as the total is the number of rows the model has read so far.
    showTotal();
}

int TF_ProcessarContabilizacaoInconsistencia::rowCount() const {
    // TF_Erro tests this after reopen() and shows the window only when it is above zero.
    return DS_Inconsistencia->rowCount();
}

// Display format "Total:,0": the word, a colon, the count with thousands separators.
void TF_ProcessarContabilizacaoInconsistencia::showTotal() {
    // With a locale that groups by dots, 1234 rows give "Total:1.234", with no blank after the
    // colon.
    cxGrid1DBTableView1Footer->setText(tr("Total:") + QLocale().toString(rowCount()));
}

// The company comes first, so an error in its lookup leaves the period empty as well.
void TF_ProcessarContabilizacaoInconsistencia::FormCreate() {
    sEmpresaContabil = session::NomeEmpresa(session::EmpresaAtual().toDouble());
    // The day comes from the server, not the workstation's clock, and serves as both ends of the
    // period.
    const QString today = ui::formatShortDate(session::DataServidor().date());
    sPeriodoContabil = tr("%1 a %2").arg(today, today);
}

// No wait cursor here: the print dialog comes first, and a listing prints in a moment.
void TF_ProcessarContabilizacaoInconsistencia::B_ImprimeClick() {
    Relatorio->setDevice(report::Device::Printer);
    report::print(*Relatorio);
}

void TF_ProcessarContabilizacaoInconsistencia::RelatorioBeforePrint(report::Report& report) {
    // These names must match the value labels that buildHeader creates; they are filled at each
    // printing.
    report.element(QStringLiteral("pplbEmpresa")).setCaption(sEmpresaContabil);
    report.element(QStringLiteral("pplbPeriodo")).setCaption(sPeriodoContabil);
}
