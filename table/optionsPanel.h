// The options panel " Options": five tabs (game type, card decks, card size,
// score and bonus values, gin rooms) and the further scoring options. It
// slides down from above the table and back up on "Done".
#pragma once

#include <QTimer>

#include "engine/gameOptions.h"
#include "table/panel.h"
#include "table/tableOptions.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QSlider;

namespace corvale::table {

class TableControl;

class OptionsPanel : public Panel {
    Q_OBJECT
  public:
    OptionsPanel(TableControl& table, QWidget* parent);

    void toggle();           // menu button "Options"
    void done();             // "Done"
    void tabClick(int tab);  // 10..14
    void optionsIndicate();
    void bonusValuesSetSliders();
    int roomPage() const { return roomPage_; }
    int currentTab() const { return currentTab_; }
    bool sliding() const { return slideTimer_.isActive(); }

  private:
    QWidget* page(int index) const { return pages_[index]; }
    void buildGameType();
    void buildDecks();
    void buildCardSize();
    void buildScores();
    void buildRooms();
    void buildMore();
    void slideStep();
    void finishSlide();
    void applyRules();
    void sliderChanged(int index, int value);
    void hollywoodClicked(bool on);
    void deckClick(int design);
    void roomsShowPage();
    void roomClick(int index);
    void roomsMore();
    void roomsLast();
    void typeCaptionFromOption(int k);

    TableControl* table_;
    QLabel* title_ = nullptr;
    QPushButton* tabs_[5]{};
    QWidget* pages_[6]{};
    QPushButton* done_ = nullptr;
    QRadioButton* typeGame_[3]{};
    QRadioButton* dealer_[3]{};
    QCheckBox* hollywood_ = nullptr;
    QPushButton* decks_[11]{};
    QRadioButton* cardSize_[3]{};
    QLabel* sizePictures_[3]{};
    QCheckBox* showShuffle_ = nullptr;
    QCheckBox* fourColour_ = nullptr;  // the reading aids of the card faces
    QCheckBox* largeIndex_ = nullptr;
    void sizePicturesDraw();
    QSlider* sliders_[6]{};
    QLabel* sliderValues_[6]{};
    QFrame* skunkCover_ = nullptr;
    QCheckBox* spade_ = nullptr;
    QCheckBox* doubleSkunk_ = nullptr;
    QCheckBox* thirdGame_ = nullptr;
    QPushButton* rooms_[4]{};
    QPushButton* roomsMore_[2]{};
    QFrame* netWarnings_[2]{};

    engine::GameOptions rules_;       // being edited
    engine::GameOptions remembered_;  // at opening, for the comparison at "Done"
    TableOptions rememberedTable_;
    int currentTab_ = 0;
    int roomPage_ = 0;
    int roomChosen_ = -1;
    bool indicating_ = false;
    bool opening_ = false;
    int slideTarget_ = 0;
    QWidget* sliding_ = nullptr;
    int slideStepPx_ = 4;
    QTimer slideTimer_;
};

}  // namespace corvale::table
