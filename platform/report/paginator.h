// Pagination (DESIGN section 6, generation): places band instances on pages, keeps groups
// together, and turns placed instances into the page model. Groups are buffered only while they
// could still fit on one page: once a group is taller than an empty page it flows, so at most
// about a page of rows is ever held and the first page is ready after its own rows. A row waits
// for the footers that close after it, so that they move to a new page together, and a page that
// continues a group whose header reprints begins with that header again.
//
//   paper top ─┬─ top margin
//              ├─ page header            ┐
//              ├─ bands, top to bottom   │ capacity: what a group must fit to move as a whole
//              ├─ ...                    ┘
//              ├─ page footer (pinned above the bottom margin)
//   paper end ─┴─ bottom margin
#pragma once

#include <QDateTime>
#include <deque>
#include <functional>
#include <memory>
#include <unordered_map>
#include <variant>

#include "platform/report/band_instance.h"
#include "platform/report/page.h"
#include "platform/report/page_breaks.h"
#include "platform/report/report.h"
#include "platform/report/text_fit.h"
#include "platform/report/text_metrics.h"

namespace report {

class Paginator {
  public:
    // Makes the page header or footer instance for a new page; nothing when the band is hidden.
    using BandMaker = std::function<std::optional<BandInstance>()>;

    Paginator(const Report& report, TextMetrics& metrics, QDateTime printTime, BandMaker pageHeader,
              BandMaker pageFooter);
    ~Paginator();

    // Opens a group with its header, if it prints one; `continued` is what the group prints at
    // the top of each further page it runs onto (nothing: it prints nothing there).
    // `outline` is the group's outline entry, if it is one; it lands on the page where the group
    // starts.
    void beginGroup(bool keepTogether, std::optional<BandInstance> header,
                    std::optional<BandInstance> continued = std::nullopt,
                    std::optional<OutlineMark> outline = std::nullopt);
    // A row, a group footer or the summary.
    void add(BandInstance instance);
    void endGroup();
    // Closes the last page (an empty report still has one page).
    void finish();

    // Pages completed so far and not yet taken.
    std::deque<Page>& finishedPages() { return finished_; }

  private:
    struct GroupStart {
        std::optional<BandInstance> header;
        std::optional<BandInstance> continued;
        std::optional<OutlineMark> outline;
    };
    struct GroupEnd {};
    // What placement sees, in the order the bands print.
    using Entry = std::variant<BandInstance, GroupStart, GroupEnd>;
    struct Node;
    using Item = std::variant<Entry, std::unique_ptr<Node>>;
    struct Node {
        bool keepTogether = false;
        double height = 0;
        std::vector<Item> items;
    };
    struct OpenGroup {
        Node node;
        bool flowing = false;
    };

    static double heightOf(const Entry& entry);
    static BandRole roleOf(const Entry& entry);
    void addEntry(Entry entry);
    std::size_t firstBuffering() const;
    void flowOverflowing();
    void placeNode(Node& node);
    void placeItems(std::vector<Item>& items);
    void place(Entry entry);
    bool chainHasBand() const;
    double chainHeight() const;
    void placeChain();
    void realizeEntry(Entry& entry);
    void realizeInBody(const BandInstance& instance);
    void ensurePage();
    void newPage();
    void startPage();
    void finishPage();
    double bodyBottom() const;
    double continuationHeight() const;
    double capacity() const;
    double remaining() const { return bodyBottom() - y_; }
    PageSpace space() const;
    // Adds the instance's display items at `top` and returns the height it took.
    double realize(const BandInstance& instance, double top);
    void realizeText(const PrintedElement& part, double top, const QString& text,
                     const PlacedText& placed);
    QString systemText(const Element& element) const;
    bool shouldPrint(const PrintedElement& part);

    const Report& report_;
    TextMetrics& metrics_;
    QDateTime printTime_;
    BandMaker makePageHeader_;
    BandMaker makePageFooter_;
    std::shared_ptr<FontTable> fonts_;
    std::vector<OpenGroup> open_;
    // Entries placed but not yet on a page: the headers a row opens, the row, and the footers
    // that close after it, which move to a new page together.
    std::vector<Entry> chain_;
    // The groups open where the page is filled, outermost first, with what each prints at the
    // top of a page it continues on.
    std::vector<std::optional<BandInstance>> placedOpen_;
    std::vector<WaitingBand> waiting_;  // the chain as the break decision reads it
    std::deque<Page> finished_;
    std::optional<Page> page_;
    int pageNumber_ = 0;
    double y_ = 0;
    bool bodyEmpty_ = true;
    std::unordered_map<const Element*, QString> lastPrinted_;
};

}  // namespace report
