// The lookup dialogs on the demo database (DESIGN section 2, host/): a "Pesquisas" menu of
// pallet-host that opens each of the four lookup dialogs on the host's session and shows in the
// status bar what was chosen: products, warehouse addresses (several at once, the occupied ones
// counting as active), products by a word parameter, warehouses. The library exports only its three
// entry points, so the host holds its own instances of the dialogs, on a connection Data_Base of
// its own that adopts the host's session; they are the library's classes, running the same code.
#pragma once

#include <QDir>
#include <QMainWindow>
#include <memory>

namespace db {
class Session;
}

namespace host {

class LookupDemo {
  public:
    LookupDemo(QMainWindow& window, db::Session& session);
    ~LookupDemo();
    LookupDemo(const LookupDemo&) = delete;
    LookupDemo& operator=(const LookupDemo&) = delete;

    // Opens each lookup in turn and saves a picture of it into folder as it shows (lookup-*.png);
    // true when every picture was saved.
    bool saveSnapshots(const QDir& folder);

  private:
    struct Dialogs;
    void openPesquisaGlobal() const;
    void openPesquisaGlobal2() const;
    void openPesquisaGlobal5() const;
    void openPesquisaGlobal5Report() const;
    void show(const QString& what) const;

    QMainWindow& window_;
    std::unique_ptr<Dialogs> dialogs_;
};

}  // namespace host
