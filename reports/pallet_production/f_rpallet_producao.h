// TF_RPalletProducao, the window of the pallet and production report (DESIGN sections 2 and 4).
// So far the window itself: its caption and name; the criteria panel, lookups and run join it
// with the report's own work.
#pragma once

#include <QDialog>

class TF_RPalletProducao : public QDialog {
  public:
    explicit TF_RPalletProducao(QWidget* parent = nullptr);
};
