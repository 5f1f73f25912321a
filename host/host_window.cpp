// The main window of pallet-host (DESIGN section 2).
#include "host/host_window.h"

#include <QAction>
#include <QCoreApplication>
#include <QLabel>
#include <QMenuBar>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>

#include "host/report_library.h"

namespace host {
// The window keeps no members of its own: the actions hold a reference to the library, which must
// therefore outlive the window.
HostWindow::HostWindow(const ReportLibrary& library, const QString& description) {
    setObjectName(QStringLiteral("HostWindow"));
    setWindowTitle(QStringLiteral("pallet-host"));
    // Each action is created once and added to both menu and toolbar, so either place triggers the
    // same handler.
    auto* modal = new QAction(
        style()->standardIcon(QStyle::SP_FileDialogDetailedView),
        QCoreApplication::translate("host::HostWindow", "Relatório de Pallets e Produção"), this);
    modal->setObjectName(QStringLiteral("actReportModal"));
    auto* modeless =
        new QAction(style()->standardIcon(QStyle::SP_FileDialogListView),
                    QCoreApplication::translate("host::HostWindow",
                                                "Relatório de Pallets e Produção (não modal)"),
                    this);
    modeless->setObjectName(QStringLiteral("actReportModeless"));
    // The lambda takes no parameter, so the checked flag of triggered is dropped; the argument
    // true or false alone decides between modal and modeless.
    connect(modal, &QAction::triggered, this, [&library] { library.showReport(true); });
    connect(modeless, &QAction::triggered, this, [&library] { library.showReport(false); });

    auto* menu = menuBar()->addMenu(QCoreApplication::translate("host::HostWindow", "&Relatórios"));
    menu->addAction(modal);
    menu->addAction(modeless);
    menu->addSeparator();
    // Closing the last open window ends the event loop by Qt's default, and runHost then goes on
    // to library.exit().
    menu->addAction(QCoreApplication::translate("host::HostWindow", "Sair"), this, &QWidget::close);

    auto* toolbar = addToolBar(QCoreApplication::translate("host::HostWindow", "Relatórios"));
    toolbar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    toolbar->addAction(modal);
    toolbar->addAction(modeless);

    auto* label = new QLabel(description, this);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    setCentralWidget(label);
    // Without a timeout the message stays until another replaces it, such as the choice LookupDemo
    // shows here.
    statusBar()->showMessage(
        QCoreApplication::translate("host::HostWindow", "libpalletreport.so carregada"));
    resize(720, 420);
}

}  // namespace host
