#pragma once
// The statistics window: how the signed-in player is doing against each
// opponent and over time, with the figures in a table and two charts (games
// won per week, running net points). Filters by opponent and by scoring
// kind. Notes name every damaged file it met; it never writes a file.

#include <QDialog>

#include "records/statistics.h"

class QComboBox;
class QLabel;
class QTableWidget;
class QPushButton;
class QScrollArea;

class QChartView;

namespace corvale::ui {

class frm_statistics : public QDialog {
    Q_OBJECT
  public:
    // Reads the history and the score files of `player` once.
    explicit frm_statistics(const QString& player, QWidget* parent = nullptr);
    ~frm_statistics() override;

    // The figures under the current filters (tests read them).
    const records::Statistics& shown() const { return shown_; }

  private:
    void buildWindow();
    void filtersApply();
    void figuresShow();
    void chartsShow();

    QString player_;
    records::HistoryRead history_;
    records::ScoreFilesRead files_;
    records::Statistics shown_;

    QScrollArea* scrollArea_ = nullptr;
    QWidget* content_ = nullptr;
    QComboBox* cboOpponent_ = nullptr;
    QComboBox* cboScoring_ = nullptr;
    QLabel* lblSummary_ = nullptr;
    QTableWidget* tblFigures_ = nullptr;
    QTableWidget* tblScorePads_ = nullptr;
    QChartView* chtWeeks_ = nullptr;
    QChartView* chtNet_ = nullptr;
    QLabel* lblNotes_ = nullptr;
    QPushButton* cmdClose_ = nullptr;
};

}  // namespace corvale::ui
