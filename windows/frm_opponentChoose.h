#pragma once
// The opponent window: one character group at a time, paged with "+" and "-",
// with the characters' pictures, names, trait bars and profiles, the day
// buttons, and the choice of the opponent (or, in a network game, the proxy).

#include <QDialog>
#include <array>
#include <optional>
#include <vector>

#include "windows/frm_common.h"
#include "windows/opponentChoice.h"
#include "windows/windowLinks.h"

class QLabel;
class QPushButton;
class QFrame;

namespace corvale::ui {

class frm_opponentChoose : public QDialog {
    Q_OBJECT
  public:
    // `choice` is shared with the sign-in window, which passes it on.
    frm_opponentChoose(WindowParts parts, ChoiceState& choice, QWidget* parent = nullptr);

    // Public procedures.
    void checkExistingGroups();
    void loadPlayers();
    void displayCharacteristics();

    // Buttons.
    void groupAddSub(int which);  // 0 "+", 1 "-"
    void opponentDay(int which);  // 0 Good Day, 1 Average Day, 2 Bad Hair Day
    void profile(int slot);
    void profileClose();
    void chooseCharacter(int slot);
    void exitWindow();
    void help();

    int currentGroup() const;
    const std::vector<int>& installedGroups() const { return installedGroups_; }
    int profileSlot() const { return profileSlot_; }
    bool proxyMode() const { return proxyMode_; }

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    records::Session& session() const { return parts_.session; }
    void playSound(int n) { parts_.sound.soundPlay(n); }
    void buildWindow();
    void characterGroupLoad();
    void slotColours(int selected);
    void reloadGroup();
    void infoShow();  // the window's text, with a word on the Masters

    struct Slot {
        QFrame* panel = nullptr;
        QFrame* characteristics = nullptr;
        std::array<QLabel*, records::traitCount> traitLabels{};
        std::array<QLabel*, records::traitCount> bars{};
        QLabel* picture = nullptr;
        QPushButton* name = nullptr;
        QPushButton* profile = nullptr;
    };
    std::array<Slot, 4> slots_;
    QLabel* heading_ = nullptr;
    QLabel* info_ = nullptr;
    std::array<QPushButton*, 3> dayButtons_{};
    QFrame* groupPanel_ = nullptr;
    QLabel* groupCountLabel_ = nullptr;
    QFrame* profilePanel_ = nullptr;
    QLabel* profileCaption_ = nullptr;
    QLabel* profileText_ = nullptr;

    std::vector<int> installedGroups_;
    int groupPosition_ = 1;
    int selectedSlot_ = -1;
    int profileSlot_ = -1;
    std::optional<std::array<records::TraitValues, 4>> dayBase_;
    int dayOffset_ = 0;
    bool proxyMode_ = false;
    bool playChosen_ = false;
    bool ended_ = false;  // an invalid first group ended the program
    WindowParts parts_;
    ChoiceState& choice_;
};

}  // namespace corvale::ui
