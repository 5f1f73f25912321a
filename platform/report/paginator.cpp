// Pagination (DESIGN section 6, generation).
#include "platform/report/paginator.h"

#include "platform/report/display_format.h"
#include "platform/report/page_breaks.h"

namespace report {

// Turns a stream of beginGroup(), add() and endGroup() calls, closed by finish(), into finished
// pages. Bands of flowing groups go straight to place(); bands of held groups collect in a tree of
// nodes until the group ends or outgrows a page. place() picks the page and realize() turns the
// band into display items at y_. In the open_ stack flowing groups come before held ones, which
// the buffering code relies on.
Paginator::Paginator(const Report& report, TextMetrics& metrics, QDateTime printTime,
                     BandMaker pageHeader, BandMaker pageFooter)
    : report_(report),
      metrics_(metrics),
      printTime_(std::move(printTime)),
      makePageHeader_(std::move(pageHeader)),
      makePageFooter_(std::move(pageFooter)),
      fonts_(std::make_shared<FontTable>()) {}

Paginator::~Paginator() = default;

void Paginator::beginGroup(bool keepTogether) {
    const bool parentFlows = open_.empty() || open_.back().flowing;
    OpenGroup group;
    group.node.keepTogether = keepTogether;
    group.flowing = groupFlowsFromStart(parentFlows, keepTogether);
    open_.push_back(std::move(group));
}

void Paginator::add(BandInstance instance) {
    if (open_.empty() || open_.back().flowing) {
        place(instance);
        return;
    }
    // Nested held groups count the band too: a 5 mm row adds 5 to the innermost and to each held
    // group around it, so endGroup() need not add heights up.
    for (std::size_t i = firstBuffering(); i < open_.size(); ++i) {
        open_[i].node.height += instance.height;
    }
    open_.back().node.items.emplace_back(std::move(instance));
    flowOverflowing();
}

void Paginator::endGroup() {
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

void Paginator::finish() {
    while (!open_.empty()) endGroup();
    // Runs after the groups are closed, since closing them can leave headers waiting; it also
    // opens a page when nothing was printed, which finishPage() needs.
    placeWaitingHeaders();
    finishPage();
}

// Gives open_.size() when no group is held, so loops that start here do nothing.
std::size_t Paginator::firstBuffering() const {
    std::size_t i = 0;
    while (i < open_.size() && open_[i].flowing) ++i;
    return i;
}

// A buffered group that can no longer fit on an empty page gives up keeping together: what it
// holds is placed now and its rows flow; an inner group then decides for itself.
void Paginator::flowOverflowing() {
    for (std::size_t i = firstBuffering(); i < open_.size(); ++i) {
        OpenGroup& group = open_[i];
        // Groups inside a held group must wait with it whatever their own flag, so the walk stops
        // at the first one still held.
        if (groupStillHeld(group.node.keepTogether, group.node.height, capacity())) return;
        group.flowing = true;
        placeItems(group.node.items);
        group.node.items.clear();
        group.node.height = 0;
    }
}

void Paginator::placeNode(Node& node) {
    // Opens the page first because y_ still describes the previous page until startPage() resets
    // it.
    ensurePage();
    if (node.keepTogether && keptGroupStartsNewPage(node.height, space())) {
        finishPage();
        startPage();
    }
    placeItems(node.items);
}

void Paginator::placeItems(std::vector<Item>& items) {
    for (Item& item : items) {
        if (auto* instance = std::get_if<BandInstance>(&item)) {
            place(*instance);
        } else {
            placeNode(*std::get<std::unique_ptr<Node>>(item));
        }
    }
}

// A group header waits for the band that follows it, so that it moves to the next page with
// that band when not even the first line fits under it: no header ends a page alone.
void Paginator::place(const BandInstance& instance) {
    if (instance.band->kind() == BandKind::GroupHeader) {
        waitingHeaders_.push_back(instance);
        return;
    }
    double height = instance.height;
    // With headers of 10 and 8 mm waiting, a 5 mm row asks for 23; if 20 remain on a page already
    // begun, the three move to the next page together.
    for (const BandInstance& header : waitingHeaders_) height += header.height;
    ensurePage();
    if (bandStartsNewPage(height, space())) {
        finishPage();
        startPage();
    }
    for (const BandInstance& header : waitingHeaders_) realizeInBody(header);
    waitingHeaders_.clear();
    realizeInBody(instance);
}

void Paginator::realizeInBody(const BandInstance& instance) {
    // The break was decided on instance.height, but y_ moves by the height realize() returns, as
    // unchanged text that is suppressed does not grow its band.
    y_ += realize(instance, y_);
    bodyEmpty_ = false;
}

// Headers still waiting at the end (a group with no row printed under it) print where they are.
void Paginator::placeWaitingHeaders() {
    ensurePage();
    for (const BandInstance& header : waitingHeaders_) {
        if (bandStartsNewPage(header.height, space())) {
            finishPage();
            startPage();
        }
        realizeInBody(header);
    }
    waitingHeaders_.clear();
}

void Paginator::ensurePage() {
    if (!page_) startPage();
}

void Paginator::startPage() {
    page_.emplace();
    // Numbered before the header is made and drawn, because systemText() reads pageNumber_.
    page_->number = ++pageNumber_;
    page_->widthMm = report_.page().width;
    page_->heightMm = report_.page().height;
    page_->fonts = fonts_;
    // Forgetting the printed texts makes print-when-changed elements appear again on the new page.
    lastPrinted_.clear();
    y_ = report_.page().marginTop;
    if (std::optional<BandInstance> header = makePageHeader_()) y_ += realize(*header, y_);
    bodyTop_ = y_;
    bodyEmpty_ = true;
}

void Paginator::finishPage() {
    // The footer is pinned by its own height: on 297 mm paper with a 10 mm margin, an 8 mm footer
    // starts at 279.
    if (std::optional<BandInstance> footer = makePageFooter_()) {
        realize(*footer, report_.page().height - report_.page().marginBottom - footer->height);
    }
    finished_.push_back(std::move(*page_));
    page_.reset();
}

double Paginator::bodyBottom() const {
    const Band& footer = report_.pageFooter();
    const double footerHeight = footer.isVisible() ? footer.height() : 0;
    return report_.page().height - report_.page().marginBottom - footerHeight;
}

PageSpace Paginator::space() const {
    return {remaining(), capacity(), bodyEmpty_};
}

// With a body bottom at 275, a top margin of 10 and a header of 15, the capacity is 250. A hidden
// header takes nothing.
double Paginator::capacity() const {
    const Band& header = report_.pageHeader();
    const double headerHeight = header.isVisible() ? header.height() : 0;
    return bodyBottom() - report_.page().marginTop - headerHeight;
}

// Records what it lets through, so it must run once per drawn part. Texts A, A, B of one element
// on a page print the first and third; a forced part prints regardless and becomes the new
// reference.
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

// Evaluated while drawing, so a band held back shows the number of the page it lands on; the print
// time is fixed at construction and the same throughout the report.
QString Paginator::systemText(const Element& element) const {
    if (element.systemValue() == SystemValueKind::PageNumber) {
        return formatNumberByPattern(pageNumber_, element.format(), report_.locale());
    }
    const QString format =
        element.format().isEmpty() ? QStringLiteral("dd/mm/yyyy hh:mm") : element.format();
    return formatValue(printTime_, format, report_.locale());
}

void Paginator::realizeText(const PrintedElement& part, double top, const QString& text) {
    const Element& e = *part.element;
    const double left = report_.page().marginLeft + part.rect.left();
    TextRun run{RectMm(left, top + part.rect.top(), part.rect.width(), part.rect.height()), text,
                fonts_->indexOf(e.font()), e.align(), e.color()};
    if (e.kind() == ElementKind::Label && !e.wordWrap()) {
        // A caption grows with its text away from the side it is aligned to, as a label sized
        // to its caption does; data keep their box and are cut at its edge.
        const double grow = metrics_.widthMm(text, e.font()) - run.box.width();
        if (grow > 0) {
            // For a 20 mm box and a 26 mm caption, right alignment moves the left edge 6 out,
            // centring moves both edges 3, and left alignment moves the right edge 6.
            const double leftward = e.align() == Align::Right    ? grow
                                    : e.align() == Align::Center ? grow / 2
                                                                 : 0;
            run.box.adjust(-leftward, 0, grow - leftward, 0);
        }
    }
    if (!e.wordWrap()) {
        page_->items.emplace_back(std::move(run));
        return;
    }
    const double lineHeight = metrics_.lineHeightMm(e.font());
    // No wrapping happens here: only line breaks already in the text count, and each piece becomes
    // a run one line height lower.
    const QStringList lines = text.split(u'\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        TextRun line = run;
        line.box = RectMm(left, top + part.rect.top() + lineHeight * static_cast<double>(i),
                          part.rect.width(), lineHeight);
        line.text = lines[i];
        page_->items.emplace_back(std::move(line));
    }
}

double Paginator::realize(const BandInstance& instance, double top) {
    const double left = report_.page().marginLeft;
    double height = instance.band->height();
    for (const PrintedElement& part : instance.parts) {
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
                // A 400 by 200 picture in a 40 mm square becomes 40 by 20, centred with 10 mm
                // above and below.
                const QSizeF fitted =
                    QSizeF(e.image().size()).scaled(r.size(), Qt::KeepAspectRatio);
                RectMm target(QPointF(0, 0), fitted);
                target.moveCenter(r.center());
                page_->items.emplace_back(ImageItem{target, e.image()});
                break;
            }
            case ElementKind::SystemValue:
                realizeText(part, top, systemText(e));
                break;
            default:
                if (!shouldPrint(part)) break;
                realizeText(part, top, part.text);
                if (e.wordWrap()) {
                    // Three lines of 5 mm in a 6 mm box grow an 8 mm band by 9 to 17; the tallest
                    // part wins, and text shorter than its box never shrinks the band.
                    const double lines = static_cast<double>(part.text.count(u'\n') + 1);
                    const double grown =
                        lines * metrics_.lineHeightMm(e.font()) - part.rect.height();
                    height = std::max(height, instance.band->height() + grown);
                }
        }
    }
    return height;
}

}  // namespace report
