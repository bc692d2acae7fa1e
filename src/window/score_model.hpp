// The score table as a Qt table model, a view of the session's table and
// leave-one-out cells: one row per method, the columns Method, RMS error,
// Maximum error and LOO RMS error. Numbers sort as numbers, methods by name;
// a row that could not run, or a cell without a value, sorts last.
#pragma once

#include <QAbstractTableModel>
#include <string>
#include <vector>

#include "explore/explorer_view.hpp"
#include "explore/session.hpp"

namespace tour {

class ScoreModel : public QAbstractTableModel {
    Q_OBJECT
  public:
    enum Column { method_column, rms_column, max_column, loo_column, column_count };
    // The value a cell sorts by.
    static constexpr int kSortRole = Qt::UserRole + 1;

    explicit ScoreModel(const explore::Session& session, QObject* parent = nullptr);

    // The session changed (Session::Change bits): new rows or new values.
    void session_changed(unsigned changes);
    bool leave_one_out_ready() const { return session_.loo_ready(); }
    const explore::ScoreTable& table() const { return session_.table(); }
    // How many columns the cell at row and column spans (0 under a span).
    int span(int row, int column) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

  private:
    // The rows as the session's view gives them, in the language's separator.
    void read_rows();
    const explore::CellView* cell(int row, int column) const;

    const explore::Session& session_;
    std::vector<explore::RowView> rows_;
};

}  // namespace tour
