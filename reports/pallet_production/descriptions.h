// The descriptions of the report's code criteria (DESIGN section 2, reports/pallet_production/):
// what the criteria panel shows beside a code when the field is left, and what the command-line
// tool prints in the report header for the product mix. Each is one statement on the alias
// Data_Base; a code that does not exist gives a null variant.
#pragma once

#include <QString>
#include <QVariant>

namespace pallet_production {

QVariant describeCamara(double codigo);
QVariant describePallet(double idPallet);
QVariant describeOrdemProducao(double idTabelaPcp);
QVariant describeProduto(const QString& codigo);
// The address by its search code (or identifier); with a chamber other than 0 only an address
// of that chamber is described.
QVariant describeEndereco(double endereco, double camara);
QVariant describeMix(double idProdutoMix);
// Only a country that is the destination of some sales order is described.
QVariant describeDestino(double codigoPais);

// The warnings of the mix and destination rules, in the user's language.
QString mixNotFound();
QString destinoNotFound();

}  // namespace pallet_production
