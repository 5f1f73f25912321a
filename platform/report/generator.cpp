// Page generation (DESIGN section 6, layer 2).
#include "platform/report/generator.h"

#include <cstdint>
#include <stdexcept>
#include <unordered_map>

#include "platform/report/display_format.h"
#include "platform/report/group_break.h"
#include "platform/report/paginator.h"
#include "platform/report/text_fit.h"

namespace report {

namespace {
// Turns the report's rows into pages on demand. nextPage() prepares the run once, then steps
// through rows until the paginator has a finished page; when the rows run out, finishAll() closes
// the open groups, adds the summary and ends pagination. Each step compares the new row with the
// one before, prints footers from the old row, opens groups on the new one, adds to the totals and
// then prints the detail. That order decides which values a total shows in a footer, header or
// detail. Each band passes through makeInstance(), which runs its handler before its elements are
// read.
constexpr std::size_t kMaxGroups = 64;
}

// Everything that must last between two nextPage() calls. The page band callbacks capture its
// address, so it must stay where it was allocated.
struct Generator::State {
    struct TotalSlot {
        int column = -1;
        int resetLevel = -1;  // the group whose start clears the sum; -1 for the whole report
        double sum = 0;
    };

    State(Report& r, QDateTime time) : report(r), printTime(std::move(time)) {}

    void start();
    bool step();
    void finishAll();
    void readRow();
    void openGroups(std::size_t from);
    std::optional<OutlineMark> outlineMark(std::size_t level) const;
    static BandInstance continuation(const BandInstance& header, const Group& group);
    void closeGroups(std::size_t downTo);
    void addTotals();
    int indexOf(const QString& column) const;
    void resolveElements();
    std::optional<BandInstance> makeInstance(Band& band, const std::vector<QVariant>& row);
    PrintedElement capture(const Element& e, const std::vector<QVariant>& row);

    // Not owned: the report must outlive the generator.
    Report& report;
    QDateTime printTime;
    TextMetrics metrics;
    std::unique_ptr<Paginator> paginator;
    RowSource* source = nullptr;
    QStringList columns;
    std::vector<QVariant> current;
    // The row before `current`. Closing groups print from it, because `current` already belongs to
    // the next group.
    std::vector<QVariant> previous;
    bool started = false;
    bool ended = false;
    bool anyRow = false;
    std::vector<int> groupColumns;
    // By group: its outline level and the column its entries are titled by; level -1 for a
    // group that is not in the outline.
    std::vector<std::pair<int, int>> outlineOf;
    // These maps are keyed by element address, so the bands' elements must stay in place once
    // resolveElements() has run.
    std::unordered_map<const Element*, int> columnOf;
    std::unordered_map<const Element*, std::size_t> totalOf;
    std::unordered_map<const Element*, int> reprintLevel;
    std::vector<TotalSlot> totals;
    // One bit per group level, set while the row that opened the group is being printed. After a
    // break at level 1 of three groups, bits 1 and 2 are set (value 6).
    std::uint64_t groupStarts = 0;
};

int Generator::State::indexOf(const QString& column) const {
    return columnIndex(columns, column);
}

void Generator::State::start() {
    started = true;
    // The handler runs before the data source, groups and elements are read, so its changes to
    // them still count.
    if (report.beforePrint()) report.beforePrint()(report);
    source = report.dataSource();
    if (source != nullptr) {
        source->restart();
        columns = source->columns();
    }
    // Each group needs its own bit in `groupStarts`; a level of 64 or more would be an undefined
    // shift.
    if (report.groups().size() > kMaxGroups) throw std::length_error("report: too many groups");
    resolveElements();
    auto pageBand = [this](Band& band) {
        // `current` is read when the callback is called, not when it is created, so a page band
        // shows the row reached by then.
        return [this, &band] { return makeInstance(band, current); };
    };
    paginator = std::make_unique<Paginator>(
        report, metrics, printTime, pageBand(report.pageHeader()), pageBand(report.pageFooter()));
}

void Generator::State::resolveElements() {
    std::unordered_map<QString, int> levelOf;
    int outlineLevels = 0;
    for (Group& g : report.groups()) {
        // The size before the push is this group's level, 0 for the outermost.
        levelOf[g.name()] = static_cast<int>(groupColumns.size());
        groupColumns.push_back(indexOf(g.breakColumn()));
        // Only outline groups use up a level: with the middle of three groups left out, the levels
        // are 0, -1 and 1.
        outlineOf.emplace_back(g.isOutline() ? outlineLevels++ : -1, indexOf(g.outlineColumn()));
        if (g.reprintsHeader() && g.header().find(g.continuationElement()) == nullptr) {
            throw std::invalid_argument("report: the header of group " + g.name().toStdString() +
                                        " has no element " + g.continuationElement().toStdString() +
                                        " to mark as continued");
        }
    }
    auto level = [&levelOf](const QString& name) {
        const auto found = levelOf.find(name);
        return found == levelOf.end() ? -1 : found->second;
    };
    for (Band* band : report.bands()) {
        for (const Element& e : band->elements()) {
            if (e.kind() == ElementKind::DataText) columnOf[&e] = indexOf(e.column());
            if (e.kind() == ElementKind::Total) {
                totalOf[&e] = totals.size();
                // A reset group that is missing or unknown gives level -1, which openGroups()
                // never matches, so the sum runs over the whole report.
                totals.push_back(TotalSlot{indexOf(e.column()), level(e.resetGroup()), 0});
            }
            if (!e.reprintOnGroup().isEmpty()) reprintLevel[&e] = level(e.reprintOnGroup());
        }
    }
}

void Generator::State::readRow() {
    // Swapping keeps the old row without copying it; the loop below then overwrites every value in
    // `current`.
    previous.swap(current);
    current.resize(static_cast<std::size_t>(columns.size()));
    for (int i = 0; i < columns.size(); ++i)
        current[static_cast<std::size_t>(i)] = source->value(i);
}

bool Generator::State::step() {
    if (source == nullptr || !source->next()) return false;
    readRow();
    // The first row has no predecessor to compare with and no group to close, so it opens every
    // level.
    if (!anyRow) {
        anyRow = true;
        openGroups(0);
    } else if (const std::size_t level = groupBreakLevel(groupColumns, previous, current);
               level < groupColumns.size()) {
        // Footers must print before openGroups() clears the sums, and before addTotals() counts
        // the new row.
        closeGroups(level);
        openGroups(level);
    }
    // Added after the headers and before the detail: a total in a group's own header shows 0,
    // while one in the detail already includes its row.
    addTotals();
    if (auto detail = makeInstance(report.detail(), current)) paginator->add(std::move(*detail));
    // Cleared once the detail is made, so the next row does not count as a group start unless it
    // breaks one.
    groupStarts = 0;
    return true;
}

void Generator::State::openGroups(std::size_t from) {
    for (std::size_t level = from; level < groupColumns.size(); ++level) {
        for (TotalSlot& t : totals) {
            if (t.resetLevel == static_cast<int>(level)) t.sum = 0;
        }
        // Set before the header is made, so that its elements already see the group as starting.
        groupStarts |= std::uint64_t{1} << level;
        Group& group = report.groups()[level];
        std::optional<BandInstance> header = makeInstance(group.header(), current);
        std::optional<BandInstance> continued;
        if (header && group.reprintsHeader()) continued = continuation(*header, group);
        // Called even when the header is hidden or unused, because closeGroups() ends every level
        // it closes.
        paginator->beginGroup(group.keepTogether(), std::move(header), std::move(continued),
                              outlineMark(level));
    }
}

std::optional<OutlineMark> Generator::State::outlineMark(std::size_t level) const {
    const auto [outlineLevel, column] = outlineOf[level];
    if (outlineLevel < 0) return std::nullopt;
    const Group& group = report.groups()[level];
    const QVariant value = column >= 0 ? current[static_cast<std::size_t>(column)] : QVariant();
    const QString text = formatValue(value, group.outlineFormat(), report.locale()).trimmed();
    // The substitute title is used as it stands, without the prefix. If it is empty too, the title
    // is the prefix alone.
    if (text.isEmpty() && !group.outlineWhenEmpty().isEmpty())
        return OutlineMark{outlineLevel, group.outlineWhenEmpty(), 0};
    // The group has no place on a page yet, so its top is passed as 0.
    return OutlineMark{outlineLevel, group.outlinePrefix() + text, 0};
}

// The header as it prints again on a page the group continues on: the marker follows the text
// of the element the group names.
BandInstance Generator::State::continuation(const BandInstance& header, const Group& group) {
    // A copy of the finished header, so the band's handler does not run a second time and the
    // texts stay those of the group's first row.
    BandInstance continued = header;
    for (PrintedElement& part : continued.parts) {
        if (part.element->name() != group.continuationElement()) continue;
        part.text = part.text.isEmpty() ? group.continuationMarker()
                                        : part.text + u' ' + group.continuationMarker();
    }
    return continued;
}

void Generator::State::closeGroups(std::size_t downTo) {
    // Innermost group first. The test comes before the decrement, so the unsigned level can reach
    // 0 without wrapping: three groups closed down to 1 visit 2, then 1.
    for (std::size_t level = groupColumns.size(); level-- > downTo;) {
        Group& group = report.groups()[level];
        if (auto footer = makeInstance(group.footer(), previous))
            paginator->add(std::move(*footer));
        paginator->endGroup();
    }
}

void Generator::State::addTotals() {
    for (TotalSlot& t : totals) {
        if (t.column < 0) continue;
        const QVariant& v = current[static_cast<std::size_t>(t.column)];
        // A null adds nothing: 10, null and 5 give 15.
        if (!v.isNull()) t.sum += v.toDouble();
    }
}

void Generator::State::finishAll() {
    if (anyRow) {
        // No next row pushed the last one into `previous`, so it is copied there for the footers;
        // `current` keeps it for the summary.
        previous = current;
        closeGroups(0);
    }
    // Without any row the summary is still made, from an empty `current` and sums of 0.
    if (auto summary = makeInstance(report.summary(), current)) paginator->add(std::move(*summary));
    paginator->finish();
    ended = true;
}

PrintedElement Generator::State::capture(const Element& e, const std::vector<QVariant>& row) {
    PrintedElement part{&e, QString(), e.rect(), false};
    if (const auto found = reprintLevel.find(&e);
        found != reprintLevel.end() && found->second >= 0) {
        // Level -1 was ruled out above, since a negative shift would be undefined.
        part.force = (groupStarts >> found->second) & 1U;
    }
    part.overflow = overflowFor(e, QVariant());
    switch (e.kind()) {
        case ElementKind::Label:
            part.text = e.caption();
            break;
        case ElementKind::DataText: {
            // Before the first row (a page header, an empty report) there is no row to read.
            const int c = columnOf[&e];
            if (c >= 0 && static_cast<std::size_t>(c) < row.size()) {
                const QVariant& value = row[static_cast<std::size_t>(c)];
                part.text = formatValue(value, e.format(), report.locale());
                part.overflow = overflowFor(e, value);
            }
            break;
        }
        case ElementKind::Total:
            part.text = formatNumberByPattern(totals[totalOf[&e]].sum, e.format(), report.locale());
            break;
        default:
            break;
    }
    return part;
}

std::optional<BandInstance> Generator::State::makeInstance(Band& band,
                                                           const std::vector<QVariant>& row) {
    if (!band.isUsed()) return std::nullopt;
    // Runs before visibility, height and elements are read, so the handler can hide the band or
    // change what it prints. It runs even for a band that is already hidden.
    if (band.beforePrint()) band.beforePrint()(band, RowView(&columns, &row));
    if (!band.isVisible()) return std::nullopt;
    BandInstance instance{&band, band.height(), {}};
    instance.parts.reserve(band.elements().size());
    for (const Element& e : band.elements()) {
        if (!e.isVisible()) continue;
        PrintedElement part = capture(e, row);
        if (e.wordWrap() && e.isText()) {
            const QStringList lines = metrics.wrap(part.text, e.font(), part.rect.width());
            part.text = lines.join(u'\n');
            const double grown =
                static_cast<double>(lines.size()) * metrics.lineHeightMm(e.font()) -
                part.rect.height();
            // The element that outgrows its box most sets the height; growths do not add up. In a
            // 10 mm band, a 5 mm box holding three 4 mm lines grows by 7, giving 17 mm. A negative
            // growth never shrinks the band.
            instance.height = std::max(instance.height, band.height() + grown);
        }
        instance.parts.push_back(std::move(part));
    }
    return instance;
}

Generator::Generator(Report& report, QDateTime printTime)
    : state_(std::make_unique<State>(report, std::move(printTime))) {}

// Defined here because State is incomplete in the header, and unique_ptr needs the full type to
// delete it.
Generator::~Generator() = default;

std::optional<Page> Generator::nextPage() {
    State& s = *state_;
    if (!s.started) s.start();
    std::deque<Page>& ready = s.paginator->finishedPages();
    // One row may finish no page or several, so rows are read only while none is waiting. Once
    // `ended` is set, the remaining pages are handed out and further calls return nothing.
    while (ready.empty() && !s.ended) {
        if (!s.step()) s.finishAll();
    }
    if (ready.empty()) return std::nullopt;
    Page page = std::move(ready.front());
    ready.pop_front();
    return page;
}

bool Generator::readAnyRow() const {
    return state_->anyRow;
}

std::vector<Page> generateAll(Report& report, QDateTime printTime) {
    Generator generator(report, std::move(printTime));
    std::vector<Page> pages;
    while (std::optional<Page> page = generator.nextPage()) pages.push_back(std::move(*page));
    return pages;
}

}  // namespace report
