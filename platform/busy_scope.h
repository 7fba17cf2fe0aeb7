// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The busy pointer over a model's command. Commands call one another, so a model keeps one
// BusyDepth and opens a BusyScope in each command: the depth reports busy when the outermost
// command starts and not busy when it ends, also when it ends by an exception. The view shows the
// pointer (ui::ShowBusyPointer).
//
//   platform::BusyDepth busy_{[this](bool busy) { emit busyChanged(busy); }};
//   void Model::Command() { const platform::BusyScope busy(busy_); ... }

#include <functional>
#include <utility>

namespace kaldrix::platform {

class BusyDepth {
  public:
    explicit BusyDepth(std::function<void(bool busy)> changed) : changed_(std::move(changed)) {}
    BusyDepth(const BusyDepth&) = delete;
    BusyDepth& operator=(const BusyDepth&) = delete;

    bool Busy() const { return depth_ > 0; }

  private:
    friend class BusyScope;
    std::function<void(bool)> changed_;
    int depth_ = 0;
};

class BusyScope {
  public:
    explicit BusyScope(BusyDepth& depth) : depth_(depth) {
        if (depth_.depth_++ == 0 && depth_.changed_) depth_.changed_(true);
    }
    ~BusyScope() {
        if (--depth_.depth_ == 0 && depth_.changed_) depth_.changed_(false);
    }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

  private:
    BusyDepth& depth_;
};

}  // namespace kaldrix::platform
