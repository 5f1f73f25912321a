// The columns a data grid shows of its data set (DESIGN section 2, errors/).
#include "errors/grid_fields.h"

namespace errors {

// Narrows a source model to the columns whose header text matches a configured field, ignoring
// case, and replaces their titles with captions. Both the filter and the headers go through the
// same name lookup, so they agree on what is visible. A configured field the source lacks is
// simply absent.
GridFields::GridFields(std::vector<GridField> fields, QObject* parent)
    : QSortFilterProxyModel(parent), fields_(std::move(fields)) {}

const GridField* GridFields::shown(int sourceColumn) const {
    if (!sourceModel()) return nullptr;
    const QString name =
        sourceModel()->headerData(sourceColumn, Qt::Horizontal, Qt::DisplayRole).toString();
    for (const GridField& f : fields_)
        if (f.field.compare(name, Qt::CaseInsensitive) == 0) return &f;
    return nullptr;
}

// Counts visible columns from the left. With three source columns and the middle one hidden,
// section 1 gives source column 2, and section 2 gives -1.
int GridFields::sourceColumn(int section) const {
    int seen = -1;
    for (int c = 0; sourceModel() && c < sourceModel()->columnCount(); ++c)
        if (shown(c) && ++seen == section) return c;
    return -1;
}

bool GridFields::filterAcceptsColumn(int sourceColumn, const QModelIndex&) const {
    return shown(sourceColumn) != nullptr;
}

QVariant GridFields::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal)
        return QSortFilterProxyModel::headerData(section, orientation, role);
    const GridField* field = shown(sourceColumn(section));
    if (role == Qt::TextAlignmentRole) return QVariant::fromValue(Qt::AlignCenter);
    if (role == Qt::DisplayRole) return field ? field->caption : QVariant();
    return QSortFilterProxyModel::headerData(section, orientation, role);
}

}  // namespace errors
