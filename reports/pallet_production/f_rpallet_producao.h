// TF_RPalletProducao, the window of the pallet and production report (DESIGN sections 2 and 4):
// the criteria panel below the toolbar of the report form base (company list, eight code
// criteria with their descriptions, four date criteria, two display options, detailed or
// summary), the exit rules that describe a code when its field is left, the search buttons and
// F3 opening the shared lookup dialog on the statements of lookups.h, and VisualizaImprime, the
// run behind Visualiza and Imprime, which refuses a ticked date criterion without a real date.
// The panel fills a ReportCriterios; the run (report_run.h) binds it and opens the report.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "forms/tf_print_form5.h"
#include "reports/pallet_production/criterios.h"
#include "reports/pallet_production/date_field.h"
#include "reports/pallet_production/layouts.h"
#include "reports/pallet_production/option_group.h"
#include "reports/pallet_production/report_run.h"
#include "session/query.h"

class TNumEdit;

class TF_RPalletProducao : public TF_Print_Form5 {
    Q_OBJECT

  public:
    explicit TF_RPalletProducao(QWidget* parent = nullptr);
    ~TF_RPalletProducao() override;

    // The criteria as the panel holds them now.
    pallet_production::ReportCriterios criterios() const;

    // The run behind the toolbar buttons: prints when Sender is B_Imprime, sends the report by
    // e-mail when it is B_Envia (one run, no preview), previews otherwise.
    void VisualizaImprime(QObject* Sender);

    pallet_production::ReportLayouts& layouts() { return *layouts_; }
    pallet_production::ReportQueries& queries() { return queries_; }

    session::Query Q_Empresa;

    QComboBox* dblEmpresa = nullptr;
    QCheckBox* cbCamara = nullptr;
    TNumEdit* nedtCamara = nullptr;
    QToolButton* psqCamara = nullptr;
    QLabel* lblCamara = nullptr;
    QCheckBox* cbPallet = nullptr;
    TNumEdit* nedtPallet = nullptr;
    QToolButton* psqPallet = nullptr;
    QLabel* lblPallet = nullptr;
    QCheckBox* chEndereco = nullptr;
    TNumEdit* nedEndereco = nullptr;
    QToolButton* psqEndereco = nullptr;
    QLabel* LblEndereco = nullptr;
    QCheckBox* cbOrdemProducao = nullptr;
    TNumEdit* nedtOrdemProducao = nullptr;
    QToolButton* psqOrdemProducao = nullptr;
    QLabel* lblOrdemProducao = nullptr;
    QCheckBox* cbProduto = nullptr;
    QLineEdit* edtProduto = nullptr;
    QToolButton* psqProduto = nullptr;
    QLabel* lblProduto = nullptr;
    QCheckBox* cbMix = nullptr;
    QLineEdit* edtMixProduto = nullptr;
    QToolButton* btnMix = nullptr;
    QLabel* lblMixProduto = nullptr;
    QCheckBox* cbDestinoAbate = nullptr;
    TNumEdit* edtDestino = nullptr;
    QToolButton* btnDestino = nullptr;
    QLabel* lblDestino = nullptr;
    QCheckBox* cbEtiqueta = nullptr;
    QLineEdit* edtEtiqueta = nullptr;
    QCheckBox* cbDataProducao = nullptr;
    pallet_production::DateField* dtProducaoIni = nullptr;
    pallet_production::DateField* dtProducaoFim = nullptr;
    pallet_production::OptionGroup* rdgTipoData = nullptr;
    QCheckBox* cbDataAlocacao = nullptr;
    pallet_production::DateField* dtAlocacaoIni = nullptr;
    pallet_production::DateField* dtAlocacaoFim = nullptr;
    QCheckBox* cbDataAbate = nullptr;
    pallet_production::DateField* edtDataAbateIni = nullptr;
    pallet_production::DateField* edtDataAbateFim = nullptr;
    QCheckBox* cbExibirDataEmb = nullptr;
    QCheckBox* cbValidaPalletizacao = nullptr;
    QCheckBox* ckbDataBase = nullptr;
    pallet_production::DateField* edtDataBase = nullptr;
    pallet_production::OptionGroup* rgTipoImpressao = nullptr;

  protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // The panel follows the language of the translations installed, also while it is open.
    void changeEvent(QEvent* event) override;

  private:
    struct CodeRow;
    struct CodeCaption;
    std::vector<CodeCaption> codeCaptions() const;
    // What a code's description says while every code is taken, in the language shown.
    static QString todos();
    static QString todas();
    void retranslate();
    void nameEveryCompany();
    static std::unique_ptr<pallet_production::ReportLayouts> newLayouts();
    void buildPanel();
    void buildCodes(int& y);
    void buildDates(int& y);
    void buildOptions(int& y);
    void bindHandlers();
    void setTabOrder();
    // Enables the controls of a criterion with its box.
    static void setControlsEnabled(bool on, std::initializer_list<QWidget*> controls);

    void FormShow();
    void cbCamaraClick();
    void cbPalletClick();
    void chEnderecoClick();
    void cbOrdemProducaoClick();
    void cbProdutoClick();
    void cbMixClick();
    void cbDestinoAbateClick();
    void cbEtiquetaClick();
    void cbDataProducaoClick();
    void cbDataAlocacaoClick();
    void cbDataAbateClick();
    void ckbDataBaseClick();
    void nedtCamaraExit();
    void nedtPalletExit();
    void nedEnderecoExit();
    void nedtOrdemProducaoExit();
    void edtProdutoExit();
    void edtMixProdutoExit();
    void edtDestinoExit();
    void edtEtiquetaExit();
    // F3 in a code field: its search button's click, when the button is enabled.
    bool KeyDown(QObject* field, int key);

    void psqCamaraClick();
    void psqPalletClick();
    void psqEnderecoClick();
    void psqOrdemProducaoClick();
    void psqProdutoClick();
    void btnMixClick();
    void btnDestinoClick();
    // Opens the shared lookup dialog on `sql`; a value picked is written by `store`, then the
    // field's exit rule describes it. `focusFirst`, when given, takes the focus first, so the
    // field being left commits (or refuses, and then no lookup opens).
    void openLookup(QWidget* focusFirst, const QString& sql, int operador,
                    const std::function<void(const QVariant&)>& store);
    // The key of the company list; 0 (every company) when nothing is selected.
    double selectedEmpresa() const;

    // A date range criterion: its box, its name as people read it, its two fields.
    struct DateRangeFields {
        QCheckBox* box;
        QString caption;
        pallet_production::DateField* start;
        pallet_production::DateField* end;
    };
    std::array<DateRangeFields, 3> dateRangeFields() const;
    // Refuses a run whose ticked date criteria lack a date or hold one that does not exist.
    void checkDates();
    // Warns, moves the focus to the field to mend and cancels the run.
    [[noreturn]] void refuseRun(QWidget* field, const QString& warning);

    pallet_production::ReportQueries queries_;
    // Built in the language shown; a switch has the next run build them again in the new one
    // (a run in progress keeps printing the ones it has).
    std::unique_ptr<pallet_production::ReportLayouts> layouts_;
    bool layoutsInAnotherLanguage_ = false;
    // Each description's text for every code, as it was last shown.
    QHash<QLabel*, QString> allShown_;
};
