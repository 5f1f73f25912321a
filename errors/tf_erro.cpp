// TF_Erro, the library's error dialog and its exception translator (DESIGN sections 2 and 5).
#include "errors/tf_erro.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QEvent>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QToolButton>

#include "errors/artwork.h"
#include "errors/tf_processar_contabilizacao_inconsistencia.h"
#include "platform/ui/flat_button.h"
#include "platform/ui/handlers.h"
#include "session/query.h"

TF_Erro* F_Erro = nullptr;

namespace {

// The marker of an error raised by the server's online accounting check, exact case.
constexpr QLatin1StringView kAccountingCheckMarker{"CTB_ONLINE"};

// The two blocks are single lines, their pieces joined with nothing between them.
constexpr QLatin1StringView kRecordInconsistencies{
    "BEGIN"
    "  MORVA_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia;"
    "END;"};
constexpr QLatin1StringView kClearInconsistencies{
    "BEGIN"
    "  MORVA_FIS.PKG_INCONSISTENCIA_CONTABIL.zera_inconsistencia;"
    "  DELETE MORVA_FIS.INCONSISTENCIA_CONTABILIZACAO;"
    "END;"};

// Runs a block on a query of its own, released as soon as it has run, also on failure.
void runBlock(const QString& block) {
    session::Query query;
    query.addLine(block);
    query.execute();
}

// The server's message for a raw error text; empty when the server has none (null).
QString serverMessage(const QString& technicalMessage) {
    session::Query query;
    query.addLine(QStringLiteral("select morva.pkg_erro.mensagem_erro(:1) mensagem from dual"));
    query.setText(QStringLiteral("1"), technicalMessage);
    query.open();
    return query.field(QStringLiteral("mensagem")).asText();
}

}  // namespace

TF_Erro::TF_Erro(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("F_Erro"));
    buildDialog();
}

TF_Erro::~TF_Erro() = default;

// Positions are pixels from the client area's top left: the background has places drawn for the
// symbol, the message and the button.
void TF_Erro::buildDialog() {
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setFixedSize(479, 208);
    QFont font = this->font();
    font.setPixelSize(11);
    setFont(font);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, Qt::white);
    setPalette(colours);
    setAutoFillBackground(true);

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(rect());
    Image1->setPixmap(errors::errorBackground(size()));
    Image2 = new QLabel(this);
    Image2->setObjectName(QStringLiteral("Image2"));
    Image2->setGeometry(164, 14, 53, 57);
    Image2->setPixmap(errors::errorSymbol());

    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setGeometry(159, 71, 305, 90);
    Memo1->setReadOnly(true);
    Memo1->setFrameShape(QFrame::NoFrame);
    Memo1->setStyleSheet(QStringLiteral("QPlainTextEdit { color: navy; background: white; }"));
    Memo1->setContextMenuPolicy(Qt::CustomContextMenu);

    SpeedButton1 = ui::flatButton(QStringLiteral("SpeedButton1"), QString(), this);
    SpeedButton1->setGeometry(270, 169, 100, 25);
    SpeedButton1->setCursor(Qt::PointingHandCursor);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Copiarinformaestcnicas1 = PopupMenu1->addAction(QString());
    Copiarinformaestcnicas1->setObjectName(QStringLiteral("Copiarinformaestcnicas1"));
    Fechar1 = PopupMenu1->addAction(QString());
    Fechar1->setObjectName(QStringLiteral("Fechar1"));
    Fechar1->setShortcuts({QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)});
    addAction(Fechar1);  // Enter closes the dialog wherever the focus is
    connect(Memo1, &QWidget::customContextMenuRequested, PopupMenu1,
            [this](const QPoint& at) { PopupMenu1->popup(Memo1->mapToGlobal(at)); });

    ui::bindHandler(SpeedButton1, &QToolButton::clicked, this, [this] { SpeedButton1Click(); });
    ui::bindHandler(Fechar1, &QAction::triggered, this, [this] { SpeedButton1Click(); });
    ui::bindHandler(Copiarinformaestcnicas1, &QAction::triggered, this,
                    [this] { Copiarinformaestcnicas1Click(); });
    retranslate();
}

void TF_Erro::retranslate() {
    setWindowTitle(tr("Mensagem"));
    Image1->setAccessibleName(windowTitle());
    Image2->setAccessibleName(tr("Erro"));
    Memo1->setAccessibleName(tr("Mensagem"));
    SpeedButton1->setText(tr("&OK"));
    SpeedButton1->setAccessibleName(SpeedButton1->text().remove(u'&'));
    Copiarinformaestcnicas1->setText(tr("Copiar informações técnicas"));
    Fechar1->setText(tr("Fechar"));
}

void TF_Erro::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) retranslate();
}

void TF_Erro::Translate(QObject*, const std::exception& E) {
    const QString message = QString::fromUtf8(E.what());
    if (message.contains(kAccountingCheckMarker))
        showInconsistencies();
    else
        showMessage(message);
}

void TF_Erro::showMessage(const QString& technicalMessage) {
    sMensagemTecnica = technicalMessage;
    Memo1->setPlainText(serverMessage(technicalMessage));
    Memo1->setFocus();
    exec();
}

// The listing is released before the reset block runs, whatever happened while it was made,
// refreshed or shown; an error of the reset block replaces any earlier one.
void TF_Erro::showInconsistencies() {
    runBlock(kRecordInconsistencies);
    try {
        TF_ProcessarContabilizacaoInconsistencia F_ProcessarContabilizacaoInconsistencia;
        F_ProcessarContabilizacaoInconsistencia.reopen();
        if (F_ProcessarContabilizacaoInconsistencia.rowCount() > 0)
            F_ProcessarContabilizacaoInconsistencia.exec();
    } catch (...) {
        runBlock(kClearInconsistencies);
        throw;
    }
    runBlock(kClearInconsistencies);
}

void TF_Erro::SpeedButton1Click() {
    done(QDialog::Accepted);
}

QString TF_Erro::technicalInformation() const {
    QString memo;
    const QString text = Memo1->toPlainText();
    if (!text.isEmpty())
        for (const QString& line : text.split(u'\n')) memo += line + u'\n';
    return tr("****** Mensagem Exibida ******") + u'\n' + memo + u'\n' + u'\n' +
           tr("****** Mensagem Técnica ******") + u'\n' + sMensagemTecnica + u'\n';
}

void TF_Erro::Copiarinformaestcnicas1Click() {
    QApplication::clipboard()->setText(technicalInformation());
}
