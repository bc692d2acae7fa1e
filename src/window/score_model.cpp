/*
 * Exposes the session's score table to Qt views. rows_ is a snapshot of explore::table_rows, taken
 * with the locale's decimal point at construction and again on relevant session changes; data
 * answers every role from that snapshot. session_changed chooses between a full model reset, when
 * the rows or their cell counts changed, and a dataChanged signal, when only values did. The
 * session is held by reference, so it must outlive the model.
 */
#include "window/score_model.hpp"

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QLocale>
#include <algorithm>

namespace tour {

namespace {
// The backgrounds of the chosen and compared rows, and the text colour of fault cells.
const QColor kChosenRow(255, 236, 160);
const QColor kComparedRow(214, 228, 255);
const QColor kFaultText(150, 0, 0);
}  // namespace

ScoreModel::ScoreModel(const explore::Session& session, QObject* parent)
    : QAbstractTableModel(parent), session_(session) {
    read_rows();
}

void ScoreModel::read_rows() {
    rows_ = explore::table_rows(session_, QLocale().decimalPoint().toStdString());
}

void ScoreModel::session_changed(unsigned changes) {
    // Only table or leave-one-out changes touch the snapshot; any other change bits are ignored.
    if ((changes & (explore::Session::table_changed | explore::Session::loo_changed)) == 0) {
        return;
    }
    // The old rows are moved out before rereading, so they can be compared with the new ones.
    const std::vector<explore::RowView> before = std::move(rows_);
    read_rows();
    // The rows count as the same only if they have the same labels, in the same order, and the
    // same number of cells each. Anything else resets the model, since indexes and spans may have
    // moved.
    const bool same_rows =
        before.size() == rows_.size() &&
        std::equal(before.begin(), before.end(), rows_.begin(),
                   [](const explore::RowView& a, const explore::RowView& b) {
                       return a.label == b.label && a.cells.size() == b.cells.size();
                   });
    if (!same_rows) {
        beginResetModel();
        endResetModel();
        return;
    }
    // A leave-one-out-only change announces only the columns from loo_column on, which is just
    // column 3 of 4. A table change announces columns 0 to 3.
    const int first = (changes & explore::Session::table_changed) ? 0 : loo_column;
    emit dataChanged(index(0, first), index(rowCount() - 1, column_count - 1));
}

const explore::CellView* ScoreModel::cell(int row, int column) const {
    // A null from cell_under is read by span as 0.
    return explore::cell_under(rows_[static_cast<std::size_t>(row)], column);
}

int ScoreModel::span(int row, int column) const {
    const explore::CellView* shown = cell(row, column);
    return shown ? shown->span : 0;
}

int ScoreModel::rowCount(const QModelIndex& parent) const {
    // A flat table: a valid parent has no children.
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int ScoreModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : column_count;
}

QVariant ScoreModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) {
        return {};
    }
    const explore::RowView& row = rows_[static_cast<std::size_t>(index.row())];
    const int column = index.column();
    // The method column has no CellView; its text comes from the row's label.
    const explore::CellView* shown = column == method_column ? nullptr : cell(index.row(), column);
    const bool fault_cell = shown && shown->kind == explore::CellView::Kind::fault;
    switch (role) {
        case Qt::DisplayRole:
            if (column == method_column) {
                return QString::fromStdString(row.label);
            }
            return shown ? QString::fromStdString(shown->text) : QString();
        case Qt::ToolTipRole:
            return shown && !shown->title.empty() ? QVariant(QString::fromStdString(shown->title))
                                                  : QVariant();
        case kSortRole:
            if (column == method_column) {
                return QString::fromStdString(row.label);
            }
            // sort_keys starts at the RMS column, so column 3, the LOO column, reads sort_keys[2].
            return row.sort_keys[static_cast<std::size_t>(column - rms_column)];
        case Qt::TextAlignmentRole:
            // Fault cells hold words rather than numbers, so they are left-aligned like method
            // names; numbers align right.
            return column == method_column || fault_cell
                       ? QVariant(Qt::AlignLeft | Qt::AlignVCenter)
                       : QVariant(Qt::AlignRight | Qt::AlignVCenter);
        case Qt::BackgroundRole:
            // A row that is both chosen and compared shows the chosen colour.
            if (row.chosen) {
                return QBrush(kChosenRow);
            }
            if (row.compared) {
                return QBrush(kComparedRow);
            }
            return {};
        case Qt::ForegroundRole:
            return fault_cell ? QVariant(QBrush(kFaultText)) : QVariant();
        case Qt::FontRole:
            if (row.chosen) {
                QFont bold;
                bold.setBold(true);
                return bold;
            }
            return {};
        default:
            return {};
    }
}

QVariant ScoreModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // Only the horizontal header has text; the vertical header gets no data.
    if (orientation != Qt::Horizontal) {
        return {};
    }
    if (role == Qt::DisplayRole) {
        switch (section) {
            case method_column:
                return tr("Method");
            case rms_column:
                return tr("RMS error");
            case max_column:
                return tr("Maximum error");
            case loo_column:
                return tr("LOO RMS error");
            default:
                return {};
        }
    }
    if (role == Qt::ToolTipRole) {
        switch (section) {
            case rms_column:
                return tr(
                    "Root-mean-square error against the true field over the positions "
                    "0 to 1000, as the tour computes it");
            case max_column:
                return tr("Largest absolute error against the true field");
            case loo_column:
                return tr(
                    "Leave-one-out cross-validation: each inner station left out in turn "
                    "and estimated from the others, without knowing the true field");
            default:
                return {};
        }
    }
    return {};
}

}  // namespace tour
