// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The preferences window Prefer: a top-level window of its own, outside the frame, that does not
// block the others. It shows the PreferencesModel and forwards the user's choices; the controls
// carry their control names as object names (the swatches "psybackcol" + their index:
// "psybackcol11").
//
// The frame's Options > "&Preferences" shows the one standing window (its window kind
// frame::PreferencesWindow); OpenPreferencesWindow opens a new one every time (the grid/graph
// window's "Preferences" button).

#include <QAbstractButton>
#include <QColor>
#include <QWidget>

#include <array>
#include <vector>

#include "graph/preferences_child.h"
#include "graph/preferences_model.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace kaldrix::graph {

// A colour swatch of the "Background Color" panel: a box of its colour, framed when it is the
// current background's. Pressing it (the mouse, or Space with the focus on it) emits pressed().
class ColourSwatch : public QAbstractButton {
    Q_OBJECT
  public:
    ColourSwatch(QColor colour, QWidget* parent = nullptr);

    void SetSelected(bool selected);
    bool Selected() const { return selected_; }
    QColor Colour() const { return colour_; }
    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QColor colour_;
    bool selected_ = false;
};

class PreferencesWindow : public QWidget, public PreferencesChild {
    Q_OBJECT
  public:
    explicit PreferencesWindow(Program& program, QWidget* parent = nullptr);

    // PreferencesChild
    PreferencesModel& Model() override { return model_; }
    QWidget& Widget() override { return *this; }

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    // The first showing places the window centred on the program's frame (or on the window that
    // is active), inside the frame's screen, instead of the screen's corner.
    void showEvent(QShowEvent* event) override;

  private:
    // Shows the settings as the model reads them; the controls' handlers do not run.
    void ShowSettings();

    PreferencesModel model_;
    QComboBox* altitude_ = nullptr;
    QLineEdit* typedPressure_ = nullptr;
    QLabel* pressure_ = nullptr;
    QRadioButton* english_ = nullptr;
    QRadioButton* metric_ = nullptr;
    QGroupBox* cfmPanel_ = nullptr;
    QRadioButton* standard_ = nullptr;
    QRadioButton* local_ = nullptr;
    QRadioButton* clearClips_ = nullptr;
    QRadioButton* appendClips_ = nullptr;
    QCheckBox* showRh_ = nullptr;
    QCheckBox* showWb_ = nullptr;
    QCheckBox* showText_ = nullptr;
    QCheckBox* processLines_ = nullptr;
    QCheckBox* showEnthalpy_ = nullptr;
    QCheckBox* showVolume_ = nullptr;
    // The ranges: "Automatic" and the ends, dry bulb then grains.
    struct RangeRow {
        QCheckBox* automatic = nullptr;
        QLineEdit* from = nullptr;
        QLineEdit* to = nullptr;
        QLabel* caption = nullptr;  // its quantity and unit
    };
    RangeRow dryBulbRange_, grainsRange_;
    // The shaded zone, and its ends: dry bulb, RH, grains; the captions of the dry bulbs and the
    // moisture.
    QGroupBox* zone_ = nullptr;
    QLabel* zoneDryBulb_ = nullptr;
    QLabel* zoneMoisture_ = nullptr;
    std::array<QLineEdit*, 6> zoneEnds_{};
    QRadioButton* longLines_ = nullptr;
    QRadioButton* ticks_ = nullptr;
    QRadioButton* white_ = nullptr;
    QRadioButton* black_ = nullptr;
    std::vector<std::pair<int, ColourSwatch*>> swatches_;  // by swatch index
    bool placed_ = false;
};

// A new preferences window, shown on its own; it is deleted when it closes.
PreferencesWindow* OpenPreferencesWindow(Program& program);

}  // namespace kaldrix::graph
