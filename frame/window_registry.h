// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The frame's registry of window kinds (window_kinds.h): each kind's factory, given by the folder
// that builds its windows, and the one way a window of a kind opens. A kind's menu item is
// enabled when its factory is registered and then opens one as the user does.
//
//   frame.Windows().Register(frame::CalculatorWindows, [&](int number) {
//       return new calculator::CalculatorWindow(program, calculators);
//   });
//   calculator::CalculatorChild* calc = frame.Windows().Open(frame::CalculatorWindows);
//
// The factory gets the window's number (0 for an uncounted kind) and returns the window's typed
// interface; the frame captions it (unless the kind has no caption rule), keeps the number in
// its "tag" property, and shows it in its child area (a standing kind: on its own, top-level).

#include <QMetaObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <map>
#include <string>
#include <type_traits>

#include "frame/window_kinds.h"
#include "platform/ui/child_window.h"

class QWidget;

namespace kaldrix::frame {

class FrameWindow;

class WindowRegistry {
  public:
    explicit WindowRegistry(FrameWindow& frame) : frame_(frame) {}

    template <class Child>
    void Register(const WindowKind<Child>& kind,
                  std::type_identity_t<std::function<Child*(int number)>> create) {
        Add(kind, [create = std::move(create)](int number) -> ui::ChildWindow* {
            return create(number);
        });
    }
    bool Registered(const WindowKindRules& kind) const;

    // A window as the user opens one: the guard, the kind's settings, its counter and caption;
    // a standing window that is open comes to the front instead. nullptr when the guard refused
    // or the kind has no factory.
    template <class Child>
    Child* Open(const WindowKind<Child>& kind) {
        return static_cast<Child*>(OpenWindow(kind));
    }
    // The examples' own way: no guard and no counting (the caller has done both), the caption as
    // given. nullptr when the kind has no factory.
    template <class Child>
    Child* Create(const WindowKind<Child>& kind, int number, const QString& caption) {
        return static_cast<Child*>(CreateWindow(kind, number, caption));
    }

  private:
    struct Entry {
        std::function<ui::ChildWindow*(int number)> create;
        QMetaObject::Connection menuItem;
        QPointer<QWidget> standing;  // the standing kind's window while it is open
        ui::ChildWindow* standingChild = nullptr;
    };

    void Add(const WindowKindRules& kind, std::function<ui::ChildWindow*(int number)> create);
    ui::ChildWindow* OpenWindow(const WindowKindRules& kind);
    ui::ChildWindow* CreateWindow(const WindowKindRules& kind, int number, const QString& caption);

    FrameWindow& frame_;
    std::map<std::string, Entry> entries_;
};

}  // namespace kaldrix::frame
