/*
 * Runs the game-speed slider panel, which lives inside the menu panel. toggle() opens it at the
 * Options button's x and the holder button's y, loads the slider from the table options, disables
 * button 8 and takes the speed-panel lock. close() hides it, writes the options to disk, and gives
 * back both the button and the lock. Each move of the slider immediately updates the table
 * options, the game session and the stored records.
 */
#include "table/gameSpeedPanel.h"

#include <QLabel>
#include <QPushButton>
#include <QSlider>

#include "play/gameSession.h"
#include "table/tableControl.h"

namespace corvale::table {

GameSpeedPanel::GameSpeedPanel(TableControl& table, QWidget* menu)
    : Panel(QStringLiteral("ssp_gameSpeed"), menu, false), table_(&table) {
    resize(180, 80);
    auto* title =
        tableLabel(QStringLiteral("lbl_gameSpeedTitle"), QStringLiteral("Adjust Game Speed"), this);
    title->setProperty("heading", true);
    title->setGeometry(8, 4, 140, 18);
    auto* x = tableButton(QStringLiteral("cmd_gameSpeedClose"), QStringLiteral("x"), this);
    x->setGeometry(156, 4, 18, 18);
    connect(x, &QPushButton::clicked, this, &GameSpeedPanel::close);
    slider_ = new QSlider(Qt::Horizontal, this);
    slider_->setObjectName(QStringLiteral("sld_gameSpeed"));
    // The low end (5) sits under the "Slower" label, so higher values are faster.
    slider_->setRange(5, 20);
    slider_->setGeometry(10, 28, 160, 22);
    // setValue() in toggle() also fires this whenever the slider differs from the stored speed,
    // which writes the same speed back.
    connect(slider_, &QSlider::valueChanged, this, [this](int v) {
        table_->options().gameSpeed = v;
        table_->session().gameSpeedSet(v);
        table_->recordsStore();
    });
    auto* slower = tableLabel(QStringLiteral("lbl_slower"), QStringLiteral("Slower"), this);
    slower->setGeometry(10, 54, 60, 18);
    auto* faster = tableLabel(QStringLiteral("lbl_faster"), QStringLiteral("Faster"), this);
    faster->setGeometry(112, 54, 58, 18);
    faster->setAlignment(Qt::AlignRight);
    hide();
}

void GameSpeedPanel::toggle() {
    if (isVisible()) {
        close();
        return;
    }
    const QWidget* options = table_->button(1);
    const QWidget* holder = table_->button(4);
    move(options->x(), holder->y());
    raise();
    slider_->setValue(table_->options().gameSpeed);
    table_->button(8)->setEnabled(false);
    table_->speedPanelLock(true);
    show();
}

void GameSpeedPanel::close() {
    // Returns when hidden, so a second call neither writes the options again nor releases the lock
    // twice.
    if (!isVisible()) return;
    hide();
    table_->optionsWrite();  // the speed chosen
    table_->button(8)->setEnabled(true);
    // Only the panel's own lock goes: the engine's enable stands as it is now.
    table_->speedPanelLock(false);
}

}  // namespace corvale::table
