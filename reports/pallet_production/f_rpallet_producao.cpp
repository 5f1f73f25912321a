// TF_RPalletProducao: the report window (DESIGN sections 2 and 4).
#include "reports/pallet_production/f_rpallet_producao.h"

TF_RPalletProducao::TF_RPalletProducao(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("F_RPalletProducao"));
    setWindowTitle(QStringLiteral("Relatório de Pallets e Produção"));
    // Closing the window never ends the host's event loop.
    setAttribute(Qt::WA_QuitOnClose, false);
    resize(640, 480);
}
