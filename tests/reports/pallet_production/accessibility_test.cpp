// TF_RPalletProducao as a screen reader (and a test driving it through AT-SPI) sees it: every
// control carries a name, and a check box switched by any means applies its rule.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAccessible>
#include <QGroupBox>

#include "tests/reports/pallet_production/window.h"

namespace pallet_test {
namespace {

QString accessibleName(QObject* object) {
    QAccessibleInterface* acc = QAccessible::queryAccessibleInterface(object);
    return acc ? acc->text(QAccessible::Name) : QString();
}

// The names of the labels that label an object (a list is named by its current item on Linux;
// its caption reaches a reader as its label).
QStringList labels(QObject* object) {
    QStringList names;
    QAccessibleInterface* acc = QAccessible::queryAccessibleInterface(object);
    for (const auto& [label, relation] : acc->relations(QAccessible::Label))
        names << label->text(QAccessible::Name);
    return names;
}

// The widgets a person reads or works (buttons, Qt's own included, fields, lists, texts and option
// groups), not the frames that hold them.
bool isControl(QWidget* w) {
    return qobject_cast<QAbstractButton*>(w) || qobject_cast<QLineEdit*>(w) ||
           qobject_cast<QComboBox*>(w) || qobject_cast<QLabel*>(w) || qobject_cast<QGroupBox*>(w);
}

TEST_F(WindowTest, EveryControlOfTheWindowHasAnAccessibleName) {
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (!isControl(w)) continue;
        EXPECT_FALSE(accessibleName(w).isEmpty())
            << w->metaObject()->className() << " " << w->objectName().toStdString();
    }

    TF_RPalletProducao& j = *window;
    EXPECT_EQ(labels(j.dblEmpresa), QStringList{"Empresa"});
    const std::vector<std::pair<QWidget*, const char*>> names{
        {j.nedtCamara, "Câmara"},
        {j.nedtPallet, "Pallet"},
        {j.nedEndereco, "Endereço"},
        {j.nedtOrdemProducao, "Ordem de Produção"},
        {j.edtProduto, "Produto"},
        {j.edtMixProduto, "Mix de Produto"},
        {j.edtDestino, "Destino"},
        {j.edtEtiqueta, "Etiqueta"},
        {j.dtProducaoIni, "Data Produção inicial"},
        {j.dtProducaoFim, "Data Produção final"},
        {j.dtAlocacaoIni, "Data Alocação inicial"},
        {j.dtAlocacaoFim, "Data Alocação final"},
        {j.edtDataAbateIni, "Data Abate inicial"},
        {j.edtDataAbateFim, "Data Abate final"},
        {j.edtDataBase, "Data Base"},
        {j.psqCamara, "Pesquisar Câmara"},
        {j.btnMix, "Pesquisar Mix de Produto"},
        {j.lblCamara, "Descrição de Câmara: <Todas>"},
        {j.lblDestino, "Descrição de Destino: <Todos>"},
        {j.B_Visualiza, "Visualiza"},
        {j.B_Imprime, "Imprime"},
        {j.B_Sair, "Sair"},
        {j.rgTipoImpressao, "Tipo de Impressão"},
    };
    for (const auto& [widget, name] : names)
        EXPECT_EQ(accessibleName(widget), QString::fromUtf8(name)) << name;
}

// The description is part of its label's name, so a reader hears it change, and an unknown code
// (an empty description) still leaves the label named.
TEST_F(WindowTest, ADescriptionLabelIsNamedByItsCriterionAndItsDescription) {
    check(window->cbCamara);
    typeInto(window->nedtCamara, "5");
    EXPECT_EQ(accessibleName(window->lblCamara), "Descrição de Câmara: Câmara 5");
    typeInto(window->nedtCamara, "99");
    EXPECT_EQ(accessibleName(window->lblCamara), "Descrição de Câmara");
}

TEST_F(WindowTest, ACheckBoxSwitchedByAnyMeansAppliesItsRule) {
    struct Way {
        const char* what;
        std::function<void(QCheckBox*)> toggle;
    };
    const std::vector<Way> ways{
        {"from code", [](QCheckBox* box) { box->setChecked(!box->isChecked()); }},
        {"an accessibility action",
         [](QCheckBox* box) {
             QAccessibleInterface* acc = QAccessible::queryAccessibleInterface(box);
             acc->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
         }},
        {"the keyboard",
         [](QCheckBox* box) {
             box->setFocus(Qt::TabFocusReason);
             QTest::keyClick(box, Qt::Key_Space);
         }},
    };
    TF_RPalletProducao& j = *window;
    const std::vector<std::pair<QCheckBox*, QWidget*>> boxes{
        {j.cbCamara, j.nedtCamara},          {j.cbPallet, j.nedtPallet},
        {j.chEndereco, j.nedEndereco},       {j.cbOrdemProducao, j.nedtOrdemProducao},
        {j.cbProduto, j.edtProduto},         {j.cbMix, j.edtMixProduto},
        {j.cbDestinoAbate, j.edtDestino},    {j.cbEtiqueta, j.edtEtiqueta},
        {j.cbDataProducao, j.dtProducaoIni}, {j.cbDataAlocacao, j.dtAlocacaoFim},
        {j.cbDataAbate, j.edtDataAbateFim},  {j.ckbDataBase, j.edtDataBase},
    };
    for (const Way& way : ways) {
        for (const auto& [box, field] : boxes) {
            SCOPED_TRACE(std::string(way.what) + " " + box->objectName().toStdString());
            way.toggle(box);
            QApplication::processEvents();
            EXPECT_TRUE(box->isChecked());
            EXPECT_TRUE(field->isEnabled());
            way.toggle(box);
            QApplication::processEvents();
            EXPECT_FALSE(field->isEnabled());
        }
    }
    j.cbCamara->setChecked(true);
    j.nedtCamara->setValue(5);
    j.lblCamara->setText("Câmara 5");
    j.cbCamara->setChecked(false);
    EXPECT_EQ(j.nedtCamara->Value(), 0) << "switched off from code, the criterion is reset";
    EXPECT_EQ(j.lblCamara->text(), "<Todas>");
}

}  // namespace
}  // namespace pallet_test
