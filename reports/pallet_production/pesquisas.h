// The statements of the report's criteria lookups (DESIGN section 2): what each search button
// offers, narrowed by the criteria already chosen (the chamber narrows pallets and addresses, the
// product and the company narrow production orders, the production order and the company narrow
// products). The first column is the code returned, the second the description searched first.
// Values enter a statement only as numbers in their shortest decimal form or, for the product
// code, inside a literal with its quotes doubled: nothing typed can change what it selects.
#pragma once

#include <QString>

namespace pallet_production {

// The search operators the lookups open on, by their position in the dialog's list.
constexpr int kOperadorIniciado = 1;
constexpr int kOperadorContendo = 3;

QString pesquisaCamara();
// Every pallet, or those of the chamber when it is not 0.
QString pesquisaPallet(double camara);
// Every address, or those of the chamber when it is not 0; by identifier.
QString pesquisaEndereco(double camara);
// The production orders, of the product (trimmed code, "0" for any) and company (0 for any).
QString pesquisaOrdemProducao(const QString& produto, double empresa);
// The products that occur in a production order, of the order and company (0 for any).
QString pesquisaProduto(double ordemProducao, double empresa);
QString pesquisaMix();
// The countries that are the destination of a sales order, by name.
QString pesquisaDestino();

}  // namespace pallet_production
