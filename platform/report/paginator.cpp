// Pagination (DESIGN section 6, generation).
#include "platform/report/paginator.h"

#include <algorithm>

#include "platform/report/display_format.h"
#include "platform/report/page_breaks.h"
#include "platform/report/text_fit.h"

namespace report {

// Turns a stream of bands and group marks into finished pages. Calls go through addEntry, which
// either buffers an entry in the innermost open group or hands it to place when that group flows.
// place gathers entries in chain_ until a break can be decided, and realizeEntry then draws them
// at y_ on page_. Groups must be opened and closed in nesting order, and finish comes last, since
// it alone flushes what still waits. The caller takes completed pages from finished_.
Paginator::Paginator(const Report& report, TextMetrics& metrics, QDateTime printTime,
                     BandMaker pageHeader, BandMaker pageFooter)
    : report_(report),
      metrics_(metrics),
      printTime_(std::move(printTime)),
      makePageHeader_(std::move(pageHeader)),
      makePageFooter_(std::move(pageFooter)),
      fonts_(std::make_shared<FontTable>()) {}

Paginator::~Paginator() = default;

void Paginator::beginGroup(bool keepTogether, std::optional<BandInstance> header,
                           std::optional<BandInstance> continued,
                           std::optional<OutlineMark> outline) {
    // Read before the push, while open_.back() is still the parent. The start mark is added after
    // it, so that the header counts in the new group's own height.
    const bool parentFlows = open_.empty() || open_.back().flowing;
    OpenGroup group;
    group.node.keepTogether = keepTogether;
    group.flowing = groupFlowsFromStart(parentFlows, keepTogether);
    open_.push_back(std::move(group));
    addEntry(GroupStart{std::move(header), std::move(continued), std::move(outline)});
}

void Paginator::add(BandInstance instance) {
    addEntry(std::move(instance));
}

// A group's start weighs as much as its header, and a group's end weighs nothing. The header
// repeated on later pages is left out here; capacity() subtracts it instead.
double Paginator::heightOf(const Entry& entry) {
    if (const auto* band = std::get_if<BandInstance>(&entry)) return band->height;
    if (const auto* start = std::get_if<GroupStart>(&entry))
        return start->header ? start->header->height : 0.0;
    return 0;
}

// A group's start leads to its first row; its end goes with the footer before it.
BandRole Paginator::roleOf(const Entry& entry) {
    if (std::holds_alternative<GroupStart>(entry)) return BandRole::Leading;
    if (std::holds_alternative<GroupEnd>(entry)) return BandRole::Trailing;
    switch (std::get<BandInstance>(entry).band->kind()) {
        case BandKind::GroupHeader:
            return BandRole::Leading;
        case BandKind::GroupFooter:
        case BandKind::Summary:
            return BandRole::Trailing;
        default:
            return BandRole::Row;
    }
}

void Paginator::addEntry(Entry entry) {
    if (open_.empty() || open_.back().flowing) {
        place(std::move(entry));
        return;
    }
    const double height = heightOf(entry);
    // Every buffering ancestor counts the entry, though only the innermost group stores it: a 10
    // mm row inside two kept groups adds 10 to both heights.
    for (std::size_t i = firstBuffering(); i < open_.size(); ++i) open_[i].node.height += height;
    open_.back().node.items.emplace_back(std::move(entry));
    flowOverflowing();
}

void Paginator::endGroup() {
    // The end mark is added while the group is still open, so it lands behind the group's own
    // entries. A group must be open here, as open_.back() is read without a test.
    addEntry(GroupEnd{});
    OpenGroup group = std::move(open_.back());
    open_.pop_back();
    if (group.flowing) return;
    if (!open_.empty() && !open_.back().flowing) {
        // The parent already counts this group's height.
        open_.back().node.items.emplace_back(std::make_unique<Node>(std::move(group.node)));
        return;
    }
    placeNode(group.node);
}

// Closing the groups may still place buffered nodes, so it precedes the last chain. ensurePage
// then gives an empty report its single page, because finishPage needs one to exist.
void Paginator::finish() {
    while (!open_.empty()) endGroup();
    placeChain();
    ensurePage();
    finishPage();
}

// Returns open_.size() when no group is buffering. The scan stops at the first group that does not
// flow, so it relies on flowing groups standing outside the buffering ones.
std::size_t Paginator::firstBuffering() const {
    std::size_t i = 0;
    while (i < open_.size() && open_[i].flowing) ++i;
    return i;
}

// A buffered group that can no longer fit on an empty page gives up keeping together: what it
// holds is placed now and its rows flow; an inner group then decides for itself.
void Paginator::flowOverflowing() {
    // Outermost first keeps the print order: an open inner group is not yet among its parent's
    // items, so the parent's entries are placed before the inner ones. The first group still held
    // ends the loop, and everything inside it stays buffered.
    for (std::size_t i = firstBuffering(); i < open_.size(); ++i) {
        OpenGroup& group = open_[i];
        if (groupStillHeld(group.node.keepTogether, group.node.height, capacity())) return;
        group.flowing = true;
        placeItems(group.node.items);
        group.node.items.clear();
        group.node.height = 0;
    }
}

// A kept group comes after what is already complete; headers still waiting for a row move with
// it, since its first row is theirs.
void Paginator::placeNode(Node& node) {
    if (chainHasBand()) placeChain();
    ensurePage();
    // The waiting headers are counted in: headers of 30 mm before a group of 100 mm are tested as
    // 130. They stay in chain_ across newPage and so print on the new page with the group.
    if (node.keepTogether && keptGroupStartsNewPage(chainHeight() + node.height, space())) {
        newPage();
    }
    placeItems(node.items);
}

void Paginator::placeItems(std::vector<Item>& items) {
    for (Item& item : items) {
        if (auto* entry = std::get_if<Entry>(&item)) {
            place(std::move(*entry));
        } else {
            // A nested group makes its own decision when its turn comes, against the space left by
            // the items before it.
            placeNode(*std::get<std::unique_ptr<Node>>(item));
        }
    }
}

// Entries wait in the chain until the next row or group starts: only then is it known whether
// the footers after a row fit under it, and the row moves with them when they do not.
void Paginator::place(Entry entry) {
    // With nothing waiting, the end takes effect at once, so a page started next does not repeat
    // this group's header. Otherwise it has to queue behind its own start, or placedOpen_ would be
    // popped before it was pushed.
    if (std::holds_alternative<GroupEnd>(entry) && chain_.empty()) {
        realizeEntry(entry);
        return;
    }
    // For start A, start B, row, footer B, end B, start C, the first five wait together and are
    // placed when start C arrives. Starts alone do not trigger placing, since they have no row
    // yet.
    if (roleOf(entry) != BandRole::Trailing && chainHasBand()) placeChain();
    chain_.push_back(std::move(entry));
}

// Group starts do not count even when they carry a header, as those are the headers still waiting
// for their row.
bool Paginator::chainHasBand() const {
    return std::any_of(chain_.begin(), chain_.end(),
                       [](const Entry& e) { return std::holds_alternative<BandInstance>(e); });
}

double Paginator::chainHeight() const {
    double height = 0;
    for (const Entry& e : chain_) height += heightOf(e);
    return height;
}

void Paginator::placeChain() {
    while (!chain_.empty()) {
        ensurePage();
        waiting_.clear();
        // Rebuilt on each pass, because both the chain and the space change after a break.
        // Progress depends on bandsBeforeBreak letting something through on a fresh page.
        for (const Entry& e : chain_) waiting_.push_back({roleOf(e), heightOf(e)});
        std::size_t printed = bandsBeforeBreak(waiting_, space());
        // A group that ends at the break ends on this page: the next does not continue it.
        while (printed < chain_.size() && std::holds_alternative<GroupEnd>(chain_[printed]))
            ++printed;
        for (std::size_t i = 0; i < printed; ++i) realizeEntry(chain_[i]);
        chain_.erase(chain_.begin(), chain_.begin() + static_cast<std::ptrdiff_t>(printed));
        // A page is started only for entries left over, so a chain that fits exactly leaves no
        // blank page behind it.
        if (!chain_.empty()) newPage();
    }
}

void Paginator::realizeEntry(Entry& entry) {
    if (auto* band = std::get_if<BandInstance>(&entry)) {
        realizeInBody(*band);
    } else if (auto* start = std::get_if<GroupStart>(&entry)) {
        if (start->outline) {
            // Taken before the header is drawn, since drawing moves y_ below it.
            start->outline->topMm = y_;
            page_->outline.push_back(std::move(*start->outline));
        }
        if (start->header) realizeInBody(*start->header);
        // Pushed after the header has printed, so only later pages repeat it. An empty value is
        // pushed too, which keeps each group's end matched with one pop.
        placedOpen_.push_back(std::move(start->continued));
    } else {
        placedOpen_.pop_back();
    }
}

// Only body bands come through here. Page headers and repeated group headers call realize
// directly, which leaves bodyEmpty_ true.
void Paginator::realizeInBody(const BandInstance& instance) {
    y_ += realize(instance, y_);
    bodyEmpty_ = false;
}

void Paginator::ensurePage() {
    if (!page_) startPage();
}

void Paginator::newPage() {
    finishPage();
    startPage();
}

// A page that continues groups begins with their headers again, outermost first; they belong to
// the top of the page, which still counts as empty under them.
void Paginator::startPage() {
    page_.emplace();
    // The number is raised before the page header is drawn, because systemText prints pageNumber_
    // as it stands at that moment.
    page_->number = ++pageNumber_;
    page_->widthMm = report_.page().width;
    page_->heightMm = report_.page().height;
    page_->fonts = fonts_;
    // Texts printed only when changed appear again at their first use on each page, even if the
    // value is the same as on the page before.
    lastPrinted_.clear();
    y_ = report_.page().marginTop;
    if (std::optional<BandInstance> header = makePageHeader_()) y_ += realize(*header, y_);
    for (const std::optional<BandInstance>& continued : placedOpen_) {
        if (continued) y_ += realize(*continued, y_);
    }
    bodyEmpty_ = true;
}

void Paginator::finishPage() {
    if (std::optional<BandInstance> footer = makePageFooter_()) {
        realize(*footer, report_.page().height - report_.page().marginBottom - footer->height);
    }
    finished_.push_back(std::move(*page_));
    // The move leaves page_ holding a hollow page; the reset is what makes ensurePage start
    // another.
    page_.reset();
}

// With paper of 297 mm, a bottom margin of 10 and a footer of 12, the body ends at 275. A hidden
// footer takes no room.
double Paginator::bodyBottom() const {
    const Band& footer = report_.pageFooter();
    const double footerHeight = footer.isVisible() ? footer.height() : 0;
    return report_.page().height - report_.page().marginBottom - footerHeight;
}

PageSpace Paginator::space() const {
    return {remaining(), capacity(), bodyEmpty_};
}

double Paginator::continuationHeight() const {
    double height = 0;
    for (const std::optional<BandInstance>& continued : placedOpen_) {
        if (continued) height += continued->height;
    }
    return height;
}

// What a new page would hold under its page header and the headers of the groups it continues.
double Paginator::capacity() const {
    const Band& header = report_.pageHeader();
    const double headerHeight = header.isVisible() ? header.height() : 0;
    return bodyBottom() - report_.page().marginTop - headerHeight - continuationHeight();
}

// Asking also records the text, so it is asked once for each printed part. Values A, A, B, A on
// one page print A, nothing, B, A; a forced part prints regardless and becomes the value compared
// next.
bool Paginator::shouldPrint(const PrintedElement& part) {
    if (!part.element->printOnlyWhenChanged()) return true;
    auto [last, inserted] = lastPrinted_.try_emplace(part.element, part.text);
    if (inserted || part.force) {
        last->second = part.text;
        return true;
    }
    if (last->second == part.text) return false;
    last->second = part.text;
    return true;
}

QString Paginator::systemText(const Element& element) const {
    if (element.systemValue() == SystemValueKind::PageNumber) {
        return formatNumberByPattern(pageNumber_, element.format(), report_.locale());
    }
    const QString format =
        element.format().isEmpty() ? QStringLiteral("dd/mm/yyyy hh:mm") : element.format();
    return formatValue(printTime_, format, report_.locale());
}

void Paginator::realizeText(const PrintedElement& part, double top, const QString& text,
                            const PlacedText& placed) {
    const Element& e = *part.element;
    const double left = report_.page().marginLeft;
    TextRun run{placed.box.translated(left, top),
                text,
                fonts_->indexOf(placed.font),
                e.align(),
                e.color(),
                placed.cut};
    if (!e.wordWrap()) {
        page_->items.emplace_back(std::move(run));
        return;
    }
    const double lineHeight = metrics_.lineHeightMm(e.font());
    const QStringList lines = text.split(u'\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        TextRun line = run;
        line.box = RectMm(left + part.rect.left(),
                          top + part.rect.top() + lineHeight * static_cast<double>(i),
                          part.rect.width(), lineHeight);
        line.text = lines[i];
        page_->items.emplace_back(std::move(line));
    }
}

// Break decisions use the instance's own height while y_ moves by the value returned here, so that
// height has to cover the growth of wrapped text.
double Paginator::realize(const BandInstance& instance, double top) {
    const double left = report_.page().marginLeft;
    // What each text prints is settled before any is placed: the texts of a band share its room.
    std::vector<std::optional<QString>> texts(instance.parts.size());
    for (std::size_t i = 0; i < instance.parts.size(); ++i) {
        const PrintedElement& part = instance.parts[i];
        if (part.element->kind() == ElementKind::SystemValue)
            texts[i] = systemText(*part.element);
        else if (part.element->isText() && shouldPrint(part))
            texts[i] = part.text;
    }
    const std::vector<PlacedText> placed =
        placeTexts(instance, texts, metrics_, report_.page().printableWidth());
    double height = instance.band->height();
    for (std::size_t i = 0; i < instance.parts.size(); ++i) {
        const PrintedElement& part = instance.parts[i];
        const Element& e = *part.element;
        const RectMm r = part.rect.translated(left, top);
        switch (e.kind()) {
            case ElementKind::Line:
                page_->items.emplace_back(
                    LineItem{r.topLeft(), r.bottomRight(), e.penWidth(), e.color()});
                break;
            case ElementKind::Box:
                page_->items.emplace_back(BoxItem{r, e.color()});
                break;
            case ElementKind::Image: {
                if (e.image().isNull()) break;
                // An image of 400 by 200 pixels in a 40 by 40 box becomes 40 by 20, centred with
                // 10 free above and below.
                const QSizeF fitted =
                    QSizeF(e.image().size()).scaled(r.size(), Qt::KeepAspectRatio);
                RectMm target(QPointF(0, 0), fitted);
                target.moveCenter(r.center());
                page_->items.emplace_back(ImageItem{target, e.image()});
                break;
            }
            case ElementKind::SystemValue:
                realizeText(part, top, *texts[i], placed[i]);
                break;
            default:
                if (!texts[i]) break;
                realizeText(part, top, *texts[i], placed[i]);
                if (e.wordWrap()) {
                    const double lines = static_cast<double>(texts[i]->count(u'\n') + 1);
                    // Three lines of 5 in an element 6 high grow it by 9, so a band of 10 takes
                    // 19. Shorter text gives a negative growth, which the maximum ignores.
                    const double grown =
                        lines * metrics_.lineHeightMm(e.font()) - part.rect.height();
                    height = std::max(height, instance.band->height() + grown);
                }
        }
    }
    return height;
}

}  // namespace report
