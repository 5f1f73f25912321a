// A banded report layout (DESIGN section 6, layout model): page setup, the fixed bands, the
// groups from outermost to innermost, the data pipeline, the report's own before-print handler
// and the output settings that the printing functions of output.h follow. Layouts are built in
// code; every element and band can be found again by name to change it before a run.
#pragma once

#include <QLocale>
#include <QString>
#include <deque>
#include <functional>

#include "platform/report/band.h"
#include "platform/report/row_source.h"

namespace report {

// Paper and margins in millimetres. The defaults are the A4 portrait setup of the plant reports.
struct PageSetup {
    double width = 210.08;
    double height = 296.86;
    double marginTop = 6.35;
    double marginLeft = 6.35;
    double marginRight = 6.35;
    double marginBottom = 8.89;

    double printableWidth() const { return width - marginLeft - marginRight; }
    double printableHeight() const { return height - marginTop - marginBottom; }
};

enum class Device : unsigned char {
    Screen,   // shown in a viewer; printing functions refuse it
    Printer,  // a printer (or a file) chosen in the print dialog
    PdfFile,  // a PDF file at the output file name
};

class Report {
  public:
    using Handler = std::function<void(Report& report)>;

    explicit Report(QString name);
    Report(const Report&) = delete;
    Report& operator=(const Report&) = delete;

    const QString& name() const { return name_; }
    // What the reader calls the document (a PDF's title); the name until one is set.
    const QString& title() const { return title_.isEmpty() ? name_ : title_; }
    void setTitle(QString title) { title_ = std::move(title); }
    // Who the document is by (the user who ran it), as its PDF says; none until set.
    const QString& author() const { return author_; }
    void setAuthor(QString author) { author_ = std::move(author); }
    // The language its texts are in, as a language tag: Brazilian Portuguese unless set.
    const QString& language() const { return language_; }
    void setLanguage(QString tag) { language_ = std::move(tag); }
    // What this run of the report was asked for, in one line (its criteria); empty when the
    // title says it all. A mail of the report takes it into its subject.
    const QString& subject() const { return subject_; }
    void setSubject(QString subject) { subject_ = std::move(subject); }
    PageSetup& page() { return page_; }
    const PageSetup& page() const { return page_; }

    Band& pageHeader() { return pageHeader_; }
    Band& detail() { return detail_; }
    Band& summary() { return summary_; }
    Band& pageFooter() { return pageFooter_; }
    const Band& pageHeader() const { return pageHeader_; }
    const Band& pageFooter() const { return pageFooter_; }
    // Adds the next inner group; groups are added from the outermost to the innermost.
    Group& addGroup(QString name, QString breakColumn);
    std::deque<Group>& groups() { return groups_; }

    // Every band of the layout, page header first and page footer last.
    std::vector<Band*> bands();
    // The element or band of that name; std::out_of_range naming it when there is none.
    Element& element(const QString& name);
    Band& band(const QString& name);

    void setBeforePrint(Handler handler) { beforePrint_ = std::move(handler); }
    const Handler& beforePrint() const { return beforePrint_; }

    // The pipeline the report reads; not owned, must outlive every generation.
    void setDataSource(RowSource* source) { source_ = source; }
    RowSource* dataSource() const { return source_; }

    // Number separators of display formats; the machine's by default.
    void setLocale(const QLocale& locale) { locale_ = locale; }
    const QLocale& locale() const { return locale_; }

    Device device() const { return device_; }
    void setDevice(Device device) { device_ = device; }
    // The file written by the PdfFile device, and the file suggested when printing to a file.
    const QString& outputFile() const { return outputFile_; }
    void setOutputFile(QString path) { outputFile_ = std::move(path); }
    bool showPrintDialog() const { return showPrintDialog_; }
    void setShowPrintDialog(bool on) { showPrintDialog_ = on; }
    bool allowPrintToFile() const { return allowPrintToFile_; }
    void setAllowPrintToFile(bool on) { allowPrintToFile_ = on; }
    // Report.pdf in the user's documents folder (the home folder when there is no documents
    // folder), unless an output file was set.
    QString suggestedFile() const;

  private:
    QString name_;
    QString title_;
    QString subject_;
    QString author_;
    QString language_ = QStringLiteral("pt-BR");
    PageSetup page_;
    Band pageHeader_;
    Band detail_;
    Band summary_;
    Band pageFooter_;
    std::deque<Group> groups_;
    Handler beforePrint_;
    RowSource* source_ = nullptr;
    QLocale locale_;
    Device device_ = Device::Screen;
    QString outputFile_;
    bool showPrintDialog_ = true;
    bool allowPrintToFile_ = false;
};

}  // namespace report
