// The Qt message service and the slot that holds the service in use (DESIGN section 5).
#include "platform/ui/messages.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QRegularExpression>

namespace ui {
namespace {

class QtMessageService : public MessageService {
  public:
    void warning(QWidget* parent, const QString& text) override {
        // The words are fetched for each box, so the title follows the translations installed at
        // that moment.
        show(parent, QMessageBox::Warning, dialogWords().warning, text);
    }
    void error(QWidget* parent, const QString& text) override {
        show(parent, QMessageBox::Critical, dialogWords().error, text);
    }
    void inform(QWidget* parent, QMessageBox::Icon icon, const QString& title,
                const QString& text) override {
        show(parent, icon, title, text);
    }
    bool ask(QWidget* parent, QMessageBox::Icon icon, const QString& title,
             const QString& text) override {
        // Only the Yes button gives true; every other result of the box counts as a refusal.
        return show(parent, icon, title, text, QMessageBox::Yes | QMessageBox::No) ==
               QMessageBox::Yes;
    }
    QString saveFileName(QWidget* parent, const QString& defaultSuffix, const QStringList& filters,
                         const QString& suggested) override {
        QFileDialog dialog(parent);
        dialog.setObjectName(QStringLiteral("SaveDialog"));
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setDefaultSuffix(defaultSuffix);
        // "/tmp/a/report.pdf" opens the folder "/tmp/a" with "report.pdf" filled in. A relative
        // path is resolved against the current directory.
        if (!suggested.isEmpty()) {
            const QFileInfo file(suggested);
            dialog.setDirectory(file.absolutePath());
            dialog.selectFile(file.fileName());
        }
        if (!filters.isEmpty()) {
            dialog.setNameFilters(filters);
            // Keeps the suffix in step with the filter the user picks: "PDF (*.pdf)" sets "pdf".
            // Of several patterns the first counts, and a filter such as "All (*)" matches nothing
            // and leaves the suffix as it was. Until a filter is picked, defaultSuffix applies.
            // The lambda's reference to the dialog holds because the connection ends with the
            // dialog.
            QObject::connect(
                &dialog, &QFileDialog::filterSelected, &dialog, [&dialog](const QString& filter) {
                    const auto match =
                        QRegularExpression(QStringLiteral("\\*\\.(\\w+)")).match(filter);
                    if (match.hasMatch()) dialog.setDefaultSuffix(match.captured(1));
                });
        }
        // The empty string is the caller's sign that nothing was chosen.
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
        return dialog.selectedFiles().constFirst();
    }

  private:
    // Supplies the title when the caller gives none; Information and NoIcon share the default.
    static QString standardTitle(const DialogWords& words, QMessageBox::Icon icon) {
        switch (icon) {
            case QMessageBox::Warning:
                return words.warning;
            case QMessageBox::Critical:
                return words.error;
            case QMessageBox::Question:
                return words.confirm;
            default:
                return words.information;
        }
    }
    // All boxes of the service pass through here, and it blocks until the box is closed. The
    // result is the value of the standard button that closed it.
    static int show(QWidget* parent, QMessageBox::Icon icon, const QString& title,
                    const QString& text, QMessageBox::StandardButtons buttons = QMessageBox::Ok) {
        const DialogWords words = dialogWords();
        QMessageBox box(icon, title.isEmpty() ? standardTitle(words, icon) : title, text, buttons,
                        parent);
        box.setObjectName(QStringLiteral("MessageBox"));
        // The word list covers more buttons than a box has; button() gives null for those absent,
        // and they are skipped. This has to follow the construction of the box, which creates the
        // buttons with Qt's own captions.
        for (const auto& [which, caption] : words.buttons) {
            if (QAbstractButton* button = box.button(which)) button->setText(caption);
        }
        return box.exec();
    }
};

// Built on first use, and handed out by reference so that replaceMessageService can swap the
// pointer itself.
std::unique_ptr<MessageService>& slot() {
    static std::unique_ptr<MessageService> service = std::make_unique<QtMessageService>();
    return service;
}

}  // namespace

DialogWords dialogWords() {
    // QT_TRANSLATE_NOOP only marks each literal for the translation tools; the lookup happens
    // here, at run time. The context must be the same in both places or the entry is not found.
    // Without an entry, translate returns the English text.
    const auto text = [](const char* english) {
        return QCoreApplication::translate("ui::DialogWords", english);
    };
    DialogWords words;
    words.warning = text(QT_TRANSLATE_NOOP("ui::DialogWords", "Warning"));
    words.error = text(QT_TRANSLATE_NOOP("ui::DialogWords", "Error"));
    words.information = text(QT_TRANSLATE_NOOP("ui::DialogWords", "Information"));
    words.confirm = text(QT_TRANSLATE_NOOP("ui::DialogWords", "Confirm"));
    words.buttons = {
        {QMessageBox::Yes, text(QT_TRANSLATE_NOOP("ui::DialogWords", "&Yes"))},
        {QMessageBox::No, text(QT_TRANSLATE_NOOP("ui::DialogWords", "&No"))},
        {QMessageBox::Ok, text(QT_TRANSLATE_NOOP("ui::DialogWords", "OK"))},
        {QMessageBox::Cancel, text(QT_TRANSLATE_NOOP("ui::DialogWords", "Cancel"))},
        {QMessageBox::Abort, text(QT_TRANSLATE_NOOP("ui::DialogWords", "&Abort"))},
        {QMessageBox::Retry, text(QT_TRANSLATE_NOOP("ui::DialogWords", "&Retry"))},
        {QMessageBox::Ignore, text(QT_TRANSLATE_NOOP("ui::DialogWords", "&Ignore"))},
        {QMessageBox::NoToAll, text(QT_TRANSLATE_NOOP("ui::DialogWords", "N&o to All"))},
        {QMessageBox::YesToAll, text(QT_TRANSLATE_NOOP("ui::DialogWords", "Yes to &All"))},
        {QMessageBox::Help, text(QT_TRANSLATE_NOOP("ui::DialogWords", "&Help"))},
    };
    return words;
}

// The reference lasts only as long as the service stays alive: after a replacement, the old
// service belongs to whoever received it from replaceMessageService, so fetch it again for each
// use.
MessageService& messages() {
    return *slot();
}

std::unique_ptr<MessageService> replaceMessageService(std::unique_ptr<MessageService> service) {
    // The slot must never hold null, because messages() dereferences it unchecked.
    if (!service) service = std::make_unique<QtMessageService>();
    return std::exchange(slot(), std::move(service));
}

}  // namespace ui
