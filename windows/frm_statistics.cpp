/*
 * Shows one player's statistics in a dialog. It reads the player's history and score files once,
 * then builds a scrolling page with filters, a summary, a per-opponent table, two charts, a table
 * of the current score pads and any read notes, and sizes itself to the screen. Changing either
 * combo box runs filtersApply, which recomputes shown_ from history_ and then redraws the summary,
 * the figures table and both charts. The score pad table is filled once from files_ and does not
 * follow the filters. With an empty player name nothing is read, and the summary asks the user to
 * sign in.
 */
#include "windows/frm_statistics.h"

#include <QAreaSeries>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QDateTimeAxis>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineSeries>
#include <QLocale>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QValueAxis>
#include <algorithm>

#include "windows/frm_common.h"

namespace corvale::ui {
namespace {

// Positive numbers get a plus sign, while zero and negatives print as they are: 5 gives "+5", 0
// gives "0", -3 gives "-3".
QString signedNumber(int n) {
    return n > 0 ? QStringLiteral("+%1").arg(n) : QString::number(n);
}

// Month abbreviations follow the default QLocale.
QString dayText(const QDate& d) {
    return QLocale().toString(d, QStringLiteral("d MMM yyyy"));
}

// The column count comes from the headings, and rows start at 0 for the caller to set. Cells are
// read-only and a selection takes whole rows, one at a time.
QTableWidget* makeTable(QWidget* parent, const QString& name, const QString& accessibleName,
                        const QStringList& headings) {
    auto* t = new QTableWidget(0, static_cast<int>(headings.size()), parent);
    t->setObjectName(name);
    t->setAccessibleName(accessibleName);
    t->setHorizontalHeaderLabels(headings);
    t->verticalHeader()->hide();
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->setSelectionMode(QAbstractItemView::SingleSelection);
    t->setTabKeyNavigation(false);  // Tab leaves the table for the next control
    t->setWordWrap(false);
    t->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    t->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    return t;
}

// The first column is aligned left and the figures right; bold is used for the totals row.
void setRow(QTableWidget* t, int row, const QStringList& cells, bool bold = false) {
    for (int c = 0; c < cells.size(); ++c) {
        auto* item = new QTableWidgetItem(cells[c]);
        item->setTextAlignment(c == 0 ? Qt::AlignLeft | Qt::AlignVCenter
                                      : Qt::AlignRight | Qt::AlignVCenter);
        if (bold) {
            QFont f = item->font();
            f.setBold(true);
            item->setFont(f);
        }
        t->setItem(row, c, item);
    }
}

// All rows and columns in sight: the table asks for its whole size.
void tableFit(QTableWidget* t) {
    t->resizeColumnsToContents();
    t->resizeRowsToContents();
    // makeTable hides the vertical header, so for its tables this term is 0.
    int width = t->verticalHeader()->isVisible() ? t->verticalHeader()->width() : 0;
    for (int c = 0; c < t->columnCount(); ++c) width += t->columnWidth(c);
    // The header's own wish: before the window shows, its height is not set yet.
    const int header = t->horizontalHeader()->sizeHint().height();
    const int frame = 2 * t->frameWidth();
    // At most 12 rows show, and the height is fixed to them. With 20 rows, 12 show and the width
    // gains room for the scroll bar; with 5 rows, all 5 show with no bar.
    const int rowsShown = std::min(t->rowCount(), 12);
    int shownHeight = header;
    for (int r = 0; r < rowsShown; ++r) shownHeight += t->rowHeight(r);
    // More rows than that scroll: leave room for the scroll bar beside them.
    const int bar = t->rowCount() > rowsShown ? t->verticalScrollBar()->sizeHint().width() : 0;
    t->setMinimumWidth(width + frame + bar);
    // Equal minimum and maximum heights make the height fixed; the minimum width already covers
    // every column, so the horizontal bar is turned off.
    t->setMinimumHeight(shownHeight + frame);
    t->setMaximumHeight(shownHeight + frame);
    t->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

// Sizes scale with the font's line height: a 16-pixel line gives a minimum of 448 by 256 and chart
// margins of 4.
QChartView* makeChartView(QWidget* parent, const QString& name, const QString& title) {
    auto* chart = new QChart();
    chart->setTitle(title);
    QFont titleFont = parent->font();
    titleFont.setBold(true);
    chart->setTitleFont(titleFont);
    chart->legend()->hide();
    chart->setBackgroundRoundness(0);
    // The view takes ownership of the chart.
    auto* view = new QChartView(chart, parent);
    view->setObjectName(name);
    view->setAccessibleName(title);
    view->setRenderHint(QPainter::Antialiasing);
    view->setFocusPolicy(Qt::StrongFocus);  // reachable by Tab; its description reads the figures
    const int line = parent->fontMetrics().height();
    view->setMinimumSize(line * 28, line * 16);
    chart->setMargins(QMargins(line / 4, line / 4, line / 4, line / 4));
    return view;
}

// Clears a chart before it is redrawn. removeAllSeries deletes the series, but removeAxis only
// releases an axis, so each axis is deleted here; otherwise every filter change would leave old
// axes behind.
void chartClear(QChart* chart) {
    chart->removeAllSeries();
    for (QAbstractAxis* axis : chart->axes()) {
        chart->removeAxis(axis);
        delete axis;
    }
}

}  // namespace

frm_statistics::frm_statistics(const QString& player, QWidget* parent)
    : QDialog(parent), player_(player.trimmed()) {
    setObjectName(QStringLiteral("frm_statistics"));
    setWindowTitle(player_.isEmpty() ? QStringLiteral("Statistics")
                                     : QStringLiteral("Statistics of ") + player_);
    if (!player_.isEmpty()) {
        history_ = records::historyRead(player_);
        files_ = records::scoreFilesRead(player_);
    }
    // buildWindow must come first: filtersApply reads the combo boxes and fills widgets that it
    // creates.
    buildWindow();
    filtersApply();

    // As large as the content asks, within the screen; on a smaller screen
    // the content scrolls rather than squeezing its tables and charts.
    const QSize content = content_->sizeHint();
    const QMargins m = layout()->contentsMargins();
    QSize wanted(content.width() + m.left() + m.right() + 2 * scrollArea_->frameWidth() +
                     scrollArea_->verticalScrollBar()->sizeHint().width(),
                 content.height() + m.top() + m.bottom() + 2 * scrollArea_->frameWidth() +
                     cmdClose_->sizeHint().height() + 2 * layout()->spacing());
    if (const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen()) {
        // Room for the window manager's frame around it.
        const QRect area = screen->availableGeometry().adjusted(0, 0, -16, -48);
        wanted = wanted.boundedTo(area.size());
        resize(wanted);
        move(area.center() - rect().center());
    } else {
        resize(wanted);
    }
}

frm_statistics::~frm_statistics() = default;

void frm_statistics::buildWindow() {
    auto* outer = new QVBoxLayout(this);
    // widgetResizable lets the content stretch with the window; the scroll area itself takes no
    // Tab focus.
    scrollArea_ = new QScrollArea(this);
    scrollArea_->setObjectName(QStringLiteral("ssp_statistics"));
    scrollArea_->setWidgetResizable(true);
    scrollArea_->setFrameShape(QFrame::NoFrame);
    scrollArea_->setFocusPolicy(Qt::NoFocus);
    content_ = new QWidget(scrollArea_);
    auto* layout = new QVBoxLayout(content_);
    layout->setContentsMargins(0, 0, 0, 0);
    scrollArea_->setWidget(content_);
    outer->addWidget(scrollArea_, 1);

    // windowTitle was set in the constructor before buildWindow runs. Plain text keeps a player's
    // name from being read as rich text.
    auto* title = new QLabel(windowTitle(), this);
    title->setTextFormat(Qt::PlainText);
    title->setObjectName(QStringLiteral("lbl_title"));
    QFont big = font();
    big.setPointSizeF(big.pointSizeF() * 1.4);
    big.setBold(true);
    title->setFont(big);
    layout->addWidget(title);

    // Filters.
    auto* filters = new QHBoxLayout();
    auto* opponentLabel = new QLabel(QStringLiteral("&Opponent:"), this);
    cboOpponent_ = new QComboBox(this);
    cboOpponent_->setObjectName(QStringLiteral("cbo_opponent"));
    cboOpponent_->setAccessibleName(QStringLiteral("Opponent"));
    // "All opponents" carries an empty string as its data, and filtersApply passes that as the
    // opponent; every other item carries its own label.
    cboOpponent_->addItem(QStringLiteral("All opponents"), QString());
    for (const QString& label : records::statisticsOpponents(history_, files_))
        cboOpponent_->addItem(label, label);
    cboOpponent_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    opponentLabel->setBuddy(cboOpponent_);
    auto* scoringLabel = new QLabel(QStringLiteral("&Scoring:"), this);
    cboScoring_ = new QComboBox(this);
    cboScoring_->setObjectName(QStringLiteral("cbo_scoringKind"));
    cboScoring_->setAccessibleName(QStringLiteral("Scoring"));
    // Each scoring kind is stored as an int, and filtersApply casts it back.
    cboScoring_->addItem(QStringLiteral("Standard and Hollywood"),
                         static_cast<int>(records::ScoringKind::any));
    cboScoring_->addItem(QStringLiteral("Standard"),
                         static_cast<int>(records::ScoringKind::standard));
    cboScoring_->addItem(QStringLiteral("Hollywood"),
                         static_cast<int>(records::ScoringKind::hollywood));
    cboScoring_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    scoringLabel->setBuddy(cboScoring_);
    filters->addWidget(opponentLabel);
    filters->addWidget(cboOpponent_);
    filters->addSpacing(fontMetrics().height());
    filters->addWidget(scoringLabel);
    filters->addWidget(cboScoring_);
    filters->addStretch(1);
    layout->addLayout(filters);
    // Connected only after the items are added: adding the first item changes the current index
    // and emits the signal, which would run filtersApply before the table and charts exist.
    connect(cboOpponent_, &QComboBox::currentIndexChanged, this, &frm_statistics::filtersApply);
    connect(cboScoring_, &QComboBox::currentIndexChanged, this, &frm_statistics::filtersApply);

    lblSummary_ = new QLabel(this);
    lblSummary_->setObjectName(QStringLiteral("lbl_summary"));
    lblSummary_->setWordWrap(true);
    lblSummary_->setTextFormat(Qt::PlainText);
    // Selectable and focusable, so the summary can be reached by Tab and read.
    lblSummary_->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
    lblSummary_->setFocusPolicy(Qt::StrongFocus);
    layout->addWidget(lblSummary_);

    // Eleven columns; the cells lambda in figuresShow must produce its values in this same order.
    tblFigures_ = makeTable(
        this, QStringLiteral("tbl_figures"), QStringLiteral("Figures per opponent"),
        {QStringLiteral("Opponent"), QStringLiteral("Games\nwon"), QStringLiteral("Games\nplayed"),
         QStringLiteral("Hands\nwon"), QStringLiteral("Hands\nplayed"), QStringLiteral("Gins"),
         QStringLiteral("Undercuts"), QStringLiteral("Knocks"),
         QStringLiteral("Average deadwood\nat the knock"), QStringLiteral("Longest\nwinning run"),
         QStringLiteral("Net\npoints")});
    layout->addWidget(tblFigures_);

    auto* charts = new QHBoxLayout();
    chtWeeks_ = makeChartView(this, QStringLiteral("cht_gamesPerWeek"),
                              QStringLiteral("Games won per week"));
    chtNet_ =
        makeChartView(this, QStringLiteral("cht_netPoints"), QStringLiteral("Running net points"));
    charts->addWidget(chtWeeks_);
    charts->addWidget(chtNet_);
    // The two charts sit side by side and take the layout's spare height.
    layout->addLayout(charts, 1);

    auto* padsHeading = new QLabel(
        QStringLiteral("On the score pads now (current games and matches, either scoring):"), this);
    padsHeading->setObjectName(QStringLiteral("lbl_scorePads"));
    padsHeading->setWordWrap(true);
    layout->addWidget(padsHeading);
    tblScorePads_ =
        makeTable(this, QStringLiteral("tbl_scorePads"), QStringLiteral("On the score pads now"),
                  {QStringLiteral("Opponent"), QStringLiteral("Games won\nthis match"),
                   QStringLiteral("Games lost\nthis match"), QStringLiteral("Drawn\nsets"),
                   QStringLiteral("Net points\nthis match"), QStringLiteral("Matches\nwon"),
                   QStringLiteral("Matches\nlost"), QStringLiteral("Hands won\nthis game")});
    layout->addWidget(tblScorePads_);

    lblNotes_ = new QLabel(this);
    lblNotes_->setObjectName(QStringLiteral("lbl_notes"));
    lblNotes_->setWordWrap(true);
    lblNotes_->setTextFormat(Qt::PlainText);
    lblNotes_->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
    lblNotes_->setFocusPolicy(Qt::StrongFocus);
    lblNotes_->setStyleSheet(QStringLiteral("color: rgb(150,30,20);"));
    // Notes from both reads are joined, and the label stays hidden when there are none.
    const QStringList notes = history_.notes + files_.notes;
    lblNotes_->setText(notes.isEmpty() ? QString()
                                       : QStringLiteral("Some files could not be read whole:\n") +
                                             notes.join(QLatin1Char('\n')));
    lblNotes_->setAccessibleName(lblNotes_->text());  // what a screen reader reads out
    lblNotes_->setVisible(!notes.isEmpty());
    layout->addWidget(lblNotes_);

    cmdClose_ = new QPushButton(QStringLiteral("Close"), this);
    cmdClose_->setObjectName(QStringLiteral("cmd_close"));
    cmdClose_->setAccessibleName(QStringLiteral("Close"));
    cmdClose_->setAutoDefault(false);
    connect(cmdClose_, &QPushButton::clicked, this, &QDialog::accept);
    auto* buttons = new QHBoxLayout();
    buttons->addStretch(1);
    buttons->addWidget(cmdClose_);
    outer->addLayout(buttons);

    // Score pad rows do not change with the filters.
    tblScorePads_->setRowCount(static_cast<int>(files_.pairs.size()));
    int row = 0;
    // The last column reads as won of played, for example "3 of 5", or "-" when the current game
    // has no hands.
    for (const records::ScoreFilesPair& p : files_.pairs)
        setRow(tblScorePads_, row++,
               {p.opponent, QString::number(p.matchGamesWon), QString::number(p.matchGamesLost),
                QString::number(p.matchGamesDrawn), signedNumber(p.matchNet),
                QString::number(p.matchesWon), QString::number(p.matchesLost),
                p.currentGameHands > 0
                    ? QStringLiteral("%1 of %2").arg(p.currentGameHandsWon).arg(p.currentGameHands)
                    : QStringLiteral("-")});
    tableFit(tblScorePads_);

    // Tab follows the page from top to bottom, and focus starts in the opponent box.
    setTabOrder(cboOpponent_, cboScoring_);
    setTabOrder(cboScoring_, lblSummary_);
    setTabOrder(lblSummary_, tblFigures_);
    setTabOrder(tblFigures_, chtWeeks_);
    setTabOrder(chtWeeks_, chtNet_);
    setTabOrder(chtNet_, tblScorePads_);
    setTabOrder(tblScorePads_, lblNotes_);
    setTabOrder(lblNotes_, cmdClose_);
    cboOpponent_->setFocus();
}

void frm_statistics::filtersApply() {
    records::StatisticsFilter filter;
    filter.opponent = cboOpponent_->currentData().toString();
    filter.kind = static_cast<records::ScoringKind>(cboScoring_->currentData().toInt());
    // shown_ is replaced whole, and figuresShow and chartsShow read only from it.
    shown_ = records::statisticsCompute(history_, filter);
    figuresShow();
    chartsShow();
}

void frm_statistics::figuresShow() {
    const records::OpponentFigures& t = shown_.total;
    QString summary;
    // There are three cases: no player, nothing recorded for these filters, or the full figures.
    if (player_.isEmpty()) {
        summary = QStringLiteral(
            "Type or pick your name in the sign-in window to see your "
            "statistics.");
    } else if (t.gamesPlayed == 0 && t.handsPlayed == 0) {
        summary = QStringLiteral("No hands or games recorded yet for these choices.");
    } else {
        summary = QStringLiteral(
                      "Games won: %1 of %2. Hands won: %3 of %4. Gins: %5. "
                      "Undercuts: %6. Knocks: %7. Longest winning run: %8. "
                      "Net points: %9.")
                      .arg(t.gamesWon)
                      .arg(t.gamesPlayed)
                      .arg(t.handsWon)
                      .arg(t.handsPlayed)
                      .arg(t.gins)
                      .arg(t.undercuts)
                      .arg(t.knocks)
                      .arg(t.longestWinningRun)
                      .arg(signedNumber(t.netPoints));
        // The date range comes from the first and last entries of shown_.net, in local time.
        if (!shown_.net.empty())
            summary += QStringLiteral(" From %1 to %2.")
                           .arg(dayText(shown_.net.front().when.toLocalTime().date()),
                                dayText(shown_.net.back().when.toLocalTime().date()));
    }
    lblSummary_->setText(summary);
    lblSummary_->setAccessibleName(summary);

    // Average deadwood shows one decimal, or "-" for an opponent with no knocks.
    auto cells = [](const records::OpponentFigures& f) {
        return QStringList{
            f.opponent,
            QString::number(f.gamesWon),
            QString::number(f.gamesPlayed),
            QString::number(f.handsWon),
            QString::number(f.handsPlayed),
            QString::number(f.gins),
            QString::number(f.undercuts),
            QString::number(f.knocks),
            f.knocks > 0 ? QString::number(f.averageKnockDeadwood(), 'f', 1) : QStringLiteral("-"),
            QString::number(f.longestWinningRun),
            signedNumber(f.netPoints)};
    };
    // One row per opponent plus a bold totals row at the end: 3 opponents give 4 rows, with the
    // totals at row 3.
    tblFigures_->setRowCount(static_cast<int>(shown_.opponents.size()) + 1);
    int row = 0;
    for (const records::OpponentFigures& f : shown_.opponents) setRow(tblFigures_, row++, cells(f));
    setRow(tblFigures_, row, cells(t), true);
    tableFit(tblFigures_);
}

void frm_statistics::chartsShow() {
    // Games won per week: a bar for every week, empty weeks included.
    QChart* weeks = chtWeeks_->chart();
    chartClear(weeks);
    auto* upper = new QLineSeries();
    int most = 0;
    QDate mostWeek;
    int won = 0;
    for (const records::WeekGames& w : shown_.weeks) {
        // Each week becomes four points: up at Monday, across to the next Monday, then down.
        // Consecutive weeks join into one stepped outline, so a week with 3 wins gives (Mon,0),
        // (Mon,3), (Mon+7,3), (Mon+7,0).
        const qint64 from = QDateTime(w.monday, QTime(0, 0)).toMSecsSinceEpoch();
        const qint64 to = QDateTime(w.monday.addDays(7), QTime(0, 0)).toMSecsSinceEpoch();
        upper->append(from, 0);
        upper->append(from, w.won);
        upper->append(to, w.won);
        upper->append(to, 0);
        won += w.won;
        // Strict > keeps the first of several equally best weeks. If no week has a win, mostWeek
        // stays invalid and the description shows "-".
        if (w.won > most) {
            most = w.won;
            mostWeek = w.monday;
        }
    }
    auto* area = new QAreaSeries(upper);
    upper->setParent(area);  // the area draws the line but does not own it
    area->setName(QStringLiteral("Games won"));
    area->setColor(QColor(60, 120, 70));
    area->setBorderColor(QColor(30, 70, 40));
    weeks->addSeries(area);
    auto* weekAxis = new QDateTimeAxis();
    weekAxis->setFormat(QStringLiteral("MMM yyyy"));
    weekAxis->setTickCount(5);
    auto* countAxis = new QValueAxis();
    countAxis->setLabelFormat(QStringLiteral("%d"));
    // Whole games, at most five labels up the side.
    const int top = std::max(most, 1) + 1;
    const int step = (top + 3) / 4;
    countAxis->setRange(0, step * 4);
    countAxis->setTickCount(5);
    weeks->addAxis(weekAxis, Qt::AlignBottom);
    weeks->addAxis(countAxis, Qt::AlignLeft);
    area->attachAxis(weekAxis);
    area->attachAxis(countAxis);
    // With no weeks the series is empty, so the axis is given the last 28 days to have a range to
    // draw.
    if (shown_.weeks.empty()) {
        const QDateTime now = QDateTime::currentDateTime();
        weekAxis->setRange(now.addDays(-28), now);
    }
    chtWeeks_->setAccessibleDescription(
        shown_.weeks.empty()
            ? QStringLiteral("No games.")
            : QStringLiteral("%1 weeks from %2; %3 games won; most in one week: %4 (week of %5).")
                  .arg(shown_.weeks.size())
                  .arg(dayText(shown_.weeks.front().monday))
                  .arg(won)
                  .arg(most)
                  .arg(mostWeek.isValid() ? dayText(mostWeek) : QStringLiteral("-")));

    // Running net points after every game.
    QChart* net = chtNet_->chart();
    chartClear(net);
    auto* line = new QLineSeries();
    line->setName(QStringLiteral("Net points"));
    line->setColor(QColor(40, 60, 150));
    // Both start at 0, so the range always includes zero.
    int low = 0;
    int high = 0;
    for (const records::NetPoint& p : shown_.net) {
        line->append(p.when.toMSecsSinceEpoch(), p.runningNet);
        low = std::min(low, p.runningNet);
        high = std::max(high, p.runningNet);
    }
    net->addSeries(line);
    auto* timeAxis = new QDateTimeAxis();
    timeAxis->setFormat(QStringLiteral("MMM yyyy"));
    timeAxis->setTickCount(5);
    auto* pointsAxis = new QValueAxis();
    pointsAxis->setLabelFormat(QStringLiteral("%d"));
    // The margin is 10 or a tenth of the spread, whichever is larger. Running totals from -30 to
    // 170 give a spread of 200 and a margin of 20, so the range is -50..190 before
    // applyNiceNumbers rounds it.
    const int margin = std::max(10, (high - low) / 10);
    pointsAxis->setRange(low - margin, high + margin);
    pointsAxis->applyNiceNumbers();
    net->addAxis(timeAxis, Qt::AlignBottom);
    net->addAxis(pointsAxis, Qt::AlignLeft);
    line->attachAxis(timeAxis);
    line->attachAxis(pointsAxis);
    // With fewer than two points the time axis would have no span, so it covers four weeks centred
    // on the one game, or on now.
    if (shown_.net.size() < 2) {
        const QDateTime at =
            shown_.net.empty() ? QDateTime::currentDateTime() : shown_.net.front().when;
        timeAxis->setRange(at.addDays(-14), at.addDays(14));
    }
    // The description reads the figures aloud, since the chart itself is only drawn.
    chtNet_->setAccessibleDescription(
        shown_.net.empty() ? QStringLiteral("No games.")
                           : QStringLiteral("After %1 games: %2 net points; highest %3, lowest %4.")
                                 .arg(shown_.net.size())
                                 .arg(signedNumber(shown_.net.back().runningNet))
                                 .arg(signedNumber(high))
                                 .arg(signedNumber(low)));
}

}  // namespace corvale::ui
