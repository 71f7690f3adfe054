#pragma once

#include "snippet_template.h"

#include <QAbstractListModel>
#include <QIcon>
#include <QStringList>

#include <string>
#include <vector>

namespace window {

// A list template's entries as a plain list of texts, each shown as a row: a hundred thousand
// entries cost what their texts cost. They are kept as the composer reads them, in UTF-8, so
// that a composition after an added entry converts none of them; a row is made a QString only
// when it is shown or read. An entry that will break the snippet where it lands shows
// the warning sign (its decoration) and says why (its tooltip and accessible description), as
// the entry field did, for as long as it is in the list; those roles are worked out when a row
// is shown or read, not kept.
class EntryModel final : public QAbstractListModel {
    Q_OBJECT
public:
    explicit EntryModel(catalogue::Landing lands, QObject* parent = nullptr);

    // As the composer reads them.
    const std::vector<std::string>& utf8() const { return entries_; }
    QString entry(int row) const;
    QStringList entries() const;
    void append(const QString& entry);
    void append(const QStringList& entries);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool removeRows(int row, int count, const QModelIndex& parent = {}) override;

private:
    std::vector<std::string> entries_;
    catalogue::Landing lands_;
    mutable QIcon sign_;  // the style's, made when a marked entry is first shown
};

}  // namespace window
