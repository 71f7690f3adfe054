/*
 * Stores list entries as UTF-8 strings and answers the view's questions about them row by row,
 * turning a string back into a QString on each request. Additions go to the end and removals take
 * a run of rows, both between the begin and end calls that keep views and their selection in step.
 * Warnings are worked out afresh from the text and the fixed landing whenever a role needs them.
 */
#include "entry_model.h"

#include "field_edit.h"
#include "look.h"

#include <QApplication>

namespace window {

EntryModel::EntryModel(catalogue::Landing lands, QObject* parent) : QAbstractListModel(parent), lands_(lands) {}

void EntryModel::append(const QString& entry)
{
    const int row = static_cast<int>(entries_.size());
    beginInsertRows({}, row, row);
    entries_.push_back(entry.toStdString());
    endInsertRows();
}

void EntryModel::append(const QStringList& entries)
{
    // An empty list would announce a last row before the first, which beginInsertRows() does not
    // allow. Three entries added to five announce rows 5 to 7.
    if (entries.isEmpty()) {
        return;
    }
    const int row = static_cast<int>(entries_.size());
    beginInsertRows({}, row, row + static_cast<int>(entries.size()) - 1);
    entries_.reserve(entries_.size() + static_cast<std::size_t>(entries.size()));
    for (const QString& entry : entries) {
        entries_.push_back(entry.toStdString());
    }
    endInsertRows();
}

QString EntryModel::entry(int row) const
{
    return row >= 0 && static_cast<std::size_t>(row) < entries_.size()
               ? QString::fromStdString(entries_[static_cast<std::size_t>(row)])
               : QString();
}

QStringList EntryModel::entries() const
{
    QStringList out;
    out.reserve(static_cast<qsizetype>(entries_.size()));
    for (const std::string& entry : entries_) {
        out << QString::fromStdString(entry);
    }
    return out;
}

int EntryModel::rowCount(const QModelIndex& parent) const
{
    // Entries have no children, so only the invalid root index has rows.
    return parent.isValid() ? 0 : static_cast<int>(entries_.size());
}

QVariant EntryModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || static_cast<std::size_t>(index.row()) >= entries_.size()) {
        return {};
    }
    const QString entry = this->entry(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return entry;
    case Qt::DecorationRole:
    case Qt::ToolTipRole:
    case Qt::AccessibleDescriptionRole: {
        const QString words = FieldEdit::warningFor(entry, lands_);
        if (words.isEmpty()) {
            return {};
        }
        if (role != Qt::DecorationRole) {
            return words;
        }
        // Made once, on the first decoration request for an entry with a warning, then shared by
        // all marked rows.
        if (sign_.isNull()) {
            sign_ = warning::sign(QApplication::style());
        }
        return sign_;
    }
    default:
        return {};
    }
}

Qt::ItemFlags EntryModel::flags(const QModelIndex& index) const
{
    // As a list widget's entry has them.
    return index.isValid() ? Qt::ItemIsSelectable | Qt::ItemIsUserCheckable | Qt::ItemIsEnabled | Qt::ItemIsDragEnabled
                           : Qt::NoItemFlags;
}

bool EntryModel::removeRows(int row, int count, const QModelIndex& parent)
{
    // Negative values are turned away before the unsigned sum, where they would wrap. With five
    // entries, row 3 and count 2 pass, but count 3 is refused and nothing changes.
    if (parent.isValid() || row < 0 || count <= 0 || static_cast<std::size_t>(row) + count > entries_.size()) {
        return false;
    }
    beginRemoveRows({}, row, row + count - 1);
    entries_.erase(entries_.begin() + row, entries_.begin() + row + count);
    endRemoveRows();
    return true;
}

}  // namespace window
