// The descriptions of the report's code criteria (DESIGN section 2, reports/pallet_production/):
// what the criteria panel shows beside a code when the field is left, and what the command-line
// tool prints in the report header for the product mix. Each is one statement on the alias
// Data_Base; a code that does not exist gives a null variant.
#pragma once

#include <QString>
#include <QVariant>

namespace pallet_production {

QVariant descricaoCamara(double codigo);
QVariant descricaoPallet(double idPallet);
QVariant descricaoOrdemProducao(double idTabelaPcp);
QVariant descricaoProduto(const QString& codigo);
// The address by its search code (or identifier); with a chamber other than 0 only an address
// of that chamber is described.
QVariant descricaoEndereco(double endereco, double camara);
QVariant descricaoMix(double idProdutoMix);
// Only a country that is the destination of some sales order is described.
QVariant descricaoDestino(double codigoPais);

// The warnings of the mix and destination rules.
inline const QString kMixNaoEncontrado =
    QStringLiteral("Mix de Produto não encontrado ou não cadastrado no sistema!");
inline const QString kDestinoNaoEncontrado = QStringLiteral("Destino não encontrado no Sistema!");

}  // namespace pallet_production
