// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The busy pointer over a model's command. Commands call one another, so the model keeps a depth
// and says busyChanged(true) only when the outermost command starts and busyChanged(false) when
// it ends, also when it ends by an exception.

namespace kaldrix::graph {

template <typename Model>
class BusyScope {
  public:
    BusyScope(int& depth, Model& model) : depth_(depth), model_(model) {
        if (depth_++ == 0) emit model_.busyChanged(true);
    }
    ~BusyScope() {
        if (--depth_ == 0) emit model_.busyChanged(false);
    }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

  private:
    int& depth_;
    Model& model_;
};

}  // namespace kaldrix::graph
